/*
 * Lists the document's fonts in six columns on top of GereWindow and draws the name column itself.
 * FillRows copies each font into a row, and the paint handler works from that row alone: the name
 * comes from a cell tag, the bold, italic and underline from the check boxes. The document is not
 * consulted while painting, so the look of a name depends on what its row holds.
 */
#include "WGereFonts.h"

#include "Annotate.h"
#include "EditorLayout.h"
#include "Graphics.h"
#include "NumberText.h"
#include "RuntimeException.h"
#include "SingleWindow.h"
#include "TAnnoted.h"
#include "TFont.h"

namespace {
constexpr int32_t kNameColumn = 1;
// Italic and underline follow in columns 4 and 5; FillRows and the painting both count from here.
constexpr int32_t kBoldColumn = 3;
}  // namespace

WGereFonts& WGereFonts::Instance() { return SingleWindow([] { return new WGereFonts(); }); }

WGereFonts::WGereFonts() : GereWindow("LBFonts", "PBAddFont") {
  SetTitle("Dialogue");
  SetFrame(WindowFrameKind::MovableModal);
  SetWidth(357);
  SetHeight(400);
  SetMinimumSize(64, 64);
  SetMaximumSize(32000, 32000);
  SetResizable(false);
  SetCloseBox(false);
  SetMinimizeBox(false);
  SetMaximizeBox(false);

  PushButton& close = Placed(AddControl<PushButton>("PBOk"), 20, 360, 120, 20);
  close.SetCaption("Ok");
  close.SetDefault(true);
  ListBox& list = Placed(AddControl<ListBox>("LBFonts"), 20, 14, 320, 292);
  // The list is 320 wide and the widths below take 20 + 200 + 40 = 260, which leaves about 20 for
  // each check box.
  list.SetColumnCount(6);
  // The three check-box columns share what the first three leave.
  list.SetColumnWidths("20,200,40");
  list.SetHasHeading(true);
  list.SetDefaultRowHeight(25);
  list.SetScrollBarHorizontal(false);
  list.SetGridLinesHorizontal(ListBoxGrid::ThinDotted);
  list.SetGridLinesVertical(ListBoxGrid::ThinSolid);
  Placed(AddControl<PushButton>("PBAddFont"), 20, 320, 50, 20).SetCaption("+");
  Placed(AddControl<PushButton>("PBMod"), 287, 320, 50, 20).SetCaption("Mod");
  WireEvents();
  list.CellTextPaint = [this](Graphics& g, int32_t row, int32_t column, int32_t x, int32_t y) {
    return LBFonts_CellTextPaint(g, row, column, x, y);
  };
}

std::string WGereFonts::WindowTitle() const { return Annotate::WGereFontsTitle; }

void WGereFonts::SetHeadings(ListBox& list) { list.SetInitialValue(Annotate::StrGenereFontsInitialValue); }

void WGereFonts::FillRows(ListBox& list, const TAnnoted& doc) {
  const auto addRow = [&list](const std::string& index, const TFont& f) {
    list.AddRow(" ");
    const int32_t row = list.LastIndex();
    list.SetCell(row, 0, index);
    // The name goes into the tag, not the cell's text, because LBFonts_CellTextPaint draws it.
    list.SetCellTag(row, kNameColumn, f.Name);
    list.SetCell(row, 2, Str(f.Size));
    const bool flags[] = {f.Bold, f.Italic, f.UnderLine};
    for (int32_t i = 0; i < 3; ++i) {
      list.SetCellType(row, kBoldColumn + i, ListBoxCellType::CheckBox);
      list.SetCellCheck(row, kBoldColumn + i, flags[i]);
    }
  };
  // The default font takes the first row, so extra font i lies one row further down: extra font 2
  // shows "2" in row 3, and 3 - 1 leads back to 2.
  addRow("-", Deref(doc.DefaultFont));
  for (std::size_t i = 0; i < doc.ExtraFonts.size(); ++i)
    addRow(Str(static_cast<int32_t>(i)), Deref(doc.ExtraFonts[i]));
}

// The name in its own face, at one size for every font so that the rows stay readable.
bool WGereFonts::LBFonts_CellTextPaint(Graphics& g, int32_t row, int32_t column, int32_t x, int32_t y) {
  // The other columns are left before g is touched.
  if (column != kNameColumn) return false;
  ListBox& list = LBFonts();
  const std::string name = list.CellTag(row, kNameColumn);
  g.TextFont = name;
  g.TextSize = 16;
  g.Bold = list.CellCheck(row, kBoldColumn);
  g.Italic = list.CellCheck(row, kBoldColumn + 1);
  g.Underline = list.CellCheck(row, kBoldColumn + 2);
  g.ForeColor = Color::FromHex(0x000000);
  g.DrawString(name, x, y);
  return true;
}
