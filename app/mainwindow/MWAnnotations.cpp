// New and changed annotations: the annotation editor does the editing on a copy; on OK the
// main window stores the result, annotation k with overlay k, and redraws.

#include "MW.h"

#include <algorithm>

#include "Annotate.h"
#include "App.h"
#include "DocumentDrawing.h"
#include "Int32Math.h"
#include "RuntimeException.h"
#include "TAnnoted.h"
#include "TIndicatorsOverLay.h"
#include "TPt.h"
#include "WAnnotation.h"

namespace {
std::shared_ptr<TIndicatorsParameters> CopyOf(const std::shared_ptr<TIndicatorsParameters>& style) {
  auto copy = std::make_shared<TIndicatorsParameters>();
  copy->Set(style);
  return copy;
}

// The first slot of a deleted annotation, else the end of the array.
int32_t FreeSlot(const TAnnoted& doc) {
  const auto free = std::find_if(doc.Messages.begin(), doc.Messages.end(),
                                 [](const std::shared_ptr<TMessage>& m) { return !Deref(m).Exist; });
  return static_cast<int32_t>(free - doc.Messages.begin());
}
}  // namespace

void MW::DoNewAnnotation() {
  TAnnoted& doc = Deref(Annotate::Annoted);
  // Checked before the user edits anything.
  TLayer& current = Deref(At(doc.Layer, Annotate::CurrentLayer));
  WAnnotation& editor = WAnnotation::Instance();
  editor.SetTitle(Annotate::StrWAnnotation);
  editor.StyleAnnotation = CopyOf(doc.DefauftIndicatorParameters);
  editor.Modification = false;
  editor.MouseDownPosInCnvs = CopyOf(MouseDownPosInCnvs);
  ShowAnnotationEditor();
  if (!editor.IsOk) return;
  // One slot for both the annotation and its overlay, so that its index names both.
  const int32_t k = FreeSlot(doc);
  TMessage& stored = StoreAnnotation(k, editor.Messages);
  stored.Exist = true;
  JoinLayer(k, current);
  SetUpOverlay(k, editor.StyleAnnotation, stored);
  RefreshDrawing();
  DocumentChanged();
}

void MW::DoModifyAnnotaion(int32_t index) {
  TAnnoted& doc = Deref(Annotate::Annoted);
  const std::shared_ptr<TMessage>& stored = At(doc.Messages, index);
  WAnnotation& editor = WAnnotation::Instance();
  editor.Messages = std::make_shared<TMessage>();
  editor.Messages->Set(stored);
  editor.SetTitle(Annotate::StrChangeWAnnotation);
  // The annotation's style with its own settings over it; never the document's own object.
  editor.StyleAnnotation = DocumentDrawing::ComposeLook(doc, Deref(stored));
  editor.Modification = true;
  ShowAnnotationEditor();
  if (!editor.IsOk) return;
  TMessage& changed = StoreAnnotation(index, editor.Messages);
  changed.Exist = true;
  SetUpOverlay(index, editor.StyleAnnotation, changed);
  RefreshDrawing();
  DocumentChanged();
}

void MW::ShowAnnotationEditor() {
  WAnnotation& editor = WAnnotation::Instance();
  // Its right edge at the main window's width.
  editor.SetTop(Top());
  editor.SetLeft(Int32::Sub(Width(), editor.Width()));
  // A cancelled editor redraws the canvas from the document, taking its preview away.
  editor.Preview = AnnotationPreview();
  editor.ShowModal();
}

TMessage& MW::StoreAnnotation(int32_t k, const std::shared_ptr<TMessage>& m) {
  TAnnoted& doc = Deref(Annotate::Annoted);
  if (static_cast<size_t>(k) == doc.Messages.size()) doc.Messages.push_back(std::make_shared<TMessage>());
  TMessage& stored = Deref(At(doc.Messages, k));
  stored.Set(m);
  stored.IndexIndicatorOverlay = k;
  doc.NbrMessages = static_cast<int32_t>(doc.Messages.size());
  auto& overlays = Annotate::IndicatorsOverLay;
  if (overlays.size() <= static_cast<size_t>(k)) overlays.resize(static_cast<size_t>(k) + 1);
  if (!overlays[static_cast<size_t>(k)]) overlays[static_cast<size_t>(k)] = std::make_shared<TIndicatorsOverLay>();
  Annotate::NbrIndicatorsOverLay = static_cast<int32_t>(overlays.size());
  return stored;
}

void MW::SetUpOverlay(int32_t k, const std::shared_ptr<TIndicatorsParameters>& style, const TMessage& m) {
  DocumentDrawing::SetUpOverlay(Deref(At(Annotate::IndicatorsOverLay, k)), style, m);
}

void MW::JoinLayer(int32_t k, TLayer& layer) {
  for (const std::shared_ptr<TLayer>& each : Deref(Annotate::Annoted).Layer) {
    TLayer& l = Deref(each);
    std::erase(l.IndexMessages, k);
    l.NbrMessagesInLayer = static_cast<int32_t>(l.IndexMessages.size());
  }
  layer.IndexMessages.push_back(k);
  layer.NbrMessagesInLayer = static_cast<int32_t>(layer.IndexMessages.size());
}

void MW::DocumentChanged() {
  Deref(Annotate::Annoted).Saved = false;
  App::Instance().SomeThingHasChanged = true;
  UpdateMenus();
}
