// The start-up with a long list of recent documents: from the process's start until the main
// window is ready (the application's start-up and its Open event, which reads the preferences
// and builds the Open Recent submenu), in a fresh process, with the peak memory beside it.
//
//   bench_startup prepare FOLDER COUNT   makes COUNT documents under FOLDER and a configuration
//                                        folder FOLDER/config whose preferences list them
//   bench_startup compare SHORT LONG     starts as the program does with LONG/config, in pairs
//                                        alternated with SHORT/config

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "App.h"
#include "FreshProcess.h"
#include "ModMenuRecents.h"
#include "Startup.h"
#include "SystemFont.h"

namespace {
constexpr int FilesPerFolder = 100;

QString PreferencesPath(const QString& folder) { return folder + "/config/Tesselwick/MacPrefsPlumaro.txt"; }

void UseConfiguration(const QString& folder) {
  QDir().mkpath(folder + "/config");
  qputenv("XDG_CONFIG_HOME", (folder + "/config").toUtf8());
}

// A start-up with an empty list writes the preferences file; its recent-files block then gets
// the documents' paths.
int Prepare(const QString& folder, int count) {
  UseConfiguration(folder);
  _Startup();
  App::Instance().Event_Open();
  QFile file(PreferencesPath(folder));
  if (!file.open(QIODevice::ReadOnly)) return std::fprintf(stderr, "no preferences file written\n"), 1;
  QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
  file.close();
  const qsizetype label = lines.indexOf("NbrRecents");
  if (label < 0 || lines.value(label + 1) != "0") return std::fprintf(stderr, "no empty recent-files block\n"), 1;
  QStringList paths;
  for (int i = 0; i < count; ++i) {
    const QString dir = QString("%1/documents/folder%2").arg(folder).arg(i / FilesPerFolder);
    QDir().mkpath(dir);
    const QString path = QString("%1/plan%2.qorv").arg(dir).arg(i);
    QFile document(path);
    if (!document.open(QIODevice::WriteOnly)) return std::fprintf(stderr, "cannot make %s\n", qPrintable(path)), 1;
    paths << path;
  }
  lines[label + 1] = QString::number(count);
  for (qsizetype i = 0; i < paths.size(); ++i) lines.insert(label + 2 + i, paths[i]);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
  file.write(lines.join('\n').toUtf8());
  return 0;
}

// The count the preferences file stores, which the start-up may not keep whole.
int StoredCount(const QString& folder) {
  QFile file(PreferencesPath(folder));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
  return lines.value(lines.indexOf("NbrRecents") + 1).toInt();
}

// In a child: the start-up with FOLDER/config.
int Measure(const QString& folder, const std::chrono::steady_clock::time_point start) {
  UseConfiguration(folder);
  _Startup();
  App::Instance().Event_Open();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return FreshProcess::Report(ms, std::to_string(StoredCount(folder)) + " recent documents stored, " +
                                     std::to_string(ModMenuRecents::NbrRecents) + " kept");
}

int Compare(const std::string& shortList, const std::string& longList) {
  const FreshProcess::Comparison startUp =
      FreshProcess::Compare(FreshProcess::Case({longList}), FreshProcess::Case({shortList}), FreshProcess::Pairs);
  std::printf("Start-up until the main window is ready; each in a fresh process, %d pairs alternated\n", FreshProcess::Pairs);
  FreshProcess::Print("with " + startUp.Subject.Note, "with " + startUp.Reference.Note, startUp);
  return startUp.Ok() ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  QApplication application(argc, argv);
  SetSystemFontFamily("DejaVu Sans");
  const std::string mode = argc > 2 ? argv[1] : "";
  int result = 2;
  if (FreshProcess::IsChild(argc, argv)) result = Measure(QString::fromStdString(FreshProcess::CaseArguments(argc, argv).at(0)), start);
  else if (mode == "prepare" && argc > 3) result = Prepare(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
  else if (mode == "compare" && argc > 3) result = Compare(argv[2], argv[3]);
  else std::fprintf(stderr, "usage: bench_startup prepare FOLDER COUNT | compare SHORT LONG\n");
  std::fflush(stdout);
  // The program's own end (quit, window teardown) is not what is measured here.
  std::_Exit(result);
}
