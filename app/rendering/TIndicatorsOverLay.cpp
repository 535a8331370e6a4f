#include "TIndicatorsOverLay.h"

#include <algorithm>
#include <cmath>

#include "Graphics.h"
#include "Int32Math.h"
#include "Picture.h"
#include "RecordFields.h"
#include "RuntimeException.h"
#include "TFleche.h"
#include "TIndicatorsParameters.h"
#include "TTextAreaPict.h"

namespace {
constexpr Color kBlack{0, 0, 0};
// How much rounder the mask's corners are than the box's outline.
constexpr int32_t kMaskCornerExtra = 3;
constexpr int32_t kArrowRectGrowth = 12;

std::shared_ptr<TRect> NewRect(const std::shared_ptr<TPt>& lt, const std::shared_ptr<TPt>& rb) {
  auto r = std::make_shared<TRect>();
  r->Set(lt, rb);
  return r;
}

// Rows per span of drawn pixels: fewer rows fit a slanted arrow closer, more make fewer calls.
constexpr int32_t kSpanRows = 16;
// How far the arrow's border and antialiasing reach beyond an outline, with room to spare.
constexpr double kEdgeReach = 2;

struct Extent {
  double Left = HUGE_VAL;
  double Right = -HUGE_VAL;
  void Add(double x) {
    Left = std::min(Left, x);
    Right = std::max(Right, x);
  }
};

// Widens `e` to where a closed outline runs between the heights top and bottom. A shape's
// extent within a band of rows is that of its outline there, as every row through the shape
// crosses the outline on both sides.
template <class Outline>
void AddOutlineExtent(const Outline& outline, double top, double bottom, Extent& e) {
  for (size_t i = 0; i < outline.size(); ++i) {
    const auto& a = outline[i];
    const auto& b = outline[(i + 1) % outline.size()];
    if (std::max(a.Y, b.Y) < top || std::min(a.Y, b.Y) > bottom) continue;
    if (a.Y == b.Y) {
      e.Add(a.X);
      e.Add(b.X);
      continue;
    }
    const double t0 = std::clamp((top - a.Y) / (b.Y - a.Y), 0.0, 1.0);
    const double t1 = std::clamp((bottom - a.Y) / (b.Y - a.Y), 0.0, 1.0);
    e.Add(a.X + t0 * (b.X - a.X));
    e.Add(a.X + t1 * (b.X - a.X));
  }
}
}  // namespace

void TIndicatorsOverLay::Assign(const std::shared_ptr<TIndicatorsParameters>& style) {
  const TIndicatorsParameters& s = Deref(style);
  const TextBoxLook look = LookOf(s);
  Exist = true;
  Pi = NewPoint(100, 100);
  Pf = NewPoint(200, 70);
  if (laidOut_ == look) {
    // The text box is already this look's; only the public settings may have changed since.
    TextWidth = look.TextWidth;
    JustifType = look.JustifType;
  } else {
    TakeLook(look);
  }
  ArrowColor = s.ArrowColor;
  WithArrow = s.WithArrow;
  form = s.form;
  SetAllRects();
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
  Police = std::make_shared<TFont>();
  Police->Init();
  SetFont(look);
  TextAreaPict = std::make_shared<TTextAreaPict>();
  TextWidth = look.TextWidth;
  TextAreaPict->Margin = look.Margin;
  TextAreaPict->CornerRadius = look.CornerRadius;
  TextAreaPict->Form = look.Form;
  TextAreaPict->ArrowColor = look.ArrowColor;
  TextAreaPict->WithArrow = look.WithArrow;
  TextAreaPict->VerticalOffset = look.VerticalOffset;
  JustifType = look.JustifType;
  Police->Colour = look.TextColour;
  BColor = look.BColor;
  AColor = look.AColor;
  SetText(look.Texte);
}

void TIndicatorsOverLay::SetFont(const TextBoxLook& look) {
  Police->Size = look.FontSize;
  Police->Name = look.FontName;
  Police->Bold = look.Bold;
  Police->Italic = look.Italic;
  Police->UnderLine = look.UnderLine;
}

void TIndicatorsOverLay::SetText(const std::string& text) {
  Texte = text;
  TTextAreaPict& area = Deref(TextAreaPict);
  area.Init(Police, Texte, TextWidth);
  area.Wrap(JustifType);
  area.DrawText(BColor, area.Margin, AColor);
  TextePict = area.TextPict;
  laidOut_ = CurrentLook();
}

void TIndicatorsOverLay::SetAllRects() {
  const TPt& pi = Deref(Pi);
  const TPt& pf = Deref(Pf);
  // Without a box picture (one too large to make) the overlay has no size and draws nothing.
  const double halfW = TextePict ? TextePict->Width() / 2.0 : 0;
  const double halfH = TextePict ? TextePict->Height() / 2.0 : 0;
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
}

void TIndicatorsOverLay::SetPictAndMask() {
  LTtext = Deref(Pi).Operator_Subtract(FullRect->LeftTop);
  const int32_t width = FullRect->Width();
  const int32_t height = FullRect->Height();
  // New pictures are white: the background of the picture and the "not drawn" of the mask.
  FullPicture = TextePict ? NewPicture(width, height) : nullptr;
  FullMask = FullPicture ? NewPicture(width, height) : nullptr;
  drawnSpans_.clear();
  if (!FullMask) {
    FullPicture = nullptr;
    return;
  }
  std::vector<Outline> shapes;
  if (WithArrow) shapes.push_back(PaintArrow());
  if (form == 0 || form == 1) shapes.push_back(PaintTextBox());
  drawnSpans_ = SpansCovering(shapes, width, height);
}

std::vector<TIndicatorsOverLay::Span> TIndicatorsOverLay::SpansCovering(const std::vector<Outline>& shapes, int32_t width,
                                                                        int32_t height) {
  std::vector<Span> spans;
  for (int32_t top = 0; top < height; top += kSpanRows) {
    const int32_t bottom = std::min(top + kSpanRows, height);
    Extent e;
    for (const Outline& shape : shapes) AddOutlineExtent(shape, top - kEdgeReach, bottom + kEdgeReach, e);
    const int32_t left = std::max(0, ToPixel(std::floor(e.Left - kEdgeReach)));
    const int32_t right = std::min(width, ToPixel(std::ceil(e.Right + kEdgeReach)));
    if (left < right) spans.push_back({top, bottom, left, right});
  }
  return spans;
}

// The arrow from Pi to Pf, in its colour on the picture and in black on the mask; returns its
// outline in the picture. The text box, painted after it, covers its tail.
TIndicatorsOverLay::Outline TIndicatorsOverLay::PaintArrow() {
  const std::shared_ptr<TPt> d = Pf->Operator_Subtract(Pi);
  auto arrow = std::make_shared<TFleche>();
  arrow->Create(ToPixel(d->Len()));
  arrow->SetColor(ArrowColor);
  arrow->Scale = 1;
  arrow->Rotation = std::atan2(static_cast<double>(d->y), static_cast<double>(d->x));
  const std::shared_ptr<TPt> tip = d->Operator_Add(Pi)->Operator_Subtract(FullRect->LeftTop);
  arrow->Draw(FullPicture->Graphics(), tip);
  arrow->SetColor(kBlack);
  arrow->Draw(FullMask->Graphics(), tip);
  const double c = std::cos(arrow->Rotation);
  const double s = std::sin(arrow->Rotation);
  Outline outline;
  for (const auto& p : arrow->APt) outline.push_back({tip->x + c * p->x - s * p->y, tip->y + s * p->x + c * p->y});
  return outline;
}

// The text box centred on Pi, and its shape in black on the mask; returns the box's outline.
TIndicatorsOverLay::Outline TIndicatorsOverLay::PaintTextBox() {
  const int32_t w = TextePict->Width();
  const int32_t h = TextePict->Height();
  const int32_t x = ToPixel(LTtext->x - w / 2.0);
  const int32_t y = ToPixel(LTtext->y - h / 2.0);
  FullPicture->Graphics()->DrawPicture(TextePict, x, y);
  Graphics& mask = *FullMask->Graphics();
  mask.ForeColor = kBlack;
  if (form == 0) {
    const int32_t r = Int32::Add(TextAreaPict->CornerRadius, kMaskCornerExtra);
    mask.FillRoundRect(x, y, w, h, r, r);
  } else {
    mask.FillOval(x, y, w, h);
  }
  const double left = x;
  const double top = y;
  const double right = left + w;
  const double bottom = top + h;
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

std::shared_ptr<Picture> TIndicatorsOverLay::FullPict() {
  SetAllRects();
  const PictureSource source{.TextBox = TextePict,
                             .Form = form,
                             .WithArrow = WithArrow,
                             .ArrowColor = ArrowColor,
                             .CornerRadius = Deref(TextAreaPict).CornerRadius,
                             .Xi = Pi->x,
                             .Yi = Pi->y,
                             .Xf = Pf->x,
                             .Yf = Pf->y};
  if (rendered_ != source) {
    SetPictAndMask();
    if (FullPicture) FullPicture->SetMask(FullMask);
    rendered_ = source;
  }
  return FullPicture;
}

void TIndicatorsOverLay::Go(const std::shared_ptr<Graphics>& backG, const std::shared_ptr<Graphics>& cnvG) {
  Graphics& back = Deref(backG);
  Graphics& canvas = Deref(cnvG);
  const std::shared_ptr<Picture> picture = FullPict();
  if (!picture) return;
  DrawOnto(back, picture);
  DrawOnto(canvas, picture);
}

// FullPict at FullRect's corner, as far as its mask draws anything.
void TIndicatorsOverLay::DrawOnto(Graphics& g, const std::shared_ptr<Picture>& picture) const {
  const TPt& at = Deref(FullRect->LeftTop);
  for (const Span& s : drawnSpans_) {
    const int32_t w = s.Right - s.Left;
    const int32_t h = s.Bottom - s.Top;
    g.DrawPicture(picture, Int32::Add(at.x, s.Left), Int32::Add(at.y, s.Top), w, h, s.Left, s.Top, w, h);
  }
}

std::shared_ptr<Picture> TIndicatorsOverLay::Go1(int32_t canvasWidth, int32_t canvasHeight,
                                                 const std::shared_ptr<Picture>& sample,
                                                 const std::shared_ptr<Graphics>& canvasG) {
  Graphics& canvas = Deref(canvasG);
  const std::shared_ptr<Picture> picture = FullPict();
  auto backdrop = std::make_shared<Picture>(canvasWidth, canvasHeight);
  Graphics& g = *backdrop->Graphics();
  g.DrawPicture(sample, 0, 0);
  if (picture) {
    DrawOnto(g, picture);
    DrawOnto(canvas, picture);
  }
  return backdrop;
}
