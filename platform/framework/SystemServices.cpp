/*
 * Keeps the one replaceable service that callers reach through Current, and the answers it gives
 * where a subclass overrides nothing. Dialog calls return what a user backing out would give, so
 * they come back at once without showing anything. Files, addresses and the language still go to
 * the real system, through Qt.
 */
#include "SystemServices.h"

#include <QDesktopServices>
#include <QLocale>
#include <QUrl>

#include "FolderItem.h"

namespace {
// Built on first use, so that it is there even for a call made during static initialisation.
// Current dereferences the pointer unchecked: it must never be left null.
std::unique_ptr<SystemServices>& Installed() {
  static std::unique_ptr<SystemServices> services = std::make_unique<SystemServices>();
  return services;
}
}  // namespace

SystemServices& SystemServices::Current() { return *Installed(); }

void SystemServices::Install(std::unique_ptr<SystemServices> services) {
  // The service replaced is destroyed here, so a reference kept from an earlier Current() dangles
  // afterwards.
  Installed() = services ? std::move(services) : std::make_unique<SystemServices>();
}

// With nobody to ask, a question is answered No and every other box OK.
int32_t SystemServices::MsgBox(const std::string&, int32_t kind, const std::string&) {
  // Any other number counts as a box with OK alone: 52 gives No (7), 48 gives OK (1).
  const bool yesNo = kind == MsgBoxKind::Question || kind == MsgBoxKind::CautionYesNo;
  return yesNo ? MsgBoxAnswer::No : MsgBoxAnswer::OK;
}

MessageDialogChoice SystemServices::ShowMessageDialog(const MessageDialog&) { return MessageDialogChoice::Cancel; }

std::shared_ptr<FolderItem> SystemServices::OpenFileDialog(const std::string&) { return nullptr; }

std::shared_ptr<FolderItem> SystemServices::SaveFileDialog(const SaveAsDialog&) { return nullptr; }

bool SystemServices::SelectColor(Color&, const std::string&) { return false; }

bool SystemServices::PageSetupDialog(PrinterSetup&) { return false; }

std::shared_ptr<Graphics> SystemServices::OpenPrinterDialog(PrinterSetup&) { return nullptr; }

void SystemServices::Beep() {}

bool SystemServices::OpenWithDefaultApplication(const std::string& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

bool SystemServices::ShowURL(const std::string& url) {
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

bool SystemServices::IsConnected() { return false; }

std::vector<NetworkInterface> SystemServices::NetworkInterfaces() { return {}; }

std::string SystemServices::SystemLanguage() { return QLocale::system().name().toStdString(); }
