#include "InterfaceTexts.h"

namespace InterfaceTexts {

void ApplyLanguageIndependentTexts() {}

void ApplyGeneralTexts(const GeneralTexts&) {}

void ApplyPrefsDlgButtons() {}

void ApplyRecentFilesTexts() {}

void ApplyUpdateTexts(const UpdateTexts&) {}

void ApplyAnnotationTexts(const AnnotationTexts&) {}

void CopyHelpTagsToMenus() {}

void ShowStartScreen() {}

}  // namespace InterfaceTexts
