/*
 * Copies the annotation side's texts for ZizurBasic::Langage from their table into the variables
 * of Annotate, then sets two values that do not come from that table. One of them is built from
 * ZizurBasic::Warning, so the general texts must be set first, as ZizurBasic::SetLangage does.
 */
#include "AnnotateLangage.h"

#include "Annotate.h"
#include "AnnotationTexts.h"
#include "ZizurBasic.h"

namespace Annotate {

namespace {

// The strings are copied one by one, so a text added to the table also needs a line here; without
// it the module's variable would keep its former value through a change of language.
void AssignModuleTexts(const AnnotationTexts& texts) {
  StrErrorReadingBin = texts.StrErrorReadingBin;
  StrFailedBin = texts.StrFailedBin;
  StrCurrentFileName = texts.StrCurrentFileName;
  StrWFontDlgCreation = texts.StrWFontDlgCreation;
  StrWFontDlgModification = texts.StrWFontDlgModification;
  StrSize = texts.StrSize;
  StrWAnnotationStyle = texts.StrWAnnotationStyle;
  StrWAnnotationModifyStyle = texts.StrWAnnotationModifyStyle;
  StrCornerRadius = texts.StrCornerRadius;
  StrTextMargin = texts.StrTextMargin;
  StrFonteChoice = texts.StrFonteChoice;
  StrDefaultFont = texts.StrDefaultFont;
  StrExtraFont = texts.StrExtraFont;
  StrExtraStyle = texts.StrExtraStyle;
  StrWAnnotation = texts.StrWAnnotation;
  StrAnnotationChoice = texts.StrAnnotationChoice;
  StrDefaultAnnotaion = texts.StrDefaultAnnotaion;
  StrChangeWAnnotation = texts.StrChangeWAnnotation;
  StrSaveLocation = texts.StrSaveLocation;
  StrSaveAction = texts.StrSaveAction;
  StrFileMissing = texts.StrFileMissing;
  StrNotADocument = texts.StrNotADocument;
  StrPictureChanged = texts.StrPictureChanged;
  StrModifAnnotation = texts.StrModifAnnotation;
  StrCutAnnotation = texts.StrCutAnnotation;
  StrDeleteAnnotation = texts.StrDeleteAnnotation;
  StrCopyAnnotation = texts.StrCopyAnnotation;
  StrPasteAnnotation = texts.StrPasteAnnotation;
  WGereFontsTitle = texts.WGereFontsTitle;
  WGereStylesTitle = texts.WGereStylesTitle;
  StrGenereFontsInitialValue = texts.StrGenereFontsInitialValue;
  StrLayer = texts.StrLayer;
  StrClose = texts.StrClose;
  StrCurrentLayer = texts.StrCurrentLayer;
  StrBackGroundPicture = texts.StrBackGroundPicture;
  StrFontNotInstalled = texts.StrFontNotInstalled;
}

}  // namespace

void SetLangageAnnoted() {
  // An index without a table gives null, and the texts of the last language applied then stay in
  // place.
  if (const AnnotationTexts* texts = AnnotationTextsFor(ZizurBasic::Langage)) AssignModuleTexts(*texts);
  // Rebuilt from Warning at each call and never appended to, so repeated calls do not lengthen it:
  // a Warning of "Attention" gives "Attention !" each time.
  StrFileMissingTitle = ZizurBasic::Warning + " !";
  PlumaroExtension = ".qorv";
}

}  // namespace Annotate
