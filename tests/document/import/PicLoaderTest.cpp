#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "FolderItem.h"
#include "Graphics.h"
#include "HostilePictures.h"
#include "ImageFile.h"
#include "Patience.h"
#include "PdfHelper.h"
#include "PeakMemory.h"
#include "PicList.h"
#include "PicLoader.h"
#include "Picture.h"
#include "PictureBytes.h"
#include "PictureFixtures.h"
#include "PipeWriter.h"
#include "PluginHost.h"
#include "QuitSignalFifo.h"
#include "RuntimeException.h"

using namespace PictureFixtures;
using namespace std::chrono_literals;

namespace {

constexpr QRgb kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff, kBlack = 0xff000000, kWhite = 0xffffffff;

class PicLoaderTest : public ::testing::Test {
protected:
  // The importer bound to the plug-ins of `pluginFolder`, as start-up binds it.
  void BindPluginsOf(const std::string& pluginFolder) {
    host = std::make_unique<PluginHost>();
    host->LoadFolder(pluginFolder);
    PicLoader::BindPluginEntrypoints([this](const std::string& declaration) { return host->Lookup(declaration); });
  }
  void SetUp() override { BindPluginsOf(BuiltPluginFolder()); }
  void TearDown() override {
    SetPdfHelperLimits({});
    SetPdfHelperQuitSignal(-1);
    PicLoader::BindPluginEntrypoints([](const std::string&) { return PluginMember(); });
  }

  std::shared_ptr<PicList> Load(const std::string& name) { return PicLoader::LoadPictures(folder.Item(name)); }

  // The file's one picture, loaded by the reader of `tag`, a 40 x 20 Quadrants red at its top
  // left; nil, with the failure, where there is no such one.
  std::shared_ptr<Picture> OneQuadrantsPicture(const std::string& name, const char* tag, int tolerance) {
    const auto list = Load(name);
    if (!list) {
      ADD_FAILURE() << "no picture list";
      return nullptr;
    }
    EXPECT_EQ(list->type, tag);
    if (list->Count() != 1) {
      ADD_FAILURE() << list->Count() << " pictures";
      return nullptr;
    }
    auto picture = list->Get(0);
    EXPECT_EQ(picture->Width(), 40);
    EXPECT_EQ(picture->Height(), 20);
    EXPECT_TRUE(SameColour(PixelOf(picture, 5, 5), kRed, tolerance));
    return picture;
  }

  Folder folder;
  std::unique_ptr<PluginHost> host;
};

}  // namespace

TEST_F(PicLoaderTest, TellsTheFormatByTheFirstBytesWhateverTheName) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* tag;
  };
  const Case cases[] = {
      {"document.gif", "%PDF-1.4\n", "PDF"},
      {"photo.jpeg", std::string("\xFF\xD8\xFF\xE1\x00\x10" "Exif\0\0", 12), "JPEG"},
      {"photo.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x10" "JFIF", 10), "JPEG"},
      {"scan.TIF", std::string("II*\0\x08\0\0\0", 8), "TIFF"},
      {"scan", std::string("MM\0*\0\0\0\x08", 8), "TIFF"},
      {"image.dat", "\x89PNG\r\n\x1a\n", "PNG"},
      {"image", "GIF89a", "GIF"},
      {"drawing.txt", "BM6\0\0\0", "BMP"},
      {"fake.bmp", "hello", "FileQT"},
      {"scan.ppm", "P6 1 1 255 abc", "FileQT"},
      {"notes.txt", "hello", ""},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    WriteBytes(folder.Path(c.name), c.bytes);
    EXPECT_EQ(PicLoader::GuessSpecialFileType(folder.Item(c.name)), c.tag) << c.name;
  }
}

TEST_F(PicLoaderTest, FoldersBundlesAndLinksAreNothingAndGiveTheirIcon) {
  QDir dir(QString::fromStdString(folder.Path("")));
  dir.mkpath("Photos");
  dir.mkpath("Viewer.app");
  WriteBytes(folder.Path("target.png"), "x");
  QFile::link(QString::fromStdString(folder.Path("target.png")), QString::fromStdString(folder.Path("link.png")));
  for (const char* name : {"Photos", "Viewer.app", "link.png"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(PicLoader::GuessSpecialFileType(folder.Item(name)), "NOTHING");
    const auto list = Load(name);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->type, "Icon");
    EXPECT_EQ(list->Count(), 4);
  }
}

TEST_F(PicLoaderTest, ReadsEachFormatIntoOnePictureWithItsMask) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> write;
    const char* tag;
    bool masked;
    int tolerance;
  };
  const Case cases[] = {
      {"a.jpg", [](auto& p) { WriteImage(p, Quadrants(40, 20), "jpeg"); }, "JPEG", false, 40},
      {"b.png", [](auto& p) { WriteImage(p, Quadrants(40, 20), "png"); }, "PNG", false, 0},
      {"c.png", [](auto& p) { WriteImage(p, QuadrantsClearOnTheRight(40, 20), "png"); }, "PNG", true, 0},
      {"d.tif", [](auto& p) { WriteBytes(p, TiffBytes(Quadrants(40, 20), false)); }, "TIFF", false, 0},
      {"e.tif", [](auto& p) { WriteBytes(p, TiffBytes(QuadrantsClearOnTheRight(40, 20), true)); }, "TIFF", true, 0},
      {"f.gif", [](auto& p) { WriteBytes(p, GifBytes({QuadrantsClearOnTheRight(40, 20)})); }, "GIF", true, 0},
      {"g.bmp", [](auto& p) { WriteImage(p, Quadrants(40, 20), "bmp"); }, "BMP", false, 0},
      {"h.ppm", [](auto& p) { WriteImage(p, Quadrants(40, 20), "ppm"); }, "QuickTime", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.write(folder.Path(c.name));
    const auto picture = OneQuadrantsPicture(c.name, c.tag, c.tolerance);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(SameColour(PixelOf(picture, 5, 15), kBlue, c.tolerance));
    const auto mask = picture->Mask(false);
    ASSERT_EQ(mask != nullptr, c.masked);
    if (mask) {
      EXPECT_EQ(PixelOf(mask, 5, 5), kBlack);
      EXPECT_EQ(PixelOf(mask, 35, 15), kWhite);
    } else {
      EXPECT_TRUE(SameColour(PixelOf(picture, 35, 5), kGreen, c.tolerance));
    }
  }
}

TEST_F(PicLoaderTest, AFileNoReaderTakesGivesItsIcon) {
  WriteBytes(folder.Path("fake.bmp"), "hello");
  WriteBytes(folder.Path("broken.png"), "\x89PNG but no more");
  WriteBytes(folder.Path("notes.txt"), "Plain words.\n");
  for (const char* name : {"fake.bmp", "broken.png", "notes.txt"}) {
    const auto list = Load(name);
    ASSERT_TRUE(list) << name;
    EXPECT_EQ(list->type, "Icon") << name;
  }
}

// A file of many pictures gives them all, but makes only the first: the others are made when
// they are asked for (here after the file has gone, so they cannot be).
TEST_F(PicLoaderTest, AnIconFileOfManyEntriesMakesOnlyItsFirstPicture) {
  WriteBytes(folder.Path("many.ico"), IcoBytes(Quadrants(300, 200), 400));
  const auto list = Load("many.ico");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->type, "QuickTime");
  EXPECT_EQ(list->Count(), 400);
  ASSERT_TRUE(QFile::remove(QString::fromStdString(folder.Path("many.ico"))));
  const auto first = list->Get(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Width(), 300);
  EXPECT_EQ(first->Height(), 200);
  EXPECT_FALSE(list->Get(399));
}

// A header that claims 65,535 entries it does not hold: given up after a few, not tried
// entry by entry; the file's icon stands in.
TEST_F(PicLoaderTest, AnIconFileClaimingEntriesItLacksGivesItsIcon) {
  std::string claims = IcoBytes(Quadrants(8, 8), 0, 65535);
  claims.resize(146, '\x55');
  WriteBytes(folder.Path("claims.ico"), claims);
  const auto list = Load("claims.ico");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->type, "Icon");
}

// A damaged picture file, whose structure claims more than its bytes hold, is a file that cannot
// be read: its icon stands in, without the memory the claim would have cost.
TEST_F(PicLoaderTest, APictureFileClaimingMoreThanItHoldsGivesItsIcon) {
  for (const HostilePictures::Case& c : HostilePictures::Cases()) {
    SCOPED_TRACE(c.what);
    WriteBytes(folder.Path(c.name), c.bytes);
    const PeakMemory peak;
    const auto list = Load(c.name);
    EXPECT_LT(peak.RiseMB(), 100);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->type, "Icon");
  }
}

// An icon, a cursor or an ICNS icon, also one whose variant container holds the element, whose PNG
// is larger than its directory says, is the PNG's picture as a background: a picture at the PNG's
// size, or, beyond the pixel budget, not enough memory before the PNG is decoded, as for the PNG
// alone.
TEST_F(PicLoaderTest, AnIconsPngIsLoadedAsThePngAlone) {
  const auto loading = [this](const std::string& name) -> std::string {
    const PeakMemory peak;
    try {
      const auto list = Load(name);
      const auto first = list ? list->Get(0) : nullptr;
      EXPECT_LT(peak.RiseMB(), 100);
      return first ? std::to_string(first->Width()) + " x " + std::to_string(first->Height()) + ", " + std::to_string(PixelOf(first, 0, 0))
                   : "none";
    } catch (const OutOfMemoryException&) {
      EXPECT_LT(peak.RiseMB(), 100);
      return "not enough memory";
    }
  };
  for (const std::string& png : {HostilePictures::PngHeaderOver(15000, 15000), Encoded(Quadrants(300, 200), "png")}) {
    WriteBytes(folder.Path("alone.png"), png);
    const std::string expected = loading("alone.png");
    SCOPED_TRACE(expected);
    for (const auto& [name, bytes] : {std::pair{"entry.ico", HostilePictures::IcoOf(png, 1, 16)}, std::pair{"entry.cur", HostilePictures::IcoOf(png, 2, 0)},
                                      std::pair{"element.icns", HostilePictures::IcnsOf(png)}, std::pair{"tile.icns", HostilePictures::IcnsOf(png, "tile")}}) {
      WriteBytes(folder.Path(name), bytes);
      EXPECT_EQ(loading(name), expected) << name;
    }
  }
}

// A file whose every image names one large picture that fails only once it is decoded (an icon's
// entries, an animation's frames drawn on one canvas filled before each) pays that decoding once,
// not once for each image, and gives its icon. A picture after images that are missing, that a
// decoder refuses at once (an ICNS element in a format no reader here reads, counted at the size
// of the icon's largest PNG) or that failed but are smaller than it, is still found.
TEST_F(PicLoaderTest, AFailingPictureCostsOneDecoding) {
  const auto failing = [](int side) { return HostilePictures::WithABadLastChecksum(HostilePictures::OneColourPng(side)); };
  // Of 9 megapixels: failures of a few megapixels never stop the next image from being tried.
  const std::string large = failing(3000);
  const std::string good = Encoded(Quadrants(300, 200), "png");
  const auto icnsElement = [](const std::string& type, const std::string& data) {
    const auto length = static_cast<uint32_t>(8 + data.size());
    return type + std::string{char(length >> 24), char(length >> 16), char(length >> 8), char(length)} + data;
  };
  const std::string jpeg2000 = std::string("\0\0\0\x0cjP  \r\n\x87\n", 12) + std::string(200, '\0');
  const struct {
    const char* name;
    std::string bytes;
    int64_t mostDecodings;
    const char* tag;
    QSize size;  // of the first picture, for a list of pictures
  } cases[] = {
      {"every-entry.ico", HostilePictures::IcoOfEntries(large, 16), 1, "Icon", {}},
      {"cut-frames.webp", HostilePictures::WebpOfCutFrames(3000, 16), 1, "Icon", {}},
      {"smaller-failing-first.ico", HostilePictures::IcoOfImages({failing(100), good}), 2, "QuickTime", {300, 200}},
      {"missing-first.ico", HostilePictures::IcoOfImages({std::string(40, '\x55'), good}), 2, "QuickTime", {300, 200}},
      {"unread-first.icns", icnsElement("icns", icnsElement("ic10", jpeg2000) + icnsElement("ic07", good)), 2, "QuickTime", {300, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(folder.Path(c.name), c.bytes);
    const int64_t before = ImageFile::Decodings();
    const auto list = Load(c.name);
    EXPECT_LE(ImageFile::Decodings() - before, c.mostDecodings);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->type, c.tag);
    if (c.size.isValid()) {
      const auto first = list->Get(0);
      ASSERT_TRUE(first);
      EXPECT_EQ(QSize(first->Width(), first->Height()), c.size);
    }
  }
}

TEST_F(PicLoaderTest, GivesOnePicturePerPageAtItsCropBoxSize) {
  WritePdf(folder.Path("three.pdf"), {{QSizeF(120, 80), Qt::red}, {QSizeF(60, 90), Qt::green}, {QSizeF(30, 30), Qt::blue}});
  const auto list = Load("three.pdf");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->type, "PDF");
  ASSERT_EQ(list->Count(), 3);
  const struct {
    int width, height;
    QRgb colour;
  } pages[] = {{120, 80, kRed}, {60, 90, kGreen}, {30, 30, kBlue}};
  for (int i = 0; i < 3; ++i) {
    const auto page = list->Get(i);
    ASSERT_TRUE(page) << i;
    EXPECT_EQ(page->Width(), pages[i].width);
    EXPECT_EQ(page->Height(), pages[i].height);
    EXPECT_EQ(PixelOf(page, 0, 0), pages[i].colour);
    EXPECT_EQ(PixelOf(page, pages[i].width - 1, pages[i].height - 1), pages[i].colour);
    EXPECT_FALSE(page->Mask(false));
  }
}

TEST_F(PicLoaderTest, ACropBoxFillsThePictureFromItsTopLeftCorner) {
  WriteCroppedPdf(folder.Path("cropped.pdf"));
  const auto list = Load("cropped.pdf");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->Count(), 1);
  const auto page = list->Get(0);
  EXPECT_EQ(page->Width(), 50);
  EXPECT_EQ(page->Height(), 50);
  for (auto [x, y] : {std::pair{0, 0}, {25, 25}, {49, 49}}) EXPECT_EQ(PixelOf(page, x, y), kBlue) << x << "," << y;
}

TEST_F(PicLoaderTest, ATurnedPageIsDrawnAsItIsShown) {
  WriteTurnedPdf(folder.Path("turned.pdf"));
  const auto list = Load("turned.pdf");
  ASSERT_TRUE(list);
  const auto page = list->Get(0);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->Width(), 100);
  EXPECT_EQ(page->Height(), 200);
  EXPECT_EQ(PixelOf(page, 75, 25), kRed);
  EXPECT_EQ(PixelOf(page, 25, 175), kBlue);
}

// A huge page is drawn at the size it is shown, and saved drawn within a fixed size: it costs
// what an ordinary page costs.
TEST_F(PicLoaderTest, APageBeyondThePictureBudgetIsScaledDownAndDrawnAtTheSizeItIsShown) {
  WritePdf(folder.Path("poster.pdf"), {{QSizeF(20, 10), Qt::red}, {QSizeF(14400, 14400), Qt::green}});
  const auto list = Load("poster.pdf");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(list->MaxWidth(), list->MaxHeight());
  EXPECT_LT(list->MaxWidth(), 14400);
  EXPECT_TRUE(FitsPictureBudget(list->MaxWidth(), list->MaxHeight()));
  EXPECT_GT(int64_t(list->MaxWidth()) * list->MaxHeight(), 50'000'000);

  const auto poster = list->Get(1);
  auto shown = std::make_shared<Picture>(300, 300);
  shown->Graphics()->DrawPicture(poster, 0, 0, 300, 300, 0, 0, poster->Width(), poster->Height());
  EXPECT_EQ(PixelOf(shown, 150, 150), kGreen);
  const QImage saved = QImage::fromData(QByteArray::fromStdString(PicturetoBinaryStringZRK(poster)), "png");
  EXPECT_EQ(saved.width(), saved.height());
  EXPECT_LE(int64_t(saved.width()) * saved.height(), 16'000'000);
  EXPECT_EQ(saved.pixel(saved.width() / 2, saved.height() / 2), kGreen);
}

TEST_F(PicLoaderTest, WithoutThePluginAPDFGivesItsIcon) {
  BindPluginsOf(folder.Path("no plug-ins here"));
  WritePdf(folder.Path("red.pdf"), {{QSizeF(20, 10), Qt::red}});
  const auto list = Load("red.pdf");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->type, "Icon");
  EXPECT_EQ(list->Count(), 4);
}

TEST_F(PicLoaderTest, AFileThatIsNoPDFDespiteItsHeadGivesItsIcon) {
  WriteBytes(folder.Path("fake.pdf"), "%PDF-1.4 and nothing more");
  const auto list = Load("fake.pdf");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->type, "Icon");
}

// Opening a PDF includes looking for its first page with a size: a helper that gives up before
// that, on its deadline or dead, leaves a file no PDF reader reads, whose icon stands in.
TEST_F(PicLoaderTest, APDFTheHelperGivesUpOnWhileOpeningItGivesItsIcon) {
  WritePdf(folder.Path("red.pdf"), {{QSizeF(20, 10), Qt::red}});
  WriteLoopingPdf(folder.Path("loops.pdf"));
  const auto scripted = [this](const std::string& name, const std::string& script) {
    return WriteScriptedPdfHelper(folder.Path(name), script);
  };
  struct Case {
    const char* what;
    const char* file;
    std::string helper;
    std::chrono::milliseconds opening;
  };
  const Case cases[] = {
      {"loops on the file for ever", "loops.pdf", "", 1s},
      {"dies measuring the first page", "red.pdf", scripted("dies.sh", "echo pages 3; read request; exit 3"), Patience(6s)},
      // Pages without a size, 0.2 s apart, and one with a size asked 5 s after the opening at
      // the earliest.
      {"measures pages without a size past the opening's deadline", "red.pdf",
       scripted("empty-pages.sh", "echo pages 65536; i=0; while read request; do sleep 0.2; i=$((i + 1)); "
                "if [ $i -ge 25 ]; then echo box 0 0 20 10; else echo box 0 0 0 0; fi; done"),
       1s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetPdfHelperLimits({c.helper, c.opening, Patience(6s)});
    const auto list = Load(c.file);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->type, "Icon");
  }
}

// A PDF that shows nothing, every page of it without a size or without a page at all, is a file
// no PDF reader shows: its icon stands in, as for a damaged one. The helper is given time to
// measure every page on a slow, busy machine.
TEST_F(PicLoaderTest, APDFWithoutAPageOfAnySizeGivesItsIcon) {
  SetPdfHelperLimits({"", Patience(12s), Patience(6s)});
  for (const int pages : {300, 0}) {
    SCOPED_TRACE(pages);
    WriteEmptyPagesPdf(folder.Path("empty.pdf"), pages);
    const auto list = Load("empty.pdf");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->type, "Icon");
  }
}

// A request to quit the program that comes while a PDF is opened breaks the open off: neither
// pages nor the icon, so that the caller drops whatever it had begun.
TEST_F(PicLoaderTest, AQuitRequestWhileAPDFIsOpenedBreaksTheOpenOff) {
  WritePdf(folder.Path("red.pdf"), {{QSizeF(20, 10), Qt::red}});
  QuitSignalFifo quit(folder.Path("quit"));
  SetPdfHelperQuitSignal(quit.Descriptor());
  const std::pair<const char*, std::string> cases[] = {
      {"while the file is opened", quit.SendCommand() + "; exec sleep 60"},
      {"while its first page is measured", "echo pages 3; read request; " + quit.SendCommand() + "; exec sleep 60"},
  };
  for (const auto& [what, script] : cases) {
    SCOPED_TRACE(what);
    // Deadlines far beyond any test's patience: only the quit request ends the wait.
    SetPdfHelperLimits({WriteScriptedPdfHelper(folder.Path("helper.sh"), script), 3600s, 3600s});
    EXPECT_THROW(Load("red.pdf"), QuitInterruptionException);
    EXPECT_TRUE(quit.Take());
  }
}

// A picture through a named pipe is read once, its format guessed and its picture decoded from
// the same bytes, at its size, as the same picture in a file.
TEST_F(PicLoaderTest, APictureThroughAPipeIsReadOnceAtItsSize) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* tag;
    int tolerance;
  };
  const QImage quadrants = Quadrants(40, 20);
  const Case cases[] = {
      {"a.jpg", Encoded(quadrants, "jpeg"), "JPEG", 40},
      {"b.png", Encoded(quadrants, "png"), "PNG", 0},
      {"c.tif", TiffBytes(quadrants, false), "TIFF", 0},
      {"d.gif", GifBytes({quadrants}), "GIF", 0},
      {"e.bmp", Encoded(quadrants, "bmp"), "BMP", 0},
      {"f.ppm", Encoded(quadrants, "ppm"), "QuickTime", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PipeWriter writer(folder.Path(c.name), c.bytes);
    const auto picture = OneQuadrantsPicture(c.name, c.tag, c.tolerance);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(SameColour(PixelOf(picture, 35, 15), kWhite, c.tolerance));
  }
}

// A picture through a pipe costs what the same picture where it lies costs, its pixels, and no
// copy of its bytes in memory beside them; and a file of several images gives them all, as the
// file does.
TEST_F(PicLoaderTest, APictureThroughAPipeCostsWhatItsFileCosts) {
  constexpr int kSide = 3000;
  QImage image(kSide, kSide, QImage::Format_RGB888);
  image.fill(QColor(30, 160, 60));
  const std::string bmp = Encoded(image, "bmp");
  image = QImage();
  const double pixelsMB = 4.0 * kSide * kSide / (1 << 20);
  const double fileMB = 3.0 * kSide * kSide / (1 << 20);
  WriteBytes(folder.Path("lying.bmp"), bmp);
  const PipeWriter writer(folder.Path("piped.bmp"), bmp);
  for (const char* name : {"lying.bmp", "piped.bmp"}) {
    SCOPED_TRACE(name);
    const PeakMemory peak;
    const auto list = Load(name);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->type, "BMP");
    EXPECT_EQ(Deref(list->Get(0)).Width(), kSide);
    EXPECT_LT(peak.RiseMB(), pixelsMB + fileMB / 2);
  }

  const std::string icons = IcoBytes(Quadrants(40, 20), 2);
  WriteBytes(folder.Path("lying.ico"), icons);
  const PipeWriter icon(folder.Path("piped.ico"), icons);
  for (const char* name : {"lying.ico", "piped.ico"}) {
    SCOPED_TRACE(name);
    const auto list = Load(name);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->type, "QuickTime");
    EXPECT_EQ(list->Count(), 2);
  }
}

// A file that is not a regular file and gives no picture is answered with its icon, however it
// fails: a pipe nobody writes to, a device without end, one without bytes, a socket, a PDF
// through a pipe (its helper reads files where they lie).
TEST_F(PicLoaderTest, AFileThatIsNoRegularFileAndGivesNoPictureGivesItsIcon) {
  ASSERT_EQ(mkfifo(folder.Path("silent.png").c_str(), 0600), 0);
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = folder.Path("socket.png");
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size());
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  WritePdf(folder.Path("red.pdf"), {{QSizeF(20, 10), Qt::red}});
  QFile pdfFile(QString::fromStdString(folder.Path("red.pdf")));
  ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
  const PipeWriter pdf(folder.Path("piped.pdf"), pdfFile.readAll().toStdString());
  for (const std::string& path : {folder.Path("silent.png"), std::string("/dev/zero"), std::string("/dev/null"), socketPath,
                                  folder.Path("piped.pdf")}) {
    SCOPED_TRACE(path);
    const auto list = PicLoader::LoadPictures(GetFolderItem(path));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->type, "Icon");
  }
  close(listener);
}

TEST(PicLoader, ChooseBetterTakesTheFirstPresentPicture) {
  const auto a = NewPicture(1, 1), b = NewPicture(2, 2);
  EXPECT_EQ(PicLoader::ChooseBetter(a, b), a);
  EXPECT_EQ(PicLoader::ChooseBetter(nullptr, b), b);
  EXPECT_EQ(PicLoader::ChooseBetter(nullptr, nullptr), nullptr);
}
