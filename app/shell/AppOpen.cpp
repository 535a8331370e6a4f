#include "App.h"

#include <cstdio>
#include <exception>
#include <initializer_list>
#include <string>

#include "Annotate.h"
#include "AnnotedType.h"
#include "AutoLangModule.h"
#include "FolderItem.h"
#include "GeneralTexts.h"
#include "Int32Math.h"
#include "InterfacePictures.h"
#include "MW.h"
#include "ModMenuRecents.h"
#include "MenuItems.h"
#include "NumberText.h"
#include "PrefsDlg.h"
#include "PreferencesFolder.h"
#include "RuntimeException.h"
#include "Screen.h"
#include "SparkleModule.h"
#include "SparkleModuleChecks.h"
#include "SplashScreen.h"
#include "SystemFunctions.h"
#include "ZizurBasic.h"

namespace {
constexpr const char* kEndOfLine = "\n";

void SetMenuVisible(const std::shared_ptr<MenuItem>& item, bool visible) { Deref(item).SetVisible(visible); }

// Hands the main window over to the splash when the start-up ends, however it ends. A message
// box shown after the splash (a missing update library) holds the start-up while the splash's
// time runs out; the main window must not show before its empty document is made. A start-up
// that ended the program hands over nothing.
class MainWindowAfterStartUp {
public:
  MainWindowAfterStartUp() = default;
  MainWindowAfterStartUp(const MainWindowAfterStartUp&) = delete;
  MainWindowAfterStartUp& operator=(const MainWindowAfterStartUp&) = delete;
  ~MainWindowAfterStartUp() {
    if (!App::Instance().Quitting()) SplashScreen::Instance().HandOverTo(MW::Instance());
  }
};

// Shows the text in a box titled Error; false when the box could not be had. The box has no
// icon: it then takes no more memory than the general error's, and Qt, short of memory for an
// icon, may not survive it. No other box is tried after one that failed.
bool ShownInAMessageBox(const std::string& text) {
  try {
    MsgBox(text, MsgBoxKind::Plain, ZizurBasic::StrError);
    return true;
  } catch (...) {
    return false;
  }
}

// The first document named at start; others are not documents the program opens.
std::shared_ptr<FolderItem> FirstDocumentAtStart() {
  for (const std::shared_ptr<FolderItem>& f : DocumentsAtStart())
    if (f && AnnotedType::IsDocumentFile(f->Name())) return f;
  return nullptr;
}
}  // namespace

std::string App::LongVersion() {
  return Str(PLUMARO_VERSION_MAJOR) + "." + Str(PLUMARO_VERSION_MINOR) + "." + Str(PLUMARO_VERSION_BUG) + " (Build " +
         Str(PLUMARO_VERSION_BUILD) + ")";
}

void App::Event_Open() {
  const MainWindowAfterStartUp handOver;
  try {
    OpenSequence();
  } catch (...) {
    // An interface picture, or what Qt makes to show a window, there was no memory for.
    if (!IsWantOfMemory(std::current_exception())) throw;
    QuitShortOfMemoryAtStart();
  }
}

void App::OpenSequence() {
  AppFullName = "Plumaro  Version " + LongVersion();
  PrefVersion = 3;
  SetMenuVisible(MenuTools(), true);
  Quitter = false;
  // Without its picture the splash shows on its plain background.
  if (auto splashPicture = ADog()) SetBgkPicture(splashPicture, &SplashScreen::Instance());
  ModMenuRecents::InitRecents(ModMenuRecents::MenuRecentIndex);
  ZizurBasic::PaperScaling = false;
  MenuBarHeight = 20;
  PlaceMainWindow();
  FindPreferencesFile();
  DefaultLength = 135.0;
  Longueur = DefaultLength;
  Unit = 0;
  Orientation = 1;
  ZizurBasic::Langage = AutoLangModule::GetAutomaticLangage();
  langageChosen_ = true;
  ZizurBasic::SetLangage();
  FitPreferencesDialog();
  SparkleModule::CheckAtStart = false;
  MW& w = MW::Instance();
  ZizurBasic::MWLeft = w.Left();
  ZizurBasic::MWTop = w.Top();
  PreferencesFileInUse = false;
  ReadPreferences();
  Scale = Longueur / 500;
  ZizurBasic::SetLangage();
  ShowSplashScreen();
  SetMenuVisible(MenuTools(), true);
  DefaultPrinter();
  VirtualPaperHeightInit_InPixels = ToPixel((PrintableHeightInPixels / 72.0 * 25.4) / Scale);
  VirtualPaperWidthInit_InPixels = ToPixel((PrintableWidthInPixels / 72.0 * 25.4) / Scale);
  GetNetworkInterface();
  w.SetTitle(AppFullName);
  SomeThingHasChanged = false;
  SetMenuVisible(MenuShowHideTools(), false);
  SparkleModule::ShowCheckMenuItem = [](bool visible) { SetMenuVisible(MenuCheckUpdate(), visible); };
  SparkleModule::RefreshNetworkInformation = [this] { GetNetworkInterface(); };
  SparkleModule::InitSparkle();
  Annotate::CurrentMetaFileName = Annotate::StrCurrentFileName;
  w.DoNew();
}

void App::QuitShortOfMemoryAtStart() {
  // Only the texts: applying a language also redraws the menus and the start screen, with
  // memory there is not.
  const int32_t langage = langageChosen_ ? ZizurBasic::Langage : AutoLangModule::GetAutomaticLangage();
  ZizurBasic::SetGeneralTexts(Deref(GeneralTextsFor(langage)));
  const std::shared_ptr<FolderItem> document = FirstDocumentAtStart();
  const std::string text =
      document ? MW::FileErrorText(ZizurBasic::StrNotEnoughMemory, document) : ZizurBasic::StrNotEnoughMemory;
  // Without memory even for the box, the standard error still tells.
  if (!ShownInAMessageBox(text)) std::fprintf(stderr, "%s\n", text.c_str());
  Quit(1);
}

// The dialog shows its calibration controls only when asked to; without them its buttons move
// up and it ends 20 pixels below them.
void App::FitPreferencesDialog() {
  PrefsDlg& dialog = PrefsDlg::Instance();
  for (RectControl* control : std::initializer_list<RectControl*>{&dialog.GBScaling, &dialog.NEditA, &dialog.RBInch,
                                                                  &dialog.RBmm, &dialog.Line1})
    control->SetVisible(ZizurBasic::PaperScaling);
  if (ZizurBasic::PaperScaling) return;
  dialog.PBOk.SetTop(155);
  dialog.PBCancel.SetTop(dialog.PBOk.Top());
  dialog.SetHeight(dialog.PBOk.Top() + dialog.PBOk.Height() + 20);
}

// The whole window, its title bar included, over the screen's available area: never above the
// screen's top, where it could not be moved.
void App::PlaceMainWindow() {
  const Screen main(0);
  MW& w = MW::Instance();
  w.PlaceFrame(main.AvailableLeft, main.AvailableTop, main.AvailableWidth, main.AvailableHeight);
  ZizurBasic::MWTop = w.Top();
  ZizurBasic::MWLeft = w.Left();
  ZizurBasic::MWWidth = w.Width();
  ZizurBasic::MWHeight = w.Height();
}

// A folder that cannot be made is reported when the preferences are read; start-up goes on
// with the defaults.
void App::FindPreferencesFile() {
  PreferencesFileName = "MacPrefsPlumaro.txt";
  const auto configuration = PreferencesFolder();
  if (configuration && !configuration->Exists()) configuration->CreateAsFolder();
  PrefsFolder = configuration ? configuration->Child("Tesselwick") : nullptr;
  if (PrefsFolder && !PrefsFolder->Exists()) PrefsFolder->CreateAsFolder();
  PrefFile = PrefsFolder ? Deref(PrefsFolder->Child(PreferencesFileName)).AbsolutePath() : std::string();
}

void App::ShowSplashScreen() {
  SplashScreen& splash = SplashScreen::Instance();
  splash.STSplash.SetTextColor(Color::FromHex(0xFFFFFF));
  splash.STSplash.SetText(ZizurBasic::StrWelcome + kEndOfLine + AppFullName + " !");
  splash.STInfos.SetText(ZizurBasic::StrToStart);
  splash.STInfos.SetTextColor(Color::FromHex(0xFFFFFF));
  splash.SetVisible(true);
  splash.TimerSplash.SetEnabled(true);
}
