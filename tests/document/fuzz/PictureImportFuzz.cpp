// Reads any bytes as a picture file, as a background is read: the importer must end in a list
// of pictures, the file's icon, nothing, or the refusal of a picture beyond the budget (which
// the program reports), quickly, never in a crash or an allocation beyond the budget. The
// first byte chooses the file's name among the endings the importer looks at; the rest is the
// file.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

#include "FolderItem.h"
#include "PicList.h"
#include "PicLoader.h"
#include "PluginHost.h"
#include "RuntimeException.h"

namespace {
const char* const kNames[] = {"fuzz.jpg", "fuzz.png", "fuzz.tif", "fuzz.gif", "fuzz.bmp", "fuzz.ico", "fuzz.icns",
                              "fuzz.pdf", "fuzz.webp", "fuzz.tga", "fuzz.psd", "fuzz.svg", "fuzz.xpm", "fuzz.bin"};

struct Setup {
  int argc = 1;
  char name[5] = "fuzz";
  char* argv[1] = {name};
  QGuiApplication* app;
  QTemporaryDir folder;
  Setup() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = new QGuiApplication(argc, argv);
    qputenv("PLUMARO_PLUGINS", PLUMARO_PLUGIN_DIR);
    RuntimeInitExternalClasses();
    PicLoader::BindPluginEntrypoints(RuntimeLookupPluginEntrypoint);
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup setup;
  if (size == 0) return 0;
  const QString path = setup.folder.filePath(kNames[data[0] % std::size(kNames)]);
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return 0;
    file.write(reinterpret_cast<const char*>(data + 1), static_cast<qint64>(size - 1));
  }
  try {
    if (const auto list = PicLoader::LoadPictures(GetFolderItem(path.toStdString()))) list->Get(0);
  } catch (const OutOfMemoryException&) {
  }
  QFile::remove(path);
  return 0;
}
