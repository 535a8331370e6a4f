#include "StartScreens.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "Drawing.h"
#include "Icons.h"
#include "Palette.h"

namespace {
constexpr int kWidth = 640;
constexpr int kHeight = 400;

void Header(QPainter& p, const QString& tagline) {
  p.save();
  QPainterPath tile;
  tile.addRoundedRect(QRectF(40, 30, 64, 64), 14, 14);
  p.setClipPath(tile);
  p.translate(40, 30);
  p.scale(0.5, 0.5);
  DrawProgramIcon(p);
  p.restore();
  p.setPen(Palette::Ink);
  p.setFont(InterfaceFont(34, true));
  p.drawText(QPointF(124, 66), "Plumaro");
  p.setPen(Palette::Grey);
  p.setFont(FittingFont(tagline, 18, false, kWidth - 164));
  p.drawText(QPointF(125, 91), tagline);
}

void Card(QPainter& p, const QRectF& card, DrawIcon icon, const QString& title, const QString& line) {
  SetPen(p, Palette::LightGrey, 1.5);
  p.setBrush(Palette::Paper);
  p.drawRoundedRect(card, 14, 14);
  constexpr qreal kIconSize = 88;
  p.save();
  p.translate(card.center().x() - kIconSize / 2, card.top() + 28);
  p.scale(kIconSize / 32, kIconSize / 32);
  icon(p);
  p.restore();
  const int textWidth = int(card.width()) - 28;
  const QRectF titleBox(card.left() + 14, card.top() + 136, textWidth, 28);
  p.setPen(Palette::Ink);
  p.setFont(FittingFont(title, 20, true, textWidth));
  p.drawText(titleBox, Qt::AlignCenter, title);
  p.setPen(Palette::Grey);
  p.setFont(FittingFont(line, 16, false, textWidth));
  p.drawText(titleBox.translated(0, 32), Qt::AlignCenter, line);
}
}  // namespace

QImage StartScreen(const StartScreenTexts& texts) {
  QImage image = BlankImage(kWidth, kHeight, Palette::Paper);
  QPainter p(&image);
  QLinearGradient backdrop(0, 0, 0, kHeight);
  backdrop.setColorAt(0, QColor(0xFA, 0xFB, 0xFC));
  backdrop.setColorAt(1, QColor(0xE4, 0xEA, 0xF0));
  p.fillRect(image.rect(), backdrop);
  Header(p, texts.Tagline);
  Card(p, QRectF(40, 130, 270, 235), DrawBackgroundPicture, texts.PictureTitle, texts.PictureLine);
  Card(p, QRectF(330, 130, 270, 235), DrawOpenFolder, texts.DocumentTitle, texts.DocumentLine);
  return image;
}
