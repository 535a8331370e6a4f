/*
 * Checks how an annotated-picture document is written to a file and read back, and what is left
 * standing when either goes wrong. Documents come from two sides: RichDocument and NewDocument
 * supply objects to save, while HandBuiltDocument lays out bytes field by field, which pins the
 * format independently of the writer. SaveMetafile and OpenMetaFile work on the Annotate globals,
 * Annoted for the document and ppLoaded for its picture, so the tests set these before a save and
 * inspect them after an open. Tests of refused files first call OpenEarlierDocument, and
 * ExpectEarlierDocumentStillOpen then shows that the failed read replaced nothing.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <sys/stat.h>

#include <functional>
#include <limits>

#include "Annotate.h"
#include "DocumentFixture.h"
#include "FailingAllocation.h"
#include "FileError.h"
#include "HandBuiltDocument.h"
#include "PaintSurface.h"
#include "Picture.h"
#include "PictureBytes.h"
#include "PipeWriter.h"
#include "RecordFields.h"
#include "ScriptedServices.h"
#include "TrailingRecords.h"

using DocumentFile::Outcome;

namespace {
// The comparisons use EXPECT, not ASSERT, so that one run reports all the fields that differ
// instead of stopping at the first.
void ExpectSameFont(const TFont& a, const TFont& b) {
  EXPECT_EQ(a.Name, b.Name);
  EXPECT_EQ(a.Size, b.Size);
  EXPECT_EQ(a.Bold, b.Bold);
  EXPECT_EQ(a.Italic, b.Italic);
  EXPECT_EQ(a.UnderLine, b.UnderLine);
  EXPECT_EQ(a.Colour, b.Colour);
}

// Both styles must have a TextFont, because the fonts are compared by value through their
// pointers; a reread style has a font object of its own.
void ExpectSameStyle(const TIndicatorsParameters& a, const TIndicatorsParameters& b) {
  EXPECT_EQ(a.Texte, b.Texte);
  ExpectSameFont(*a.TextFont, *b.TextFont);
  EXPECT_EQ(a.TextColorOn, b.TextColorOn);
  EXPECT_EQ(a.TextColorOff, b.TextColorOff);
  EXPECT_EQ(a.TextBackgroundColor, b.TextBackgroundColor);
  EXPECT_EQ(a.DecoColor, b.DecoColor);
  EXPECT_EQ(a.TailleTexte, b.TailleTexte);
  EXPECT_EQ(a.Margin, b.Margin);
  EXPECT_EQ(a.Justify, b.Justify);
  EXPECT_EQ(a.ArrowColor, b.ArrowColor);
  EXPECT_EQ(a.CornerRadius, b.CornerRadius);
  EXPECT_EQ(a.WithArrow, b.WithArrow);
  EXPECT_EQ(a.form, b.form);
  EXPECT_EQ(a.VerticalOffset, b.VerticalOffset);
}

// Pi and Pf are dereferenced without a check, so both messages must have their points. Comparing
// coordinates as pairs shows x and y together when a point is wrong.
void ExpectSameMessage(const TMessage& a, const TMessage& b) {
  EXPECT_EQ(a.Texte, b.Texte);
  EXPECT_EQ(std::make_pair(a.Pi->x, a.Pi->y), std::make_pair(b.Pi->x, b.Pi->y));
  EXPECT_EQ(std::make_pair(a.Pf->x, a.Pf->y), std::make_pair(b.Pf->x, b.Pf->y));
  EXPECT_EQ(a.TextSize, b.TextSize);
  EXPECT_EQ(a.IndexIndicatorsParameters, b.IndexIndicatorsParameters);
  EXPECT_EQ(a.IndexIndicatorOverlay, b.IndexIndicatorOverlay);
  EXPECT_EQ(a.Justif, b.Justif);
  EXPECT_EQ(a.Bold, b.Bold);
  EXPECT_EQ(a.Italic, b.Italic);
  EXPECT_EQ(a.Underline, b.Underline);
  EXPECT_EQ(a.SizeCar, b.SizeCar);
  EXPECT_EQ(a.ColorCar, b.ColorCar);
  EXPECT_EQ(a.VerticalOffSet, b.VerticalOffSet);
  EXPECT_EQ(a.Form, b.Form);
  EXPECT_EQ(a.Exist, b.Exist);
}

// The body of a version-10 file with an empty document: default font and style, one layer.
HandBuiltDocument& EmptyBodyAfterPicture(HandBuiltDocument& d) {
  // The zeros are the counts of extra fonts, extra styles and messages, in the order the reader
  // takes them, and the 1 is the count of layers. The fields are appended to d itself and d is
  // returned, so a caller may go on using its own builder. When d is a temporary, the result must
  // be used up within the same full expression.
  return d.Font("Helvetica", 18, true).Long(0).Style(10, "").Long(0).Long(0).Long(1).Layer(10, true, "L", {});
}

// The block is the byte count followed by the bytes, so "abc" becomes a count of 3 and then three
// bytes. The count does not include itself, which the cut positions computed further down rely on.
std::string PictureBlock(const std::string& bytes) { return HandBuiltDocument().Long(static_cast<int32_t>(bytes.size())).Raw(bytes).Bytes(); }
}  // namespace

class DocumentFileTest : public DocumentFixture {};

TEST_F(DocumentFileTest, RichDocumentComesBackFieldForField) {
  auto saved = RichDocument();
  saved->NbrMessages = 99;  // drifted counts are brought back to the arrays' lengths
  // Keeps the picture alive and at hand for the pixel comparison, since ppLoaded is cleared before
  // the file is opened again.
  const auto picture = Annotate::ppLoaded;
  Annotate::Annoted = saved;
  auto file = GetFolderItem(PathOf("plan.qorv"));
  ASSERT_TRUE(DocumentFile::SaveMetafile(file).Succeeded());
  // Saving changes the document object as well as the file: it is marked as saved, its count is
  // corrected, and the current name becomes the file name without its extension.
  EXPECT_TRUE(saved->Saved);
  EXPECT_EQ(saved->NbrMessages, 3);
  EXPECT_EQ(Annotate::CurrentMetaFileName, "plan");

  // With both globals emptied, whatever the checks below find can only have come from reading the
  // file.
  Annotate::Annoted = nullptr;
  Annotate::ppLoaded = nullptr;
  ASSERT_TRUE(DocumentFile::OpenMetaFile(file).Succeeded());
  const TAnnoted& read = *Annotate::Annoted;
  EXPECT_FALSE(read.Saved);  // its picture came from the file itself
  EXPECT_EQ(read.BackGroundImagePath, saved->BackGroundImagePath);
  // The picture's name is the stored path put between double quotes, not the bare path.
  EXPECT_EQ(Annotate::BackGroundPictureName, "\"pictures/holiday/beach.png\"");
  ExpectSameFont(*read.DefaultFont, *saved->DefaultFont);
  // The counts are asserted before each loop because indexing an array shorter than expected would
  // be undefined behaviour and not a test failure.
  ASSERT_EQ(read.NbrExtraFonts, 2);
  for (size_t i = 0; i < 2; ++i) ExpectSameFont(*read.ExtraFonts[i], *saved->ExtraFonts[i]);
  ExpectSameStyle(*read.DefauftIndicatorParameters, *saved->DefauftIndicatorParameters);
  ASSERT_EQ(read.NbrExtraIndicatorParameters, 2);
  for (size_t i = 0; i < 2; ++i) ExpectSameStyle(*read.ExtraIndicatorParameters[i], *saved->ExtraIndicatorParameters[i]);
  ASSERT_EQ(read.NbrMessages, 3);
  for (size_t i = 0; i < 3; ++i) ExpectSameMessage(*read.Messages[i], *saved->Messages[i]);
  ASSERT_EQ(read.NbrLayers, 3);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(read.Layer[i]->Name, saved->Layer[i]->Name);
    EXPECT_EQ(read.Layer[i]->Visible, saved->Layer[i]->Visible);
    EXPECT_EQ(read.Layer[i]->IndexMessages, saved->Layer[i]->IndexMessages);
    // Compared with the length of the saved list, not with the saved count, because the list is
    // what decides and the count is derived from it.
    EXPECT_EQ(read.Layer[i]->NbrMessagesInLayer, static_cast<int32_t>(saved->Layer[i]->IndexMessages.size()));
  }
  ASSERT_TRUE(Annotate::ppLoaded);
  ExpectSamePixels(*Annotate::ppLoaded, *picture);
  ExpectCommittedForShowing();
  EXPECT_EQ(Annotate::CurrentMetaFileFolderItem->AbsolutePath(), file->AbsolutePath());
  EXPECT_EQ(Annotate::QorvPath, Annotate::ExtractFileFolder(file->AbsolutePath()));
}

TEST_F(DocumentFileTest, WritesExactlyTheLayoutOfAHandBuiltFile) {
  Annotate::ppLoaded = MaskedPicture();
  const std::string pictureBytes = PicturetoBinaryStringZRK(Annotate::ppLoaded);
  HandBuiltDocument file;
  // The order is the format: version, picture path, picture block, default font, counted extra
  // fonts, default style, counted extra styles, counted messages, counted layers. Moving a field
  // here without changing reader and writer alike breaks the byte comparison below.
  file.Long(10).Text("/a/b.png").Raw(PictureBlock(pictureBytes)).Font("Helvetica", 18, true).Long(1).Font("Times", 9, false);
  file.Style(10, "sample").Long(1).Style(10, "extra");
  file.Long(2).Message(10, 0, 0, "one", true).Message(10, 1, -1, "", false);
  // Message 1 is listed twice and the second layer has an empty name and no entries, so the byte
  // comparison also proves that duplicates and empty values are written back unchanged.
  file.Long(2).Layer(10, true, "First", {0, 1, 1}).Layer(10, false, "", {});
  // Reading the hand-built bytes makes them the open document, and saving that must give the same
  // bytes. A field that is misread, dropped or normalised on the way would show up as a
  // difference.
  ASSERT_TRUE(ReadBytes(file.Bytes()).Succeeded());
  auto copy = GetFolderItem(PathOf("copy.qorv"));
  ASSERT_TRUE(DocumentFile::SaveMetafile(copy).Succeeded());
  EXPECT_EQ(Contents(copy), file.Bytes());

  // Shown, the picture is fitted: the size it was fitted to follows the layers, as the one
  // record after them, where readers of the version-10 layout do not look.
  Annotate::Annoted->APicture = std::make_shared<Picture>(30, 20);
  ASSERT_TRUE(DocumentFile::SaveMetafile(copy).Succeeded());
  // The record is a four-byte tag, a payload length of 8, then width and height at four bytes
  // each. Raw and Long append to file itself, so from here on it holds the longer version.
  EXPECT_EQ(Contents(copy), file.Raw("FITS").Long(8).Long(30).Long(20).Bytes());
}

TEST_F(DocumentFileTest, WhatFollowsTheLayersCountsOnlyWhenWholeAndSound) {
  const std::string picture = PictureBlock(PicturetoBinaryStringZRK(MaskedPicture()));
  // Gives the tag and the claimed payload length only; the cases add the payload themselves, so
  // that claim and content can disagree.
  auto fits = [](int32_t bytes) { return HandBuiltDocument().Raw("FITS").Long(bytes); };
  // A default-constructed size stands for a file that does not say, and it is what a damaged
  // record must give as well.
  const TrailingRecords::FittedSize unknown{};
  const TrailingRecords::FittedSize size{600, 400};
  struct Case {
    const char* name;
    std::string after;
    TrailingRecords::FittedSize read;
  };
  // A record of another kind is stepped over by its own length: "NEXT" with length 3 takes 4 + 4 +
  // 3 = 11 bytes, and the FITS record after it still counts. From a longer FITS payload the first
  // 8 bytes are used and the rest is passed over, which leaves room for later additions. A length
  // below 8, a length beyond the end of the file, or a side that is not positive or far too large
  // gives an unknown size.
  const Case cases[] = {
      {"nothing", "", unknown},
      {"the fitted size", fits(8).Long(600).Long(400).Bytes(), size},
      {"a longer record of a later writer", fits(12).Long(600).Long(400).Long(7).Bytes(), size},
      {"a record of another kind first", HandBuiltDocument().Raw("NEXT").Long(3).Raw("abc").Raw(fits(8).Long(600).Long(400).Bytes()).Bytes(), size},
      {"bytes after the record", fits(8).Long(600).Long(400).Raw("xyz").Bytes(), size},
      {"only the tag", "FITS", unknown},
      {"cut in the size", fits(8).Long(600).Bytes(), unknown},
      {"a size too short", fits(4).Long(600).Long(400).Bytes(), unknown},
      {"more bytes claimed than there are", fits(1 << 30).Long(600).Long(400).Bytes(), unknown},
      {"a negative byte count", fits(-8).Long(600).Long(400).Bytes(), unknown},
      {"a width of 0", fits(8).Long(0).Long(400).Bytes(), unknown},
      {"a negative height", fits(8).Long(600).Long(-400).Bytes(), unknown},
      {"a side beyond any picture", fits(8).Long(600).Long(70000).Bytes(), unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandBuiltDocument file;
    file.Long(10).Text("").Raw(picture).Font("Helvetica", 18, true).Long(0).Style(10, "").Long(0);
    file.Long(1).Message(10, 0, -1, "kept", true).Long(1).Layer(10, true, "L", {0}).Raw(c.after);
    const auto result = ReadBytes(file.Bytes());
    // Damage after the layers must not refuse the file: by then the document itself is complete,
    // so the open succeeds and the message is there, with just the fitted size unknown.
    ASSERT_TRUE(result.Succeeded()) << result.Reason;
    EXPECT_EQ(Annotate::Annoted->Messages.at(0)->Texte, "kept");
    EXPECT_EQ(Annotate::Annoted->FittedWhenSaved, c.read);
  }
}

TEST_F(DocumentFileTest, PointsSavedOnAnotherFitAreCarriedOverOnce) {
  auto doc = NewDocument();
  auto m = std::make_shared<TMessage>();
  m->Pi = NewPoint(300, 100);
  m->Pf = NewPoint(599, -20);
  doc->Messages = {m};
  // A quarter of the 600 x 400 size recorded below, so a carried-over coordinate is simply divided
  // by four.
  doc->APicture = std::make_shared<Picture>(150, 100);
  doc->MatchPointsToPicture();
  // Without a recorded size there is nothing to scale from, so the points must stay exactly as
  // they were read.
  EXPECT_EQ(std::make_pair(m->Pi->x, m->Pf->x), std::make_pair(300, 599)) << "a file that did not say: as it stands";

  doc->FittedWhenSaved = {600, 400};
  doc->MatchPointsToPicture();
  // 300 / 4 = 75 and 100 / 4 = 25. In the next check 599 / 4 = 149.75 becomes 149, so the fraction
  // is dropped and not rounded, and a point outside the picture keeps its sign: -20 / 4 = -5.
  EXPECT_EQ(std::make_pair(m->Pi->x, m->Pi->y), std::make_pair(75, 25));
  EXPECT_EQ(std::make_pair(m->Pf->x, m->Pf->y), std::make_pair(149, -5));
  // The recorded size is cleared once it has been used. If it stayed, the second call would scale
  // again and turn 75 into 18.
  EXPECT_FALSE(doc->FittedWhenSaved.Known());
  doc->MatchPointsToPicture();
  EXPECT_EQ(m->Pi->x, 75) << "the points now belong to the picture as fitted";
}

TEST_F(DocumentFileTest, ReadsEveryVersionWithTheOldDefaultsForMissingFields) {
  for (int32_t version = -1; version <= 10; ++version) {
    SCOPED_TRACE("version " + std::to_string(version));
    // Versions -1 and 0 are laid out exactly as version 1, so the body is built for version 1
    // while the number in the file stays as it is.
    const int32_t as = std::max(version, 1);
    HandBuiltDocument file;
    file.Long(version).Text("");
    // The picture block came with version 10. Older files go straight from the path to the default
    // font, so a block here would be read as font fields.
    if (as >= 10) file.Raw(PictureBlock(PicturetoBinaryStringZRK(MaskedPicture())));
    file.Font("Helvetica", 18, true).Long(0).Style(as, "sample").Long(0);
    file.Long(1).Message(as, 0, -1, "text", false).Long(1).Layer(as, true, "Mine", {0});
    ASSERT_TRUE(ReadBytes(file.Bytes()).Succeeded());
    const TAnnoted& d = *Annotate::Annoted;
    // The number found in the file is kept, -1 included, not the layout it was read with.
    EXPECT_EQ(Annotate::MetaFileVersion, version);
    // Follows the rule that a document whose picture came out of its own file opens as unsaved;
    // below version 10 there is no such picture, and ppLoaded stays null.
    EXPECT_EQ(d.Saved, as < 10);
    EXPECT_EQ(Annotate::ppLoaded != nullptr, as >= 10);
    const TIndicatorsParameters& style = *d.DefauftIndicatorParameters;
    // In these checks the first value is what the builder writes and the second is the default for
    // a field the version does not have yet. Version 2, for instance, has no margin in its bytes,
    // so 5 must appear, while version 3 gives the stored 9.
    EXPECT_EQ(style.Margin, as >= 3 ? 9 : 5);
    EXPECT_EQ(style.form, as >= 5 ? 1 : 0);
    EXPECT_EQ(style.VerticalOffset, as >= 6 ? -3 : 0);
    EXPECT_EQ(style.Texte, "sample");
    EXPECT_EQ(style.TextFont->Name, "Times");
    const TMessage& m = *d.Messages[0];
    EXPECT_EQ(m.Justif, as >= 2 ? 3 : 0);
    EXPECT_EQ(m.SizeCar, as >= 4 ? 24 : 0);
    EXPECT_EQ(m.ColorCar, as >= 4 ? RGB(200, 100, 50) : Color{});
    EXPECT_EQ(m.Bold && m.Italic && m.Underline, as >= 4);
    EXPECT_EQ(m.VerticalOffSet, as >= 7 ? 4 : 0);
    EXPECT_EQ(m.Form, as >= 7 ? 1 : 0);
    // The file is built with Exist false, so true below version 8 can only be the default. A
    // default of false would make the annotations of old files vanish.
    EXPECT_EQ(m.Exist, as < 8);
    EXPECT_EQ(std::make_pair(m.Pf->x, m.Pi->y), std::make_pair(11, 22));
    EXPECT_EQ(m.Texte, "text");
    EXPECT_EQ(m.TextSize, 180);
    // A layer without a stored name is numbered from 0 as "Layer #0". The layer made up for a
    // document that has none is spelt "Layer # 0", with a space, as checked further down.
    EXPECT_EQ(d.Layer[0]->Name, as >= 9 ? "Mine" : "Layer #0");
    EXPECT_EQ(d.Layer[0]->IndexMessages, std::vector<int32_t>{0});
  }
}

TEST_F(DocumentFileTest, RefusesVersionsItCannotReadAndKeepsTheOpenDocument) {
  OpenEarlierDocument();
  struct Case { int32_t version; Outcome outcome; std::string message; };
  const std::string notADocument = "The file old.qorv is not a Plumaro document.";
  // The readable range is -1 to 10, so -2 and 11 test its two edges. Numbers at the limits of 32
  // bits are no plausible version at all and get the other message, which does not suggest that a
  // different version of the program could help.
  for (const Case& c : {Case{-2, Outcome::TooOld, "File: old.qorv is a too old version..."},
                        Case{-1000, Outcome::TooOld, "File: old.qorv is a too old version..."},
                        Case{11, Outcome::TooNew, "File: old.qorv" + DocumentFile::StrTooNewVersion},
                        Case{1000, Outcome::TooNew, "File: old.qorv" + DocumentFile::StrTooNewVersion},
                        Case{std::numeric_limits<int32_t>::min(), Outcome::NotADocument, notADocument},
                        Case{std::numeric_limits<int32_t>::max(), Outcome::NotADocument, notADocument}}) {
    const auto result = DocumentFile::OpenMetaFile(FileWith("old.qorv", HandBuiltDocument().Long(c.version).Text("").Bytes()));
    EXPECT_EQ(result.outcome, c.outcome) << c.version;
    EXPECT_EQ(result.Reason, c.message);
    ExpectEarlierDocumentStillOpen();
  }
}

TEST_F(DocumentFileTest, AFileOfAnotherKindIsNotADocumentWhatEverItsName) {
  OpenEarlierDocument();
  // The entries with an explicit length hold zero bytes that belong to the signature; without the
  // length the string would end at the first of them.
  const std::pair<const char*, std::string> others[] = {
      {"PNG", std::string("\x89PNG\r\n\x1a\n", 8)}, {"JPEG", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10)},
      {"GIF", "GIF89a"},  {"TIFF", std::string("II*\0\x08\0\0\0", 8)},
      {"TIFF, big-endian", std::string("MM\0*\0\0\0\x08", 8)}, {"BMP", "BM6\x0C\0\0"},
      {"PDF", "%PDF-1.4"}, {"text", "Notes for the trip"},
  };
  for (const auto& [kind, bytes] : others) {
    // The 64 extra bytes keep the file from being refused merely for being short: the decision has
    // to come from what its first bytes say.
    const auto result = DocumentFile::OpenMetaFile(FileWith("photo.qorv", bytes + std::string(64, 'x')));
    EXPECT_EQ(result.outcome, Outcome::NotADocument) << kind;
    EXPECT_EQ(result.Reason, "The file photo.qorv is not a Plumaro document.") << kind;
    ExpectEarlierDocumentStillOpen();
  }
}

TEST_F(DocumentFileTest, TruncationAtAnyByteIsOneCleanReadError) {
  Annotate::Annoted = RichDocument();
  auto file = GetFolderItem(PathOf("whole.qorv"));
  ASSERT_TRUE(DocumentFile::SaveMetafile(file).Succeeded());
  const std::string whole = Contents(file);
  OpenEarlierDocument();
  // Starts with the empty file and stops one byte before the whole. That each prefix must fail
  // holds as long as the saved document ends with its layers; a cut inside a trailing size record
  // would still open, as the test of those records shows.
  for (size_t size = 0; size < whole.size(); ++size) {
    const auto result = ReadBytes(whole.substr(0, size));
    ASSERT_EQ(result.outcome, Outcome::Failed) << "cut at " << size;
    ExpectEarlierDocumentStillOpen();
  }
}

// A document storing its picture as a PNG block, as earlier versions wrote them (an alpha
// channel opaque all over), cut before, inside or after the block: each cut is a read error and
// the open document stays as it was.
TEST_F(DocumentFileTest, ADocumentCutAnywhereAroundItsPngBlockIsRefused) {
  // Noisy colours keep the PNG from compressing to almost nothing, so the cut halfway through the
  // block falls well inside the image data.
  QImage photo(600, 400, QImage::Format_ARGB32);
  for (int y = 0; y < photo.height(); ++y)
    for (int x = 0; x < photo.width(); ++x) photo.setPixel(x, y, qRgba(x % 256, y % 256, (x * y) % 256, 255));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(photo.save(&buffer, "PNG"));
  HandBuiltDocument head;
  head.Long(10).Text("/photos/plan.png");
  const std::string block = PictureBlock(png.toStdString());
  HandBuiltDocument body;
  EmptyBodyAfterPicture(body);
  const std::string whole = head.Bytes() + block + body.Bytes();
  // Offset of the block's four-byte count. The PNG therefore starts at blockAt + 4, and blockAt +
  // 5 leaves exactly one byte of it.
  const size_t blockAt = head.Bytes().size();
  const size_t bodyAt = blockAt + block.size();
  // The cut right after the block leaves a complete picture that decodes, so the refusal must come
  // from the missing body. In the body the font starts with three one-byte flags, so bodyAt + 3
  // ends just before the font's name.
  const std::pair<const char*, size_t> cuts[] = {
      {"in the block's byte count", blockAt + 2},    {"one byte into the PNG", blockAt + 5},
      {"halfway into the PNG", blockAt + block.size() / 2}, {"one byte short of the PNG's end", bodyAt - 1},
      {"right after the block", bodyAt},             {"in the default font", bodyAt + 3},
      {"one byte short of the end", whole.size() - 1},
  };
  // Shows that the uncut bytes are readable; without this the cuts below could fail for a reason
  // that has nothing to do with their length.
  ASSERT_TRUE(ReadBytes(whole).Succeeded()) << "the whole document reads";
  OpenEarlierDocument();
  for (const auto& [where, length] : cuts) {
    SCOPED_TRACE(where);
    EXPECT_EQ(ReadBytes(whole.substr(0, length)).outcome, Outcome::Failed);
    ExpectEarlierDocumentStillOpen();
  }
}

TEST_F(DocumentFileTest, HostileFilesGiveAReadErrorOrASoundDocument) {
  const std::string picture = PictureBlock(PicturetoBinaryStringZRK(MaskedPicture()));
  auto head = [&] { return HandBuiltDocument().Long(10).Text("").Raw(picture); };
  // One annotation, listed `entries` times in all by four layers.
  auto layersListing = [&](int64_t entries) {
    HandBuiltDocument d = head();
    d.Font("F", 1, false).Long(0).Style(10, "").Long(0).Long(1).Message(10, 0, -1, "A", true).Long(4);
    for (int64_t layer = 0, listed = 0; layer < 4; ++layer) {
      // Each layer takes its share of what is left, so the remainder is never lost: 10 entries
      // give 10/4 = 2, 8/3 = 2, 6/2 = 3 and 3/1 = 3.
      const int64_t count = (entries - listed) / (4 - layer);
      d.Bool(true).Text("L").Long(static_cast<int32_t>(count));
      for (int64_t i = 0; i < count; ++i) d.Long(0);
      listed += count;
    }
    return d.Bytes();
  };
  struct Case {
    std::string name;
    std::string bytes;
    bool readable;
  };
  // The order matters. The readable cases come last, because they replace the earlier document
  // that the refused ones are checked against; "no layer" is the very last, because its document
  // is examined after the loop; and the bytes that are no picture must stay at index 6, where they
  // are looked up again. The huge counts are claims without data behind them, so they must be
  // refused without reserving room for what they announce.
  const std::vector<Case> cases = {
      {"negative font count", head().Font("F", 1, false).Long(-1).Bytes(), false},
      {"huge style count", head().Font("F", 1, false).Long(0).Style(10, "").Long(std::numeric_limits<int32_t>::max()).Bytes(), false},
      {"huge message count", head().Font("F", 1, false).Long(0).Style(10, "").Long(0).Long(50'000'000).Bytes(), false},
      {"huge layer entry count",
       head().Font("F", 1, false).Long(0).Style(10, "").Long(0).Long(0).Long(1).Bool(true).Text("L").Long(1 << 30).Bytes(), false},
      {"huge picture byte count", HandBuiltDocument().Long(10).Text("").Long(std::numeric_limits<int32_t>::max()).Raw("\x89PNG").Bytes(), false},
      {"negative picture byte count", HandBuiltDocument().Long(10).Text("").Long(-8).Bytes(), false},
      {"picture bytes that are no picture",
       EmptyBodyAfterPicture(HandBuiltDocument().Long(10).Text("").Raw(PictureBlock("not a picture at all"))).Bytes(), false},
      {"layers listing more entries together than a document may", layersListing(RecordFields::MaxLayerEntries + 1), false},
      {"layers listing as many entries as a document may", layersListing(RecordFields::MaxLayerEntries), true},
      {"no layer", head().Font("F", 1, false).Long(0).Style(10, "").Long(0).Long(0).Long(0).Bytes(), true},
  };
  OpenEarlierDocument();
  for (const Case& c : cases) {
    const auto result = ReadBytes(c.bytes);
    EXPECT_EQ(result.Succeeded(), c.readable) << c.name << ": " << result.Reason;
    if (!c.readable) ExpectEarlierDocumentStillOpen();
  }
  // This read fails and so leaves the document of the last case open, which is the one without
  // layers. It must have been given one visible layer, so that there is always a layer to work on.
  EXPECT_EQ(ReadBytes(cases[6].bytes).Reason, Annotate::StrErrorReadingBin);
  ASSERT_EQ(Annotate::Annoted->NbrLayers, 1);
  EXPECT_TRUE(Annotate::Annoted->Layer[0]->Visible);
  EXPECT_EQ(Annotate::Annoted->Layer[0]->Name, "Layer # 0");
}

TEST_F(DocumentFileTest, IndicesThatNameNothingAreRepaired) {
  HandBuiltDocument file;
  file.Long(10).Text("").Raw(PictureBlock(PicturetoBinaryStringZRK(MaskedPicture())));
  // With a single extra style the only valid index to an extra style is 0, and a negative index
  // refers to none of them.
  file.Font("F", 12, false).Long(0).Style(10, "").Long(1).Style(10, "only extra");
  // The first number is the overlay index and the second the style index. Overlay indices 7, -4
  // and 2 become the messages' own positions 0, 1 and 2. Style index 1 is one past the end and
  // becomes -1, 0 is kept, and -9 has to stay negative.
  file.Long(3).Message(10, 7, 1, "", true).Message(10, -4, 0, "", true).Message(10, 2, -9, "", true);
  file.Long(1).Layer(10, true, "L", {0, 3, -1, 2, 0});
  ASSERT_TRUE(ReadBytes(file.Bytes()).Succeeded());
  const TAnnoted& d = *Annotate::Annoted;
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(d.Messages[static_cast<size_t>(i)]->IndexIndicatorOverlay, i);
  EXPECT_EQ(d.Messages[0]->IndexIndicatorsParameters, -1);
  EXPECT_EQ(d.Messages[1]->IndexIndicatorsParameters, 0);
  EXPECT_LT(d.Messages[2]->IndexIndicatorsParameters, 0);
  // From {0, 3, -1, 2, 0} the entries 3 and -1 name no message and are dropped. The order and the
  // repeated 0 are kept, and the count follows the shortened list.
  EXPECT_EQ(d.Layer[0]->IndexMessages, (std::vector<int32_t>{0, 2, 0}));
  EXPECT_EQ(d.Layer[0]->NbrMessagesInLayer, 3);
}

TEST_F(DocumentFileTest, AbsurdSizesAreBroughtBackAndOddBytesAccepted) {
  const int32_t huge = std::numeric_limits<int32_t>::max();
  HandBuiltDocument file;
  file.Long(10).Text("").Raw(PictureBlock(PicturetoBinaryStringZRK(MaskedPicture())));
  // The name is not valid UTF-8 and must come through byte for byte, while the size is limited to
  // 200.
  file.Bool(true).Bool(false).Bool(false).Text("\xFF\xFE bad \xC3").Long(huge).Colour(300, -1, 7);  // default font
  file.Long(0);
  // The fields are written one by one because the builder's Style and Message fill in ordinary
  // values. The last three numbers here are the alignment, the text size and the margin, of which
  // -huge is raised to 0 and huge lowered to 200.
  file.Colour(0, 0, 0).Long(huge).Colour(0, 0, 0).Long(1).Long(-huge).Long(huge);  // style up to Margin
  // The flag byte 7 is neither 0 nor 1 and must count as true, as must the 2 in the message below.
  file.Colour(0, 0, 0).Colour(0, 0, 0).Colour(0, 0, 0).Font("F", -50, false).Raw("\x07").Text("").Long(0).Long(huge);
  file.Long(0);
  file.Long(1).Long(0).Long(-1).Long(0).Long(huge).Colour(0, 0, 0).Raw(std::string("\x02\x00\x00", 3));
  // After the four coordinates and the empty text come the text size and the vertical offset.
  // Offsets are limited on both sides: huge gives 50 in the style and -huge gives -50 here.
  file.Long(0).Long(0).Long(0).Long(0).Text("").Long(huge).Long(-huge).Long(0).Bool(true);
  file.Long(1).Layer(10, true, "L", {0});
  ASSERT_TRUE(ReadBytes(file.Bytes()).Succeeded());
  const TAnnoted& d = *Annotate::Annoted;
  EXPECT_EQ(d.DefaultFont->Name, "\xFF\xFE bad \xC3");
  EXPECT_EQ(d.DefaultFont->Size, 200);
  EXPECT_EQ(d.DefaultFont->Colour, RGB(300, -1, 7));
  const TIndicatorsParameters& s = *d.DefauftIndicatorParameters;
  EXPECT_EQ(s.CornerRadius, 200);
  EXPECT_EQ(s.TailleTexte, 0);
  EXPECT_EQ(s.Margin, 200);
  EXPECT_EQ(s.TextFont->Size, 0);
  EXPECT_TRUE(s.WithArrow);
  EXPECT_EQ(s.VerticalOffset, 50);
  const TMessage& m = *d.Messages[0];
  EXPECT_EQ(m.SizeCar, 200);
  EXPECT_TRUE(m.Bold);
  EXPECT_LE(m.TextSize, 16384);
  EXPECT_EQ(m.VerticalOffSet, -50);
}

TEST_F(DocumentFileTest, PictureBlockTakesOtherFormatsByTheirFirstBytes) {
  QImage image(5, 2, QImage::Format_RGB32);
  image.fill(QColor(10, 200, 30));
  // The block stores no format name, so the reader has to tell the formats apart by content. Just
  // the size is compared, because JPEG does not keep exact colours.
  for (const char* format : {"BMP", "JPG", "PNG"}) {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, format));
    HandBuiltDocument file;
    EmptyBodyAfterPicture(file.Long(10).Text("").Raw(PictureBlock(encoded.toStdString())));
    ASSERT_TRUE(ReadBytes(file.Bytes()).Succeeded()) << format;
    EXPECT_EQ(Annotate::ppLoaded->Width(), 5) << format;
  }
}

TEST_F(DocumentFileTest, AnOpaqueMaskOfAnEarlierFileIsReadAsNoneAndWrittenWithoutAlpha) {
  // Earlier versions gave every background a mask, opaque all over for a photograph, and wrote
  // it as the PNG's alpha channel.
  QImage image(40, 30, QImage::Format_ARGB32);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) image.setPixel(x, y, qRgba(x * 6, y * 8, 90, 255));
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(image.save(&buffer, "PNG"));
  HandBuiltDocument file;
  EmptyBodyAfterPicture(file.Long(10).Text("").Raw(PictureBlock(encoded.toStdString())));
  // Converted to a format without alpha, so the comparisons look at colour values and not at how
  // opacity is stored.
  const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  const auto expectTheOpaquePicture = [&pixels] {
    EXPECT_FALSE(Annotate::ppLoaded->Mask(false));
    EXPECT_EQ(Annotate::ppLoaded->Surface().Image().convertToFormat(QImage::Format_RGB32), pixels);
  };
  ASSERT_TRUE(ReadBytes(file.Bytes()).Succeeded());
  expectTheOpaquePicture();
  const auto copy = GetFolderItem(PathOf("again.qorv"));
  ASSERT_TRUE(DocumentFile::SaveMetafile(copy).Succeeded());
  // The second round, through a save of the program's own, shows that neither the colours nor the
  // missing mask change when an old file is saved anew.
  ASSERT_TRUE(DocumentFile::OpenMetaFile(copy).Succeeded());
  expectTheOpaquePicture();
  const std::string saved = Contents(copy);
  // Finds the block by the PNG signature. The rest of the document still follows the picture in
  // this substring, which does no harm, as a PNG marks its own end.
  const size_t png = saved.find("\x89PNG");
  ASSERT_NE(png, std::string::npos);
  const QImage written = QImage::fromData(QByteArray::fromStdString(saved.substr(png)), "PNG");
  EXPECT_FALSE(written.hasAlphaChannel());
  EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), pixels);
}

namespace {
// A 40 x 30 picture whose colours follow the place, with the given opacity at each place.
QImage PictureWithAlpha(const std::function<int(int, int)>& alpha) {
  // The factors keep the channels within a byte: 39 * 6 = 234 and 29 * 8 = 232.
  QImage image(40, 30, QImage::Format_ARGB32);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) image.setPixel(x, y, qRgba(x * 6, y * 8, 90, alpha(x, y)));
  return image;
}

std::string PngOf(const QImage& image) {
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, "PNG"));
  return encoded.toStdString();
}

// PNG bytes whose header reads and whose image data does not: its first chunk of it scrambled.
std::string UndecodablePng(std::string png) {
  // Position of the first data byte, just behind the chunk's type name. The loop skips two more
  // bytes, the header of the compressed stream, so the damage lies in the compressed data, and it
  // stays clear of the last four bytes of the file.
  const size_t data = png.find("IDAT") + 4;
  for (size_t i = data + 2; i < data + 40 && i + 4 < png.size(); ++i) png[i] = static_cast<char>(png[i] ^ 0x5A);
  return png;
}
}  // namespace

// A document's PNG block is decoded on a worker thread while the rest of the document is read
// and accepted: what opens is what the same bytes decoded at once give (pixels, mask, the bytes
// written again), and bytes that do not decode refuse the document with the read error.
TEST_F(DocumentFileTest, APngBlockDecodedAheadOpensAsTheSameBytesDecodedAtOnce) {
  // Used for three cases: whole, scrambled and cut in half, so the damaged ones differ from a
  // picture that opens in nothing but the damage.
  const std::string opaqueAlpha = PngOf(PictureWithAlpha([](int, int) { return 255; }));
  const struct {
    const char* name;
    std::string png;
    bool masked;
  } cases[] = {
      // As earlier versions wrote a photograph: no mask.
      {"alpha opaque all over", opaqueAlpha, false},
      {"clear, half and opaque", PngOf(PictureWithAlpha([](int x, int y) { return (x + y) % 3 * 127 + (x + y) % 3 / 2; })), true},
      {"one clear pixel", PngOf(PictureWithAlpha([](int x, int y) { return x == 39 && y == 29 ? 0 : 255; })), true},
      {"no alpha", PngOf(PictureWithAlpha([](int, int) { return 255; }).convertToFormat(QImage::Format_RGB32)), false},
      {"undecodable", UndecodablePng(opaqueAlpha), false},
      {"cut short", opaqueAlpha.substr(0, opaqueAlpha.size() / 2), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The reference result. For the PNG cut short nothing is fixed in advance: the document must
    // open or be refused according to what this direct decoding gives.
    const std::shared_ptr<Picture> atOnce = BinaryStringtoPictureZRK(c.png);
    if (std::string(c.name) == "undecodable") {
      ASSERT_FALSE(atOnce);
    }
    // Reopened for each case, so that a picture left from the previous case cannot be taken for
    // the result of this one.
    OpenEarlierDocument();
    HandBuiltDocument file;
    const auto result = ReadBytes(EmptyBodyAfterPicture(file.Long(10).Text("").Raw(PictureBlock(c.png))).Bytes());
    if (!atOnce) {
      EXPECT_EQ(result.outcome, Outcome::Failed);
      EXPECT_EQ(result.Reason, Annotate::StrErrorReadingBin);
      ExpectEarlierDocumentStillOpen();
      continue;
    }
    ASSERT_TRUE(result.Succeeded()) << result.Reason;
    const std::shared_ptr<Picture> read = Annotate::ppLoaded;
    // The mask is asked for before the pixels: it is taken from the decoding as they are.
    const std::shared_ptr<Picture> mask = read->Mask(false);
    ASSERT_EQ(mask != nullptr, c.masked);
    ASSERT_EQ(atOnce->Mask(false) != nullptr, c.masked);
    if (c.masked) {
      EXPECT_EQ(mask->Surface().Image(), atOnce->Mask(false)->Surface().Image());
      // Black opaque, white clear, grey in between.
      const QImage source = QImage::fromData(QByteArray::fromStdString(c.png), "PNG").convertToFormat(QImage::Format_ARGB32);
      // The mask is the alpha channel inverted, so an alpha of 127 must give a grey of 128.
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(qGray(mask->Surface().Image().pixel(x, y)), 255 - qAlpha(source.pixel(x, y))) << x << "," << y;
    }
    EXPECT_EQ(read->Width(), 40);
    EXPECT_EQ(read->Surface().Image(), atOnce->Surface().Image());
    // The format is compared too, because image comparison alone need not tell an opaque picture
    // with an alpha channel from one without.
    EXPECT_EQ(read->Surface().Image().format(), atOnce->Surface().Image().format());
    EXPECT_EQ(PicturetoBinaryStringZRK(read), PicturetoBinaryStringZRK(atOnce));
  }
}

TEST_F(DocumentFileTest, LongTextsAreCutAtACharacterBoundary) {
  auto document = NewDocument();
  std::string text;
  for (int i = 0; i < 200; ++i) text += "\xC3\xA9";  // 400 bytes of two-byte characters
  document->DefauftIndicatorParameters->Texte = text;
  Annotate::Annoted = document;
  ASSERT_TRUE(DocumentFile::SaveMetafile(GetFolderItem(PathOf("long.qorv"))).Succeeded());
  ASSERT_TRUE(DocumentFile::OpenMetaFile(GetFolderItem(PathOf("long.qorv"))).Succeeded());
  // 254 bytes are 127 whole characters. One byte more would be the first half of the 128th and
  // leave invalid UTF-8 behind.
  EXPECT_EQ(Annotate::Annoted->DefauftIndicatorParameters->Texte, text.substr(0, 254));
}

TEST_F(DocumentFileTest, FailedSaveKeepsThePreviousFile) {
  Annotate::Annoted = RichDocument();
  auto file = GetFolderItem(PathOf("kept.qorv"));
  ASSERT_TRUE(DocumentFile::SaveMetafile(file).Succeeded());
  const std::string before = Contents(file);
  Annotate::CurrentMetaFileName = "kept-name";

  struct Case { std::string name; std::function<void()> spoil; std::string reason; };
  // The spoiling runs after the document has been made current, as it acts on the globals. The
  // null layer is met late, since layers follow the picture and the messages in the layout, so
  // much of the body has been produced by the time the save fails, and still nothing of it may
  // reach the existing file.
  const std::vector<Case> cases = {
      {"picture that cannot be encoded", [] { Annotate::ppLoaded = nullptr; }, Annotate::StrFailedBin},
      {"failure part-way through the body", [] { Annotate::Annoted->Layer.push_back(nullptr); }, "Nil object"},
  };
  for (const Case& c : cases) {
    auto document = RichDocument();
    Annotate::Annoted = document;
    c.spoil();
    const auto result = DocumentFile::SaveMetafile(file);
    EXPECT_EQ(result.outcome, Outcome::Failed) << c.name;
    EXPECT_EQ(result.Reason, c.reason) << c.name;
    // A failed save must leave the document marked as unsaved, or its changes could be lost
    // without a word. The name stays, and the shared stream must be released, so that the next
    // save starts afresh.
    EXPECT_FALSE(document->Saved) << c.name;
    EXPECT_EQ(Contents(file), before) << c.name;
    EXPECT_EQ(Annotate::CurrentMetaFileName, "kept-name") << c.name;
    EXPECT_EQ(Annotate::stream, nullptr);
  }
  const auto nowhere = DocumentFile::SaveMetafile(GetFolderItem(PathOf("missing/folder/x.qorv")));
  EXPECT_EQ(nowhere.outcome, Outcome::Failed);
  // A folder that does not exist has its own code, distinct from the 101 of a missing file on
  // opening.
  EXPECT_EQ(nowhere.ErrorCode, 100);
}

// An allocation that fails in a save or an open ends it with the not-enough-memory code, the
// file and the open document as they were. The failures come early, in the program's own
// reading and writing: Qt's picture coders do not unwind cleanly from a failed allocation.
TEST_F(DocumentFileTest, AnAllocationThatFailsIsReportedAsNotEnoughMemory) {
  Annotate::Annoted = RichDocument();
  const auto file = GetFolderItem(PathOf("kept.qorv"));
  ASSERT_TRUE(DocumentFile::SaveMetafile(file).Succeeded());
  const std::string before = Contents(file);
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::function<DocumentFile::Result()> act;
    std::function<void()> unchanged;
  };
  // Both acts use the same file, and neither may alter it; what else must stay the same differs,
  // so each case brings its own check.
  const std::vector<Case> cases = {
      {"save", [] { Annotate::Annoted = RichDocument(); }, [&] { return DocumentFile::SaveMetafile(file); },
       [] { EXPECT_FALSE(Annotate::Annoted->Saved); }},
      {"open", [this] { OpenEarlierDocument(); }, [&] { return DocumentFile::OpenMetaFile(file); },
       [this] { ExpectEarlierDocumentStillOpen(); }},
  };
  for (const Case& c : cases) {
    // The number of allocations that still succeed, so the failure strikes at several depths of
    // the operation.
    for (const int64_t allowed : {0, 1, 3, 10, 30}) {
      SCOPED_TRACE(std::string(c.name) + " failing after " + std::to_string(allowed));
      c.arrange();
      // Declared outside the inner block because the checks below allocate themselves and must run
      // after the failing allocator is gone.
      DocumentFile::Result result;
      {
        const FailingAllocation failing(allowed);
        result = c.act();
        // Without this, an operation that finished before reaching the failing allocation would
        // prove nothing.
        ASSERT_TRUE(failing.Failed());
      }
      EXPECT_EQ(result.ErrorCode, FileError::OutOfMemory) << result.Reason;
      EXPECT_EQ(Contents(file), before);
      c.unchanged();
    }
  }
}

TEST_F(DocumentFileTest, OpeningAMissingFileFailsWithItsCode) {
  OpenEarlierDocument();
  const auto result = DocumentFile::OpenMetaFile(GetFolderItem(PathOf("absent.qorv")));
  EXPECT_EQ(result.outcome, Outcome::Failed);
  EXPECT_EQ(result.ErrorCode, 101);
  ExpectEarlierDocumentStillOpen();
}

// A document named through a pipe is read once, from the bytes its writer gives. A pipe nobody
// writes to, or a device that is no document, is a read error, never a wait without end.
TEST_F(DocumentFileTest, ADocumentThroughAPipeIsReadOnceAndOneWithoutAWriterFails) {
  Annotate::Annoted = RichDocument();
  const auto file = GetFolderItem(PathOf("plan.qorv"));
  ASSERT_TRUE(DocumentFile::SaveMetafile(file).Succeeded());
  {
    const PipeWriter writer(PathOf("piped.qorv"), Contents(file));
    // Cleared so that the counts below must come through the pipe. A pipe cannot be rewound, so
    // the reader must not look at the first bytes and then open the file again.
    Annotate::Annoted = nullptr;
    ASSERT_TRUE(DocumentFile::OpenMetaFile(GetFolderItem(PathOf("piped.qorv"))).Succeeded());
    EXPECT_EQ(Annotate::Annoted->NbrExtraFonts, 2);
    EXPECT_EQ(Annotate::Annoted->NbrMessages, 3);
  }
  // Opening a pipe for reading normally waits until a writer appears, and none does here, so the
  // open has to give up by itself.
  ASSERT_EQ(mkfifo(PathOf("silent.qorv").c_str(), 0600), 0);
  // /dev/zero never ends, and its first bytes would pass for version 0, which is readable, so the
  // content alone would not give it away. /dev/null gives no byte at all, like an empty file.
  for (const std::string& path : {PathOf("silent.qorv"), std::string("/dev/zero"), std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    OpenEarlierDocument();
    EXPECT_EQ(DocumentFile::OpenMetaFile(GetFolderItem(path)).outcome, Outcome::Failed);
    ExpectEarlierDocumentStillOpen();
  }
}

TEST(ExtractFileFolder, KeepsEveryFieldButTheLast) {
  struct Case { std::string path, folder; };
  // The path is split at each slash and the last field is dropped, with the slash before it kept.
  // "a//b" keeps its empty middle field and gives "a//", and "a/b/" ends in an empty field, so
  // nothing visible is removed.
  for (const Case& c : {Case{"/home/me/plan.qorv", "/home/me/"}, Case{"plan.qorv", ""}, Case{"", ""}, Case{"a//b", "a//"},
                        Case{"/a", "/"}, Case{"a/b/", "a/b/"}})
    EXPECT_EQ(Annotate::ExtractFileFolder(c.path), c.folder) << c.path;
}
