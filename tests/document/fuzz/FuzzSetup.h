#pragma once
// What the fuzz targets need before their first input, as the program has it when it reads a
// file: a GUI application on the offscreen platform (a file's icon, which stands in for a
// picture that cannot be read, is made as a pixmap) and the PDF plug-in bound.

#include <QByteArray>
#include <QGuiApplication>

#include "PicLoader.h"
#include "PluginHost.h"

class FuzzSetup {
public:
  static void Once() { static FuzzSetup setup; }

private:
  FuzzSetup() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("PLUMARO_PLUGINS", PLUMARO_PLUGIN_DIR);
    // Never destroyed: the process ends with the fuzzer.
    new QGuiApplication(argc_, argv_);
    RuntimeInitExternalClasses();
    PicLoader::BindPluginEntrypoints(RuntimeLookupPluginEntrypoint);
  }

  int argc_ = 1;
  char name_[5] = "fuzz";
  char* argv_[2] = {name_, nullptr};
};
