#pragma once
// For the platform: a text browser that shows what it is given and loads nothing by itself: no
// pictures, no style sheets, no page a link leads to. Each resource a text names is answered
// with an empty picture: a resource left without an answer, or with one that is no picture, Qt's
// document reads itself from a local file of that name, and waits for good on a pipe.

#include <QImage>
#include <QTextBrowser>
#include <QUrl>
#include <QVariant>

class TextBrowserLoadingNothing : public QTextBrowser {
public:
  TextBrowserLoadingNothing() {
    setOpenLinks(false);
    setOpenExternalLinks(false);
  }

  QVariant loadResource(int, const QUrl&) override {
    static const QImage nothing = [] {
      QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::transparent);
      return image;
    }();
    return nothing;
  }
};
