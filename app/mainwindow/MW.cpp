#include "MW.h"

#include <algorithm>
#include <array>

#include "Annotate.h"
#include "AnnotationTexts.h"
#include "AnnotedType.h"
#include "App.h"
#include "DocumentEdits.h"
#include "Int32Math.h"
#include "InterfacePictures.h"
#include "MainMenuBar.h"
#include "Picture.h"
#include "Printing.h"
#include "RuntimeException.h"
#include "SingleWindow.h"
#include "SparkleModuleChecks.h"
#include "TAnnoted.h"
#include "TMessage.h"
#include "TPt.h"
#include "ZizurBasic.h"

namespace {
struct Geometry {
  int32_t Left;
  int32_t Top;
  int32_t Width;
  int32_t Height;
};

void Place(RectControl& control, Geometry g) {
  control.SetLeft(g.Left);
  control.SetTop(g.Top);
  control.SetWidth(g.Width);
  control.SetHeight(g.Height);
}

Canvas& NewCanvas(Window& w, const std::string& name, Geometry g) {
  Canvas& canvas = w.AddControl<Canvas>(name);
  Place(canvas, g);
  return canvas;
}

// An icon-only toolbar button; without its icon file it shows no icon.
BevelButton& NewBevelButton(Window& w, const std::string& name, const std::shared_ptr<Picture>& icon, Geometry g) {
  BevelButton& button = w.AddControl<BevelButton>(name);
  button.SetIcon(icon);
  Place(button, g);
  return button;
}

Label& NewLabel(Window& w, const std::string& name, Geometry g, const std::string& text, int32_t align, Color colour) {
  Label& label = w.AddControl<Label>(name);
  Place(label, g);
  label.SetText(text);
  label.SetTextAlign(align);
  label.SetTextColor(colour);
  label.SetItalic(true);
  return label;
}

ListBox& NewRecentsList(Window& w) {
  ListBox& list = w.AddControl<ListBox>("LBRecents");
  Place(list, {57, 256, 100, 100});
  list.SetColumnCount(1);
  list.SetVisible(false);
  return list;
}

// The window's own design: attached to the menu bar first, then sized and coloured.
Window& Designed(Window& w) {
  w.SetMenuBar(MainMenuBar::Instance());
  w.SetWidth(893);
  w.SetHeight(473);
  w.SetMinimumSize(64, 64);
  w.SetMaximumSize(32000, 32000);
  w.SetFrame(WindowFrameKind::Document);
  w.SetBackColor(Color::FromHex(0x583000));
  w.SetHasBackColor(true);
  w.SetTitle("MyScreen");
  return w;
}

constexpr int32_t kToolbarLeft = 20;
constexpr int32_t kToolbarTop = 14;
constexpr int32_t kToolbarGap = 5;
constexpr int32_t kCanvasAreaLeft = 20;

// Each annotation's Pi then Pf, as MW::PointsAsRead keeps them.
template <class Each>
void ForEachEndPoint(const TAnnoted& doc, Each each) {
  for (const std::shared_ptr<TMessage>& m : doc.Messages) {
    each(Deref(m).Pi);
    each(m->Pf);
  }
}
}  // namespace

MW& MW::Instance() { return SingleWindow([] { return new MW(); }); }

MW::MW()
    : Cnvs0(NewCanvas(Designed(*this), "Cnvs0", {357, 129, 100, 100})),
      BBOpen(NewBevelButton(*this, "BBOpen", FileOpen32x32(), {69, 14, 37, 37})),
      CBgk(NewCanvas(*this, "CBgk", {356, 14, 37, 37})),
      BBNew(NewBevelButton(*this, "BBNew", FileNew32x32(), {20, 14, 37, 37})),
      BBSave(NewBevelButton(*this, "BBSave", IconeSave(), {160, 14, 37, 37})),
      BBSaveAs(NewBevelButton(*this, "BBSaveAs", IconeSaveAs(), {209, 14, 37, 37})),
      BBRecents(NewBevelButton(*this, "BBRecents", IconeClock32x32(), {116, 14, 37, 37})),
      BBBackground(NewBevelButton(*this, "BBBackground", IconeSetBackgroud(), {309, 14, 37, 37})),
      BBHasChanged(NewBevelButton(*this, "BBHasChanged", IconeUntouch20x20(), {405, 22, 20, 20})),
      BBUpdate(NewBevelButton(*this, "BBUpdate", Update32x32(), {437, 14, 37, 37})),
      BBPrefs(NewBevelButton(*this, "BBPrefs", Preferences32x32(), {481, 14, 37, 37})),
      BBHelp(NewBevelButton(*this, "BBHelp", IconeQuestionMark32x32(), {525, 14, 37, 37})),
      BBPrint(NewBevelButton(*this, "BBPrint", IconePrint32x32Disabled(), {258, 14, 37, 37})),
      LabelZoom(NewLabel(*this, "LabelZoom", {641, 20, 100, 20}, "Zoom = 1.000", 1, Color::FromHex(0xFFFFFF))),
      LabelCurrentLayer(
          NewLabel(*this, "LabelCurrentLayer", {753, 14, 200, 20}, "Sans_titre", 0, Color::FromHex(0xFFFF00))),
      Cnvs(NewCanvas(*this, "Cnvs", {20, 80, 100, 100})),
      LBRecents(NewRecentsList(*this)) {
  CBgk.SetBackdrop(Transparent());
  LabelCurrentLayer.SetEnabled(false);
  Cnvs.SetVisible(false);
  WireEvents();
  ApplyLangage();
  Annotate::MainWindow = this;
  DocumentEdits::OnDocumentChanged = [this] { DocumentChanged(); };
}

void MW::WireEvents() {
  Open = [this] { Event_Open(); };
  CancelClose = [this](bool appQuitting) { return Event_CancelClose(appQuitting); };
  Resized = [this] { Event_Resized(); };
  Framed = [this] { Event_Framed(); };
  DropObject = [this](const std::vector<std::string>& paths) { Event_DropObject(paths); };
  BBOpen.Action = [this] { DoOpen(); };
  BBRecents.Action = [this] { BBRecents_Action(); };
  CBgk.MouseDown = [this](int32_t x, int32_t y) { return CBgk_MouseDown(x, y); };
  BBNew.Action = [this] { DoNew(); };
  BBSave.Action = [this] { DoSave(); };
  BBSaveAs.Action = [this] { DoSaveAs(); };
  BBBackground.Action = [this] { DoSetBackGround(); };
  BBPrefs.Action = [] { App::Instance().DoPrefs(); };
  BBHelp.Action = [] { App::Instance().DoHelp(); };
  BBPrint.Action = [] { Printing::DoPrintImage(); };
  BBUpdate.Action = [] { SparkleModule::VerifieMiseAJour(); };
  Cnvs.Paint = [this](const std::shared_ptr<Graphics>& g) { Cnvs_Paint(g); };
  Cnvs.ScaleChanged = [this] { Cnvs_ScaleChanged(); };
  MouseMove = [this](int32_t x, int32_t y) { Event_MouseMove(x, y); };
  MouseDown = [this](int32_t x, int32_t y) { return Event_MouseDown(x, y); };
  MouseDrag = [this](int32_t x, int32_t y) { Event_MouseDrag(x, y); };
  MouseUp = [this](int32_t x, int32_t y) { Event_MouseUp(x, y); };
  MouseExit = [this] { Event_MouseExit(); };
  ConstructContextualMenu = [this](MenuItem& base, int32_t x, int32_t y) {
    return Event_ConstructContextualMenu(base, x, y);
  };
  ContextualMenuAction = [this](MenuItem& hitItem) { return Event_ContextualMenuAction(hitItem); };
}

void MW::ApplyLangage() {
  const AnnotationTexts* texts = AnnotationTextsFor(ZizurBasic::Langage);
  if (!texts) return;
  BBNew.SetHelpTag(texts->MW_BBNew_HelpTag);
  BBBackground.SetHelpTag(texts->MW_BBBackground_HelpTag);
  BBHasChanged.SetHelpTag(texts->MW_BBHasChanged_HelpTag);
  BBHelp.SetHelpTag(texts->MW_BBHelp_HelpTag);
  BBOpen.SetHelpTag(texts->MW_BBOpen_HelpTag);
  BBPrefs.SetHelpTag(texts->MW_BBPrefs_HelpTag);
  BBPrint.SetHelpTag(texts->MW_BBPrint_HelpTag);
  BBRecents.SetHelpTag(texts->MW_BBRecents_HelpTag);
  BBSave.SetHelpTag(texts->MW_BBSave_HelpTag);
  BBSaveAs.SetHelpTag(texts->MW_BBSaveAs_HelpTag);
  BBUpdate.SetHelpTag(texts->MW_BBUpdate_HelpTag);
  CBgk.SetHelpTag(texts->MW_CBgk_HelpTag);
  // The labels and the picture's menu item are made of texts of the language.
  if (PictureLoaded) ShowPictureState();
}

void MW::Event_Open() {
  BgkColor = Color::FromHex(0xFFFFFF);
  BgkTransparentOn = false;
  MouseDownPosInCnvs = std::make_shared<TPt>();
  SetBGKColor();
  LabelZoom.SetTop(ToPixel(BBHelp.Top() + (BBHelp.Height() - LabelZoom.Height()) / 2.0));
  LabelCurrentLayer.SetTop(LabelZoom.Top());
  LabelZoom.SetText("");
  AcceptFileDrop(Deref(AnnotedType::AnnotedType()));
  // Laid out once for the size it was built with: sizing it later to that same size raises
  // no resize.
  DoResize();
}

// Closing the main window is quitting: the application asks about unsaved changes.
bool MW::Event_CancelClose(bool) { return App::Instance().DoClose(); }

void MW::Event_Resized() { DoResize(); }

// Start-up places the window before the window manager frames it, and the frame then takes
// its room from the canvas area. A picture fitted before that (a document named on the command
// line) is fitted again, as an open would fit it now: from its end points as read while the
// document is as opened, else carried over from the present fit. This is still the start-up's
// placement, not one of the user's resizes, which never refit.
void MW::Event_Framed() {
  // A picture that still fits would be fitted to the same size.
  if (!PictureLoaded || (Cnvs.Width() <= MaxCanvasWidth && Cnvs.Height() <= MaxCanvasHeight)) return;
  TAnnoted& doc = Deref(Annotate::Annoted);
  if (!PutBackPointsAsRead()) {
    const Picture& fitted = Deref(doc.APicture);
    // The end points are canvas pixels of the present fit, as a saved document's are of its own.
    doc.FittedWhenSaved = {fitted.Width(), fitted.Height()};
  }
  ShowDocumentOfFile(Annotate::CurrentMetaFileFolderItem);
}

void MW::KeepPointsAsRead() {
  pointsAsRead_.reset();
  if (Visible()) return;
  const TAnnoted& doc = Deref(Annotate::Annoted);
  PointsAsRead kept{Annotate::Annoted, {}, doc.FittedWhenSaved};
  ForEachEndPoint(doc, [&](const std::shared_ptr<TPt>& p) { kept.Points.push_back(p ? CopyOf(p) : nullptr); });
  pointsAsRead_ = std::move(kept);
}

bool MW::PutBackPointsAsRead() {
  if (!pointsAsRead_ || pointsAsRead_->Document.lock() != Annotate::Annoted) return false;
  TAnnoted& doc = Deref(Annotate::Annoted);
  if (pointsAsRead_->Points.size() != 2 * doc.Messages.size()) return false;
  auto kept = pointsAsRead_->Points.cbegin();
  ForEachEndPoint(doc, [&](const std::shared_ptr<TPt>& p) {
    if (p && *kept) p->Set(*kept);
    ++kept;
  });
  doc.FittedWhenSaved = pointsAsRead_->Fitted;
  return true;
}

void MW::DoResize() {
  // A window smaller than the toolbar and margins still gets a canvas area of one pixel, so
  // that the ratio and the fit of a picture stay defined.
  MaxCanvasWidth = std::max(Int32::Sub(Width(), 40), 1);
  MaxTopCanvas = BBOpen.Top() + BBOpen.Height() + 10;
  MaxCanvasHeight = std::max(Int32::Sub(Int32::Sub(Height(), MaxTopCanvas), 20), 1);
  RapportWsurHduCanvas = static_cast<double>(MaxCanvasWidth) / static_cast<double>(MaxCanvasHeight);

  const std::array<RectControl*, 12> toolbar = {&BBNew,   &BBOpen, &BBRecents,    &BBBackground, &BBSave,  &BBSaveAs,
                                                &BBPrint, &CBgk,   &BBHasChanged, &BBUpdate,     &BBPrefs, &BBHelp};
  int32_t left = kToolbarLeft;
  for (RectControl* control : toolbar) {
    control->SetLeft(left);
    control->SetTop(kToolbarTop);
    left = left + control->Width() + kToolbarGap;
  }
  // The changed indicator is centred on the swatch.
  BBHasChanged.SetTop(ToPixel(CBgk.Top() + (CBgk.Height() - BBHasChanged.Height()) / 2.0));
  CentreInCanvasArea(Cnvs0);
  CentreInCanvasArea(Cnvs);
}

// A canvas larger than the area (the window was made smaller after the picture was fitted)
// starts at the area's corner and shows only what the area holds: it never reaches over the
// toolbar. It keeps its size; the next fit makes it fit.
void MW::CentreInCanvasArea(RectControl& canvas) const {
  canvas.SetTop(std::max(ToPixel(MaxTopCanvas + (MaxCanvasHeight - canvas.Height()) / 2.0), MaxTopCanvas));
  canvas.SetLeft(std::max(ToPixel((MaxCanvasWidth - canvas.Width()) / 2.0 + kCanvasAreaLeft), kCanvasAreaLeft));
  canvas.ShowOnly(MaxCanvasWidth, MaxCanvasHeight);
}
