#pragma once
// What every drawing shares: a blank image with an antialiased painter, and the greyed form
// of an icon for its disabled state.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

// An image of the size filled with the colour (transparent when the colour is).
QImage BlankImage(int width, int height, const QColor& fill);

// Turns antialiasing on; lines of the given width in the colour, or no pen for width 0.
void SetPen(QPainter& painter, const QColor& color, qreal width);

// The interface font at a pixel size.
QFont InterfaceFont(int pixelSize, bool bold);

// The largest interface font, at most pixelSize, in which text fits the width.
QFont FittingFont(const QString& text, int pixelSize, bool bold, int width);

// The icon in greys, faded towards the button face: the look of a button that does nothing.
QImage Disabled(const QImage& icon);
