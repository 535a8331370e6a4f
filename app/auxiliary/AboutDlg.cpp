/*
 * Builds a fixed-size modal box from small factory functions that add a control and return it by
 * reference, which the constructor keeps as a member. The constructor sets what stays the same
 * during a run, wires the events and fills the contact lines. Init then supplies the other
 * changing texts from ZizurBasic, MakerTexts and the two public strings, and works out the lower
 * layout. LongVersion and IPAdress have to be set before Init runs, or their lines show no value.
 * ShowWebLinks is separate, so a change of connection needs no refill.
 */
#include "AboutDlg.h"

#include "GeneralTexts.h"
#include "InterfacePictures.h"
#include "Placed.h"
#include "SingleWindow.h"
#include "SystemFunctions.h"
#include "SystemInformationZRK.h"
#include "ZizurBasic.h"

namespace {
const Color kLinkColour = Color::FromHex(0x0000FF);

// Returns the window it was given, so that the call can be nested inside the first control's
// initialiser.
Window& Designed(Window& w) {
  w.SetFrame(WindowFrameKind::MovableModal);
  w.SetResizable(false);
  w.SetWidth(342);
  w.SetHeight(527);
  return w;
}

// A centred one-line label in the system font.
Label& NewLabel(Window& w, const std::string& name, int32_t left, int32_t top, int32_t width, int32_t size = 11) {
  Label& label = Placed(w.AddControl<Label>(name), left, top, width, 20);
  label.SetTextFont("System");
  label.SetTextSize(size);
  label.SetTextAlign(1);
  label.SetTextColor(Color::FromHex(0x000000));
  return label;
}

Label& NewLink(Window& w, const std::string& name, int32_t top, const std::string& text) {
  Label& link = NewLabel(w, name, 41, top, 260);
  link.SetTextColor(kLinkColour);
  link.SetUnderline(true);
  link.SetText(text);
  return link;
}

PushButton& NewOk(Window& w) {
  PushButton& ok = Placed(w.AddControl<PushButton>("PBOk"), 131, 487, 80, 20);
  ok.SetCaption("Ok");
  ok.SetDefault(true);
  ok.SetTextFont("System");
  ok.SetTextSize(11);
  return ok;
}

ImageWell& NewIcon(Window& w) {
  ImageWell& well = Placed(w.AddControl<ImageWell>("ImageWell1"), 107, 15, 128, 128);
  well.SetImage(Icon128());
  return well;
}

TextArea& NewAboutText(Window& w) {
  TextArea& text = Placed(w.AddControl<TextArea>("EFAbout"), 20, 234, 302, 89);
  text.SetTextFont("System");
  text.SetTextSize(11);
  text.SetTextColor(Color::FromHex(0x000000));
  text.SetBackColor(Color::FromHex(0xCBFCEA));
  return text;
}
}  // namespace

// The constructor is private, so the lambda that calls it has to be written inside a member of the
// class.
AboutDlg& AboutDlg::Instance() { return SingleWindow([] { return new AboutDlg(); }); }

// Members are initialised in the order the class declares them. PBOk is declared first, so its
// initialiser carries the Designed call, and the frame and size are set before a control is added.
// A member declared ahead of it would be added to a window not yet set up.
AboutDlg::AboutDlg()
    : PBOk(NewOk(Designed(*this))),
      STCopyright(NewLabel(*this, "STCopyright", 20, 200, 302)),
      STVersion(NewLabel(*this, "STVersion", 20, 178, 302)),
      STLocalIP(NewLabel(*this, "STLocalIP", 20, 155, 302)),
      ImageWell1(NewIcon(*this)),
      STUpdate(NewLabel(*this, "STUpdate", 41, 335, 260)),
      STURL(NewLink(*this, "STURL", 357, "Tesselwick")),
      EFAbout(NewAboutText(*this)),
      STemailTo(NewLabel(*this, "STemailTo", 20, 376, 302)),
      STmailName(NewLink(*this, "STmailName", 395, std::string())),
      STSystem(NewLabel(*this, "STSystem", 28, 419, 294, 12)),
      STSystemName(NewLabel(*this, "STSystemName", 20, 440, 302, 12)) {
  // The system is asked once per run, when the box is made.
  STSystem.SetText(SystemInformationZRK::OSVersionString());
  STSystemName.SetText(SystemInformationZRK::OSName());
  WireEvents();
  ApplyLangage();
}

void AboutDlg::WireEvents() {
  // Init may run twice in a row when opening is followed by an activation. It assigns absolute
  // values, so the second run leaves the same result.
  Open = [this] { Init(); };
  Activate = [this] { Init(); };
  PBOk.Action = [this] { PBOk_Action(); };
  STURL.MouseDown = [this](int32_t x, int32_t y) { return STURL_MouseDown(x, y); };
  STmailName.MouseDown = [this](int32_t x, int32_t y) { return STmailName_MouseDown(x, y); };
  HoverLink(STURL);
  HoverLink(STmailName);
}

void AboutDlg::HoverLink(Label& link) {
  // The capture refers to the label itself, not to the parameter, so it stays valid after
  // HoverLink has returned.
  link.MouseEnter = [&link] { link.SetMouseCursor(MouseCursor::FingerPointer); };
  link.MouseExit = [&link] { link.SetMouseCursor(MouseCursor::StandardPointer); };
}

void AboutDlg::ApplyLangage() {
  STmailName.SetText(MakerTexts::ContactName.empty() ? MakerTexts::MailAddress : MakerTexts::ContactName);
  // Without texts for the language index the pointer is null, and the label keeps what it showed
  // before.
  if (const GeneralTexts* texts = GeneralTextsFor(ZizurBasic::Langage)) STemailTo.SetText(texts->AboutDlg_STemailTo);
}

void AboutDlg::Init() {
  STCopyright.SetText(ZizurBasic::STCopyrightText);
  SetTitle(ZizurBasic::AboutDlgTitle + MakerTexts::ProductName + "...");
  STVersion.SetText(ZizurBasic::STVersionText + LongVersion);
  STLocalIP.SetText(ZizurBasic::STLocalIPText + ":" + IPAdress);
  STUpdate.SetText(ZizurBasic::STUpdateText);
  EFAbout.SetText(ZizurBasic::AboutStr);
  // Set before the window height below is worked out from it.
  PBOk.SetHeight(ZizurBasic::PBHeight);
  const bool mailLink = !ZizurBasic::VornSiteMail.empty();
  for (Label* label : {&STemailTo, &STmailName}) {
    label->SetVisible(mailLink);
    label->SetEnabled(true);
  }
  // Each from the one above; the site link's top never changes, so every run lays out alike.
  STemailTo.SetTop(STURL.Top() + 20);
  // With the site link at 357 and labels 20 high, the tops come out as 377, 395, 420 and 445, and
  // the button at 477. A button height of 20 then gives a window height of 517.
  STmailName.SetTop(STemailTo.Top() + 18);
  STSystem.SetTop(STmailName.Top() + STmailName.Height() + 5);
  STSystemName.SetTop(STSystem.Top() + STSystem.Height() + 5);
  PBOk.SetTop(STSystemName.Top() + 32);
  SetHeight(PBOk.Top() + PBOk.Height() + 20);
}

void AboutDlg::ShowWebLinks(bool connected) {
  const bool shown = connected && !ZizurBasic::VornSiteURL.empty();
  STURL.SetVisible(shown);
  STUpdate.SetVisible(shown);
}

void AboutDlg::PBOk_Action() { Hide(); }

bool AboutDlg::STURL_MouseDown(int32_t, int32_t) {
  ShowURL(ZizurBasic::VornSiteURL);
  return false;
}

bool AboutDlg::STmailName_MouseDown(int32_t, int32_t) {
  ShowURL(ZizurBasic::VornSiteMail);
  return false;
}
