/*
 * Runs a list window whose contents come from a derived class. The derived window creates its
 * controls and then calls WireEvents; from then on each activation goes through Rebuild, which
 * empties the list and refills it through SetHeadings and FillRows. A click on a row sets
 * chosenIndex_, which the Mod button passes on to DoModify.
 */
#include "GereWindow.h"

#include "Annotate.h"
#include "EditorLayout.h"
#include "RuntimeException.h"
#include "ZizurBasic.h"

GereWindow::GereWindow(std::string listName, std::string addName)
    : listName_(std::move(listName)), addName_(std::move(addName)) {}

void GereWindow::WireEvents() {
  PBOk().Action = [this] { PBOk_Action(); };
  Add().Action = [this] { Add_Action(); };
  PBMod().Action = [this] { PBMod_Action(); };
  List().CellClick = [this](int32_t row, int32_t, int32_t, int32_t) { return List_CellClick(row); };
  Activate = [this] { Rebuild(); };
}

void GereWindow::Rebuild() {
  for (PushButton* button : {&PBOk(), &Add(), &PBMod()}) button->SetHeight(ZizurBasic::PBHeight);
  PBOk().SetCaption(Annotate::StrClose);
  PBOk().SetLeft(Centred(20, Width() - 40, PBOk().Width()));
  SetTitle(WindowTitle());
  IsOk = false;
  ListBox& list = List();
  SetHeadings(list);
  list.DeleteAllRows();
  FillRows(list, Deref(Annotate::Annoted));
  list.SetListIndex(-1);
  // The rows have just been replaced, so an index kept from before could name a different entry.
  ChooseNothing();
}

void GereWindow::ChooseNothing() {
  chosenIndex_ = -1;
  PBMod().SetEnabled(false);
  PBMod().SetVisible(false);
}

// The list selects the row itself afterwards; a row chosen with the keys changes nothing here.
bool GereWindow::List_CellClick(int32_t row) {
  if (row == 0) {
    ChooseNothing();
  } else if (row >= 1 && row < List().ListCount()) {
    // Row 0 is the default entry, so a click on row 3 stores extra entry 2.
    chosenIndex_ = row - 1;
    PBMod().SetVisible(true);
    PBMod().SetEnabled(true);
  }
  return false;
}

void GereWindow::PBOk_Action() {
  IsOk = true;
  Hide();
}

void GereWindow::Add_Action() {
  IsOk = false;
  if (DoNew) DoNew();
}

void GereWindow::PBMod_Action() {
  if (chosenIndex_ >= 0 && DoModify) DoModify(chosenIndex_);
}
