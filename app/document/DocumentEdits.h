#pragma once
// The edits of a document, without a window: annotations stored into the first free slot or
// changed, deleted (only Exist is cleared, so every index stays valid), cut, copied and pasted
// through the document's own clipboard, their end points moved; fonts and styles added and
// changed; layers added, shown or hidden and renamed. Every count (Nbr*) is kept equal to its
// array. Each edit checks what it needs before it changes anything, and every edit that
// changes the document ends in DocumentChanged.
//
// Annotation k is drawn by overlay k, which belongs to the rendering: after an edit of
// annotation k the caller brings overlay k up to date (DocumentDrawing::UpdateOverlay).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TAnnoted;
class TFont;
class TIndicatorsParameters;
class TMessage;
class TPt;

namespace DocumentEdits {
// Run by DocumentChanged once Saved is cleared. The main window sets it when it is made: it
// records the change (App.SomeThingHasChanged) and refreshes its command state (MW.UpdateMenus).
inline std::function<void()> OnDocumentChanged;

// The one way a document is marked changed: Saved is cleared, then OnDocumentChanged runs.
void DocumentChanged(TAnnoted& doc);

// A copy of m becomes annotation k, the first deleted slot or else a new one at the end: it
// exists, names overlay k, and joins the end of layer `layer` after leaving every layer that
// listed the slot, so that it is drawn once. Returns k.
int32_t NewAnnotation(TAnnoted& doc, const std::shared_ptr<TMessage>& m, int32_t layer);
// Annotation `index` becomes a copy of m, existing; it keeps its slot, overlay and layers.
void ModifyAnnotation(TAnnoted& doc, int32_t index, const std::shared_ptr<TMessage>& m);
// Marks deleted the first annotation whose overlay index is k. False, and nothing changed,
// when no annotation has it.
bool DeleteAnnotation(TAnnoted& doc, int32_t k);
// The clipboard takes a copy of annotation i. Copying does not change the document.
void CopyAnnotation(TAnnoted& doc, int32_t i);
// Copies annotation i, then deletes it; false when nothing was deleted.
bool CutAnnotation(TAnnoted& doc, int32_t i);
// A copy of the clipboard's annotation becomes a new annotation at the end of the arrays,
// existing (also when a deleted one was copied), its text box centred on `at` and its tip at
// the canvas's corner (0, 0), at the end of layer `layer`. Returns its index.
int32_t PasteAnnotation(TAnnoted& doc, int32_t layer, const TPt& at);
// Moves an end point of annotation k to (x, y): its text-box centre Pi when `pi`, else its tip
// Pf.
void MoveEndPoint(TAnnoted& doc, int32_t k, bool pi, int32_t x, int32_t y);

// A copy of the font becomes the next extra font; returns its index.
int32_t AddFont(TAnnoted& doc, const std::shared_ptr<TFont>& font);
// Extra font `index` takes the values of the font; no style or annotation changes with it.
void ModifyFont(TAnnoted& doc, int32_t index, const std::shared_ptr<TFont>& font);
// A copy of the style becomes the next extra style; returns its index.
int32_t AddStyle(TAnnoted& doc, const std::shared_ptr<TIndicatorsParameters>& style);
// Extra style `index` takes the values of the style.
void ModifyStyle(TAnnoted& doc, int32_t index, const std::shared_ptr<TIndicatorsParameters>& style);

// A new empty, visible layer at the end, named Annotate.StrLayer + " #" + its index; it does not
// become the current layer. Returns its index.
int32_t AddLayer(TAnnoted& doc);
void SetLayerVisible(TAnnoted& doc, int32_t index, bool visible);
void RenameLayer(TAnnoted& doc, int32_t index, const std::string& name);
}  // namespace DocumentEdits
