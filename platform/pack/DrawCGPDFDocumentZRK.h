#pragma once
// Calls the PDF drawing method that a plug-in adds to Graphics, bound by its declaration
// "graphics.DrawCGPDFDocumentZRK(pdf as CGPDFDocumentZRK, r as CGRectZRK, page as integer)".

#include <cstdint>
#include <memory>

#include "CGPDFDocumentZRK.h"
#include "CGRectZRK.h"
#include "PluginHost.h"

class Graphics;

// Draws page `page` of the document into the rectangle of g. Nil arguments reach the plug-in
// as null objects; a missing member raises RuntimeException. A page that the document's helper
// failed to draw raises IOException.
void DrawCGPDFDocumentZRK(const PluginMember& member, const std::shared_ptr<Graphics>& g,
                          const std::shared_ptr<CGPDFDocumentZRK>& pdf, const std::shared_ptr<CGRectZRK>& r,
                          int32_t page);
