// The message boxes of the system services show their texts as written: a message names a
// document or a file, whose name may look like markup, and a title or a button's caption may
// hold what Qt reads as a placeholder or a mnemonic.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <vector>

#include "MessageDialog.h"
#include "QtServices.h"
#include "TextsLikeMarkup.h"

namespace {
struct SeenBox {
  std::vector<std::string> texts;  // of its labels that show one
  std::string title;
  std::vector<std::string> buttons;
};

// Once a message box is in front, notes what it shows, laid out and drawn as the screen would
// show it, and presses its first button.
void ReadAndClose(SeenBox& seen) {
  QTimer::singleShot(10, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return ReadAndClose(seen);
    box->grab();
    for (const QLabel* label : box->findChildren<QLabel*>())
      if (!label->text().isEmpty()) seen.texts.push_back(ShownInLabel(label->text(), label->textFormat()));
    seen.title = box->windowHandle()->title().toStdString();
    for (const QAbstractButton* button : box->buttons()) seen.buttons.push_back(ShownInCaption(button->text()));
    box->buttons().constFirst()->click();
  });
}
}  // namespace

TEST(MessageBoxTexts, AMessageItsTitleAndItsButtonsShowAsWritten) {
  const TextsLikeMarkup texts;
  QtServices services;
  for (const std::string& text : texts.Texts()) {
    SCOPED_TRACE(text);
    SeenBox message;
    ReadAndClose(message);
    services.MsgBox(text, 48, text);
    EXPECT_EQ(message.texts, std::vector<std::string>{text});
    EXPECT_EQ(message.title, text);

    MessageDialog dialog;
    dialog.Title = dialog.Message = dialog.Explanation = dialog.ActionButton.Caption = text;
    dialog.CancelButton = {"Cancel", true};
    SeenBox question;
    ReadAndClose(question);
    services.ShowMessageDialog(dialog);
    EXPECT_EQ(question.texts, (std::vector<std::string>{text, text}));
    EXPECT_EQ(question.title, text);
    EXPECT_NE(std::find(question.buttons.begin(), question.buttons.end(), text), question.buttons.end());
  }
  EXPECT_FALSE(texts.PipeOpened());
}
