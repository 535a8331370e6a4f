/*
 * Changes the document's annotations, fonts, styles and layers in place, keeping each count equal
 * to its array. Annotations go through Store, which fills or adds a slot, and new ones then
 * through JoinLayer; new fonts, styles and layers go through Append. Slots are never removed,
 * because an annotation's position is also its overlay index and the number the layers list.
 */
#include "DocumentEdits.h"

#include <algorithm>

#include "Annotate.h"
#include "NumberText.h"
#include "RuntimeException.h"
#include "TAnnoted.h"
#include "TPt.h"

namespace DocumentEdits {
void DocumentChanged(TAnnoted& doc) {
  doc.Saved = false;
  // The hook may be unset, and calling an empty std::function would throw.
  if (OnDocumentChanged) OnDocumentChanged();
}

namespace {
int32_t CountOf(const auto& array) { return static_cast<int32_t>(array.size()); }

// The first slot of a deleted annotation, else the end of the array.
int32_t FreeSlot(const TAnnoted& doc) {
  // With Exist true, false, true this gives 1; with all three true it gives 3, the index at which
  // Store grows the array.
  const auto free = std::find_if(doc.Messages.begin(), doc.Messages.end(),
                                 [](const std::shared_ptr<TMessage>& m) { return !Deref(m).Exist; });
  return static_cast<int32_t>(free - doc.Messages.begin());
}

// Annotation k becomes an existing copy of m naming overlay k; k may be the array's end, where
// the array grows by one.
TMessage& Store(TAnnoted& doc, int32_t k, const std::shared_ptr<TMessage>& m) {
  // Checked before the array grows, so that a nil m leaves no blank annotation at the end.
  Deref(m);
  if (static_cast<size_t>(k) == doc.Messages.size()) doc.Messages.push_back(std::make_shared<TMessage>());
  TMessage& stored = Deref(At(doc.Messages, k));
  stored.Set(m);
  // Set after the copy, so that the slot's own index and existence hold whatever m carried.
  stored.IndexIndicatorOverlay = k;
  stored.Exist = true;
  doc.NbrMessages = CountOf(doc.Messages);
  return stored;
}

// The record joins the end of its array, the count follows; returns its index.
template <class Record>
int32_t Append(TAnnoted& doc, std::vector<std::shared_ptr<Record>>& records, int32_t& count,
               std::shared_ptr<Record> record) {
  records.push_back(std::move(record));
  count = CountOf(records);
  // The count is already up to date here, since OnDocumentChanged may look at the document.
  DocumentChanged(doc);
  return count - 1;
}

// Annotation k leaves every layer and joins the end of this one.
void JoinLayer(TAnnoted& doc, int32_t k, TLayer& layer) {
  for (const std::shared_ptr<TLayer>& each : doc.Layer) {
    TLayer& l = Deref(each);
    // A reused slot may still be listed where its deleted annotation was, this layer included.
    // With k = 2, a layer listing 0, 2, 1 becomes 0, 1, and then 0, 1, 2 if it is the target.
    std::erase(l.IndexMessages, k);
    l.NbrMessagesInLayer = CountOf(l.IndexMessages);
  }
  layer.IndexMessages.push_back(k);
  layer.NbrMessagesInLayer = CountOf(layer.IndexMessages);
}
}  // namespace

int32_t NewAnnotation(TAnnoted& doc, const std::shared_ptr<TMessage>& m, int32_t layer) {
  // Looked up first, so that a wrong layer index stops the edit before a slot is filled.
  TLayer& current = Deref(At(doc.Layer, layer));
  const int32_t k = FreeSlot(doc);
  Store(doc, k, m);
  JoinLayer(doc, k, current);
  DocumentChanged(doc);
  return k;
}

void ModifyAnnotation(TAnnoted& doc, int32_t index, const std::shared_ptr<TMessage>& m) {
  // Requires an existing slot: an index equal to the array's size would otherwise make Store add
  // an annotation.
  Deref(At(doc.Messages, index));
  Store(doc, index, m);
  DocumentChanged(doc);
}

// Searches by overlay index, not by position. The layers keep listing the annotation until its
// slot is reused.
bool DeleteAnnotation(TAnnoted& doc, int32_t k) {
  const auto found = std::find_if(doc.Messages.begin(), doc.Messages.end(), [k](const std::shared_ptr<TMessage>& m) {
    return Deref(m).IndexIndicatorOverlay == k;
  });
  if (found == doc.Messages.end()) return false;
  (*found)->Exist = false;
  DocumentChanged(doc);
  return true;
}

void CopyAnnotation(TAnnoted& doc, int32_t i) {
  auto copy = std::make_shared<TMessage>();
  copy->Set(At(doc.Messages, i));
  // The clipboard gets a new object once the copy is complete, so later edits of annotation i do
  // not replace what was copied.
  doc.ClipBoardMessages = copy;
  doc.ClipboardNotEmpty = true;
}

// The copy goes by position and the deletion by overlay index; Store keeps the two equal. The
// clipboard is filled even when the result is false.
bool CutAnnotation(TAnnoted& doc, int32_t i) {
  CopyAnnotation(doc, i);
  return DeleteAnnotation(doc, i);
}

int32_t PasteAnnotation(TAnnoted& doc, int32_t layer, const TPt& at) {
  TLayer& current = Deref(At(doc.Layer, layer));
  // Unlike NewAnnotation, this passes over free slots: with five annotations, one of them deleted,
  // the pasted one gets index 5.
  const int32_t k = CountOf(doc.Messages);
  TMessage& pasted = Store(doc, k, doc.ClipBoardMessages);
  // Both end points are replaced by new objects rather than moved, so the clipboard's points are
  // not touched.
  pasted.Pi = NewPoint(at.x, at.y);
  pasted.Pf = std::make_shared<TPt>();
  JoinLayer(doc, k, current);
  DocumentChanged(doc);
  return k;
}

void MoveEndPoint(TAnnoted& doc, int32_t k, bool pi, int32_t x, int32_t y) {
  TMessage& m = Deref(At(doc.Messages, k));
  Deref(pi ? m.Pi : m.Pf).Set(x, y);
  DocumentChanged(doc);
}

int32_t AddFont(TAnnoted& doc, const std::shared_ptr<TFont>& font) {
  auto added = std::make_shared<TFont>();
  added->Init();
  added->Set(font);
  return Append(doc, doc.ExtraFonts, doc.NbrExtraFonts, added);
}

void ModifyFont(TAnnoted& doc, int32_t index, const std::shared_ptr<TFont>& font) {
  Deref(At(doc.ExtraFonts, index)).Set(font);
  DocumentChanged(doc);
}

int32_t AddStyle(TAnnoted& doc, const std::shared_ptr<TIndicatorsParameters>& style) {
  auto added = std::make_shared<TIndicatorsParameters>();
  added->Set(style);
  return Append(doc, doc.ExtraIndicatorParameters, doc.NbrExtraIndicatorParameters, added);
}

void ModifyStyle(TAnnoted& doc, int32_t index, const std::shared_ptr<TIndicatorsParameters>& style) {
  Deref(At(doc.ExtraIndicatorParameters, index)).Set(style);
  DocumentChanged(doc);
}

int32_t AddLayer(TAnnoted& doc) {
  auto layer = std::make_shared<TLayer>();
  layer->Visible = true;
  // Counted before the layer is appended, so the number equals its index: the third layer is named
  // "#2".
  layer->Name = Annotate::StrLayer + " #" + Str(CountOf(doc.Layer));
  return Append(doc, doc.Layer, doc.NbrLayers, layer);
}

void SetLayerVisible(TAnnoted& doc, int32_t index, bool visible) {
  Deref(At(doc.Layer, index)).Visible = visible;
  DocumentChanged(doc);
}

void RenameLayer(TAnnoted& doc, int32_t index, const std::string& name) {
  Deref(At(doc.Layer, index)).Name = name;
  DocumentChanged(doc);
}
}  // namespace DocumentEdits
