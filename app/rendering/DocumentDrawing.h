#pragma once
// Drawing the annotations of a document. An annotation's look is its style (the default style
// for a negative style index) with ten fields replaced by the annotation's own values; the
// document's styles are never modified. Every call composes the looks afresh and hands them to
// the overlays, which keep their rendering only while look and points stay the same
// (TIndicatorsOverLay.h).

#include <cstdint>
#include <memory>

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

// TLayer.Draw: draws the existing annotations of a visible layer of the open document
// (Annotate::Annoted), in the layer's order, each through its overlay, after moving end
// points that lie outside the canvas onto its edge in the stored annotation itself (unless
// the surfaces say not to), which marks the document changed (DocumentEdits). The
// layer's StyleAnnotation keeps the look of the last annotation drawn.
void DrawLayer(TLayer& layer, const OverlaySurfaces& surfaces);

// The overlay rebuild of a document: gives every annotation (deleted ones included) a new
// overlay at its overlay index in Annotate::IndicatorsOverLay, growing the array when needed,
// and draws the existing ones once when the surfaces are bound, wherever their points lie and
// whatever layers list them. The document is left unchanged. TAnnoted.LoadParameters runs it
// without surfaces: the main window draws the document once afterwards. Text boxes that
// together go beyond the budget of rendered forms (RenderedForms.h), or a box that cannot be
// made, raise OutOfMemoryException.
void LoadParameters(TAnnoted& doc, const OverlaySurfaces& surfaces, int64_t budgetBytes = RenderedForms::kBudgetBytes);
}  // namespace DocumentDrawing
