#pragma once
// The start screen shown until a picture or a document is opened: the program's name, and where
// to begin: the toolbar's Background picture and Open buttons, drawn as the toolbar shows them,
// each with a sentence saying what it does. It draws nothing that looks as if it could be
// clicked itself. All three languages share the layout and the size.

#include <QImage>
#include <QString>

struct StartScreenTexts {
  QString Tagline;
  QString Intro;
  QString PictureTitle;
  QString PictureLine;
  QString DocumentTitle;
  QString DocumentLine;
};

QImage StartScreen(const StartScreenTexts& texts);
