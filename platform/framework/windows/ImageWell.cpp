/*
 * Shows a picture by handing a QLabel a pixmap made when SetImage runs; the label paints that
 * pixmap, not the picture.
 */
#include "ImageWell.h"

#include <QLabel>
#include <QPixmap>

#include "PictureQt.h"

ImageWell::ImageWell() : RectControl(new QLabel) { static_cast<QLabel*>(Widget())->setAlignment(Qt::AlignCenter); }

void ImageWell::SetImage(std::shared_ptr<Picture> image) {
  image_ = std::move(image);
  auto* label = static_cast<QLabel*>(Widget());
  if (image_) label->setPixmap(QPixmap::fromImage(PictureQt::MaskedImage(*image_)));
  else label->clear();
}
