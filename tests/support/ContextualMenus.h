#pragma once
// For tests of windows: answers the contextual menu that a click shows, as a person would.

#include <functional>
#include <string>
#include <vector>

// Runs `click`, which may show a contextual menu: the texts of its items as the menu shows
// them (mnemonic marks taken out), in order, empty when no menu showed. The item showing
// `choose` is chosen with the keyboard; with no such item the menu is dismissed.
std::vector<std::string> ContextualMenuTexts(const std::function<void()>& click, const std::string& choose = {});
