/*
 * Lists the document's styles on top of GereWindow, each with its font name and a small drawing of
 * its shape. FillRows flattens a style into one row of texts, check boxes and colour tags, using
 * columns beyond the three with headings as storage. The two paint handlers then rebuild the look
 * from the row alone, without going back to the style. Writer and painters agree only through the
 * column constants and the colour text format, so a change to either has to be made on both sides.
 */
#include "WGereStyles.h"

#include "Annotate.h"
#include "EditorLayout.h"
#include "Graphics.h"
#include "NumberText.h"
#include "RuntimeException.h"
#include "SingleWindow.h"
#include "StringFunctions.h"
#include "TAnnoted.h"
#include "TFont.h"
#include "TIndicatorsParameters.h"

namespace {
// Where each value of a style lies in its row.
constexpr int32_t kIndexColumn = 0;     // tag: text colour
constexpr int32_t kFontColumn = 1;
constexpr int32_t kPreviewColumn = 2;   // tag: decoration colour
// FillRows fills five check boxes from here: bold 4, italic 5, underline 6, square 7, arrow 8. The
// last two columns also carry a colour tag.
constexpr int32_t kBoldColumn = 4;      // then italic and underline
constexpr int32_t kSquareColumn = 7;    // tag: background colour
constexpr int32_t kArrowColumn = 8;     // tag: arrow colour

// Tags hold text, so a colour is stored as its three parts: red 255, green 128, blue 0 becomes
// "255;128;0", which ColourOf reads back.
std::string ColourText(Color c) { return Str(c.Red) + ";" + Str(c.Green) + ";" + Str(c.Blue); }

// A missing or unreadable field reads as 0.
Color ColourOf(const std::string& text) {
  // Fields count from 1. The text "12;34" has no third field, so it gives RGB(12, 34, 0).
  const auto field = [&text](int32_t n) { return ToPixel(Val(NthField(text, ";", n))); };
  return RGB(field(1), field(2), field(3));
}
}  // namespace

WGereStyles& WGereStyles::Instance() { return SingleWindow([] { return new WGereStyles(); }); }

WGereStyles::WGereStyles() : GereWindow("LBStyle", "PBAddStyle") {
  SetTitle("Dialogue");
  SetFrame(WindowFrameKind::MovableModal);
  SetWidth(365);
  SetHeight(409);
  SetMinimumSize(64, 64);
  SetMaximumSize(32000, 32000);
  SetCloseBox(true);
  SetMinimizeBox(true);
  SetMaximizeBox(false);

  PushButton& close = Placed(AddControl<PushButton>("PBOk"), 122, 369, 120, 20);
  close.SetCaption("Ok");
  close.SetDefault(true);
  ListBox& list = Placed(AddControl<ListBox>("LBStyle"), 20, 14, 325, 317);
  // Just the index, name and preview columns are counted here; columns 4 to 8 hold values for the
  // paint handlers.
  list.SetColumnCount(3);
  list.SetColumnWidths("50,200,55");
  list.SetHasHeading(true);
  // The preview is drawn at fixed coordinates that suit this height: its box spans 12 to 37 of the
  // 50 pixels and its arrow runs at 24. Another height would put it off centre.
  list.SetDefaultRowHeight(50);
  list.SetGridLinesHorizontal(ListBoxGrid::ThinSolid);
  list.SetGridLinesVertical(ListBoxGrid::ThinSolid);
  Placed(AddControl<PushButton>("PBAddStyle"), 20, 337, 50, 20).SetCaption("+");
  PushButton& mod = Placed(AddControl<PushButton>("PBMod"), 295, 337, 50, 20);
  mod.SetCaption("Mod.");
  mod.SetVisible(false);
  WireEvents();
  list.CellTextPaint = [this](Graphics& g, int32_t row, int32_t column, int32_t x, int32_t y) {
    return LBStyle_CellTextPaint(g, row, column, x, y);
  };
  list.CellBackgroundPaint = [this](Graphics& g, int32_t row, int32_t column) {
    return LBStyle_CellBackgroundPaint(g, row, column);
  };
}

std::string WGereStyles::WindowTitle() const { return Annotate::WGereStylesTitle; }

// The same titles in every language.
void WGereStyles::SetHeadings(ListBox& list) {
  const char* titles[] = {"Index", "Font name", "Shape"};
  for (int32_t c = 0; c < 3; ++c) list.SetHeading(c, titles[c]);
}

void WGereStyles::FillRows(ListBox& list, const TAnnoted& doc) {
  const auto addRow = [&list](const std::string& index, const TIndicatorsParameters& s) {
    const TFont& font = Deref(s.TextFont);
    list.AddRow(" ");
    const int32_t row = list.LastIndex();
    list.SetCell(row, kIndexColumn, index);
    list.SetCellTag(row, kIndexColumn, ColourText(s.TextColorOn));
    list.SetCell(row, kFontColumn, font.Name);
    list.SetCellTag(row, kPreviewColumn, ColourText(s.DecoColor));
    // The order must match the columns from kBoldColumn on. Form 0 ticks the square column; any
    // other form leaves it clear and is painted as a circle.
    const bool checks[] = {font.Bold, font.Italic, font.UnderLine, s.form == 0, s.WithArrow};
    for (int32_t i = 0; i < 5; ++i) {
      list.SetCellType(row, kBoldColumn + i, ListBoxCellType::CheckBox);
      list.SetCellCheck(row, kBoldColumn + i, checks[i]);
    }
    list.SetCellTag(row, kSquareColumn, ColourText(s.TextBackgroundColor));
    list.SetCellTag(row, kArrowColumn, ColourText(s.ArrowColor));
  };
  // The default style is row 0, which puts extra style i in row i + 1.
  addRow("-", Deref(doc.DefauftIndicatorParameters));
  for (std::size_t i = 0; i < doc.ExtraIndicatorParameters.size(); ++i)
    addRow(Str(static_cast<int32_t>(i)), Deref(doc.ExtraIndicatorParameters[i]));
}

// The font name in the style's face and text colour, at one size for every style.
bool WGereStyles::LBStyle_CellTextPaint(Graphics& g, int32_t row, int32_t column, int32_t x, int32_t y) {
  if (column != kFontColumn) return false;
  ListBox& list = LBStyle();
  // Here the name is the cell's own text, and the tag of the index column supplies its colour.
  g.TextFont = list.Cell(row, kFontColumn);
  g.TextSize = 20;
  g.Bold = list.CellCheck(row, kBoldColumn);
  g.Italic = list.CellCheck(row, kBoldColumn + 1);
  g.Underline = list.CellCheck(row, kBoldColumn + 2);
  g.ForeColor = ColourOf(list.CellTag(row, kIndexColumn));
  g.DrawString(list.Cell(row, kFontColumn), x, y);
  return true;
}

// A leftward arrow whose tip touches the cell's left edge, then the box over its tail.
bool WGereStyles::LBStyle_CellBackgroundPaint(Graphics& g, int32_t row, int32_t column) {
  ListBox& list = LBStyle();
  // A row past the last one has no values to read, so it is turned away before any check or tag is
  // fetched.
  if (column != kPreviewColumn || row >= list.ListCount()) return false;
  if (list.CellCheck(row, kArrowColumn)) {
    g.ForeColor = ColourOf(list.CellTag(row, kArrowColumn));
    g.PenWidth = 3;
    g.PenHeight = 3;
    // The shaft starts at x = 25 while the box starts at 18, so the box hides its last 7 pixels
    // and the two look joined. The arrow must therefore be drawn first.
    g.DrawLine(25, 24, 0, 24);
    g.DrawLine(0, 24, 8, 18);
    g.DrawLine(0, 24, 8, 30);
  }
  // Undoes the arrow's pen of 3, which would otherwise thicken the outline of the box.
  g.PenWidth = 1;
  g.PenHeight = 1;
  g.ForeColor = ColourOf(list.CellTag(row, kSquareColumn));
  const Color deco = ColourOf(list.CellTag(row, kPreviewColumn));
  if (list.CellCheck(row, kSquareColumn)) {
    // The outline below is inset by 2 on each side: 18 + 2 = 20 and 25 - 4 = 21, so a rim of
    // background colour stays visible around it. The oval uses the same numbers.
    g.FillRect(18, 12, 25, 25);
    g.ForeColor = deco;
    g.DrawRect(20, 14, 21, 21);
  } else {
    g.FillOval(18, 12, 25, 25);
    g.ForeColor = deco;
    g.DrawOval(20, 14, 21, 21);
  }
  return false;
}
