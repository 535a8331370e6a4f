#ifndef PLUMARO_CORE_GRAPHICS_H
#define PLUMARO_CORE_GRAPHICS_H
/*
 * The few CoreGraphics calls that the PDF drawing plug-in makes, drawing through Qt.
 * Rectangles are in the drawing's own coordinates: origin at the top left, y downwards.
 */

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef double CGFloat;

typedef struct CGPoint { CGFloat x, y; } CGPoint;
typedef struct CGSize { CGFloat width, height; } CGSize;
typedef struct CGRect { CGPoint origin; CGSize size; } CGRect;

typedef struct CGContext* CGContextRef;
typedef struct CGPDFDocument* CGPDFDocumentRef;

typedef int32_t CGInterpolationQuality;
enum {
  kCGInterpolationDefault = 0,
  kCGInterpolationNone = 1,
  kCGInterpolationLow = 2,
  kCGInterpolationHigh = 3,
  kCGInterpolationMedium = 4
};

/* PDF documents. A null document has no pages; page numbers start at 1. */
CGPDFDocumentRef CGPDFDocumentCreateWithPath(const char* utf8Path);
void CGPDFDocumentRelease(CGPDFDocumentRef document);
int CGPDFDocumentGetNumberOfPages(CGPDFDocumentRef document);
/* The page's crop box in PDF units; the zero rectangle for a page outside the document. */
CGRect CGPDFDocumentGetCropBox(CGPDFDocumentRef document, int page);

/* Drawing. Every function ignores a null context; drawing ignores a null document and pages
   outside it. */
void CGContextDrawPDFDocument(CGContextRef context, CGRect rect, CGPDFDocumentRef document, int page);
void CGContextSaveGState(CGContextRef context);
void CGContextRestoreGState(CGContextRef context);
void CGContextSetInterpolationQuality(CGContextRef context, CGInterpolationQuality quality);
void CGContextSetAllowsAntialiasing(CGContextRef context, bool allows);
void CGContextSetAllowsFontSmoothing(CGContextRef context, bool allows);
void CGContextSetAllowsFontSubpixelPositioning(CGContextRef context, bool allows);
void CGContextSetAllowsFontSubpixelQuantization(CGContextRef context, bool allows);

#ifdef __cplusplus
}
#endif

#endif
