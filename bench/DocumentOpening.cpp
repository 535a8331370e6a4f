#include "DocumentOpening.h"

#include <QFile>

#include <chrono>

#include "Annotate.h"
#include "FolderItem.h"
#include "FreshProcess.h"
#include "MW.h"
#include "Startup.h"
#include "ZizurBasic.h"

void WriteBytes(const QString& path, const std::string& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

int OpenAsTheUserDoes(const std::vector<std::string>& caseArguments) {
  const std::string& path = caseArguments.at(0);
  _InitFileTypes();
  _NewAppInstance();
  ZizurBasic::SetLangage();
  MW& window = MW::Instance();
  window.SetWidth(1200);
  window.SetHeight(900);
  window.DoNew();
  const auto before = Annotate::Annoted;
  const auto start = std::chrono::steady_clock::now();
  window.OpenMetaFile(GetFolderItem(path));
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return FreshProcess::Report(ms, Annotate::Annoted == before ? "refused" : "opened");
}
