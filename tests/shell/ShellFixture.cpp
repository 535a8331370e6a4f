#include "ShellFixture.h"

#include <QCoreApplication>
#include <QTimer>

#include <fstream>
#include <sstream>

#include "Annotate.h"
#include "App.h"
#include "AutoLangModule.h"
#include "MW.h"
#include "MainMenuBar.h"
#include "ModMenuRecents.h"
#include "ModalSteps.h"
#include "PushButton.h"
#include "SparkleModule.h"
#include "SplashScreen.h"
#include "Startup.h"
#include "Timer.h"
#include "ZizurBasic.h"

void ShellFixture::SetUp() {
  ASSERT_TRUE(temp.isValid());
  qputenv("XDG_CONFIG_HOME", temp.path().toUtf8());
  Timer::UseTestClock(true);
  static const bool startedOnce = [] {
    _Startup();
    return true;
  }();
  (void)startedOnce;
  // A fresh menu bar, as a program start has: the File menu with its Open Recent placeholder.
  MainMenuBar::Release();
  _NewAppInstance();
  MW::Instance().SetMenuBar(MainMenuBar::Instance());
  Annotate::CurrentMetaFileFolderItem = nullptr;
  ModMenuRecents::ClearRecents();
  ModMenuRecents::IndexDefaultRecent = -1;
  AutoLangModule::Automatic = false;
  SparkleModule::CheckAtStart = false;
  ZizurBasic::Langage = 0;
  ZizurBasic::SetLangage();
}

void ShellFixture::TearDown() {
  // After a quit request Qt ends every event loop at once (modal windows, contextual menus)
  // until its own loop has run: it runs once here, so the next test starts as a fresh program.
  if (App::Instance().Quitting()) {
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
  }
  SplashScreen::Instance().CacheSplashScreen();
  MW::Instance().SetVisible(false);
  MW::Instance().Cnvs0.SetVisible(true);
  Timer::UseTestClock(false);
}

App& ShellFixture::Start() {
  App& app = App::Instance();
  app.Event_Open();
  return app;
}

std::string ShellFixture::PreferencesPath() const { return PathInTemp("Tesselwick/MacPrefsPlumaro.txt"); }

std::string ShellFixture::PathInTemp(const std::string& name) const { return temp.filePath(QString::fromStdString(name)).toStdString(); }

std::string ShellFixture::Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void ShellFixture::WriteFile(const std::string& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary);
  out << contents;
}

void ShellFixture::RunModal(Window& dialog, const std::function<void()>& open, const std::function<void()>& whileOpen,
                            PushButton& close) {
  ModalSteps()
      .When(dialog,
            [&] {
              whileOpen();
              close.Push();
            },
            dialog.Title())
      .Run(open);
  EXPECT_FALSE(dialog.Visible());
}
