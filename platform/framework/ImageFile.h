#pragma once
// For the platform only, not for application code: image files decoded by Qt's image readers,
// never beyond the picture budget. A format ("jpeg", "png", "tiff", "gif", "bmp") restricts
// reading to that decoder; an empty one lets Qt decide from the content.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace ImageFile {

// The number of images the file holds; 0 when no image of it can be read.
int Count(const QString& path, const QByteArray& format = {});

// The size of image `index` (from 0); empty when there is none.
QSize Size(const QString& path, int index, const QByteArray& format = {});

// Image `index`, scaled to `scaledSize` when one is given; a null image when it cannot be read
// or is above the pixel budget.
QImage Read(const QString& path, int index, const QByteArray& format = {}, QSize scaledSize = {});

}  // namespace ImageFile
