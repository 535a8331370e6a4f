#pragma once
// The parts of the picture slider: a track 24 pixels high whose groove runs across its middle
// third (the ruler and the legend use the other thirds), and a pointer 17 pixels wide whose tip
// lies on column 8, where the slider puts the tick it points at.

#include <QImage>

QImage TrackLeftEnd();
QImage TrackMiddle();
QImage TrackRightEnd();
QImage Pointer(bool pointingUp, bool highlighted);
