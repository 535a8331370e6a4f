#pragma once
// The annotation side's texts of one language: the module Annotate's strings, the toolbar's
// help tags, the editors' captions, the layer window's title and six menu items. One const
// table per language; Annotate.SetLangageAnnoted applies the chosen one to the module, and the
// main window, the editors and the menus read their captions from it.

#include <cstdint>
#include <string>

struct AnnotationTexts {
  // The string properties of the module Annotate.
  std::string StrErrorReadingBin;
  std::string StrFailedBin;
  std::string StrCurrentFileName;
  std::string StrWFontDlgCreation;
  std::string StrWFontDlgModification;
  std::string StrSize;
  std::string StrWAnnotationStyle;
  std::string StrWAnnotationModifyStyle;
  std::string StrCornerRadius;
  std::string StrTextMargin;
  std::string StrFonteChoice;
  std::string StrDefaultFont;
  std::string StrExtraFont;
  std::string StrExtraStyle;
  std::string StrWAnnotation;
  std::string StrAnnotationChoice;
  std::string StrDefaultAnnotaion;
  std::string StrChangeWAnnotation;
  std::string StrSaveLocation;
  std::string StrSaveAction;
  std::string StrFileMissing;
  std::string StrNotADocument;
  std::string StrPictureChanged;
  std::string StrModifAnnotation;
  std::string StrCutAnnotation;
  std::string StrDeleteAnnotation;
  std::string StrCopyAnnotation;
  std::string StrPasteAnnotation;
  std::string WGereFontsTitle;
  std::string WGereStylesTitle;
  std::string StrGenereFontsInitialValue;
  std::string StrLayer;
  std::string StrClose;
  std::string StrCurrentLayer;
  std::string StrBackGroundPicture;
  // Marks a font name that this computer does not have, in the font editor's pop-up.
  std::string StrFontNotInstalled;

  // Help tags of the main window's toolbar.
  std::string MW_BBNew_HelpTag;
  std::string MW_BBBackground_HelpTag;
  std::string MW_BBHasChanged_HelpTag;
  std::string MW_BBHelp_HelpTag;
  std::string MW_BBOpen_HelpTag;
  std::string MW_BBPrefs_HelpTag;
  std::string MW_BBPrint_HelpTag;
  std::string MW_BBRecents_HelpTag;
  std::string MW_BBSave_HelpTag;
  std::string MW_BBSaveAs_HelpTag;
  std::string MW_BBUpdate_HelpTag;
  std::string MW_CBgk_HelpTag;

  // Captions and label texts of the editors, and the title of the layer window.
  std::string WFontDlg_GBStyle;
  std::string WFontDlg_LabelIndex;
  std::string WFontDlg_CBBold;
  std::string WFontDlg_CBItalic;
  std::string WFontDlg_CBUnderline;
  std::string WFontDlg_LabelColor;
  std::string WAnnotation_GBStyle;
  std::string WAnnotation_CBBold;
  std::string WAnnotation_CBItalic;
  std::string WAnnotation_CBUnderline;
  std::string WAnnotation_LabelColor;
  std::string WAnnotation_GBJustif;
  std::string WAnnotation_RBLeft;
  std::string WAnnotation_RBRight;
  std::string WAnnotation_RBCenter;
  std::string WAnnotation_RBJustify;
  std::string WAnnotation_LabelCSliderH1;
  std::string WAnnotationStyle_LabelColorArrow;
  std::string WAnnotationStyle_LabelDeco;
  std::string WAnnotationStyle_LabelBackgroundColor;
  std::string WAnnotationStyle_LabelTextColor;
  std::string WAnnotationStyle_CBWithArrow;
  std::string WAnnotationStyle_LabelIndex;
  std::string WLayers_Title;

  // Menu items set per language.
  std::string MenuPrint;
  std::string MenuOpen;
  std::string MenuSavePicture;
  std::string MenuGereFont;
  std::string MenuGereStyle;
  std::string MenuGereLayers;
};

extern const AnnotationTexts EnglishAnnotationTexts;
extern const AnnotationTexts FrenchAnnotationTexts;
extern const AnnotationTexts GermanAnnotationTexts;

// The table of interface language 0, 1 or 2; nullptr for any other index.
const AnnotationTexts* AnnotationTextsFor(std::int32_t langage);
