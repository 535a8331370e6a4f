// The document's edits without a window: what each one leaves in the annotation and layer
// arrays, their counts, the clipboard and the changed state.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Annotate.h"
#include "DocumentEdits.h"
#include "RuntimeException.h"
#include "TAnnoted.h"
#include "TPt.h"

namespace {
// Each annotation gets its own two points, so moving one cannot move another. The start (10, 20)
// is the place seen in the expected texts below.
std::shared_ptr<TMessage> Message(const std::string& text, bool exist = true) {
  auto m = std::make_shared<TMessage>();
  m->Texte = text;
  m->Pi = NewPoint(10, 20);
  m->Pf = NewPoint(30, 40);
  m->IndexIndicatorsParameters = -1;
  m->Exist = exist;
  return m;
}

class DocumentEditsTest : public ::testing::Test {
protected:
  // Annotations a, b (deleted) and c; layer 0 lists a and c, layer 1 lists b.
  void SetUp() override {
    doc = std::make_shared<TAnnoted>();
    doc->DefaultFont = std::make_shared<TFont>();
    doc->DefaultFont->Init();
    doc->DefauftIndicatorParameters = std::make_shared<TIndicatorsParameters>();
    doc->DefauftIndicatorParameters->Init(nullptr, doc->DefaultFont);
    const std::vector<std::shared_ptr<TMessage>> messages = {Message("a"), Message("b", false), Message("c")};
    for (size_t k = 0; k < messages.size(); ++k) {
      // The overlay index equals the annotation's place in the array. The edits have to keep this
      // so, and Described prints it after the @.
      messages[k]->IndexIndicatorOverlay = static_cast<int32_t>(k);
      doc->Messages.push_back(messages[k]);
    }
    doc->NbrMessages = 3;
    // Two separate calls give each layer its own object; the lines below then replace their lists
    // and counts.
    doc->Layer = {TAnnoted::FirstLayer(), TAnnoted::FirstLayer()};
    doc->Layer[0]->IndexMessages = {0, 2};
    doc->Layer[0]->NbrMessagesInLayer = 2;
    doc->Layer[1]->IndexMessages = {1};
    doc->Layer[1]->NbrMessagesInLayer = 1;
    doc->NbrLayers = 2;
    // Starts as saved, so that an edit has to clear the flag to pass.
    doc->Saved = true;
    // The callback is static and captures this fixture, so it must be taken away before the
    // fixture is destroyed.
    DocumentEdits::OnDocumentChanged = [this] { ++changes; };
  }

  void TearDown() override { DocumentEdits::OnDocumentChanged = nullptr; }

  // Everything of the document that these edits touch, as one text.
  std::string Described() const {
    // An annotation reads as text, a minus sign if deleted, overlay index and start point:
    // "b-@1(10,20)". A layer reads as its indexes in brackets and then its stored count: "[02]2".
    // The indexes have no separator, which is clear as long as they have one digit.
    std::ostringstream out;
    out << doc->NbrMessages << " messages:";
    for (const auto& m : doc->Messages)
      out << " " << m->Texte << (m->Exist ? "" : "-") << "@" << m->IndexIndicatorOverlay << "(" << m->Pi->x << ","
          << m->Pi->y << ")";
    out << " | " << doc->NbrLayers << " layers:";
    for (const auto& l : doc->Layer) {
      out << " [";
      for (int32_t k : l->IndexMessages) out << k;
      out << "]" << l->NbrMessagesInLayer;
    }
    // The clipboard's annotation is read only when the flag says there is one, as the pointer may
    // be null otherwise.
    out << " | clipboard " << (doc->ClipboardNotEmpty ? doc->ClipBoardMessages->Texte : "empty");
    out << " | " << (doc->Saved ? "saved" : "unsaved") << ", " << changes << " changes";
    return out.str();
  }

  std::shared_ptr<TAnnoted> doc;
  int changes = 0;
};
}  // namespace

TEST_F(DocumentEditsTest, EachEditLeavesArraysCountsLayersAndTheChangedStateRight) {
  struct Case {
    const char* edit;
    std::function<void(TAnnoted&)> act;
    const char* expected;
  };
  // In the first case the annotation goes into slot 1, where b was deleted. Layer 1 drops that
  // index and layer 0 gains it, giving [021]3 and []0. It was passed as not existing but shows no
  // minus sign, so the edit itself marks it as existing.
  const Case cases[] = {
      {"new into the first deleted slot, leaving the slot's old layer",
       [](TAnnoted& d) { EXPECT_EQ(DocumentEdits::NewAnnotation(d, Message("new", false), 0), 1); },
       "3 messages: a@0(10,20) new@1(10,20) c@2(10,20) | 2 layers: [021]3 []0 | clipboard empty | unsaved, 1 changes"},
      {"new appended when no slot is free",
       [](TAnnoted& d) {
         // With b existing again there is no deleted slot, so the annotation goes to the end as 3
         // and layer 1 becomes [13].
         d.Messages[1]->Exist = true;
         EXPECT_EQ(DocumentEdits::NewAnnotation(d, Message("new"), 1), 3);
       },
       "4 messages: a@0(10,20) b@1(10,20) c@2(10,20) new@3(10,20) | 2 layers: [02]2 [13]2 | clipboard empty | "
       "unsaved, 1 changes"},
      {"delete", [](TAnnoted& d) { EXPECT_TRUE(DocumentEdits::DeleteAnnotation(d, 2)); },
       "3 messages: a@0(10,20) b-@1(10,20) c-@2(10,20) | 2 layers: [02]2 [1]1 | clipboard empty | unsaved, 1 changes"},
      {"delete of an index no annotation names", [](TAnnoted& d) { EXPECT_FALSE(DocumentEdits::DeleteAnnotation(d, 7)); },
       "3 messages: a@0(10,20) b-@1(10,20) c@2(10,20) | 2 layers: [02]2 [1]1 | clipboard empty | saved, 0 changes"},
      {"copy", [](TAnnoted& d) { DocumentEdits::CopyAnnotation(d, 0); },
       "3 messages: a@0(10,20) b-@1(10,20) c@2(10,20) | 2 layers: [02]2 [1]1 | clipboard a | saved, 0 changes"},
      {"cut", [](TAnnoted& d) { EXPECT_TRUE(DocumentEdits::CutAnnotation(d, 0)); },
       "3 messages: a-@0(10,20) b-@1(10,20) c@2(10,20) | 2 layers: [02]2 [1]1 | clipboard a | unsaved, 1 changes"},
      {"paste of a deleted one, at the end, existing, where the mouse is",
       [](TAnnoted& d) {
         // The copied annotation is marked as deleted, yet the pasted one must exist: it reads b@3
         // without a minus sign.
         DocumentEdits::CopyAnnotation(d, 1);
         EXPECT_EQ(DocumentEdits::PasteAnnotation(d, 0, *NewPoint(40, 50)), 3);
         // The end point is reset and not carried over from (30, 40). Described prints only start
         // points, so this is checked here.
         EXPECT_EQ(std::make_pair(d.Messages[3]->Pf->x, d.Messages[3]->Pf->y), std::make_pair(0, 0));
         // Compares pointers: with a shared start point, moving the pasted annotation would also
         // move the one on the clipboard.
         EXPECT_NE(d.Messages[3]->Pi, d.ClipBoardMessages->Pi);
       },
       "4 messages: a@0(10,20) b-@1(10,20) c@2(10,20) b@3(40,50) | 2 layers: [023]3 [1]1 | clipboard b | unsaved, 1 "
       "changes"},
      {"change, keeping the slot and the layers",
       [](TAnnoted& d) {
         // Both the missing Exist and the index 9 are wrong for slot 2 on purpose. The expected
         // text shows that the edit sets its own: existing, and @2.
         auto edited = Message("changed", false);
         edited->IndexIndicatorOverlay = 9;
         DocumentEdits::ModifyAnnotation(d, 2, edited);
       },
       "3 messages: a@0(10,20) b-@1(10,20) changed@2(10,20) | 2 layers: [02]2 [1]1 | clipboard empty | unsaved, 1 "
       "changes"},
      {"moving an end point",
       [](TAnnoted& d) {
         // True moves the start point and false the end point. Each call reports a change, hence
         // the two in the expected text.
         DocumentEdits::MoveEndPoint(d, 0, true, 5, 6);
         DocumentEdits::MoveEndPoint(d, 0, false, 7, 8);
         EXPECT_EQ(std::make_pair(d.Messages[0]->Pf->x, d.Messages[0]->Pf->y), std::make_pair(7, 8));
       },
       "3 messages: a@0(5,6) b-@1(10,20) c@2(10,20) | 2 layers: [02]2 [1]1 | clipboard empty | unsaved, 2 changes"},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh document, so the fixture's own steps are repeated inside the one
    // test. SetUp does not touch the change counter, which is why it is reset by hand at the end
    // of the round.
    SetUp();
    c.act(*doc);
    EXPECT_EQ(Described(), c.expected) << c.edit;
    TearDown();
    changes = 0;
  }
}

TEST_F(DocumentEditsTest, AnEditThatCannotBeMadeChangesNothing) {
  const std::string before = Described();
  // Only layers 0 and 1 exist. Since slot 1 is free, the layer must be checked before the
  // annotation is put there, or the text compared at the end would differ.
  EXPECT_THROW(DocumentEdits::NewAnnotation(*doc, Message("new"), 2), OutOfBoundsException);
  // This must come before the copy below, because it relies on an empty clipboard.
  EXPECT_THROW(DocumentEdits::PasteAnnotation(*doc, 0, TPt()), NilObjectException);
  // Now the clipboard is filled, so the next paste can fail only because of its layer.
  DocumentEdits::CopyAnnotation(*doc, 0);
  EXPECT_THROW(DocumentEdits::PasteAnnotation(*doc, -1, TPt()), OutOfBoundsException);
  EXPECT_THROW(DocumentEdits::ModifyAnnotation(*doc, 3, Message("new")), OutOfBoundsException);
  // The copy was meant to succeed, so its traces are removed by hand before the comparison.
  // Copying does not touch the saved flag or the number of changes.
  doc->ClipboardNotEmpty = false;
  doc->ClipBoardMessages = nullptr;
  EXPECT_EQ(Described(), before);
}

TEST_F(DocumentEditsTest, FontsStylesAndLayersAreAddedAndChangedWithTheirCounts) {
  auto font = std::make_shared<TFont>();
  font->Init();
  font->Name = "Times";
  EXPECT_EQ(DocumentEdits::AddFont(*doc, font), 0);
  // The same object is added twice and gives two entries, 0 and 1.
  EXPECT_EQ(DocumentEdits::AddFont(*doc, font), 1);
  font->Size = 30;
  DocumentEdits::ModifyFont(*doc, 1, font);
  ASSERT_EQ(doc->NbrExtraFonts, 2);
  EXPECT_NE(doc->ExtraFonts[0], font);
  // The caller's font was set to 30 after both additions. The first entry still has the size from
  // before, so the document keeps copies; only entry 1 was changed, by ModifyFont.
  EXPECT_EQ(doc->ExtraFonts[0]->Size, 0);
  EXPECT_EQ(doc->ExtraFonts[1]->Size, 30);

  auto style = std::make_shared<TIndicatorsParameters>();
  style->Set(doc->DefauftIndicatorParameters);
  style->Margin = 9;
  EXPECT_EQ(DocumentEdits::AddStyle(*doc, style), 0);
  style->Margin = 4;
  DocumentEdits::ModifyStyle(*doc, 0, style);
  ASSERT_EQ(doc->NbrExtraIndicatorParameters, 1);
  // The stored style is again a copy, so the new margin of 4 gets there through ModifyStyle alone.
  EXPECT_NE(doc->ExtraIndicatorParameters[0], style);
  EXPECT_EQ(doc->ExtraIndicatorParameters[0]->Margin, 4);

  EXPECT_EQ(DocumentEdits::AddLayer(*doc), 2);
  ASSERT_EQ(doc->NbrLayers, 3);
  // The number in the name is the layer's index, 2, and not the new count of 3.
  EXPECT_EQ(doc->Layer[2]->Name, Annotate::StrLayer + " #2");
  EXPECT_TRUE(doc->Layer[2]->Visible);
  EXPECT_TRUE(doc->Layer[2]->IndexMessages.empty());
  DocumentEdits::SetLayerVisible(*doc, 2, false);
  DocumentEdits::RenameLayer(*doc, 2, "Notes");
  EXPECT_FALSE(doc->Layer[2]->Visible);
  EXPECT_EQ(doc->Layer[2]->Name, "Notes");

  EXPECT_FALSE(doc->Saved);
  // One for each successful edit: three for fonts, two for styles and three for the layer.
  EXPECT_EQ(changes, 8);
  // Index 2 is the first one past the two extra fonts, as 3 is for the three layers below. Refused
  // edits must not report a change, so the counter stays at 8.
  EXPECT_THROW(DocumentEdits::ModifyFont(*doc, 2, font), OutOfBoundsException);
  EXPECT_THROW(DocumentEdits::RenameLayer(*doc, 3, "x"), OutOfBoundsException);
  EXPECT_EQ(changes, 8);
}
