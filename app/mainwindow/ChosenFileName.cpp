/*
 * Turns the file picked for saving into the one to write, asking about replacement only when the
 * name had to change.
 */
#include "ChosenFileName.h"

#include <algorithm>

#include "Annotate.h"
#include "FolderItem.h"
#include "RuntimeException.h"
#include "StringFunctions.h"
#include "SystemFunctions.h"
#include "SystemServices.h"

std::shared_ptr<FolderItem> WithExtension(const std::shared_ptr<FolderItem>& chosen,
                                          const std::vector<std::string>& extensions) {
  const std::string name = Deref(chosen).Name();
  const auto endsWith = [&name](const std::string& extension) { return EndsWithText(name, extension); };
  // An empty list accepts any name, and returning here keeps front() below from running on an
  // empty vector.
  if (extensions.empty() || std::any_of(extensions.begin(), extensions.end(), endsWith)) return chosen;
  std::shared_ptr<FolderItem> named = Deref(chosen->Parent()).Child(name + extensions.front());
  if (!named) return nullptr;
  // The dialog returned a different name, so this one needs its own question; any answer but Yes
  // yields nil.
  if (named->Exists() &&
      MsgBox(Annotate::StrTheFile + named->DisplayName() + Annotate::StrAlreadyExist, MsgBoxKind::CautionYesNo) !=
          MsgBoxAnswer::Yes)
    return nullptr;
  return named;
}
