#include "TIndicatorsOverLay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <tuple>

#include "Graphics.h"
#include "Int32Math.h"
#include "MemoryHeadroom.h"
#include "Picture.h"
#include "RecordFields.h"
#include "RenderedForms.h"
#include "RuntimeException.h"
#include "TFleche.h"
#include "TIndicatorsParameters.h"
#include "TTextAreaPict.h"

namespace {
constexpr Color kBlack{0, 0, 0};
// How much rounder the mask's corners are than the box's outline.
constexpr int32_t kMaskCornerExtra = 3;
constexpr int32_t kArrowRectGrowth = 12;
constexpr int64_t kBytesPerPixel = 4;
// Address space left free beside a box being laid out or rendered, for the font and text
// engines, which do not survive a failed allocation.
constexpr int64_t kTextEngineMargin = int64_t{16} << 20;
// What laying out a box takes at most as the text engine works, counted as box bytes.
constexpr int64_t kLayoutBytes = int64_t{64} << 10;

// Raises OutOfMemoryException unless there is room for a box of at most `boxBytes`, its mask
// and the two composed, and for the text engine's own needs. Asked every few megabytes of
// boxes on each thread, as asking costs two system calls.
void RequireRoomFor(int64_t boxBytes) {
  thread_local int64_t sinceAsked = kTextEngineMargin;
  sinceAsked += 3 * boxBytes;
  if (sinceAsked < kTextEngineMargin / 4) return;
  if (!AddressSpaceToSpare(3 * boxBytes + kTextEngineMargin)) throw OutOfMemoryException("Not enough memory to render a text box");
  sinceAsked = 0;
}

// The bytes that what takes `bytes` at the program's pixels takes at a pixel ratio, give or take
// a row and a column.
int64_t BytesAt(int64_t bytes, double ratio) {
  const double scaled = std::ceil(static_cast<double>(bytes) * ratio * ratio);
  constexpr auto kMost = std::numeric_limits<int64_t>::max();
  return scaled >= static_cast<double>(kMost) ? kMost : static_cast<int64_t>(scaled);
}

std::shared_ptr<TRect> NewRect(const std::shared_ptr<TPt>& lt, const std::shared_ptr<TPt>& rb) {
  auto r = std::make_shared<TRect>();
  r->Set(lt, rb);
  return r;
}
}  // namespace

TIndicatorsOverLay::~TIndicatorsOverLay() { RenderedForms::Forget(this); }

void TIndicatorsOverLay::Assign(const std::shared_ptr<TIndicatorsParameters>& style) { AssignLook(Deref(style), nullptr); }

void TIndicatorsOverLay::Assign(const std::shared_ptr<TIndicatorsParameters>& style, Rendering&& ahead) {
  AssignLook(Deref(style), &ahead);
}

void TIndicatorsOverLay::AssignLook(const TIndicatorsParameters& s, Rendering* ahead) {
  const TextBoxLook look = LookOf(s);
  Exist = true;
  Pi = NewPoint(100, 100);
  Pf = NewPoint(200, 70);
  if (laidOut_ == look) {
    // The text box is already this look's; only the public settings may have changed since.
    TextWidth = look.TextWidth;
    JustifType = look.JustifType;
  } else if (ahead && ahead->look_ == look) {
    LetGoOfBox();
    Adopt(look, std::move(ahead->made_));
  } else {
    TakeLook(look);
  }
  ArrowColor = s.ArrowColor;
  WithArrow = s.WithArrow;
  form = s.form;
  SetAllRects();
}

TIndicatorsOverLay::Rendering TIndicatorsOverLay::LayOut(const TIndicatorsParameters& style) {
  Rendering rendering;
  rendering.look_ = LookOf(style);
  rendering.made_ = LayOutBox(*rendering.look_);
  return rendering;
}

TIndicatorsOverLay::TextBoxLook TIndicatorsOverLay::LookOf(const TIndicatorsParameters& s) {
  const TFont& font = Deref(s.TextFont);
  TextBoxLook look;
  look.Texte = s.Texte;
  look.FontName = font.Name;
  look.FontSize = std::clamp(font.Size, 0, RecordFields::MaxFontSize);
  look.Bold = font.Bold;
  look.Italic = font.Italic;
  look.UnderLine = font.UnderLine;
  look.TextColour = s.TextColorOn;
  look.TextWidth = std::clamp(s.TailleTexte, 1, RecordFields::MaxWrapWidth);
  look.JustifType = s.Justify;
  look.BColor = s.TextBackgroundColor;
  look.AColor = s.DecoColor;
  look.Margin = std::clamp(s.Margin, 0, RecordFields::MaxBoxMeasure);
  look.CornerRadius = std::clamp(s.CornerRadius, 0, RecordFields::MaxBoxMeasure);
  look.Form = s.form;
  look.ArrowColor = s.ArrowColor;
  look.WithArrow = s.WithArrow;
  look.VerticalOffset = std::clamp(s.VerticalOffset, -RecordFields::MaxVerticalOffset, RecordFields::MaxVerticalOffset);
  return look;
}

TIndicatorsOverLay::TextBoxLook TIndicatorsOverLay::CurrentLook() const {
  const TTextAreaPict& area = *TextAreaPict;
  return {.Texte = Texte,
          .FontName = Police->Name,
          .FontSize = Police->Size,
          .Bold = Police->Bold,
          .Italic = Police->Italic,
          .UnderLine = Police->UnderLine,
          .TextColour = Police->Colour,
          .TextWidth = TextWidth,
          .JustifType = JustifType,
          .BColor = BColor,
          .AColor = AColor,
          .Margin = area.Margin,
          .CornerRadius = area.CornerRadius,
          .Form = area.Form,
          .ArrowColor = area.ArrowColor,
          .WithArrow = area.WithArrow,
          .VerticalOffset = area.VerticalOffset};
}

void TIndicatorsOverLay::TakeLook(const TextBoxLook& look) {
  LetGoOfBox();
  Adopt(look, LayOutBox(look));
  if (BoxToRender()) RenderBox();
}

// Touches nothing but what it makes, so that boxes can be laid out on several threads at once.
TIndicatorsOverLay::MadeBox TIndicatorsOverLay::LayOutBox(const TextBoxLook& look) {
  RequireRoomFor(kLayoutBytes);
  MadeBox made;
  made.Police = std::make_shared<TFont>();
  TFont& font = *made.Police;
  font.Init();
  font.Size = look.FontSize;
  font.Name = look.FontName;
  font.Bold = look.Bold;
  font.Italic = look.Italic;
  font.UnderLine = look.UnderLine;
  font.Colour = look.TextColour;
  made.Area = std::make_shared<TTextAreaPict>();
  TTextAreaPict& area = *made.Area;
  area.Margin = look.Margin;
  area.CornerRadius = look.CornerRadius;
  area.Form = look.Form;
  area.ArrowColor = look.ArrowColor;
  area.WithArrow = look.WithArrow;
  area.VerticalOffset = look.VerticalOffset;
  area.LargestBox = RenderedForms::kLargestBoxPixels;
  area.Init(made.Police, look.Texte, look.TextWidth);
  area.Wrap(look.JustifType);
  // Forms without a box keep the size of the layout's working picture, which is not drawn.
  if (const std::optional<TTextAreaPict::Size> box = area.BoxSize()) made.Size = BoxSize{box->Width, box->Height};
  else if (area.Form != 0 && area.Form != 1 && area.TextPict) made.Size = BoxSize{area.TextPict->Width(), area.TextPict->Height()};
  // The measuring surface goes; rendering the box makes a surface of its own.
  area.TextPict = nullptr;
  area.G = nullptr;
  return made;
}

void TIndicatorsOverLay::Adopt(const TextBoxLook& look, MadeBox made) {
  Police = std::move(made.Police);
  TextAreaPict = std::move(made.Area);
  Texte = look.Texte;
  TextWidth = look.TextWidth;
  JustifType = look.JustifType;
  BColor = look.BColor;
  AColor = look.AColor;
  boxSize_ = made.Size;
  box_ = std::move(made.Box);
  KeepBox();
  laidOut_ = look;
}

void TIndicatorsOverLay::SetText(const std::string& text) {
  Deref(TextAreaPict);
  Deref(Police);
  TextBoxLook look = CurrentLook();
  look.Texte = text;
  TakeLook(look);
}

void TIndicatorsOverLay::RenderBox() {
  RenderBoxAlone();
  KeepBox();
}

bool TIndicatorsOverLay::BoxToRender() const { return HasBox() && boxSize_.Width >= 1 && !BoxRenderedAtRatio(); }

bool TIndicatorsOverLay::BoxRenderedAtRatio() const { return box_ && box_->PixelRatio() == RenderedForms::PixelRatio(); }

void TIndicatorsOverLay::RenderBoxAlone() {
  const double ratio = RenderedForms::PixelRatio();
  RequireRoomFor(BytesAt(RenderedBytes(), ratio));
  TTextAreaPict& area = *TextAreaPict;
  area.PixelRatio = ratio;
  area.DrawText(BColor, area.Margin, AColor);
  box_ = FlattenBox(area, boxSize_);
}

void TIndicatorsOverLay::KeepRenderedBox() { KeepBox(); }

void TIndicatorsOverLay::KeepBox() {
  if (box_) RenderedForms::Keep(this, BytesAt(RenderedBytes(), box_->PixelRatio()), [this] { box_ = nullptr; });
}

std::shared_ptr<Picture> TIndicatorsOverLay::FlattenBox(TTextAreaPict& area, BoxSize size) {
  const std::shared_ptr<Picture> box = area.TextPict;
  area.TextPict = nullptr;
  area.G = nullptr;
  if (!box || (area.Form != 0 && area.Form != 1)) return nullptr;
  box->SetMask(BoxMask(area, size, box->Width(), box->Height(), box->PixelRatio()));
  return FlattenedPicture(box);
}

// Many boxes of a document share form, size and corners: their mask is drawn once and shared,
// by threads rendering boxes at once too. It is composed once before it is shared, which ends
// its drawing, so that those using it only read it.
std::shared_ptr<Picture> TIndicatorsOverLay::BoxMask(const TTextAreaPict& area, BoxSize size, int32_t width, int32_t height,
                                                     double ratio) {
  using Key = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, double>;
  // A handful of sizes is what a document has; beyond, the masks are drawn again.
  constexpr size_t kMostMasks = 64;
  static std::mutex guard;
  static auto* const masks = new std::map<Key, std::shared_ptr<Picture>>();
  const Key key{area.Form, size.Width, size.Height, area.CornerRadius, width, height, ratio};
  const std::lock_guard<std::mutex> lock(guard);
  if (const auto found = masks->find(key); found != masks->end()) return found->second;
  // A new picture is white: the surface shows through all over until the shape is filled.
  auto mask = std::make_shared<Picture>(width, height, ratio);
  FillBoxShape(*mask->Graphics(), area, size, 0, 0);
  auto composed = std::make_shared<Picture>(width, height, ratio);
  composed->SetMask(mask);
  FlattenedPicture(composed);
  if (masks->size() >= kMostMasks) masks->clear();
  return (*masks)[key] = mask;
}

// The surface shows through outside the box's shape, whose corners are a little rounder than
// the box's outline.
void TIndicatorsOverLay::FillBoxShape(Graphics& mask, const TTextAreaPict& area, BoxSize size, int32_t x, int32_t y) {
  mask.ForeColor = kBlack;
  if (area.Form == 0) {
    const int32_t r = Int32::Add(area.CornerRadius, kMaskCornerExtra);
    mask.FillRoundRect(x, y, size.Width, size.Height, r, r);
  } else {
    mask.FillOval(x, y, size.Width, size.Height);
  }
}

void TIndicatorsOverLay::LetGoOfBox() {
  box_ = nullptr;
  RenderedForms::Forget(this);
}

int64_t TIndicatorsOverLay::RenderedBytes() const {
  if (!TextAreaPict || (TextAreaPict->Form != 0 && TextAreaPict->Form != 1)) return 0;
  if (boxSize_.Width < 1 && !box_) return std::numeric_limits<int64_t>::max();
  const BoxSize kept = box_ ? BoxSize{box_->Width(), box_->Height()} : boxSize_;
  return int64_t{kept.Width} * kept.Height * kBytesPerPixel;
}

void TIndicatorsOverLay::SetAllRects() {
  const TPt& pi = Deref(Pi);
  const TPt& pf = Deref(Pf);
  // Without a box (one too large to make) the overlay has no size and draws nothing.
  const double halfW = boxSize_.Width / 2.0;
  const double halfH = boxSize_.Height / 2.0;
  LeftTopText = NewPoint(ToPixel(pi.x - halfW), ToPixel(pi.y - halfH));
  RightBottomText = NewPoint(ToPixel(pi.x + halfW), ToPixel(pi.y + halfH));
  LeftTopArrow = NewPoint(std::min(pi.x, pf.x), std::min(pi.y, pf.y));
  RightBottomArrow = NewPoint(std::max(pi.x, pf.x), std::max(pi.y, pf.y));
  TextRect = NewRect(LeftTopText, RightBottomText);
  ArrowRect = std::make_shared<TRect>();
  if (WithArrow) {
    ArrowRect->Set(LeftTopArrow, RightBottomArrow);
    ArrowRect->MakeGreater(kArrowRectGrowth, kArrowRectGrowth);
    FullRect = TextRect->UnionRect(ArrowRect);
  } else {
    FullRect = NewRect(LeftTopText, RightBottomText);
  }
  LTtext = Deref(Pi).Operator_Subtract(FullRect->LeftTop);
}

// The box centred on the text-box centre, its halves taken inside the full rectangle.
TPt TIndicatorsOverLay::BoxCorner() const {
  const TPt& corner = *FullRect->LeftTop;
  TPt at;
  at.x = Int32::Add(corner.x, ToPixel(LTtext->x - boxSize_.Width / 2.0));
  at.y = Int32::Add(corner.y, ToPixel(LTtext->y - boxSize_.Height / 2.0));
  return at;
}

TIndicatorsOverLay::ArrowPlace TIndicatorsOverLay::ArrowFromPiToPf() const {
  const std::shared_ptr<TPt> d = Pf->Operator_Subtract(Pi);
  return {ToPixel(d->Len()), std::atan2(static_cast<double>(d->y), static_cast<double>(d->x))};
}

std::shared_ptr<TFleche> TIndicatorsOverLay::Arrow(Color colour) const {
  const ArrowPlace place = ArrowFromPiToPf();
  auto arrow = std::make_shared<TFleche>();
  arrow->Create(place.Length);
  arrow->SetColor(colour);
  arrow->Scale = 1;
  arrow->Rotation = place.Rotation;
  return arrow;
}

// The arrow from Pi to Pf, cut at the full rectangle's edges, then the box over its tail; all
// of it moved by (-originX, -originY).
void TIndicatorsOverLay::DrawOnto(Graphics& g, int32_t originX, int32_t originY, Color arrowColour,
                                  const std::shared_ptr<Picture>& box, bool withArrow) {
  const TRect& full = *FullRect;
  const auto x = [originX](int32_t v) { return Int32::Sub(v, originX); };
  const auto y = [originY](int32_t v) { return Int32::Sub(v, originY); };
  if (withArrow && WithArrow)
    Arrow(arrowColour)->DrawWithin(g, TPt{x(Pf->x), y(Pf->y)}, x(full.LeftTop->x), y(full.LeftTop->y), full.Width(), full.Height());
  if (box) {
    const TPt at = BoxCorner();
    g.DrawPicture(box, x(at.x), y(at.y));
  }
}

bool TIndicatorsOverLay::PlaceToDraw() {
  SetAllRects();
  return boxSize_.Width >= 1;
}

bool TIndicatorsOverLay::ReadyToDraw() {
  if (!PlaceToDraw()) return false;
  if (BoxRenderedAtRatio()) KeepBox();
  else RenderBox();
  return true;
}

void TIndicatorsOverLay::DrawReady(Graphics& g) { DrawReady(g, Parts{}); }

void TIndicatorsOverLay::DrawReady(Graphics& g, Parts parts) {
  DrawOnto(g, 0, 0, ArrowColor, parts.Box && HasBox() ? box_ : nullptr, parts.Arrow);
}

TIndicatorsOverLay::Silhouette TIndicatorsOverLay::SilhouettePlaced() const {
  Silhouette silhouette;
  silhouette.Full = CanvasArea::Of(FullRect);
  silhouette.HasBox = HasBox() && boxSize_.Width >= 1;
  if (silhouette.HasBox) {
    const TPt at = BoxCorner();
    silhouette.Box = {at.x, at.y, int64_t{at.x} + boxSize_.Width, int64_t{at.y} + boxSize_.Height};
    // The corners as FillBoxShape draws them, each as wide and as high as the box allows.
    const double arc = form == 0 ? Int32::Add(TextAreaPict->CornerRadius, kMaskCornerExtra) / 2.0 : std::numeric_limits<double>::infinity();
    silhouette.CornerX = std::clamp(arc, 0.0, boxSize_.Width / 2.0);
    silhouette.CornerY = std::clamp(arc, 0.0, boxSize_.Height / 2.0);
  }
  silhouette.HasArrow = WithArrow;
  if (WithArrow) {
    const ArrowPlace place = ArrowFromPiToPf();
    silhouette.ArrowReach = TFleche::Reach(*Pf, place.Length, place.Rotation);
  }
  return silhouette;
}

TIndicatorsOverLay::Parts TIndicatorsOverLay::PartsShownOver(const Silhouette& silhouette, CoveredPixels& coveredAfter) {
  Parts parts{.Arrow = silhouette.HasArrow, .Box = silhouette.HasBox};
  // The box is drawn over the arrow: it is asked first.
  if (parts.Box) {
    parts.Box = !coveredAfter.Covers(silhouette.Box);
    if (parts.Box) CoverOpaqueBox(silhouette, coveredAfter);
  }
  if (parts.Arrow) {
    const auto& reach = silhouette.ArrowReach;
    parts.Arrow = !std::all_of(reach.begin(), reach.end(), [&](const CoveredPixels::Outline& o) { return coveredAfter.Covers(o, silhouette.Full); });
  }
  return parts;
}

// The mask is the box's shape filled, antialiased: only pixels wholly inside the shape are
// opaque whole. A pixel of margin more is left out all round.
void TIndicatorsOverLay::CoverOpaqueBox(const Silhouette& silhouette, CoveredPixels& covered) {
  const CanvasArea& box = silhouette.Box;
  const double height = static_cast<double>(box.Bottom - box.Top);
  const double rx = silhouette.CornerX, ry = silhouette.CornerY;
  for (int64_t row = 1; row + 1 < box.Bottom - box.Top; ++row) {
    // How far the row's edge farther from the box's middle lies inside a corner's rows.
    const double dy = std::max({ry - double(row), double(row + 1) - (height - ry), 0.0});
    if (dy > 0 && dy >= ry) continue;
    const double inset = dy > 0 ? rx * (1 - std::sqrt(1 - (dy / ry) * (dy / ry))) : 0;
    const auto margin = static_cast<int64_t>(std::ceil(inset)) + 1;
    covered.Cover(box.Top + row, box.Left + margin, box.Right - margin);
  }
}

void TIndicatorsOverLay::Draw(Graphics& first, Graphics* second, Parts parts) {
  if (!(parts.Box ? ReadyToDraw() : PlaceToDraw()) || (!parts.Arrow && !parts.Box)) return;
  DrawReady(first, parts);
  if (second) DrawReady(*second, parts);
}

std::shared_ptr<TRect> TIndicatorsOverLay::Bounds() {
  SetAllRects();
  return FullRect;
}

void TIndicatorsOverLay::Go(const std::shared_ptr<Graphics>& backG, const std::shared_ptr<Graphics>& cnvG) { Go(backG, cnvG, Parts{}); }

void TIndicatorsOverLay::Go(const std::shared_ptr<Graphics>& backG, const std::shared_ptr<Graphics>& cnvG, Parts parts) {
  Draw(Deref(backG), cnvG.get(), parts);
}

std::shared_ptr<Picture> TIndicatorsOverLay::Go1(int32_t canvasWidth, int32_t canvasHeight,
                                                 const std::shared_ptr<Picture>& sample,
                                                 const std::shared_ptr<Graphics>& canvasG) {
  Graphics& canvas = Deref(canvasG);
  // At the canvas's pixels, its box too.
  const RenderedForms::AtPixelRatio boxes(canvas.PixelRatio());
  auto backdrop = std::make_shared<Picture>(canvasWidth, canvasHeight, canvas.PixelRatio());
  backdrop->Graphics()->DrawPicture(sample, 0, 0);
  Draw(*backdrop->Graphics(), &canvas, Parts{});
  return backdrop;
}

std::shared_ptr<Picture> TIndicatorsOverLay::FullPict() {
  SetAllRects();
  if (boxSize_.Width < 1) return nullptr;
  const std::shared_ptr<Picture> picture = NewPicture(FullRect->Width(), FullRect->Height());
  const std::shared_ptr<Picture> mask = picture ? NewPicture(picture->Width(), picture->Height()) : nullptr;
  if (!mask) return nullptr;
  if (!BoxRenderedAtRatio()) RenderBox();
  const std::shared_ptr<Picture> box = HasBox() ? box_ : nullptr;
  const TPt& corner = *FullRect->LeftTop;
  DrawOnto(*picture->Graphics(), corner.x, corner.y, ArrowColor, box, true);
  DrawOnto(*mask->Graphics(), corner.x, corner.y, kBlack, nullptr, true);
  if (box) {
    const TPt at = BoxCorner();
    FillBoxShape(*mask->Graphics(), *TextAreaPict, boxSize_, Int32::Sub(at.x, corner.x), Int32::Sub(at.y, corner.y));
  }
  picture->SetMask(mask);
  return picture;
}
