/*
 * Checks the default values of fonts, styles and messages, how they are copied, and the exact
 * bytes of a font record. The shared concern is ownership: Init and Set must give the target its
 * own font or points, so the tests change one side after the copy and look at the other.
 * Helvetica18 supplies a font that differs from the defaults in name, size, bold and italic.
 */
#include <gtest/gtest.h>

#include "BinaryStream.h"
#include "Color.h"
#include "RuntimeException.h"
#include "TFont.h"
#include "TIndicatorsParameters.h"
#include "TMessage.h"

namespace {
std::shared_ptr<TFont> Helvetica18() {
  auto f = std::make_shared<TFont>();
  f->Init();
  f->Name = "Helvetica";
  f->Size = 18;
  f->Bold = true;
  f->Italic = true;
  return f;
}

// No window exists at this address. The tests only compare the pointer, so Init and Set may store
// it but must not dereference it.
Window* SomeWindow() { return reinterpret_cast<Window*>(0x1000); }
}  // namespace

TEST(TFont, InitGivesTheSystemFont) {
  TFont f;
  f.Init();
  EXPECT_EQ(f.Name, "System");
  EXPECT_EQ(f.Size, 0);
  EXPECT_FALSE(f.Bold || f.Italic || f.UnderLine);
  EXPECT_EQ(f.Colour, Color{});
}

TEST(TFont, RecordOfHelvetica18BoldItalicIsTheseBytes) {
  auto s = BinaryStream::FromBytes();
  Helvetica18()->write(*s);
  // Three style bytes, the length 9, nine letters and 18 as a little-endian Int32 make 17 bytes;
  // the colour adds 12 zeros. The length is passed explicitly because the literal contains zero
  // bytes, at which a plain C string would end.
  const std::string expected = std::string("\x01\x01\x00\x09Helvetica\x12\x00\x00\x00", 17) + std::string(12, '\0');
  EXPECT_EQ(s->Data(), expected);
  // Writing leaves the position at the end of the record, so reading has to start from the
  // beginning again.
  s->SetPosition(0);
  TFont back;
  back.Read(*s);
  EXPECT_EQ(back.Name, "Helvetica");
  EXPECT_EQ(back.Size, 18);
  EXPECT_TRUE(back.Bold && back.Italic && !back.UnderLine);
}

TEST(TIndicatorsParameters, InitSetsDefaultsWithAFontOfItsOwnAndKeepsTheText) {
  auto f = Helvetica18();
  TIndicatorsParameters s;
  s.Texte = "abc";
  s.Init(SomeWindow(), f);
  EXPECT_EQ(s.Texte, "abc");
  EXPECT_EQ(s.ParentWindow, SomeWindow());
  EXPECT_EQ(s.CornerRadius, 3);
  EXPECT_EQ(s.DecoColor, Color::FromHex(0x999999));
  EXPECT_EQ(s.TextBackgroundColor, Color::FromHex(0xE2E2E2));
  EXPECT_EQ(s.Margin, 2);
  EXPECT_EQ(s.Justify, 1);
  EXPECT_EQ(s.TailleTexte, 200);
  EXPECT_TRUE(s.WithArrow);
  EXPECT_NE(s.TextFont, f);
  // Changing the caller's font afterwards must not reach the style, which copied the size of 18
  // during Init.
  f->Size = 40;
  EXPECT_EQ(s.TextFont->Size, 18);
}

TEST(TIndicatorsParameters, SetCopiesEverythingButTheFontObject) {
  auto source = std::make_shared<TIndicatorsParameters>();
  source->Init(SomeWindow(), Helvetica18());
  source->Texte = "note";
  source->form = 1;
  source->VerticalOffset = -4;
  TIndicatorsParameters copy;
  copy.Set(source);
  EXPECT_NE(copy.TextFont, source->TextFont);
  EXPECT_EQ(copy.TextFont->Name, "Helvetica");
  EXPECT_EQ(copy.ParentWindow, SomeWindow());
  EXPECT_EQ(copy.Texte, "note");
  EXPECT_EQ(copy.form, 1);
  EXPECT_EQ(copy.VerticalOffset, -4);
  source->TextFont->Size = 99;
  source->Margin = 77;
  EXPECT_EQ(copy.TextFont->Size, 18);
  EXPECT_EQ(copy.Margin, 2);
}

// The exception does not undo anything: CornerRadius already has its default and TextFont already
// exists when the nil font is reached, so a caller that catches it holds a partly filled style.
TEST(TIndicatorsParameters, InitWithoutAFontFailsAfterTheFirstSteps) {
  TIndicatorsParameters s;
  EXPECT_THROW(s.Init(SomeWindow(), nullptr), NilObjectException);
  EXPECT_EQ(s.CornerRadius, 3);
  ASSERT_TRUE(s.TextFont);
  EXPECT_EQ(s.TextFont->Name, "");
}

TEST(TMessage, SetCopiesWithPointsOfItsOwn) {
  auto source = std::make_shared<TMessage>();
  source->Pi = std::make_shared<TPt>();
  source->Pf = std::make_shared<TPt>();
  source->Pi->Set(10, 20);
  source->IndexIndicatorOverlay = 4;
  source->Exist = true;
  source->Texte = "hello";
  TMessage copy;
  copy.Set(source);
  // Set has already given copy a Pi of its own, so moving it leaves the source at 10.
  copy.Pi->Set(0, 0);
  EXPECT_EQ(source->Pi->x, 10);
  EXPECT_EQ(copy.IndexIndicatorOverlay, 4);
  EXPECT_TRUE(copy.Exist);
  EXPECT_EQ(copy.Texte, "hello");
}
