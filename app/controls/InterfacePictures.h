#pragma once
// The interface's pictures, each reached through the getter named after it: the toolbar and
// tools-palette icons, the changes indicator, the slider parts, the splash backdrop, the
// program icon, the transparency pattern, the style-preview photo and the start screens.
// Each returns the same picture on every call, or nil while its file cannot be read; callers
// then show nothing.

#include <memory>

class Picture;

std::shared_ptr<Picture> ADog();
std::shared_ptr<Picture> LineHorM();
std::shared_ptr<Picture> LineLeft();
std::shared_ptr<Picture> LineRight();
std::shared_ptr<Picture> PointeurDown();
std::shared_ptr<Picture> PointeurDownOn();
std::shared_ptr<Picture> PointeurUp();
std::shared_ptr<Picture> PointeurUpOn();
std::shared_ptr<Picture> Icon128();
std::shared_ptr<Picture> IconeClock32x32();
std::shared_ptr<Picture> IconeArret32x32();
std::shared_ptr<Picture> IconeSave();
std::shared_ptr<Picture> IconeSaveAs();
std::shared_ptr<Picture> Transparent();
std::shared_ptr<Picture> IconeSetBackgroud();
std::shared_ptr<Picture> IconeUntouch20x20();
std::shared_ptr<Picture> IconeTouch20x20();
std::shared_ptr<Picture> FileOpen32x32();
std::shared_ptr<Picture> FileNew32x32();
std::shared_ptr<Picture> IconeSave32x32Disabled();
std::shared_ptr<Picture> IconeQuestionMark32x32();
std::shared_ptr<Picture> Preferences32x32();
std::shared_ptr<Picture> Update32x32();
std::shared_ptr<Picture> IconePrint32x32();
std::shared_ptr<Picture> IconePrint32x32Disabled();
std::shared_ptr<Picture> LunAvion();
std::shared_ptr<Picture> PictStartScreenDE();
std::shared_ptr<Picture> PictStartScreenEN();
std::shared_ptr<Picture> PictStartScreenFR();
