// A document given its own fonts, styles and layers keeps them through a save and an open:
// the lists show the same rows and the same drawings, and the canvas the same pixels.

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "Annotate.h"
#include "App.h"
#include "DialogsFixture.h"
#include "DocumentEdits.h"
#include "FolderItem.h"
#include "PaintSurface.h"
#include "Picture.h"
#include "ScriptedServices.h"
#include "TAnnoted.h"
#include "TLayer.h"
#include "WGereFonts.h"
#include "WGereStyles.h"
#include "WLayers.h"

namespace {
// Every cell of the list as text, tag and check, and every shown cell's pixels.
struct ListLook {
  // One entry per cell in the form text|tag|check, row after row, so a checked layer cell with the
  // text "A" and no tag reads "A||x".
  std::vector<std::string> Cells;
  std::vector<QImage> Pictures;
  // The vectors compare entry by entry and in order, and QImage compares by its content, so two
  // looks taken at different times can be equal.
  friend bool operator==(const ListLook&, const ListLook&) = default;
};

// The number of columns to read comes from the caller and may exceed the columns the list shows;
// cells past the shown ones give text, tag and check but no picture.
ListLook LookOf(ListBox& list, int32_t columns) {
  ListLook look;
  for (int32_t row = 0; row < list.ListCount(); ++row)
    for (int32_t c = 0; c < columns; ++c) {
      look.Cells.push_back(list.Cell(row, c) + "|" + list.CellTag(row, c) + "|" + (list.CellCheck(row, c) ? "x" : "-"));
      if (c < list.ColumnCount()) look.Pictures.push_back(list.CellPicture(row, c)->Surface().Image());
    }
  return look;
}

struct DocumentLook {
  ListLook Fonts, Styles, Layers;
  QImage Canvas;
};

class SavedLook : public ::testing::Test {
protected:
  // The window, the main window and the App object are singletons that outlive the test, so the
  // next test would otherwise start with this document and its change flag.
  void TearDown() override {
    App::Instance().SomeThingHasChanged = false;
    main.DoNew();
    WLayers::Instance().Hide();
  }

  // The lists are filled again from the current document before they are read, otherwise a look
  // could hold the rows of an earlier document. The canvas is taken as it stands, so
  // RefreshDrawing has to run before this.
  DocumentLook Look() {
    WGereFonts::Instance().Rebuild();
    WGereStyles::Instance().Rebuild();
    WLayers::Instance().UpdateLayers();
    return {LookOf(WGereFonts::Instance().LBFonts(), 6), LookOf(WGereStyles::Instance().LBStyle(), 9),
            LookOf(WLayers::Instance().LBLayer(), 2), main.Cnvs.Backdrop()->Surface().Image()};
  }

  MW& main = MW::Instance();
  QTemporaryDir folder;
};
}  // namespace

TEST_F(SavedLook, FontsStylesAndLayersComeBackAsTheyWereSaved) {
  ASSERT_TRUE(folder.isValid());
  main.SetWidth(700);
  main.SetHeight(500);
  App::Instance().SomeThingHasChanged = false;
  main.DoNew();
  QImage photo(400, 300, QImage::Format_RGB32);
  photo.fill(QColor(90, 120, 60));
  const std::string picturePath = folder.filePath("photo.png").toStdString();
  ASSERT_TRUE(photo.save(QString::fromStdString(picturePath)));
  ASSERT_TRUE(main.LoadBacgroundPicture(GetFolderItem(picturePath)));

  TAnnoted& doc = *Annotate::Annoted;
  // Fonts go in before the styles, which refer to ExtraFonts[0] and ExtraFonts[1].
  DocumentEdits::AddFont(doc, MakeFont("DejaVu Serif", 22, true, false, true, Color::FromHex(0x804000)));
  DocumentEdits::AddFont(doc, MakeFont("DejaVu Sans Mono", 10, false, true));
  DocumentEdits::AddStyle(doc, MakeStyle(Color::FromHex(0xE02020), Color::FromHex(0x2040E0), Color::FromHex(0xFFFFFF),
                                         0, true, doc.ExtraFonts[0]));
  DocumentEdits::AddStyle(doc, MakeStyle(Color::FromHex(0x20C040), Color::FromHex(0x000000), Color::FromHex(0x101010),
                                         1, false, doc.ExtraFonts[1]));
  DocumentEdits::AddLayer(doc);
  DocumentEdits::AddLayer(doc);
  DocumentEdits::RenameLayer(doc, 1, "Arrows");
  const struct {
    int32_t Style, Layer, X, Y;
  } annotations[] = {{-1, 0, 60, 50}, {0, 1, 200, 80}, {1, 2, 120, 200}, {0, 2, 300, 220}};
  // The green style 1 is used on layer 2 alone, while the red style 0 is on layers 1 and 2. With
  // layer 2 hidden, green must vanish and red must remain from the annotation at (200, 80).
  for (const auto& a : annotations) {
    auto m = std::make_shared<TMessage>();
    m->Texte = "Look";
    m->Pi = NewPoint(a.X, a.Y);
    m->Pf = NewPoint(a.X + 30, a.Y + 20);
    m->IndexIndicatorsParameters = a.Style;
    m->TextSize = 60;
    m->SizeCar = 12;
    m->ColorCar = Color::FromHex(0x101010);
    m->Form = a.Style == 1 ? 1 : 0;
    DocumentEdits::NewAnnotation(doc, m, a.Layer);
  }
  DocumentEdits::SetLayerVisible(doc, 2, false);
  main.ShowDocument();
  main.RefreshDrawing();
  const DocumentLook saved = Look();
  // Each list must hold three rows before the save; two empty looks would compare equal and prove
  // nothing.
  ASSERT_EQ(saved.Fonts.Cells.size(), 3u * 6);
  ASSERT_EQ(saved.Styles.Cells.size(), 3u * 9);
  ASSERT_EQ(saved.Layers.Cells.size(), 3u * 2);
  const auto pixelsOf = [&](QRgb colour) {
    // The mask drops the alpha byte: an opaque red pixel is 0xFFE02020 and has to match 0xE02020.
    int32_t n = 0;
    for (int y = 0; y < saved.Canvas.height(); ++y)
      for (int x = 0; x < saved.Canvas.width(); ++x) n += (saved.Canvas.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
  };
  ASSERT_GT(pixelsOf(0xE02020), 100) << "the red style's box is drawn";
  ASSERT_EQ(pixelsOf(0x20C040), 0) << "the hidden layer's green box is not";

  const std::string documentPath = folder.filePath("Look.qorv").toStdString();
  main.SaveMetafile(GetFolderItem(documentPath));
  ASSERT_FALSE(App::Instance().SomeThingHasChanged);
  main.DoNew();
  // The fonts are gone from memory here, so whatever the second look shows was read from the file.
  ASSERT_EQ(Annotate::Annoted->ExtraFonts.size(), 0u);
  main.OpenMetaFile(GetFolderItem(documentPath));
  main.RefreshDrawing();
  const DocumentLook opened = Look();
  EXPECT_EQ(opened.Fonts, saved.Fonts);
  EXPECT_EQ(opened.Styles, saved.Styles);
  EXPECT_EQ(opened.Layers, saved.Layers);
  EXPECT_EQ(opened.Canvas, saved.Canvas);
  // Opening the file and refilling the lists must not count as a change.
  EXPECT_FALSE(App::Instance().SomeThingHasChanged);
}
