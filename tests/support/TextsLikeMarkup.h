#pragma once
// Texts that Qt reads as instructions unless it is told otherwise, as documents, names of files
// and users may hold them: markup, one naming a picture and one a named pipe nobody writes, both
// in a folder of the test's (by their paths, and by names relative to the working folder, which
// is that folder while the texts live), an entity, keyboard mnemonics and the placeholder of a
// window's title. And what Qt shows of a text, to hold beside the text as written.

#include <QString>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "SpecialFile.h"

class TextsLikeMarkup {
public:
  TextsLikeMarkup();
  ~TextsLikeMarkup();
  TextsLikeMarkup(const TextsLikeMarkup&) = delete;
  TextsLikeMarkup& operator=(const TextsLikeMarkup&) = delete;

  const std::vector<std::string>& Texts() const { return texts_; }
  // Those that may be a file's name: without '/'.
  std::vector<std::string> Names() const;
  std::string Folder() const { return folder_.path().toStdString(); }
  // Whether anything opened the pipe to read it: it waited there until the pipe released it.
  bool PipeOpened() const { return pipe_.ReaderReleased(); }

private:
  QTemporaryDir folder_;
  SpecialFile pipe_;
  QString workingFolder_;
  std::vector<std::string> texts_;
};

// What a label shows of a text in that format.
std::string ShownInLabel(const QString& text, Qt::TextFormat format);
// What a button, a group box or a menu item shows of its caption: mnemonic marks taken out.
std::string ShownInCaption(const QString& caption);
// What a tooltip shows of its text.
std::string ShownInToolTip(const QString& tip);
