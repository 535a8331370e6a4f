/*
 * Binds each getter to one image file through a static InterfacePicture local to the function. The
 * holder is built on the getter's first call and the file is read by Get, so a picture nobody asks
 * for costs no reading and no memory. A getter added here also needs its declaration in the
 * header, and its string must match the file's name and extension.
 */
#include "InterfacePictures.h"

#include "InterfacePicture.h"

// Each getter owns its picture; the file names are those the pictures ship under.
std::shared_ptr<Picture> ADog() { static InterfacePicture p("A Dog.jpg"); return p.Get(); }
// The static holder keeps its own shared pointer, so a loaded picture outlives the callers that
// drop theirs, and a change made to it by one caller is seen by the others.
std::shared_ptr<Picture> LineHorM() { static InterfacePicture p("LineHorM.png"); return p.Get(); }
std::shared_ptr<Picture> LineLeft() { static InterfacePicture p("LineLeft.png"); return p.Get(); }
std::shared_ptr<Picture> LineRight() { static InterfacePicture p("LineRight.png"); return p.Get(); }
std::shared_ptr<Picture> PointeurDown() { static InterfacePicture p("PointeurDown.png"); return p.Get(); }
// The On variant is a separate file with its own holder, so it can be missing while the plain
// pointer loads.
std::shared_ptr<Picture> PointeurDownOn() { static InterfacePicture p("PointeurDownOn.png"); return p.Get(); }
std::shared_ptr<Picture> PointeurUp() { static InterfacePicture p("PointeurUp.png"); return p.Get(); }
std::shared_ptr<Picture> PointeurUpOn() { static InterfacePicture p("PointeurUpOn.png"); return p.Get(); }
std::shared_ptr<Picture> Icon128() { static InterfacePicture p("Icon128.jpg"); return p.Get(); }
std::shared_ptr<Picture> IconeClock32x32() { static InterfacePicture p("IconeClock32x32.jpg"); return p.Get(); }
std::shared_ptr<Picture> IconeArret32x32() { static InterfacePicture p("IconeArret32x32.jpg"); return p.Get(); }
std::shared_ptr<Picture> IconeSave() { static InterfacePicture p("IconeSave.jpg"); return p.Get(); }
std::shared_ptr<Picture> IconeSaveAs() { static InterfacePicture p("IconeSaveAs.jpg"); return p.Get(); }
std::shared_ptr<Picture> Transparent() { static InterfacePicture p("Transparent.bmp"); return p.Get(); }
// This file name contains a space that the getter's name lacks; both spellings have to stay as
// they are.
std::shared_ptr<Picture> IconeSetBackgroud() { static InterfacePicture p("Icone SetBackgroud.gif"); return p.Get(); }
std::shared_ptr<Picture> IconeUntouch20x20() { static InterfacePicture p("IconeUntouch20x20.jpg"); return p.Get(); }
std::shared_ptr<Picture> IconeTouch20x20() { static InterfacePicture p("IconeTouch20x20.jpg"); return p.Get(); }
std::shared_ptr<Picture> FileOpen32x32() { static InterfacePicture p("FileOpen32x32.jpg"); return p.Get(); }
std::shared_ptr<Picture> FileNew32x32() { static InterfacePicture p("FileNew32x32.jpg"); return p.Get(); }
// The disabled look is a file of its own and is not computed from the enabled icon.
std::shared_ptr<Picture> IconeSave32x32Disabled() { static InterfacePicture p("IconeSave32x32Disabled.jpg"); return p.Get(); }
std::shared_ptr<Picture> IconeQuestionMark32x32() { static InterfacePicture p("IconeQuestionMark32x32.jpg"); return p.Get(); }
std::shared_ptr<Picture> Preferences32x32() { static InterfacePicture p("Preferences32x32.jpg"); return p.Get(); }
std::shared_ptr<Picture> Update32x32() { static InterfacePicture p("Update32x32.jpg"); return p.Get(); }
std::shared_ptr<Picture> IconePrint32x32() { static InterfacePicture p("IconePrint32x32.jpg"); return p.Get(); }
std::shared_ptr<Picture> IconePrint32x32Disabled() { static InterfacePicture p("IconePrint32x32Disabled.jpg"); return p.Get(); }
std::shared_ptr<Picture> LunAvion() { static InterfacePicture p("LunAvion.jpg"); return p.Get(); }
// The choice among the start screens is left to the caller, and those not requested are never
// read.
std::shared_ptr<Picture> PictStartScreenDE() { static InterfacePicture p("PictStartScreenDE.jpg"); return p.Get(); }
std::shared_ptr<Picture> PictStartScreenEN() { static InterfacePicture p("PictStartScreenEN.jpg"); return p.Get(); }
std::shared_ptr<Picture> PictStartScreenFR() { static InterfacePicture p("PictStartScreenFR.jpg"); return p.Get(); }
