// Editing annotations on the main window's canvas with the mouse and the context menu: hovering
// and dragging end points, copy, cut, delete, paste, and new and changed annotations through
// the annotation editor.

#include <QApplication>
#include <QContextMenuEvent>
#include <QRect>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Annotate.h"
#include "App.h"
#include "CanvasArea.h"
#include "ContextualMenus.h"
#include "Graphics.h"
#include "MainWindowFixture.h"
#include "MenuItem.h"
#include "PaintSurface.h"
#include "TAnnoted.h"
#include "TIndicatorsOverLay.h"
#include "TPt.h"
#include "WAnnotation.h"

namespace {
const Color kMarker = Color::FromHex(0xFF0000);

// Everything of a document that editing changes, as text, to compare two documents.
std::string Describe(const TAnnoted& doc) {
  std::ostringstream out;
  for (const auto& m : doc.Messages)
    out << "message " << m->Texte << " pi " << m->Pi->x << "," << m->Pi->y << " pf " << m->Pf->x << "," << m->Pf->y
        << " style " << m->IndexIndicatorsParameters << " overlay " << m->IndexIndicatorOverlay << " exist "
        << m->Exist << "\n";
  for (const auto& l : doc.Layer) {
    out << "layer " << l->Name << " visible " << l->Visible << ":";
    for (int32_t k : l->IndexMessages) out << " " << k;
    out << " (" << l->NbrMessagesInLayer << ")\n";
  }
  return out.str();
}

class MWEditing : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    window.Show();
    QApplication::processEvents();
    LoadPicture(300, 200);
  }

  void TearDown() override {
    window.Hide();
    MainWindowTest::TearDown();
  }

  TAnnoted& Doc() const { return *Annotate::Annoted; }

  void AddLayer(bool visible) {
    auto layer = TAnnoted::FirstLayer();
    layer->Visible = visible;
    Doc().Layer.push_back(layer);
    Doc().NbrLayers = static_cast<int32_t>(Doc().Layer.size());
  }

  // An annotation at the end of the arrays, listed in that layer; its index.
  int32_t Add(size_t layer, std::shared_ptr<TPt> pi, std::shared_ptr<TPt> pf, bool exist = true) {
    const auto k = static_cast<int32_t>(Doc().Messages.size());
    auto m = std::make_shared<TMessage>();
    m->Texte = "Note " + std::to_string(k);
    m->Pi = pi;
    m->Pf = pf;
    m->IndexIndicatorsParameters = -1;
    m->IndexIndicatorOverlay = k;
    m->TextSize = 60;
    m->Exist = exist;
    Doc().Messages.push_back(m);
    Doc().NbrMessages = k + 1;
    auto overlay = std::make_shared<TIndicatorsOverLay>();
    overlay->Pi = NewPoint(pi->x, pi->y);
    overlay->Pf = NewPoint(pf->x, pf->y);
    overlay->Exist = exist;
    Annotate::IndicatorsOverLay.push_back(overlay);
    Doc().Layer.at(layer)->IndexMessages.push_back(k);
    Doc().Layer.at(layer)->NbrMessagesInLayer = static_cast<int32_t>(Doc().Layer.at(layer)->IndexMessages.size());
    return k;
  }

  // The mouse over the canvas, in canvas coordinates.
  void Move(int32_t x, int32_t y) {
    pointer = QPoint(x, y);
    QTest::mouseMove(window.Cnvs.Widget(), pointer);
  }
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(window.Cnvs.Widget(), Qt::LeftButton, {}, from);
    QTest::mouseMove(window.Cnvs.Widget(), to);
    QTest::mouseRelease(window.Cnvs.Widget(), Qt::LeftButton, {}, to);
    pointer = to;
  }
  // A point given in canvas coordinates (it may lie beside the canvas) in the window's.
  QPoint InWindow(QPoint at) const { return window.Cnvs.Widget()->mapTo(window.ContentWidget(), at); }

  // The menu of a contextual click where the pointer last went.
  std::vector<std::shared_ptr<MenuItem>> ContextMenu() {
    auto base = std::make_shared<MenuItem>();
    const QPoint at = InWindow(pointer);
    window.ConstructContextualMenu(*base, at.x(), at.y());
    std::vector<std::shared_ptr<MenuItem>> items;
    for (int32_t i = 0; i < base->Count(); ++i) items.push_back(base->Item(i));
    return items;
  }
  std::vector<std::string> ContextMenuTexts() {
    std::vector<std::string> texts;
    for (const auto& item : ContextMenu()) texts.push_back(item->Text());
    return texts;
  }
  // Chooses the context menu's item of that tag; false when the menu has none.
  bool Choose(const std::string& tag) {
    for (const auto& item : ContextMenu())
      if (item->Name == tag) {
        window.ContextualMenuAction(*item);
        return true;
      }
    return false;
  }

  // Runs a command that shows the annotation editor, which `answer` then closes.
  void WithEditor(const std::function<void()>& command, const std::function<void(WAnnotation&)>& answer) {
    WAnnotation& editor = WAnnotation::Instance();
    // Stopped with the scope, should the command show no editor.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      QApplication::processEvents();
      answer(editor);
    });
    timer.start(0);
    command();
  }

  void Unchanged() {
    App::Instance().SomeThingHasChanged = false;
    Doc().Saved = true;
  }

  // A right-click at a point of the window, given in canvas coordinates: the texts of the
  // contextual menu it shows, and the item of text `choose` chosen in it (none: dismissed).
  std::vector<std::string> RightClick(QPoint at, const std::string& choose = {}) {
    return ContextualMenuTexts(
        [&] {
          // The press, then the contextual event the system sends with it to the widget under
          // the pointer, then the release.
          QWidget* content = window.ContentWidget();
          const QPoint point = InWindow(at);
          QWidget* under = content->childAt(point) ? content->childAt(point) : content;
          QTest::mousePress(content, Qt::RightButton, {}, point);
          QContextMenuEvent click(QContextMenuEvent::Mouse, under->mapFrom(content, point),
                                  content->mapToGlobal(point));
          QApplication::sendEvent(under, &click);
          QTest::mouseRelease(content, Qt::RightButton, {}, point);
        },
        choose);
  }

  QPoint pointer{-50, -50};
};

void ClickOk(WAnnotation& editor) { editor.PBOk().Push(); }
void ClickCancel(WAnnotation& editor) { editor.PBCancel().Push(); }
}  // namespace

TEST_F(MWEditing, HoverMarksTheNearestEndPointOfAVisibleExistingAnnotationWithinTenPixels) {
  AddLayer(false);
  const int32_t a = Add(0, NewPoint(50, 50), NewPoint(120, 60));
  const int32_t same = Add(0, NewPoint(200, 50), NewPoint(200, 50));
  Add(0, NewPoint(50, 150), NewPoint(100, 150), false);
  Add(1, NewPoint(250, 150), NewPoint(280, 180));
  const int32_t first = Add(0, NewPoint(150, 180), NewPoint(150, 120));
  Add(0, NewPoint(160, 180), NewPoint(160, 120));
  window.RefreshDrawing();
  struct Case {
    int32_t X, Y;
    int32_t Index;  // -1: nothing within reach
    bool Pi;
  };
  const Case cases[] = {
      {56, 58, -1, false},      // exactly 10 pixels away
      {57, 57, a, true},        // about 9.9 pixels
      {121, 62, a, false},      // the arrow tip
      {203, 50, same, false},   // both points equally near: the tip
      {52, 150, -1, false},     // a deleted annotation
      {251, 151, -1, false},    // a hidden layer
      {155, 120, first, false}, // two tips equally near: the first in the layer
  };
  for (const Case& c : cases) {
    Move(c.X, c.Y);
    SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
    EXPECT_EQ(window.MouseDownPosInCnvs->x, c.X);
    EXPECT_EQ(window.MouseDownPosInCnvs->y, c.Y);
    if (c.Index < 0) {
      EXPECT_EQ(window.PSelected, nullptr);
      continue;
    }
    ASSERT_NE(window.PSelected, nullptr);
    EXPECT_EQ(window.IndexK, c.Index);
    EXPECT_EQ(window.PiIsSelected, c.Pi);
    const TPt& p = *window.PSelected;
    EXPECT_EQ(PixelOf(window.Cnvs.Backing().Image(), p.x, p.y), kMarker);
    EXPECT_EQ(PixelOf(window.Cnvs.Backing().Image(), p.x - 5, p.y - 5), kMarker);
  }
}

TEST_F(MWEditing, DraggingMovesThePointInTheAnnotationAndItsOverlayAndMarksTheDocumentChanged) {
  const int32_t k = Add(0, NewPoint(100, 100), NewPoint(200, 150));
  window.RefreshDrawing();
  Unchanged();
  Move(201, 151);
  Drag({201, 151}, {220, 170});
  const TMessage& m = *Doc().Messages[k];
  const TIndicatorsOverLay& overlay = *Annotate::IndicatorsOverLay[k];
  EXPECT_EQ(m.Pf->x, 220);
  EXPECT_EQ(m.Pf->y, 170);
  EXPECT_EQ(overlay.Pf->x, 220);
  EXPECT_EQ(overlay.Pf->y, 170);
  EXPECT_EQ(m.Pi->x, 100);
  EXPECT_FALSE(window.DragIsOn);
  EXPECT_TRUE(App::Instance().SomeThingHasChanged);
  EXPECT_FALSE(Doc().Saved);
}

namespace {
// The pixels that differ between two images of one size, as the smallest rectangle holding them.
QRect Changed(const QImage& before, const QImage& after) {
  QRect changed;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) changed |= QRect(x, y, 1, 1);
  return changed;
}

// Paints the working picture over without redrawing: what shows it afterwards was redrawn.
void RepaintPictureBehindTheCanvas(TAnnoted& doc, Color colour) {
  Graphics& g = *doc.APicture->Graphics();
  g.ForeColor = colour;
  g.FillRect(0, 0, doc.APicture->Width(), doc.APicture->Height());
}
}  // namespace

TEST_F(MWEditing, AMouseMoveRedrawsOnlyTheMarkerSquaresThatChange) {
  Add(0, NewPoint(100, 100), NewPoint(200, 150));
  Doc().APicture->SetMask(nullptr);  // opaque, as a photograph is
  window.RefreshDrawing();
  Move(20, 20);
  RepaintPictureBehindTheCanvas(Doc(), Color::FromHex(0x00FF00));
  const QImage before = window.Cnvs.Backing().Image().copy();
  const uint64_t stamp = window.Cnvs.Backing().Stamp();
  Move(40, 30);
  Move(39, 31);
  EXPECT_EQ(window.Cnvs.Backing().Stamp(), stamp) << "no marker came or went: nothing is drawn";

  Move(203, 152);  // marks the arrow's tip
  ASSERT_NE(window.PSelected, nullptr);
  EXPECT_EQ(Changed(before, window.Cnvs.Backing().Image()), QRect(195, 145, 10, 10));
  const QImage marked = window.Cnvs.Backing().Image().copy();
  Move(201, 149);
  EXPECT_EQ(window.Cnvs.Backing().Image(), marked) << "the same point stays marked";
  Move(98, 102);  // from the tip to the box: the old square is drawn again, with the picture as it now is
  const QImage moved = window.Cnvs.Backing().Image();
  EXPECT_EQ(Changed(marked, moved), QRect(95, 95, 10, 10) | QRect(195, 145, 10, 10));
  EXPECT_NE(PixelOf(moved, 204, 154), kMarker);
  EXPECT_EQ(PixelOf(moved, 100, 100), kMarker);
  EXPECT_EQ(PixelOf(moved, 20, 190), PixelOf(before, 20, 190)) << "the rest of the canvas is left alone";
}

TEST_F(MWEditing, TheDraggedPointsMarkerShowsOnTheScreenAndStaysOutOfTheExportedCopy) {
  Add(0, NewPoint(100, 100), NewPoint(200, 150));
  window.RefreshDrawing();
  Move(201, 151);
  QTest::mousePress(window.Cnvs.Widget(), Qt::LeftButton, {}, QPoint(201, 151));
  for (const QPoint at : {QPoint(230, 160), QPoint(260, 40)}) {
    QTest::mouseMove(window.Cnvs.Widget(), at);
    SCOPED_TRACE(std::to_string(at.x()) + "," + std::to_string(at.y()));
    ASSERT_EQ(Doc().Messages[0]->Pf->x, at.x());
    const QImage screen = window.Cnvs.ScreenImage();
    EXPECT_EQ(PixelOf(screen, at.x() - 5, at.y() - 5), kMarker);
    EXPECT_EQ(PixelOf(screen, at.x() + 4, at.y() + 4), kMarker);
    EXPECT_NE(PixelOf(window.Cnvs.Backdrop()->Surface().Image(), at.x(), at.y()), kMarker);
  }
  QTest::mouseRelease(window.Cnvs.Widget(), Qt::LeftButton, {}, QPoint(260, 40));
  EXPECT_NE(PixelOf(window.Cnvs.ScreenImage(), 230, 160), kMarker) << "the marker follows: none is left behind";
}

TEST_F(MWEditing, ADragRedrawsOnlyWhereTheAnnotationWasAndGoes) {
  AddLayer(true);
  Add(0, NewPoint(60, 50), NewPoint(100, 80));
  Add(1, NewPoint(220, 160), NewPoint(260, 180));
  window.RefreshDrawing();
  Move(101, 81);
  QTest::mousePress(window.Cnvs.Widget(), Qt::LeftButton, {}, QPoint(101, 81));
  const CanvasArea before = CanvasArea::Of(Annotate::IndicatorsOverLay[0]->FullRect);
  RepaintPictureBehindTheCanvas(Doc(), Color::FromHex(0x00FF00));
  QTest::mouseMove(window.Cnvs.Widget(), QPoint(120, 90));
  const CanvasArea moved = before.United(CanvasArea::Of(Annotate::IndicatorsOverLay[0]->FullRect));
  QTest::mouseRelease(window.Cnvs.Widget(), Qt::LeftButton, {}, QPoint(120, 90));
  // Drawing again follows the clipping grid of the surfaces.
  const auto onGrid = [](int64_t v, bool up) {
    return (v / Graphics::kClipTile + (up && v % Graphics::kClipTile ? 1 : 0)) * Graphics::kClipTile;
  };
  const QRect redrawn(QPoint(onGrid(moved.Left, false), onGrid(moved.Top, false)),
                      QPoint(onGrid(moved.Right, true) - 1, onGrid(moved.Bottom, true) - 1));
  for (const QImage* surface : {&window.Cnvs.Backing().Image(), &window.Cnvs.Backdrop()->Surface().Image()}) {
    int green = 0;
    for (int y = 0; y < surface->height(); ++y)
      for (int x = 0; x < surface->width(); ++x)
        if (PixelOf(*surface, x, y) == Color::FromHex(0x00FF00)) {
          ASSERT_TRUE(redrawn.contains(x, y)) << x << "," << y;
          ++green;
        }
    EXPECT_GT(green, redrawn.width() * redrawn.height() / 2) << "the moved area shows the picture as it now is";
  }
}

TEST_F(MWEditing, WhatHoverAndDragRedrawIsWhatAFullRedrawDraws) {
  // Boxes and arrows over one another in three layers, one hidden, and a deleted annotation:
  // every partial redraw must leave the canvas as a full redraw leaves it, over an opaque
  // picture and over one that lets the background through in part. Over an opaque one the
  // off-screen copy too; over the other it keeps what was drawn under the clear parts before.
  const auto dragFromTo = [&](QPoint from, const std::vector<QPoint>& path) {
    Move(from.x(), from.y());
    ASSERT_NE(window.PSelected, nullptr);
    QTest::mousePress(window.Cnvs.Widget(), Qt::LeftButton, {}, from);
    for (const QPoint at : path) QTest::mouseMove(window.Cnvs.Widget(), at);
    QTest::mouseRelease(window.Cnvs.Widget(), Qt::LeftButton, {}, path.back());
  };
  for (const bool opaque : {true, false}) {
    SCOPED_TRACE(opaque ? "opaque picture" : "picture clear in part");
    App::Instance().SomeThingHasChanged = false;
    window.DoNew();
    LoadPicture(300, 200);
    AddLayer(false);
    AddLayer(true);
    Add(0, NewPoint(80, 70), NewPoint(150, 110));
    Add(1, NewPoint(120, 90), NewPoint(60, 150));
    Add(2, NewPoint(140, 100), NewPoint(90, 60));
    Add(0, NewPoint(110, 120), NewPoint(230, 40), false);
    Add(2, NewPoint(200, 150), NewPoint(100, 95));
    window.BgkColor = Color::FromHex(0x806040);
    std::shared_ptr<Picture> mask;
    if (!opaque) {
      mask = std::make_shared<Picture>(300, 200);
      mask->Graphics()->ForeColor = Color::FromHex(0x808080);
      mask->Graphics()->FillRect(100, 0, 200, 120);
    }
    Doc().APicture->SetMask(mask);
    window.RefreshDrawing();
    dragFromTo({150, 110}, {{145, 104}, {120, 96}, {118, 70}, {30, 30}});
    dragFromTo({200, 150}, {{180, 130}, {150, 105}, {139, 99}, {250, 190}, {299, 5}});
    dragFromTo({140, 100}, {{141, 101}, {60, 120}});
    Move(250, 150);
    dragFromTo({60, 120}, {{140, 100}});
    Move(5, 195);  // the marker goes
    ASSERT_EQ(window.PSelected, nullptr);
    const QImage canvas = window.Cnvs.Backing().Image().copy();
    const QImage copy = window.Cnvs.Backdrop()->Surface().Image().copy();
    window.RefreshDrawing();
    EXPECT_EQ(Changed(canvas, window.Cnvs.Backing().Image()), QRect());
    if (opaque) {
      EXPECT_EQ(Changed(copy, window.Cnvs.Backdrop()->Surface().Image()), QRect());
    }
  }
}

TEST_F(MWEditing, NoDragStartsOffTheCanvasOrFromAPointOfAnotherDocumentOrAHiddenLayer) {
  Add(0, NewPoint(100, 100), NewPoint(200, 150));
  window.RefreshDrawing();
  const std::string before = Describe(Doc());
  Move(100, 100);
  ASSERT_NE(window.PSelected, nullptr);
  // A press beside the canvas.
  const QPoint beside = window.Cnvs.Widget()->mapTo(window.ContentWidget(), QPoint(-8, 50));
  QTest::mousePress(window.ContentWidget(), Qt::LeftButton, {}, beside);
  QTest::mouseMove(window.ContentWidget(), beside + QPoint(30, 0));
  QTest::mouseRelease(window.ContentWidget(), Qt::LeftButton, {}, beside + QPoint(30, 0));
  EXPECT_EQ(Describe(Doc()), before);

  // The same annotation hidden with its layer.
  Move(100, 100);
  Doc().Layer[0]->Visible = false;
  Drag({100, 100}, {130, 130});
  EXPECT_EQ(Doc().Messages[0]->Pi->x, 100);
  EXPECT_EQ(window.PSelected, nullptr);

  // A new document with an annotation at the same place and index.
  Doc().Layer[0]->Visible = true;
  Move(100, 100);
  App::Instance().SomeThingHasChanged = false;
  window.DoNew();
  LoadPicture(300, 200);
  Add(0, NewPoint(100, 100), NewPoint(200, 150));
  window.RefreshDrawing();
  Drag({100, 100}, {130, 130});
  EXPECT_EQ(Doc().Messages[0]->Pi->x, 100);
  EXPECT_EQ(ContextMenuTexts(), (std::vector<std::string>{"Creating an annotation"}));
}

// However the pointer got there, a right-click acts on what is under it, and the mark goes
// with the pointer when it leaves the picture.
TEST_F(MWEditing, ARightClickOffersOnlyTheAnnotationUnderThePointer) {
  const int32_t w = window.Cnvs.Width(), h = window.Cnvs.Height();
  const int32_t k = Add(0, NewPoint(100, 100), NewPoint(w - 4, h - 4));
  window.RefreshDrawing();
  struct Path {
    const char* what;
    std::vector<QPoint> moves;  // the last is where the pointer rests
    bool leavesTheWindow;       // after its moves
    QPoint click;
    bool offered;
  };
  const Path paths[] = {
      {"jump off the left side", {{100, 100}, {-12, 100}}, false, {-12, 100}, false},
      {"jump off the right side", {{100, 100}, {w + 12, 100}}, false, {w + 12, 100}, false},
      {"jump off the top", {{100, 100}, {100, -12}}, false, {100, -12}, false},
      {"jump off the bottom", {{100, 100}, {100, h + 12}}, false, {100, h + 12}, false},
      {"step onto the right edge", {{w - 4, h - 4}, {w, h - 4}}, false, {w, h - 4}, false},
      {"step onto the bottom edge", {{w - 4, h - 4}, {w - 4, h}}, false, {w - 4, h}, false},
      {"leave by the window's edge, come back beside", {{100, 100}}, true, {-12, 100}, false},
      {"leave by the window's edge, come back onto it", {{100, 100}}, true, {101, 100}, true},
      {"click without a move onto it", {{20, 20}}, false, {100, 101}, true},
      {"stay on it", {{100, 100}}, false, {100, 100}, true},
  };
  const std::string deleteItem = "Delete the annotation #" + std::to_string(k);
  for (const Path& path : paths) {
    SCOPED_TRACE(path.what);
    for (const QPoint at : path.moves) QTest::mouseMove(window.ContentWidget(), InWindow(at));
    if (path.leavesTheWindow) {
      // As the system tells the window, which passes it on to the widgets under the pointer.
      QEvent leave(QEvent::Leave);
      QApplication::sendEvent(window.ContentWidget()->window()->windowHandle(), &leave);
    }
    // Where the pointer rests it marks what the click is offered; out of the window, nothing.
    if (path.moves.back() == path.click || path.leavesTheWindow) {
      const bool marked = path.offered && !path.leavesTheWindow;
      EXPECT_EQ(window.PSelected != nullptr, marked);
      const QImage screen = window.Cnvs.ScreenImage();
      EXPECT_EQ(PixelOf(screen, 100, 100) == kMarker || PixelOf(screen, w - 4, h - 4) == kMarker, marked)
          << "the marker";
    }
    const std::vector<std::string> texts = RightClick(path.click);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), deleteItem), path.offered ? 1 : 0);
  }
  // Chosen where it is offered, the item acts on that annotation.
  QTest::mouseMove(window.ContentWidget(), InWindow({100, 100}));
  RightClick({100, 100}, deleteItem);
  EXPECT_FALSE(Doc().Messages[k]->Exist);
}

TEST_F(MWEditing, TheContextMenuOffersWhatTheHoverStateAndTheClipboardAllow) {
  Add(0, NewPoint(100, 100), NewPoint(200, 150));
  window.RefreshDrawing();
  Move(20, 20);
  EXPECT_EQ(ContextMenuTexts(), (std::vector<std::string>{"Creating an annotation"}));
  Move(100, 101);
  EXPECT_EQ(ContextMenuTexts(),
            (std::vector<std::string>{"Creating an annotation", "Delete the annotation #0", "Change the annotation #0",
                                      "Cut the annotation #0", "Copy annotation #0"}));
  Unchanged();
  ASSERT_TRUE(Choose("copyannotation"));
  EXPECT_FALSE(App::Instance().SomeThingHasChanged);
  Move(20, 20);
  EXPECT_EQ(ContextMenuTexts(), (std::vector<std::string>{"Creating an annotation", "Paste annotation"}));
  // Without a picture there is no menu.
  window.DoNew();
  EXPECT_TRUE(ContextMenu().empty());
}

TEST_F(MWEditing, CutDeletesAndPasteBringsACopyBackAtTheMouseAsANewIndex) {
  const int32_t k = Add(0, NewPoint(100, 100), NewPoint(200, 150));
  Doc().Messages[k]->IndexIndicatorsParameters = -3;  // any negative index is the default style
  window.RefreshDrawing();
  Unchanged();
  Move(100, 100);
  ASSERT_TRUE(Choose("cutannotation"));
  EXPECT_FALSE(Doc().Messages[k]->Exist);
  EXPECT_FALSE(Annotate::IndicatorsOverLay[k]->Exist);
  EXPECT_EQ(Doc().Layer[0]->IndexMessages, (std::vector<int32_t>{k}));
  EXPECT_TRUE(App::Instance().SomeThingHasChanged);
  EXPECT_FALSE(Doc().Saved);
  // The deleted annotation is gone from the hover and the menu.
  Move(100, 100);
  EXPECT_EQ(window.PSelected, nullptr);

  Unchanged();
  Move(150, 90);
  ASSERT_TRUE(Choose("pasteannotation"));
  ASSERT_EQ(Doc().Messages.size(), 2u);
  ASSERT_EQ(Annotate::IndicatorsOverLay.size(), 2u);
  const TMessage& pasted = *Doc().Messages[1];
  EXPECT_EQ(pasted.Texte, "Note 0");
  EXPECT_EQ(pasted.IndexIndicatorOverlay, 1);
  EXPECT_EQ(pasted.IndexIndicatorsParameters, -3);
  EXPECT_TRUE(pasted.Exist);
  EXPECT_EQ(pasted.Pi->x, 150);
  EXPECT_EQ(pasted.Pi->y, 90);
  EXPECT_EQ(pasted.Pf->x, 0);
  EXPECT_EQ(pasted.Pf->y, 0);
  EXPECT_TRUE(Annotate::IndicatorsOverLay[1]->Exist);
  EXPECT_EQ(Doc().NbrMessages, 2);
  EXPECT_EQ(Doc().Layer[0]->IndexMessages, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(Doc().Layer[0]->NbrMessagesInLayer, 2);
  EXPECT_TRUE(App::Instance().SomeThingHasChanged);
  // The pasted annotation is there to be picked.
  Move(151, 91);
  ASSERT_NE(window.PSelected, nullptr);
  EXPECT_EQ(window.IndexK, 1);
}

TEST_F(MWEditing, APastedCopyOfADeletedAnnotationExists) {
  const int32_t k = Add(0, NewPoint(100, 100), NewPoint(200, 150));
  window.RefreshDrawing();
  window.DoDeleteAnnotation(k);
  window.DoCopyAnnotation(k);
  window.DoPasteAnnotation();
  EXPECT_TRUE(Doc().Messages.at(1)->Exist);
  EXPECT_TRUE(Annotate::IndicatorsOverLay.at(1)->Exist);
}

TEST_F(MWEditing, ChangeStoresTheEditedAnnotationOnOk) {
  const int32_t k = Add(0, NewPoint(100, 100), NewPoint(200, 150));
  window.RefreshDrawing();
  Unchanged();
  Move(100, 100);
  WithEditor([&] { ASSERT_TRUE(Choose("modifyannotation")); },
             [](WAnnotation& editor) {
               EXPECT_EQ(editor.Title(), "Editing an annotation");
               QTest::keyClicks(editor.TextAnnotation().Widget(), "Edited");  // replaces the selected text
               ClickOk(editor);
             });
  const TMessage& m = *Doc().Messages[k];
  EXPECT_EQ(m.Texte, "Edited");
  EXPECT_EQ(m.Pi->x, 100);
  EXPECT_EQ(m.IndexIndicatorOverlay, k);
  EXPECT_TRUE(Annotate::IndicatorsOverLay[k]->Exist);
  EXPECT_EQ(Doc().Layer[0]->IndexMessages, (std::vector<int32_t>{k}));
  EXPECT_TRUE(App::Instance().SomeThingHasChanged);
  EXPECT_FALSE(Doc().Saved);
}

TEST_F(MWEditing, CancelLeavesTheDocumentAndTheCanvasAsTheyWere) {
  Add(0, NewPoint(100, 100), NewPoint(200, 150));
  window.RefreshDrawing();
  const QImage canvas = window.Cnvs.Backing().Image().copy();
  const std::string before = Describe(Doc());
  Unchanged();
  const std::function<void()> commands[] = {[&] { window.DoNewAnnotation(); }, [&] { window.DoModifyAnnotaion(0); }};
  for (const auto& command : commands) {
    WithEditor(command, [](WAnnotation& editor) {
      QTest::keyClicks(editor.TextAnnotation().Widget(), "Abandoned");
      ClickCancel(editor);
    });
    EXPECT_EQ(Describe(Doc()), before);
    EXPECT_FALSE(App::Instance().SomeThingHasChanged);
    EXPECT_TRUE(Doc().Saved);
    EXPECT_EQ(window.Cnvs.Backing().Image(), canvas);
  }
}

TEST_F(MWEditing, ANewAnnotationReusesADeletedSlotWhichLeavesItsOldLayer) {
  AddLayer(true);
  Add(0, NewPoint(40, 40), NewPoint(60, 60));
  const int32_t deleted = Add(1, NewPoint(100, 100), NewPoint(200, 150));
  Add(0, NewPoint(250, 40), NewPoint(260, 60));
  window.RefreshDrawing();
  window.DoDeleteAnnotation(deleted);
  Annotate::CurrentLayer = 0;
  Unchanged();
  Move(120, 80);
  WithEditor([&] { ASSERT_TRUE(Choose("newannotation")); },
             [](WAnnotation& editor) {
               EXPECT_EQ(editor.Title(), "Creating an annotation");
               ClickOk(editor);
             });
  ASSERT_EQ(Doc().Messages.size(), 3u);
  ASSERT_EQ(Annotate::IndicatorsOverLay.size(), 3u);
  EXPECT_EQ(Doc().NbrMessages, 3);
  const TMessage& m = *Doc().Messages[deleted];
  EXPECT_TRUE(m.Exist);
  EXPECT_EQ(m.IndexIndicatorOverlay, deleted);
  EXPECT_EQ(m.Pi->x, 120);
  EXPECT_EQ(m.Pi->y, 80);
  EXPECT_TRUE(Annotate::IndicatorsOverLay[deleted]->Exist);
  EXPECT_EQ(Doc().Layer[0]->IndexMessages, (std::vector<int32_t>{0, 2, deleted}));
  EXPECT_EQ(Doc().Layer[0]->NbrMessagesInLayer, 3);
  EXPECT_TRUE(Doc().Layer[1]->IndexMessages.empty());
  EXPECT_EQ(Doc().Layer[1]->NbrMessagesInLayer, 0);
  EXPECT_TRUE(App::Instance().SomeThingHasChanged);
}

TEST_F(MWEditing, EditedSavedAndReopenedTheDocumentIsTheSame) {
  App::Instance().SomeThingHasChanged = false;
  window.DoNew();
  const auto picture = PictureFile("scene.png", 300, 200, QColor(40, 90, 160), QColor(200, 180, 40));
  Script().ExpectOpenDialog(picture->AbsolutePath());
  window.DoSetBackGround();
  ASSERT_TRUE(window.PictureLoaded);
  AddLayer(true);
  const auto newAnnotationAt = [&](int32_t x, int32_t y) {
    Move(x, y);
    WithEditor([&] { ASSERT_TRUE(Choose("newannotation")); }, ClickOk);
  };
  newAnnotationAt(80, 60);
  Annotate::CurrentLayer = 1;
  newAnnotationAt(200, 120);
  ASSERT_EQ(Doc().Messages.size(), 2u);

  Move(80, 60);
  ASSERT_TRUE(window.PiIsSelected);
  Drag({80, 60}, {90, 75});
  EXPECT_EQ(Doc().Messages[0]->Pi->y, 75);
  Move(200, 120);
  ASSERT_EQ(window.IndexK, 1);
  ASSERT_TRUE(Choose("cutannotation"));
  Move(150, 150);
  ASSERT_TRUE(Choose("pasteannotation"));
  EXPECT_EQ(Doc().Layer[1]->IndexMessages, (std::vector<int32_t>{1, 2}));

  const auto file = File("Edited.qorv");
  Script().ExpectSaveDialog(file->AbsolutePath());
  window.DoSave();
  ASSERT_FALSE(App::Instance().SomeThingHasChanged);
  const std::string saved = Describe(Doc());

  window.DoNew();
  window.OpenMetaFile(file);
  ASSERT_TRUE(window.PictureLoaded);
  EXPECT_EQ(Describe(Doc()), saved);
  EXPECT_EQ(Annotate::IndicatorsOverLay.size(), 3u);
}
