#include "QtServices.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "FolderItem.h"
#include "Graphics.h"
#include "LiteralText.h"
#include "MessageDialog.h"
#include "PrinterSetup.h"
#include "SaveAsDialog.h"

namespace {
QString Q(const std::string& text) { return QString::fromStdString(text); }

QMessageBox::Icon MsgBoxIcon(int32_t kind) {
  switch (kind & 0x70) {
    case 16: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case 48: return QMessageBox::Warning;
    case 64: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// The buttons of a MsgBox kind's low bits, each with the answer code it returns.
std::vector<std::pair<QMessageBox::StandardButton, int32_t>> MsgBoxButtons(int32_t kind) {
  using B = QMessageBox;
  switch (kind & 0x7) {
    case 1: return {{B::Ok, 1}, {B::Cancel, 2}};
    case 2: return {{B::Abort, 3}, {B::Retry, 4}, {B::Ignore, 5}};
    case 3: return {{B::Yes, 6}, {B::No, 7}, {B::Cancel, 2}};
    case 4: return {{B::Yes, 6}, {B::No, 7}};
    case 5: return {{B::Retry, 4}, {B::Cancel, 2}};
    default: return {{B::Ok, 1}};
  }
}

QMessageBox::Icon DialogIcon(int32_t icon) {
  switch (icon) {
    case MessageDialog::Note: return QMessageBox::Information;
    case MessageDialog::Caution: return QMessageBox::Warning;
    case MessageDialog::Stop: return QMessageBox::Critical;
    case MessageDialog::Question: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
  }
}

// A pipe, a device or a socket: a file that opening may keep waiting, or act on.
bool IsSpecialFile(const QString& path) {
  struct stat found {};
  return ::stat(QFile::encodeName(path).constData(), &found) == 0 && !S_ISREG(found.st_mode) && !S_ISDIR(found.st_mode);
}

// Before it closes, Qt's print dialog opens the file it is to print into, to see that it can be
// written: a named pipe nobody reads keeps it, and the program, waiting in open() for good, and a
// device would be opened. Such a file is not opened: the dialog closes without its check, and
// the print job refuses the file (PrinterSetup::NewPage). Every other file, a folder included,
// gets the dialog's own check and questions.
void KeepTheDialogFromOpeningSpecialFiles(QPrintDialog& dialog) {
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
  if (!buttons || !fileName || !QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, SLOT(_q_checkFields()))) return;
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, fileName] {
    if (fileName->isEnabled() && IsSpecialFile(fileName->text())) dialog.accept();
    else QMetaObject::invokeMethod(&dialog, "_q_checkFields", Qt::DirectConnection);
  });
}

// Qt's own dialogs keep their settings (the file dialog's folders, the colour dialog's custom
// colours) in QtProject.conf of the configuration folder: read when a dialog is made, rewritten
// through a temporary file and a lock file beside it when it goes. A pipe there keeps the
// program waiting for good; a device, a socket or a link to one is replaced by the rewrite,
// /dev/null itself when the program runs as the super-user. Where either file is one, Qt's
// settings are kept in a folder of the program's own for this run only.
void KeepQtsOwnSettingsOffSpecialFiles() {
  const QDir configuration(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  for (const char* name : {"QtProject.conf", "QtProject.conf.lock"}) {
    if (!IsSpecialFile(configuration.filePath(QLatin1String(name)))) continue;
    static const QTemporaryDir thisRunOnly;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, thisRunOnly.path());
    return;
  }
}

// A message box shows its texts as written. Left to guess, Qt takes a text that looks like
// markup for markup, and loads the pictures it names when the box is laid out; messages hold
// the names of files and documents. The informative text has no format of its own: its label
// is made plain before the box is laid out.
void SetTexts(QMessageBox& box, const std::string& text, const std::string& explanation = {}) {
  box.setTextFormat(Qt::PlainText);
  box.setText(Q(text));
  box.setInformativeText(Q(explanation));
  for (QLabel* label : box.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
}

bool IsReportedAddress(const QHostAddress& address) {
  return !address.isNull() && !address.isLoopback() && !address.isLinkLocal();
}
}  // namespace

int32_t QtServices::MsgBox(const std::string& text, int32_t kind, const std::string& title) {
  QMessageBox box(MsgBoxIcon(kind), LiteralTitle(title), QString());
  SetTexts(box, text);
  const auto buttons = MsgBoxButtons(kind);
  QMessageBox::StandardButtons all;
  for (const auto& [button, answer] : buttons) all |= button;
  box.setStandardButtons(all);
  const int pressed = box.exec();
  for (const auto& [button, answer] : buttons)
    if (pressed == button) return answer;
  return buttons.back().second;  // closed without a button: the last (Cancel/No) answer
}

MessageDialogChoice QtServices::ShowMessageDialog(const MessageDialog& dialog) {
  QMessageBox box(DialogIcon(dialog.Icon), LiteralTitle(dialog.Title), QString());
  SetTexts(box, dialog.Message, dialog.Explanation);
  QPushButton* action = box.addButton(LiteralCaption(dialog.ActionButton.Caption), QMessageBox::AcceptRole);
  QPushButton* alternate =
      dialog.AlternateActionButton.Visible
          ? box.addButton(LiteralCaption(dialog.AlternateActionButton.Caption), QMessageBox::DestructiveRole)
          : nullptr;
  if (dialog.CancelButton.Visible) box.addButton(LiteralCaption(dialog.CancelButton.Caption), QMessageBox::RejectRole);
  box.setDefaultButton(action);
  box.exec();
  if (box.clickedButton() == action) return MessageDialogChoice::Action;
  if (alternate && box.clickedButton() == alternate) return MessageDialogChoice::Alternate;
  return MessageDialogChoice::Cancel;
}

QtServices::QtServices() { KeepQtsOwnSettingsOffSpecialFiles(); }

std::string QtServices::DialogFolder() const {
  return dialogFolder_.empty() ? QDir::homePath().toStdString() : dialogFolder_;
}

std::shared_ptr<FolderItem> QtServices::Chosen(const QString& path) {
  if (path.isEmpty()) return nullptr;
  dialogFolder_ = QFileInfo(path).absolutePath().toStdString();
  return GetFolderItem(path.toStdString());
}

std::shared_ptr<FolderItem> QtServices::OpenFileDialog(const std::string& filter) {
  return Chosen(QFileDialog::getOpenFileName(nullptr, QString(), Q(DialogFolder()), Q(filter)));
}

std::shared_ptr<FolderItem> QtServices::SaveFileDialog(const SaveAsDialog& dialog) {
  QFileDialog chooser(nullptr, LiteralTitle(dialog.Title.empty() ? dialog.PromptText : dialog.Title), Q(DialogFolder()));
  chooser.setAcceptMode(QFileDialog::AcceptSave);
  chooser.setNameFilter(Q(dialog.Filter));
  chooser.selectFile(Q(dialog.SuggestedFileName));
  if (!dialog.PromptText.empty()) chooser.setLabelText(QFileDialog::FileName, Q(dialog.PromptText));
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return nullptr;
  return Chosen(chooser.selectedFiles().constFirst());
}

bool QtServices::SelectColor(Color& color, const std::string& prompt) {
  const QColor chosen = QColorDialog::getColor(QColor(color.Red, color.Green, color.Blue), nullptr, LiteralTitle(prompt));
  if (!chosen.isValid()) return false;
  color = RGB(chosen.red(), chosen.green(), chosen.blue());
  return true;
}

bool QtServices::PageSetupDialog(PrinterSetup& setup) {
  QPageSetupDialog dialog(&setup.Printer(), QApplication::activeWindow());
  return dialog.exec() == QDialog::Accepted;
}

std::shared_ptr<Graphics> QtServices::OpenPrinterDialog(PrinterSetup& setup) {
  QPrintDialog dialog(&setup.Printer(), QApplication::activeWindow());
  KeepTheDialogFromOpeningSpecialFiles(dialog);
  return dialog.exec() == QDialog::Accepted ? setup.NewPage() : nullptr;
}

void QtServices::Beep() { QApplication::beep(); }

bool QtServices::IsConnected() { return !NetworkInterfaces().empty(); }

std::vector<NetworkInterface> QtServices::NetworkInterfaces() {
  std::vector<NetworkInterface> found;
  for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
    if (!iface.flags().testFlag(QNetworkInterface::IsUp) || iface.flags().testFlag(QNetworkInterface::IsLoopBack))
      continue;
    for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
      if (!IsReportedAddress(entry.ip())) continue;
      found.push_back({entry.ip().toString().toStdString(), iface.hardwareAddress().toStdString(),
                       entry.netmask().toString().toStdString()});
    }
  }
  return found;
}
