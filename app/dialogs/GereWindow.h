#pragma once
// What the font list and the style list share: a list of the document's default entry (row 0)
// and its extra entries (row r is extra entry r - 1), a Close button, a "+" button that asks the
// main window for a new entry and a "Mod" button, shown once an extra entry's row is clicked,
// that asks it to modify that entry. The window edits nothing itself; the main window's
// commands store the result and refresh the list (Rebuild). Every activation rebuilds the list
// from the open document and forgets the chosen row.

#include <cstdint>
#include <functional>
#include <string>

#include "ListBox.h"
#include "PushButton.h"
#include "Window.h"

class TAnnoted;

class GereWindow : public Window {
public:
  // Set false at every activation and by "+", true by Close; nothing reads it.
  bool IsOk = false;
  // The main window's commands: a new entry, and a change of extra entry `index`.
  std::function<void()> DoNew;
  std::function<void(int32_t index)> DoModify;

  PushButton& PBOk() const { return ControlNamed<PushButton>("PBOk"); }
  PushButton& PBMod() const { return ControlNamed<PushButton>("PBMod"); }

  // The list, the captions and the title from the open document and the language in force;
  // no row chosen.
  void Rebuild();

protected:
  GereWindow(std::string listName, std::string addName);

  // The extra entry whose row was clicked last, -1 for none.
  int32_t ChosenIndex() const { return chosenIndex_; }
  ListBox& List() const { return ControlNamed<ListBox>(listName_); }
  PushButton& Add() const { return ControlNamed<PushButton>(addName_); }
  // Made by the window's CreateControls, before WireEvents.
  void WireEvents();

  virtual std::string WindowTitle() const = 0;
  // Titles of the shown columns, set at every rebuild.
  virtual void SetHeadings(ListBox& list) = 0;
  // The rows of the document's entries, the default one first.
  virtual void FillRows(ListBox& list, const TAnnoted& doc) = 0;

private:
  bool List_CellClick(int32_t row);
  void PBOk_Action();
  void Add_Action();
  void PBMod_Action();
  void ChooseNothing();

  std::string listName_;
  std::string addName_;
  int32_t chosenIndex_ = -1;
};
