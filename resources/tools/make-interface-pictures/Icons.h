#pragma once
// The icons of the toolbar, the tools palette, the changes indicator and the program. Each
// Draw function draws into a square of 32 units at the painter's origin (the program icon:
// 128 units), so the start screens can reuse them at a larger scale.

#include <QImage>
#include <QPainter>

using DrawIcon = void (*)(QPainter&);

void DrawNewDocument(QPainter& p);
void DrawOpenFolder(QPainter& p);
void DrawClock(QPainter& p);
void DrawStop(QPainter& p);
void DrawFloppy(QPainter& p);
void DrawSaveAs(QPainter& p);
void DrawBackgroundPicture(QPainter& p);
void DrawUnchanged(QPainter& p);
void DrawChanged(QPainter& p);
void DrawQuestionMark(QPainter& p);
void DrawGear(QPainter& p);
void DrawUpdate(QPainter& p);
void DrawPrinter(QPainter& p);
void DrawProgramIcon(QPainter& p);

// A size x size icon on the button face, drawn from a square of units x units.
QImage RenderIcon(int size, DrawIcon draw, int units = 32);

// The program icon as the desktop's icon theme shows it: a rounded tile with a transparent
// margin, size x size.
QImage RenderDesktopIcon(int size);

// A file of no kind the desktop names: a lined sheet on a transparent ground, size x size.
QImage RenderFileIcon(int size);
