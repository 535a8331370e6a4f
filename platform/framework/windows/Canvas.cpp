#include "Canvas.h"

#include <QKeyEvent>
#include <QPainter>

#include "Graphics.h"
#include "MouseWidget.h"
#include "PaintSurface.h"
#include "Picture.h"
#include "PictureMemory.h"
#include "PictureQt.h"
#include "RaiseEvent.h"
#include "RuntimeDispatch.h"

class CanvasWidget : public MouseWidget {
public:
  explicit CanvasWidget(Canvas* canvas) : MouseWidget(canvas), canvas_(canvas) {}

protected:
  void paintEvent(QPaintEvent*) override {
    // A mask given to the backdrop since it was set: from the next repaint on, the window
    // beneath is painted first again.
    if (testAttribute(Qt::WA_OpaquePaintEvent) && !canvas_->CoveredByBackdrop()) {
      setAttribute(Qt::WA_OpaquePaintEvent, false);
      update();
    }
    QPainter painter(this);
    canvas_->PaintOnScreen(painter);
  }
  bool event(QEvent* event) override {
    const bool handled = MouseWidget::event(event);
    if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Show)
      RunGuarded([this] { canvas_->FollowScreenScale(); });
    return handled;
  }
  void keyPressEvent(QKeyEvent* event) override {
    event->setAccepted(RaiseQuestion(canvas_->KeyDown, event->text().toStdString()));
  }

private:
  Canvas* canvas_;
};

namespace {
// A clear image of that size at a pixel ratio; null when none can be made.
QImage ClearImage(QSize size, double pixelRatio) {
  // A widget's sides are within 2^24, four times that within an int.
  const auto width = static_cast<int>(PixelsAtRatio(size.width(), pixelRatio));
  const auto height = static_cast<int>(PixelsAtRatio(size.height(), pixelRatio));
  QImage image = NewPictureImage(width, height, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(SurfaceRatio(pixelRatio));
  image.fill(Qt::transparent);
  return image;
}

double ScreenRatio(const QWidget& widget) { return SurfaceRatio(widget.devicePixelRatioF()); }
}  // namespace

Canvas::Canvas() : RectControl(new CanvasWidget(this)) {
  const double ratio = ScreenRatio(*Widget());
  backing_ = std::make_shared<PaintSurface>(ClearImage(Widget()->size(), ratio), ratio);
  // The backing image may outlive the canvas in a Graphics the application keeps.
  QPointer<QWidget> widget = Widget();
  backing_->SetChangeHook([widget](const QRect& where) {
    if (widget) widget->update(where);
  });
}

void Canvas::SetBackdrop(std::shared_ptr<Picture> backdrop) {
  backdrop_ = std::move(backdrop);
  ShowWindowBeneathWhereNeeded();
  Widget()->update();
}

bool Canvas::CoveredByBackdrop() const {
  return backdrop_ && !backdrop_->Mask(false) && backdrop_->Width() >= Width() && backdrop_->Height() >= Height();
}

// What the window beneath the canvas shows matters only where no opaque backdrop covers it:
// painting it under a covered canvas costs as much again as the canvas's own repaint.
void Canvas::ShowWindowBeneathWhereNeeded() { Widget()->setAttribute(Qt::WA_OpaquePaintEvent, CoveredByBackdrop()); }

std::shared_ptr<Graphics> Canvas::Graphics() {
  if (!graphics_) graphics_ = std::make_shared<::Graphics>(backing_);
  return graphics_;
}

void Canvas::Refresh() {
  // A Refresh from inside Paint would start Paint again without end.
  if (!painting_) {
    painting_ = true;
    backing_->ImageForWriting().fill(Qt::transparent);
    RaiseEvent(Paint, std::make_shared<::Graphics>(backing_));
    painting_ = false;
  }
  Widget()->update();
}

double Canvas::PixelRatio() const { return backing_->PixelRatio(); }

// A new size keeps what was drawn, from the top left corner.
void Canvas::SizeChanged() {
  ShowWindowBeneathWhereNeeded();
  const QSize size = Widget()->size();
  if (size == QSize(backing_->Width(), backing_->Height())) return;
  RemakeBacking(size, backing_->PixelRatio());
}

void Canvas::FollowScreenScale() {
  const double ratio = ScreenRatio(*Widget());
  if (ratio == backing_->PixelRatio()) return;
  RemakeBacking(Widget()->size(), ratio);
  if (ScaleChanged) RaiseEvent(ScaleChanged);
  else Refresh();
}

// What was drawn is kept, from the top left corner, scaled smoothly to a new ratio.
void Canvas::RemakeBacking(QSize size, double ratio) {
  QImage image = ClearImage(size, ratio);
  if (!image.isNull()) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(0, 0, backing_->Image());
  }
  backing_->Replace(std::move(image), ratio);
}

QImage Canvas::ScreenImage() const {
  QImage image = ClearImage(Widget()->size(), backing_->PixelRatio());
  if (!image.isNull()) {
    QPainter painter(&image);
    PaintOnScreen(painter);
  }
  return image;
}

void Canvas::PaintOnScreen(QPainter& painter) const {
  if (backdrop_) painter.drawImage(0, 0, PictureQt::MaskedImage(*backdrop_));
  painter.drawImage(0, 0, backing_->Image());
}
