#include "Graphics.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include <pthread.h>

#include "FigureShape.h"
#include "Int32Math.h"
#include "PaintSurface.h"
#include "Picture.h"
#include "PictureQt.h"
#include "RuntimeException.h"
#include "SystemFont.h"

namespace {
constexpr int kDefaultTextSize = 12;
// Glyphs beyond this size are no longer text anyone reads, only a way to exhaust memory.
constexpr int kLargestTextSize = 16384;
// Pictures of fewer pixels are drawn in bands of rows that Qt draws without its thread pool
// (Graphics::DrawPicture); larger ones gain from it.
constexpr double kThreadedBlendPixels = 512 * 1024;
constexpr double kBandRows = 64;
// Enough for every text of a large document; beyond it the widths are forgotten and measured again.
constexpr std::size_t kRememberedWidths = 100000;

QColor ToQColor(Color c, int alpha = 255) { return QColor(c.Red, c.Green, c.Blue, alpha); }

// An opacity in percent as a colour's alpha.
int PercentAsAlpha(double percent) { return std::clamp(ToPixel(percent * 255.0 / 100.0), 0, 255); }

QRectF Box(int32_t x, int32_t y, int32_t width, int32_t height) { return QRectF(x, y, width, height); }

// The tile of the grid that holds v.
int64_t FloorDiv(double v, int64_t tile) { return static_cast<int64_t>(std::floor(v / double(tile))); }

// The rectangle on which a stroke of the given width runs so that it stays inside the box.
QRectF StrokeLine(const QRectF& box, double stroke) {
  return box.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
}

QPainterPath RoundRectPath(const QRectF& rect, double radiusX, double radiusY) {
  QPainterPath path;
  path.addRoundedRect(rect, std::clamp(radiusX, 0.0, rect.width() / 2), std::clamp(radiusY, 0.0, rect.height() / 2));
  return path;
}

QPainterPath OvalPath(const QRectF& rect) {
  QPainterPath path;
  path.addEllipse(rect);
  return path;
}

// The segments joined in their order into one closed polygon; a segment that does not start
// where the previous one ended is joined to it by a straight edge.
QPainterPath Outline(const FigureShape& shape) {
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  for (const FigureSegment& s : shape.Segments()) {
    const QPointF from(s.X1, s.Y1);
    if (path.elementCount() == 0) path.moveTo(from);
    else if (path.currentPosition() != from) path.lineTo(from);
    path.lineTo(QPointF(s.X2, s.Y2));
  }
  path.closeSubpath();
  return path;
}

QFont MakeFont(const std::string& family, int pixels, bool bold, bool italic, bool underline) {
  QFont font(QString::fromStdString(family));
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  // Unhinted advances do not depend on the machine's font configuration.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// Qt copies the whole image when an image that a painter is open on is copied, even by a
// shared copy: a picture and its mask are read with their painters closed (drawing into them
// again opens new ones).
void ClosePainters(Picture& picture) {
  picture.Surface().EndPainting();
  if (const std::shared_ptr<Picture> mask = picture.Mask(false)) mask->Surface().EndPainting();
}

// A thread's own fonts. A C++ thread_local with a destructor registers it on the thread's
// first use, and the C library aborts the process when it has no memory left for that; these
// are kept under a key whose destructor runs when the thread ends, and a key that cannot be
// set is the not-enough-memory error.
template <class Fonts>
Fonts& ThreadFonts() {
  static const pthread_key_t key = [] {
    pthread_key_t made{};
    if (pthread_key_create(&made, [](void* fonts) { delete static_cast<Fonts*>(fonts); }) != 0)
      throw OutOfMemoryException("Not enough memory for a thread's fonts");
    return made;
  }();
  if (auto* fonts = static_cast<Fonts*>(pthread_getspecific(key))) return *fonts;
  auto fonts = std::make_unique<Fonts>();
  if (pthread_setspecific(key, fonts.get()) != 0) throw OutOfMemoryException("Not enough memory for a thread's fonts");
  return *fonts.release();
}

bool IsFinite(const FigureShape& s) {
  return std::isfinite(s.Rotation) && std::isfinite(s.Scale) && std::isfinite(s.X) && std::isfinite(s.Y);
}
}  // namespace

// Fonts are shared by every Graphics, with the widths measured in them: pictures are made anew
// on every redraw, and measuring the same texts again would be most of the work of laying them
// out.
struct Graphics::SharedFont {
  explicit SharedFont(const QFont& font) : Font(font), Metrics(font), WholeMetrics(font) {}
  QFont Font;
  QFontMetricsF Metrics;
  QFontMetrics WholeMetrics;
  std::unordered_map<std::string, double> Widths;
};

Graphics::Graphics(std::shared_ptr<PaintSurface> surface) : surface_(std::move(surface)) { Deref(surface_); }

Graphics::~Graphics() = default;

int32_t Graphics::Width() const { return surface_->Width(); }

int32_t Graphics::Height() const { return surface_->Height(); }

double Graphics::PixelRatio() const { return surface_->PixelRatio(); }

QPainter* Graphics::Painter() {
  QPainter* p = surface_->Painter();
  // The surface's one painter is shared by its graphics: each sets its own clip on it.
  if (!p) return p;
  if (clip_) p->setClipRect(QRect(clip_->X, clip_->Y, clip_->Width, clip_->Height));
  else if (p->hasClipping()) p->setClipping(false);
  return p;
}

Graphics::Clip Graphics::ClipTo(int32_t x, int32_t y, int32_t width, int32_t height) {
  // On the grid, then within the surface, so that no coordinate beyond it reaches Qt's
  // integer rectangles.
  const auto outTo = [](int64_t v, bool up) { return (FloorDiv(double(v), kClipTile) + (up && v % kClipTile ? 1 : 0)) * kClipTile; };
  const int64_t left = std::clamp<int64_t>(outTo(x, false), 0, Width());
  const int64_t top = std::clamp<int64_t>(outTo(y, false), 0, Height());
  const int64_t right = std::clamp<int64_t>(outTo(int64_t{x} + std::max(width, 0), true), left, Width());
  const int64_t bottom = std::clamp<int64_t>(outTo(int64_t{y} + std::max(height, 0), true), top, Height());
  clip_ = Clip{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right - left),
               static_cast<int32_t>(bottom - top)};
  return *clip_;
}

void Graphics::Unclip() { clip_.reset(); }

std::shared_ptr<Graphics> Graphics::Twin() {
  QImage& pixels = surface_->ImageForWriting();
  // An image on the same memory, which it does not own: drawing through it draws into the
  // surface's pixels.
  QImage same = pixels.isNull() ? QImage() : QImage(pixels.bits(), pixels.width(), pixels.height(), pixels.bytesPerLine(), pixels.format());
  return std::make_shared<Graphics>(same.isNull() ? std::make_shared<PaintSurface>(0, 0, Color{})
                                                  : std::make_shared<PaintSurface>(std::move(same), surface_->PixelRatio()));
}

QRectF Graphics::Visible(const QRectF& r) const {
  const QRectF onSurface = r.intersected(Box(0, 0, Width(), Height()));
  return clip_ ? onSurface.intersected(Box(clip_->X, clip_->Y, clip_->Width, clip_->Height)) : onSurface;
}

void Graphics::Changed(const QRectF& where) {
  // A pixel more each way for what antialiasing touches beside the shape.
  const QRectF touched = Visible(where.adjusted(-1, -1, 1, 1));
  if (!touched.isEmpty()) surface_->MarkChanged(touched.toAlignedRect());
}

Graphics::SharedFont& Graphics::Font() {
  FontSettings settings{TextFont, TextSize, Bold, Italic, Underline};
  if (font_ && settings == fontSettings_) return *font_;
  using Key = std::tuple<std::string, int, bool, bool, bool>;
  using Fonts = std::map<Key, std::unique_ptr<SharedFont>>;
  // Qt's fonts are not to be shared between threads: each thread has its own. The main
  // thread's are never destroyed, as fonts must not outlive the application's font system at
  // exit; another thread's go with it.
  static auto* mainThreadFonts = new Fonts();
  const QCoreApplication* application = QCoreApplication::instance();
  Fonts* fonts = !application || application->thread() == QThread::currentThread() ? mainThreadFonts : &ThreadFonts<Fonts>();
  const std::string family = ResolveFontFamily(TextFont);
  const int pixels = TextSize > 0 ? std::min(TextSize, kLargestTextSize) : kDefaultTextSize;
  std::unique_ptr<SharedFont>& font = (*fonts)[Key{family, pixels, Bold, Italic, Underline}];
  if (!font) font = std::make_unique<SharedFont>(MakeFont(family, pixels, Bold, Italic, Underline));
  fontSettings_ = std::move(settings);
  font_ = font.get();
  return *font_;
}

void Graphics::FillRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  QPainter* p = Painter();
  if (!p || width <= 0 || height <= 0) return;
  // Clipped here, so that no coordinate beyond the surface reaches Qt's integer rectangles.
  const QRectF visible = Box(x, y, width, height).intersected(Box(0, 0, Width(), Height()));
  if (visible.isEmpty()) return;
  p->fillRect(visible, ToQColor(ForeColor));
  Changed(visible);
}

void Graphics::DrawRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  QPainter* p = Painter();
  if (!p || width <= 0 || height <= 0 || PenWidth <= 0 || PenHeight <= 0) return;
  // A frame of its own, because the pen is PenWidth wide on the sides and PenHeight high on
  // the top and bottom.
  const QRectF outer = Box(x, y, width, height);
  QPainterPath frame;
  frame.addRect(outer);
  const QRectF inner = outer.adjusted(PenWidth, PenHeight, -double(PenWidth), -double(PenHeight));
  if (inner.isValid()) frame.addRect(inner);
  p->fillPath(frame, ToQColor(ForeColor));
  Changed(outer);
}

void Graphics::FillRoundRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t arcWidth, int32_t arcHeight) {
  QPainter* p = Painter();
  if (!p || width <= 0 || height <= 0) return;
  p->fillPath(RoundRectPath(Box(x, y, width, height), arcWidth / 2.0, arcHeight / 2.0), ToQColor(ForeColor));
  Changed(Box(x, y, width, height));
}

void Graphics::DrawRoundRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t arcWidth, int32_t arcHeight) {
  const double stroke = std::max(PenWidth, PenHeight);
  if (stroke * 2 >= std::min(width, height)) return FillRoundRect(x, y, width, height, arcWidth, arcHeight);
  QPainter* p = Painter();
  if (!p || stroke <= 0) return;
  // The outline is the band between the rounded rectangle of its outer edge and that of its
  // inner edge, filled: the shape a stroke along the middle gives, drawn many times faster.
  const QRectF box = Box(x, y, width, height);
  const QRectF middle = StrokeLine(box, stroke);
  const double rx = std::clamp((arcWidth - stroke) / 2, 0.0, middle.width() / 2);
  const double ry = std::clamp((arcHeight - stroke) / 2, 0.0, middle.height() / 2);
  QPainterPath band = RoundRectPath(box, rx + stroke / 2, ry + stroke / 2);
  band.addPath(RoundRectPath(StrokeLine(middle, stroke), std::max(0.0, rx - stroke / 2), std::max(0.0, ry - stroke / 2)));
  band.setFillRule(Qt::OddEvenFill);
  p->fillPath(band, ToQColor(ForeColor));
  Changed(box);
}

void Graphics::FillOval(int32_t x, int32_t y, int32_t width, int32_t height) {
  QPainter* p = Painter();
  if (!p || width <= 0 || height <= 0) return;
  p->fillPath(OvalPath(Box(x, y, width, height)), ToQColor(ForeColor));
  Changed(Box(x, y, width, height));
}

void Graphics::DrawOval(int32_t x, int32_t y, int32_t width, int32_t height) {
  const double stroke = std::max(PenWidth, PenHeight);
  if (stroke * 2 >= std::min(width, height)) return FillOval(x, y, width, height);
  QPainter* p = Painter();
  if (!p || stroke <= 0) return;
  // As for a rounded rectangle: the band between the outer and the inner edge, filled.
  const QRectF box = Box(x, y, width, height);
  QPainterPath band = OvalPath(box);
  band.addPath(OvalPath(StrokeLine(StrokeLine(box, stroke), stroke)));
  band.setFillRule(Qt::OddEvenFill);
  p->fillPath(band, ToQColor(ForeColor));
  Changed(box);
}

void Graphics::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  QPainter* p = Painter();
  const double stroke = std::max(PenWidth, PenHeight);
  if (!p || stroke <= 0) return;
  const double h = stroke / 2;
  p->setPen(QPen(ToQColor(ForeColor), stroke, Qt::SolidLine, Qt::SquareCap));
  StrokeTiled(*p, QLineF(x1 + h, y1 + h, x2 + h, y2 + h), stroke, Visible(Box(0, 0, Width(), Height())));
  Changed(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized().adjusted(-stroke, -stroke, stroke, stroke));
}

void Graphics::DrawString(const std::string& text, int32_t x, int32_t baseline, int32_t wrapWidth) {
  QPainter* p = Painter();
  if (!p || text.empty()) return;
  const SharedFont& font = Font();
  p->setFont(font.Font);
  p->setPen(ToQColor(ForeColor));
  const QString qtext = QString::fromStdString(text);
  if (wrapWidth <= 0) {
    p->drawText(QPointF(x, baseline), qtext);
  } else {
    QTextLayout layout(qtext, font.Font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    const int step = font.WholeMetrics.lineSpacing();
    for (int i = 0;; ++i) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      line.setLineWidth(wrapWidth);
      line.setPosition(QPointF(0, i * double(step) - line.ascent()));
    }
    layout.endLayout();
    layout.draw(p, QPointF(x, baseline));
  }
  Changed(Box(0, 0, Width(), Height()));
}

double Graphics::StringWidth(const std::string& text) {
  SharedFont& font = Font();
  if (auto known = font.Widths.find(text); known != font.Widths.end()) return known->second;
  if (font.Widths.size() >= kRememberedWidths) font.Widths.clear();
  return font.Widths[text] = font.Metrics.horizontalAdvance(QString::fromStdString(text));
}

int32_t Graphics::TextHeight() { return Font().WholeMetrics.lineSpacing(); }

int32_t Graphics::TextAscent() { return Font().WholeMetrics.ascent(); }

void Graphics::DrawPicture(const std::shared_ptr<Picture>& picture, int32_t x, int32_t y) {
  const Picture& source = Deref(picture);
  DrawPicture(picture, x, y, source.Width(), source.Height(), 0, 0, source.Width(), source.Height());
}

void Graphics::DrawPicture(const std::shared_ptr<Picture>& picture, int32_t x, int32_t y, int32_t width, int32_t height,
                           int32_t sourceX, int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight) {
  Picture& source = Deref(picture);
  if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return;
  const bool whole = sourceX == 0 && sourceY == 0 && sourceWidth == source.Width() && sourceHeight == source.Height();
  if (whole && DrawDecodedAtSize(source, x, y, width, height)) return;
  ClosePainters(source);
  QPainter* p = Painter();
  if (!p) return;
  const QImage& pixels = PictureQt::MaskedImage(source);
  if (pixels.isNull()) return;
  const QRectF target = Box(x, y, width, height);
  // Nothing of it within the clip (a band of a surface drawn on several threads): nothing to do.
  if (Visible(target).isEmpty()) return;
  // A picture drawn into itself is read from a copy, since its pixels change under the drawing.
  const QImage image = &source.Surface() == surface_.get() ? Allocated(pixels.copy()) : pixels;
  // The source rectangle in the picture's own pixels; drawn at a point, the image takes its size
  // in the program's pixels (its device pixel ratio is the picture's).
  const double sourceRatio = source.PixelRatio();
  const QRectF from(sourceX * sourceRatio, sourceY * sourceRatio, sourceWidth * sourceRatio, sourceHeight * sourceRatio);
  if (width != sourceWidth || height != sourceHeight || sourceRatio != PixelRatio()) DrawScaled(*p, target, image, from);
  else CopyPixels(*p, image, from, double(x) - sourceX, double(y) - sourceY);
  Changed(target);
}

// Under the scaling of a surface whose pixels are not the program's, Qt samples a scaled image
// from where each span of the clip starts: the same image under another clip comes out a shade
// different. Drawn tile by tile on the fixed grid, as lines are (StrokeTiled), every part is
// sampled the same way whatever the clip, as long as the clip follows the grid (ClipTo).
void Graphics::DrawScaled(QPainter& p, const QRectF& target, const QImage& image, const QRectF& from) {
  if (PixelRatio() == 1) {
    p.drawImage(target, image, from);
    return;
  }
  const QRectF reach = Visible(target);
  const QRectF surface = Visible(Box(0, 0, Width(), Height()));
  p.save();
  for (int64_t row = FloorDiv(reach.top(), kClipTile); double(row) * kClipTile < reach.bottom(); ++row)
    for (int64_t column = FloorDiv(reach.left(), kClipTile); double(column) * kClipTile < reach.right(); ++column) {
      const QRectF tile = QRectF(double(column) * kClipTile, double(row) * kClipTile, kClipTile, kClipTile) & surface;
      if (tile.isEmpty()) continue;
      p.setClipRect(tile);
      p.drawImage(target, image, from);
    }
  p.restore();
}

// Where the program's pixels do not fall on whole pixels of the surface (a ratio of 1.5, an odd
// coordinate), a copy of the part would blend its edges with what was there: a part of the
// backdrop copied over a marker would leave a trace of it. The part is copied rounded out to
// whole pixels instead, each onto one of the surface's.
void Graphics::CopyPixels(QPainter& p, const QImage& image, const QRectF& from, double dx, double dy) {
  const double ratio = PixelRatio();
  // Cut to the image first, so that no coordinate beyond it reaches Qt's integer rectangles.
  const QRect pixels = (from & QRectF(image.rect())).toAlignedRect() & image.rect();
  if (pixels.isEmpty()) return;
  const QPointF shift(std::round(dx * ratio), std::round(dy * ratio));
  if (ratio != 1) {
    p.save();
    p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
  }
  if (double(pixels.width()) * pixels.height() >= kThreadedBlendPixels) {
    p.drawImage(QRectF(pixels).translated(shift), image, QRectF(pixels));
  } else {
    // Qt hands an image of 96 rows or more to its thread pool, and the hand-over alone costs
    // about a tenth of a millisecond, many times the drawing of a small picture such as an
    // annotation's text box: such pictures are drawn in bands below that height.
    for (int top = pixels.top(); top <= pixels.bottom(); top += static_cast<int>(kBandRows)) {
      const QRect band(pixels.left(), top, pixels.width(), std::min(static_cast<int>(kBandRows), pixels.bottom() + 1 - top));
      p.drawImage(QRectF(band).translated(shift), image, QRectF(band));
    }
  }
  if (ratio != 1) p.restore();
}

bool Graphics::DrawDecodedAtSize(const Picture& source, int32_t x, int32_t y, int32_t width, int32_t height) {
  // The size it takes in this surface's own pixels.
  const int64_t pixelsAcross = PixelsAtRatio(width, PixelRatio()), pixelsDown = PixelsAtRatio(height, PixelRatio());
  if (pixelsAcross > source.Width() || pixelsDown > source.Height() ||
      !PictureQt::DrawnScaledDown(source, static_cast<int32_t>(pixelsAcross), static_cast<int32_t>(pixelsDown)))
    return false;
  // A picture not decoded yet is decoded at this size.
  const QImage scaled = PictureQt::DecodedAt(source, static_cast<int32_t>(pixelsAcross), static_cast<int32_t>(pixelsDown));
  if (scaled.isNull()) return false;
  QPainter* p = Painter();
  if (!p) return true;
  // One of the image's pixels on each of the surface's.
  if (PixelRatio() == 1) p->drawImage(QPointF(x, y), scaled);
  else CopyPixels(*p, scaled, QRectF(scaled.rect()), x, y);
  Changed(Box(x, y, width, height));
  return true;
}

namespace {
// The part of the segment inside the rectangle (Liang and Barsky); false when none is.
bool ClipSegment(QPointF& a, QPointF& b, const QRectF& r) {
  double t0 = 0, t1 = 1;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  b = a + t1 * QPointF(dx, dy);
  a = a + t0 * QPointF(dx, dy);
  return true;
}
}  // namespace

void Graphics::FillStrip(double x1, double y1, double x2, double y2, double width, int32_t clipX, int32_t clipY,
                         int32_t clipWidth, int32_t clipHeight) {
  QPainter* p = Painter();
  if (!p || !(width > 0) || !std::isfinite(width + x1 + y1 + x2 + y2)) return;
  const QRectF shown = Box(clipX, clipY, clipWidth, clipHeight).intersected(Box(0, 0, Width(), Height()));
  const QRectF clip = Visible(shown);
  if (clip.isEmpty()) return;
  // The painter works in fixed point: the line is cut first to a little more than can show.
  // The cut leaves the line as it is only within a shade: it is the same with this graphics'
  // clip and without, so that a part drawn again alone matches what was drawn whole.
  QPointF a(x1, y1), b(x2, y2);
  if (!ClipSegment(a, b, shown.adjusted(-width - 2, -width - 2, width + 2, width + 2))) return;
  p->setPen(QPen(ToQColor(ForeColor), width, Qt::SolidLine, Qt::FlatCap));
  StrokeTiled(*p, QLineF(a, b), width, clip);
  Changed(QRectF(a, b).normalized().adjusted(-width, -width, width, width) & clip);
}

// Qt draws a wide line from its ends cut to the clip rectangle: the same line under another
// clip comes out a shade different along its edges. Drawn tile by tile on a fixed grid, every
// part is cut the same way whatever the clip, as long as the clip follows the grid (ClipTo).
void Graphics::StrokeTiled(QPainter& p, const QLineF& line, double width, const QRectF& clip) {
  const QRectF reach = QRectF(line.p1(), line.p2()).normalized().adjusted(-width, -width, width, width) & clip;
  if (reach.isEmpty()) return;
  const QPointF d = line.p2() - line.p1();
  p.save();
  for (int64_t row = FloorDiv(reach.top(), kClipTile); double(row) * kClipTile < reach.bottom(); ++row) {
    // The columns the band can reach within the row.
    double from = reach.left(), to = reach.right();
    if (d.y() != 0) {
      double t0 = (double(row) * kClipTile - width - line.p1().y()) / d.y();
      double t1 = (double(row + 1) * kClipTile + width - line.p1().y()) / d.y();
      if (t0 > t1) std::swap(t0, t1);
      t0 = std::max(t0, 0.0);
      t1 = std::min(t1, 1.0);
      if (t0 > t1) continue;
      const double xa = line.p1().x() + d.x() * t0, xb = line.p1().x() + d.x() * t1;
      from = std::max(from, std::min(xa, xb) - width);
      to = std::min(to, std::max(xa, xb) + width);
    }
    for (int64_t column = FloorDiv(from, kClipTile); double(column) * kClipTile < to; ++column) {
      const QRectF tile = QRectF(double(column) * kClipTile, double(row) * kClipTile, kClipTile, kClipTile) & clip;
      if (tile.isEmpty()) continue;
      p.setClipRect(tile);
      p.drawLine(line);
    }
  }
  p.restore();
}

void Graphics::DrawObject(const std::shared_ptr<FigureShape>& shape, int32_t x, int32_t y) {
  DrawObject(shape, x, y, 0, 0, Width(), Height());
}

void Graphics::DrawObject(const std::shared_ptr<FigureShape>& shape, int32_t x, int32_t y, int32_t clipX, int32_t clipY,
                          int32_t clipWidth, int32_t clipHeight) {
  const FigureShape& figure = Deref(shape);
  QPainter* p = Painter();
  if (!p || figure.Segments().empty() || !IsFinite(figure)) return;
  const QRectF shown = Box(clipX, clipY, clipWidth, clipHeight).intersected(Box(0, 0, Width(), Height()));
  const QRectF clip = Visible(shown);
  if (clip.isEmpty()) return;
  QTransform place;
  place.translate(x + figure.X, y + figure.Y);
  place.rotateRadians(figure.Rotation);
  place.scale(figure.Scale, figure.Scale);
  QPainterPath path = place.map(Outline(figure));
  const double border = std::max(figure.BorderWidth, 0.0);
  // Nothing of it, border and antialiasing included, within the clip: nothing to do.
  if (!path.boundingRect().adjusted(-border - 1, -border - 1, border + 1, border + 1).intersects(clip)) return;
  // The painter works in fixed point: a figure reaching far beyond the surface is cut first
  // to a little more than what can show (its border and antialiasing included), the same with
  // this graphics' clip and without (see FillStrip).
  const QRectF reach = shown.adjusted(-figure.BorderWidth - 2, -figure.BorderWidth - 2, figure.BorderWidth + 2, figure.BorderWidth + 2);
  if (!reach.contains(path.boundingRect())) {
    QPainterPath within;
    within.addRect(reach);
    path = path.intersected(within);
    if (path.isEmpty()) return;
  }
  p->save();
  p->setClipRect(clip);
  p->fillPath(path, ToQColor(figure.FillColor, PercentAsAlpha(figure.Fill)));
  if (figure.BorderWidth > 0)
    p->strokePath(path, QPen(ToQColor(figure.BorderColor, PercentAsAlpha(figure.Border)), figure.BorderWidth));
  p->restore();
  Changed(path.boundingRect().adjusted(-figure.BorderWidth, -figure.BorderWidth, figure.BorderWidth, figure.BorderWidth) & clip);
}
