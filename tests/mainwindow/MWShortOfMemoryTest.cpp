// A picture whose drawing library runs out of memory (an allocation of Qt's fails under it), as
// the background and as the picture a document names: the user is told that there is not enough
// memory, naming the file, never the general error, and the open document stays as it was.

#include <functional>
#include <new>
#include <string>

#include "Annotate.h"
#include "App.h"
#include "../document/HandBuiltDocument.h"
#include "MainWindowFixture.h"
#include "PicLoader.h"
#include "PictureFixtures.h"
#include "PluginHost.h"
#include "PluginRecords.h"

namespace {

// The plug-in's page drawing as it ends when an allocation fails within it.
void DrawShortOfMemory(VemographicsStruct*, VemoobjectStruct*, VemoobjectStruct*, int32_t) { throw std::bad_alloc(); }

class ShortOfMemoryTest : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    PicLoader::BindPluginEntrypoints([](const std::string& declaration) {
      return PluginMember(declaration, reinterpret_cast<const void*>(&DrawShortOfMemory));
    });
  }
  void TearDown() override {
    PicLoader::BindPluginEntrypoints([](const std::string&) { return PluginMember(); });
    MainWindowTest::TearDown();
  }
};

TEST_F(ShortOfMemoryTest, APictureItsLibraryHasNoMemoryForSaysSoNamingTheFile) {
  LoadPicture(300, 200);
  const auto document = Annotate::Annoted;
  const auto picture = Annotate::ppLoaded;
  const std::string pdf = File("page.pdf")->AbsolutePath();
  PictureFixtures::WritePdf(pdf, {{QSizeF(200, 100), Qt::red}});
  // A version-9 document reads its picture from the path it stores.
  HandBuiltDocument version9;
  version9.Long(9).Text(pdf).Font("Times", 14, false).Long(0).Style(9, "").Long(0).Long(0);
  version9.Long(1).Layer(9, true, "Layer", {});
  PictureFixtures::WriteBytes(File("page.qorv")->AbsolutePath(), version9.Bytes());
  struct Case {
    const char* what;
    std::string chosen;  // what the open dialog gives, when it is shown
    std::function<void()> run;
    const char* said;
  };
  const Case cases[] = {
      {"set as the background", pdf, [this] { window.DoSetBackGround(); }, "Out of memory. File: page.pdf"},
      {"named by a document", "", [this] { window.OpenMetaFile(File("page.qorv")); }, "Out of memory. File: page.qorv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Script().Reset();
    if (!c.chosen.empty()) Script().ExpectOpenDialog(c.chosen);
    Script().ExpectMsgBox(MsgBoxAnswer::OK);
    c.run();
    const auto boxes = Script().CallsOf("MsgBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, c.said);
    EXPECT_EQ(Annotate::Annoted, document);
    EXPECT_EQ(Annotate::ppLoaded, picture);
    EXPECT_FALSE(App::Instance().SomeThingHasChanged);
  }
}

}  // namespace
