#pragma once
// The checkerboard drawn where the background is transparent. It is drawn once at its own size,
// never tiled, so it is as large as the largest canvas a screen holds.

#include <QImage>

QImage TransparencyPattern();
