// The way from start-up to a waiting program: what exists after the start-up routine, what
// the open sequence sets, and the splash screen that shows the main window.

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <string>

#include "Annotate.h"
#include "AnnotedType.h"
#include "App.h"
#include "Date.h"
#include "FilePict.h"
#include "FolderItem.h"
#include "Graphics.h"
#include "Kestrix.h"
#include "MW.h"
#include "MainMenuBar.h"
#include "MenuItems.h"
#include "Picture.h"
#include "Pixels.h"
#include "Screen.h"
#include "ScriptedServices.h"
#include "ShellFixture.h"
#include "SplashScreen.h"
#include "Timer.h"
#include "Tools.h"
#include "ZizurBasic.h"

namespace {
using Startup = ShellFixture;

// SetUp replaces the application object but does not run the open sequence, so these are the
// values before any preferences are read: PrefVersion is 1 here and 3 after Start.
TEST_F(Startup, NewApplicationObjectHasItsClassValuesAndTheOneMenuBar) {
  const App& app = App::Instance();
  EXPECT_EQ(app.PrefVersion, 1);
  EXPECT_FALSE(app.QuitDone);
  EXPECT_EQ(app.MenuBar(), MainMenuBar::Instance());
  // The main window outlives the tests, so SetUp hands it the newly made bar; window and
  // application object must report the same one.
  EXPECT_EQ(MW::Instance().MenuBar(), MainMenuBar::Instance());
  EXPECT_TRUE(FilePict::myPictures() && AnnotedType::AnnotedType() && Kestrix::Jpeg());
}

// Message boxes have no title of their own: the desktop titles them with the program's name,
// which is the product's, not the executable's.
TEST_F(Startup, TheDesktopKnowsTheProgramByItsProductName) {
  EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "Plumaro");
}

TEST_F(Startup, OpenSequenceLeavesTheMainWindowHiddenBehindTheSplash) {
  // The window is shared by all tests of the process. Unless it is hidden beforehand, the check
  // after Start would not tell what the open sequence did.
  ASSERT_FALSE(MW::Instance().Visible());
  const App& app = Start();
  // rfind with position 0 can match only at the very start, so this tests a prefix and leaves the
  // version number open.
  EXPECT_EQ(app.AppFullName.rfind("Plumaro  Version ", 0), 0u);
  EXPECT_EQ(app.PrefVersion, 3);
  EXPECT_DOUBLE_EQ(app.Longueur, 135.0);
  EXPECT_DOUBLE_EQ(app.Scale, 0.27);
  EXPECT_EQ(app.Unit, 0);
  EXPECT_EQ(app.Orientation, 1);
  EXPECT_FALSE(app.SomeThingHasChanged);
  EXPECT_EQ(MW::Instance().Title(), app.AppFullName);
  EXPECT_TRUE(MenuTools()->Visible());
  EXPECT_FALSE(MenuShowHideTools()->Visible());
  EXPECT_FALSE(MW::Instance().Visible());
  SplashScreen& splash = SplashScreen::Instance();
  EXPECT_TRUE(splash.Visible());
  EXPECT_EQ(splash.STSplash.Text(), "Wellcome in\n" + app.AppFullName + " !");
  EXPECT_EQ(splash.STInfos.Text(), "Click in the window to start...");
  EXPECT_EQ(splash.Width(), 500);
  EXPECT_EQ(splash.Height(), 162);
}

TEST_F(Startup, SplashClosesAfterThreeSecondsAndShowsTheMainWindow) {
  Start();
  // 2999 ms and then 1 ms pin the limit: nothing may show before the full 3000.
  Timer::AdvanceTestClock(2999);
  EXPECT_FALSE(MW::Instance().Visible());
  Timer::AdvanceTestClock(1);
  EXPECT_FALSE(SplashScreen::Instance().Visible());
  EXPECT_TRUE(MW::Instance().Visible());
}

// A message box during the start-up may hold it long enough for the splash to close behind
// the box: the main window comes only once its empty document is made, never with its design
// texts.
TEST_F(Startup, TheMainWindowIsShownOnlyWithItsEmptyDocument) {
  const QByteArray library = qgetenv("PLUMARO_UPDATER");
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"damaged preferences file",
       [&] {
         // WriteFile opens a plain output stream, which creates no folders, so the folder has to
         // exist first.
         ASSERT_TRUE(QDir(temp.path()).mkpath("Tesselwick"));
         WriteFile(PreferencesPath(), "PrefsVersion\nthree\n");
       }},
      {"missing update library", [&] { qputenv("PLUMARO_UPDATER", PathInTemp("missing/PlumaroUpdater.so").c_str()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    // The splash's timer fires once, as in a fresh program.
    SplashScreen::Instance().TimerSplash.SetMode(Timer::ModeSingle);
    bool shownBehindTheBox = false;
    // Runs while the box is up, inside Start. It lets the splash's whole three seconds pass there
    // and only records what it sees; the check follows once Start has returned.
    Script().ExpectMsgBox(MsgBoxAnswer::OK, [&] {
      Timer::AdvanceTestClock(3000);
      shownBehindTheBox = MW::Instance().Visible();
    });
    Start();
    // The environment belongs to the whole process, so the library path is put back as soon as the
    // start is over, before a later case or test can read it.
    qputenv("PLUMARO_UPDATER", library);
    EXPECT_FALSE(shownBehindTheBox);
    // A second full span, counted from the end of the start: by now the window has to be there,
    // even though the first span ran out behind the box.
    Timer::AdvanceTestClock(3000);
    const MW& w = MW::Instance();
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.LabelCurrentLayer.Text(), "");
    EXPECT_FALSE(w.BBSave.Enabled());
    // TearDown runs only after the last case, so the splash and the main window are hidden here
    // for the next one.
    SplashScreen::Instance().CacheSplashScreen();
    MW::Instance().SetVisible(false);
  }
}

TEST_F(Startup, ClickOnTheSplashShowsTheMainWindowAtOnce) {
  Start();
  // One second is well short of the splash's three, so only the click can account for the window
  // being shown.
  Timer::AdvanceTestClock(1000);
  QTest::mouseClick(SplashScreen::Instance().ContentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(SplashScreen::Instance().Visible());
  EXPECT_TRUE(MW::Instance().Visible());
  // A timer still running would fire later, at three seconds, for a splash that is already closed.
  EXPECT_FALSE(SplashScreen::Instance().TimerSplash.Enabled());
}

// The whole window, with its title bar and frame where the platform draws them, is the
// available area: it can be reached and moved.
TEST_F(Startup, MainWindowsFrameFillsTheScreensAvailableArea) {
  Start();
  const Screen main(0);
  const MW& w = MW::Instance();
  EXPECT_EQ(w.FrameWidget()->frameGeometry(),
            QRect(main.AvailableLeft, main.AvailableTop, main.AvailableWidth, main.AvailableHeight));
  EXPECT_GE(w.Top(), main.AvailableTop);
  EXPECT_LE(w.Top() + w.Height(), main.AvailableTop + main.AvailableHeight);
}

TEST_F(Startup, DateAndTimeComeAsTextInTheirLongAndShortForms) {
  struct Case {
    const char* format;
    std::function<std::string(const Date&)> expected;
  };
  // The form's name is matched whatever its case, and an unknown or empty name gives empty text.
  // The short form shortens the date only; its time is still the long one.
  const Case cases[] = {
      {"LONG", [](const Date& d) { return d.LongDate() + " " + d.LongTime(); }},
      {"long", [](const Date& d) { return d.LongDate() + " " + d.LongTime(); }},
      {"Short", [](const Date& d) { return d.ShortDate() + " " + d.LongTime(); }},
      {"medium", [](const Date&) { return std::string(); }},
      {"", [](const Date&) { return std::string(); }},
  };
  for (const Case& c : cases) {
    // Taken between two moments: the clock may tick between them.
    const Date before;
    const std::string text = App::GetDateTimeStr(c.format);
    const Date after;
    EXPECT_TRUE(text == c.expected(before) || text == c.expected(after)) << c.format << ": " << text;
  }
  // The cases above would also pass if the long and short dates were the same text; this tells
  // them apart.
  EXPECT_NE(App::GetDateTimeStr("LONG"), App::GetDateTimeStr("SHORT"));
}

// The palette is made when the preferences are read, which keep the main window's recorded
// left edge clear of it; nothing shows it.
TEST_F(Startup, ToolsPaletteExistsHidden) {
  App& app = Start();
  const Screen main(0);
  // Start has already written a default file, which this replaces. The recorded left edge, 10 from
  // the screen's, lies under the 85 wide palette.
  WriteFile(PreferencesPath(), "PrefsVersion\n3\nRef Length\n135.00000\nUnits\n0\nLangage\n0\nOrientation\n1\n"
                               "Old MW position\n" + std::to_string(main.Top + 200) + "\n" +
                                   std::to_string(main.Left + 10) + "\nNbrRecents\n0\n-1\nCheckAtStart\nfalse\n0\n");
  app.ReadPreferences();
  Timer::AdvanceTestClock(3000);
  const Tools& palette = Tools::Instance();
  EXPECT_FALSE(palette.Visible());
  EXPECT_EQ(palette.Width(), 85);
  EXPECT_EQ(palette.Height(), 190);
  EXPECT_EQ(palette.Title(), "Tools");
  // With a screen starting at 0, the recorded 10 is moved to 85; an edge already beyond 85 is
  // kept.
  EXPECT_EQ(ZizurBasic::MWLeft, std::max(main.Left + 10, 85));
  struct Button {
    const BevelButton& button;
    int32_t left, top;
    bool icon;
  };
  // Two columns of five buttons with gaps of 5: rows step by 32 + 5 = 37, columns by 35 + 5 = 40.
  // The last ones end at 153 + 32 + 5 = 190 and 45 + 35 + 5 = 85, the palette's height and width.
  // The right column is numbered from the bottom up.
  const Button buttons[] = {{palette.BB1, 5, 5, true},     {palette.BB2, 5, 42, false},  {palette.BB3, 5, 79, false},
                            {palette.BB4, 5, 116, false},  {palette.BB5, 5, 153, false}, {palette.BBQuit, 45, 153, true},
                            {palette.BB9, 45, 116, false}, {palette.BB8, 45, 79, false}, {palette.BB7, 45, 42, false},
                            {palette.BB6, 45, 5, false}};
  for (const Button& b : buttons) {
    EXPECT_EQ(b.button.Left(), b.left);
    EXPECT_EQ(b.button.Top(), b.top);
    EXPECT_EQ(b.button.Width(), 35);
    EXPECT_EQ(b.button.Height(), 32);
    EXPECT_EQ(b.button.Icon() != nullptr, b.icon);
  }
}

TEST_F(Startup, FirstStartWritesTheDefaultPreferences) {
  Start();
  const std::string expectedStart = "PrefsVersion\n3\nRef Length\n135.00000\nUnits\n0\nLangage\n0\nOrientation\n1\n";
  const std::string written = Contents(PreferencesPath());
  // The window position is recorded between this part and the one searched for below, and is left
  // out of both.
  EXPECT_EQ(written.substr(0, expectedStart.size()), expectedStart);
  EXPECT_NE(written.find("NbrRecents\n0\n-1\nCheckAtStart\nfalse\n1\n"), std::string::npos);
}

TEST_F(Startup, MenusSpeakTheSystemsLanguage) {
  // Has to be set before Start, which picks the language; with no preferences file in the fresh
  // folder, the system's decides.
  Script().Language = "fr_FR";
  Start();
  EXPECT_EQ(ZizurBasic::Langage, 1);
  EXPECT_EQ(FichierMenu()->Text(), "&Fichier");
  EXPECT_EQ(MenuNew()->Text(), MW::Instance().BBNew.HelpTag());
  // Two empty texts would be equal too.
  EXPECT_FALSE(MenuNew()->Text().empty());
}

TEST_F(Startup, HandedOverFilesOpenOnlyAsDocumentsAndAfterTheSaveQuestion) {
  struct Case {
    const char* name;
    bool asksToSave;
  };
  // None of these files is created, so the name alone decides. The capitals of QORV show that the
  // extension's case does not matter.
  for (const Case& c : {Case{"photo.png", false}, Case{"notes", false}, Case{"plan.QORV", true}}) {
    SCOPED_TRACE(c.name);
    App& app = Start();
    app.SomeThingHasChanged = true;
    const auto before = Annotate::Annoted;
    if (c.asksToSave) Script().ExpectMessageDialog(MessageDialogChoice::Cancel);
    app.Event_OpenDocument(GetFolderItem(PathInTemp(c.name)));
    EXPECT_EQ(Annotate::Annoted, before);
    EXPECT_TRUE(app.SomeThingHasChanged);
    // The canvas is hidden for the save question and stays so after Cancel, hence its return at
    // the end of each round.
    EXPECT_EQ(MW::Instance().Cnvs0.Visible(), !c.asksToSave);
    Script().VerifyAllAnswersUsed();
    MW::Instance().Cnvs0.SetVisible(true);
  }
}

TEST_F(Startup, NetworkInformationTakesTheFirstAddressedInterfaceWhileConnected) {
  struct Case {
    bool connected;
    std::vector<NetworkInterface> interfaces;
    std::string ip;
  };
  const NetworkInterface unset{"0.0.0.0", "00:00:00:00:00:00", "0.0.0.0"};
  const NetworkInterface lan{"192.168.1.7", "AA:BB:CC:DD:EE:FF", "255.255.255.0"};
  const Case cases[] = {
      {true, {unset, lan}, "192.168.1.7"},
      {false, {lan}, "???.???.???.???"},
      {true, {}, "???.???.???.???"},
  };
  for (const Case& c : cases) {
    Script().Connected = c.connected;
    Script().Interfaces = c.interfaces;
    // The same object serves all cases, so the second also shows that the address found by the
    // first is replaced by the placeholder.
    App& app = App::Instance();
    app.GetNetworkInterface();
    EXPECT_EQ(app.IPAdress, c.ip);
    EXPECT_EQ(app.MACAdress, c.ip == lan.IPAddress ? lan.MACAddress : "XX:XX:XX:XX:XX:XX");
  }
}

TEST_F(Startup, SplashBackdropIsTheCentreOfThePicture) {
  struct Case {
    int32_t width, height;
  };
  for (const Case& c : {Case{1000, 500}, Case{500, 400}}) {
    auto picture = std::make_shared<Picture>(c.width, c.height);
    Graphics& g = *picture->Graphics();
    g.ForeColor = Color::FromHex(0xFF0000);
    g.FillRect(0, 0, c.width, c.height);
    // A blue band outside the centre crop must not show.
    g.ForeColor = Color::FromHex(0x0000FF);
    // Both bands end above the crop. For 500 by 400 it starts at row (400 - 162) / 2 = 119, below
    // 110. For 1000 by 500, halved to 500 by 250, it would start at row 44, below the band's
    // halved 40.
    g.FillRect(0, 0, c.width, c.width == 1000 ? 80 : 110);
    App::Instance().SetBgkPicture(picture, &SplashScreen::Instance());
    const auto backdrop = SplashScreen::Instance().Backdrop();
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(backdrop->Width(), 500);
    EXPECT_EQ(backdrop->Height(), 162);
    // The top row is where blue would appear first if the crop were taken too high.
    EXPECT_EQ(PixelOf(*backdrop, 250, 0), Color::FromHex(0xFF0000));
  }
}

}  // namespace
