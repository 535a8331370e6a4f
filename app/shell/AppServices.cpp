/*
 * Gives the application object its desktop services: the window backdrop, date text, network
 * details, the start screen, the help document and file-error messages. State is kept in the App
 * fields for the network addresses and in the windows that the methods update. File errors take
 * one path: an AfficheFileError overload reads the code left on the file item and, if it counts as
 * an error, hands it to TrouveFileErreur, which shows the message.
 */
#include "App.h"

#include "AboutDlg.h"
#include "Date.h"
#include "FileError.h"
#include "FolderItem.h"
#include "Graphics.h"
#include "Int32Math.h"
#include "InterfacePictures.h"
#include "MW.h"
#include "NumberText.h"
#include "Picture.h"
#include "ResourcesFolder.h"
#include "RuntimeException.h"
#include "StringFunctions.h"
#include "SystemFunctions.h"
#include "Window.h"
#include "ZizurBasic.h"

namespace {
constexpr const char* kEndOfLine = "\n";

// GetNetworkInterface calls this both before its search and again when offline, so the three
// fields are replaced as a set and never mix real values with placeholders.
void SetNetworkPlaceholders(App& app) {
  app.IPAdress = "???.???.???.???";
  app.MACAdress = "XX:XX:XX:XX:XX:XX";
  app.SubnetMask = "XXX.XXX.XXX.0";
}
}  // namespace

// Fills the window without distorting the picture: the largest centred part with the window's
// proportions is cut out, then scaled to the window's size.
void App::SetBgkPicture(const std::shared_ptr<Picture>& p, Window* w) {
  const Picture& picture = Deref(p);
  Window& window = Deref(w);
  const int32_t pw = picture.Width();
  const int32_t ph = picture.Height();
  const int32_t ww = window.Width();
  const int32_t wh = window.Height();
  // The cast comes before the division because two integers would lose the fraction, making a 4:3
  // window count as 1.
  const double r = static_cast<double>(ww) / wh;
  int32_t sx = 0;
  int32_t sy = 0;
  int32_t sw = pw;
  int32_t sh = ph;
  // The window is narrower in proportion than the picture, so the sides are cut. A picture of 800
  // by 600 in a window of 500 by 500 gives sw = 600 and sx = 100.
  if (r < static_cast<double>(pw) / ph) {
    sw = ToPixel(ph * r);
    sx = ToPixel(Int32::Sub(pw, sw) / 2.0);
  } else {
    // Otherwise top and bottom are cut: the same picture in a window of 1000 by 500 has r = 2,
    // giving sh = 400 and sy = 100.
    sh = ToPixel(pw / r);
    sy = ToPixel(Int32::Sub(ph, sh) / 2.0);
  }
  auto backdrop = std::make_shared<Picture>(ww, wh);
  backdrop->Graphics()->DrawPicture(p, 0, 0, ww, wh, sx, sy, sw, sh);
  window.SetBackdrop(backdrop);
}

std::string App::GetDateTimeStr(const std::string& format) {
  const Date now;
  if (TextEquals(format, "LONG")) return now.LongDate() + " " + now.LongTime();
  if (TextEquals(format, "SHORT")) return now.ShortDate() + " " + now.LongTime();
  return "";
}

void App::GetNetworkInterface() {
  SystemServices& system = SystemServices::Current();
  SetNetworkPlaceholders(*this);
  for (const NetworkInterface& candidate : system.NetworkInterfaces()) {
    // An interface at this address is passed over; the first one with another address supplies all
    // three fields, and with none the placeholders remain.
    if (candidate.IPAddress == "0.0.0.0") continue;
    IPAdress = candidate.IPAddress;
    MACAdress = candidate.MACAddress;
    SubnetMask = candidate.SubnetMask;
    break;
  }
  const bool connected = system.IsConnected();
  if (!connected) SetNetworkPlaceholders(*this);
  AboutDlg& about = AboutDlg::Instance();
  about.ShowWebLinks(connected);
  about.Hide();
}

void App::ShowStartScreen() {
  MW& w = MW::Instance();
  if (!w.Cnvs0.Visible()) return;
  // Without the pictures the start screen keeps its size and shows nothing new.
  if (const auto sizeGiver = PictStartScreenFR()) {
    w.Cnvs0.SetWidth(sizeGiver->Width());
    w.Cnvs0.SetHeight(sizeGiver->Height());
  }
  std::shared_ptr<Picture> screen;
  // The canvas has already taken the French picture's size, whatever the language. A language
  // outside 0 to 2 keeps the backdrop it had.
  switch (ZizurBasic::Langage) {
    case 0: screen = PictStartScreenEN(); break;
    case 1: screen = PictStartScreenFR(); break;
    case 2: screen = PictStartScreenDE(); break;
    default: return;
  }
  if (screen) w.Cnvs0.SetBackdrop(screen);
}

void App::DoHelp() {
  const auto resources = ResourcesFolder();
  const auto help = resources ? resources->Child(ZizurBasic::HelpFileName) : nullptr;
  const bool present = help && help->Exists();
  // The test of present comes first, so Launch is not called on a nil item. A failed launch goes
  // on to the message below.
  if (present && help->Launch()) return;
  // A document that is there but that no program of the desktop opens is not a missing one.
  const std::string missing =
      (present ? ZizurBasic::StrNoProgramToOpen : ZizurBasic::UnableToOpenFile) + ZizurBasic::HelpFileName + ".";
  // A build that names no site of the maker's has no web copy to send the user to.
  if (ZizurBasic::URLHelpFileName.empty()) {
    MsgBox(missing);
    return;
  }
  MsgBox(missing + kEndOfLine + ZizurBasic::LookFileOnTheWeb);
  ShowURL(ZizurBasic::URLHelpFileName);
}

bool App::AfficheFileError(const std::shared_ptr<FolderItem>& f) {
  const int32_t code = Deref(f).LastErrorCode();
  if (code == 0) return true;
  TrouveFileErreur(f, code);
  return false;
}

// Lets a caller accept one expected code in silence. With okCode set to NotFound, a missing file
// returns true, and so does code 0 through the other overload; AccessDenied shows its message and
// returns false.
bool App::AfficheFileError(const std::shared_ptr<FolderItem>& f, int32_t okCode) {
  const int32_t code = Deref(f).LastErrorCode();
  if (code == okCode) return true;
  return AfficheFileError(f);
}

void App::TrouveFileErreur(const std::shared_ptr<FolderItem>& f, int32_t code) {
  const std::string name = Deref(f).DisplayName();
  std::string message;
  switch (code) {
    case FileError::DestinationMissing: message = name + kEndOfLine + ZizurBasic::StrDestDoesNotExistError; break;
    case FileError::NotFound: message = name + kEndOfLine + ZizurBasic::StrFileNotFound; break;
    case FileError::AccessDenied: message = name + kEndOfLine + ZizurBasic::StrAccessDenied; break;
    case FileError::OutOfMemory: message = name + kEndOfLine + ZizurBasic::StrNotEnoughMemory; break;
    case FileError::InUse: message = name + kEndOfLine + ZizurBasic::StrFileInUse; break;
    case FileError::InvalidName: message = name + kEndOfLine + ZizurBasic::StrInvalidName; break;
    // A code without a text of its own is shown as a number, so the user can still report it.
    default:
      message = ZizurBasic::StrIOError + name + kEndOfLine + ZizurBasic::UnKnownError + " (" + Str(code) + ").";
  }
  MsgBox(message, MsgBoxKind::Caution, ZizurBasic::Warning + " !");
}
