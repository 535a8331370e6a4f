/*
 * Lays out a floating palette as a grid of two columns and five rows, placing each button by
 * column and row number. The buttons are made in the order the class declares them, and two are
 * given an icon.
 */
#include "Tools.h"

#include <memory>
#include <string>

#include "InterfacePictures.h"
#include "Placed.h"
#include "SingleWindow.h"

namespace {
constexpr int32_t kLeftColumn = 5;
// Buttons are 35 wide, so the columns span 5 to 40 and 45 to 80, which leaves 5 pixels on the
// right of a window 85 wide. The last row starts at 5 + 37 * 4 = 153 and ends at 185, 5 above the
// bottom.
constexpr int32_t kRightColumn = 45;
// The top of row r (0 to 4): rows 37 pixels apart.
constexpr int32_t RowTop(int32_t r) { return 5 + 37 * r; }

Window& Designed(Window& w) {
  w.SetFrame(WindowFrameKind::GlobalFloating);
  w.SetCloseBox(true);
  w.SetMinimizeBox(false);
  w.SetMaximizeBox(false);
  w.SetResizable(false);
  w.SetWidth(85);
  w.SetHeight(190);
  w.SetBackColor(Color::FromHex(0x7F7F7F));
  w.SetHasBackColor(true);
  w.SetTitle("Tools");
  return w;
}

// A button without caption that never takes the keyboard focus; without its icon file it
// shows no icon.
BevelButton& NewButton(Window& w, const std::string& name, int32_t left, int32_t row,
                       const std::shared_ptr<Picture>& icon = nullptr) {
  BevelButton& button = Placed(w.AddControl<BevelButton>(name), left, RowTop(row), 35, 32);
  button.SetIcon(icon);
  return button;
}
}  // namespace

Tools& Tools::Instance() { return SingleWindow([] { return new Tools(); }); }

// BB1 is declared first, so its initialiser sets up the window. The right column is made from the
// bottom up, hence the falling row numbers; the initialisers follow the class and cannot be
// reordered here alone.
Tools::Tools()
    : BB1(NewButton(Designed(*this), "BB1", kLeftColumn, 0, FileNew32x32())),
      BB2(NewButton(*this, "BB2", kLeftColumn, 1)),
      BB3(NewButton(*this, "BB3", kLeftColumn, 2)),
      BB4(NewButton(*this, "BB4", kLeftColumn, 3)),
      BB5(NewButton(*this, "BB5", kLeftColumn, 4)),
      BBQuit(NewButton(*this, "BBQuit", kRightColumn, 4, IconeArret32x32())),
      BB9(NewButton(*this, "BB9", kRightColumn, 3)),
      BB8(NewButton(*this, "BB8", kRightColumn, 2)),
      BB7(NewButton(*this, "BB7", kRightColumn, 1)),
      BB6(NewButton(*this, "BB6", kRightColumn, 0)) {}
