#pragma once
// A named group of annotations, shown or hidden as a whole and drawn in its own order. It
// lists its annotations by their index in the document's Messages.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TIndicatorsParameters.h"

class BinaryStream;

class TLayer {
public:
  std::vector<int32_t> IndexMessages;
  // Always the number of entries of IndexMessages.
  int32_t NbrMessagesInLayer = 0;
  bool Visible = false;
  // The composed look of the annotation being drawn; a working copy, never stored.
  std::shared_ptr<TIndicatorsParameters> StyleAnnotation;
  std::string Name;

  // The layer record of the document file.
  void Write(BinaryStream& s) const;
  // Files of versions before names were stored get the default name for a layer.
  void Read(BinaryStream& s, int32_t version);
};
