#pragma once
// The steps of applying a language that put texts into menus and windows. They reach the menus
// and the main window only once the application object exists, so the modules' own text
// properties can be set (and tested) without an interface. Steps whose dialogs are not built
// yet do nothing.

struct AnnotationTexts;
struct GeneralTexts;
struct UpdateTexts;

namespace InterfaceTexts {

// The About box's mail link: the maker's contact name, the same in every language.
void ApplyLanguageIndependentTexts();

// The menu texts (the About item as AboutMenuText, the Open Recent item only while the File
// menu holds one) and the About box's label above its mail link.
void ApplyGeneralTexts(const GeneralTexts& texts);

// The preferences dialog's OK and Cancel captions from ZizurBasic.StrOk and StrCancel.
void ApplyPrefsDlgButtons();

// The recent-files module's texts and its window's title in ZizurBasic.Langage.
void ApplyRecentFilesTexts();

// The Check for update menu item, the preferences dialog's check-at-start box, the update
// window's title and buttons and the event-log window's title.
void ApplyUpdateTexts(const UpdateTexts& texts);

// The toolbar's help tags, the editors' captions, the layer window's title and the six
// menu items set per language.
void ApplyAnnotationTexts(const AnnotationTexts& texts);

// New, Set background, Save and Save As menu items take their toolbar buttons' help tags.
void CopyHelpTagsToMenus();

// The start screen, while it shows, takes the picture of the language now set.
void ShowStartScreen();

}  // namespace InterfaceTexts
