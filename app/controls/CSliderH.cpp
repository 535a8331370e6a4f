/*
 * Draws a horizontal slider and derives its value from the pointer's position. The Resize
 * overloads all end in Configure, which stores the range, builds the track and ruler pictures,
 * puts the pointer at the left and sets Launched; until then painting and keys do nothing. Mouse,
 * keys and SetValue move Pos and ask for a repaint. The repaint turns Pos, measured against
 * Largeur, into the value and tells the owner, so a move is reported only once the canvas is
 * painted.
 */
#include "CSliderH.h"

#include <algorithm>

#include "Graphics.h"
#include "Int32Math.h"
#include "InterfacePictures.h"
#include "NumberText.h"
#include "Picture.h"
#include "RuntimeException.h"

namespace {
// Widths at or below this leave no middle piece for the track.
constexpr int32_t kSmallestTrack = 17;
}  // namespace

CSliderH::CSliderH() : cnvs_(AddControl<Canvas>("Cnvs")) {
  SetWidth(300);
  SetHeight(48);
  cnvs_.SetLeft(20);
  cnvs_.SetTop(14);
  cnvs_.SetWidth(260);
  cnvs_.SetHeight(24);
  cnvs_.Paint = [this](const std::shared_ptr<::Graphics>& g) { Cnvs_Paint(g); };
  cnvs_.MouseDown = [this](int32_t x, int32_t y) { return Cnvs_MouseDown(x, y); };
  cnvs_.MouseDrag = [this](int32_t x, int32_t y) { Cnvs_MouseDrag(x, y); };
  cnvs_.MouseEnter = [this] { Cnvs_MouseEnter(); };
  cnvs_.MouseExit = [this] { Cnvs_MouseExit(); };
  Open = [this] { Event_Open(); };
  Paint = [this](const std::shared_ptr<::Graphics>& g) { Event_Paint(g); };
  KeyDown = [this](const std::string& key) { return Event_KeyDown(key); };
}

// Undoes an earlier launch, so a Resize overload has to be called after Open for the slider to
// appear.
void CSliderH::Event_Open() { Launched = false; }

void CSliderH::Resize(int32_t width, int32_t minimum, int32_t maximum, const std::string& unit, int32_t ticks,
                      int32_t legendPosition, Color outlineColor) {
  Configure(width, {kInteger, double(minimum), double(maximum)}, unit, ticks, legendPosition, true, outlineColor);
}

void CSliderH::Resize(int32_t width, double minimum, double maximum, const std::string& unit, int32_t ticks,
                      int32_t legendPosition, const std::string& format) {
  // Set before Configure, which measures the range texts with this format.
  XFormat = format;
  Configure(width, {kDecimal, minimum, maximum}, unit, ticks, legendPosition, false, Color::FromHex(0x7F7F7F));
}

void CSliderH::Resize(int32_t width, double minimum, double maximum, const std::string& unit, int32_t ticks,
                      int32_t legendPosition) {
  Resize(width, minimum, maximum, unit, ticks, legendPosition, std::string("-#####.0###"));
}

void CSliderH::Resize(int32_t width, int32_t minimum, int32_t maximum, const std::string& unit, int32_t ticks,
                      int32_t legendPosition) {
  Configure(width, {kInteger, double(minimum), double(maximum)}, unit, ticks, legendPosition, false,
            Color::FromHex(0x7F7F7F));
}

void CSliderH::Resize(int32_t width, double minimum, double maximum, const std::string& unit, int32_t ticks,
                      int32_t legendPosition, const std::string& format, Color outlineColor) {
  XFormat = format;
  Configure(width, {kDecimal, minimum, maximum}, unit, ticks, legendPosition, true, outlineColor);
}

// The last value reported is kept: the repaint reports the minimum only when it differs.
void CSliderH::Configure(int32_t width, const Range& range, const std::string& unit, int32_t ticks,
                         int32_t legendPosition, bool outline, Color outlineColor) {
  Outline = outline;
  OutlineColor = outlineColor;
  // Set before RangeText is called below, which formats by it.
  Type = range.Type;
  ::Graphics& g = *cnvs_.Graphics();
  const double widest = std::max(g.StringWidth(RangeText(range.Maximum)), g.StringWidth(RangeText(range.Minimum)));
  // At least one interval, since DrawRuler and Event_KeyDown divide by kTicks.
  kTicks = std::max(ticks, 1);
  Margin = 3;
  // The track is as wide as the widest of the width asked for, the longer range text and 17, so
  // the middle piece, 16 narrower, keeps at least one pixel.
  DefineSlider(std::max({width, ToPixel(widest), kSmallestTrack}), legendPosition);
  StrUnity = unit;
  // Each kind keeps its own range.
  if (Type == kInteger) {
    MinValueI = ToPixel(range.Minimum);
    MaxValueI = ToPixel(range.Maximum);
  } else {
    MinValueR = range.Minimum;
    MaxValueR = range.Maximum;
  }
  Pos = 0;
  // Only now do the pictures exist that painting needs.
  Launched = true;
  Refresh();
}

std::string CSliderH::RangeText(double value) {
  return Type == kInteger ? Str(ToPixel(value)) : Format(value, XFormat);
}

void CSliderH::DefineSlider(int32_t width, int32_t legendPosition) {
  Picture& middle = Deref(LineHorM());
  const int32_t H = middle.Height();
  ::Graphics& g = *cnvs_.Graphics();
  g.TextSize = 12;
  const int32_t TH = g.TextHeight();

  cnvs_.SetLeft(Margin);
  cnvs_.SetTop(Margin);
  // The canvas is wider than the track by the right end piece; Largeur holds the track alone, the
  // distance Pos can travel.
  cnvs_.SetWidth(Int32::Add(width, Deref(LineRight()).Width()));
  Largeur = width;

  // The middle piece is stretched once here rather than at each paint: a width of 300 gives a
  // piece of 284.
  LineHor = std::make_shared<Picture>(width - 16, H);
  LineHor->Graphics()->DrawPicture(LineHorM(), 0, 0, width - 16, H, 0, 0, middle.Width(), H);
  // The stretched piece keeps the transparency of the original.
  LineHor->Mask()->Graphics()->DrawPicture(middle.Mask(), 0, 0, width - 16, H, 0, 0, middle.Width(), H);

  LegPos = legendPosition;
  if (LegPos == 0 || LegPos == 1) {
    // Room for two thirds of the track's height, one text line and one pixel: H 24 and TH 15 give
    // 32. Shift then moves the track down by 8 when the legend is above it (0) and by nothing when
    // it is below (1). Other positions have no legend and leave both values as they were.
    cnvs_.SetHeight(ToPixel(2.0 * H / 3 + TH + 1));
    Shift = LegPos == 1 ? 0 : cnvs_.Height() - H;
  }
  DrawRuler(H);

  SetWidth(Int32::Add(cnvs_.Width(), 2 * Margin));
  SetHeight(Int32::Add(cnvs_.Height(), 2 * Margin));
}

// The ruler is transparent but for its line and ticks. The last tick lies on the ruler's last
// column.
void CSliderH::DrawRuler(int32_t H) {
  Ruler = std::make_shared<Picture>(Largeur, ToPixel(H / 3.0));
  if (LegPos != 0 && LegPos != 1) return;
  Ruler->SetMask(std::make_shared<Picture>(Ruler->Width(), Ruler->Height()));
  // With H 24 and the legend below, the line lies on row 1 and the ticks reach row 6; with the
  // legend above, the line lies on row 7 and the ticks reach up to row 1.
  const int32_t line = LegPos == 1 ? 1 : ToPixel(H / 3.0 - 1);
  const int32_t tickEnd = LegPos == 1 ? ToPixel(H / 3.0 - 2) : 1;
  for (const std::shared_ptr<::Graphics>& g : {Ruler->Graphics(), Ruler->Mask()->Graphics()}) {
    g->ForeColor = Color::FromHex(0x000000);
    g->PenWidth = 1;
    g->PenHeight = 1;
    g->DrawLine(0, line, Largeur, line);
    for (int32_t i = 0; i <= kTicks; ++i) {
      // Both ends get a tick, so there are kTicks + 1 marks: a Largeur of 101 with 4 ticks puts
      // them at 0, 25, 50, 75 and 100.
      const int32_t x = ToPixel(double(i) * (Largeur - 1) / kTicks);
      g->DrawLine(x, line, x, tickEnd);
    }
  }
}

void CSliderH::Event_Paint(const std::shared_ptr<::Graphics>& g) {
  if (!Launched || !Outline) return;
  ::Graphics& surface = Deref(g);
  surface.ForeColor = OutlineColor;
  surface.PenWidth = 1;
  surface.PenHeight = 1;
  surface.DrawRoundRect(0, 0, Width(), Height(), 2 * Margin, 2 * Margin);
}

// Drawing a missing interface picture raises the platform's nil-object error.
void CSliderH::Cnvs_Paint(const std::shared_ptr<::Graphics>& g) {
  if (!Launched) return;
  ::Graphics& surface = Deref(g);
  const bool withLegend = LegPos == 0 || LegPos == 1;
  const Picture& left = Deref(LineLeft());
  if (withLegend) {
    surface.DrawPicture(LineLeft(), 0, Shift);
    surface.DrawPicture(LineHor, left.Width(), Shift);
    surface.DrawPicture(LineRight(), left.Width() + Deref(LineHor).Width(), Shift);
    surface.DrawPicture(Ruler, 8, LegPos == 0 ? Shift + 16 : Shift);
  }
  if (LegPos == 1) surface.DrawPicture(PointeurOn ? PointeurUpOn() : PointeurUp(), Pos, 0);
  else surface.DrawPicture(PointeurOn ? PointeurDownOn() : PointeurDown(), Pos, ToPixel(left.Height() / 3.0));
  // Comes before the legend, which shows the value computed here, and before the return, so that a
  // slider without a legend reports too.
  ComputeAndReportValue();
  if (!withLegend) return;
  surface.TextSize = 12;
  const std::string text = LegendText();
  // Centred over the ruler, which is drawn from column 8.
  const int32_t x = ToPixel((Deref(Ruler).Width() - surface.StringWidth(text)) / 2 + 8);
  const int32_t baseline = LegPos == 0 ? surface.TextAscent()
                                       : cnvs_.Height() + surface.TextAscent() - surface.TextHeight();
  surface.DrawString(text, x, baseline);
}

// The report is recorded before the owner hears it, so that a repaint caused by the owner's
// handler does not report the same value again.
void CSliderH::ComputeAndReportValue() {
  // Pos runs from 0 to Largeur, both included, so both ends of the range can be reached. With a
  // range of 0 to 200 and a Largeur of 100, Pos 25 gives 50.
  const double fraction = double(Pos) / Largeur;
  if (Type == kInteger) {
    // The subtraction is done in double, so a range wider than Int32 does not overflow.
    ValueI = ToPixel(MinValueI + fraction * (double(MaxValueI) - MinValueI));
    if (ValueI == LastValueI) return;
    LastValueI = ValueI;
    if (ValueChanged) ValueChanged(ValueI);
  } else {
    ValueR = MinValueR + fraction * (MaxValueR - MinValueR);
    if (ValueR == LastValueR) return;
    LastValueR = ValueR;
    if (ValueChanged) ValueChanged(ValueR);
  }
}

std::string CSliderH::LegendText() const {
  if (Type == kInteger) return StrUnity.empty() ? Str(ValueI) : Str(ValueI) + " " + StrUnity;
  return StrUnity.empty() ? Str(ValueR) : Format(ValueR, XFormat) + " " + StrUnity;
}

// Turns a canvas column into a pointer position and holds it on the track: with an offset of 8,
// column 58 gives 50, column 3 gives 0, and columns beyond the end give Largeur.
void CSliderH::CheckPos(int32_t x) { Pos = std::clamp(Int32::Sub(x, kPointerOffset), 0, std::max(Largeur, 0)); }

// The slider takes the keyboard focus when clicked, not when the mouse passes over it: the
// field being typed in keeps it (and gives no warning) while the mouse only moves.
bool CSliderH::Cnvs_MouseDown(int32_t x, int32_t) {
  cnvs_.SetFocus();
  CheckPos(x);
  Refresh();
  return true;
}

void CSliderH::Cnvs_MouseDrag(int32_t x, int32_t) {
  CheckPos(x);
  Refresh();
}

void CSliderH::Cnvs_MouseEnter() {
  PointeurOn = true;
  Refresh();
}

void CSliderH::Cnvs_MouseExit() {
  PointeurOn = false;
  Refresh();
}

// One tick down or up; the key is never consumed. The steps use Largeur / kTicks, the drawn
// ticks (Largeur - 1) / kTicks.
bool CSliderH::Event_KeyDown(const std::string& key) {
  // PointeurOn is true from the mouse's entry to its exit, so the keys work only while the mouse
  // is over the canvas.
  if (!PointeurOn || !Launched) return false;
  if (key == "-") {
    int32_t c = ToPixel(double(Pos) * kTicks / Largeur);
    // A pointer exactly on a tick goes to the one before, any other to the tick found. With a
    // Largeur of 100 and 4 ticks, 50 goes to 25 and 60 to 50.
    if (double(c) * Largeur / kTicks == Pos) --c;
    Pos = ToPixel(double(c) * Largeur / kTicks);
  } else if (key == "+") {
    // Taken from Pos + 8: a pointer just before a tick moves past it to the next one.
    const double b = ToPixel((double(Pos) + kPointerOffset) * kTicks / Largeur);
    // With the same track 50 goes to 75. From 100 this gives 125, which the clamp below brings
    // back to 100.
    Pos = ToPixel((b + 1) * Largeur / kTicks);
  } else {
    return false;
  }
  // CheckPos subtracts the offset, so it is added first; what remains is the clamp to the track.
  CheckPos(Int32::Add(Pos, kPointerOffset));
  Refresh();
  return false;
}

// Works through the pointer: 50 in a range of 0 to 200 puts Pos at 25 on a track of 100, and the
// next paint computes the value again from there and reports it if it differs from the last one
// reported. A range of no width puts the pointer at the left instead of dividing by zero. The
// value has to lie within the range, as Pos is not clamped here.
void CSliderH::SetValue(int32_t value) {
  ValueI = value;
  const double span = double(MaxValueI) - MinValueI;
  Pos = span == 0 ? 0 : ToPixel((double(value) - MinValueI) * Largeur / span);
  Refresh();
}

// Reads the decimal range, so it belongs to a slider last set up through a Resize overload with
// double limits.
void CSliderH::SetValue(double value) {
  ValueR = value;
  const double span = MaxValueR - MinValueR;
  Pos = span == 0 ? 0 : ToPixel((value - MinValueR) * Largeur / span);
  Refresh();
}

// After a mouse or key move this still gives the former value until the canvas has been painted.
double CSliderH::GetValue() const { return Type == kInteger ? ValueI : ValueR; }
