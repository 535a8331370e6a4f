// Documents built byte by byte with sizes no editor makes, read as the main window opens them:
// each is refused as needing more memory than the budget of rendered forms, leaving the open
// document as it was, or opened with rendered forms within it.

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "../document/HandBuiltDocument.h"
#include "Annotate.h"
#include "BinaryStream.h"
#include "DocumentDrawing.h"
#include "DocumentFile.h"
#include "FileError.h"
#include "RenderingFixtures.h"
#include "TAnnoted.h"
#include "TIndicatorsOverLay.h"
#include "TLayer.h"
#include "TMessage.h"
#include "TRect.h"

namespace {
constexpr int32_t kVersion = 8;

struct Annotation {
  std::string Text = "A few words";
  int32_t Width = 150;  // the wrap width
  int32_t Size = 12;
  int32_t Xi = 100, Yi = 100, Xf = 300, Yf = 200;
};

// A document without a background picture: its default font and style, the annotations, and
// `layers` layers that each list every annotation.
std::string Document(const std::vector<Annotation>& annotations, int32_t layers = 1) {
  HandBuiltDocument d;
  d.Long(kVersion).Text("").Font("DejaVu Sans", 12, false).Long(0).Style(kVersion, "").Long(0);
  d.Long(static_cast<int32_t>(annotations.size()));
  int32_t index = 0;
  for (const Annotation& a : annotations) {
    d.Long(index++).Long(-1).Long(0).Long(a.Size).Colour(0, 0, 0).Bool(false).Bool(false).Bool(false);
    d.Long(a.Xf).Long(a.Yf).Long(a.Xi).Long(a.Yi).Text(a.Text).Long(a.Width).Long(0).Long(0).Bool(true);
  }
  d.Long(layers);
  for (int32_t layer = 0; layer < layers; ++layer) {
    d.Bool(true).Long(static_cast<int32_t>(annotations.size()));  // no names before version 9
    for (int32_t i = 0; i < static_cast<int32_t>(annotations.size()); ++i) d.Long(i);
  }
  return d.Bytes();
}

class HostileDocumentTest : public ::testing::Test {
protected:
  void SetUp() override { Annotate::Annoted = before; }
  void TearDown() override {
    Annotate::Annoted = nullptr;
    Annotate::IndicatorsOverLay.clear();
    Annotate::NbrIndicatorsOverLay = 0;
  }

  // As the main window opens: the overlays are made, and the boxes to be drawn rendered, before
  // the document is committed.
  DocumentFile::Result Open(const std::string& bytes) {
    const DocumentFile::Result result =
        DocumentFile::ReadMetaFile(BinaryStream::FromBytes(bytes), "hostile.qorv", [this](TAnnoted& doc, const std::shared_ptr<Picture>&) {
          overlays = DocumentDrawing::MakeOverlays(doc, budget);
          DocumentDrawing::RenderFirstShown(doc, overlays, 0, 0);
        });
    if (result.Succeeded()) Annotate::IndicatorsOverLay = overlays;
    return result;
  }

  // Refused as one that needs more memory than it may take, with the document open before
  // left as it was.
  void ExpectRefused(const std::string& bytes, const char* what) {
    const DocumentFile::Result result = Open(bytes);
    EXPECT_EQ(result.outcome, DocumentFile::Outcome::Failed) << what;
    EXPECT_EQ(result.ErrorCode, FileError::OutOfMemory) << what << ": " << result.Reason;
    EXPECT_EQ(Annotate::Annoted, before) << what;
  }

  // Opened, every overlay keeping a rendered form within `largestBytes`.
  void ExpectOpenedWithin(const std::string& bytes, int64_t largestBytes, const char* what) {
    const DocumentFile::Result result = Open(bytes);
    ASSERT_TRUE(result.Succeeded()) << what << ": " << result.Reason;
    ASSERT_NE(Annotate::Annoted, before) << what;
    for (const auto& overlay : Annotate::IndicatorsOverLay) {
      ASSERT_TRUE(overlay) << what;
      EXPECT_LE(overlay->RenderedBytes(), largestBytes) << what;
      if (const auto box = overlay->BoxPicture()) {
        EXPECT_LE(int64_t{box->Width()} * box->Height() * 4, largestBytes) << what;
      }
    }
  }

  std::shared_ptr<TAnnoted> before = std::make_shared<TAnnoted>();
  std::vector<std::shared_ptr<TIndicatorsOverLay>> overlays;
  int64_t budget = RenderedForms::kBudgetBytes;
};
}  // namespace

TEST_F(HostileDocumentTest, ABoxBeyondAnyBudgetIsRefused) {
  Annotation huge;
  huge.Text = std::string(200, '\n');
  huge.Width = INT_MAX;  // read as the widest wrap width there is
  huge.Size = INT_MAX;   // and the largest font size
  ExpectRefused(Document({huge}), "huge text width and font size");
}

TEST_F(HostileDocumentTest, BoxesBeyondTheBudgetTogetherAreRefused) {
  Annotation wide;
  wide.Width = 2000;
  // A few boxes, and enough for them to be rendered ahead on several threads.
  for (const size_t count : {30, 300}) {
    SCOPED_TRACE(count);
    SetUp();
    const std::vector<Annotation> annotations(count, wide);
    budget = 4 << 20;
    ExpectRefused(Document(annotations), "boxes of 2000 pixels across a 4 MB budget");
    budget = RenderedForms::kBudgetBytes;
    ExpectOpenedWithin(Document(annotations), 1 << 20, "the same within the program's budget");
  }
}

TEST_F(HostileDocumentTest, FarPointsAndManyLayersOpenWithinTheBudget) {
  Annotation far;
  far.Xi = INT_MIN;
  far.Yi = INT_MIN;
  far.Xf = INT_MAX;
  far.Yf = INT_MAX;
  Annotation across;
  across.Xi = -2000000000;
  across.Yf = 2000000000;
  ExpectOpenedWithin(Document({far, across}), 64 << 10, "points far outside the canvas");
  ExpectOpenedWithin(Document({Annotation{}}, 20000), 64 << 10, "twenty thousand layers");
  EXPECT_EQ(Annotate::Annoted->NbrLayers, 20000);
}

TEST_F(HostileDocumentTest, WhatARedrawCoversCountsTheBoxOfEveryEntryOfTheVisibleLayersCutToTheCanvas) {
  ASSERT_TRUE(Open(Document({Annotation{}}, 3)).Succeeded());
  TAnnoted& doc = *Annotate::Annoted;
  const int64_t width = overlays.at(0)->BoxWidth(), height = overlays.at(0)->BoxHeight();
  ASSERT_GT(width, 20);
  ASSERT_GT(height, 10);
  struct Case {
    const char* what;
    int32_t canvasWidth, canvasHeight;
    std::function<void()> change;
    int64_t pixels;
  };
  // Each case changes the document further.
  const Case cases[] = {
      {"three layers on an unknown canvas", 0, 0, [] {}, 3 * width * height},
      {"on a canvas smaller than the overlay", 20, 10, [] {}, 3 * 20 * 10},
      {"listed twice in a layer", 0, 0, [&] { doc.Layer[0]->IndexMessages.push_back(0); }, 4 * width * height},
      {"a layer hidden", 0, 0, [&] { doc.Layer[1]->Visible = false; }, 3 * width * height},
      {"the annotation deleted", 0, 0, [&] { doc.Messages[0]->Exist = false; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_EQ(DocumentDrawing::DrawnPixelsAtMost(doc, overlays, c.canvasWidth, c.canvasHeight), c.pixels);
  }
}
