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
// The toolbar's buttons, at the size they have in the window: 37 pixels, a 32-pixel icon.
constexpr int kButton = 37;
constexpr int kIcon = 32;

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

// Where the toolbar is: an arrow pointing up to it, and the sentence that says so.
void ToTheToolbar(QPainter& p, const QString& intro) {
  SetPen(p, Palette::Grey, 2.5);
  p.drawLine(QPointF(50, 160), QPointF(50, 132));
  p.drawLine(QPointF(42, 140), QPointF(50, 132));
  p.drawLine(QPointF(58, 140), QPointF(50, 132));
  p.setPen(Palette::Ink);
  p.setFont(FittingFont(intro, 18, false, kWidth - 110));
  p.drawText(QRectF(70, 130, kWidth - 110, 30), Qt::AlignLeft | Qt::AlignVCenter, intro);
}

// One way to begin: the toolbar's button for it, drawn at its own size as the toolbar shows it,
// and the sentence beside it. Nothing here is a button of its own: the sentence is plain text
// on the backdrop, with no frame a click could be meant for.
void Step(QPainter& p, int top, DrawIcon icon, const QString& title, const QString& line) {
  const QRectF button(70, top, kButton, kButton);
  SetPen(p, QColor(0xA8, 0xAE, 0xB4), 1);
  p.setBrush(Palette::Face);
  p.drawRoundedRect(button.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
  const int inset = (kButton - kIcon) / 2;
  p.drawImage(QPointF(button.left() + inset, button.top() + inset), RenderIcon(kIcon, icon));
  const int textLeft = 125;
  const int textWidth = kWidth - textLeft - 40;
  p.setPen(Palette::Ink);
  p.setFont(FittingFont(title, 20, true, textWidth));
  p.drawText(QRectF(textLeft, top - 6, textWidth, 26), Qt::AlignLeft | Qt::AlignVCenter, title);
  p.setPen(Palette::Grey);
  p.setFont(FittingFont(line, 16, false, textWidth));
  p.drawText(QRectF(textLeft, top + 20, textWidth, 24), Qt::AlignLeft | Qt::AlignVCenter, line);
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
  ToTheToolbar(p, texts.Intro);
  Step(p, 200, DrawBackgroundPicture, texts.PictureTitle, texts.PictureLine);
  Step(p, 290, DrawOpenFolder, texts.DocumentTitle, texts.DocumentLine);
  return image;
}
