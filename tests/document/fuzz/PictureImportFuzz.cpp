// Reads any bytes as a picture file, as a background is read: the importer must end in a list
// of pictures, the file's icon, nothing, or a refusal the program reports (a picture beyond the
// budget or the memory left, a file its reader gave up on), quickly, never in a crash or an
// allocation beyond the budget. The
// first picture is then drawn a quarter of its size, as a fit draws it, and its pixels made:
// a photograph is decoded only then. The first byte chooses the file's name among the endings
// the importer looks at; the rest is the file.

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "FolderItem.h"
#include "FuzzSetup.h"
#include "Graphics.h"
#include "PicList.h"
#include "PicLoader.h"
#include "Picture.h"
#include "RuntimeException.h"

namespace {
const char* const kNames[] = {"fuzz.jpg", "fuzz.png", "fuzz.tif", "fuzz.gif", "fuzz.bmp", "fuzz.ico", "fuzz.icns",
                              "fuzz.pdf", "fuzz.webp", "fuzz.tga", "fuzz.psd", "fuzz.svg", "fuzz.xpm", "fuzz.bin",
                              "fuzz.mng"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetup::Once();
  static const QTemporaryDir folder;
  if (size == 0) return 0;
  const QString path = folder.filePath(kNames[data[0] % std::size(kNames)]);
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return 0;
    file.write(reinterpret_cast<const char*>(data + 1), static_cast<qint64>(size - 1));
  }
  try {
    const auto list = PicLoader::LoadPictures(GetFolderItem(path.toStdString()));
    if (const auto picture = list ? list->Get(0) : nullptr) {
      if (const auto fitted = NewPicture(std::max(1, picture->Width() / 4), std::max(1, picture->Height() / 4)))
        fitted->Graphics()->DrawPicture(picture, 0, 0, fitted->Width(), fitted->Height(), 0, 0, picture->Width(), picture->Height());
      picture->Graphics();
    }
  } catch (const OutOfMemoryException&) {
  } catch (const IOException&) {
  }
  QFile::remove(path);
  return 0;
}
