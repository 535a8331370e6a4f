/*
 * Prepares a folder with a picture and a pipe, makes it the working folder so that the relative
 * names in the texts resolve, and works out through Qt itself what a text would look like on
 * screen.
 */
#include "TextsLikeMarkup.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QImage>
#include <QTextDocumentFragment>

#include <algorithm>

// pipe_ is made inside folder_, so folder_ has to be declared, and thus built, first.
TextsLikeMarkup::TextsLikeMarkup()
    : pipe_(SpecialFile::Kind::Pipe, folder_.filePath("silent.fifo").toStdString()), workingFolder_(QDir::currentPath()) {
  QImage red(40, 40, QImage::Format_RGB32);
  red.fill(Qt::red);
  EXPECT_TRUE(red.save(folder_.filePath("red.png")));
  EXPECT_TRUE(QDir::setCurrent(folder_.path()));
  const std::string folder = Folder();
  texts_ = {"<b>x</b>",
            "<b>x",
            "<img src=\"" + folder + "/red.png\">",
            "<img src=\"" + folder + "/silent.fifo\">",
            "<h1>Big<img src=red.png>",
            "<img src=silent.fifo>",
            "&amp;",
            "<h1>Big</h1>",
            "a&b",
            "Tom & Jerry",
            "a[*]b"};
}

// Runs before the members are destroyed, so the temporary folder is no longer the working folder
// when it is removed.
TextsLikeMarkup::~TextsLikeMarkup() { QDir::setCurrent(workingFolder_); }

std::vector<std::string> TextsLikeMarkup::Names() const {
  std::vector<std::string> names;
  // Closing tags hold a slash too, so "<b>x</b>" is left out while "<b>x" stays.
  std::copy_if(texts_.begin(), texts_.end(), std::back_inserter(names),
               [](const std::string& text) { return text.find('/') == std::string::npos; });
  return names;
}

std::string ShownInLabel(const QString& text, Qt::TextFormat format) {
  const bool markup = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
  return (markup ? QTextDocumentFragment::fromHtml(text).toPlainText() : text).toStdString();
}

std::string ShownInCaption(const QString& caption) {
  QAction action;
  action.setText(caption);
  // With no icon text set, QAction derives it from the text without the mnemonic marks: "a&b"
  // gives "ab".
  return action.iconText().toStdString();
}

std::string ShownInToolTip(const QString& tip) { return ShownInLabel(tip, Qt::AutoText); }
