// The canvas's context menu, built from the end point under the mouse, and the commands of
// the document's own annotation clipboard: copy, cut, delete and paste.

#include "MW.h"

#include "Annotate.h"
#include "DocumentDrawing.h"
#include "DocumentEdits.h"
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
  DocumentEdits::CopyAnnotation(Deref(Annotate::Annoted), i);
  RefreshDrawing();
}

void MW::DoCutAnnotation(int32_t i) {
  DoCopyAnnotation(i);
  DoDeleteAnnotation(i);
}

void MW::DoDeleteAnnotation(int32_t k) {
  if (DocumentEdits::DeleteAnnotation(Deref(Annotate::Annoted), k)) {
    auto& overlays = Annotate::IndicatorsOverLay;
    if (k < static_cast<int32_t>(overlays.size()) && overlays[static_cast<size_t>(k)])
      overlays[static_cast<size_t>(k)]->Exist = false;
    ForgetEndPoint();
  }
  RefreshDrawing();
}

void MW::DoPasteAnnotation() {
  TAnnoted& doc = Deref(Annotate::Annoted);
  const int32_t k = DocumentEdits::PasteAnnotation(doc, Annotate::CurrentLayer, Deref(MouseDownPosInCnvs));
  const TMessage& pasted = *doc.Messages[static_cast<size_t>(k)];
  DocumentDrawing::UpdateOverlay(k, DocumentDrawing::ComposeLook(doc, pasted), pasted);
  RefreshDrawing();
}
