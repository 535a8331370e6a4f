// The real print dialog, printing into a file, answered as a person would once it is in front.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

#include <iostream>
#include <optional>
#include <vector>

#include "FileError.h"
#include "Graphics.h"
#include "PrinterSetup.h"
#include "QtServices.h"
#include "RuntimeException.h"
#include "SpecialFile.h"

namespace {
struct Answering {
  bool pressed = false;
  bool done = false;
  std::vector<QString> asked;  // the questions the dialog asked, each answered Yes
};

// Once the print dialog is in front, presses Print; answers Yes to whatever it asks then, until
// the dialog is done with. The next look is set before a press, which may not return at once.
void PressPrint(Answering& answering) {
  QTimer::singleShot(10, [&answering] {
    if (answering.done) return;
    QWidget* modal = QApplication::activeModalWidget();
    PressPrint(answering);
    if (auto* question = qobject_cast<QMessageBox*>(modal)) {
      answering.asked.push_back(question->text());
      if (QAbstractButton* yes = question->button(QMessageBox::Yes)) yes->click();
      else question->accept();
    } else if (auto* dialog = qobject_cast<QPrintDialog*>(modal); dialog && !answering.pressed) {
      answering.pressed = true;
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      for (QAbstractButton* button : buttons->buttons())
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) button->click();
    }
  });
}
}  // namespace

// The dialog opens the file it is to print into before it closes, to see that it can be
// written: a pipe nobody reads would keep it waiting for good, and a device would be opened.
// Such a file is left to the print job, which refuses it without opening it; a regular file
// still gets the dialog's own question before it is replaced.
TEST(PrintDialog, NeverOpensAPipeASocketOrADeviceToPrintInto) {
  QTemporaryDir folder;
  QtServices services;
  using Kind = SpecialFile::Kind;
  struct Case {
    std::optional<Kind> kind;  // a regular file when none
    bool throughALink;
  };
  const Case cases[] = {{std::nullopt, false}, {Kind::Pipe, false}, {Kind::Pipe, true},
                        {Kind::Socket, false}, {Kind::Device, false}, {Kind::Device, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.kind ? SpecialFile::Name(*c.kind) : "a regular file")
                                    << (c.throughALink ? " through a link" : ""));
    const QString target = folder.filePath("page.pdf");
    const QString special = c.throughALink ? folder.filePath("special") : target;
    std::optional<SpecialFile> file;
    if (c.kind) {
      file.emplace(*c.kind, special.toStdString());
      if (!file->Made()) {
        std::cout << "skipped: " << SpecialFile::Name(*c.kind) << " needs the super-user" << std::endl;
        continue;
      }
      if (c.throughALink) { ASSERT_EQ(symlink(special.toLocal8Bit().constData(), target.toLocal8Bit().constData()), 0); }
    } else {
      QFile old(target);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("old");
    }
    PrinterSetup setup;
    setup.SetOutputFile(target.toStdString());
    Answering answering;
    PressPrint(answering);
    int32_t refused = FileError::None;
    try {
      std::shared_ptr<Graphics> page = services.OpenPrinterDialog(setup);
      EXPECT_TRUE(page);
    } catch (const IOException& e) {
      refused = e.ErrorNumber;
    }
    answering.done = true;

    EXPECT_TRUE(answering.pressed);
    if (c.kind) {
      EXPECT_EQ(refused, FileError::InvalidName);
      EXPECT_TRUE(answering.asked.empty());
      EXPECT_TRUE(file->Intact());
      EXPECT_EQ(file->BytesReceived(), 0u);
    } else {
      EXPECT_EQ(refused, FileError::None);
      EXPECT_EQ(answering.asked.size(), 1u);
      EXPECT_EQ(setup.LastErrorCode(), FileError::None);
      QFile printed(target);
      ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
      EXPECT_TRUE(printed.readAll().startsWith("%PDF"));
    }
    QFile::remove(target);
  }
}
