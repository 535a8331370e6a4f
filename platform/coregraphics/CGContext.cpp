#include "CGContext.h"

#include <QPainter>
#include <cmath>
#include <vector>

#include "CGPDFDocument.h"

struct CGContext {
  QPainter* painter = nullptr;
  CGContextSettings settings;
  CGContextSettings lastPageSettings;
  std::vector<CGContextSettings> saved;
};

namespace {

// A page is never rendered larger than this many pixels, the size of the largest picture; a
// larger target is filled by scaling the rendered page up, so an enormous rectangle cannot
// exhaust memory.
constexpr double kMaxRenderPixels = 100'000'000;
// Nor with a side longer than a picture's: a very thin rectangle keeps within the area above
// with a side too long for an int.
constexpr double kMaxRenderSide = 65535;

// fmax and fmin, not clamp: an infinite rectangle gives NaN here, and NaN becomes 1.
int RenderSide(double side) { return static_cast<int>(std::fmin(kMaxRenderSide, std::fmax(1.0, std::trunc(side)))); }

QSize RenderSize(QSizeF device) {
  if (!(device.width() >= 1 && device.height() >= 1)) return {};
  const double area = device.width() * device.height();
  const double scale = area > kMaxRenderPixels ? std::sqrt(kMaxRenderPixels / area) : 1.0;
  return {RenderSide(device.width() * scale), RenderSide(device.height() * scale)};
}

}  // namespace

CGContextRef CGContextCreateWithPainter(QPainter* painter) {
  auto* context = new CGContext;
  context->painter = painter;
  return context;
}

void CGContextRelease(CGContextRef context) { delete context; }

CGContextSettings CGContextGetSettings(CGContextRef context) { return context ? context->settings : CGContextSettings{}; }

CGContextSettings CGContextGetLastPageSettings(CGContextRef context) {
  return context ? context->lastPageSettings : CGContextSettings{};
}

QPdfDocumentRenderOptions::RenderFlags CGContextRenderFlags(const CGContextSettings& settings) {
  using Flag = QPdfDocumentRenderOptions::RenderFlag;
  QPdfDocumentRenderOptions::RenderFlags flags = Flag::Annotations;
  if (!settings.allowsAntialiasing) flags |= Flag::PathAliased | Flag::TextAliased | Flag::ImageAliased;
  if (!settings.allowsFontSmoothing) flags |= Flag::TextAliased;
  if (settings.interpolationQuality == kCGInterpolationNone) flags |= Flag::ImageAliased;
  return flags;
}

extern "C" {

void CGContextDrawPDFDocument(CGContextRef context, CGRect rect, CGPDFDocumentRef document, int page) {
  if (!context || !context->painter || !document || !document->HasPage(page)) return;
  const QRectF target(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
  const QSize size = RenderSize(context->painter->deviceTransform().mapRect(target).size());
  if (size.isEmpty()) return;
  const std::optional<QImage> image = document->Render(page, size, CGContextRenderFlags(context->settings).toInt());
  context->lastPageSettings = context->settings;
  // A page the helper failed to draw is left undrawn; the document says it failed.
  if (!image) return;
  QPainter& painter = *context->painter;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, context->settings.interpolationQuality != kCGInterpolationNone);
  painter.drawImage(target, *image);
  painter.restore();
}

void CGContextSaveGState(CGContextRef context) {
  if (context) context->saved.push_back(context->settings);
}

// An unbalanced restore keeps the current settings, as CoreGraphics does.
void CGContextRestoreGState(CGContextRef context) {
  if (!context || context->saved.empty()) return;
  context->settings = context->saved.back();
  context->saved.pop_back();
}

void CGContextSetInterpolationQuality(CGContextRef context, CGInterpolationQuality quality) {
  if (context) context->settings.interpolationQuality = quality;
}

void CGContextSetAllowsAntialiasing(CGContextRef context, bool allows) {
  if (context) context->settings.allowsAntialiasing = allows;
}

void CGContextSetAllowsFontSmoothing(CGContextRef context, bool allows) {
  if (context) context->settings.allowsFontSmoothing = allows;
}

void CGContextSetAllowsFontSubpixelPositioning(CGContextRef context, bool allows) {
  if (context) context->settings.allowsFontSubpixelPositioning = allows;
}

void CGContextSetAllowsFontSubpixelQuantization(CGContextRef context, bool allows) {
  if (context) context->settings.allowsFontSubpixelQuantization = allows;
}

}  // extern "C"
