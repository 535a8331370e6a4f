#pragma once
// Drawing the annotations of a document. An annotation's look is its style (the default style
// for a negative style index) with ten fields replaced by the annotation's own values; the
// document's styles are never modified. Every call composes the looks afresh and hands them to
// the overlays, which keep their rendering only while look and points stay the same
// (TIndicatorsOverLay.h).

#include <cstdint>
#include <memory>
#include <vector>

#include "CanvasArea.h"
#include "OverlaySurfaces.h"
#include "RenderedForms.h"

class TAnnoted;
class TIndicatorsOverLay;
class TIndicatorsParameters;
class TLayer;
class TMessage;

namespace DocumentDrawing {
// A new style: the annotation's style with the annotation's overrides. A font size of 0 (what
// files before character styles hold) keeps the style's size.
std::shared_ptr<TIndicatorsParameters> ComposeLook(const TAnnoted& doc, const TMessage& m);
// Puts the annotation's own values, its text aside, in place of the style's, in the style itself.
void ApplyOverrides(const TMessage& m, TIndicatorsParameters& style);

// Gives the overlay the look, the annotation's existence and copies of its end points.
void SetUpOverlay(TIndicatorsOverLay& overlay, const std::shared_ptr<TIndicatorsParameters>& look, const TMessage& m);
// The same for overlay k of Annotate::IndicatorsOverLay, made (and the array grown) when there
// is none: what an edit of annotation k (DocumentEdits) needs to be drawn and picked.
void UpdateOverlay(int32_t k, const std::shared_ptr<TIndicatorsParameters>& look, const TMessage& m);

// Keeps the annotation's end points on the canvas (unless the surfaces say not to), which
// marks the document changed (DocumentEdits) when one moves, and gives its overlay copies of
// them: how every drawing places an annotation.
void PlaceOnCanvas(TAnnoted& doc, TMessage& m, TIndicatorsOverLay& overlay, const OverlaySurfaces& surfaces);

// TLayer.Draw: draws the existing annotations of a visible layer of the open document
// (Annotate::Annoted), in the layer's order, each through its overlay, after moving end
// points that lie outside the canvas onto its edge in the stored annotation itself (unless
// the surfaces say not to), which marks the document changed (DocumentEdits). The
// layer's StyleAnnotation keeps the look of the last annotation drawn.
void DrawLayer(TLayer& layer, const OverlaySurfaces& surfaces);

// DrawLayer for every layer of the open document in turn, over surfaces that are not clipped
// (Graphics::ClipTo). Many annotations are placed first; the arrows and boxes that those drawn
// after them cover whole are left out, the boxes that show rendered if they are not, and all
// drawn on several threads at once, each into its own bands of whole tiles of the surfaces,
// which leaves the pixels that drawing them one after another leaves.
void DrawLayers(const OverlaySurfaces& surfaces);

// Draws again, in layer order, the existing annotations of the visible layers of the open
// document whose overlays, placed as they were last drawn, cross the area: of each, the parts
// that show in the area; nothing is composed or moved. With the surfaces clipped to the area
// over a fresh background, this leaves there what a full redraw leaves, at the cost of what
// crosses the area.
void DrawLayersCrossing(const TAnnoted& doc, const OverlaySurfaces& surfaces, const CanvasArea& area);

// The overlay rebuild of a document: gives every annotation (deleted ones included) a new
// overlay at its overlay index in Annotate::IndicatorsOverLay, growing the array when needed,
// and draws the existing ones once when the surfaces are bound, wherever their points lie and
// whatever layers list them. The document is left unchanged. TAnnoted.LoadParameters runs it
// without surfaces: the main window draws the document once afterwards.
void LoadParameters(TAnnoted& doc, const OverlaySurfaces& surfaces);

// The overlays of a document that has been read and is not yet open, as the rebuild makes
// them (nothing is drawn), for the open to commit with it: every text box laid out, none
// rendered. Raises OutOfMemoryException when their text boxes together need more than the
// budget of rendered forms (RenderedForms.h), or one of them cannot be made: such a document is
// not to be opened.
std::vector<std::shared_ptr<TIndicatorsOverLay>> MakeOverlays(const TAnnoted& doc, int64_t budgetBytes = RenderedForms::kBudgetBytes);
// Renders ahead the boxes that the first drawing of such a document on a canvas of that size
// shows (every box it draws when the size is unknown, 0), the overlays placed where the points
// will stand once matched to the picture so fitted, so that an open short of memory is refused
// before it is committed. Raises OutOfMemoryException when a box cannot be rendered.
void RenderFirstShown(const TAnnoted& doc, const std::vector<std::shared_ptr<TIndicatorsOverLay>>& overlays, int32_t canvasWidth,
                      int32_t canvasHeight);
// The most pixels a redraw of a document may cover, all its entries together: far beyond what
// hand-placed annotations cover, and few enough to be drawn within a second.
constexpr int64_t kMostDrawnPixels = int64_t{1} << 30;
// What drawing the text boxes of every entry of the visible layers covers at most, in pixels,
// for a document that has been read, with the overlays MakeOverlays made for it, on a canvas
// of that size: each existing annotation's box, cut to the canvas's width and height where
// they are known (above 0), for each time a layer lists it. Arrows, a few pixels wide, are
// left out: their bounding rectangles would count the canvas many times over.
int64_t DrawnPixelsAtMost(const TAnnoted& doc, const std::vector<std::shared_ptr<TIndicatorsOverLay>>& overlays,
                          int32_t canvasWidth, int32_t canvasHeight);
// Gives the overlay of every annotation of the open document its annotation's existence and
// copies of its end points again, after those points were changed (a document matched to
// another fit of its picture).
void PlaceOverlays(const TAnnoted& doc);
}  // namespace DocumentDrawing
