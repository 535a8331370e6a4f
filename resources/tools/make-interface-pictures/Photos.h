#pragma once
// The two "photographs": drawn landscapes standing in for photos. The splash backdrop carries
// white text in its middle, so it is a dusk scene; the sample behind the style preview is a
// calm sky with the moon and an aeroplane.

#include <QImage>

QImage DogAtDusk();
QImage MoonAndPlane();
