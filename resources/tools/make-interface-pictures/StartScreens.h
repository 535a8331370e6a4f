#pragma once
// The start screen shown until a picture or a document is opened: the program's name and two
// cards inviting the user to choose a picture or to open a document, with the toolbar's own
// icons for the two commands. All three languages share the layout and the size.

#include <QImage>
#include <QString>

struct StartScreenTexts {
  QString Tagline;
  QString PictureTitle;
  QString PictureLine;
  QString DocumentTitle;
  QString DocumentLine;
};

QImage StartScreen(const StartScreenTexts& texts);
