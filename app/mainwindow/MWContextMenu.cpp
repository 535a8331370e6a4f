// The canvas's context menu, built from the end point under the mouse, and the commands of
// the document's own annotation clipboard: copy, cut, delete and paste.

#include "MW.h"

#include <algorithm>

#include "Annotate.h"
#include "DocumentDrawing.h"
#include "MenuItem.h"
#include "NumberText.h"
#include "RuntimeException.h"
#include "TAnnoted.h"
#include "TIndicatorsOverLay.h"
#include "TPt.h"

namespace {
// A contextual item's name is its command's tag.
const std::string kNewTag = "newannotation";
const std::string kDeleteTag = "deleteannotation";
const std::string kModifyTag = "modifyannotation";
const std::string kCutTag = "cutannotation";
const std::string kCopyTag = "copyannotation";
const std::string kPasteTag = "pasteannotation";

void AppendItem(MenuItem& base, const std::string& caption, const std::string& tag) {
  auto item = std::make_shared<MenuItem>(caption);
  item->Name = tag;
  base.Append(item);
}
}  // namespace

bool MW::Event_ConstructContextualMenu(MenuItem& base, int32_t, int32_t) {
  if (!PictureLoaded) return false;
  AppendItem(base, Annotate::StrWAnnotation, kNewTag);
  // The menu acts on the point the last mouse move found, not on the click's position.
  if (EndPointIsLive()) {
    const std::string number = Str(IndexK);
    AppendItem(base, Annotate::StrDeleteAnnotation + number, kDeleteTag);
    AppendItem(base, Annotate::StrModifAnnotation + number, kModifyTag);
    AppendItem(base, Annotate::StrCutAnnotation + number, kCutTag);
    AppendItem(base, Annotate::StrCopyAnnotation + number, kCopyTag);
  }
  if (Annotate::Annoted && Annotate::Annoted->ClipboardNotEmpty)
    AppendItem(base, Annotate::StrPasteAnnotation, kPasteTag);
  return false;
}

bool MW::Event_ContextualMenuAction(MenuItem& hitItem) {
  RunContextCommand(hitItem.Name);
  return false;
}

void MW::RunContextCommand(const std::string& tag) {
  if (tag == kNewTag) {
    DoNewAnnotation();
  } else if (tag == kPasteTag) {
    DoPasteAnnotation();
  } else if (EndPointIsLive()) {
    // The others act on the annotation under the mouse, which must still be there.
    if (tag == kModifyTag) DoModifyAnnotaion(IndexK);
    else if (tag == kCopyTag) DoCopyAnnotation(IndexK);
    else if (tag == kCutTag) DoCutAnnotation(IndexK);
    else if (tag == kDeleteTag) DoDeleteAnnotation(IndexK);
  }
}

void MW::DoCopyAnnotation(int32_t i) {
  TAnnoted& doc = Deref(Annotate::Annoted);
  auto copy = std::make_shared<TMessage>();
  copy->Set(At(doc.Messages, i));
  doc.ClipBoardMessages = copy;
  doc.ClipboardNotEmpty = true;
  RefreshDrawing();
}

void MW::DoCutAnnotation(int32_t i) {
  DoCopyAnnotation(i);
  DoDeleteAnnotation(i);
}

void MW::DoDeleteAnnotation(int32_t k) {
  TAnnoted& doc = Deref(Annotate::Annoted);
  const auto found = std::find_if(doc.Messages.begin(), doc.Messages.end(), [k](const std::shared_ptr<TMessage>& m) {
    return Deref(m).IndexIndicatorOverlay == k;
  });
  if (found != doc.Messages.end()) {
    TIndicatorsOverLay& overlay = Deref(At(Annotate::IndicatorsOverLay, k));
    (*found)->Exist = false;
    overlay.Exist = false;
    ForgetEndPoint();
    DocumentChanged();
  }
  RefreshDrawing();
}

void MW::DoPasteAnnotation() {
  TAnnoted& doc = Deref(Annotate::Annoted);
  // All checked before anything changes: a paste happens whole or not at all.
  TLayer& current = Deref(At(doc.Layer, Annotate::CurrentLayer));
  const TPt& anchor = Deref(MouseDownPosInCnvs);
  Deref(doc.ClipBoardMessages);
  const auto k = static_cast<int32_t>(doc.Messages.size());
  TMessage& pasted = StoreAnnotation(k, doc.ClipBoardMessages);
  // Pasting brings an annotation back, also one copied after it was deleted.
  pasted.Exist = true;
  // Centred on the last mouse position over the canvas, its tip at the canvas's corner.
  pasted.Pi = NewPoint(anchor.x, anchor.y);
  pasted.Pf = std::make_shared<TPt>();
  SetUpOverlay(k, DocumentDrawing::ComposeLook(doc, pasted), pasted);
  JoinLayer(k, current);
  RefreshDrawing();
  DocumentChanged();
}
