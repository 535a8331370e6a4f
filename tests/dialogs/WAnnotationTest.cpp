// The annotation editor, driven with clicks and keys over a document made in code: what it
// loads, what each control writes, the live preview on the main window's canvas, OK, Cancel
// and the close box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>

#include "Annotate.h"
#include "DialogsFixture.h"
#include "App.h"
#include "DocumentDrawing.h"
#include "Graphics.h"
#include "MW.h"
#include "PaintSurface.h"
#include "Picture.h"
#include "ScriptedServices.h"
#include "Startup.h"
#include "TAnnoted.h"
#include "TIndicatorsOverLay.h"
#include "WAnnotation.h"
#include "ZizurBasic.h"

namespace {
// The picture, the two boxes and the extra style's text each have a colour of their own, so a
// single pixel tells which of them was drawn there.
const Color kPictureColour = Color::FromHex(0x3060A0);
const Color kDefaultBox = Color::FromHex(0xFFFF80);
const Color kExtraBox = Color::FromHex(0x80FF80);
const Color kExtraText = Color::FromHex(0x008000);
// The document's own annotation, away from where the editor's preview stands.
const int32_t kOtherX = 245, kOtherY = 175;

// Makes a style with its own font object, so that changing the font of one style leaves the other
// alone. The values set here (size 14, width 120, justification 1, offset 5, form 0) are those a
// new annotation is later expected to start with.
std::shared_ptr<TIndicatorsParameters> Style(Color box) {
  auto font = std::make_shared<TFont>();
  font->Init();
  font->Size = 14;
  auto style = std::make_shared<TIndicatorsParameters>();
  style->Init(nullptr, font);
  style->TextBackgroundColor = box;
  style->TailleTexte = 120;
  style->Justify = 1;
  style->VerticalOffset = 5;
  style->form = 0;
  return style;
}

// A 300 x 200 picture, the default style, one extra style and one annotation in one layer.
std::shared_ptr<TAnnoted> Document() {
  auto doc = std::make_shared<TAnnoted>();
  doc->DefauftIndicatorParameters = Style(kDefaultBox);
  auto extra = Style(kExtraBox);
  extra->TextColorOn = kExtraText;
  extra->form = 1;
  doc->ExtraIndicatorParameters = {extra};
  // The count is stored beside the array and must agree with it, as with the messages and layers
  // below.
  doc->NbrExtraIndicatorParameters = 1;
  doc->APicture = std::make_shared<Picture>(300, 200);
  Graphics& g = *doc->APicture->Graphics();
  g.ForeColor = kPictureColour;
  g.FillRect(0, 0, 300, 200);
  auto m = std::make_shared<TMessage>();
  m->Texte = "Kept";
  m->Pi = NewPoint(kOtherX, kOtherY);
  m->Pf = NewPoint(290, 195);
  // -1 stands for the document's default style; 0 and up index the extra styles.
  m->IndexIndicatorsParameters = -1;
  m->TextSize = 40;
  m->Exist = true;
  doc->Messages = {m};
  doc->NbrMessages = 1;
  doc->Layer = {TAnnoted::FirstLayer()};
  doc->Layer[0]->IndexMessages = {0};
  doc->NbrLayers = 1;
  return doc;
}

// Reads the canvas's backing image rather than the screen, so windows lying over the main window
// do not matter.
Color CanvasPixel(int32_t x, int32_t y) { return PixelOf(MW::Instance().Cnvs.Backing().Image(), x, y); }

// Whether the canvas shows a text box of that colour round the point (its text may cover the
// point itself).
bool CanvasShowsBoxAt(int32_t x, int32_t y, Color box) {
  // Looks at the 17 x 17 points centred on the given one and stops at the first match. The colour
  // must match exactly, so blended edge pixels do not count.
  for (int32_t dy = -8; dy <= 8; ++dy)
    for (int32_t dx = -8; dx <= 8; ++dx)
      if (CanvasPixel(x + dx, y + dy) == box) return true;
  return false;
}

// What the preview of that annotation must look like: the document's picture with the
// annotation alone over it, in its own look on the document's style, drawn afresh.
QImage PreviewOf(const TMessage& m) {
  // Reads the document and not the editor, so the result is independent of what the editor has
  // drawn. The document and its picture must still be set.
  const TAnnoted& doc = *Annotate::Annoted;
  auto expected = std::make_shared<Picture>(doc.APicture->Width(), doc.APicture->Height());
  const std::shared_ptr<Graphics> g = expected->Graphics();
  // The picture goes first because the overlay is drawn over it.
  g->DrawPicture(doc.APicture, 0, 0);
  TIndicatorsOverLay overlay;
  DocumentDrawing::SetUpOverlay(overlay, DocumentDrawing::ComposeLook(doc, m), m);
  // Go draws into a backdrop and a canvas; only the one it draws into first is looked at.
  overlay.Go(g, std::make_shared<Picture>(expected->Width(), expected->Height())->Graphics());
  return expected->Surface().Image();
}

// Whether the main window's canvas shows exactly the preview of that annotation.
bool CanvasShowsOnly(const TMessage& m) {
  const QImage canvas = MW::Instance().Cnvs.Backing().Image();
  // QImage's comparison takes images of different formats as different, so the expected image is
  // first brought to the canvas's format.
  return canvas == PreviewOf(m).convertToFormat(canvas.format());
}

// Every field of an annotation, to see which ones an edit changed.
struct Snapshot {
  std::string Texte;
  int32_t PiX, PiY, PfX, PfY, TextSize, Style, Justif;
  bool Bold, Italic, Underline;
  int32_t SizeCar;
  uint32_t ColorCar;
  int32_t VerticalOffSet, Form;
  bool Exist;
  // The defaulted comparison covers each field, so an edit that also touches a second field is
  // noticed.
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// The values are given in the order of the fields of Snapshot, which is what ties them together; a
// field added there needs its value at the same place here. Both points are dereferenced, so the
// annotation must have them.
Snapshot Snap(const TMessage& m) {
  return {m.Texte,   m.Pi->x,     m.Pi->y,      m.Pf->x,          m.Pf->y,           m.TextSize,
          m.IndexIndicatorsParameters, m.Justif, m.Bold, m.Italic, m.Underline, m.SizeCar,
          m.ColorCar.ToHex(), m.VerticalOffSet, m.Form, m.Exist};
}

// GoogleTest uses this to print both sides of a failed comparison. It finds the operator because
// it stands in the same namespace as Snapshot.
std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
  return out << "text \"" << s.Texte << "\", width " << s.TextSize << ", style " << s.Style << ", justif " << s.Justif
             << ", B/I/U " << s.Bold << s.Italic << s.Underline << ", size " << s.SizeCar << ", colour " << s.ColorCar
             << ", offset " << s.VerticalOffSet << ", form " << s.Form;
}

// Drives the one editor and the one main window that the tests share. SetUp therefore renews the
// document, the canvas and what the editor is handed, and TearDown closes the editor and lets go
// of the document.
class Editor : public ::testing::Test {
protected:
  void SetUp() override {
    Annotate::Annoted = Document();
    Annotate::IndicatorsOverLay = {std::make_shared<TIndicatorsOverLay>()};
    // The canvas has the size of the picture, so a point of the picture is the same point on the
    // canvas and whole images can be compared.
    main.Cnvs.SetWidth(300);
    main.Cnvs.SetHeight(200);
    main.Cnvs.SetBackdrop(nullptr);
    main.PictureLoaded = true;
    main.CLS();
    // Draws the document itself, with its own annotation, so that a test can see the preview
    // replace it and the document come back. The document and PictureLoaded are set before this.
    main.RefreshDrawing();
    PrepareNewAnnotation();
  }

  // What the main window's New annotation command hands the editor before each showing.
  void PrepareNewAnnotation() {
    editor.Preview = main.AnnotationPreview();
    editor.StyleAnnotation = std::make_shared<TIndicatorsParameters>();
    // The editor gets a separate style object filled from the default one, so its changes go to
    // that object and not to the document's style.
    editor.StyleAnnotation->Set(Annotate::Annoted->DefauftIndicatorParameters);
    editor.Modification = false;
    // This becomes the start point of the new annotation. It lies far enough from (245, 175) for
    // the searches round the two points not to overlap.
    editor.MouseDownPosInCnvs = NewPoint(100, 70);
  }

  void TearDown() override {
    // A test that stopped early may leave the editor open. It is cancelled while the document is
    // still set, because cancelling draws the document on the canvas again.
    if (editor.Visible()) editor.PBCancel().Push();
    Annotate::Annoted = nullptr;
    Annotate::IndicatorsOverLay.clear();
    main.PictureLoaded = false;
  }

  // Shows the editor without blocking and lets the pending events run, so that its activation has
  // taken place before a control is used. A failed ASSERT leaves only this helper, not the test
  // that called it.
  void Open() {
    editor.Show();
    QApplication::processEvents();
    ASSERT_TRUE(editor.AlreadyAcTivated);
    ASSERT_TRUE(editor.CanChange);
  }

  // Near the left edge, where a radio button's or check box's mark is.
  void Click(RectControl& control) {
    QTest::mouseClick(control.Widget(), Qt::LeftButton, {}, QPoint(6, control.Height() / 2));
  }

  // Replaces the content of the field as a user would, key by key, so the field passes through
  // each shorter value: "24" is first "2". The focus stays in the field, so whatever happens on
  // leaving it has not happened yet.
  void Type(TextField& field, const char* keys) {
    field.SetFocus();
    QApplication::processEvents();
    field.SelectAll();
    QTest::keyClicks(field.Widget(), keys);
  }

  // Fetches the editor's current annotation on each call. A reference kept from one showing should
  // not be used after the next, which may work on another object.
  TMessage& Edited() const { return *editor.Messages; }

  MW& main = MW::Instance();
  WAnnotation& editor = WAnnotation::Instance();
};
}  // namespace

TEST_F(Editor, ANewAnnotationStartsFromItsStyleAtThePointClicked) {
  Open();
  const TMessage& m = Edited();
  EXPECT_EQ(m.Texte, "Lorem ipsum dolor sit amet, ligula\nsuspendisse nulla pretium, rhoncus tempor");
  EXPECT_EQ(editor.TextAnnotation().Text(), m.Texte);
  // Read in the order of Snapshot: start (100, 70) from the click, end (0, 0), width 120, style
  // -1, justification 1, no bold, italic or underline, size 14, colour 0, offset 5, form 0,
  // existing. Width, justification, size, offset and form come from the default style.
  EXPECT_EQ(Snap(m), (Snapshot{m.Texte, 100, 70, 0, 0, 120, -1, 1, false, false, false, 14, 0, 5, 0, true}));
  EXPECT_TRUE(editor.RBCenter().Value());
  EXPECT_TRUE(editor.RBRectangulaire().Value());
  EXPECT_EQ(editor.PopUpAnnotationStyle().ListCount(), 3);
  // The row is the style index plus 2: the default style, -1, is row 1 and extra style 0 is row 2.
  EXPECT_EQ(editor.PopUpAnnotationStyle().ListIndex(), 1);
  EXPECT_EQ(editor.PopUpAnnotationStyle().List(2), "Style extra #0");
  EXPECT_DOUBLE_EQ(editor.CSliderH1().GetValue(), 120);
  EXPECT_EQ(editor.CombiEditNumStdSize().EditNumC().EF().Text(), "14");
  // The field shows the offset with its sign turned round, so the stored 5 reads -5. Typing works
  // the same way backwards.
  EXPECT_EQ(editor.CombiEditNumStdVerticalOffset().EditNumC().EF().Text(), "-5");
  EXPECT_EQ(editor.GBJustif().Caption(), "Justfication");
  // The preview shows the new annotation alone over the picture.
  EXPECT_TRUE(CanvasShowsBoxAt(100, 70, kDefaultBox));
  // The document's own annotation uses the same box colour, so its absence here shows that only
  // the new one is drawn.
  EXPECT_FALSE(CanvasShowsBoxAt(kOtherX, kOtherY, kDefaultBox));
}

TEST_F(Editor, AnExistingAnnotationShowsItsOwnValuesOverItsStyle) {
  auto stored = std::make_shared<TMessage>();
  // A copy is edited, so the annotation inside the document stays as it was.
  stored->Set(Annotate::Annoted->Messages[0]);
  stored->IndexIndicatorsParameters = 0;
  // Justification 3, size 22 and offset -5 all differ from the style's 1, 14 and 5, so the checks
  // below can tell the annotation's own values from those of its style.
  stored->Justif = 3;
  stored->SizeCar = 22;
  stored->VerticalOffSet = -5;
  stored->Italic = true;
  editor.Messages = stored;
  editor.StyleAnnotation->Set(Annotate::Annoted->ExtraIndicatorParameters[0]);
  editor.Modification = true;
  Open();
  // Compares pointers: with Modification set, the editor works on the very object it was handed
  // and does not make a new one.
  EXPECT_EQ(editor.Messages, stored);
  EXPECT_EQ(editor.PopUpAnnotationStyle().ListIndex(), 2);
  EXPECT_TRUE(editor.RBJustify().Value());
  EXPECT_TRUE(editor.CBItalic().Value());
  EXPECT_EQ(editor.TextAnnotation().Text(), "Kept");
  EXPECT_EQ(editor.CombiEditNumStdSize().EditNumC().EF().Text(), "22");
  EXPECT_EQ(editor.CombiEditNumStdVerticalOffset().EditNumC().EF().Text(), "5");
  // The annotation's size and offset have been laid over the editor's style object, while the box
  // colour is still the one of the extra style.
  EXPECT_EQ(editor.StyleAnnotation->TextFont->Size, 22);
  EXPECT_EQ(editor.StyleAnnotation->VerticalOffset, -5);
  EXPECT_EQ(editor.StyleAnnotation->TextBackgroundColor, kExtraBox);
  EXPECT_TRUE(CanvasShowsBoxAt(kOtherX, kOtherY, kExtraBox));
}

TEST_F(Editor, EveryControlWritesItsOneFieldAndRedrawsThePreview) {
  Open();
  // One user action together with the change it should make to a snapshot taken just before it.
  struct Edit {
    const char* Control;
    std::function<void()> Act;
    std::function<void(Snapshot&)> Change;
  };
  // The edits build on one another, so their order counts. The arrow turns the typed 24 into 25,
  // and the circular form comes before the rectangular one because the form starts at 0 and the
  // latter would otherwise change nothing.
  const Edit edits[] = {
      {"TextAnnotation",
       [&] {
         editor.TextAnnotation().SelectAll();
         QTest::keyClicks(editor.TextAnnotation().Widget(), "Hi");
       },
       [](Snapshot& s) { s.Texte = "Hi"; }},
      {"CSliderH1", [&] { QTest::mouseClick(editor.CSliderH1().Cnvs().Widget(), Qt::LeftButton, {}, QPoint(58, 5)); },
       [](Snapshot& s) { s.TextSize = 50; }},
      {"RBRight", [&] { Click(editor.RBRight()); }, [](Snapshot& s) { s.Justif = 2; }},
      {"RBJustify", [&] { Click(editor.RBJustify()); }, [](Snapshot& s) { s.Justif = 3; }},
      {"RBLeft", [&] { Click(editor.RBLeft()); }, [](Snapshot& s) { s.Justif = 0; }},
      {"CBBold", [&] { Click(editor.CBBold()); }, [](Snapshot& s) { s.Bold = true; }},
      {"CBItalic", [&] { Click(editor.CBItalic()); }, [](Snapshot& s) { s.Italic = true; }},
      {"CBUnderline", [&] { Click(editor.CBUnderline()); }, [](Snapshot& s) { s.Underline = true; }},
      {"RectTextColor",
       [&] {
         // The answer is queued before the click, because the click asks for the colour at once.
         Script().ExpectSelectColor(Color::FromHex(0xC00000));
         Click(editor.RectTextColor());
       },
       [](Snapshot& s) { s.ColorCar = 0xC00000; }},
      {"CombiEditNumStdSize typed", [&] { Type(editor.CombiEditNumStdSize().EditNumC().EF(), "24"); },
       [](Snapshot& s) { s.SizeCar = 24; }},
      {"CombiEditNumStdSize arrow", [&] { editor.CombiEditNumStdSize().ArrowUDC().PushUp(); },
       [](Snapshot& s) { s.SizeCar = 25; }},
      {"CombiEditNumStdVerticalOffset", [&] { Type(editor.CombiEditNumStdVerticalOffset().EditNumC().EF(), "6"); },
       [](Snapshot& s) { s.VerticalOffSet = -6; }},
      {"RBCirculaire", [&] { Click(editor.RBCirculaire()); }, [](Snapshot& s) { s.Form = 1; }},
      {"RBRectangulaire", [&] { Click(editor.RBRectangulaire()); }, [](Snapshot& s) { s.Form = 0; }},
  };
  for (const Edit& e : edits) {
    // Taken anew for each edit, so the expectation holds what the earlier edits left plus this one
    // change.
    Snapshot expected = Snap(Edited());
    e.Change(expected);
    e.Act();
    EXPECT_EQ(Snap(Edited()), expected) << e.Control;
    EXPECT_TRUE(CanvasShowsOnly(Edited())) << e.Control << " left the canvas showing another preview";
  }
  EXPECT_TRUE(Script().CallsOf("MsgBox").empty()) << "typing 24 into a 5 to 200 field passes through 2";
  // The edits also reach the style object from which the look is drawn: the chosen colour, and the
  // size as the arrow left it.
  EXPECT_EQ(editor.StyleAnnotation->TextColorOn, Color::FromHex(0xC00000));
  EXPECT_EQ(editor.StyleAnnotation->TextFont->Size, 25);
}

TEST_F(Editor, AnotherStyleBringsItsLookAndColourAndKeepsTheAnnotationsOwnValues) {
  Open();
  Click(editor.CBBold());
  Snapshot expected = Snap(Edited());
  // One row down from the default style in row 1 is row 2, extra style 0.
  QTest::keyClick(editor.PopUpAnnotationStyle().Widget(), Qt::Key_Down);
  expected.Style = 0;
  // The two styles differ in box colour, text colour and form. The last two are fields of the
  // annotation and must follow the new style; the box colour is no field of it and is checked on
  // the style object below.
  expected.ColorCar = kExtraText.ToHex();
  expected.Form = 1;
  EXPECT_EQ(Snap(Edited()), expected);
  EXPECT_TRUE(editor.CBBold().Value());
  EXPECT_TRUE(editor.RBCirculaire().Value());
  EXPECT_EQ(editor.RectTextColor().FillColor(), kExtraText);
  EXPECT_EQ(editor.StyleAnnotation->TextBackgroundColor, kExtraBox);
  // The extra style's font was not made bold, so this comes from the annotation's own value, laid
  // over the style again after the change.
  EXPECT_TRUE(editor.StyleAnnotation->TextFont->Bold);
}

TEST_F(Editor, OkHandsTheFinishedAnnotationToTheCaller) {
  // ShowModal does not return until the editor closes, so the typing and the click are put in the
  // event queue first and run inside its loop.
  QTimer::singleShot(0, [&] {
    QApplication::processEvents();
    QTest::keyClicks(editor.TextAnnotation().Widget(), "Done");  // replaces the sample text
    Click(editor.PBOk());
  });
  editor.ShowModal();
  EXPECT_TRUE(editor.IsOk);
  EXPECT_FALSE(editor.Visible());
  EXPECT_EQ(Edited().Texte, "Done");
  EXPECT_TRUE(Edited().Exist);
  // The text is also kept in the style object, not just in the annotation.
  EXPECT_EQ(editor.StyleAnnotation->Texte, "Done");
}

TEST_F(Editor, OkWithASizeOutsideItsLimitsWarnsEachTimeAndTakesTheCorrectedValue) {
  Open();
  TextField& size = editor.CombiEditNumStdSize().EditNumC().EF();
  Type(size, "300");
  // The second click shows that the first warning did not settle the matter: the field still holds
  // 300, so OK must refuse and warn again.
  for (int clicks = 1; clicks <= 2; ++clicks) {
    Script().ExpectMsgBox(1);
    Click(editor.PBOk());
    EXPECT_TRUE(editor.Visible());
    EXPECT_FALSE(editor.IsOk);
    // Typing 300 passes through 3, 30 and 300. Of these only 30 lies between 5 and 200, so it is
    // the last value written to the annotation.
    EXPECT_EQ(Edited().SizeCar, 30);
    const auto boxes = Script().CallsOf("MsgBox");
    // The script keeps the calls of the whole test, so the number of boxes grows by one with each
    // click.
    ASSERT_EQ(boxes.size(), static_cast<size_t>(clicks)) << "OK warned on click " << clicks;
    EXPECT_EQ(boxes.back().Text, "The value (300) is greater than the maximum allowed (200)");
  }
  EXPECT_TRUE(size.WindowIsActive());
  size.SelectAll();
  // Here 1 is too small, while 15 and then 150 are within the limits, so the field ends on a value
  // that OK accepts.
  QTest::keyClicks(size.Widget(), "150");
  Click(editor.PBOk());
  EXPECT_FALSE(editor.Visible());
  EXPECT_TRUE(editor.IsOk);
  EXPECT_EQ(Edited().SizeCar, 150);
}

TEST_F(Editor, TheMousePassingOverTheSliderLeavesTheFieldBeingTyped) {
  Open();
  TextField& size = editor.CombiEditNumStdSize().EditNumC().EF();
  Type(size, "300");
  QWidget* slider = editor.CSliderH1().Cnvs().Widget();
  // The enter event is made by hand and sent straight to the slider, so the test does not depend
  // on where the real mouse pointer is.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), slider->mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(slider, &enter);
  QApplication::processEvents();
  EXPECT_TRUE(size.Widget()->hasFocus());
  EXPECT_TRUE(Script().CallsOf("MsgBox").empty());
  // A click on it leaves the field, which then warns.
  Script().ExpectMsgBox(1);
  QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(58, 5));
  EXPECT_EQ(Script().CallsOf("MsgBox").size(), 1u);
}

TEST_F(Editor, CancelLeavesTheDocumentAndGivesTheCanvasBackToIt) {
  // Makes sure that the document's annotation is on the canvas beforehand; otherwise its absence
  // after opening would prove nothing.
  EXPECT_TRUE(CanvasShowsBoxAt(kOtherX, kOtherY, kDefaultBox));
  Open();
  EXPECT_FALSE(CanvasShowsBoxAt(kOtherX, kOtherY, kDefaultBox));
  Type(editor.CombiEditNumStdSize().EditNumC().EF(), "300");
  // The key goes to the window's frame while the out-of-range 300 is still in the field.
  QTest::keyClick(editor.FrameWidget(), Qt::Key_Escape);
  EXPECT_FALSE(editor.IsOk);
  EXPECT_FALSE(editor.Visible());
  EXPECT_TRUE(Script().CallsOf("MsgBox").empty()) << "a cancelled edit needs no range warning";
  EXPECT_TRUE(CanvasShowsBoxAt(kOtherX, kOtherY, kDefaultBox));
  // Where the preview had its box, the bare picture is back.
  EXPECT_EQ(CanvasPixel(100, 70), kPictureColour);
  EXPECT_EQ(Annotate::Annoted->Messages.size(), 1u);
}

TEST_F(Editor, TheCloseBoxCancelsAndTheNextShowingLoadsAfresh) {
  Open();
  Type(editor.CombiEditNumStdSize().EditNumC().EF(), "20");
  // Closes through the window system's path instead of the Cancel button, and must end in the same
  // state.
  editor.FrameWidget()->close();
  EXPECT_FALSE(editor.IsOk);
  EXPECT_FALSE(editor.Visible());
  EXPECT_TRUE(CanvasShowsBoxAt(kOtherX, kOtherY, kDefaultBox));
  PrepareNewAnnotation();
  Open();
  // The 20 typed in the cancelled showing is gone, and the size comes from the default style
  // again.
  EXPECT_EQ(Edited().SizeCar, 14);
  EXPECT_EQ(editor.CombiEditNumStdSize().EditNumC().EF().Text(), "14");
}

TEST_F(Editor, TypedTextStopsAtWhatTheDocumentFileHoldsOnACharacterBoundary) {
  Open();
  TextArea& area = editor.TextAnnotation();
  // With 250 bytes in place, two accented letters make 254. A third would make 256, over the limit
  // of 255, and must be refused whole instead of leaving half a character.
  area.SetText(std::string(250, 'a'));
  area.SetSelStart(250);
  for (int i = 0; i < 3; ++i)  // two bytes each: the third does not fit
    QTest::sendKeyEvent(QTest::Click, area.Widget(), Qt::Key_Eacute, QString::fromUtf8("é"), Qt::NoModifier);
  EXPECT_EQ(area.Text(), std::string(250, 'a') + "éé");
  EXPECT_EQ(Edited().Texte, area.Text());
  // Only the refused third letter beeps.
  EXPECT_EQ(Script().CallsOf("Beep").size(), 1u);

  area.SetSelStart(0);
  QTest::keyClicks(area.Widget(), "bc");  // b fills the 255th byte; c is cut where it was typed
  // The text that was already there keeps its end; the overflow is taken from the new input at the
  // caret, not from the tail.
  EXPECT_EQ(Edited().Texte, "b" + std::string(250, 'a') + "éé");
  EXPECT_EQ(area.SelStart(), 1);
}

TEST_F(Editor, CaptionsFollowTheLanguageButTheFormGroupIsNeverTranslated) {
  ZizurBasic::Langage = 1;
  ZizurBasic::SetLangage();
  EXPECT_EQ(editor.RBLeft().Caption(), "À gauche");
  EXPECT_EQ(editor.LabelCSliderH1().Text(), "Largeur du texte");
  EXPECT_EQ(editor.GBForm().Caption(), "Forme");
  // The captions are read before and after the first showing in this language, so both the change
  // of language and the opening are covered.
  Open();
  EXPECT_EQ(editor.PBCancel().Caption(), "Annuler");
  EXPECT_EQ(editor.CombiEditNumStdVerticalOffset().STTextC().ST().Text(), "Offset vertical");
  ZizurBasic::Langage = 0;
  ZizurBasic::SetLangage();
}
