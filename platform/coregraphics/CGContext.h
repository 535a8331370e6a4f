#pragma once
// The Qt side of a CoreGraphics context: it draws through a painter and keeps the settings
// that the drawing functions read, with a stack for save and restore.

#include <QPdfDocumentRenderOptions>

#include "CoreGraphics.h"

class QPainter;

struct CGContextSettings {
  CGInterpolationQuality interpolationQuality = kCGInterpolationDefault;
  bool allowsAntialiasing = true;
  bool allowsFontSmoothing = true;
  bool allowsFontSubpixelPositioning = true;
  bool allowsFontSubpixelQuantization = true;
  friend bool operator==(const CGContextSettings&, const CGContextSettings&) = default;
};

// A context over a painter that outlives it; release it with CGContextRelease.
CGContextRef CGContextCreateWithPainter(QPainter* painter);
void CGContextRelease(CGContextRef context);

CGContextSettings CGContextGetSettings(CGContextRef context);
// The settings the context's last PDF page was drawn with.
CGContextSettings CGContextGetLastPageSettings(CGContextRef context);

// How the settings reach the PDF renderer.
QPdfDocumentRenderOptions::RenderFlags CGContextRenderFlags(const CGContextSettings& settings);
