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
#include "TrailingRecords.h"

class BackgroundPicture;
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
  // The size APicture had when the document was saved, as read from its file; unknown for a
  // file that does not say and once the points have been matched to the picture shown.
  TrailingRecords::FittedSize FittedWhenSaved;

  // Writes the body of the document file to s, the picture Annotate::ppLoaded included, and
  // after the layers the size APicture is fitted to; ok is false, and nothing follows the
  // path, when the picture cannot be encoded.
  void Write(BinaryStream& s, bool& ok);
  // Reads the body of a file of that version from s into this new document, then brings back
  // its background picture into `picture` without fitting it: the picture stored in the file
  // from version 10 on, else the file at the stored path, asking the user to locate one that
  // has moved. Touches nothing of the shared editing state. False when the user gave up
  // locating the picture; a damaged file raises, and so does a request to quit that broke the
  // reading of the picture off (QuitInterruptionException).
  bool Read(BinaryStream& s, int32_t version, BackgroundPicture& picture);
  // Gives every annotation a new overlay at its overlay index in Annotate::IndicatorsOverLay,
  // drawing nothing; run once the document is the open one and its picture fitted. The
  // rendering, which owns the overlays, defines it (DocumentDrawing.cpp).
  void LoadParameters();

  // End points are canvas pixels of the picture as fitted. When the file said at what size the
  // picture was fitted when it was saved and APicture has another size now, every end point
  // is carried over to the same place on the picture; from then on the points belong to the
  // picture as now fitted.
  void MatchPointsToPicture();
  // Where MatchPointsToPicture carries a point over to when APicture is width x height.
  TPt MatchedToPicture(const TPt& p, int32_t width, int32_t height) const;

  // The single layer of a new document.
  static std::shared_ptr<TLayer> FirstLayer();

private:
  void ReadBody(BinaryStream& s, int32_t version, BackgroundPicture& picture);
  // Untrusted files: indices that name nothing are brought back to what exists.
  void RepairIndices();
  bool RestoreBackgroundPicture(int32_t version, BackgroundPicture& picture);
  bool LoadPictureFromPath(BackgroundPicture& picture);
};
