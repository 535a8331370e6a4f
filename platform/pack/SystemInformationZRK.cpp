#include "SystemInformationZRK.h"

#include <QString>
#include <QSysInfo>

namespace SystemInformationZRK {

std::string OSName() { return QSysInfo::prettyProductName().toStdString(); }

// Qt names the kernel type in lower case ("linux").
std::string OSVersionString() {
  QString type = QSysInfo::kernelType();
  if (!type.isEmpty()) type[0] = type[0].toUpper();
  const QString version = QSysInfo::kernelVersion();
  return version.isEmpty() ? std::string() : (type + ' ' + version).toStdString();
}

}  // namespace SystemInformationZRK
