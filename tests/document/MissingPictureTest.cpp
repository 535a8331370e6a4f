/*
 * Follows what an open does with the background picture whose path is stored in a document: it is
 * found, absent, unreadable, or moved and asked about. Each test writes a version-9 file naming
 * some path and opens it through DocumentFile::OpenMetaFile. Where a question is expected, the
 * answers are scripted before the open, in the order in which they will be needed, and the
 * recorded calls are examined afterwards. The outcome is read from the shared state in Annotate.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "Annotate.h"
#include "DocumentFixture.h"
#include "FilePict.h"
#include "HandBuiltDocument.h"
#include "PicList.h"
#include "PipeWriter.h"
#include "ScriptedServices.h"
#include "SystemServices.h"

using DocumentFile::Outcome;

namespace {
// A version-9 document whose background picture is stored at path.
std::string Version9With(const std::string& path) {
  // The bytes carry no field names, so the order of these calls is the format. Text stores its
  // length in a single byte, which limits path to 255 bytes.
  HandBuiltDocument file;
  file.Long(9).Text(path).Font("F", 12, false).Long(0).Style(9, "").Long(0).Long(0).Long(1).Layer(9, true, "L", {});
  return file.Bytes();
}
}  // namespace

class MissingPictureTest : public DocumentFixture {
protected:
  DocumentFile::Result Open(const std::string& storedPath) {
    return DocumentFile::OpenMetaFile(FileWith("old.qorv", Version9With(storedPath)));
  }
  std::string Question(const std::string& name) {
    std::string question = Annotate::StrFileMissing;
    // The message holds IIII where the file's name goes. Without that mark, find returns npos and
    // replace throws std::out_of_range, so a changed message makes the test fail here.
    return question.replace(question.find("IIII"), 4, name);
  }
};

TEST_F(MissingPictureTest, PictureWhereItsPathSaysOpensWithoutAQuestionAsSaved) {
  WritePictureFile("beach.png");
  ASSERT_TRUE(Open(PathOf("beach.png")).Succeeded());
  EXPECT_TRUE(Annotate::Annoted->Saved);
  ExpectCommittedForShowing();
  ASSERT_TRUE(Annotate::ppLoaded);
  EXPECT_EQ(Annotate::ppLoaded->Width(), 6);
  // The list and ppLoaded must hold the very same picture object, not two readings of the file.
  EXPECT_EQ(Annotate::ListDimage->Get(0), Annotate::ppLoaded);
  EXPECT_EQ(Annotate::CurrentMetaFileName, "old");
}

// A picture whose path names a pipe is read once, from what its writer gives; a pipe nobody
// writes to gives the file's icon, as a picture no reader reads does.
TEST_F(MissingPictureTest, PictureThroughAPipeIsReadOnceAndAPipeWithoutAWriterGivesItsIcon) {
  // The pipe delivers the bytes of a real PNG, so the width of 6 and the type "PNG" show that the
  // picture itself arrived and not the icon. The inner block ends the writer before the second
  // pipe, which has none, is tried.
  WritePictureFile("beach.png");
  {
    const PipeWriter writer(PathOf("piped.png"), Contents(GetFolderItem(PathOf("beach.png"))));
    ASSERT_TRUE(Open(PathOf("piped.png")).Succeeded());
    ASSERT_TRUE(Annotate::ppLoaded);
    EXPECT_EQ(Annotate::ppLoaded->Width(), 6);
    EXPECT_EQ(Annotate::ListDimage->type, "PNG");
  }
  ASSERT_EQ(mkfifo(PathOf("silent.png").c_str(), 0600), 0);
  ASSERT_TRUE(Open(PathOf("silent.png")).Succeeded());
  ASSERT_TRUE(Annotate::ListDimage);
  EXPECT_EQ(Annotate::ListDimage->type, "Icon");
}

TEST_F(MissingPictureTest, NoPictureAtAllOpensWithoutAQuestionAsSaved) {
  ASSERT_TRUE(Open("").Succeeded());
  EXPECT_TRUE(Annotate::Annoted->Saved);
  EXPECT_EQ(Annotate::ppLoaded, nullptr);
  ExpectCommittedForShowing();
}

TEST_F(MissingPictureTest, MovedPictureIsLocatedAndTheNewPathKept) {
  WritePictureFile("found.png");
  Script().ExpectMsgBox(MsgBoxAnswer::Yes).ExpectOpenDialog(PathOf("found.png"));
  ASSERT_TRUE(Open(PathOf("gone.png")).Succeeded());
  const auto questions = Script().CallsOf("MsgBox");
  ASSERT_EQ(questions.size(), 1u);
  // The question shows only the file's name although the document stores the whole path.
  EXPECT_EQ(questions[0].Text, Question("gone.png"));
  EXPECT_EQ(questions[0].Kind, MsgBoxKind::Question);
  EXPECT_EQ(questions[0].Title, "Warning !");
  EXPECT_EQ(Script().CallsOf("OpenDialog")[0].Filter, FilePict::myPictures()->DialogFilter());
  EXPECT_EQ(Annotate::Annoted->BackGroundImagePath, PathOf("found.png"));
  // The document now holds another path than its file does, so it counts as changed and has to be
  // saved again.
  EXPECT_FALSE(Annotate::Annoted->Saved);
}

TEST_F(MissingPictureTest, GivingUpLeavesThePreviousDocumentOpen) {
  struct Case { std::string name; std::function<void()> script; };
  const std::vector<Case> cases = {
      {"No to the question", [] { Script().ExpectMsgBox(MsgBoxAnswer::No); }},
      {"Cancel in the open dialog", [] { Script().ExpectMsgBox(MsgBoxAnswer::Yes).ExpectOpenDialog(""); }},
  };
  for (const Case& c : cases) {
    // Opened anew for each case, so that the second does not depend on what the first left behind.
    OpenEarlierDocument();
    c.script();
    EXPECT_EQ(Open(PathOf("gone.png")).outcome, Outcome::Abandoned) << c.name;
    ExpectEarlierDocumentStillOpen();
  }
}

// A relative path does not lead to a file item whose name could be shown, so the question falls
// back to the stored text, folders included.
TEST_F(MissingPictureTest, QuestionNamesTheWholePathWhenItCannotBeResolved) {
  Script().ExpectMsgBox(MsgBoxAnswer::No);
  Open("pictures/relative.png");
  EXPECT_EQ(Script().CallsOf("MsgBox")[0].Text, Question("pictures/relative.png"));
}

TEST_F(MissingPictureTest, ChosenFileThatIsNoPictureBringsTheQuestionBack) {
  Script().ExpectMsgBox(MsgBoxAnswer::Yes).ExpectOpenDialog(PathOf("notes.txt")).ExpectMsgBox(MsgBoxAnswer::No);
  EXPECT_EQ(Open(PathOf("gone.png")).outcome, Outcome::Abandoned);
  const auto questions = Script().CallsOf("MsgBox");
  ASSERT_EQ(questions.size(), 2u);
  // The second question is about the file just chosen, no longer about gone.png. Answering No at
  // that point still abandons the open.
  EXPECT_EQ(questions[1].Text, Question("notes.txt"));
}
