/*
 * Exercises dialogs answered from a queue instead of by a user. A test queues answers on Script(),
 * each dialog call takes the next one if it is of the right kind, and the calls are recorded for
 * inspection. A missing, mismatched or leftover answer is reported as a nonfatal test failure,
 * which these tests catch with EXPECT_NONFATAL_FAILURE so that they can pass.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "FolderItem.h"
#include "MessageDialog.h"
#include "SaveAsDialog.h"
#include "ScriptedServices.h"
#include "SystemFunctions.h"

TEST(ScriptedServices, AnswersQueuedDialogsInOrderAndRecordsThem) {
  Script().ExpectMsgBox(MsgBoxAnswer::Yes).ExpectSaveDialog("/tmp/Pict.jpg").ExpectSelectColor(RGB(1, 2, 3));
  EXPECT_EQ(MsgBox("Replace it?", MsgBoxKind::CautionYesNo, "Warning !"), MsgBoxAnswer::Yes);
  auto file = GetSaveFolderItem("image/jpeg (*.jpg)", "Pict.jpg");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->AbsolutePath(), "/tmp/Pict.jpg");
  // Starts as another colour, so the later check proves that the answer was written into it.
  Color c = RGB(9, 9, 9);
  EXPECT_TRUE(SelectColor(c, "Select a Color"));
  EXPECT_EQ(c, RGB(1, 2, 3));

  const auto& calls = Script().Calls();
  // Stops the test on a wrong count, because the lines below index into the list.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].Text, "Replace it?");
  EXPECT_EQ(calls[0].Kind, MsgBoxKind::CautionYesNo);
  EXPECT_EQ(calls[0].Title, "Warning !");
  EXPECT_EQ(calls[1].Filter, "image/jpeg (*.jpg)");
  EXPECT_EQ(calls[1].SuggestedName, "Pict.jpg");
  EXPECT_EQ(calls[2].Text, "Select a Color");
}

TEST(ScriptedServices, MessageDialogReturnsTheButtonChosen) {
  MessageDialog dialog;
  dialog.ActionButton.Caption = "Save";
  dialog.AlternateActionButton = {"Don\u2019t Save", true};
  dialog.CancelButton.Visible = true;
  Script().ExpectMessageDialog(MessageDialogChoice::Alternate).ExpectMessageDialog(MessageDialogChoice::Cancel);
  // ShowModal returns a reference to one of the dialog's own buttons, so the choice is told by
  // address and not by caption.
  EXPECT_EQ(&dialog.ShowModal(), &dialog.AlternateActionButton);
  EXPECT_EQ(&dialog.ShowModal(), &dialog.CancelButton);
}

TEST(ScriptedServices, AnUnscriptedDialogFailsTheTestAndIsCancelled) {
  int32_t answer = 0;
  EXPECT_NONFATAL_FAILURE(answer = MsgBox("Do you want to save your changes ?", MsgBoxKind::Question),
                          "Unscripted MsgBox \"Do you want to save your changes ?\"");
  // An unscripted question still returns a usable answer, here No, so the caller can carry on.
  EXPECT_EQ(answer, MsgBoxAnswer::No);

  std::shared_ptr<FolderItem> file;
  EXPECT_NONFATAL_FAILURE(file = GetOpenFolderItem("AnnotedType (*.qorv)"), "Unscripted OpenDialog");
  EXPECT_EQ(file, nullptr);
}

TEST(ScriptedServices, ADialogOutOfOrderFailsTheTest) {
  Script().ExpectOpenDialog("/tmp/a.qorv");
  EXPECT_NONFATAL_FAILURE(MsgBox("Hello"), "next answer is for OpenDialog");
  // The mismatched MsgBox left the queued answer in place; this call takes it.
  EXPECT_TRUE(GetOpenFolderItem(""));
}

TEST(ScriptedServices, AnAnswerNeverUsedFailsTheTest) {
  Script().ExpectSaveDialog("/tmp/never.qorv");
  EXPECT_NONFATAL_FAILURE(Script().VerifyAllAnswersUsed(), "never used, the first for SaveDialog");
}
