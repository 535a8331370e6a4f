// The real pdfdraw, loaded afresh for every test (a copy of its file, so that its cached host
// functions start empty) and driven through a recording resolver.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLibrary>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include <cstring>
#include <set>

#include "CGContext.h"
#include "Patience.h"
#include "PictureFixtures.h"
#include "PluginRecords.h"

using namespace PictureFixtures;

namespace {

// Calls the library's entry point with Resolve as the host, which notes each name asked for and
// hands out small recording functions. The library registers a class definition through them, and
// the tests take its two draw functions from there and call them directly. All stubs write to or
// read from the Recording that the global pointer names, which the fixture sets before each test.
// Drawing goes through a CGContext into a small image and is judged by its centre pixel and by the
// settings the context kept. Two tests at the end do without the fixture: one lists the exported
// symbols, the other checks the render flags.
const char* const kThreeArguments = "DrawCGPDFDocumentZRK(pdf as CGPDFDocumentZRK, r as CGRectZRK, page as integer)";
const char* const kSixArguments =
    "DrawCGPDFDocumentZRK(pdf as CGPDFDocumentZRK, r as CGRectZRK, page as integer, InterpolationQuality as integer, "
    "Antialias as boolean, FontSmoothing as Boolean)";

// What the host side saw; one at a time, as the resolver is a plain function.
struct Recording {
  // The names Resolve answers. A test takes some out to play a host that lacks them, and may put
  // them back later.
  std::set<std::string> offered{"RegisterPluginVersion", "VemoGetYvqVersion", "PluginRegisterClassExtension",
                                "VemoGraphicsDC", "VemoGraphicsCGContext"};
  std::vector<std::string> lookedUp;
  std::vector<int32_t> versions;
  // Points at the definition inside the library and is no copy, so it can be read only while the
  // library stays loaded.
  const VemoclassDefinition* registered = nullptr;
  CGContextRef context = nullptr;
};
// Set in SetUp and cleared in TearDown. The functions below use it unchecked, so the library may
// call them only while a test runs.
Recording* recording = nullptr;

void RecordVersion(int32_t version) { recording->versions.push_back(version); }
double HostVersion() { return 2.5; }
int32_t RecordRegistration(const VemoclassDefinition* definition) {
  recording->registered = definition;
  // An arbitrary number the entry point must pass on as its own result; a 0 would look like the
  // missing registration tested below.
  return 7;
}
void* ContextOf(VemographicsStruct*) { return recording->context; }

void* Resolve(const char* name) {
  // Noted before the name is looked up among those offered, so refused requests are recorded too.
  recording->lookedUp.push_back(name);
  if (!recording->offered.count(name)) return nullptr;
  const std::string n = name;
  if (n == "RegisterPluginVersion") return reinterpret_cast<void*>(&RecordVersion);
  if (n == "VemoGetYvqVersion") return reinterpret_cast<void*>(&HostVersion);
  if (n == "PluginRegisterClassExtension") return reinterpret_cast<void*>(&RecordRegistration);
  // Both ways of asking for a context get the same function, so it does not matter to the drawing
  // which one is offered.
  return reinterpret_cast<void*>(&ContextOf);
}

// The draw functions receive only the address of base and find the handle behind it, so base has
// to stay the first member. The same holds for the rectangle's numbers below.
struct PdfObject {
  VemoobjectStruct base;
  CGPDFDocumentRef handle;
};
struct RectObject {
  VemoobjectStruct base;
  double x, y, width, height;
};

using Draw3 = void(VemographicsStruct*, VemoobjectStruct*, VemoobjectStruct*, int32_t);
using Draw6 = void(VemographicsStruct*, VemoobjectStruct*, VemoobjectStruct*, int32_t, int32_t, VemoBoolean, VemoBoolean);

class Pdfdraw : public ::testing::Test {
protected:
  void SetUp() override {
    recording = &seen;
    const std::string copy = folder.Path("pdfdraw-copy.so");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(BuiltPdfdrawPath()), QString::fromStdString(copy)));
    library.setFileName(QString::fromStdString(copy));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    main = reinterpret_cast<VemoPluginMainFunction>(library.resolve("VemoPluginMain"));
    ASSERT_TRUE(main);
  }
  void TearDown() override {
    // The context was made from painter, so it is released here, before the fixture's members are
    // destroyed. It is null in tests that prepared no drawing.
    if (seen.context) CGContextRelease(seen.context);
    recording = nullptr;
  }

  // Runs the entry point, then prepares a white 50 x 50 surface with a context and a one-page
  // red PDF for the draws.
  void EnterAndPrepareDrawing() {
    main(&Resolve);
    ASSERT_TRUE(seen.registered);
    // The first method is the three-argument form and the second the six-argument one, the order
    // the entry test checks. The casts must match those declarations, as the compiler cannot check
    // them.
    draw3 = reinterpret_cast<Draw3*>(const_cast<void*>(seen.registered->methods[0].function));
    draw6 = reinterpret_cast<Draw6*>(const_cast<void*>(seen.registered->methods[1].function));
    image = QImage(50, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    painter = std::make_unique<QPainter>(&image);
    seen.context = CGContextCreateWithPainter(painter.get());
    WritePdf(folder.Path("red.pdf"), {{QSizeF(50, 50), Qt::red}});
    pdf.handle = CGPDFDocumentCreateWithPath(folder.Path("red.pdf").c_str());
    ASSERT_TRUE(pdf.handle);
  }

  // Ending the painter makes sure that the drawing has reached the image before the pixel is read.
  // It is begun again on the same image because the context still draws with this painter.
  QRgb Centre() {
    painter->end();
    const QRgb pixel = image.pixel(25, 25);
    painter->begin(&image);
    return pixel;
  }

  Folder folder;
  Recording seen;
  QLibrary library;
  VemoPluginMainFunction main = nullptr;
  Draw3* draw3 = nullptr;
  Draw6* draw6 = nullptr;
  QImage image;
  // Declared after image and therefore destroyed before it: a painter must not outlive the image
  // it paints on.
  std::unique_ptr<QPainter> painter;
  VemographicsStruct graphics{};
  PdfObject pdf{};
  RectObject rect{{}, 0, 0, 50, 50};

public:
  ~Pdfdraw() override { CGPDFDocumentRelease(pdf.handle); }
};

}  // namespace

TEST_F(Pdfdraw, EntryRegistersVersion9AndTheGraphicsExtension) {
  EXPECT_EQ(main(&Resolve), 7);
  // The functions that give a context are not asked for at entry; the library looks them up when
  // it first draws.
  EXPECT_EQ(seen.lookedUp, (std::vector<std::string>{"RegisterPluginVersion", "VemoGetYvqVersion", "PluginRegisterClassExtension"}));
  EXPECT_EQ(seen.versions, std::vector<int32_t>{9});
  ASSERT_TRUE(seen.registered);
  // The definition is read as plain words, so that the layout itself is checked: word 1 is the
  // name, word 9 the address of the method table and word 10 the number of methods.
  const auto* words = reinterpret_cast<const VemoWord*>(seen.registered);
  EXPECT_EQ(words[0], 9u);
  EXPECT_STREQ(reinterpret_cast<const char*>(words[1]), "graphics");
  EXPECT_EQ(words[10], 2u);
  for (int word : {2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24})
    EXPECT_EQ(words[word], 0u) << "word " << word;
  const auto* methods = reinterpret_cast<const VemoWord*>(words[9]);
  const char* const declarations[] = {kThreeArguments, kSixArguments};
  // A method takes four words: function, zero, declaration, zero. The second method's declaration
  // is thus word 4 * 1 + 2 = 6.
  for (int m = 0; m < 2; ++m) {
    EXPECT_NE(methods[4 * m], 0u);
    EXPECT_EQ(methods[4 * m + 1], 0u);
    EXPECT_STREQ(reinterpret_cast<const char*>(methods[4 * m + 2]), declarations[m]);
    EXPECT_EQ(methods[4 * m + 3], 0u);
  }
}

TEST_F(Pdfdraw, EntryGoesOnWithoutVersionFunctionsAndReportsAMissingRegistration) {
  // None of the three functions used at entry is offered, so every lookup gives null and the
  // result is 0.
  seen.offered = {"VemoGraphicsDC"};
  EXPECT_EQ(main(&Resolve), 0);
  EXPECT_TRUE(seen.versions.empty());
  EXPECT_EQ(main(nullptr), 0);
}

TEST_F(Pdfdraw, SixArgumentFormAppliesItsSettingsForTheDrawThenRestoresThem) {
  EnterAndPrepareDrawing();
  // The context's own quality, and also what the rows with the unknown qualities 5 and -1 expect
  // during the draw.
  CGContextSetInterpolationQuality(seen.context, kCGInterpolationHigh);
  const CGContextSettings before = CGContextGetSettings(seen.context);
  struct Case {
    int32_t quality;
    // Any value but 0 counts as true, hence the 2 in some rows. The last three settings all follow
    // smoothing.
    VemoBoolean antialias, smoothing;
    CGContextSettings during;
  };
  const Case cases[] = {
      {kCGInterpolationNone, 0, 0, {kCGInterpolationNone, false, false, false, false}},
      {kCGInterpolationMedium, 2, 1, {kCGInterpolationMedium, true, true, true, true}},
      {kCGInterpolationDefault, 1, 2, {kCGInterpolationDefault, true, true, true, true}},
      {5, 0, 1, {kCGInterpolationHigh, false, true, true, true}},
      {-1, 1, 0, {kCGInterpolationHigh, true, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quality);
    draw6(&graphics, &pdf.base, &rect.base, 1, c.quality, c.antialias, c.smoothing);
    // Looks at the settings that were in force while the page was drawn; the next line checks that
    // the context has its own back.
    EXPECT_EQ(CGContextGetLastPageSettings(seen.context), c.during);
    EXPECT_EQ(CGContextGetSettings(seen.context), before);
  }
  EXPECT_EQ(Centre(), 0xffff0000u);
  // The short form sets nothing itself and draws with whatever the context has.
  draw3(&graphics, &pdf.base, &rect.base, 1);
  EXPECT_EQ(CGContextGetLastPageSettings(seen.context), before);
}

TEST_F(Pdfdraw, DrawsNothingWhenAnArgumentIsMissingOrWrong) {
  EnterAndPrepareDrawing();
  // An object that exists but whose document handle is null, unlike the nil object in another row.
  PdfObject noDocument{};
  struct Case {
    const char* what;
    VemographicsStruct* graphics;
    VemoobjectStruct* pdf;
    VemoobjectStruct* rect;
    int32_t page;
  };
  const Case cases[] = {
      {"nil graphics", nullptr, &pdf.base, &rect.base, 1},     {"nil document object", &graphics, nullptr, &rect.base, 1},
      {"null document", &graphics, &noDocument.base, &rect.base, 1}, {"page 0", &graphics, &pdf.base, &rect.base, 0},
      {"page past the end", &graphics, &pdf.base, &rect.base, 2},  {"nil rectangle", &graphics, &pdf.base, nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    draw3(c.graphics, c.pdf, c.rect, c.page);
    draw6(c.graphics, c.pdf, c.rect, c.page, 1, 1, 1);
    // The image is not cleared between rows, so a row that did draw would make the rows after it
    // fail as well.
    EXPECT_EQ(Centre(), 0xffffffffu);
  }
}

TEST_F(Pdfdraw, DrawsIntoARectangleBillionsOfTimesWiderThanTall) {
  EnterAndPrepareDrawing();
  // 1e13 by 50 is 200 billion times wider than tall. The image shows just the left end of it,
  // which must still be red.
  rect.width = 1e13;
  draw3(&graphics, &pdf.base, &rect.base, 1);
  EXPECT_EQ(Centre(), 0xffff0000u);
}

TEST_F(Pdfdraw, WithoutAContextItDrawsNothingAndAsksAgainNextTime) {
  EnterAndPrepareDrawing();
  seen.offered.erase("VemoGraphicsDC");
  seen.offered.erase("VemoGraphicsCGContext");
  // Forgets the lookups made at entry, so that the counts below cover the draws alone.
  seen.lookedUp.clear();
  draw3(&graphics, &pdf.base, &rect.base, 1);
  draw3(&graphics, &pdf.base, &rect.base, 1);
  // Two names for each of two draws: a failed lookup must not be remembered, or the second draw
  // would not ask.
  EXPECT_EQ(seen.lookedUp, (std::vector<std::string>{"VemoGraphicsDC", "VemoGraphicsCGContext", "VemoGraphicsDC",
                                                     "VemoGraphicsCGContext"}));
  EXPECT_EQ(Centre(), 0xffffffffu);
  seen.offered.insert("VemoGraphicsCGContext");
  draw3(&graphics, &pdf.base, &rect.base, 1);
  draw3(&graphics, &pdf.base, &rect.base, 1);
  // The third draw asks for both names again and finds the second, 4 + 2 = 6. The fourth uses the
  // function it found and asks for nothing.
  EXPECT_EQ(seen.lookedUp.size(), 6u);
  EXPECT_EQ(Centre(), 0xffff0000u);
}

TEST(PdfdrawLibrary, ExportsVemoPluginMainAlone) {
  const QString nm = QStandardPaths::findExecutable("nm");
  if (nm.isEmpty()) GTEST_SKIP() << "nm is not installed";
  QProcess process;
  // Lists the dynamic symbols and leaves out those the library merely imports, so what remains is
  // what it exports.
  process.start(nm, {"-D", "--defined-only", QString::fromStdString(BuiltPdfdrawPath())});
  ASSERT_TRUE(process.waitForFinished(PatienceMs(std::chrono::seconds(3))));
  ASSERT_EQ(process.exitCode(), 0);
  QStringList symbols;
  for (const QString& line : QString::fromLocal8Bit(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
    symbols << line.section(' ', -1);
  EXPECT_EQ(symbols, QStringList{"VemoPluginMain"});
}

TEST(CGContext, SettingsReachTheRendererAsRenderFlags) {
  using Flag = QPdfDocumentRenderOptions::RenderFlag;
  struct Case {
    CGContextSettings settings;
    QPdfDocumentRenderOptions::RenderFlags flags;
  };
  // Annotations are drawn in every case. Quality none turns off image smoothing alone;
  // antialiasing off turns off smoothing for paths, text and images; with antialiasing on, the
  // third setting off does so for text alone.
  const Case cases[] = {
      {{}, Flag::Annotations},
      {{kCGInterpolationNone, true, true, true, true}, Flag::Annotations | Flag::ImageAliased},
      {{kCGInterpolationHigh, false, true, true, true}, Flag::Annotations | Flag::PathAliased | Flag::TextAliased | Flag::ImageAliased},
      {{kCGInterpolationLow, true, false, true, true}, Flag::Annotations | Flag::TextAliased},
  };
  for (const Case& c : cases) EXPECT_EQ(CGContextRenderFlags(c.settings), c.flags);
}
