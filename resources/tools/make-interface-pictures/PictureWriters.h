#pragma once
// Writing the pictures in the formats their file names promise. Each returns false when the
// file could not be written.

#include <QImage>
#include <QString>

bool WriteJpeg(const QImage& image, const QString& path, int quality);
bool WritePng(const QImage& image, const QString& path);
bool WriteBmp(const QImage& image, const QString& path);
// Qt reads GIF but does not write it: our own encoder, for an image of at most 256 colours.
bool WriteGif(const QImage& image, const QString& path);
