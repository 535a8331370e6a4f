// What an opened document holds, and its file's name, reach the screen as written: the
// current-layer labels of the main window and of the layer window, the layer window's list,
// the main window's title, the Open Recent entry and the message that a document is damaged.

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <QWindow>

#include <string>

#include "../document/HandBuiltDocument.h"
#include "Annotate.h"
#include "App.h"
#include "FolderItem.h"
#include "MW.h"
#include "MenuItems.h"
#include "ModMenuRecents.h"
#include "ScriptedServices.h"
#include "ShellFixture.h"
#include "TextsLikeMarkup.h"
#include "WLayers.h"

namespace {

class DocumentTexts : public ShellFixture {
protected:
  void SetUp() override {
    ShellFixture::SetUp();
    Start();
  }
  void TearDown() override {
    WLayers::Instance().Hide();
    ShellFixture::TearDown();
  }

  // A version-10 document of a small picture and one layer of that name.
  static std::string Document(const std::string& layer) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    HandBuiltDocument document;
    document.Long(10).Text("").Long(static_cast<int32_t>(png.size())).Raw(png.toStdString());
    document.Font("Helvetica", 18, true).Long(0).Style(10, "").Long(0).Long(0).Long(1).Layer(10, true, layer, {});
    return document.Bytes();
  }

  // Opens a document of those bytes, under that file's name, as File > Open does.
  void Open(const std::string& fileName, const std::string& bytes) {
    const std::string path = PathInTemp(fileName);
    WriteFile(path, bytes);
    MW::Instance().OpenMetaFile(GetFolderItem(path));
  }

  // What the label shows, laid out and drawn as the screen would show it.
  static std::string Shown(const Label& label) {
    auto* qt = static_cast<QLabel*>(label.Widget());
    qt->grab();
    return ShownInLabel(qt->text(), qt->textFormat());
  }

  static std::string ShownTitle(const Window& window) {
    window.FrameWidget()->winId();
    return window.FrameWidget()->windowHandle()->title().toStdString();
  }

  // What the Open Recent entry of the document at path shows, and the label it was given.
  static std::pair<std::string, std::string> RecentEntry(const std::string& path) {
    for (int32_t row = 0; row < ModMenuRecents::NbrRecents; ++row) {
      if (ModMenuRecents::RecentPath(row) != path) continue;
      const auto submenu = FichierMenu()->Item(ModMenuRecents::MenuRecentIndex);
      return {ShownInCaption(submenu->Item(row)->QtAction()->text()), ModMenuRecents::RecentLabel(row)};
    }
    return {};
  }
};

}  // namespace

TEST_F(DocumentTexts, ALayersNameShowsAsWritten) {
  const TextsLikeMarkup texts;
  for (const std::string& name : texts.Texts()) {
    SCOPED_TRACE(name);
    Open("plan.qorv", Document(name));
    ASSERT_EQ(Annotate::CurrentMetaFileFolderItem->AbsolutePath(), PathInTemp("plan.qorv"));
    EXPECT_EQ(Shown(MW::Instance().LabelCurrentLayer), "Current layer: " + name);
    MW::Instance().DoGereLayers();
    QApplication::processEvents();  // the window fills itself as it becomes active
    WLayers& layers = WLayers::Instance();
    ASSERT_TRUE(layers.Visible());
    EXPECT_EQ(Shown(layers.LabelCurrentLayer()), "Current layer: " + name);
    EXPECT_EQ(layers.LBLayer().Cell(0, 1), name);
    layers.Hide();
  }
  EXPECT_FALSE(texts.PipeOpened());
}

TEST_F(DocumentTexts, AFilesNameShowsAsWritten) {
  const TextsLikeMarkup texts;
  for (const std::string& name : texts.Names()) {
    SCOPED_TRACE(name);
    Open(name + ".qorv", Document("Layer"));
    ASSERT_EQ(Annotate::CurrentMetaFileFolderItem->AbsolutePath(), PathInTemp(name + ".qorv"));
    EXPECT_EQ(ShownTitle(MW::Instance()), App::Instance().AppFullName + " (" + name + ")");
    const auto [shown, label] = RecentEntry(PathInTemp(name + ".qorv"));
    EXPECT_NE(label.find(name + ".qorv"), std::string::npos) << label;
    EXPECT_EQ(shown, label);

    const std::string whole = Document("Layer");
    Script().Reset();
    Script().ExpectMsgBox(MsgBoxAnswer::OK);
    Open(name + " damaged.qorv", whole.substr(0, whole.size() - 3));
    const auto boxes = Script().CallsOf("MsgBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Text.find(name + " damaged.qorv"), std::string::npos) << boxes[0].Text;
  }
  EXPECT_FALSE(texts.PipeOpened());
}
