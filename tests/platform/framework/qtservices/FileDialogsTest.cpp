// The real open and save dialogs, answered as a person would once each is in front.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <iostream>
#include <memory>

#include "FolderItem.h"
#include "QtServices.h"
#include "SaveAsDialog.h"
#include "SpecialFile.h"

namespace {
// Once the file dialog is shown modally: notes the folder it shows, then chooses `path`, or
// cancels when `path` is empty.
void AnswerTheDialog(QString& shownFolder, const QString& path) {
  QTimer::singleShot(0, [&shownFolder, path] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      AnswerTheDialog(shownFolder, path);
      return;
    }
    shownFolder = dialog->directory().absolutePath();
    if (path.isEmpty()) {
      dialog->reject();
      return;
    }
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();
  });
}
}  // namespace

TEST(FileDialogs, StartInTheFolderOfTheFileLastChosenInEitherKind) {
  QTemporaryDir first;
  QTemporaryDir second;
  // Qt's dialogs keep their own settings in the configuration folder: the test's own.
  QTemporaryDir configuration;
  qputenv("XDG_CONFIG_HOME", configuration.path().toLocal8Bit());
  const QString existing = first.filePath("Trip.qorv");
  QFile(existing).open(QIODevice::WriteOnly);
  QtServices services;
  QString shown;

  AnswerTheDialog(shown, existing);
  const auto opened = services.OpenFileDialog("Plumaro (*.qorv)");
  EXPECT_EQ(shown.toStdString(), QDir::homePath().toStdString()) << "never the working folder";
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->AbsolutePath(), existing.toStdString());

  SaveAsDialog save;
  save.SuggestedFileName = "Untitled.qorv";
  save.Filter = "Plumaro (*.qorv)";
  AnswerTheDialog(shown, second.filePath("Copy.qorv"));
  const auto saved = services.SaveFileDialog(save);
  EXPECT_EQ(shown.toStdString(), first.path().toStdString());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->AbsolutePath(), second.filePath("Copy.qorv").toStdString());

  // A cancelled dialog leaves the place where the next one starts.
  AnswerTheDialog(shown, QString());
  EXPECT_FALSE(services.OpenFileDialog("Plumaro (*.qorv)"));
  EXPECT_EQ(shown.toStdString(), second.path().toStdString());
  AnswerTheDialog(shown, QString());
  services.OpenFileDialog("Plumaro (*.qorv)");
  EXPECT_EQ(shown.toStdString(), second.path().toStdString());
}

// Qt's dialogs read their own settings file when one is made and rewrite it when it goes: that
// file, or its lock file, made a pipe, a socket or a device (or linked to one, as a way to
// discard them), is left as it is, and no dialog waits on it.
TEST(FileDialogs, LeaveQtsOwnSettingsFileAsItIsWhenItIsNotARegularFile) {
  QTemporaryDir configuration;
  QTemporaryDir documents;
  qputenv("XDG_CONFIG_HOME", configuration.path().toLocal8Bit());
  using Kind = SpecialFile::Kind;
  for (const char* name : {"QtProject.conf", "QtProject.conf.lock"}) {
    for (const Kind kind : {Kind::Pipe, Kind::Socket, Kind::Device}) {
      for (const bool throughALink : {false, true}) {
        SCOPED_TRACE(testing::Message() << name << ": " << SpecialFile::Name(kind) << (throughALink ? " through a link" : ""));
        // Where Qt keeps its settings is fixed when it first looks: here, for each case.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configuration.path());
        const QString settings = configuration.filePath(name);
        const QString special = throughALink ? configuration.filePath("discarded") : settings;
        const SpecialFile file(kind, special.toStdString());
        if (!file.Made()) {
          std::cout << "skipped: " << SpecialFile::Name(kind) << " needs the super-user" << std::endl;
          continue;
        }
        if (throughALink) { ASSERT_TRUE(QFile::link(special, settings)); }
        QtServices services;
        QString shown;
        AnswerTheDialog(shown, documents.filePath("Copy.qorv"));
        SaveAsDialog save;
        save.Filter = "Plumaro (*.qorv)";
        EXPECT_TRUE(services.SaveFileDialog(save));
        EXPECT_TRUE(file.Intact());
        EXPECT_EQ(file.BytesReceived(), 0u);
        if (throughALink) { EXPECT_TRUE(QFileInfo(settings).isSymLink()); }
        QFile::remove(settings);
      }
    }
  }
}
