/*
 * Prepares what the dialogs' tests stand on and gives them shared ways to act on it. Program-wide
 * state is made once before the first test, and each test then gets a fresh document placed in the
 * Annotate globals, which is taken out again at its end. SetUp builds the document, AddAnnotation
 * extends it, and Show puts it on the main window's canvas. The free functions turn rows, columns
 * and marks into mouse and key events, and count colours in pictures.
 */
#include "DialogsFixture.h"

#include <QApplication>
#include <QTest>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

#include "Annotate.h"
#include "App.h"
#include "DocumentDrawing.h"
#include "Graphics.h"
#include "TAnnoted.h"
#include "TIndicatorsOverLay.h"
#include "TPt.h"
#include "WLayers.h"
#include "ListBox.h"
#include "Picture.h"
#include "PaintSurface.h"
#include "RectControl.h"
#include "Startup.h"
#include "Window.h"
#include "ZizurBasic.h"

namespace {
class ProgramEnvironment : public ::testing::Environment {
public:
  // Runs once, before the first test. SetLangage follows the choice of Langage because it works
  // from it.
  void SetUp() override {
    _InitFileTypes();
    _NewAppInstance();
    ZizurBasic::Langage = 0;
    ZizurBasic::SetLangage();
  }
};

// Registers the environment while the program's statics are being initialised, with the real work
// left to SetUp. The test framework takes ownership and deletes the object, so nothing here may.
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ProgramEnvironment);

}  // namespace

void ClickMark(RectControl& control) {
  QTest::mouseClick(control.Widget(), Qt::LeftButton, {}, QPoint(6, control.Height() / 2));
}

int32_t CountOf(const Picture& picture, Color colour, int32_t tolerance) {
  // Converting to RGB32 drops the alpha channel, so the comparison is on the three colours alone.
  const QImage image = picture.Surface().Image().convertToFormat(QImage::Format_RGB32);
  int32_t count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      // Each channel must be within the tolerance by itself. With 40, a pixel of (40, 0, 40)
      // counts as black and one of (41, 0, 0) does not.
      if (std::abs(qRed(c) - colour.Red) <= tolerance && std::abs(qGreen(c) - colour.Green) <= tolerance &&
          std::abs(qBlue(c) - colour.Blue) <= tolerance)
        ++count;
    }
  return count;
}

void ClickCell(ListBox& list, int32_t row, int32_t column) {
  // The cast is unchecked: the list's widget must be a QTreeWidget.
  auto* view = static_cast<QTreeWidget*>(list.Widget());
  const int x = view->header()->sectionViewportPosition(column) + view->header()->sectionSize(column) / 2;
  const int32_t count = list.ListCount();
  int y = 0;
  if (row < count) {
    y = view->visualItemRect(view->topLevelItem(row)).center().y();
  } else {
    // QRect's bottom is the last row of pixels inside, so 1 is added to reach the first one below.
    // An empty list starts at 0.
    const int bottom = count > 0 ? view->visualItemRect(view->topLevelItem(count - 1)).bottom() + 1 : 0;
    // Continues the rows downwards at the default height. With 3 rows ending at 60 and a height of
    // 20, row 4 is clicked at 60 + 20 + 10 = 90.
    y = bottom + (row - count) * list.DefaultRowHeight() + list.DefaultRowHeight() / 2;
  }
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(x, y));
}

void TypeIntoCell(ListBox& list, const std::string& text) {
  auto* editor = list.Widget()->findChild<QLineEdit*>();
  // Stops this function only; the test that called it carries on with a failure recorded.
  ASSERT_NE(editor, nullptr) << "no cell is being edited";
  editor->selectAll();
  QTest::keyClicks(editor, QString::fromStdString(text));
  QTest::keyClick(editor, Qt::Key_Return);
}

std::shared_ptr<TFont> MakeFont(const std::string& name, int32_t size, bool bold, bool italic, bool underline,
                                Color colour) {
  auto font = std::make_shared<TFont>();
  // Init comes before the assignments, so the values asked for have the last word.
  font->Init();
  font->Name = name;
  font->Size = size;
  font->Bold = bold;
  font->Italic = italic;
  font->UnderLine = underline;
  font->Colour = colour;
  return font;
}

std::shared_ptr<TIndicatorsParameters> MakeStyle(Color box, Color deco, Color text, int32_t form, bool arrow,
                                                 const std::shared_ptr<TFont>& font) {
  auto style = std::make_shared<TIndicatorsParameters>();
  style->Init(nullptr, font);
  style->TextBackgroundColor = box;
  style->DecoColor = deco;
  style->TextColorOn = text;
  // The arrow takes the decoration's colour, as the function has no separate parameter for it.
  style->ArrowColor = deco;
  style->form = form;
  style->WithArrow = arrow;
  style->TailleTexte = 80;
  style->Margin = 6;
  style->Justify = 1;
  return style;
}

void DocumentOnMainWindow::SetUp() {
  auto d = std::make_shared<TAnnoted>();
  d->DefaultFont = MakeFont("DejaVu Sans", 12);
  d->DefauftIndicatorParameters = MakeStyle(Color::FromHex(0xFFFF80), Color::FromHex(0x000000),
                                            Color::FromHex(0x000000), 0, true, d->DefaultFont);
  d->APicture = std::make_shared<Picture>(300, 200);
  Graphics& g = *d->APicture->Graphics();
  g.ForeColor = kPicture;
  g.FillRect(0, 0, 300, 200);
  // The document starts with one layer, and NbrLayers must agree with the length of the list.
  d->Layer = {TAnnoted::FirstLayer()};
  d->NbrLayers = 1;
  d->Saved = true;
  Annotate::Annoted = d;
  Annotate::IndicatorsOverLay.clear();
  Annotate::CurrentLayer = 0;
  // Saved and this flag both start as unchanged, so a test can tell whether a command altered the
  // document.
  App::Instance().SomeThingHasChanged = false;
}

void DocumentOnMainWindow::Show() {
  main.Cnvs.SetWidth(300);
  main.Cnvs.SetHeight(200);
  // The old backdrop is dropped so that no drawing from an earlier test remains before the canvas
  // is cleared and redrawn.
  main.Cnvs.SetBackdrop(nullptr);
  main.PictureLoaded = true;
  Annotate::ppLoaded = doc().APicture;
  main.CLS();
  main.RefreshDrawing();
  main.UpdateMenus();
}

void DocumentOnMainWindow::TearDown() {
  // The layers window, the main window and the Annotate globals outlive a test, so each is put
  // back before the next document is made.
  WLayers::Instance().Hide();
  main.PictureLoaded = false;
  Annotate::ppLoaded = nullptr;
  Annotate::Annoted = nullptr;
  Annotate::IndicatorsOverLay.clear();
  Annotate::CurrentLayer = 0;
}

void DocumentOnMainWindow::AddAnnotation(int32_t style, int32_t layer, int32_t x, int32_t y, const std::string& text) {
  TAnnoted& d = doc();
  auto m = std::make_shared<TMessage>();
  m->Texte = text;
  m->Pi = NewPoint(x, y);
  m->Pf = NewPoint(x + 40, y + 30);
  // A style of 0 or more must already be in ExtraIndicatorParameters, as it is used as an index
  // there. A negative one takes the default style.
  m->IndexIndicatorsParameters = style;
  m->TextSize = 60;
  m->Justif = 1;
  m->ColorCar = style < 0 ? d.DefauftIndicatorParameters->TextColorOn : d.ExtraIndicatorParameters[style]->TextColorOn;
  m->SizeCar = 12;
  m->Form = style < 0 ? d.DefauftIndicatorParameters->form : d.ExtraIndicatorParameters[style]->form;
  m->Exist = true;
  // The index is taken before the message is added: with 2 messages present, k is 2 and the count
  // becomes 3. Message and overlay share this index, so both lists must grow together.
  const auto k = static_cast<int32_t>(d.Messages.size());
  m->IndexIndicatorOverlay = k;
  d.Messages.push_back(m);
  d.NbrMessages = k + 1;
  d.Layer[static_cast<size_t>(layer)]->IndexMessages.push_back(k);
  d.Layer[static_cast<size_t>(layer)]->NbrMessagesInLayer += 1;
  auto overlay = std::make_shared<TIndicatorsOverLay>();
  // The overlay must be in the list before UpdateOverlay is called with its index.
  Annotate::IndicatorsOverLay.push_back(overlay);
  DocumentDrawing::UpdateOverlay(k, DocumentDrawing::ComposeLook(d, *m), *m);
}

std::shared_ptr<Picture> DocumentOnMainWindow::CanvasPicture() const {
  // Draws the canvas into a picture of its own, so a test can keep it and compare it with the
  // canvas after a later redraw.
  auto picture = std::make_shared<Picture>(300, 200);
  picture->Graphics()->DrawPicture(main.Cnvs.Backdrop(), 0, 0);
  return picture;
}

// Valid between SetUp and TearDown, while Annoted holds a document.
TAnnoted& DocumentOnMainWindow::doc() const { return *Annotate::Annoted; }
