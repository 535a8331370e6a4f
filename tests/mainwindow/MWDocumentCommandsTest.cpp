// New, open, save, save as and drop, with their effects on the name, the file, the title and
// the changed state.

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QProcess>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include <sys/resource.h>

#include "Annotate.h"
#include "App.h"
#include "ChildCase.h"
#include "DocumentEdits.h"
#include "FileSizeLimit.h"
#include "HostilePictures.h"
#include "Int32Math.h"
#include "MemoryHeadroom.h"
#include "MainWindowFixture.h"
#include "PaintSurface.h"
#include "PeakMemory.h"
#include "PicList.h"
#include "Picture.h"
#include "PictureBytes.h"
#include "PictureFixtures.h"
#include "RuntimeException.h"
#include "Startup.h"
#include "TAnnoted.h"
#include "TIndicatorsOverLay.h"
#include "TLayer.h"
#include "TPt.h"
#include "ZizurBasic.h"

namespace {
std::string Title(const std::string& name) { return App::Instance().AppFullName + " (" + name + ")"; }

void WriteBytes(const std::shared_ptr<FolderItem>& f, const std::string& bytes) {
  std::ofstream(f->AbsolutePath(), std::ios::binary) << bytes;
}

// An annotation of the default style at the end of the document, listed in layer 0.
void AddNote(TAnnoted& doc, std::shared_ptr<TPt> pi, std::shared_ptr<TPt> pf) {
  const auto k = static_cast<int32_t>(doc.Messages.size());
  auto m = std::make_shared<TMessage>();
  m->Texte = "Note " + std::to_string(k);
  m->Pi = std::move(pi);
  m->Pf = std::move(pf);
  m->IndexIndicatorsParameters = -1;
  m->IndexIndicatorOverlay = k;
  m->TextSize = 60;
  m->Exist = true;
  doc.Messages.push_back(m);
  doc.Layer[0]->IndexMessages.push_back(k);
  doc.NbrMessages = k + 1;
  doc.Layer[0]->NbrMessagesInLayer = static_cast<int32_t>(doc.Layer[0]->IndexMessages.size());
}
}  // namespace

TEST_F(MainWindowTest, NewStartsClean) {
  LoadPicture(300, 200);
  Annotate::CurrentMetaFileFolderItem = File("Trip.qorv");
  Annotate::CurrentMetaFileName = "Trip";
  Annotate::Annoted->Layer.push_back(TAnnoted::FirstLayer());
  Annotate::Annoted->Layer.push_back(TAnnoted::FirstLayer());
  Annotate::CurrentLayer = 2;
  window.MouseDownPosInCnvs->Set(40, 50);
  window.DoNew();
  const TAnnoted& doc = *Annotate::Annoted;
  EXPECT_EQ(doc.DefaultFont->Name, "Helvetica");
  EXPECT_EQ(doc.DefaultFont->Size, 18);
  EXPECT_TRUE(doc.DefaultFont->Bold && doc.DefaultFont->Italic);
  ASSERT_EQ(doc.Layer.size(), 1u);
  EXPECT_EQ(doc.Layer[0]->Name, "Layer # 0");
  EXPECT_EQ(Annotate::CurrentLayer, 0);
  EXPECT_EQ(Annotate::ppLoaded, nullptr);
  EXPECT_EQ(Annotate::ListDimage, nullptr);
  EXPECT_EQ(Annotate::CurrentMetaFileFolderItem, nullptr);
  EXPECT_EQ(Annotate::CurrentMetaFileName, "Untitled");
  EXPECT_EQ(window.Title(), App::Instance().AppFullName);
  EXPECT_EQ(window.MouseDownPosInCnvs->x, 0);
  EXPECT_FALSE(window.PictureLoaded);
  EXPECT_FALSE(window.Cnvs.Visible());
  // A later Save asks where to save, suggesting the untitled name.
  App::Instance().SomeThingHasChanged = true;
  Script().ExpectSaveDialog("");
  window.DoSave();
  EXPECT_EQ(Script().CallsOf("SaveDialog").at(0).SuggestedName, "Untitled.qorv");
}

TEST_F(MainWindowTest, NewAnsweredWithCancelKeepsEverything) {
  LoadPicture(300, 200);
  const auto document = Annotate::Annoted;
  App::Instance().SomeThingHasChanged = true;
  Script().ExpectMessageDialog(MessageDialogChoice::Cancel);
  window.DoNew();
  EXPECT_EQ(Annotate::Annoted, document);
  EXPECT_TRUE(window.PictureLoaded);
  EXPECT_TRUE(App::Instance().SomeThingHasChanged);
}

TEST_F(MainWindowTest, SavedDocumentReopensWithTheSamePicture) {
  LoadPicture(400, 300, QColor(10, 200, 30));
  const auto f = File("Trip.qorv");
  Script().ExpectSaveDialog(f->AbsolutePath());
  window.DoSaveAs();
  EXPECT_EQ(Script().CallsOf("SaveDialog").at(0).SuggestedName, "Untitled.qorv");
  EXPECT_EQ(Annotate::CurrentMetaFileName, "Trip");
  EXPECT_EQ(window.Title(), Title("Trip"));
  EXPECT_TRUE(Annotate::Annoted->Saved);
  EXPECT_FALSE(App::Instance().SomeThingHasChanged);

  window.DoNew();
  EXPECT_FALSE(window.PictureLoaded);
  Script().ExpectOpenDialog(f->AbsolutePath());
  window.DoOpen();
  EXPECT_TRUE(window.PictureLoaded);
  EXPECT_TRUE(window.Cnvs.Visible());
  EXPECT_EQ(Annotate::ppLoaded->Width(), 400);
  EXPECT_EQ(PixelOf(Annotate::ppLoaded->Surface().Image(), 200, 150), RGB(10, 200, 30));
  EXPECT_EQ(window.Title(), Title("Trip"));
  EXPECT_EQ(Annotate::CurrentMetaFileFolderItem->AbsolutePath(), f->AbsolutePath());
  EXPECT_FALSE(App::Instance().SomeThingHasChanged);
  EXPECT_FALSE(window.BBSave.Enabled());
  EXPECT_EQ(window.LabelCurrentLayer.Text(), "Current layer: Layer # 0");
}

TEST_F(MainWindowTest, AJpegBackgroundIsSavedAsItsOwnBytesAndReopensWithItsPixels) {
  QImage photo(640, 480, QImage::Format_RGB32);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) photo.setPixel(x, y, qRgb((x * 7) % 256, (y * 3) % 256, (x + y) % 256));
  const auto jpeg = File("photo.jpg");
  ASSERT_TRUE(photo.save(QString::fromStdString(jpeg->AbsolutePath()), "JPEG", 90));
  QFile jpegFile(QString::fromStdString(jpeg->AbsolutePath()));
  ASSERT_TRUE(jpegFile.open(QIODevice::ReadOnly));
  const QByteArray jpegBytes = jpegFile.readAll();
  Script().ExpectOpenDialog(jpeg->AbsolutePath());
  window.DoSetBackGround();
  ASSERT_TRUE(window.PictureLoaded);
  const QImage full = Annotate::ppLoaded->Surface().Image().copy();
  const QImage fitted = Annotate::Annoted->APicture->Surface().Image().copy();

  const auto document = File("Photo.qorv");
  Script().ExpectSaveDialog(document->AbsolutePath());
  window.DoSave();
  QFile saved(QString::fromStdString(document->AbsolutePath()));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray savedBytes = saved.readAll();
  EXPECT_NE(savedBytes.indexOf(jpegBytes), -1) << "the JPEG's bytes, not a picture encoded again";
  EXPECT_LT(savedBytes.size(), jpegBytes.size() + 2000);

  window.DoNew();
  window.OpenMetaFile(document);
  ASSERT_TRUE(window.PictureLoaded);
  EXPECT_EQ(Annotate::Annoted->APicture->Surface().Image(), fitted);
  EXPECT_EQ(Annotate::ppLoaded->Surface().Image(), full);
  // Saved again, the document is the same file.
  window.SaveMetafile(document);
  QFile again(QString::fromStdString(document->AbsolutePath()));
  ASSERT_TRUE(again.open(QIODevice::ReadOnly));
  EXPECT_EQ(again.readAll(), savedBytes);
}

namespace {
// A photograph-like picture of width x height as JPEG bytes; progressive ones are written as a
// series of scans, each with a header of its own.
std::string JpegBytes(int width, int height, bool progressive = false) {
  QImage photo(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) photo.setPixel(x, y, qRgb((x * 7) % 256, (y * 3) % 256, (x + y) % 256));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(90);
  writer.setProgressiveScanWrite(progressive);
  EXPECT_TRUE(writer.write(photo));
  return bytes.toStdString();
}

// A progressive JPEG whose header reads, and whose second scan asks for coefficients beyond
// the last: the decoder stops at that scan and Qt's reader gives no image.
std::string UndecodableJpegBytes(int width, int height) {
  std::string bytes = JpegBytes(width, height, true);
  const size_t firstScan = bytes.find("\xFF\xDA");
  const size_t secondScan = bytes.find("\xFF\xDA", firstScan + 2);
  EXPECT_NE(secondScan, std::string::npos);
  // After the marker, the length and the component count: each component's two bytes, then
  // the scan's first coefficient.
  const size_t components = static_cast<unsigned char>(bytes.at(secondScan + 4));
  bytes.at(secondScan + 5 + 2 * components) = static_cast<char>(200);
  return bytes;
}

// The document with its picture block holding `picture` instead.
std::string WithPictureBlock(const std::string& document, const std::string& picture) {
  // The picture block follows the version and the path: its byte count, then its bytes.
  const size_t countAt = 4 + 1 + static_cast<unsigned char>(document.at(4));
  uint32_t count = 0;
  std::memcpy(&count, document.data() + countAt, 4);
  const auto newCount = static_cast<uint32_t>(picture.size());
  std::string bytes = document.substr(0, countAt);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((newCount >> (8 * i)) & 0xFF));
  return bytes + picture + document.substr(countAt + 4 + count);
}
}  // namespace

// A JPEG whose data the decoder cannot read is refused as the background and as a document's
// picture with the read error, leaving the open document as it was, though its header reads
// and it is decoded only at the size it is shown. One cut short is decoded as far as it goes.
TEST_F(MainWindowTest, AJpegWhoseDataDoesNotDecodeIsRefusedAsBackgroundAndInADocument) {
  const std::string photo = JpegBytes(640, 480);
  const struct {
    const char* name;
    std::string bytes;
    bool accepted;
  } cases[] = {
      {"whole", photo, true},
      {"truncated", photo.substr(0, photo.size() / 2), true},
      {"undecodable", UndecodableJpegBytes(640, 480), false},
      // Shown at its own size: decoded whole.
      {"small-undecodable", UndecodableJpegBytes(64, 48), false},
  };
  const auto jpeg = File("photo.jpg");
  WriteBytes(jpeg, photo);
  ASSERT_TRUE(window.LoadBacgroundPicture(jpeg));
  const auto saved = File("Photo.qorv");
  window.SaveMetafile(saved);
  const std::string document = Bytes(saved);

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string pictureName = std::string(c.name) + ".jpg";
    WriteBytes(File(pictureName), c.bytes);
    const std::string documentName = std::string(c.name) + ".qorv";
    WriteBytes(File(documentName), WithPictureBlock(document, c.bytes));
    for (const std::string& name : {pictureName, documentName}) {
      SCOPED_TRACE(name);
      // What the last case loaded is not to be saved.
      App::Instance().SomeThingHasChanged = false;
      window.DoNew();
      LoadPicture(120, 80, QColor(250, 250, 0));
      const auto current = Annotate::Annoted;
      const auto currentPicture = Annotate::ppLoaded;
      const bool changed = App::Instance().SomeThingHasChanged;
      Script().Reset();
      if (name == pictureName) Script().ExpectOpenDialog(File(name)->AbsolutePath());
      if (!c.accepted) Script().ExpectMsgBox(MsgBoxAnswer::OK);
      if (name == pictureName) window.DoSetBackGround();
      else window.OpenMetaFile(File(name));
      if (c.accepted) {
        EXPECT_TRUE(Script().CallsOf("MsgBox").empty());
        ASSERT_NE(Annotate::ppLoaded, currentPicture);
        EXPECT_EQ(Annotate::ppLoaded->Width(), 640);
        // The photograph's dark corner, not the grey of a picture that did not decode.
        EXPECT_TRUE(Near(PixelOf(window.Cnvs.ScreenImage(), 0, 0), RGB(0, 0, 0), 40));
        continue;
      }
      ASSERT_EQ(Script().CallsOf("MsgBox").size(), 1u);
      EXPECT_EQ(Script().CallsOf("MsgBox").at(0).Text, "Read error. File: " + name);
      EXPECT_EQ(Script().CallsOf("MsgBox").at(0).Kind, MsgBoxKind::Stop);
      EXPECT_EQ(Annotate::Annoted, current);
      EXPECT_EQ(Annotate::ppLoaded, currentPicture);
      EXPECT_EQ(App::Instance().SomeThingHasChanged, changed);
      EXPECT_EQ(window.Cnvs.Width(), 120);
      EXPECT_EQ(PixelOf(window.Cnvs.ScreenImage(), 60, 40), RGB(250, 250, 0));
    }
  }
}

// A photograph beyond the pixel budget is only ever decoded at the size it is shown: it opens as
// the background, is saved as its own bytes and reopens, while whatever would need its full
// pixels is refused as beyond the budget instead of allocating them.
TEST_F(MainWindowTest, APhotographBeyondThePixelBudgetIsShownSavedAndReopenedAtTheSizeItIsShown) {
  // The largest side the decoder reads is 65500.
  const std::pair<int, int> sizes[] = {{12000, 10000}, {65500, 4000}, {2000, 65500}};
  const int32_t windowWidth = window.Width();
  const int32_t windowHeight = window.Height();
  for (const auto& [width, height] : sizes) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    App::Instance().SomeThingHasChanged = false;
    window.DoNew();
    QImage darkBlue(512, 384, QImage::Format_RGB32);
    darkBlue.fill(QColor(20, 40, 120));
    const std::string photo = HostilePictures::JpegClaimingSize(darkBlue, width, height);
    const auto jpeg = File("panorama.jpg");
    WriteBytes(jpeg, photo);
    Script().Reset();
    Script().ExpectOpenDialog(jpeg->AbsolutePath());
    window.DoSetBackGround();
    EXPECT_TRUE(Script().CallsOf("MsgBox").empty());
    ASSERT_TRUE(window.PictureLoaded);
    EXPECT_EQ(Annotate::ppLoaded->Width(), width);
    EXPECT_EQ(Annotate::ppLoaded->Height(), height);
    // Fitted into the canvas area in proportion.
    const int32_t w = Annotate::Annoted->APicture->Width();
    const int32_t h = Annotate::Annoted->APicture->Height();
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(window.Cnvs.Width(), window.Cnvs.Height()));
    EXPECT_NEAR(double(w) / h, double(width) / height, double(width) / height * 0.02 + 1.0 / h);
    // The photograph's corner (scaled with the grey filling around it), not the grey of a
    // picture that did not decode.
    const Color corner = PixelOf(window.Cnvs.ScreenImage(), 0, 0);
    EXPECT_GE(corner.Blue - corner.Red, 15) << corner.Red << " " << corner.Green << " " << corner.Blue;
    const QImage fitted = Annotate::Annoted->APicture->Surface().Image().copy();
    // Exported at the canvas's size.
    const auto exported = File("panorama-out.jpg");
    Script().ExpectSaveDialog(exported->AbsolutePath());
    window.DoSavePictureAs();
    EXPECT_EQ(QImage(QString::fromStdString(exported->AbsolutePath())).size(), QSize(w, h));
    EXPECT_THROW(Annotate::ppLoaded->Graphics(), OutOfMemoryException);
    EXPECT_THROW(Annotate::ppLoaded->Mask(), OutOfMemoryException);

    const auto document = File("Panorama.qorv");
    window.SaveMetafile(document);
    EXPECT_NE(Bytes(document).find(photo), std::string::npos) << "the JPEG's own bytes";
    window.DoNew();
    window.OpenMetaFile(document);
    EXPECT_TRUE(Script().CallsOf("MsgBox").empty());
    ASSERT_TRUE(window.PictureLoaded);
    EXPECT_EQ(Annotate::ppLoaded->Width(), width);
    EXPECT_EQ(Annotate::Annoted->APicture->Surface().Image(), fitted);
    // In a smaller window, it is fitted again, smaller.
    ResizeTo(500, 300);
    window.OpenMetaFile(document);
    EXPECT_LT(int64_t{Annotate::Annoted->APicture->Width()} * Annotate::Annoted->APicture->Height(), int64_t{w} * h);
    EXPECT_EQ(Annotate::Annoted->APicture->Width(), window.Cnvs.Width());
    ResizeTo(windowWidth, windowHeight);
  }
}

// A document's PNG picture is decoded on a worker thread while its overlays are made: opened,
// it has the pixels and the mask of the same bytes decoded at once; one whose data does not
// decode is refused with the read error, leaving the open document as it was.
TEST_F(MainWindowTest, APngPictureDecodedWhileTheOverlaysAreMadeIsTheSameOrRefused) {
  const auto png = [](int alphaOfTheCorner, bool scrambled) {
    QImage image(320, 240, QImage::Format_ARGB32);
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) image.setPixel(x, y, qRgba(x % 256, y, 60, x < 20 && y < 20 ? alphaOfTheCorner : 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    std::string out = bytes.toStdString();
    if (scrambled)
      for (size_t i = out.find("IDAT") + 6; i < out.find("IDAT") + 60; ++i) out[i] = static_cast<char>(out[i] ^ 0x5A);
    return out;
  };
  const struct {
    const char* name;
    std::string bytes;
    bool masked;
    bool accepted;
  } cases[] = {
      {"opaque-alpha", png(255, false), false, true},
      {"masked", png(0, false), true, true},
      {"undecodable", png(255, true), false, false},
  };
  LoadPicture(300, 200);
  // Enough annotations for their boxes to be rendered on several threads.
  TAnnoted& doc = *Annotate::Annoted;
  for (int32_t k = 0; k < 70; ++k) AddNote(doc, NewPoint(10 + k, 20), NewPoint(150, 120));
  const auto saved = File("WithPng.qorv");
  window.SaveMetafile(saved);
  const std::string document = Bytes(saved);

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string(c.name) + ".qorv";
    WriteBytes(File(name), WithPictureBlock(document, c.bytes));
    App::Instance().SomeThingHasChanged = false;
    window.DoNew();
    LoadPicture(120, 80, QColor(250, 250, 0));
    const auto current = Annotate::Annoted;
    const auto currentPicture = Annotate::ppLoaded;
    Script().Reset();
    if (!c.accepted) Script().ExpectMsgBox(MsgBoxAnswer::OK);
    window.OpenMetaFile(File(name));
    if (!c.accepted) {
      ASSERT_EQ(Script().CallsOf("MsgBox").size(), 1u);
      EXPECT_EQ(Script().CallsOf("MsgBox").at(0).Text, "Read error. File: " + name);
      EXPECT_EQ(Annotate::Annoted, current);
      EXPECT_EQ(Annotate::ppLoaded, currentPicture);
      EXPECT_EQ(PixelOf(window.Cnvs.ScreenImage(), 60, 40), RGB(250, 250, 0));
      continue;
    }
    EXPECT_TRUE(Script().CallsOf("MsgBox").empty());
    const std::shared_ptr<Picture> atOnce = BinaryStringtoPictureZRK(c.bytes);
    ASSERT_TRUE(atOnce);
    ASSERT_NE(Annotate::ppLoaded, currentPicture);
    EXPECT_EQ(Annotate::IndicatorsOverLay.size(), 70u);
    const std::shared_ptr<Picture> mask = Annotate::ppLoaded->Mask(false);
    ASSERT_EQ(mask != nullptr, c.masked);
    ASSERT_EQ(atOnce->Mask(false) != nullptr, c.masked);
    if (mask) {
      EXPECT_EQ(mask->Surface().Image(), atOnce->Mask(false)->Surface().Image());
    }
    EXPECT_EQ(Annotate::ppLoaded->Surface().Image(), atOnce->Surface().Image());
  }
}

// A picture that claims more than it holds is answered as a picture that cannot be read, without
// the memory its claim would cost: in a document with the read error, the open document
// staying; chosen as the background, with the file's icon.
TEST_F(MainWindowTest, APngClaimingMoreThanItHoldsIsAnsweredAsAPictureThatCannotBeRead) {
  const std::string png = HostilePictures::PngWithATextChunkBeyondItsEnd();
  LoadPicture(120, 80, QColor(250, 250, 0));
  const auto saved = File("Sound.qorv");
  window.SaveMetafile(saved);
  WriteBytes(File("Claiming.qorv"), WithPictureBlock(Bytes(saved), png));
  WriteBytes(File("claiming.png"), png);
  const auto current = Annotate::Annoted;
  const auto currentPicture = Annotate::ppLoaded;
  Script().Reset();
  Script().ExpectMsgBox(MsgBoxAnswer::OK);
  const PeakMemory opening;
  window.OpenMetaFile(File("Claiming.qorv"));
  EXPECT_LT(opening.RiseMB(), 100);
  ASSERT_EQ(Script().CallsOf("MsgBox").size(), 1u);
  EXPECT_EQ(Script().CallsOf("MsgBox").at(0).Text, "Read error. File: Claiming.qorv");
  EXPECT_EQ(Annotate::Annoted, current);
  EXPECT_EQ(Annotate::ppLoaded, currentPicture);

  Script().Reset();
  Script().ExpectOpenDialog(File("claiming.png")->AbsolutePath());
  const PeakMemory choosing;
  window.DoSetBackGround();
  EXPECT_LT(choosing.RiseMB(), 100);
  EXPECT_TRUE(Script().CallsOf("MsgBox").empty());
  ASSERT_TRUE(Annotate::ListDimage);
  EXPECT_EQ(Annotate::ListDimage->type, "Icon");
}

TEST_F(MainWindowTest, ASaveNameWithoutTheExtensionGetsIt) {
  LoadPicture(100, 100);
  Script().ExpectSaveDialog(File("Trip")->AbsolutePath());
  window.DoSaveAs();
  EXPECT_TRUE(File("Trip.qorv")->Exists());
  EXPECT_FALSE(File("Trip")->Exists());
  EXPECT_EQ(Annotate::CurrentMetaFileName, "Trip");
}

TEST_F(MainWindowTest, AFailedSaveShowsTheWriteErrorAndKeepsTheOldFile) {
  LoadPicture(100, 100);
  const auto f = File("Trip.qorv");
  Script().ExpectSaveDialog(f->AbsolutePath());
  window.DoSaveAs();
  const std::string saved = Bytes(f);
  const std::string title = window.Title();

  // Into a folder that cannot exist: a write error; the document keeps its file, its title and
  // its unsaved state.
  App::Instance().SomeThingHasChanged = true;
  Script().ExpectSaveDialog(f->AbsolutePath() + "/Other.qorv").ExpectMsgBox(MsgBoxAnswer::OK);
  window.DoSaveAs();
  const auto box = Script().CallsOf("MsgBox").at(0);
  EXPECT_EQ(box.Text, "Write error. File: Other.qorv");
  EXPECT_EQ(box.Kind, MsgBoxKind::Stop);
  EXPECT_EQ(box.Title, "Error");
  EXPECT_TRUE(App::Instance().SomeThingHasChanged);
  EXPECT_EQ(window.Title(), title);
  EXPECT_EQ(Annotate::CurrentMetaFileFolderItem->AbsolutePath(), f->AbsolutePath());

  // The changed document onto a disk that fills up halfway through it: the same, and the file
  // keeps, byte for byte, what the last good save wrote.
  Annotate::Annoted->Layer[0]->Name = "Changed since the last save";
  Script().Reset();
  Script().ExpectMsgBox(MsgBoxAnswer::OK);
  {
    FileSizeLimit full(static_cast<rlim_t>(saved.size() / 2));
    window.DoSave();
  }
  ASSERT_EQ(Script().CallsOf("MsgBox").size(), 1u);
  EXPECT_EQ(Script().CallsOf("MsgBox").at(0).Text, "Write error. File: Trip.qorv");
  EXPECT_TRUE(App::Instance().SomeThingHasChanged);
  EXPECT_EQ(Bytes(f), saved);
}

TEST_F(MainWindowTest, DontSaveThenAnOpenThatDoesNotHappenKeepsTheChangesUnsaved) {
  LoadPicture(120, 80);
  const auto document = Annotate::Annoted;
  const auto damaged = File("Damaged.qorv");
  WriteBytes(damaged, std::string("\x0A\x00\x00\x00\x03", 5));
  const struct {
    const char* name;
    std::string chosen;
    bool failureTold;
  } cases[] = {{"the open fails", damaged->AbsolutePath(), true}, {"the open dialog is cancelled", "", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentEdits::DocumentChanged(*Annotate::Annoted);
    Script().ExpectMessageDialog(MessageDialogChoice::Alternate).ExpectOpenDialog(c.chosen);
    if (c.failureTold) Script().ExpectMsgBox(MsgBoxAnswer::OK);
    window.DoOpen();
    EXPECT_EQ(Annotate::Annoted, document);
    EXPECT_TRUE(App::Instance().SomeThingHasChanged);
    EXPECT_TRUE(window.BBSave.Enabled());
    // So the next command that would drop the document asks again.
    Script().ExpectMessageDialog(MessageDialogChoice::Cancel);
    window.DoNew();
    EXPECT_EQ(Script().CallsOf("MessageDialog").size(), 2u);
    EXPECT_EQ(Annotate::Annoted, document);
    Script().VerifyAllAnswersUsed();
    Script().Reset();
  }
}

TEST_F(MainWindowTest, ADroppedDocumentOpensAndAnythingElseIsIgnored) {
  LoadPicture(120, 80);
  const auto f = File("Dropped.qorv");
  Script().ExpectSaveDialog(f->AbsolutePath());
  window.DoSaveAs();
  window.DoNew();
  window.Cnvs0.SetVisible(true);

  window.DropObject({PictureFile("photo.png", 10, 10, Qt::red)->AbsolutePath()});
  EXPECT_TRUE(window.Cnvs0.Visible());
  EXPECT_FALSE(window.PictureLoaded);

  window.DropObject({f->AbsolutePath()});
  EXPECT_FALSE(window.Cnvs0.Visible());
  EXPECT_TRUE(window.PictureLoaded);
  EXPECT_EQ(window.Title(), Title("Dropped"));
}

TEST_F(MainWindowTest, OpenRefusesATooOldFileAndKeepsTheDocument) {
  LoadPicture(120, 80);
  const auto document = Annotate::Annoted;
  const auto f = File("Old.qorv");
  WriteBytes(f, std::string("\xFE\xFF\xFF\xFF", 4));
  Script().ExpectMsgBox(MsgBoxAnswer::OK);
  window.OpenMetaFile(f);
  EXPECT_EQ(Script().CallsOf("MsgBox").at(0).Text, "File: Old.qorv is a too old version...");
  EXPECT_EQ(Annotate::Annoted, document);
  EXPECT_TRUE(window.PictureLoaded);
  EXPECT_EQ(window.Title(), App::Instance().AppFullName);
}

TEST_F(MainWindowTest, APictureNamedAsADocumentIsToldToBeNoDocument) {
  LoadPicture(120, 80);
  const auto document = Annotate::Annoted;
  const auto f = File("photo.qorv");
  WriteBytes(f, Bytes(PictureFile("photo.png", 30, 20, Qt::red)));
  Script().ExpectMsgBox(MsgBoxAnswer::OK);
  window.OpenMetaFile(f);
  EXPECT_EQ(Script().CallsOf("MsgBox").at(0).Text, "The file photo.qorv is not a Plumaro document.");
  EXPECT_EQ(Annotate::Annoted, document);
  EXPECT_EQ(window.Title(), App::Instance().AppFullName);
}

TEST_F(MainWindowTest, ADamagedFileShowsTheReadErrorAndLeavesTheCanvasAsItWas) {
  // A document of another picture, cut short in its default font: its picture, which comes
  // before, reads whole.
  LoadPicture(200, 100, QColor(0, 0, 250));
  const auto f = File("Damaged.qorv");
  Script().ExpectSaveDialog(f->AbsolutePath());
  window.DoSaveAs();
  const std::string whole = Bytes(f);
  const size_t pictureAt = 4 + 1 + static_cast<unsigned char>(whole[4]) + 4;
  int32_t pictureBytes = 0;
  std::memcpy(&pictureBytes, whole.data() + pictureAt - 4, 4);
  WriteBytes(f, whole.substr(0, pictureAt + static_cast<size_t>(pictureBytes) + 3));

  window.DoNew();
  LoadPicture(120, 80, QColor(250, 250, 0));
  Script().ExpectMsgBox(MsgBoxAnswer::OK);
  window.OpenMetaFile(f);
  EXPECT_EQ(Script().CallsOf("MsgBox").at(0).Text, "Read error. File: Damaged.qorv");
  EXPECT_TRUE(window.PictureLoaded);
  EXPECT_EQ(window.Cnvs.Width(), 120);
  EXPECT_EQ(PixelOf(window.Cnvs.ScreenImage(), 60, 40), RGB(250, 250, 0));
  EXPECT_EQ(PixelOf(window.Cnvs.Backdrop()->Surface().Image(), 60, 40), RGB(250, 250, 0));
}

namespace {
// Documents the program refuses to open: the open document stays on screen.
class RefusedDocumentTest : public MainWindowTest {
protected:
  // Saves the open document as `name`, shows another one, then opens `name`: refused with
  // `message`, the other one still open and shown.
  void SaveThenExpectRefused(const std::string& name, const std::string& message) {
    const auto f = File(name);
    Script().ExpectSaveDialog(f->AbsolutePath());
    window.DoSaveAs();

    window.DoNew();
    LoadPicture(120, 80, QColor(250, 250, 0));
    const auto document = Annotate::Annoted;
    Script().ExpectMsgBox(MsgBoxAnswer::OK);
    window.OpenMetaFile(f);
    EXPECT_EQ(Script().CallsOf("MsgBox").at(0).Text, message + " File: " + name);
    EXPECT_EQ(Annotate::Annoted, document);
    EXPECT_EQ(window.Cnvs.Width(), 120);
    EXPECT_EQ(PixelOf(window.Cnvs.ScreenImage(), 60, 40), RGB(250, 250, 0));
  }
  // An annotation of `text` at `size` points, `wrap` characters wide, its box centred on `centre`.
  void AddBox(const std::string& text, int32_t size, int32_t wrap, const std::shared_ptr<TPt>& centre) {
    auto box = std::make_shared<TMessage>();
    box->Texte = text;
    box->TextSize = size;
    box->SizeCar = wrap;
    box->Pi = centre;
    box->Pf = NewPoint(10, 10);
    box->IndexIndicatorsParameters = -1;
    box->Exist = true;
    DocumentEdits::NewAnnotation(*Annotate::Annoted, box, 0);
  }
};
}  // namespace

// A document whose one text box would need more memory than all the boxes of a document may
// take: refused with the not-enough-memory message.
TEST_F(RefusedDocumentTest, ADocumentBeyondTheMemoryBudgetIsRefusedAndTheOpenOneStays) {
  LoadPicture(200, 100, QColor(0, 0, 250));
  AddBox(std::string(200, '\n'), 16384, 200, NewPoint(50, 50));
  SaveThenExpectRefused("Huge.qorv", "Out of memory.");
}

// A document that lists a text box as large as the canvas so often that every redraw would
// keep the program busy for seconds: refused as damaged.
TEST_F(RefusedDocumentTest, ADocumentWhoseRedrawCoversTooMuchIsRefusedAndTheOpenOneStays) {
  LoadPicture(600, 450, QColor(0, 0, 250));
  // Each entry covers more than 2^16 pixels, so 2^14 entries cover more than 2^30.
  ASSERT_GT(int64_t{window.Cnvs.Width()} * window.Cnvs.Height(), int64_t{1} << 16);
  AddBox("Large\nwords\nhere", 1000, 200, NewPoint(window.Cnvs.Width() / 2, window.Cnvs.Height() / 2));
  TLayer& layer = *Annotate::Annoted->Layer.at(0);
  layer.IndexMessages.assign(16384, 0);
  layer.NbrMessagesInLayer = 16384;
  SaveThenExpectRefused("Busy.qorv", "Read error.");
}

namespace {
// A child process of the test below opens a document with memory capped: its arguments are the
// document and the megabytes.
constexpr char kCappedOpen[] = "PLUMARO_TEST_CAPPED_OPEN";
constexpr int kOpened = 0;
constexpr int kRefusedForMemory = 3;
constexpr int kOtherwise = 4;
constexpr int32_t kManyNotes = 3000;

#if !defined(__SANITIZE_ADDRESS__)
// The address space in use now; builds with AddressSanitizer cap pictures' pixels instead.
int64_t AddressSpaceInUse() {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmSize:")) return line.mid(7).trimmed().split(' ').front().toLongLong() * 1024;
  return 0;
}
#endif

// The child's side: `megabytes` more than it uses once started, of address space where it can
// be capped, or of pictures' pixels under AddressSanitizer, which needs terabytes of address
// space for itself.
int OpenUnderCap(const std::string& document, int64_t megabytes) {
  _InitFileTypes();
  _NewAppInstance();
  ZizurBasic::SetLangage();
  MW& window = MW::Instance();
  window.SetWidth(893);
  window.SetHeight(473);
  window.DoNew();
  Script().ExpectMsgBox(MsgBoxAnswer::OK);
  const int64_t bytes = megabytes << 20;
#if defined(__SANITIZE_ADDRESS__)
  CapPictureMemoryForTesting(bytes);
#else
  const rlim_t cap = static_cast<rlim_t>(AddressSpaceInUse() + bytes);
  const rlimit limit{cap, cap};
  if (setrlimit(RLIMIT_AS, &limit) != 0) return kOtherwise;
#endif
  window.OpenMetaFile(GetFolderItem(document));
  const auto boxes = Script().CallsOf("MsgBox");
  if (boxes.empty() && Annotate::Annoted->NbrMessages == kManyNotes && window.PictureLoaded) return kOpened;
  if (boxes.size() == 1 && boxes[0].Text == "Out of memory. File: Many.qorv") return kRefusedForMemory;
  for (const auto& box : boxes) std::fprintf(stderr, "Message: %s\n", box.Text.c_str());
  return kOtherwise;
}

[[maybe_unused]] const bool cappedOpenChild = RegisterChildCase(
    kCappedOpen, [](const QStringList& arguments) { return OpenUnderCap(arguments.at(0).toStdString(), arguments.at(1).toLongLong()); });
}  // namespace

// Opened with little memory left, a document of many annotations opens or is refused with the
// not-enough-memory message; no run ends by a signal, whatever the helper threads that render
// its text boxes meet.
TEST_F(MainWindowTest, ADocumentOpenedShortOfMemoryOpensOrIsRefusedWithoutCrashing) {
  LoadPicture(400, 250);
  for (int32_t k = 0; k < kManyNotes; ++k) AddNote(*Annotate::Annoted, NewPoint(k % 400, (k * 7) % 250), NewPoint((k * 13) % 400, 125));
  const auto f = File("Many.qorv");
  Script().ExpectSaveDialog(f->AbsolutePath());
  window.DoSaveAs();
  ASSERT_TRUE(f->Exists());

  std::vector<int> outcomes;
  for (const int megabytes : {4, 32, 64, 96, 128, 192, 256, 384, 1024}) {
    const ChildOutcome child = RunChildCase(kCappedOpen, {QString::fromStdString(f->AbsolutePath()), QString::number(megabytes)});
    ASSERT_TRUE(child.Finished) << megabytes << " MB: still running";
    EXPECT_EQ(child.Status, QProcess::NormalExit) << megabytes << " MB: " << child.Said;
    EXPECT_TRUE(child.Code == kOpened || child.Code == kRefusedForMemory) << megabytes << " MB: " << child.Code << child.Said;
    outcomes.push_back(child.Code);
  }
  EXPECT_EQ(outcomes.front(), kRefusedForMemory);
  EXPECT_EQ(outcomes.back(), kOpened);
}

namespace {
// A saved document of a 300 x 200 picture with two annotations, shown on the canvas; the second
// one's box centre lies outside the canvas.
std::shared_ptr<FolderItem> SavedDocumentWithAnnotations(MW& window, const std::shared_ptr<FolderItem>& f) {
  TAnnoted& doc = *Annotate::Annoted;
  AddNote(doc, NewPoint(80, 60), NewPoint(200, 150));
  AddNote(doc, NewPoint(-30, 150), NewPoint(200, 150));
  Script().ExpectSaveDialog(f->AbsolutePath());
  window.DoSaveAs();
  return f;
}
}  // namespace

TEST_F(MainWindowTest, AnOpenedDocumentIsShownOnceWithItsOverlaysAndUnchanged) {
  LoadPicture(300, 200, QColor(10, 200, 30));
  const auto f = SavedDocumentWithAnnotations(window, File("Notes.qorv"));
  window.DoNew();
  window.OpenMetaFile(f);
  ASSERT_TRUE(window.PictureLoaded);
  ASSERT_EQ(Annotate::IndicatorsOverLay.size(), 2u);
  EXPECT_TRUE(Annotate::IndicatorsOverLay[0]->Exist && Annotate::IndicatorsOverLay[1]->Exist);
  // Drawn where it stands: showing the document changed nothing of it.
  EXPECT_EQ(Annotate::Annoted->Messages[1]->Pi->x, -30);
  EXPECT_FALSE(App::Instance().SomeThingHasChanged);
  EXPECT_FALSE(window.BBSave.Enabled());
  const QImage backdrop = window.Cnvs.Backdrop()->Surface().Image();
  EXPECT_NE(PixelOf(backdrop, 80, 60), RGB(10, 200, 30));
  EXPECT_EQ(PixelOf(backdrop, 290, 10), RGB(10, 200, 30));
  EXPECT_EQ(window.Cnvs.Backing().Image(), backdrop.convertToFormat(window.Cnvs.Backing().Image().format()));
  // The next redraw brings the outlying point onto the canvas, and that is a change.
  window.RefreshDrawing();
  EXPECT_EQ(Annotate::Annoted->Messages[1]->Pi->x, 0);
  EXPECT_TRUE(App::Instance().SomeThingHasChanged);
}

TEST_F(MainWindowTest, AnOpenThatFailsHalfwayLeavesDocumentOverlaysAndCanvasAsTheyWere) {
  LoadPicture(300, 200, QColor(10, 200, 30));
  const std::string whole = Bytes(SavedDocumentWithAnnotations(window, File("Whole.qorv")));
  window.DoNew();
  window.OpenMetaFile(File("Whole.qorv"));
  ASSERT_EQ(Annotate::IndicatorsOverLay.size(), 2u);
  window.RefreshDrawing();

  // The picture block follows the version and the path: its byte count, then its bytes.
  const size_t pathLength = static_cast<unsigned char>(whole[4]);
  const size_t pictureAt = 4 + 1 + pathLength + 4;
  std::string undecodable = whole;
  undecodable.replace(pictureAt, 64, std::string(64, 'x'));
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {{"Truncated.qorv", whole.substr(0, whole.size() - 20)}, {"Undecodable.qorv", undecodable}};

  const auto document = Annotate::Annoted;
  const auto overlays = Annotate::IndicatorsOverLay;
  const auto picture = Annotate::ppLoaded;
  const QImage backdrop = window.Cnvs.Backdrop()->Surface().Image();
  const QImage canvas = window.Cnvs.Backing().Image();
  const QRect geometry(window.Cnvs.Left(), window.Cnvs.Top(), window.Cnvs.Width(), window.Cnvs.Height());
  const std::string title = window.Title();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto f = File(c.name);
    WriteBytes(f, c.bytes);
    Script().ExpectMsgBox(MsgBoxAnswer::OK);
    window.OpenMetaFile(f);
    EXPECT_EQ(Script().CallsOf("MsgBox").back().Text, std::string("Read error. File: ") + c.name);
    EXPECT_EQ(Annotate::Annoted, document);
    EXPECT_EQ(Annotate::IndicatorsOverLay, overlays);
    EXPECT_EQ(Annotate::ppLoaded, picture);
    EXPECT_TRUE(window.PictureLoaded);
    EXPECT_EQ(QRect(window.Cnvs.Left(), window.Cnvs.Top(), window.Cnvs.Width(), window.Cnvs.Height()), geometry);
    EXPECT_TRUE(window.Cnvs.Backdrop()->Surface().Image() == backdrop);
    EXPECT_TRUE(window.Cnvs.Backing().Image() == canvas);
    EXPECT_EQ(window.Title(), title);
  }
}

namespace {
// A saved document of a picture with a red mark three quarters across and a quarter down, the
// tip of its one annotation's arrow on the mark and its box centre a quarter across and three
// quarters down.
void SaveMarkedDocument(MW& window, const std::shared_ptr<FolderItem>& picture, const std::shared_ptr<FolderItem>& f) {
  QImage image(600, 400, QImage::Format_RGB32);
  image.fill(QColor(40, 90, 160));
  for (int y = 96; y < 105; ++y)
    for (int x = 446; x < 455; ++x) image.setPixelColor(x, y, Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString(picture->AbsolutePath()), "PNG"));
  ASSERT_TRUE(window.LoadBacgroundPicture(picture));
  const int32_t savedWidth = window.Cnvs.Width();
  const int32_t savedHeight = window.Cnvs.Height();
  auto m = std::make_shared<TMessage>();
  m->Texte = "Here";
  m->Pi = NewPoint(savedWidth / 4, savedHeight * 3 / 4);
  m->Pf = NewPoint(ToPixel(savedWidth * 0.75), ToPixel(savedHeight * 0.25));
  m->IndexIndicatorsParameters = -1;
  m->TextSize = 60;
  m->Exist = true;
  TAnnoted& doc = *Annotate::Annoted;
  doc.Messages = {m};
  doc.NbrMessages = 1;
  doc.Layer[0]->IndexMessages = {0};
  doc.Layer[0]->NbrMessagesInLayer = 1;
  Script().ExpectSaveDialog(f->AbsolutePath());
  window.DoSaveAs();
}
}  // namespace

TEST_F(MainWindowTest, ADocumentReopensInAnotherWindowSizeWithItsAnnotationsOnTheSameSpots) {
  const auto f = File("Marked.qorv");
  SaveMarkedDocument(window, File("marked.png"), f);
  const int32_t savedWidth = window.Cnvs.Width();

  // On a smaller screen the picture is fitted smaller, and on a larger one larger.
  for (const QSize screen : {QSize(500, 300), QSize(1600, 1000)}) {
    SCOPED_TRACE(screen.width());
    window.DoNew();
    ResizeTo(screen.width(), screen.height());
    window.OpenMetaFile(f);
    ASSERT_TRUE(window.PictureLoaded);
    ASSERT_NE(window.Cnvs.Width(), savedWidth);
    const TMessage& opened = *Annotate::Annoted->Messages.at(0);
    const QImage picture = Annotate::Annoted->APicture->Surface().Image();
    EXPECT_EQ(PixelOf(picture, opened.Pf->x, opened.Pf->y), RGB(255, 0, 0)) << "the arrow no longer points at the mark";
    EXPECT_NEAR(opened.Pi->x, window.Cnvs.Width() / 4.0, 1);
    EXPECT_NEAR(opened.Pi->y, window.Cnvs.Height() * 3 / 4.0, 1);
    // The box is drawn there, and opening changed nothing that needs saving.
    const QImage shown = window.Cnvs.Backdrop()->Surface().Image();
    bool boxShown = false;
    for (int dy = -8; dy <= 8; ++dy)
      for (int dx = -8; dx <= 8; ++dx) boxShown |= PixelOf(shown, opened.Pi->x + dx, opened.Pi->y + dy) == RGB(0xE2, 0xE2, 0xE2);
    EXPECT_TRUE(boxShown);
    EXPECT_FALSE(App::Instance().SomeThingHasChanged);
  }
}

// A document named on the command line is opened while the window has no frame yet; the frame
// then takes its room from the canvas area. (A window that was shown before keeps the frame it
// had and is placed inside it at once: then the first fit is already the right one.)
TEST_F(MainWindowTest, ADocumentOpenedBeforeTheWindowIsFramedEndsFittedAsAnOpenAfterwards) {
  const auto f = File("Marked.qorv");
  SaveMarkedDocument(window, File("marked.png"), f);
  window.DoNew();
  window.Hide();
  window.PlaceFrame(0, 0, 640, 480);
  window.OpenMetaFile(f);
  window.Show();
  QApplication::processEvents();
  const auto placeOfCanvas = [this] {
    return std::to_string(window.Cnvs.Left()) + ", " + std::to_string(window.Cnvs.Top()) + ", " +
           std::to_string(window.Cnvs.Width()) + " x " + std::to_string(window.Cnvs.Height());
  };
  const std::string atStartUp = placeOfCanvas();
  EXPECT_LE(window.Cnvs.Height(), window.MaxCanvasHeight);
  EXPECT_LE(window.Cnvs.Width(), window.MaxCanvasWidth);
  const TMessage startUp = *Annotate::Annoted->Messages.at(0);
  const QImage picture = Annotate::Annoted->APicture->Surface().Image();
  EXPECT_FALSE(App::Instance().SomeThingHasChanged);

  window.DoNew();
  window.OpenMetaFile(f);
  const TMessage& later = *Annotate::Annoted->Messages.at(0);
  EXPECT_EQ(atStartUp, placeOfCanvas());
  EXPECT_EQ(PixelOf(picture, startUp.Pf->x, startUp.Pf->y), RGB(255, 0, 0)) << "the arrow no longer points at the mark";
  for (const auto& [a, b] : {std::pair{startUp.Pi, later.Pi}, std::pair{startUp.Pf, later.Pf}}) {
    EXPECT_EQ(a->x, b->x);
    EXPECT_EQ(a->y, b->y);
  }
  window.Hide();
}

// The fit that framing brings, short of memory, names the document in the not-enough-memory
// message and leaves the document as it was shown, never the general error of an exception.
TEST_F(MainWindowTest, AFitAfterFramingShortOfMemoryIsReportedAndLeavesTheDocumentAsShown) {
  ResizeTo(1000, 800);
  const auto f = File("Framed.qorv");
  SaveMarkedDocument(window, File("marked.png"), f);
  window.DoNew();
  window.OpenMetaFile(f);
  // The window made smaller than the picture's fit, as a frame makes it.
  ResizeTo(400, 300);
  const int32_t width = window.Cnvs.Width();
  const TMessage before = *Annotate::Annoted->Messages.at(0);
  ASSERT_GT(width, window.MaxCanvasWidth);

  Script().ExpectMsgBox(MsgBoxAnswer::OK);
  CapPictureMemoryForTesting(64 << 10);
  window.Framed();
  CapPictureMemoryForTesting(std::numeric_limits<int64_t>::max());

  const auto boxes = Script().CallsOf("MsgBox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "Out of memory. File: Framed.qorv");
  EXPECT_EQ(window.Cnvs.Width(), width);
  const TMessage& after = *Annotate::Annoted->Messages.at(0);
  EXPECT_EQ(after.Pi->x, before.Pi->x);
  EXPECT_EQ(after.Pf->y, before.Pf->y);
}
