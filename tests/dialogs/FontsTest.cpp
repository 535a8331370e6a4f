// The font editor and the font list, driven with clicks and keys, and the main window's font
// commands that join them.

#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include "Annotate.h"
#include "App.h"
#include "DialogsFixture.h"
#include "Graphics.h"
#include "Picture.h"
#include "ScriptedServices.h"
#include "SystemFont.h"
#include "TAnnoted.h"
#include "TFont.h"
#include "WFontDlg.h"
#include "WGereFonts.h"

namespace {
// A font's six values taken out of the shared object, so that a test can keep them, alter one and
// compare them all at once.
struct FontValues {
  std::string Name;
  int32_t Size;
  bool Bold, Italic, UnderLine;
  uint32_t Colour;
  friend bool operator==(const FontValues&, const FontValues&) = default;
};

// The colour becomes a plain number here, which can be both compared and printed.
FontValues Values(const TFont& f) { return {f.Name, f.Size, f.Bold, f.Italic, f.UnderLine, f.Colour.ToHex()}; }

std::ostream& operator<<(std::ostream& out, const FontValues& v) {
  return out << v.Name << " " << v.Size << " B/I/U " << v.Bold << v.Italic << v.UnderLine << " colour " << v.Colour;
}

// Gives the family's place in the installed fonts, which is also its row in the editor's popup, or
// -1 if it is not installed.
int32_t RowOfFamily(const std::string& family) {
  for (int32_t i = 0; i < FontCount(); ++i)
    if (Font(i) == family) return i;
  return -1;
}

class Fonts : public DocumentOnMainWindow {
protected:
  void SetUp() override {
    DocumentOnMainWindow::SetUp();
    // The base SetUp must have made the document first. Extra font 0 is bold and extra font 1
    // italic, and NbrExtraFonts has to match the length of the list.
    doc().ExtraFonts = {MakeFont("DejaVu Serif", 20, true), MakeFont("DejaVu Sans Mono", 9, false, true)};
    doc().NbrExtraFonts = 2;
    Show();
  }
  void TearDown() override {
    // Both windows are single instances that outlive the test, so they are hidden before the
    // document goes. The casts give the list one element type to loop over.
    for (Window* w : {static_cast<Window*>(&editor), static_cast<Window*>(&list)}) w->Hide();
    DocumentOnMainWindow::TearDown();
  }

  // The editor on its own, shown as the commands show it, on a copy of `font`.
  void OpenEditor(const std::shared_ptr<TFont>& font) {
    editor.MyFont = CopyOf(font);
    editor.Show();
    QApplication::processEvents();
    // Checked after the pending events have run, so that the clicks that follow act on an editor
    // ready to take changes.
    ASSERT_TRUE(editor.CanChange);
  }

  WFontDlg& editor = WFontDlg::Instance();
  WGereFonts& list = WGereFonts::Instance();
};
}  // namespace

// Each edit names a control, the user's action on it and the one field it should change. All six
// fields are compared after each, so a control that also touched another field would fail.
TEST_F(Fonts, EveryEditorControlWritesItsOneFieldAndRedrawsTheSample) {
  ASSERT_GE(RowOfFamily("DejaVu Sans"), 0) << "the tests' fonts are installed";
  OpenEditor(MakeFont("DejaVu Sans", 14));
  EXPECT_EQ(editor.PPFonte().ListIndex(), RowOfFamily("DejaVu Sans"));
  EXPECT_EQ(editor.CombiEditNumStdSize().EditNumC().EF().Text(), "14");
  struct Edit {
    const char* Control;
    std::function<void()> Act;
    std::function<void(FontValues&)> Change;
  };
  const Edit edits[] = {
      {"PPFonte", [&] { QTest::keyClick(editor.PPFonte().Widget(), Qt::Key_Down); },
       [](FontValues& v) { v.Name = Font(RowOfFamily("DejaVu Sans") + 1); }},
      {"CBBold", [&] { ClickMark(editor.CBBold()); }, [](FontValues& v) { v.Bold = true; }},
      {"CBItalic", [&] { ClickMark(editor.CBItalic()); }, [](FontValues& v) { v.Italic = true; }},
      {"CBUnderline", [&] { ClickMark(editor.CBUnderline()); }, [](FontValues& v) { v.UnderLine = true; }},
      {"RectTextColor",
       [&] {
         // The answer is queued before the click, because the click itself asks for the colour.
         Script().ExpectSelectColor(Color::FromHex(0xC00000));
         ClickMark(editor.RectTextColor());
       },
       [](FontValues& v) { v.Colour = 0xC00000; }},
      {"CombiEditNumStdSize", [&] { editor.CombiEditNumStdSize().ArrowUDC().PushUp(); },
       [](FontValues& v) { v.Size = 15; }},
  };
  for (const Edit& e : edits) {
    // Starts from the font as it stands now, so the edits add up: by the last one the font is also
    // bold, italic, underlined and coloured, and its size goes from 14 to 15.
    FontValues expected = Values(*editor.MyFont);
    e.Change(expected);
    e.Act();
    EXPECT_EQ(Values(*editor.MyFont), expected) << e.Control;
    const TextArea& sample = editor.EFExample();
    // Reads the same six values back from the sample's text area, so a control that changed the
    // font without redrawing the sample is caught here.
    EXPECT_EQ(FontValues({sample.TextFont(), static_cast<int32_t>(sample.TextSize()), sample.Bold(), sample.Italic(),
                          sample.Underline(), sample.TextColor().ToHex()}),
              expected)
        << e.Control << " did not redraw the sample";
  }
  EXPECT_EQ(Script().CallsOf("SelectColor").at(0).Text, "Select a Color");
}

// The sample sits in the middle of its area, line by line, and shows no scroll bar, also
// where a large size takes it beyond the area.
TEST_F(Fonts, TheSampleIsCentredWithoutScrollBars) {
  for (const int32_t size : {11, 18, 60}) {
    SCOPED_TRACE(testing::Message() << "size " << size);
    OpenEditor(MakeFont("DejaVu Sans", size));
    // The sample's widget must be a scroll area for its bars and viewport to be reached. The
    // assertion ends the test otherwise.
    auto* area = qobject_cast<QAbstractScrollArea*>(editor.EFExample().Widget());
    ASSERT_NE(area, nullptr);
    QApplication::processEvents();  // the area lays itself out for its new text
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    // Each line's ink is as far from the left edge as from the right one.
    const QImage shown = area->viewport()->grab().toImage();
    // The picture is read row by row. A run of rows with dark pixels is one line of text, and the
    // first blank row after it closes the line.
    int32_t lines = 0;
    bool inLine = false;
    // These start beyond the opposite edges, so the first dark pixel replaces both.
    int32_t left = shown.width(), right = -1;
    for (int32_t y = 0; y < shown.height(); ++y) {
      int32_t rowLeft = shown.width(), rowRight = -1;
      for (int32_t x = 0; x < shown.width(); ++x)
        if (qGray(shown.pixel(x, y)) < 128) rowLeft = std::min(rowLeft, x), rowRight = x;
      if (rowRight >= 0) {
        inLine = true;
        // A line's extent is the widest over its rows, since a single row may cross only part of
        // its letters.
        left = std::min(left, rowLeft);
        right = std::max(right, rowRight);
      } else if (inLine) {
        inLine = false;
        ++lines;
        // In an area 200 wide, ink from 40 to 157 leaves 40 on the left and 200 - 1 - 157 = 42 on
        // the right, which is within the 4 allowed. A line cut off by the bottom edge is never
        // closed and so is not measured.
        EXPECT_NEAR(left, shown.width() - 1 - right, 4) << "line " << lines;
        left = shown.width(), right = -1;
      }
    }
    // At least two complete lines must have been seen, so the loop cannot pass by finding no text.
    EXPECT_GE(lines, 2);
    // Hidden so that the next size goes through a full opening again.
    editor.Hide();
  }
}

// A document made on another computer keeps its family, and a size outside the field's limits
// stays until the user enters one.
TEST_F(Fonts, AFamilyThisComputerLacksIsShownMarkedAndKept) {
  // A selection left from another font list must not be used as an index when the editor opens.
  editor.FontIDSelected = 100000;  // beyond any font list
  OpenEditor(MakeFont("Helvetica Neue Condensed", 300, false, true));
  PopupMenu& popup = editor.PPFonte();
  // The missing family gets one extra row after the installed ones, so its index equals
  // FontCount().
  EXPECT_EQ(popup.ListCount(), FontCount() + 1);
  EXPECT_EQ(popup.ListIndex(), FontCount());
  EXPECT_EQ(popup.List(popup.ListIndex()), "Helvetica Neue Condensed (not installed)");
  // Changing another field and confirming must carry the family through without the "(not
  // installed)" mark, and the size of 300 as it was.
  ClickMark(editor.CBBold());
  editor.PBOk().Push();
  EXPECT_TRUE(editor.IsOk);
  EXPECT_EQ(Values(*editor.MyFont), (FontValues{"Helvetica Neue Condensed", 300, true, true, false, 0}));

  // Choosing an installed family leaves the missing one.
  OpenEditor(MakeFont("Helvetica Neue Condensed", 12));
  // Home selects the first row, an installed family, and the font takes that name.
  QTest::keyClick(popup.Widget(), Qt::Key_Home);
  EXPECT_EQ(editor.MyFont->Name, Font(0));
}

TEST_F(Fonts, CancelAndTheCloseBoxAnswerNotOk) {
  OpenEditor(MakeFont("DejaVu Sans", 14));
  // Confirming first leaves IsOk true, so the next opening has to reset it for the check below to
  // hold.
  editor.PBOk().Push();
  ASSERT_TRUE(editor.IsOk);
  OpenEditor(MakeFont("DejaVu Sans", 14));
  EXPECT_FALSE(editor.IsOk) << "every activation starts not OK";
  QTest::keyClick(editor.FrameWidget(), Qt::Key_Escape);
  EXPECT_FALSE(editor.IsOk);
  EXPECT_FALSE(editor.Visible());
  OpenEditor(MakeFont("DejaVu Sans", 14));
  // Closes the window as its close box does, a different route from the Escape key above.
  editor.FrameWidget()->close();
  EXPECT_FALSE(editor.IsOk);
  EXPECT_FALSE(editor.Visible());
}

TEST_F(Fonts, AddingTheFirstExtraFontOpensTheListWithIt) {
  // Without extra fonts, the new one gets index 0, which the editor's label shows.
  doc().ExtraFonts.clear();
  doc().NbrExtraFonts = 0;
  ModalSteps()
      .When(editor,
            [&] {
              EXPECT_EQ(editor.Title(), "New font creation");
              EXPECT_EQ(editor.LabelExtrafontIndex().Text(), "0");
              // The new font starts with the values of the document's default font, DejaVu Sans at
              // 12. The italic mark is the one change made to it.
              EXPECT_EQ(editor.CombiEditNumStdSize().EditNumC().EF().Text(), "12");
              ClickMark(editor.CBItalic());
              editor.PBOk().Push();
            },
            "editor")
      .When(list,
            [&] {
              // The list has one row more than there are extra fonts, so extra font 0 stands in
              // row 1. Its name is kept in the cell's tag, and column 4 holds the italic mark.
              EXPECT_EQ(list.LBFonts().ListCount(), 2);
              EXPECT_EQ(list.LBFonts().Cell(1, 0), "0");
              EXPECT_EQ(list.LBFonts().CellTag(1, 1), "DejaVu Sans");
              EXPECT_TRUE(list.LBFonts().CellCheck(1, 4));
              EXPECT_EQ(list.LBFonts().ListIndex(), -1);
              list.PBOk().Push();
            },
            "list")
      .Run([&] { main.DoNewFont(); });
  ASSERT_EQ(doc().ExtraFonts.size(), 1u);
  EXPECT_EQ(doc().NbrExtraFonts, 1);
  EXPECT_EQ(Values(*doc().ExtraFonts[0]), (FontValues{"DejaVu Sans", 12, false, true, false, 0}));
  // With a shared object, the next use of the editor could change a font already in the document.
  EXPECT_NE(doc().ExtraFonts[0], editor.MyFont) << "the document holds its own font";
  EXPECT_FALSE(doc().Saved);
  EXPECT_TRUE(App::Instance().SomeThingHasChanged);
}

// "+" then Cancel keeps the list; "+" then OK refreshes it in place; Mod then Cancel closes
// it; Mod then OK shows it again, by the same showing, with the changed font.
TEST_F(Fonts, TheListsButtonsLeadThroughTheEditorAndBack) {
  // The steps are given in the order the windows are expected, and the command runs inside Run.
  // The same list or editor may appear in several steps, once for each time it gets control.
  ModalSteps()
      .When(list, [&] { list.PBAddFont().Push(); }, "+")
      .When(editor, [&] { editor.PBCancel().Push(); }, "cancel the new font")
      .When(list,
            [&] {
              // Still 1 + 2 rows, as the cancelled font was not added. Mod stays hidden until a
              // row is chosen.
              EXPECT_EQ(list.LBFonts().ListCount(), 3);
              EXPECT_FALSE(list.PBMod().Visible());
              ClickCell(list.LBFonts(), 2, 1);
              EXPECT_TRUE(list.PBMod().Visible());
              // Row 2 stands for extra font 1, one less than the row.
              EXPECT_EQ(list.FontIndex(), 1);
              list.PBMod().Push();
            },
            "Mod on row 2")
      .When(editor,
            [&] {
              EXPECT_FALSE(list.Visible());
              EXPECT_EQ(editor.Title(), "Modify font");
              EXPECT_EQ(editor.LabelExtrafontIndex().Text(), "1");
              EXPECT_EQ(editor.MyFont->Name, "DejaVu Sans Mono");
              // The size is changed before cancelling, so the check after the run can tell that
              // the document's font stayed at 9.
              editor.CombiEditNumStdSize().ArrowUDC().PushUp();
              editor.PBCancel().Push();
            },
            "cancel the change")
      .Run([&] { main.DoGereFont(); });
  // After the cancelled change both windows are gone, and the document still counts as saved and
  // unchanged.
  EXPECT_FALSE(list.Visible());
  EXPECT_EQ(doc().ExtraFonts[1]->Size, 9);
  EXPECT_TRUE(doc().Saved);
  EXPECT_FALSE(App::Instance().SomeThingHasChanged);

  ModalSteps()
      .When(list,
            [&] {
              ClickCell(list.LBFonts(), 1, 0);
              list.PBMod().Push();
            },
            "Mod on row 1")
      .When(editor,
            [&] {
              EXPECT_EQ(editor.LabelExtrafontIndex().Text(), "0");
              ClickMark(editor.CBUnderline());
              editor.PBOk().Push();
            },
            "change")
      .When(list,
            [&] {
              // Column 5 holds the underline mark. The row shows the new value, and the choice of
              // row is gone, so Mod is hidden again.
              EXPECT_TRUE(list.LBFonts().CellCheck(1, 5));
              EXPECT_FALSE(list.PBMod().Visible());
              list.PBAddFont().Push();
            },
            "list again, +")
      .When(editor, [&] { editor.PBOk().Push(); }, "add")
      .When(list,
            [&] {
              // Three extra fonts now give four rows, and the last one carries index 2.
              EXPECT_EQ(list.LBFonts().ListCount(), 4);
              EXPECT_EQ(list.LBFonts().Cell(3, 0), "2");
              list.PBOk().Push();
            },
            "close")
      .Run([&] { main.DoGereFont(); });
  EXPECT_FALSE(list.Visible());
  // Checks the document itself and not just the list: the changed font and the added one are both
  // in it, and it no longer counts as saved.
  EXPECT_TRUE(doc().ExtraFonts[0]->UnderLine);
  EXPECT_EQ(doc().ExtraFonts.size(), 3u);
  EXPECT_FALSE(doc().Saved);
}

// Each name is drawn in its own face, flags included, black and at one size; the size column
// shows the font's own size.
TEST_F(Fonts, TheListDrawsEachNameInItsOwnFace) {
  // Row 1 is the reference. The others differ from it in size and colour, in boldness, and in
  // family, so each comparison below tests a separate property.
  doc().ExtraFonts = {MakeFont("DejaVu Serif", 8), MakeFont("DejaVu Serif", 40, false, false, false, Color::FromHex(0xFF0000)),
                      MakeFont("DejaVu Serif", 8, true), MakeFont("DejaVu Sans", 8)};
  list.Show();
  QApplication::processEvents();
  ListBox& rows = list.LBFonts();
  ASSERT_EQ(rows.ListCount(), 5);
  // Row 0 comes before the extra fonts and shows "-" in place of an index.
  EXPECT_EQ(rows.Cell(0, 0), "-");
  EXPECT_EQ(rows.Cell(2, 2), "40");
  EXPECT_EQ(rows.Cell(2, 1), "") << "the name is painted from the tag";
  const auto name = [&](int32_t row) { return rows.CellPicture(row, 1); };
  const auto serif = name(1);
  const Color black = Color::FromHex(0x000000);
  // Makes sure something was drawn, since the equal counts below would also hold for two empty
  // cells.
  EXPECT_GT(CountOf(*serif, black, 40), 20);
  const auto big = name(2);
  EXPECT_EQ(CountOf(*big, Color::FromHex(0xFF0000), 60), 0) << "drawn in black, whatever its colour";
  // The fonts of 8 and 40 must fill the same number of dark pixels, which holds when both names
  // are painted at one size.
  EXPECT_EQ(CountOf(*big, black, 40), CountOf(*serif, black, 40)) << "drawn at one size, whatever its size";
  // Bold strokes are thicker, so the same name covers more dark pixels.
  EXPECT_GT(CountOf(*name(3), black, 40), CountOf(*serif, black, 40)) << "bold is drawn bold";
  EXPECT_NE(CountOf(*name(4), black, 40), CountOf(*serif, black, 40)) << "another face";
  list.Hide();
}
