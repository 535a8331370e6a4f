#pragma once
// A surface the application draws on. It owns a backing image: Refresh clears it (to
// transparent), runs the Paint event with a Graphics on it and schedules a repaint; Paint runs
// only from Refresh. Graphics() draws straight into the image, so drawing outside Paint shows
// at the next repaint of the part drawn into. A repaint only draws pictures to the screen, by
// reference: the Backdrop at its own size, then the backing image over it. So the Backdrop
// shows wherever nothing was drawn, what is drawn into the Backdrop picture shows at the next
// repaint, and the window shows through where neither covers. A new size keeps what was
// drawn, from the top left corner.
//
// On a screen that Qt scales, the backing image has the screen's own pixels (Picture.h): what
// is drawn into it comes out at the screen's resolution, and a backdrop made at the same pixel
// ratio is shown pixel for pixel. Sizes and coordinates stay the program's pixels. Shown on a
// screen of another scale, the canvas makes its backing image again at that screen's ratio,
// keeping what was drawn, and raises ScaleChanged for the application to draw again at it; a
// canvas without that handler is refreshed.

#include <QSize>

#include <memory>
#include <string>

#include "MouseEvents.h"
#include "RectControl.h"

class Graphics;
class PaintSurface;
class Picture;
class QImage;
class QPainter;
class CanvasWidget;

class Canvas : public RectControl, public MouseEvents {
public:
  Canvas();

  std::shared_ptr<Picture> Backdrop() const { return backdrop_; }
  void SetBackdrop(std::shared_ptr<Picture> backdrop);

  // Draws into the backing image; the same object on every call, so its settings persist.
  std::shared_ptr<::Graphics> Graphics();
  void Refresh() override;

  // The screen's pixels along each side of each of the program's, as the backing image has them.
  double PixelRatio() const;

  std::function<void(const std::shared_ptr<::Graphics>& g)> Paint;
  std::function<void()> ScaleChanged;
  // The key's text; true when the key was handled.
  std::function<bool(const std::string& key)> KeyDown;

  // For the platform and its tests: the backing image, and what a repaint shows.
  const PaintSurface& Backing() const { return *backing_; }
  QImage ScreenImage() const;

protected:
  void SizeChanged() override;

private:
  friend class CanvasWidget;
  void PaintOnScreen(QPainter& painter) const;
  // Makes the backing image again at the pixel ratio of the screen the canvas is shown on, when
  // it has another.
  void FollowScreenScale();
  // The backing image at that size and ratio, holding what was drawn.
  void RemakeBacking(QSize size, double ratio);
  // An opaque backdrop at least as large as the canvas: nothing of the window shows through.
  bool CoveredByBackdrop() const;
  void ShowWindowBeneathWhereNeeded();

  std::shared_ptr<PaintSurface> backing_;
  std::shared_ptr<::Graphics> graphics_;
  std::shared_ptr<Picture> backdrop_;
  bool painting_ = false;
};
