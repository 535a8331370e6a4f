#pragma once
// The About box: a modal dialog with the program icon, the machine's network address, the
// version, the copyright line, the About text, links to the maker's site and mail address, and
// the system's version and name. Each time it opens or becomes active it fills its texts again
// in the language in force and stacks its lower labels. The site link and its hint are shown
// only while the machine is connected (ShowWebLinks); a link the build names no address for is
// never shown. The application hands in the version and the address it shows.

#include <string>

#include "ImageWell.h"
#include "Label.h"
#include "LangageListener.h"
#include "PushButton.h"
#include "TextArea.h"
#include "Window.h"

class AboutDlg : public Window {
public:
  // The single About box, made hidden on first use and never destroyed.
  static AboutDlg& Instance();

  // The application's long version text and the machine's address, shown by Init.
  std::string LongVersion;
  std::string IPAdress;

  // The controls, in creation order.
  PushButton& PBOk;
  Label& STCopyright;
  Label& STVersion;
  Label& STLocalIP;
  ImageWell& ImageWell1;
  Label& STUpdate;
  Label& STURL;
  TextArea& EFAbout;
  Label& STemailTo;
  Label& STmailName;
  Label& STSystem;
  Label& STSystemName;

  // Fills the texts from the language in force and stacks the labels below the site link.
  void Init();
  // The site link and the hint above it: shown while connected, when the build names a site.
  void ShowWebLinks(bool connected);

private:
  AboutDlg();
  void WireEvents();
  // The contact lines, which the language sets directly.
  void ApplyLangage();

  void PBOk_Action();
  bool STURL_MouseDown(int32_t x, int32_t y);
  bool STmailName_MouseDown(int32_t x, int32_t y);
  // A link shows the pointing finger while the mouse is over it.
  static void HoverLink(Label& link);

  LangageListener langageListener_{[this] { ApplyLangage(); }};
};
