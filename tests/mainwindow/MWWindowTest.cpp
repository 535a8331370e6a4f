// The main window's controls, its layout for a window size, and its command state.

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "Annotate.h"
#include "App.h"
#include "InterfacePictures.h"
#include "MainWindowFixture.h"
#include "MenuBar.h"
#include "TAnnoted.h"
#include "ZizurBasic.h"

namespace {
template <class T>
bool Is(const Control& c) {
  // The pointer form of the cast gives null on a mismatch instead of throwing, and it also accepts
  // a class derived from T.
  return dynamic_cast<const T*>(&c) != nullptr;
}

// The name has to be that of an existing menu item, as the result of the search is dereferenced
// without a check.
MenuItem& Item(const std::string& name) { return *MW::Instance().MenuBar()->FindItem(name); }
}  // namespace

TEST_F(MainWindowTest, HasItsSeventeenControlsInCreationOrder) {
  struct Expected {
    const char* name;
    std::function<bool(const Control&)> kind;
    // A width of -1 leaves the size unchecked, as for Cnvs0 and Cnvs.
    int32_t width, height;
    bool visible, enabled;
  };
  // The states are those SetUp leaves: nothing has changed, so BBSave is off; there is no picture,
  // so BBPrint is off; Cnvs0 shows because SetUp makes it visible.
  const std::vector<Expected> expected = {
      {"Cnvs0", Is<Canvas>, -1, -1, true, true},          {"BBOpen", Is<BevelButton>, 37, 37, true, true},
      {"CBgk", Is<Canvas>, 37, 37, true, true},           {"BBNew", Is<BevelButton>, 37, 37, true, true},
      {"BBSave", Is<BevelButton>, 37, 37, true, false},   {"BBSaveAs", Is<BevelButton>, 37, 37, true, true},
      {"BBRecents", Is<BevelButton>, 37, 37, true, true}, {"BBBackground", Is<BevelButton>, 37, 37, true, true},
      {"BBHasChanged", Is<BevelButton>, 20, 20, true, true}, {"BBUpdate", Is<BevelButton>, 37, 37, true, true},
      {"BBPrefs", Is<BevelButton>, 37, 37, true, true},   {"BBHelp", Is<BevelButton>, 37, 37, true, true},
      {"BBPrint", Is<BevelButton>, 37, 37, true, false},  {"LabelZoom", Is<Label>, 100, 20, true, true},
      {"LabelCurrentLayer", Is<Label>, 200, 20, true, false}, {"Cnvs", Is<Canvas>, -1, -1, false, true},
      {"LBRecents", Is<ListBox>, 100, 100, false, true},
  };
  const auto& controls = window.Controls().All();
  // A different count ends the test here, because the loop uses one index for both lists.
  ASSERT_EQ(controls.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const Expected& e = expected[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(controls[i]->Name(), e.name);
    EXPECT_TRUE(e.kind(*controls[i]));
    // The reference form of the cast throws for a control that is not a RectControl, so the reads
    // below always have a valid object.
    const auto& c = dynamic_cast<const RectControl&>(*controls[i]);
    if (e.width >= 0) {
      EXPECT_EQ(c.Width(), e.width);
      EXPECT_EQ(c.Height(), e.height);
    }
    EXPECT_EQ(c.Visible(), e.visible);
    EXPECT_EQ(c.Enabled(), e.enabled);
  }
  EXPECT_EQ(window.LBRecents.Left(), 57);
  EXPECT_EQ(window.LBRecents.Top(), 256);
  // Both labels are centred on the Help button, the half pixel dropped.
  EXPECT_EQ(window.LabelZoom.Top(), 22);
  // With the button's top at 14, 14 + (37 - 20) / 2 = 22.5, which becomes 22.
  EXPECT_EQ(window.LabelCurrentLayer.Top(), 22);
  EXPECT_EQ(window.LabelZoom.Text(), "");
  EXPECT_EQ(window.LabelCurrentLayer.Text(), "");
}

TEST_F(MainWindowTest, LaysOutTheToolbarAndTheCanvasAreaForEveryWindowSize) {
  struct Case {
    int32_t width, height;
    // The area is the window less 40 in width and 81 in height: 1000 x 600 gives 960 x 519. At a
    // height of 81 the difference is 0, and 1 is expected instead.
    int32_t areaWidth, areaHeight;
  };
  // The last three are windows smaller than the toolbar and its margins: the area keeps one
  // pixel of height instead of going to zero or below.
  const Case cases[] = {{1000, 600, 960, 519}, {893, 473, 853, 392}, {300, 82, 260, 1},
                        {893, 81, 853, 1},    {64, 64, 24, 1}};
  // Each left edge is the previous one plus that button's width plus 5: 20 + 37 + 5 = 62, and
  // after the narrower BBHasChanged 356 + 20 + 5 = 381. The window's size plays no part.
  const int32_t lefts[] = {20, 62, 104, 146, 188, 230, 272, 314, 356, 381, 423, 465};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    ResizeTo(c.width, c.height);
    EXPECT_EQ(window.MaxCanvasWidth, c.areaWidth);
    EXPECT_EQ(window.MaxTopCanvas, 61);
    EXPECT_EQ(window.MaxCanvasHeight, c.areaHeight);
    // The minimum height of one pixel keeps this ratio finite: a window of 893 x 81 gives 853 / 1.
    EXPECT_DOUBLE_EQ(window.RapportWsurHduCanvas, static_cast<double>(c.areaWidth) / c.areaHeight);
    // Listed from left to right to match lefts index by index. This is not the creation order, in
    // which BBOpen comes before BBNew.
    const RectControl* toolbar[] = {&window.BBNew,   &window.BBOpen, &window.BBRecents,    &window.BBBackground,
                                    &window.BBSave,  &window.BBSaveAs, &window.BBPrint,    &window.CBgk,
                                    &window.BBHasChanged, &window.BBUpdate, &window.BBPrefs, &window.BBHelp};
    for (size_t i = 0; i < std::size(toolbar); ++i) {
      EXPECT_EQ(toolbar[i]->Left(), lefts[i]) << i;
      EXPECT_EQ(toolbar[i]->Top(), toolbar[i] == &window.BBHasChanged ? 22 : 14) << i;
    }
    // Centred; one larger than the area keeps to the area's corner.
    for (const Canvas* canvas : {&window.Cnvs0, &window.Cnvs}) {
      // Dividing by 2.0 keeps the half pixel until the cast drops it. A canvas 392 high in an area
      // 1 high gives 61 - 195.5 = -134.5, cut to -134, and max brings it back to 61.
      EXPECT_EQ(canvas->Top(), std::max(static_cast<int32_t>(61 + (c.areaHeight - canvas->Height()) / 2.0), 61));
      EXPECT_EQ(canvas->Left(), std::max(static_cast<int32_t>((c.areaWidth - canvas->Width()) / 2.0 + 20), 20));
    }
  }
}

TEST_F(MainWindowTest, ACanvasLargerThanItsAreaIsCutAtTheAreaAndNeverCoversTheToolbar) {
  LoadPicture(800, 400);
  // Taken while the window still has SetUp's size, to show that shrinking the window moves and
  // cuts the canvas but does not rescale it.
  const QSize fitted(window.Cnvs.Width(), window.Cnvs.Height());
  ResizeTo(400, 250);
  EXPECT_EQ(QSize(window.Cnvs.Width(), window.Cnvs.Height()), fitted) << "not refitted";
  EXPECT_EQ(window.Cnvs.Top(), window.MaxTopCanvas);
  EXPECT_EQ(window.Cnvs.Left(), 20);
  // Only what the area holds is shown: the part beyond lets the window's background through.
  EXPECT_EQ(window.Cnvs.Widget()->mask().boundingRect(), QRect(0, 0, window.MaxCanvasWidth, window.MaxCanvasHeight));
  // The area is 360 wide here, so the probe is at x = 385: past the area's right edge but still
  // inside the window's 400. Without the mask the canvas would be found there.
  const QWidget* under = window.ContentWidget()->childAt(20 + window.MaxCanvasWidth + 5, window.MaxTopCanvas + 5);
  EXPECT_NE(under, window.Cnvs.Widget());

  ResizeTo(893, 473);
  EXPECT_TRUE(window.Cnvs.Widget()->mask().isEmpty()) << "the whole canvas shows again";
  EXPECT_EQ(window.Cnvs.Left(), static_cast<int32_t>((window.MaxCanvasWidth - fitted.width()) / 2.0 + 20));
}

TEST_F(MainWindowTest, CommandStateFollowsChangesAndThePicture) {
  struct Case {
    bool changed, picture;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "changed " << c.changed << ", picture " << c.picture);
    if (c.picture) LoadPicture(400, 300);
    // Set after the picture is loaded, so that the case's own value stands when UpdateMenus runs.
    App::Instance().SomeThingHasChanged = c.changed;
    window.UpdateMenus();
    EXPECT_EQ(window.BBHasChanged.Icon(), c.changed ? IconeTouch20x20() : IconeUntouch20x20());
    EXPECT_EQ(window.BBSave.Enabled(), c.changed);
    EXPECT_EQ(window.BBSave.Icon(), c.changed ? IconeSave() : IconeSave32x32Disabled());
    EXPECT_EQ(Item("MenuSave").Visible(), c.changed);
    EXPECT_EQ(window.BBPrint.Icon(), c.picture ? IconePrint32x32() : IconePrint32x32Disabled());
    // With nothing to print the Print button is off.
    EXPECT_EQ(window.BBPrint.Enabled(), c.picture);
    for (const char* name : {"MenuPrint", "MenuSavePicture", "MenuGereLayers", "MenuImagedeFond"})
      EXPECT_EQ(Item(name).Visible(), c.picture) << name;
    if (c.picture) {
      EXPECT_EQ(window.LabelZoom.Text(), "Zoom = 1.000");
      EXPECT_EQ(window.LabelCurrentLayer.Text(), "Current layer: Layer # 0");
      // With BBHelp at 465 this is 465 + 37 + 10 = 512, and the layer label follows at 512 + 100 +
      // 10 = 622.
      EXPECT_EQ(window.LabelZoom.Left(), window.BBHelp.Left() + window.BBHelp.Width() + 10);
      EXPECT_EQ(window.LabelCurrentLayer.Left(), window.LabelZoom.Left() + 100 + 10);
      EXPECT_EQ(Item("MenuImagedeFond").Text(), "Background picture name:" + Annotate::BackGroundPictureName);
    } else {
      EXPECT_EQ(window.LabelZoom.Text(), "");
      EXPECT_EQ(window.LabelCurrentLayer.Text(), "");
    }
    // The flag is cleared first, as in SetUp and TearDown, so DoNew does not start with a change
    // pending, and the next case begins from an empty document.
    App::Instance().SomeThingHasChanged = false;
    window.DoNew();
  }
}

// The labels and the picture's menu item are composed from texts of the language: a new
// language reaches them at once, not at the next edit.
TEST_F(MainWindowTest, TheLabelsAndThePictureItemFollowANewLanguageAtOnce) {
  LoadPicture(400, 300);
  // The number is set before SetLangage applies it. The test makes no UpdateMenus call of its own,
  // so the new texts have to come from SetLangage.
  ZizurBasic::Langage = 1;
  ZizurBasic::SetLangage();
  EXPECT_EQ(window.LabelCurrentLayer.Text(), "Couche courante: Layer # 0");
  EXPECT_EQ(Item("MenuImagedeFond").Text(), "Nom de l'image de fond:" + Annotate::BackGroundPictureName);
  // The language outlives the test and SetUp does not reset it, so English is put back here for
  // the tests that follow. The checks above are EXPECT, which lets this run even when one of them
  // fails.
  ZizurBasic::Langage = 0;
  ZizurBasic::SetLangage();
  EXPECT_EQ(window.LabelCurrentLayer.Text(), "Current layer: Layer # 0");
}

TEST_F(MainWindowTest, TheChangedIndicatorDoesNothingWhenClicked) {
  // SetUp has cleared the flag, so a raised flag after this could only come from the click.
  window.BBHasChanged.Push();
  EXPECT_FALSE(App::Instance().SomeThingHasChanged);
  EXPECT_TRUE(Script().Calls().empty());
}
