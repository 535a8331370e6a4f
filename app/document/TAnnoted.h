#pragma once
// The annotated document: the path of its background picture, its fonts and annotation
// styles, its annotations (deleted ones included) and its layers. Nothing is ever taken out
// of the four arrays, so every index into them stays valid for the document's life.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TFont.h"
#include "TIndicatorsParameters.h"
#include "TLayer.h"
#include "TMessage.h"

class BinaryStream;
class Picture;

class TAnnoted {
public:
  std::string BackGroundImagePath;
  bool Saved = false;
  std::shared_ptr<TFont> DefaultFont;
  int32_t NbrExtraFonts = 0;
  std::vector<std::shared_ptr<TFont>> ExtraFonts;
  std::shared_ptr<TIndicatorsParameters> DefauftIndicatorParameters;
  int32_t NbrExtraIndicatorParameters = 0;
  std::vector<std::shared_ptr<TIndicatorsParameters>> ExtraIndicatorParameters;
  int32_t NbrLayers = 0;
  std::vector<std::shared_ptr<TLayer>> Layer;
  std::vector<std::shared_ptr<TMessage>> Messages;
  int32_t NbrMessages = 0;
  std::shared_ptr<TMessage> ClipBoardMessages;
  bool ClipboardNotEmpty = false;
  // The background picture fitted to the canvas.
  std::shared_ptr<Picture> APicture;

  // Writes the body of the document file to Annotate::stream, the picture Annotate::ppLoaded
  // included; ok is false, and nothing follows the path, when the picture cannot be encoded.
  void Write(bool& ok);
  // Reads the body from Annotate::stream, as of Annotate::MetaFileVersion, then brings back
  // the background picture (asking the user for one that has moved) and rebuilds the
  // overlays. False when the user gave up locating the picture. A damaged file raises.
  bool Read();
  // Gives every annotation a new overlay (the rendering's ReadingHooks::LoadParameters).
  void LoadParameters();

  // The single layer of a new document.
  static std::shared_ptr<TLayer> FirstLayer();

private:
  void ReadBody(BinaryStream& s);
  // Untrusted files: indices that name nothing are brought back to what exists.
  void RepairIndices();
  bool RestoreBackgroundPicture();
  bool LoadPictureFromPath();
};
