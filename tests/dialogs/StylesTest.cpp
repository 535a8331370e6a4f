// The style editor and the style list, driven with clicks and keys, and the main window's
// style commands that join them; the preview, the list's drawings and the canvas checked on
// their pixels.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "Annotate.h"
#include "App.h"
#include "DialogsFixture.h"
#include "Graphics.h"
#include "Picture.h"
#include "ScriptedServices.h"
#include "TAnnoted.h"
#include "TFont.h"
#include "TIndicatorsOverLay.h"
#include "TIndicatorsParameters.h"
#include "WAnnotationStyle.h"
#include "WGereStyles.h"

namespace {
// The colours differ clearly from one another, so a pixel count of one tells which part of a
// drawing it came from.
const Color kRed = Color::FromHex(0xE02020);
const Color kGreen = Color::FromHex(0x20C040);
const Color kBlue = Color::FromHex(0x2040E0);
const Color kYellow = Color::FromHex(0xF0E020);
const Color kPurple = Color::FromHex(0x9020A0);
const Color kOrange = Color::FromHex(0xF08020);

// A style flattened to plain values, so that two styles compare by content and not by object. The
// font is held by name alone; its size needs a check of its own.
struct StyleValues {
  int32_t CornerRadius, Margin, VerticalOffset;
  uint32_t Deco, Background, Text, Arrow;
  bool WithArrow;
  std::string FontName;
  int32_t Form;
  friend bool operator==(const StyleValues&, const StyleValues&) = default;
};

StyleValues Values(const TIndicatorsParameters& s) {
  // The order must follow the fields of StyleValues. Neighbours of the same type, such as the four
  // colours, would swap without a compile error.
  return {s.CornerRadius, s.Margin, s.VerticalOffset, s.DecoColor.ToHex(), s.TextBackgroundColor.ToHex(),
          s.TextColorOn.ToHex(), s.ArrowColor.ToHex(), s.WithArrow, s.TextFont->Name, s.form};
}

// Google Test prints a failed comparison through this operator. The colours come out as decimal
// numbers: 0xE02020 reads 14688288.
std::ostream& operator<<(std::ostream& out, const StyleValues& v) {
  return out << "radius " << v.CornerRadius << " margin " << v.Margin << " offset " << v.VerticalOffset << " colours "
             << v.Deco << "/" << v.Background << "/" << v.Text << "/" << v.Arrow << " arrow " << v.WithArrow << " font "
             << v.FontName << " form " << v.Form;
}

class Styles : public DocumentOnMainWindow {
protected:
  void SetUp() override {
    DocumentOnMainWindow::SetUp();
    // The fonts are set before the styles because the second style takes ExtraFonts[1]. The
    // vectors are filled directly, so the Nbr counters beside them are set by hand to the same
    // sizes.
    doc().ExtraFonts = {MakeFont("DejaVu Serif", 14, false, false, false, kPurple),
                        MakeFont("DejaVu Sans Mono", 16, true, false, false, kOrange)};
    doc().NbrExtraFonts = 2;
    doc().ExtraIndicatorParameters = {MakeStyle(kRed, kBlue, kYellow, 0, true, doc().DefaultFont),
                                      MakeStyle(kGreen, kRed, kBlue, 1, false, doc().ExtraFonts[1])};
    // The font of this style is orange, so a blue text later on can only come from the style
    // itself.
    doc().ExtraIndicatorParameters[1]->TextColorOn = kBlue;  // not its font's colour
    doc().NbrExtraIndicatorParameters = 2;
  }
  void TearDown() override {
    // Both windows are singletons and are hidden even when a test stopped halfway. The casts give
    // the two different window types one common pointer type for the loop.
    for (Window* w : {static_cast<Window*>(&editor), static_cast<Window*>(&list)}) w->Hide();
    DocumentOnMainWindow::TearDown();
  }

  // The style is handed over before Show, and as a copy, so edits do not reach the document's own
  // style. A failed ASSERT leaves only this helper, not the test that called it.
  void OpenEditor(const std::shared_ptr<TIndicatorsParameters>& style) {
    editor.StyleAnnotation = CopyOf(style);
    editor.Show();
    QApplication::processEvents();
    ASSERT_TRUE(editor.CanChange);
  }

  // Selecting everything first makes the keys replace the old number instead of adding to it. The
  // field passes through each partial value on the way, 1 and then 12 for "12", and the tests look
  // at the last one.
  void Type(CombiEditNumStd& field, const char* keys) {
    TextField& entry = field.EditNumC().EF();
    entry.SetFocus();
    QApplication::processEvents();
    entry.SelectAll();
    QTest::keyClicks(entry.Widget(), keys);
  }

  // The preview's pixels, as the canvas shows them.
  std::shared_ptr<Picture> Preview() const { return editor.Cnvs().Backdrop(); }

  WAnnotationStyle& editor = WAnnotationStyle::Instance();
  WGereStyles& list = WGereStyles::Instance();
};
}  // namespace

TEST_F(Styles, EveryEditorControlWritesItsOneFieldAndRedrawsThePreview) {
  OpenEditor(doc().ExtraIndicatorParameters[0]);
  EXPECT_GT(CountOf(*Preview(), kRed), 1000) << "the sample box";
  // Act performs the gesture on the real control; Change makes the same change on the expected
  // values.
  struct Edit {
    const char* Control;
    std::function<void()> Act;
    std::function<void(StyleValues&)> Change;
  };
  // The answer to the colour chooser is scripted before the click that asks for it.
  const auto pick = [&](Rectangle& swatch, Color c) {
    Script().ExpectSelectColor(c);
    ClickMark(swatch);
  };
  // The edits run on one open editor and build on each other, so their order matters. The offset
  // is typed as 5 and stored as -5. The form starts at 0, so the round button comes before the
  // square one; the other way round, the square button would change nothing.
  const Edit edits[] = {
      {"CornerRadius", [&] { Type(editor.CombiEditNumStdCornerRadius(), "12"); }, [](StyleValues& v) { v.CornerRadius = 12; }},
      {"Margin", [&] { Type(editor.CombiEditNumStdMargin(), "9"); }, [](StyleValues& v) { v.Margin = 9; }},
      {"VerticalOffset", [&] { Type(editor.CombiEditNumStdVerticalOffset(), "5"); },
       [](StyleValues& v) { v.VerticalOffset = -5; }},
      {"RectDeco", [&] { pick(editor.RectDeco(), kGreen); }, [](StyleValues& v) { v.Deco = kGreen.ToHex(); }},
      {"RectBackGround", [&] { pick(editor.RectBackGround(), kOrange); },
       [](StyleValues& v) { v.Background = kOrange.ToHex(); }},
      {"RectTextColor", [&] { pick(editor.RectTextColor(), kPurple); }, [](StyleValues& v) { v.Text = kPurple.ToHex(); }},
      {"RectColorArrow", [&] { pick(editor.RectColorArrow(), kYellow); }, [](StyleValues& v) { v.Arrow = kYellow.ToHex(); }},
      {"CBWithArrow", [&] { ClickMark(editor.CBWithArrow()); }, [](StyleValues& v) { v.WithArrow = false; }},
      {"PopUpFonte extra #1", [&] { QTest::keyClick(editor.PopUpFonte().Widget(), Qt::Key_End); },
       [](StyleValues& v) {
         // Choosing a font row sets two values: the font and, with it, the font's colour as text
         // colour. The purple picked a few edits earlier thus turns orange.
         v.FontName = "DejaVu Sans Mono";
         v.Text = kOrange.ToHex();
       }},
      {"RBCirculaire", [&] { ClickMark(editor.RBCirculaire()); }, [](StyleValues& v) { v.Form = 1; }},
      {"RBRectangulaire", [&] { ClickMark(editor.RBRectangulaire()); }, [](StyleValues& v) { v.Form = 0; }},
  };
  for (const Edit& e : edits) {
    // The expected values start from the style as it is just before the gesture, so a control that
    // also alters some other value fails here.
    StyleValues expected = Values(*editor.StyleAnnotation);
    e.Change(expected);
    const auto previewBefore = editor.IndicatorsOverLay;
    e.Act();
    EXPECT_EQ(Values(*editor.StyleAnnotation), expected) << e.Control;
    EXPECT_NE(editor.IndicatorsOverLay, previewBefore) << e.Control << " did not redraw the preview";
  }
  // The background went from red to orange and no other part of the style is red, so none may be
  // left.
  EXPECT_EQ(CountOf(*Preview(), kRed), 0);
  EXPECT_GT(CountOf(*Preview(), kOrange), 1000) << "the preview shows the new background";
  // The arrow's swatch goes away with the arrow, which the CBWithArrow edit switched off.
  EXPECT_FALSE(editor.RectColorArrow().Visible());
  // StyleValues has no font size; 16 is that of the second extra font, so the whole font came over
  // and not just its name.
  EXPECT_EQ(editor.StyleAnnotation->TextFont->Size, 16);
  EXPECT_TRUE(Script().CallsOf("MsgBox").empty());
}

// The editor shows the style it edits: its own text colour, the row of its font, its arrow.
TEST_F(Styles, TheEditorShowsTheStylesOwnColourAndFont) {
  OpenEditor(doc().ExtraIndicatorParameters[1]);
  EXPECT_EQ(editor.RectTextColor().FillColor(), kBlue);
  // Four rows: a heading, the default font and the two extra fonts. Extra font n therefore stands
  // in row n + 2, which puts extra #1 in row 3.
  EXPECT_EQ(editor.PopUpFonte().ListCount(), 4);
  EXPECT_EQ(editor.PopUpFonte().ListIndex(), 3) << "Font extra #1";
  EXPECT_EQ(editor.PopUpFonte().List(3), "Font extra #1");
  EXPECT_FALSE(editor.CBWithArrow().Value());
  EXPECT_FALSE(editor.RectColorArrow().Visible());
  EXPECT_TRUE(editor.RBCirculaire().Value());
  editor.PBOk().Push();
  ASSERT_TRUE(editor.IsOk);
  const TIndicatorsParameters& s = *editor.StyleAnnotation;
  // Values leaves out the sample text, its size and its justification, so these are checked
  // separately below.
  EXPECT_EQ(Values(s), Values(*doc().ExtraIndicatorParameters[1])) << "OK without a change keeps the style";
  // The preview's sample values go with it.
  EXPECT_EQ(s.Texte, "Lorem ipsum dolor sit amet");
  EXPECT_EQ(s.TailleTexte, 300);
  EXPECT_EQ(s.Justify, 1);

  // The heading row keeps the font and takes the swatch's colour.
  OpenEditor(doc().ExtraIndicatorParameters[0]);
  EXPECT_EQ(editor.PopUpFonte().ListIndex(), 1) << "the default font";
  EXPECT_EQ(editor.LabelExtraStyleIndex().Text(), "Style extra #0");
  EXPECT_EQ(editor.GBForm().Caption(), "Forme");
  EXPECT_EQ(editor.RBRectangulaire().Caption(), "Retangulaire");
  // Home moves from row 1 to the heading in row 0, which names no font of its own.
  QTest::keyClick(editor.PopUpFonte().Widget(), Qt::Key_Home);
  EXPECT_EQ(editor.StyleAnnotation->TextFont->Name, "DejaVu Sans");
  EXPECT_EQ(editor.StyleAnnotation->TextColorOn, kYellow);
  QTest::keyClick(editor.FrameWidget(), Qt::Key_Escape);
  // IsOk was true after the first half of the test, so false here also shows that an earlier OK
  // does not carry over.
  EXPECT_FALSE(editor.IsOk);
  EXPECT_FALSE(editor.Visible());
}

TEST_F(Styles, AddingAThirdStyleGivesItIndexTwo) {
  // DoGereStyle runs the modal windows itself, so the clicks are laid down beforehand as steps,
  // each for the window expected at that point: the list, the editor, then the list again.
  ModalSteps()
      .When(list, [&] { list.PBAddStyle().Push(); }, "+")
      .When(editor,
            [&] {
              EXPECT_EQ(editor.Title(), "Creating a style of annotation");
              // Two styles exist with indexes 0 and 1, so the one being created is announced as 2.
              EXPECT_EQ(editor.LabelExtraStyleIndex().Text(), "Style extra #2");
              Type(editor.CombiEditNumStdMargin(), "11");
              editor.PBOk().Push();
            },
            "editor")
      .When(list,
            [&] {
              // Row 0 is the "-" row, so three styles make four rows and style 2 sits in row 3.
              // After the adding no row is chosen.
              EXPECT_EQ(list.LBStyle().ListCount(), 4);
              EXPECT_EQ(list.LBStyle().Cell(3, 0), "2");
              EXPECT_EQ(list.LBStyle().ListIndex(), -1);
              list.PBOk().Push();
            },
            "close")
      .Run([&] { main.DoGereStyle(); });
  ASSERT_EQ(doc().ExtraIndicatorParameters.size(), 3u);
  EXPECT_EQ(doc().NbrExtraIndicatorParameters, 3);
  // The margin typed in the editor shows that the edited style itself was added.
  EXPECT_EQ(doc().ExtraIndicatorParameters[2]->Margin, 11);
  EXPECT_FALSE(doc().Saved);
  EXPECT_TRUE(App::Instance().SomeThingHasChanged);
}

// Changing extra style 1 redraws the annotations of that style and no other.
TEST_F(Styles, ModifyingAStyleRedrawsItsAnnotationsOnly) {
  // One annotation for each kind of style: extra 1, extra 0 and, with -1, no extra style. They
  // stand far enough apart for each to be checked by its place on the canvas.
  AddAnnotation(1, 0, 70, 60);
  AddAnnotation(0, 0, 220, 60);
  AddAnnotation(-1, 0, 150, 150);
  Show();
  const auto before = CanvasPicture();
  ASSERT_GT(CountOf(*before, kGreen), 100);
  ModalSteps()
      .When(list,
            [&] {
              ClickCell(list.LBStyle(), 2, 1);
              // A row's style index is the row less one, as row 0 stands for no extra style: row 2
              // gives 1.
              ASSERT_EQ(list.StyleIndex(), 1);
              list.PBMod().Push();
            },
            "Mod on row 2")
      .When(editor,
            [&] {
              // The list steps aside while the editor is open and comes back after OK, hence the
              // third step.
              EXPECT_FALSE(list.Visible());
              EXPECT_EQ(editor.Title(), "Modify a style of annotation");
              EXPECT_EQ(editor.LabelExtraStyleIndex().Text(), "Style extra #1");
              Script().ExpectSelectColor(kPurple);
              ClickMark(editor.RectBackGround());
              editor.PBOk().Push();
            },
            "editor")
      .When(list, [&] { list.PBOk().Push(); }, "list again")
      .Run([&] { main.DoGereStyle(); });
  const auto after = CanvasPicture();
  // Only style 1 had a green background, so any green left would be an annotation not redrawn.
  EXPECT_EQ(CountOf(*after, kGreen), 0);
  EXPECT_GT(CountOf(*after, kPurple), 100);
  // Outside the changed annotation's box every pixel is as it was.
  int32_t changedElsewhere = 0;
  // The changed annotation starts at (70, 60) and its box is taken as x 20 to 125 and y 20 to 100.
  // The others, at (220, 60) and (150, 150), lie outside it, so they are compared pixel by pixel.
  for (int32_t y = 0; y < 200; ++y)
    for (int32_t x = 0; x < 300; ++x)
      if ((x < 20 || x > 125 || y < 20 || y > 100) && PixelOf(*after, x, y) != PixelOf(*before, x, y)) ++changedElsewhere;
  EXPECT_EQ(changedElsewhere, 0);
  EXPECT_EQ(doc().ExtraIndicatorParameters[1]->TextBackgroundColor, kPurple);
  EXPECT_FALSE(doc().Saved);
}

TEST_F(Styles, CancelAfterPlusKeepsTheListAndAfterModClosesIt) {
  // The two cancels end differently. After "+" the list returns and needs another step; after Mod
  // the whole command ends, so no list step follows the last one.
  ModalSteps()
      .When(list, [&] { list.PBAddStyle().Push(); }, "+")
      .When(editor, [&] { editor.PBCancel().Push(); }, "cancel")
      .When(list,
            [&] {
              // Still the "-" row and the two styles: the cancelled one left no row behind.
              EXPECT_EQ(list.LBStyle().ListCount(), 3);
              ClickCell(list.LBStyle(), 1, 0);
              list.PBMod().Push();
            },
            "Mod")
      .When(editor, [&] { editor.PBCancel().Push(); }, "cancel the change")
      .Run([&] { main.DoGereStyle(); });
  EXPECT_FALSE(list.Visible());
  EXPECT_EQ(doc().ExtraIndicatorParameters.size(), 2u);
  // Neither cancel may mark the document as changed.
  EXPECT_TRUE(doc().Saved);
  EXPECT_FALSE(App::Instance().SomeThingHasChanged);
}

// The list's drawings, read on the cells' pixels: the box in its background colour framed in
// its decoration colour, square or round, the arrow to the left when there is one, the font
// name in the style's text colour; nothing below the last row.
TEST_F(Styles, TheListDrawsEachStylesBoxArrowAndName) {
  list.Show();
  QApplication::processEvents();
  ListBox& rows = list.LBStyle();
  ASSERT_EQ(rows.ListCount(), 3);
  EXPECT_EQ(rows.Cell(0, 0), "-");
  EXPECT_EQ(rows.Cell(2, 1), "DejaVu Sans Mono");
  // This is yellow, 0xF0E020, split into its bytes: F0 is 240, E0 is 224 and 20 is 32.
  EXPECT_EQ(rows.CellTag(1, 0), "240;224;32") << "the text colour as red;green;blue";
  EXPECT_FALSE(list.PBMod().Visible());

  // Row 1 is style 0: red background, blue decoration, square, with an arrow. Row 2 below is style
  // 1: green, round, without one. The same points are read in both, so (19, 13) tells the square
  // from the circle and (2, 24) shows whether there is an arrow.
  const auto square = rows.CellPicture(1, 2);
  EXPECT_EQ(PixelOf(*square, 30, 24), kRed) << "background";
  EXPECT_EQ(PixelOf(*square, 20, 24), kBlue) << "decoration frame";
  EXPECT_EQ(PixelOf(*square, 19, 13), kRed) << "a square's corner";
  EXPECT_EQ(PixelOf(*square, 2, 24), kBlue) << "the arrow, in the arrow colour, to the cell's left edge";

  const auto round = rows.CellPicture(2, 2);
  EXPECT_EQ(PixelOf(*round, 30, 24), kGreen);
  EXPECT_NE(PixelOf(*round, 19, 13), kGreen) << "a circle's corner is empty";
  EXPECT_NE(PixelOf(*round, 2, 24), kRed) << "no arrow";

  EXPECT_GT(CountOf(*rows.CellPicture(1, 1), kYellow, 40), 10) << "the name in the style's text colour";
  // The font of this row is orange, so blue letters show that the style's text colour wins over
  // the font's.
  EXPECT_GT(CountOf(*rows.CellPicture(2, 1), kBlue, 40), 10);
  // The list has rows 0 to 2, so row 5 is past the end; its picture can still be asked for and
  // must hold none of the styles' colours. Counts are not negative, so a sum of 0 means each is 0.
  const auto empty = rows.CellPicture(5, 2);
  EXPECT_EQ(CountOf(*empty, kRed) + CountOf(*empty, kGreen) + CountOf(*empty, kBlue), 0);

  ClickCell(rows, 2, 0);
  EXPECT_TRUE(list.PBMod().Visible());
  EXPECT_EQ(list.StyleIndex(), 1);
  // Going back to the "-" row must take the Mod button away again, as there is no extra style to
  // change and the index falls to -1.
  ClickCell(rows, 0, 0);
  EXPECT_FALSE(list.PBMod().Visible());
  EXPECT_EQ(list.StyleIndex(), -1);
  list.Hide();
}
