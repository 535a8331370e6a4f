/*
 * Calls a plug-in's drawing function with host objects built on the stack for that one call. A
 * CGContext made from the Graphics' painter lives just as long, and its end marks the surface
 * changed. Failures are read from the document's handle afterwards.
 */
#include "DrawCGPDFDocumentZRK.h"

#include <cstddef>

#include "CGContext.h"
#include "Graphics.h"
#include "PaintSurface.h"

namespace {

// The host objects the plug-in reads: class data 24 bytes in, behind the header.
struct PDFDocumentHostObject {
  VemoobjectStruct base;
  CGPDFDocumentRef handle;
};

struct RectHostObject {
  VemoobjectStruct base;
  double x, y, width, height;
};

// The plug-in reads at fixed offsets, so a field or padding slipped in before these must stop the
// build.
static_assert(offsetof(PDFDocumentHostObject, handle) == sizeof(VemoObjectHeader));
static_assert(offsetof(RectHostObject, x) == sizeof(VemoObjectHeader));

using DrawFunction = void(VemographicsStruct*, VemoobjectStruct*, VemoobjectStruct*, int32_t);

// A context for the length of one call: the plug-in restores whatever it changes.
class CallContext {
public:
  explicit CallContext(Graphics* g) : graphics_(g) {
    QPainter* painter = g ? g->Painter() : nullptr;
    if (painter) object_.cgContext = CGContextCreateWithPainter(painter);
  }
  ~CallContext() {
    // A context exists only if g and its painter did, so graphics_ is not null below.
    if (!object_.cgContext) return;
    CGContextRelease(static_cast<CGContextRef>(object_.cgContext));
    graphics_->Surface().MarkChanged();
  }
  CallContext(const CallContext&) = delete;
  CallContext& operator=(const CallContext&) = delete;

  // A Graphics without a painter still yields an object, its cgContext null.
  VemographicsStruct* Object() { return graphics_ ? &object_.base : nullptr; }

private:
  Graphics* graphics_;
  GraphicsHostObject object_{};
};

}  // namespace

void DrawCGPDFDocumentZRK(const PluginMember& member, const std::shared_ptr<Graphics>& g,
                          const std::shared_ptr<CGPDFDocumentZRK>& pdf, const std::shared_ptr<CGRectZRK>& r,
                          int32_t page) {
  DrawFunction* draw = member.Entry<DrawFunction>();
  PDFDocumentHostObject pdfObject{{}, pdf ? pdf->Handle() : nullptr};
  RectHostObject rectObject{{}, 0, 0, 0, 0};
  if (r) rectObject = RectHostObject{{}, r->x, r->y, r->Width, r->Height};
  {
    // The block ends the context before the check below can throw.
    CallContext context(g.get());
    draw(context.Object(), pdf ? &pdfObject.base : nullptr, r ? &rectObject.base : nullptr, page);
  }
  if (pdf) CGPDFDocumentZRK::RaiseIfFailed(pdf->Handle());
}
