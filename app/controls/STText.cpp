/*
 * Fits a label and the container around it to one line of text. SetText stores the text, then
 * Resize measures it in the label's current style and sizes both. Style setters do not measure, so
 * the style has to be set before the text. Opening puts the style back to the defaults in
 * Event_Open.
 */
#include "STText.h"

#include "Graphics.h"
#include "Int32Math.h"
#include "RuntimeException.h"
#include "TFont.h"

STText::STText() : st_(AddControl<Label>("ST")) {
  SetWidth(147);
  SetHeight(20);
  st_.SetLeft(0);
  st_.SetTop(0);
  st_.SetWidth(135);
  st_.SetHeight(20);
  st_.Open = [this] { ST_Open(); };
  Open = [this] { Event_Open(); };
}

void STText::ST_Open() { Margin = 0; }

void STText::Event_Open() {
  SetTextMargin(0);
  SetTextAlign(0);
  SetTextColor(Color::FromHex(0x000000));
  SetTextFont("System");
  SetTextSize(12);
  SetTextBold(false);
  SetTextItalic(false);
  SetTextUnderline(false);
  SetTextTransparent(true);
}

void STText::SetText(const std::string& text) {
  st_.SetText(text);
  Resize();
}

// The font goes first because SetText measures with whatever style the label has by then.
void STText::SetText(const std::string& text, const std::shared_ptr<TFont>& font) {
  SetTextFont(font);
  SetText(text);
}

void STText::ReSetText(const std::string& text) { st_.SetText(text); }

void STText::SetTextFont(const std::string& name) { st_.SetTextFont(name); }

void STText::SetTextFont(const std::shared_ptr<TFont>& font) {
  const TFont& f = Deref(font);
  SetTextFont(f.Name);
  SetTextSize(f.Size);
  SetTextColor(f.Colour);
  SetTextBold(f.Bold);
  SetTextItalic(f.Italic);
  SetTextUnderline(f.UnderLine);
}

void STText::SetTextSize(int32_t size) { st_.SetTextSize(size); }
void STText::SetTextColor(Color color) { st_.SetTextColor(color); }
void STText::SetTextMargin(int32_t margin) { Margin = margin; }
void STText::SetTextBold(bool bold) { st_.SetBold(bold); }
void STText::SetTextItalic(bool italic) { st_.SetItalic(italic); }
void STText::SetTextUnderline(bool underline) { st_.SetUnderline(underline); }
void STText::SetTextAlign(int32_t alignment) { st_.SetTextAlign(alignment); }
void STText::SetTextTransparent(bool) {}

void STText::Resize() {
  // An empty text gives a label of width 0 that keeps its former height, so the control still
  // takes up a line.
  if (st_.Text().empty()) st_.SetWidth(0);
  else SetSTWhidth();
  SetWidth(Int32::Add(st_.Width(), Int32::Mul(2, Margin)));
  SetHeight(Int32::Add(st_.Height(), Int32::Mul(2, Margin)));
  st_.SetLeft(Margin);
  st_.SetTop(Margin);
}

void STText::SetSTWhidth() {
  ::Graphics& g = *Graphics();
  // The measuring surface has its own style, so the attributes that affect letter size are copied
  // from the label first.
  g.TextFont = st_.TextFont();
  g.TextSize = ToPixel(st_.TextSize());
  g.Bold = st_.Bold();
  g.Italic = st_.Italic();
  g.Underline = st_.Underline();
  // Set before the width, whose bold allowance reads it: at height 20, bold text gets 0.3 * 20 = 6
  // more pixels.
  st_.SetHeight(g.TextHeight());
  double width = g.StringWidth(st_.Text());
  // Bold letters are measured narrower than they are drawn.
  if (g.Bold) width += 0.3 * st_.Height();
  st_.SetWidth(ToPixel(width));
}
