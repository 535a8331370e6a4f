#include "Startup.h"

#include <cstdlib>
#include <exception>
#include <memory>

#include "Annotate.h"
#include "AnnotedType.h"
#include "App.h"
#include "Application.h"
#include "FilePict.h"
#include "Kestrix.h"
#include "MW.h"
#include "MainMenuBar.h"
#include "MenuItem.h"
#include "PdfHelper.h"
#include "PicLoader.h"
#include "PluginHost.h"
#include "RuntimeException.h"

namespace {
std::unique_ptr<App>& TheApp() {
  static std::unique_ptr<App> app;
  return app;
}

struct MenuHandler {
  const char* itemName;
  bool (App::*handler)();
};

// In binding order. No menu holds an item MenuNewFont or MenuStyleAnnotation: the font and
// style editors are reached through their lists.
constexpr MenuHandler kMenuHandlers[] = {
    {"FilePrtOptions", &App::_FilePrtOptions_Action},
    {"AideHelp", &App::_AideHelp_Action},
    {"MenuShowHideTools", &App::_MenuShowHideTools_Action},
    {"MenuSuppress", &App::_MenuSuppress_Action},
    {"MenuCheckUpdate", &App::_MenuCheckUpdate_Action},
    {"MenuOpen", &App::_MenuOpen_Action},
    {"MenuNewAnnotation", &App::_MenuNewAnnotation_Action},
    {"MenuSavePicture", &App::_MenuSavePicture_Action},
    {"MenuPrint", &App::_MenuPrint_Action},
    {"MenuNew", &App::_MenuNew_Action},
    {"MenuSetBackGround", &App::_MenuSetBackGround_Action},
    {"MenuSave", &App::_MenuSave_Action},
    {"MenuSaveAs", &App::_MenuSaveAs_Action},
    {"AidePreferences", &App::_AidePreferences_Action},
    {"AideApropos", &App::_AideApropos_Action},
    {"MenuGereFont", &App::_MenuGereFont_Action},
    {"MenuGereStyle", &App::_MenuGereStyle_Action},
    {"MenuGereLayers", &App::_MenuGereLayers_Action},
};
}  // namespace

void _Startup() {
  // Otherwise the desktop names the program after its executable, "plumaro".
  SetApplicationName("Plumaro");
  std::atexit(Annotate::KeepDocumentAtExit);
  RuntimeInitExternalClasses();
  PicLoader::BindPluginEntrypoints(RuntimeLookupPluginEntrypoint);
  // A PDF open waits for its helper on the event loop's thread: a quit request ends the wait.
  SetPdfHelperQuitSignal(QuitSignalDescriptor());
  _InitFileTypes();
  _NewAppInstance();
  _ApplicationAddMenuHandlers();
  try {
    _MakeDefaultView();
  } catch (...) {
    // An interface picture of the main window, or Qt's fonts as its menu bar is measured, there
    // was no memory for.
    if (!IsWantOfMemory(std::current_exception())) throw;
    App::Instance().QuitShortOfMemoryAtStart();
  }
}

void _InitFileTypes() {
  FilePict::_Initialize();
  AnnotedType::_Initialize();
  Kestrix::_Initialize();
}

void _NewAppInstance() {
  auto app = std::make_unique<App>();
  app->SetMenuBar(MainMenuBar::Instance());
  RuntimeRegisterAppObject(app.get());
  TheApp() = std::move(app);
}

void _ApplicationAddMenuHandlers() {
  for (const MenuHandler& binding : kMenuHandlers) {
    const auto handler = binding.handler;
    MenuItem::SetMenuHandler(binding.itemName, [handler] { return (App::Instance().*handler)(); });
  }
}

void _MakeDefaultView() { MW::Instance(); }

void _ReleaseAppInstance() {
  Annotate::ReleaseDocument();
  RuntimeRegisterAppObject(nullptr);
  TheApp().reset();
  MainMenuBar::Release();
}
