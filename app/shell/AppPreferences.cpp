#include "App.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "AutoLangModule.h"
#include "FileError.h"
#include "FolderItem.h"
#include "Int32Math.h"
#include "MW.h"
#include "ModMenuRecents.h"
#include "NumberText.h"
#include "PrefsDlg.h"
#include "Printing.h"
#include "RuntimeException.h"
#include "Screen.h"
#include "SparkleModule.h"
#include "SystemFunctions.h"
#include "TextInputStream.h"
#include "TextOutputStream.h"
#include "Tools.h"
#include "ZizurBasic.h"

// The file holds one value per line, each after a label line that is never looked at.
// Numbers are written and read without the user's locale (NumberText.h), and every value is
// checked where it enters: a value the program could not have written makes the file damaged.

namespace {
// The version from which the file holds the default-recent index and the automatic-language
// flag.
constexpr int32_t kCurrentVersion = 3;

[[noreturn]] void Damaged(const std::string& what) { throw RuntimeException("Damaged preferences: " + what); }

int32_t ReadInteger(TextInputStream& in) {
  const double value = Val(in.ReadLine());
  if (!(value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()))
    Damaged("number out of range");
  return static_cast<int32_t>(value);
}

int32_t ReadBetween(TextInputStream& in, int32_t low, int32_t high) {
  const int32_t value = ReadInteger(in);
  if (value < low || value > high) Damaged("value out of range");
  return value;
}

// Reads the value line that follows a label line.
int32_t ReadSetting(TextInputStream& in, int32_t low, int32_t high) {
  in.ReadLine();
  return ReadBetween(in, low, high);
}

double ReadLength(TextInputStream& in) {
  in.ReadLine();
  const double length = Val(in.ReadLine());
  if (!(std::isfinite(length) && length > 0)) Damaged("calibration length");
  return length;
}

bool OnAScreen(int32_t top, int32_t left) {
  for (int32_t i = 0; i < Screen::Count(); ++i) {
    const Screen screen(i);
    if (left >= screen.Left && left < Int32::Add(screen.Left, screen.Width) && top >= screen.Top &&
        top < Int32::Add(screen.Top, screen.Height))
      return true;
  }
  return false;
}

// The stored position of the main window is only recorded, and only when a screen shows it;
// its left edge leaves room for the tools palette.
void ReadWindowPosition(TextInputStream& in) {
  in.ReadLine();
  const int32_t top = ReadInteger(in);
  const int32_t left = ReadInteger(in);
  if (!OnAScreen(top, left)) return;
  ZizurBasic::MWTop = top;
  ZizurBasic::MWLeft = std::max(left, Tools::Instance().Width());
}

// Paths of files that are gone, and those beyond the first App::kMostRecentsRead, are dropped;
// true when one was. The list is built once, after the last path.
bool ReadRecents(TextInputStream& in, int32_t count) {
  ModMenuRecents::InitRecents(ModMenuRecents::MenuRecentIndex);
  bool lost = count > App::kMostRecentsRead;
  std::vector<std::shared_ptr<FolderItem>> files;
  for (int32_t i = 0; i < count; ++i) {
    const std::string path = in.ReadLine();
    if (i >= App::kMostRecentsRead) continue;
    const auto file = GetFolderItem(path);
    if (file && file->Exists() && !file->Directory()) files.push_back(file);
    else lost = true;
  }
  ModMenuRecents::AddAllInRecents(files);
  return lost;
}

// A path holding a line end (LF or CR, both legal in a file name) would spill onto the lines
// after it, and every setting below would be read from the wrong line, or from a line the name
// chose. Such a path is left out of the file, which keeps the form older files and programs
// read; the document stays listed for this run.
bool StandsOnOneLine(const std::string& path) { return path.find_first_of("\r\n") == std::string::npos; }

std::vector<std::string> RecentPathsToStore() {
  std::vector<std::string> paths;
  for (int32_t row = 0; row < ModMenuRecents::NbrRecents; ++row)
    if (std::string path = ModMenuRecents::RecentPath(row); StandsOnOneLine(path)) paths.push_back(std::move(path));
  return paths;
}

void ReadAutomaticLanguage(TextInputStream& in) {
  AutoLangModule::Automatic = ReadInteger(in) == 1;
  if (AutoLangModule::Automatic)
    ZizurBasic::Langage = ZizurBasic::LangageOrEnglish(Val(AutoLangModule::kAutoLangage("")));
}
}  // namespace

bool App::WritePreferences() {
  PreferencesFileInUse = true;
  const auto file = GetFolderItem(PrefFile);
  if (!file) return false;
  const auto out = file->CreateTextFile();
  if (!out) {
    AfficheFileError(file);
    return false;
  }
  try {
    MW& w = MW::Instance();
    const std::vector<std::string> recents = RecentPathsToStore();
    const auto stored = static_cast<int32_t>(recents.size());
    for (const std::string& line :
         {std::string("PrefsVersion"), Str(PrefVersion), std::string("Ref Length"), Format(Longueur, "###.00000"),
          std::string("Units"), Str(Unit), std::string("Langage"), Str(ZizurBasic::Langage),
          std::string("Orientation"), Str(Orientation), std::string("Old MW position"), Str(w.Top()), Str(w.Left()),
          std::string("NbrRecents"), Str(stored)})
      out->WriteLine(line);
    for (const std::string& path : recents) out->WriteLine(path);
    // The index counts rows of the whole list: with one left out it would name another, so the
    // file says none, as when it is read back with an entry lost.
    out->WriteLine(Str(stored == ModMenuRecents::NbrRecents ? ModMenuRecents::IndexDefaultRecent : -1));
    SparkleModule::WriteCheckStartPrefs(*out);
    out->WriteLine(AutoLangModule::Automatic ? "1" : "0");
    out->Close();
  } catch (const IOException&) {
    AfficheFileError(file);
    return false;
  }
  PreferencesFileInUse = false;
  return true;
}

void App::ReadPreferences() {
  // The palette is made here, hidden, whether or not a file is read.
  Tools::Instance();
  const auto file = GetFolderItem(PrefFile);
  if (file && file->LastErrorCode() == FileError::None) {
    if (file->Exists()) ReadPreferencesFrom(file);
  } else if (file && file->LastErrorCode() == FileError::NotFound) {
    WritePreferences();
  } else if (file) {
    AfficheFileError(file);
  }
  ShowStartScreen();
  CentreStartScreen();
}

void App::ReadPreferencesFrom(const std::shared_ptr<FolderItem>& file) {
  PreferencesFileInUse = true;
  try {
    const auto opened = file->OpenAsTextFile();
    if (!opened) Damaged("unreadable");
    TextInputStream& in = *opened;
    in.ReadLine();
    const int32_t version = ReadInteger(in);
    Longueur = ReadLength(in);
    Scale = Longueur / 500;
    Unit = ReadSetting(in, 0, 1);
    ZizurBasic::Langage = ReadSetting(in, 0, 2);
    Orientation = ReadSetting(in, 1, 2);
    ReadWindowPosition(in);
    const int32_t count = ReadSetting(in, 0, std::numeric_limits<int32_t>::max());
    const bool lost = ReadRecents(in, count);
    if (version >= kCurrentVersion) {
      ModMenuRecents::IndexDefaultRecent = ReadInteger(in);
      if (lost || count == 0) ModMenuRecents::IndexDefaultRecent = -1;
    }
    SparkleModule::ReadCheckStartPrefs(in);
    // An older file has no automatic-language flag: its stored language stays in force.
    if (version >= kCurrentVersion) ReadAutomaticLanguage(in);
    else AutoLangModule::Automatic = false;
    in.Close();
  } catch (const RuntimeException&) {
    ReportPreferencesReadError(file);
    WritePreferences();
  }
  PreferencesFileInUse = false;
}

void App::ReportPreferencesReadError(const std::shared_ptr<FolderItem>& f) {
  MsgBox(Deref(f).DisplayName() + ". " + ZizurBasic::ReadFileError, MsgBoxKind::Caution, ZizurBasic::Warning + " !");
}

void App::CentreStartScreen() {
  MW& w = MW::Instance();
  w.CentreInCanvasArea(w.Cnvs0);
}

void App::DoPrefs() {
  PrefsDlg& dialog = PrefsDlg::Instance();
  dialog.Ok = false;
  dialog.Longueur = Longueur;
  dialog.Unit = Unit;
  dialog.Orientation = Orientation;
  const int32_t langage = ZizurBasic::Langage;
  const bool automatic = AutoLangModule::Automatic;
  dialog.CBUpdAtStart.SetValue(SparkleModule::CheckAtStart);
  // Becoming active shows the seeded values too; this shows them also where the window
  // manager does not activate the dialog, so that OK never stores an earlier showing's.
  dialog.Init();
  dialog.ShowModal();
  if (!dialog.Ok) {
    // The popup applied each language the user picked: Cancel undoes both the language and
    // whether it follows the system's, and applies the language again only if it changed.
    AutoLangModule::Automatic = automatic;
    if (ZizurBasic::Langage != langage) {
      ZizurBasic::Langage = langage;
      ZizurBasic::SetLangage();
    }
    return;
  }
  Longueur = dialog.Longueur;
  Scale = Longueur / 500;
  Unit = dialog.Unit;
  SparkleModule::CheckAtStart = dialog.CBUpdAtStart.Value();
  Orientation = dialog.Orientation;
  Printing::TakeOrientation();
  WritePreferences();
}
