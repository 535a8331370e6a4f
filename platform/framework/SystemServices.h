#pragma once
// Every modal system dialog and every call to the outside world goes through the one
// installed SystemServices, so that tests can script the answers. This base class is the
// service without a user: dialogs answer as if cancelled, there is no network, the language
// is the system locale's and files and addresses go to the desktop. The program installs the
// Qt dialogs (platform_qtservices); tests install scripted answers.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Color.h"

class FolderItem;
class Graphics;
class MessageDialog;
class PrinterSetup;
class SaveAsDialog;

// Styles of MsgBox: an icon plus the buttons.
namespace MsgBoxKind {
constexpr int32_t Plain = 0;          // OK
constexpr int32_t Stop = 16;          // stop icon, OK
constexpr int32_t Question = 36;      // question icon, Yes and No
constexpr int32_t Caution = 48;       // caution icon, OK
constexpr int32_t Information = 64;   // information icon, OK
constexpr int32_t CautionYesNo = 52;  // caution icon, Yes and No
}  // namespace MsgBoxKind

// Answers of MsgBox: the button pressed.
namespace MsgBoxAnswer {
constexpr int32_t OK = 1;
constexpr int32_t Yes = 6;
constexpr int32_t No = 7;
}  // namespace MsgBoxAnswer

enum class MessageDialogChoice { Action, Alternate, Cancel };

struct NetworkInterface {
  std::string IPAddress;
  std::string MACAddress;
  std::string SubnetMask;
};

class SystemServices {
public:
  virtual ~SystemServices() = default;

  // The installed service (the base one until something is installed).
  static SystemServices& Current();
  // Replaces the installed service; nil puts the base one back.
  static void Install(std::unique_ptr<SystemServices> services);

  // A message box of the given kind (MsgBoxKind); returns the MsgBoxAnswer pressed.
  virtual int32_t MsgBox(const std::string& text, int32_t kind, const std::string& title);
  virtual MessageDialogChoice ShowMessageDialog(const MessageDialog& dialog);
  // filter: a dialog filter text (FileType.h). Nil when cancelled.
  virtual std::shared_ptr<FolderItem> OpenFileDialog(const std::string& filter);
  virtual std::shared_ptr<FolderItem> SaveFileDialog(const SaveAsDialog& dialog);
  // True when the user confirmed; color then holds the choice.
  virtual bool SelectColor(Color& color, const std::string& prompt);
  virtual bool PageSetupDialog(PrinterSetup& setup);
  // The printer's graphics, nil when cancelled.
  virtual std::shared_ptr<Graphics> OpenPrinterDialog(PrinterSetup& setup);

  virtual void Beep();
  // Opens a file with its default application; false when that failed.
  virtual bool OpenWithDefaultApplication(const std::string& path);
  virtual bool ShowURL(const std::string& url);

  virtual bool IsConnected();
  // The machine's interfaces with an address; loopback and link-local addresses left out.
  virtual std::vector<NetworkInterface> NetworkInterfaces();
  // The system's language and country, e.g. "fr_FR".
  virtual std::string SystemLanguage();
};
