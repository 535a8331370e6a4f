#pragma once
// The program's SystemServices: Qt's message boxes, file, colour, page-setup and print dialogs,
// the system beep and the machine's network interfaces. The program installs it at start.

#include <string>

#include "SystemServices.h"

class QString;

class QtServices : public SystemServices {
public:
  // Qt's own dialogs are kept off a pipe, a device or a socket where they keep their settings.
  QtServices();
  int32_t MsgBox(const std::string& text, int32_t kind, const std::string& title) override;
  MessageDialogChoice ShowMessageDialog(const MessageDialog& dialog) override;
  std::shared_ptr<FolderItem> OpenFileDialog(const std::string& filter) override;
  std::shared_ptr<FolderItem> SaveFileDialog(const SaveAsDialog& dialog) override;
  bool SelectColor(Color& color, const std::string& prompt) override;
  bool PageSetupDialog(PrinterSetup& setup) override;
  std::shared_ptr<Graphics> OpenPrinterDialog(PrinterSetup& setup) override;
  void Beep() override;
  bool IsConnected() override;
  std::vector<NetworkInterface> NetworkInterfaces() override;

private:
  // Where the next open or save dialog starts: the folder of the file last chosen in one, the
  // home folder before that, never the folder the program happened to be started from.
  std::string DialogFolder() const;
  std::shared_ptr<FolderItem> Chosen(const QString& path);

  std::string dialogFolder_;
};
