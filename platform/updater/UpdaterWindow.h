#pragma once
// The updater's one small window, showing one page at a time: checking (with Cancel), up to
// date (OK), a new version with its release notes (Download, Later), downloading (Cancel) and
// a failure (OK). It is not modal: the program goes on while it is open. Whatever the user
// does to leave it (a button other than Download, the close box, Escape) hides it and calls
// Dismissed. It stays above the program's window it was shown over (the main window) when the
// user clicks there, and a main window of the program that appears while it is open (the one
// that follows the splash screen at start) does not cover it. For tests its object name is
// "PlumaroUpdaterWindow", its property "page" names the page, and its buttons are named after
// their role.

#include <QDialog>
#include <QString>
#include <functional>

#include "UpdaterTexts.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTextBrowser;

class UpdaterWindow : public QDialog {
public:
  enum class Page { Checking, UpToDate, Available, Downloading, Failed };

  UpdaterWindow();

  // Shows the window on that page, in front; notes (HTML or plain text) only on Available.
  void ShowPage(Page page, const UpdaterTexts& texts, const QString& headline, const QString& detail,
                const QString& notes = {});
  // The progress of a download, 0 to 100.
  void SetProgress(int percent);

  std::function<void()> DownloadChosen;
  std::function<void()> Dismissed;

  void reject() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void FloatOverActiveWindow();

  QLabel* headline_;
  QLabel* detail_;
  QTextBrowser* notes_;
  QProgressBar* progress_;
  QPushButton* download_;
  QPushButton* later_;
  QPushButton* ok_;
  QPushButton* cancel_;
};
