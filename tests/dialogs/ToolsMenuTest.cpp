// The Tools menu's three items open the font list, the style list and the layer window, and
// the windows' texts follow the language.

#include <gtest/gtest.h>

#include "Annotate.h"
#include "DialogsFixture.h"
#include "MenuItem.h"
#include "MenuItems.h"
#include "Startup.h"
#include "WAnnotationStyle.h"
#include "WFontDlg.h"
#include "WGereFonts.h"
#include "WGereStyles.h"
#include "WLayers.h"
#include "ZizurBasic.h"

namespace {
using ToolsMenu = DocumentOnMainWindow;
}  // namespace

TEST_F(ToolsMenu, ItsItemsOpenTheListsAndTheLayerWindow) {
  Show();
  _ApplicationAddMenuHandlers();
  WGereFonts& fonts = WGereFonts::Instance();
  WGereStyles& styles = WGereStyles::Instance();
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
  MenuGereLayers()->Choose();
  EXPECT_TRUE(WLayers::Instance().Visible());
}

TEST_F(ToolsMenu, TheWindowsTextsFollowTheLanguageButTheFormGroupAndTheButtonsSigns) {
  ZizurBasic::Langage = 2;
  ZizurBasic::SetLangage();
  EXPECT_EQ(WFontDlg::Instance().CBUnderline().Caption(), "Unterstreichen");
  EXPECT_EQ(WFontDlg::Instance().LabelIndex().Text(), "Index der neuen Schriftart");
  EXPECT_EQ(WAnnotationStyle::Instance().LabelIndex().Text(), "Index der Stil");
  EXPECT_EQ(WAnnotationStyle::Instance().GBForm().Caption(), "Forme");
  EXPECT_EQ(WAnnotationStyle::Instance().RBCirculaire().Caption(), "Circulaire");
  EXPECT_EQ(WLayers::Instance().Title(), "Liste der Schichten");
  EXPECT_EQ(Annotate::StrFontNotInstalled, "nicht installiert");
  WGereFonts::Instance().Rebuild();
  EXPECT_EQ(WGereFonts::Instance().LBFonts().Heading(2), "Größe");
  EXPECT_EQ(WGereFonts::Instance().PBAddFont().Caption(), "+");
  WGereStyles::Instance().Rebuild();
  EXPECT_EQ(WGereStyles::Instance().PBMod().Caption(), "Mod.");
  EXPECT_EQ(WGereStyles::Instance().LBStyle().Heading(2), "Shape");
  ZizurBasic::Langage = 0;
  ZizurBasic::SetLangage();
}
