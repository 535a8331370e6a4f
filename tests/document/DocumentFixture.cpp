/*
 * Supplies the document tests with a known starting state, ready-made documents and files, and the
 * checks they share. The open document lives in static fields of Annotate, which outlast a single
 * test, so SetUp resets them and TearDown lets go of the document, its pictures and its overlays.
 * NewDocument builds the plain document and RichDocument extends it with fonts, styles, messages
 * and layers. OpenEarlierDocument and ExpectEarlierDocumentStillOpen belong together: the first
 * fills the shared state and remembers the objects, the second checks after a failed open that
 * nothing was replaced.
 */
#include "DocumentFixture.h"

#include <QFile>
#include <QImage>

#include "Annotate.h"
#include "FilePict.h"
#include "Graphics.h"
#include "PaintSurface.h"

void DocumentFixture::SetUp() {
  // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
  // temporary folder.
  ASSERT_TRUE(folder_.isValid());
  Annotate::Annoted = nullptr;
  Annotate::ppLoaded = nullptr;
  Annotate::ListDimage = nullptr;
  Annotate::MetaFileVersion = 0;
  Annotate::CurrentMetaFileFolderItem = nullptr;
  Annotate::CurrentMetaFileName = Annotate::StrCurrentFileName;
  Annotate::BackGroundPictureName.clear();
  Annotate::BackGroudPictRelocalized = false;
  Annotate::IndicatorsOverLay.clear();
  Annotate::CurrentLayer = 0;
  Annotate::NbrIndicatorsOverLay = 0;
  FilePict::_Initialize();
}

void DocumentFixture::TearDown() {
  Annotate::Annoted = nullptr;
  Annotate::ppLoaded = nullptr;
  Annotate::ListDimage = nullptr;
  Annotate::IndicatorsOverLay.clear();
  Annotate::NbrIndicatorsOverLay = 0;
}

// The size of 6 x 4 is relied on elsewhere: tests recognise this picture by its width of 6 after
// an open.
void DocumentFixture::WritePictureFile(const std::string& name) const {
  QImage image(6, 4, QImage::Format_RGB32);
  image.fill(QColor(30, 140, 90));
  ASSERT_TRUE(image.save(QString::fromStdString(PathOf(name)), "PNG"));
}

std::string DocumentFixture::PathOf(const std::string& name) const { return folder_.filePath(QString::fromStdString(name)).toStdString(); }

std::shared_ptr<FolderItem> DocumentFixture::FileWith(const std::string& name, const std::string& bytes) const {
  QFile file(QString::fromStdString(PathOf(name)));
  // GoogleTest allows ASSERT macros only in functions that return void, so a failed open is
  // recorded here and the function goes on.
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  // The bytes may still be buffered at this point. The QFile destructor closes and flushes the
  // file before the caller receives the item, so the caller reads it whole.
  return GetFolderItem(PathOf(name));
}

// A file that cannot be opened gives the same empty string as an empty file, so a test that
// expects no bytes cannot tell the two apart.
std::string DocumentFixture::Contents(const std::shared_ptr<FolderItem>& file) {
  QFile f(QString::fromStdString(file->AbsolutePath()));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().toStdString();
}

DocumentFile::Result DocumentFixture::ReadBytes(const std::string& bytes) {
  return DocumentFile::ReadMetaFile(BinaryStream::FromBytes(bytes), "test.qorv");
}

std::shared_ptr<Picture> DocumentFixture::MaskedPicture() {
  auto picture = std::make_shared<Picture>(4, 3);
  auto mask = std::make_shared<Picture>(4, 3);
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 4; ++x) {
      auto g = picture->Graphics();
      // Each pixel gets its own colour, so a shifted or mirrored copy shows up. Pixel (2, 1), for
      // example, is RGB(120, 100, 215), and its mask level is (2 + 4 * 1) * 23 = 138.
      g->ForeColor = RGB(x * 60, y * 100, 255 - x * 20);
      g->FillRect(x, y, 1, 1);
      auto m = mask->Graphics();
      const int32_t level = (x + 4 * y) * 23;  // 0 (drawn) up to 253; the last pixel is made clear
      m->ForeColor = x == 3 && y == 2 ? RGB(255, 255, 255) : RGB(level, level, level);
      m->FillRect(x, y, 1, 1);
    }
  picture->SetMask(mask);
  return picture;
}

// Besides returning the document, this replaces Annotate::ppLoaded. It does not set
// Annotate::Annoted; a test that needs the document open must do that itself.
std::shared_ptr<TAnnoted> DocumentFixture::NewDocument() {
  auto document = std::make_shared<TAnnoted>();
  document->DefaultFont = std::make_shared<TFont>();
  document->DefaultFont->Init();
  document->DefaultFont->Name = "Helvetica";
  document->DefaultFont->Size = 18;
  document->DefaultFont->Bold = true;
  document->DefaultFont->Italic = true;
  document->DefauftIndicatorParameters = std::make_shared<TIndicatorsParameters>();
  // Init takes its text font from DefaultFont, so the font has to be filled in before this call.
  document->DefauftIndicatorParameters->Init(nullptr, document->DefaultFont);
  document->Layer.push_back(TAnnoted::FirstLayer());
  document->NbrLayers = 1;
  document->BackGroundImagePath = "/pictures/holiday/beach.png";
  Annotate::ppLoaded = MaskedPicture();
  return document;
}

std::shared_ptr<TAnnoted> DocumentFixture::RichDocument() {
  auto document = NewDocument();
  // Values differ between the two rounds and between neighbouring fields, so that swapped fields
  // are noticed: the second font has the colour (1, 2, 3), and its style has the offset -1 and the
  // margin 5.
  for (int i = 0; i < 2; ++i) {
    auto font = std::make_shared<TFont>();
    font->Init();
    font->Name = "Font " + std::to_string(i);
    font->Size = 10 + i;
    font->UnderLine = i == 1;
    font->Colour = RGB(i, 2 * i, 3 * i);
    document->ExtraFonts.push_back(font);
    auto style = std::make_shared<TIndicatorsParameters>();
    style->Init(nullptr, font);
    style->Texte = "style " + std::to_string(i);
    style->form = i;
    style->VerticalOffset = -i;
    style->Margin = 4 + i;
    style->ArrowColor = RGB(255, i, 0);
    document->ExtraIndicatorParameters.push_back(style);
  }
  for (int i = 0; i < 3; ++i) {
    auto m = std::make_shared<TMessage>();
    // The accented letters take two bytes each in UTF-8, so "note 0" with its suffix is 10
    // characters but 12 bytes, and a length counted in characters would cut the text.
    m->Texte = "note " + std::to_string(i) + " \xC3\xA9t\xC3\xA9";
    m->Pi = std::make_shared<TPt>();
    m->Pi->Set(10 * i, 20 * i);
    m->Pf = std::make_shared<TPt>();
    m->Pf->Set(-5, 300 + i);
    m->TextSize = 150 + i;
    // Gives -1, 0 and 1: the first message points at no entry of ExtraIndicatorParameters, the
    // other two at one each.
    m->IndexIndicatorsParameters = i - 1;
    m->IndexIndicatorOverlay = i;
    m->Justif = i;
    m->Bold = i == 0;
    m->Italic = i == 1;
    m->Underline = i == 2;
    m->SizeCar = 12 + i;
    m->ColorCar = RGB(10, 20, 30 + i);
    m->VerticalOffSet = i;
    m->Form = i % 2;
    m->Exist = i != 1;
    document->Messages.push_back(m);
  }
  auto second = std::make_shared<TLayer>();
  second->Name = "Hidden";
  // Index 2 appears twice and index 1 is the message whose Exist is false, so the list must be
  // kept as it stands, without dropping or sorting entries.
  second->IndexMessages = {2, 1, 2};
  second->NbrMessagesInLayer = 3;
  document->Layer[0]->IndexMessages = {0};
  document->Layer[0]->NbrMessagesInLayer = 1;
  document->Layer.push_back(second);
  document->Layer.push_back(std::make_shared<TLayer>());
  return document;
}

void DocumentFixture::ExpectSamePixels(Picture& a, Picture& b) {
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  auto am = a.Mask(false);
  auto bm = b.Mask(false);
  // Compares presence only: both pictures have a mask or neither has. The loop relies on this when
  // it tests am alone before using bm.
  ASSERT_EQ(!am, !bm);
  for (int32_t y = 0; y < a.Height(); ++y)
    for (int32_t x = 0; x < a.Width(); ++x) {
      EXPECT_EQ(a.Surface().Image().pixel(x, y), b.Surface().Image().pixel(x, y)) << x << "," << y;
      if (am) {
        EXPECT_EQ(qGray(am->Surface().Image().pixel(x, y)), qGray(bm->Surface().Image().pixel(x, y))) << x << "," << y;
      }
    }
}

void DocumentFixture::OpenEarlierDocument() {
  earlier_ = NewDocument();
  // Must follow NewDocument, which is what puts the picture in ppLoaded.
  earlierPicture_ = Annotate::ppLoaded;
  Annotate::Annoted = earlier_;
  Annotate::CurrentMetaFileName = "earlier";
  Annotate::CurrentMetaFileFolderItem = GetFolderItem(PathOf("earlier.qorv"));
  Annotate::MetaFileVersion = 10;
  Annotate::BackGroundPictureName = "\"holiday/beach.png\"";
  // Overlays are the rendering's; two empty slots stand for the earlier document's.
  Annotate::IndicatorsOverLay.resize(2);
  Annotate::NbrIndicatorsOverLay = 2;
}

void DocumentFixture::ExpectEarlierDocumentStillOpen() const {
  // Shared pointers compare by address, so an equal copy of the document or picture would fail
  // here too.
  EXPECT_EQ(Annotate::Annoted, earlier_);
  EXPECT_EQ(Annotate::ppLoaded, earlierPicture_);
  EXPECT_EQ(Annotate::CurrentMetaFileName, "earlier");
  EXPECT_EQ(Annotate::CurrentMetaFileFolderItem->AbsolutePath(), PathOf("earlier.qorv"));
  EXPECT_EQ(Annotate::MetaFileVersion, 10);
  EXPECT_EQ(Annotate::BackGroundPictureName, "\"holiday/beach.png\"");
  EXPECT_EQ(Annotate::IndicatorsOverLay.size(), 2u);
  EXPECT_EQ(Annotate::NbrIndicatorsOverLay, 2);
  EXPECT_EQ(Annotate::stream, nullptr);
}

void DocumentFixture::ExpectCommittedForShowing() {
  EXPECT_EQ(Annotate::CurrentLayer, 0);
  EXPECT_TRUE(Annotate::IndicatorsOverLay.empty());
  EXPECT_EQ(Annotate::NbrIndicatorsOverLay, 0);
}
