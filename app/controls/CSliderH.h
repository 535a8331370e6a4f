#pragma once
// A horizontal slider drawn from the interface pictures on one canvas: a track, a ruler with
// kTicks intervals, a pointer (highlighted while the mouse is over it) and a legend with the
// value and a unit, above (0) or below (1) the track. The value always follows the pointer's
// pixel position: it is computed at each paint of the canvas and reported by ValueChanged
// when it differs from the value reported last. Clicks and drags move the pointer; while the
// mouse is over the slider, "-" and "+" move it one tick. Resize configures the slider; until
// then it shows and reports nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Canvas.h"
#include "Color.h"
#include "ContainerControl.h"

class Picture;

class CSliderH : public ContainerControl {
public:
  CSliderH();

  Canvas& Cnvs() const { return cnvs_; }

  bool Launched = false;

  std::function<void(double value)> ValueChanged;

  // Track width, range, unit text, tick count and legend position (0 above, 1 below); then an
  // outline colour and, for decimal ranges, the legend's number format.
  void Resize(int32_t width, int32_t minimum, int32_t maximum, const std::string& unit, int32_t ticks,
              int32_t legendPosition, Color outlineColor);
  void Resize(int32_t width, double minimum, double maximum, const std::string& unit, int32_t ticks,
              int32_t legendPosition, const std::string& format);
  void Resize(int32_t width, double minimum, double maximum, const std::string& unit, int32_t ticks,
              int32_t legendPosition);
  void Resize(int32_t width, int32_t minimum, int32_t maximum, const std::string& unit, int32_t ticks,
              int32_t legendPosition);
  void Resize(int32_t width, double minimum, double maximum, const std::string& unit, int32_t ticks,
              int32_t legendPosition, const std::string& format, Color outlineColor);

  // Places the pointer for the value; what is then shown and reported is the value computed
  // back from the pointer's pixel position.
  void SetValue(int32_t value);
  void SetValue(double value);
  double GetValue() const;

private:
  static constexpr int32_t kInteger = 0;
  static constexpr int32_t kDecimal = 1;
  // The pointer's tip stands this far right of its left edge, over the track's start.
  static constexpr int32_t kPointerOffset = 8;

  struct Range {
    int32_t Type;
    double Minimum;
    double Maximum;
  };

  void Configure(int32_t width, const Range& range, const std::string& unit, int32_t ticks, int32_t legendPosition,
                 bool outline, Color outlineColor);
  void DefineSlider(int32_t width, int32_t legendPosition);
  void DrawRuler(int32_t height);
  std::string RangeText(double value);
  std::string LegendText() const;

  void Event_Open();
  void Event_Paint(const std::shared_ptr<::Graphics>& g);
  bool Event_KeyDown(const std::string& key);
  void Cnvs_Paint(const std::shared_ptr<::Graphics>& g);
  bool Cnvs_MouseDown(int32_t x, int32_t y);
  void Cnvs_MouseDrag(int32_t x, int32_t y);
  void Cnvs_MouseEnter();
  void Cnvs_MouseExit();
  void CheckPos(int32_t x);
  void ComputeAndReportValue();

  Canvas& cnvs_;
  int32_t Largeur = 0;
  std::shared_ptr<Picture> LineHor;
  int32_t Margin = 0;
  bool Outline = true;
  Color OutlineColor = Color::FromHex(0x7F7F7F);
  std::shared_ptr<Picture> Ruler;
  int32_t kTicks = 10;
  int32_t Pos = 0;
  bool PointeurOn = false;
  int32_t MinValueI = 0;
  int32_t MaxValueI = 0;
  int32_t Type = kInteger;
  std::string StrUnity;
  int32_t ValueI = 0;
  double ValueR = 0;
  double MinValueR = 0;
  double MaxValueR = 0;
  std::string XFormat = "-###.0##";
  int32_t LegPos = 0;
  int32_t Shift = 0;
  int32_t LastValueI = -12345678;
  double LastValueR = -0.123456;
};
