// The preferences command on the real dialog of a started program: the language popup switches
// the whole interface at once and once per choice, OK stores and writes, Cancel undoes the
// language and writes nothing, the page geometry and scale OK computes, damaged settings, and
// the dialog as this build lays it out.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "App.h"
#include "AutoLangModule.h"
#include "LangageListener.h"
#include "MW.h"
#include "MenuItems.h"
#include "PrefsDlg.h"
#include "Printing.h"
#include "ScriptedServices.h"
#include "ShellFixture.h"
#include "SparkleModule.h"
#include "ZizurBasic.h"

namespace {

// Rows of the language popup.
constexpr int32_t kAutomatic = 0, kEnglish = 1, kFrench = 2, kGerman = 3;

class PreferencesDialog : public ShellFixture {
protected:
  void SetUp() override {
    ShellFixture::SetUp();
    Start();
  }

  // Runs the preferences command; once the dialog shows, whileOpen acts in it, then OK or
  // Cancel is pressed as the user would.
  void RunDialog(const std::function<void()>& whileOpen, bool ok) {
    RunModal(dialog, [] { App::Instance().DoPrefs(); }, whileOpen, ok ? dialog.PBOk : dialog.PBCancel);
  }

  // The user opens the popup's list and picks a row with the keyboard.
  static void Choose(int32_t row) {
    auto* combo = static_cast<QComboBox*>(PrefsDlg::Instance().PPLangage.Widget());
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    list->setCurrentIndex(list->model()->index(row, 0));
    QTest::keyClick(list, Qt::Key_Return);
  }

  std::string PreferencesFile() const { return Contents(PreferencesPath()); }

  PrefsDlg& dialog = PrefsDlg::Instance();
};

TEST_F(PreferencesDialog, ChoosingALanguageSwitchesTheWholeInterfaceAtOnceAndOnlyOnce) {
  struct Case {
    int32_t row;
    const char* fileMenu;
    const char* newTag;
    const char* title;
    const char* cancel;
    const char* updateBox;
    const char* frenchRow;
    const char* qtCancel;  // a standard button of Qt's own dialogs
  };
  const Case cases[] = {
      {kFrench, "&Fichier", "Nouveau Projet", "Préférences", "Annuler", "Vérifier les mises à jour au démarrage",
       "Français", "Annuler"},
      {kGerman, "Ablage", "Neues Projekt", "Einstellungen", "Abbrechen", "Nach Updates beim Start", "Französisch",
       "Abbrechen"},
      // The row already shown is a choice too.
      {kGerman, "Ablage", "Neues Projekt", "Einstellungen", "Abbrechen", "Nach Updates beim Start", "Französisch",
       "Abbrechen"},
      {kEnglish, "File", "New projet", "Preferences", "Cancel", "Check for updates at start", "French", "Cancel"},
  };
  int32_t switches = 0;
  const LangageListener counter([&] { ++switches; });
  RunDialog(
      [&] {
        for (const Case& c : cases) {
          SCOPED_TRACE(c.row);
          switches = 0;
          Choose(c.row);
          EXPECT_EQ(switches, 1);
          EXPECT_EQ(ZizurBasic::Langage, c.row - 1);
          EXPECT_FALSE(AutoLangModule::Automatic);
          EXPECT_EQ(FichierMenu()->Text(), c.fileMenu);
          EXPECT_EQ(MW::Instance().BBNew.HelpTag(), c.newTag);
          EXPECT_EQ(dialog.Title(), c.title);
          EXPECT_EQ(dialog.PBCancel.Caption(), c.cancel);
          EXPECT_EQ(dialog.CBUpdAtStart.Caption(), c.updateBox);
          EXPECT_EQ(dialog.PPLangage.ListCount(), 4);
          EXPECT_EQ(dialog.PPLangage.List(kFrench), c.frenchRow);
          EXPECT_EQ(dialog.PPLangage.ListIndex(), c.row);
          const QDialogButtonBox qtButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
          EXPECT_EQ(qtButtons.button(QDialogButtonBox::Cancel)->text().toStdString(), c.qtCancel);
        }
        // Becoming active again refills and reselects the popup: no choice, no switch.
        switches = 0;
        dialog.Init();
        EXPECT_EQ(switches, 0);
        EXPECT_EQ(dialog.PPLangage.ListIndex(), kEnglish);
      },
      false);
}

TEST_F(PreferencesDialog, OkKeepsTheChoicesAndWritesThemToThePreferencesFile) {
  AutoLangModule::Automatic = true;
  RunDialog(
      [&] {
        Choose(kFrench);
        QTest::mouseClick(dialog.CBUpdAtStart.Widget(), Qt::LeftButton, {}, QPoint(6, 10));
      },
      true);
  EXPECT_EQ(ZizurBasic::Langage, 1);
  EXPECT_FALSE(AutoLangModule::Automatic);
  EXPECT_TRUE(SparkleModule::CheckAtStart);
  EXPECT_EQ(FichierMenu()->Text(), "&Fichier");

  // What was written is what the next start reads.
  ZizurBasic::Langage = 0;
  AutoLangModule::Automatic = true;
  SparkleModule::CheckAtStart = false;
  App::Instance().ReadPreferences();
  EXPECT_EQ(ZizurBasic::Langage, 1);
  EXPECT_FALSE(AutoLangModule::Automatic);
  EXPECT_TRUE(SparkleModule::CheckAtStart);
}

TEST_F(PreferencesDialog, CancelRestoresTheLanguageAndItsFlagAndWritesNothing) {
  struct Case {
    int32_t langage;
    bool automatic;
    int32_t chosen;
    const char* systemLanguage;
  };
  const Case cases[] = {
      {0, true, kFrench, "en_US"},   // automatic English, then French chosen
      {1, false, kAutomatic, "de_DE"},  // French, then the system's German chosen
      {2, false, kGerman, "de_DE"},  // the language in force chosen again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    Script().Language = c.systemLanguage;
    ZizurBasic::Langage = c.langage;
    AutoLangModule::Automatic = c.automatic;
    ZizurBasic::SetLangage();
    const std::string menuText = FichierMenu()->Text();
    App& app = App::Instance();
    app.Longueur = 150;
    SparkleModule::CheckAtStart = false;
    std::filesystem::remove(PreferencesPath());
    int32_t switches = 0;
    const LangageListener counter([&] { ++switches; });
    RunDialog(
        [&] {
          Choose(c.chosen);
          QTest::mouseClick(dialog.CBUpdAtStart.Widget(), Qt::LeftButton, {}, QPoint(6, 10));
        },
        false);
    EXPECT_EQ(ZizurBasic::Langage, c.langage);
    EXPECT_EQ(AutoLangModule::Automatic, c.automatic);
    EXPECT_EQ(FichierMenu()->Text(), menuText);
    // The choice switched once; Cancel switches back only when the language changed.
    EXPECT_EQ(switches, ZizurBasic::Langage == c.chosen - 1 ? 1 : 2);
    EXPECT_FALSE(SparkleModule::CheckAtStart);
    EXPECT_DOUBLE_EQ(app.Longueur, 150);
    EXPECT_FALSE(std::filesystem::exists(PreferencesPath()));
  }
}

TEST_F(PreferencesDialog, AutomaticFollowsTheSystemLanguageTheHooksReport) {
  Script().Language = "de_AT";
  RunDialog([] { Choose(kAutomatic); }, true);
  EXPECT_EQ(ZizurBasic::Langage, 2);
  EXPECT_TRUE(AutoLangModule::Automatic);
  EXPECT_EQ(FichierMenu()->Text(), "Ablage");
  EXPECT_NE(PreferencesFile().find("CheckAtStart\nfalse\n1\n"), std::string::npos);
  // The next opening shows Automatic chosen, in German.
  RunDialog(
      [&] {
        EXPECT_EQ(dialog.PPLangage.ListIndex(), kAutomatic);
        EXPECT_EQ(dialog.PPLangage.Text(), "Automatik");
      },
      false);
}

// Without an accepted page setup the page is the fallback of 72 dots per inch; with one, the
// setup is turned to the orientation and its sizes taken as it reports them.
TEST_F(PreferencesDialog, OkComputesTheScaleAndThePageGeometry) {
  struct Case {
    bool pageSetup;
    int32_t orientation;
    double length;
  };
  const Case cases[] = {{false, 1, 135}, {false, 2, 160}, {true, 1, 135}, {true, 2, 180.5}};
  App& app = App::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pageSetup) + " " + std::to_string(c.orientation));
    if (c.pageSetup) {
      Script().ExpectPageSetup(true);
      Printing::PrinterSetUp();
      ASSERT_TRUE(app.PrinterExist);
    } else {
      app.PrinterExist = false;
    }
    app.Orientation = c.orientation;
    app.Longueur = c.length;
    RunDialog([] {}, true);
    const bool landscape = c.orientation == 2;
    EXPECT_DOUBLE_EQ(app.Scale, c.length / 500);
    if (c.pageSetup) {
      const PrinterSetup& setup = *Printing::PtrSp;
      EXPECT_EQ(setup.Landscape(), landscape);
      EXPECT_EQ(app.HorizontalResolution, setup.HorizontalResolution());
      EXPECT_EQ(app.PrintableWidthInPixels, setup.Width());
      EXPECT_EQ(app.PrintableHeightInPixels, setup.Height());
      EXPECT_EQ(Printing::PageWidth, setup.PageWidth());
      EXPECT_EQ(app.PrintableWidthInPixels > app.PrintableHeightInPixels, landscape);
    } else {
      EXPECT_EQ(app.HorizontalResolution, 72);
      EXPECT_EQ(app.VerticalResolution, 72);
      EXPECT_EQ(app.PrintableWidthInPixels, landscape ? 783 : 559);
      EXPECT_EQ(app.PrintableHeightInPixels, landscape ? 559 : 783);
    }
    EXPECT_DOUBLE_EQ(app.HPixelsPerMM, app.HorizontalResolution / 25.4);
    EXPECT_DOUBLE_EQ(app.VPixelsPerMM, app.VerticalResolution / 25.4);
  }
}

// What a hand-edited file may hold opens as the nearest sound setting, shown and selected,
// and OK stores that.
TEST_F(PreferencesDialog, DamagedSettingsOpenSoundAndOkStoresThem) {
  struct Case {
    double length;
    int32_t unit, orientation;
    const char* shown;
    double stored;
    int32_t storedUnit, storedOrientation;
  };
  const Case cases[] = {
      {300, 7, 0, "200.0", 200, 0, 1},
      {10, 1, 5, "1.97", 50, 1, 1},
      {NAN, -1, 2, "50.0", 50, 0, 2},
      {142.5, 1, 2, "5.61", 142.5, 1, 2},
  };
  App& app = App::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    app.Longueur = c.length;
    app.Unit = c.unit;
    app.Orientation = c.orientation;
    RunDialog(
        [&] {
          EXPECT_EQ(dialog.NEditA.EditNumC().EF().Text(), c.shown);
          EXPECT_EQ(dialog.RBmm.Value(), c.storedUnit == 0);
          EXPECT_EQ(dialog.RBInch.Value(), c.storedUnit == 1);
        },
        true);
    EXPECT_NEAR(app.Longueur, c.stored, 0.01);
    EXPECT_EQ(app.Unit, c.storedUnit);
    EXPECT_EQ(app.Orientation, c.storedOrientation);
  }

  // A length the reader takes from a file, beyond the field's range.
  WriteFile(PreferencesPath(), "PrefsVersion\n3\nRef Length\n640.00000\nUnits\n0\nLangage\n0\nOrientation\n1\n"
                               "Old MW position\n20\n0\nNbrRecents\n0\n-1\nCheckAtStart\nfalse\n0\n");
  app.ReadPreferences();
  ASSERT_DOUBLE_EQ(app.Longueur, 640);
  RunDialog([] {}, true);
  EXPECT_NE(PreferencesFile().find("Ref Length\n200.00000\n"), std::string::npos);
}

TEST_F(PreferencesDialog, ThisBuildShowsTheUpdateBoxAndTheLanguageBesideTheIcon) {
  RunDialog(
      [&] {
        EXPECT_EQ(dialog.Width(), 539);
        EXPECT_EQ(dialog.Height(), 195);
        struct Placement {
          RectControl* control;
          int32_t left, top, width, height;
        };
        const Placement shown[] = {
            {&dialog.CBUpdAtStart, 35, 14, 306, 20}, {&dialog.STLangage, 116, 44, 143, 20},
            {&dialog.PPLangage, 128, 68, 120, 20},   {&dialog.ImageWell1, 376, 14, 128, 128},
            {&dialog.PBOk, 132, 155, 80, 20},        {&dialog.PBCancel, 308, 155, 80, 20},
        };
        for (const Placement& p : shown) {
          EXPECT_TRUE(p.control->Visible());
          // A half pixel may go either way.
          EXPECT_NEAR(p.control->Left(), p.left, 1);
          EXPECT_EQ(p.control->Top(), p.top);
          EXPECT_EQ(p.control->Width(), p.width);
          EXPECT_EQ(p.control->Height(), p.height);
        }
        for (RectControl* hidden : std::initializer_list<RectControl*>{
                 &dialog.GBScaling, &dialog.NEditA, &dialog.RBInch, &dialog.RBmm, &dialog.Line1, &dialog.STOrientation,
                 &dialog.CBPortrait, &dialog.CBLandscape})
          EXPECT_FALSE(hidden->Visible());
      },
      false);
}

// The calibration controls are hidden in this build; shown, a unit change converts the
// length shown while Longueur stays in millimetres.
TEST_F(PreferencesDialog, AChangeOfUnitConvertsTheLengthShown) {
  App::Instance().Longueur = 135;
  App::Instance().Unit = 0;
  RunDialog(
      [&] {
        for (RectControl* control :
             std::initializer_list<RectControl*>{&dialog.GBScaling, &dialog.NEditA, &dialog.RBInch, &dialog.RBmm})
          control->SetVisible(true);
        QApplication::processEvents();
        CEditNum& field = dialog.NEditA.EditNumC();
        EXPECT_EQ(field.EF().Text(), "135.0");
        QTest::mouseClick(dialog.RBInch.Widget(), Qt::LeftButton, {}, QPoint(6, 10));
        EXPECT_EQ(dialog.Unit, 1);
        EXPECT_EQ(field.EF().Text(), "5.31");
        EXPECT_EQ(dialog.NEditA.STTextC().ST().Text(), "Set the red stroke length(in inches)");
        QTest::mouseClick(dialog.RBmm.Widget(), Qt::LeftButton, {}, QPoint(6, 10));
        EXPECT_EQ(dialog.Unit, 0);
        EXPECT_EQ(field.EF().Text(), "135.0");
        for (RectControl* control :
             std::initializer_list<RectControl*>{&dialog.GBScaling, &dialog.NEditA, &dialog.RBInch, &dialog.RBmm})
          control->SetVisible(false);
      },
      true);
  EXPECT_NEAR(App::Instance().Longueur, 135, 1e-9);
  EXPECT_EQ(App::Instance().Unit, 0);
}

TEST_F(PreferencesDialog, HelpMenuItemAndToolbarButtonOpenTheDialog) {
  RunModal(dialog, [] { AidePreferences()->Choose(); }, [] {}, dialog.PBCancel);
  RunModal(dialog, [] { QTest::mouseClick(MW::Instance().BBPrefs.Widget(), Qt::LeftButton); }, [] {}, dialog.PBCancel);
}

}  // namespace
