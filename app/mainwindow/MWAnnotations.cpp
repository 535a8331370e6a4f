// New and changed annotations: the annotation editor does the editing on a copy; on OK the
// document stores the result (DocumentEdits), annotation k with overlay k, and the window
// redraws.

#include "MW.h"

#include "Annotate.h"
#include "DocumentDrawing.h"
#include "DocumentEdits.h"
#include "Int32Math.h"
#include "RuntimeException.h"
#include "TAnnoted.h"
#include "TPt.h"
#include "WAnnotation.h"

void MW::DoNewAnnotation() {
  TAnnoted& doc = Deref(Annotate::Annoted);
  // Checked before the user edits anything.
  Deref(At(doc.Layer, Annotate::CurrentLayer));
  WAnnotation& editor = WAnnotation::Instance();
  editor.SetTitle(Annotate::StrWAnnotation);
  editor.StyleAnnotation = CopyOf(doc.DefauftIndicatorParameters);
  editor.Modification = false;
  editor.MouseDownPosInCnvs = CopyOf(MouseDownPosInCnvs);
  ShowAnnotationEditor();
  if (!editor.IsOk) return;
  const int32_t k = DocumentEdits::NewAnnotation(doc, editor.Messages, Annotate::CurrentLayer);
  DocumentDrawing::UpdateOverlay(k, editor.StyleAnnotation, *doc.Messages[static_cast<size_t>(k)]);
  RefreshDrawing();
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
  DocumentEdits::ModifyAnnotation(doc, index, editor.Messages);
  DocumentDrawing::UpdateOverlay(index, editor.StyleAnnotation, *doc.Messages[static_cast<size_t>(index)]);
  RefreshDrawing();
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
