// The layer window beside the main window, driven with clicks and keys: showing and hiding
// layers on the canvas, renaming, adding, choosing the current layer, and a document replaced
// while the window is open.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "Annotate.h"
#include "App.h"
#include "DialogsFixture.h"
#include "Picture.h"
#include "ScriptedServices.h"
#include "TAnnoted.h"
#include "TLayer.h"
#include "TextsLikeMarkup.h"
#include "WLayers.h"

namespace {
const Color kRed = Color::FromHex(0xE02020);
const Color kGreen = Color::FromHex(0x20C040);

class Layers : public DocumentOnMainWindow {
protected:
  void SetUp() override {
    DocumentOnMainWindow::SetUp();
    doc().ExtraIndicatorParameters = {MakeStyle(kRed, kRed, kRed, 0, false, doc().DefaultFont),
                                      MakeStyle(kGreen, kGreen, kGreen, 0, false, doc().DefaultFont)};
    doc().NbrExtraIndicatorParameters = 2;
    auto second = std::make_shared<TLayer>();
    second->Visible = true;
    second->Name = "Notes";
    doc().Layer.push_back(second);
    doc().NbrLayers = 2;
    AddAnnotation(0, 0, 80, 60);
    AddAnnotation(1, 1, 200, 120);
    Show();
    main.DoGereLayers();
    QApplication::processEvents();
  }

  ListBox& rows() const { return window.LBLayer(); }

  WLayers& window = WLayers::Instance();
};
}  // namespace

TEST_F(Layers, TheWindowListsTheLayersWithTheCurrentOneChosen) {
  ASSERT_TRUE(window.Visible());
  EXPECT_EQ(window.Title(), "Layers list");
  ASSERT_EQ(rows().ListCount(), 2);
  EXPECT_TRUE(rows().CellCheck(0, 0));
  EXPECT_EQ(rows().Cell(1, 1), "Notes");
  EXPECT_EQ(rows().ListIndex(), 0);
  EXPECT_EQ(window.LabelCurrentLayer().Text(), "Current layer: Layer # 0");
  EXPECT_EQ(window.PBClose().Caption(), "Close");
  window.Hide();
  main.DoGereLayers();
  EXPECT_TRUE(doc().Saved) << "showing the window changes nothing";
}

TEST_F(Layers, HidingALayerTakesItsAnnotationsOffTheCanvasAndShowingBringsThemBack) {
  ASSERT_GT(CountOf(*CanvasPicture(), kGreen), 100);
  ClickCell(rows(), 1, 0);
  EXPECT_FALSE(doc().Layer[1]->Visible);
  EXPECT_FALSE(rows().CellCheck(1, 0));
  EXPECT_EQ(CountOf(*CanvasPicture(), kGreen), 0);
  EXPECT_GT(CountOf(*CanvasPicture(), kRed), 100);
  EXPECT_FALSE(doc().Saved);
  EXPECT_TRUE(App::Instance().SomeThingHasChanged);
  EXPECT_TRUE(main.BBSave.Enabled());
  EXPECT_EQ(Annotate::CurrentLayer, 0) << "the current layer stays";
  EXPECT_EQ(rows().ListIndex(), 0);
  ClickCell(rows(), 1, 0);
  EXPECT_TRUE(doc().Layer[1]->Visible);
  EXPECT_GT(CountOf(*CanvasPicture(), kGreen), 100);
}

TEST_F(Layers, ClickingANameMakesItsLayerCurrentAndTypingRenamesIt) {
  ClickCell(rows(), 1, 1);
  EXPECT_EQ(Annotate::CurrentLayer, 1);
  EXPECT_EQ(rows().ListIndex(), 1);
  EXPECT_EQ(window.LabelCurrentLayer().Text(), "Current layer: Notes");
  EXPECT_EQ(main.LabelCurrentLayer.Text(), "Current layer: Notes");
  EXPECT_TRUE(doc().Saved) << "choosing a layer is no change of the document";
  TypeIntoCell(rows(), "Arrows");
  EXPECT_EQ(doc().Layer[1]->Name, "Arrows");
  EXPECT_FALSE(doc().Saved);
  EXPECT_EQ(main.LabelCurrentLayer.Text(), "Current layer: Arrows");
}

// A name typed in the list shows as typed: markup is no markup, an ampersand no mnemonic, and
// nothing a name names is read.
TEST_F(Layers, ANameTypedShowsAsTypedInTheListAndBothCurrentLayerLabels) {
  const TextsLikeMarkup texts;
  // The editor of a cell goes once Qt is done with it: the one just opened is then the only one.
  const auto typeIntoCell = [this](const std::string& text) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TypeIntoCell(rows(), text);
  };
  for (const std::string& name : texts.Texts()) {
    SCOPED_TRACE(name);
    ClickCell(rows(), 1, 1);
    typeIntoCell(name);
    ASSERT_EQ(doc().Layer[1]->Name, name);
    // Chosen again, the layer shows its new name in the layer window's label too.
    ClickCell(rows(), 1, 1);
    EXPECT_EQ(rows().Cell(1, 1), name);
    for (const Label* label : {&window.LabelCurrentLayer(), &main.LabelCurrentLayer}) {
      auto* shown = static_cast<QLabel*>(label->Widget());
      shown->grab();  // laid out and drawn, as the screen would show it
      EXPECT_EQ(ShownInLabel(shown->text(), shown->textFormat()), "Current layer: " + name);
    }
    typeIntoCell(name);
  }
  EXPECT_FALSE(texts.PipeOpened());
}

TEST_F(Layers, PlusAddsAnEmptyVisibleLayerThatIsNotCurrent) {
  window.PBAdd().Push();
  ASSERT_EQ(doc().Layer.size(), 3u);
  EXPECT_EQ(doc().NbrLayers, 3);
  EXPECT_EQ(doc().Layer[2]->Name, "Layer #2");
  EXPECT_TRUE(doc().Layer[2]->Visible);
  EXPECT_TRUE(doc().Layer[2]->IndexMessages.empty());
  EXPECT_EQ(rows().ListCount(), 3);
  EXPECT_EQ(rows().ListIndex(), 0);
  EXPECT_EQ(Annotate::CurrentLayer, 0);
  EXPECT_FALSE(doc().Saved);
}

// New while the window is open: it lists the new document's one layer, and a click where a
// row of the old document stood changes nothing.
TEST_F(Layers, ANewDocumentRebuildsTheWindowAndKeepsTheCurrentLayerInside) {
  ClickCell(rows(), 1, 1);
  ASSERT_EQ(Annotate::CurrentLayer, 1);
  App::Instance().SomeThingHasChanged = false;
  main.DoNew();
  EXPECT_EQ(Annotate::CurrentLayer, 0);
  EXPECT_TRUE(window.Visible());
  ASSERT_EQ(rows().ListCount(), 1);
  EXPECT_EQ(rows().ListIndex(), 0);
  ClickCell(rows(), 1, 0);
  ClickCell(rows(), 1, 1);
  EXPECT_EQ(Annotate::CurrentLayer, 0);
  EXPECT_EQ(Annotate::Annoted->Layer.size(), 1u);
  EXPECT_TRUE(Annotate::Annoted->Layer[0]->Visible);
  EXPECT_FALSE(App::Instance().SomeThingHasChanged);
  window.PBClose().Push();
  EXPECT_FALSE(window.Visible());
}
