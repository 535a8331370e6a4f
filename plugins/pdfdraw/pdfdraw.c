/*
 * pdfdraw: adds to the framework's Graphics a method that draws one page of a PDF document
 * into a rectangle, through CoreGraphics on the context the host hands out.
 */

#include "CoreGraphics.h"
#include "PluginRecords.h"

#define PDFDRAW_EXPORT __attribute__((visibility("default")))

/* VemoPluginMain sets this before anything else. Every host function is found by name through it,
   and until it is set Lookup returns null. */
static VemoResolver gResolver;
static double gHostVersion;
static VemoRegisterClassExtensionFunction gRegisterClassExtension;
static VemoGraphicsContextFunction gGraphicsContext;

static void* Lookup(const char* name) { return gResolver ? gResolver(name) : 0; }

/* The pointer is kept after the first successful lookup. A failed lookup leaves it null, so the
   next call tries again, and this call returns 0. */
static int32_t VemoRegisterClassExtension(const VemoclassDefinition* definition) {
  if (!gRegisterClassExtension)
    gRegisterClassExtension = (VemoRegisterClassExtensionFunction)Lookup("PluginRegisterClassExtension");
  return gRegisterClassExtension ? gRegisterClassExtension(definition) : 0;
}

static int32_t MyVemoRegisterClassExtension(const VemoclassDefinition* definition) {
  return VemoRegisterClassExtension(definition);
}

/* Without either host function both names are looked up again on the next draw. */
static CGContextRef VemoGraphicsDC(VemographicsStruct* graphics) {
  if (!gGraphicsContext) {
    /* The second name is tried only when the first is unknown, and whichever is found serves every
       later draw. */
    gGraphicsContext = (VemoGraphicsContextFunction)Lookup("VemoGraphicsDC");
    if (!gGraphicsContext) gGraphicsContext = (VemoGraphicsContextFunction)Lookup("VemoGraphicsCGContext");
  }
  return gGraphicsContext ? (CGContextRef)gGraphicsContext(graphics) : 0;
}

/* A null rectangle object is the empty rectangle at the origin. */
static bool GetRect(VemoobjectStruct* object, CGRect* rect) {
  /* The class data is read as four consecutive doubles in the order x, y, width, height, so the
     object's layout in the host must match. */
  const double* values = object ? (const double*)VEMO_CLASS_DATA(object) : 0;
  rect->origin.x = values ? (CGFloat)values[0] : 0;
  rect->origin.y = values ? (CGFloat)values[1] : 0;
  rect->size.width = values ? (CGFloat)values[2] : 0;
  rect->size.height = values ? (CGFloat)values[3] : 0;
  return true;
}

/* The reference sits at the start of the object's class data. It is handed out without being
   retained, so callers must not release it. */
static CGPDFDocumentRef GetCGPDFDocumentRef(VemoobjectStruct* object) {
  return object ? *(CGPDFDocumentRef*)VEMO_CLASS_DATA(object) : 0;
}

/* Pages count from 1: in a document of three pages 1 and 3 pass, while 0 and 4 are refused. A null
   document fails before its pages are counted. */
static bool HasPage(CGPDFDocumentRef document, int32_t page) {
  return document && page >= 1 && page <= CGPDFDocumentGetNumberOfPages(document);
}

/* The host's context and the document for drawing the page; null when there is nothing to draw. */
static CGContextRef DrawingContext(VemographicsStruct* graphics, VemoobjectStruct* pdf, int32_t page,
                                   CGPDFDocumentRef* document) {
  if (!graphics) return 0;
  CGContextRef context = VemoGraphicsDC(graphics);
  /* From here on the document is filled in. Before this point it keeps the caller's value, which
     is why both callers start it at null. */
  if (!context) return 0;
  *document = GetCGPDFDocumentRef(pdf);
  return HasPage(*document, page) ? context : 0;
}

/* Draws with whatever state the context already has, unlike Drawpdfgraphics2, which sets its own
   and puts the old one back. */
static void Drawpdfgraphics(VemographicsStruct* graphics, VemoobjectStruct* pdf, VemoobjectStruct* r, int32_t page) {
  CGRect rect;
  GetRect(r, &rect);
  CGPDFDocumentRef document = 0;
  CGContextRef context = DrawingContext(graphics, pdf, page, &document);
  if (!context) return;
  CGContextDrawPDFDocument(context, rect, document, page);
}

static void Drawpdfgraphics2(VemographicsStruct* graphics, VemoobjectStruct* pdf, VemoobjectStruct* r, int32_t page,
                             int32_t quality, VemoBoolean antialias, VemoBoolean smoothing) {
  CGRect rect;
  GetRect(r, &rect);
  CGPDFDocumentRef document = 0;
  CGContextRef context = DrawingContext(graphics, pdf, page, &document);
  if (!context) return;
  /* Saved only after the early return, so each save meets its restore below and the settings made
     here do not leak into the host's later drawing. */
  CGContextSaveGState(context);
  /* The cast turns a negative number into a huge one, so a single comparison checks both ends.
     CoreGraphics numbers medium 4, above high at 3, so 0 to 4 are applied, and -1 or 5 leaves the
     context's own quality in place. */
  if ((uint32_t)quality <= kCGInterpolationMedium) CGContextSetInterpolationQuality(context, quality);
  CGContextSetAllowsAntialiasing(context, antialias != 0);
  /* One flag drives smoothing, subpixel positioning and subpixel quantization together. */
  const bool smooth = smoothing != 0;
  CGContextSetAllowsFontSmoothing(context, smooth);
  CGContextSetAllowsFontSubpixelPositioning(context, smooth);
  CGContextSetAllowsFontSubpixelQuantization(context, smooth);
  CGContextDrawPDFDocument(context, rect, document, page);
  CGContextRestoreGState(context);
}

/* Both entries share one name and are told apart by their parameter lists. Each declaration must
   list its parameters in the order and types of the C function beside it, after the graphics
   object that comes first there. */
static const VemoMethodDefinition graphicsMethods[2] = {
    {(const void*)Drawpdfgraphics, 0,
     "DrawCGPDFDocumentZRK(pdf as CGPDFDocumentZRK, r as CGRectZRK, page as integer)", 0},
    {(const void*)Drawpdfgraphics2, 0,
     "DrawCGPDFDocumentZRK(pdf as CGPDFDocumentZRK, r as CGRectZRK, page as integer, InterpolationQuality as "
     "integer, Antialias as boolean, FontSmoothing as Boolean)",
     0},
};

/* The 2 is the length of graphicsMethods and must change with it. */
static const VemoclassDefinition graphicseClass = {
    VEMO_PLUGIN_INTERFACE_VERSION, "graphics", {0}, graphicsMethods, 2, {0}};

static int32_t PluginEntry(void) { return MyVemoRegisterClassExtension(&graphicseClass); }

/* The resolver has to be stored first because each step after it goes through Lookup. The two
   version calls are skipped when the host lacks them, and the result is that of registering the
   class extension. */
PDFDRAW_EXPORT int32_t VemoPluginMain(VemoResolver resolver) {
  gResolver = resolver;
  VemoRegisterPluginVersionFunction registerVersion =
      (VemoRegisterPluginVersionFunction)Lookup("RegisterPluginVersion");
  if (registerVersion) registerVersion(VEMO_PLUGIN_INTERFACE_VERSION);
  VemoGetVersionFunction hostVersion = (VemoGetVersionFunction)Lookup("VemoGetYvqVersion");
  if (hostVersion) gHostVersion = hostVersion();
  return PluginEntry();
}
