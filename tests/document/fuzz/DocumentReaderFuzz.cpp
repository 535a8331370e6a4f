// Reads any bytes as a document file, as an open does: the reader must end in a result, never
// in a crash, a leak or an allocation beyond what the bytes could describe. A document of an
// earlier version names its picture's file, which is read as a background is read.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Annotate.h"
#include "BinaryStream.h"
#include "DocumentFile.h"
#include "FilePict.h"
#include "FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool initialised = [] {
    FuzzSetup::Once();
    FilePict::_Initialize();
    return true;
  }();
  (void)initialised;
  DocumentFile::ReadMetaFile(BinaryStream::FromBytes(std::string(reinterpret_cast<const char*>(data), size)), "fuzz.qorv");
  Annotate::Annoted = nullptr;
  Annotate::ppLoaded = nullptr;
  return 0;
}
