#pragma once
// The annotation side's part of applying a language; the texts it fills are declared with
// the module Annotate.

namespace Annotate {

// Applies ZizurBasic.Langage to the module's texts, the toolbar's help tags, the editors'
// captions and the document menu items (another index changes none of them); then, in every
// language, sets the document extension and refreshes the start screen.
void SetLangageAnnoted();

}  // namespace Annotate
