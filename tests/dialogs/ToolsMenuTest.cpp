// The Tools menu's three items open the font list, the style list and the layer window, and
// the windows' texts follow the language.

#include <gtest/gtest.h>

#include "Annotate.h"
#include "DialogsFixture.h"
#include "MenuItem.h"
#include "MenuItems.h"
#include "Screen.h"
#include "Startup.h"
#include "WAnnotationStyle.h"
#include "WFontDlg.h"
#include "WGereFonts.h"
#include "WGereStyles.h"
#include "WLayers.h"
#include "ZizurBasic.h"

namespace {
using ToolsMenu = DocumentOnMainWindow;

// In the middle of the main screen, as every dialog opens, not in its corner over the main
// window's toolbar. A window that lays itself out when it becomes active (the style editor)
// may have grown a little since it was placed.
void ExpectInTheMiddleOfTheMainScreen(const Window& w, const std::string& name) {
  // Screen 0 is taken as the main screen. Its available area is used, not its full size, so that
  // room kept by the desktop does not shift the expected middle.
  const Screen main(0);
  // The one pixel allowed here absorbs the two integer halvings, which may each drop a half.
  EXPECT_NEAR(w.Left() + w.Width() / 2, main.AvailableLeft + main.AvailableWidth / 2, 1) << name;
  // A window that grows downwards with its top kept moves its middle by half the growth, so 10
  // pixels leave room for 20 pixels of extra height.
  EXPECT_NEAR(w.Top() + w.Height() / 2, main.AvailableTop + main.AvailableHeight / 2, 10) << name;
}
}  // namespace

TEST_F(ToolsMenu, ItsItemsOpenTheListsAndTheLayerWindow) {
  Show();
  // This comes before any Choose, since the items are to act through the handlers added here.
  _ApplicationAddMenuHandlers();
  WGereFonts& fonts = WGereFonts::Instance();
  WGereStyles& styles = WGereStyles::Instance();
  // The steps are handed over before Run opens the list, because a modal showing holds its caller
  // until the window closes. Each step therefore ends with a push that lets the showing go on or
  // end.
  ModalSteps()
      .When(fonts,
            [&] {
              EXPECT_EQ(fonts.Title(), "Font Management");
              EXPECT_EQ(fonts.LBFonts().Heading(1), "Font name");
              EXPECT_EQ(fonts.PBOk().Caption(), "Close");
              fonts.PBOk().Push();
            },
            "font list")
      .Run([] { MenuGereFont()->Choose(); });
  ModalSteps()
      .When(styles,
            [&] {
              EXPECT_EQ(styles.Title(), "Style Mangement");
              styles.PBOk().Push();
            },
            "style list")
      .Run([] { MenuGereStyle()->Choose(); });
  // No modal steps are needed here: Choose returns with the layer window still open, so its
  // visibility can be read afterwards.
  MenuGereLayers()->Choose();
  EXPECT_TRUE(WLayers::Instance().Visible());
}

TEST_F(ToolsMenu, TheListsAndTheirEditorsOpenInTheMiddleOfTheMainScreen) {
  Show();
  WGereFonts& fonts = WGereFonts::Instance();
  WFontDlg& fontEditor = WFontDlg::Instance();
  WGereStyles& styles = WGereStyles::Instance();
  WAnnotationStyle& styleEditor = WAnnotationStyle::Instance();
  // Builds one step that checks the place of a window and then pushes the button leading to the
  // next one. The name is captured by value because the returned function outlives this call,
  // while the window and the button are captured by reference.
  const auto check = [](Window& w, const std::string& name, PushButton& next) {
    return [&w, name, &next] {
      ExpectInTheMiddleOfTheMainScreen(w, name);
      next.Push();
    };
  };
  // The list is met twice. Its add button opens the editor over it, Cancel in the editor leads
  // back to it, and the third step closes it so that Run can return.
  ModalSteps()
      .When(fonts, check(fonts, "font list", fonts.PBAddFont()), "font list")
      .When(fontEditor, check(fontEditor, "font editor", fontEditor.PBCancel()), "font editor")
      .When(fonts, [&] { fonts.PBOk().Push(); }, "font list again")
      .Run([&] { main.DoGereFont(); });
  ModalSteps()
      .When(styles, check(styles, "style list", styles.PBAddStyle()), "style list")
      .When(styleEditor, check(styleEditor, "style editor", styleEditor.PBCancel()), "style editor")
      .When(styles, [&] { styles.PBOk().Push(); }, "style list again")
      .Run([&] { main.DoGereStyle(); });
  main.DoGereLayers();
  ExpectInTheMiddleOfTheMainScreen(WLayers::Instance(), "layer window");
}

TEST_F(ToolsMenu, TheWindowsTextsFollowTheLanguageButTheFormGroupAndTheButtonsSigns) {
  // The language is static state shared with the other tests, so it must be set back at the end.
  ZizurBasic::Langage = 2;
  ZizurBasic::SetLangage();
  EXPECT_EQ(WFontDlg::Instance().CBUnderline().Caption(), "Unterstreichen");
  EXPECT_EQ(WFontDlg::Instance().LabelIndex().Text(), "Index der neuen Schriftart");
  EXPECT_EQ(WAnnotationStyle::Instance().LabelIndex().Text(), "Index der Stil");
  EXPECT_EQ(WAnnotationStyle::Instance().GBForm().Caption(), "Forme");
  EXPECT_EQ(WAnnotationStyle::Instance().RBCirculaire().Caption(), "Circulaire");
  EXPECT_EQ(WLayers::Instance().Title(), "Liste der Schichten");
  EXPECT_EQ(Annotate::StrFontNotInstalled, "nicht installiert");
  // Headings and button signs of the list are read after Rebuild, so they are the ones a rebuild
  // in this language gives.
  WGereFonts::Instance().Rebuild();
  EXPECT_EQ(WGereFonts::Instance().LBFonts().Heading(2), "Größe");
  EXPECT_EQ(WGereFonts::Instance().PBAddFont().Caption(), "+");
  WGereStyles::Instance().Rebuild();
  EXPECT_EQ(WGereStyles::Instance().PBMod().Caption(), "Mod.");
  EXPECT_EQ(WGereStyles::Instance().LBStyle().Heading(2), "Shape");
  // Back to the language whose English texts the first test expects. The checks above are EXPECT
  // ones, so this is reached even when a text differs.
  ZizurBasic::Langage = 0;
  ZizurBasic::SetLangage();
}
