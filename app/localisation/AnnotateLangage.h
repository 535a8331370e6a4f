#pragma once
// The annotation side's part of applying a language; the texts it fills are declared with
// the module Annotate.

namespace Annotate {

// Applies ZizurBasic.Langage to the module's texts (another index changes none of them); then,
// in every language, titles the moved-picture question with ZizurBasic.Warning and sets the
// document extension. The toolbar's help tags, the editors'
// captions and the document menu items come from the same table, applied by their windows.
void SetLangageAnnoted();

}  // namespace Annotate
