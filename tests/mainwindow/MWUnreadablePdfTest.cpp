// A PDF that its helper gives up on, here one that QtPdf loops on for ever, as the background
// and as a version-9 document's picture: once the helper's deadline has passed the program says
// it cannot read the file, and the open document stays as it was.

#include "Annotate.h"
#include "App.h"
#include "../document/HandBuiltDocument.h"
#include "MainWindowFixture.h"
#include "PdfHelper.h"
#include "Picture.h"
#include "PicLoader.h"
#include "PictureFixtures.h"
#include "PluginHost.h"

#include <QFile>

#include <fstream>

using namespace std::chrono_literals;

namespace {

class UnreadablePdfTest : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    host.LoadFolder(PictureFixtures::BuiltPluginFolder());
    PicLoader::BindPluginEntrypoints([this](const std::string& declaration) { return host.Lookup(declaration); });
    SetPdfHelperLimits({"", 300ms, 300ms});
  }
  void TearDown() override {
    SetPdfHelperLimits({});
    PicLoader::BindPluginEntrypoints([](const std::string&) { return PluginMember(); });
    MainWindowTest::TearDown();
  }

  // The PDF `name` (written by the test) chosen as the background, then named by a version-9
  // document: each time the read error, and the open document and its picture as they were.
  void ExpectReadErrorsFor(const std::string& name) {
    const std::string pdf = File(name + ".pdf")->AbsolutePath();
    HandBuiltDocument version9;
    version9.Long(9).Text(pdf).Font("Times", 14, false).Long(0).Style(9, "").Long(0).Long(0);
    version9.Long(1).Layer(9, true, "Layer", {});
    PictureFixtures::WriteBytes(File(name + ".qorv")->AbsolutePath(), version9.Bytes());
    struct Case {
      const char* what;
      std::function<void()> command;
      std::string message;
    };
    const Case cases[] = {
        {"set as the background",
         [&] {
           Script().ExpectOpenDialog(pdf).ExpectMsgBox(MsgBoxAnswer::OK);
           window.DoSetBackGround();
         },
         "Read error. File: " + name + ".pdf"},
        {"named by a version-9 document",
         [&] {
           Script().ExpectMsgBox(MsgBoxAnswer::OK);
           window.OpenMetaFile(File(name + ".qorv"));
         },
         "Read error. File: " + name + ".qorv"},
    };
    LoadPicture(300, 200);
    const auto document = Annotate::Annoted;
    const auto picture = Annotate::ppLoaded;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      Script().Reset();
      c.command();
      ASSERT_EQ(Script().CallsOf("MsgBox").size(), 1u);
      EXPECT_EQ(Script().CallsOf("MsgBox").at(0).Text, c.message);
      EXPECT_EQ(Annotate::Annoted, document);
      EXPECT_EQ(Annotate::ppLoaded, picture);
      EXPECT_TRUE(window.PictureLoaded);
      EXPECT_FALSE(App::Instance().SomeThingHasChanged);
    }
  }

  PluginHost host;
};

}  // namespace

TEST_F(UnreadablePdfTest, ALoopingPdfGivesTheReadErrorAndLeavesTheDocumentAlone) {
  PictureFixtures::WriteLoopingPdf(File("loops.pdf")->AbsolutePath());
  ExpectReadErrorsFor("loops");
  // The program goes on: another picture is read as before.
  LoadPicture(120, 80);
  EXPECT_EQ(Annotate::ppLoaded->Width(), 120);
}

// A page is drawn when it is first shown: a helper that opens the file and measures its page but
// dies drawing it gives the same read error, not a blank background.
TEST_F(UnreadablePdfTest, AHelperThatDiesDrawingThePageGivesTheReadError) {
  PictureFixtures::WritePdf(File("red.pdf")->AbsolutePath(), {{QSizeF(200, 100), Qt::red}});
  const std::string helper = File("dies-drawing.sh")->AbsolutePath();
  std::ofstream(helper) << "#!/bin/sh\necho pages 1; read request; echo box 0 0 200 100; read request; exit 3\n";
  QFile::setPermissions(QString::fromStdString(helper), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  SetPdfHelperLimits({helper, 300ms, 300ms});
  ExpectReadErrorsFor("red");
}
