#pragma once
// What reading a document needs of the parts built on top of the document: the main window
// shows its background picture, the rendering rebuilds its overlays. Each sets its hook when
// the program starts; a hook left unset does nothing beyond what its comment says.

#include <functional>
#include <memory>
#include <string>

class FolderItem;
class TAnnoted;

namespace ReadingHooks {
// Fits Annotate::ppLoaded, which is never nil here, to the canvas (MW.NewLoadBacgroundPicture).
inline std::function<void()> NewLoadBacgroundPicture;
// Loads a picture file as the background (MW.LoadBacgroundPicture); true when it did. Unset,
// no file loads.
inline std::function<bool(const std::shared_ptr<FolderItem>&)> LoadBacgroundPicture;
// Gives every annotation of the document a new overlay (TAnnoted.LoadParameters).
inline std::function<void(TAnnoted&)> LoadParameters;
// Title of the question that asks for a moved background picture; the localisation sets it.
inline std::string WarningTitle = "Warning !";
}  // namespace ReadingHooks
