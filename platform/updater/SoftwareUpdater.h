#pragma once
// The updater: reads the feed, finds the newest version, tells the program, and, when the user
// asks for it, downloads that version through the framework's checked atomic write, reads the
// file back from the disk, checks its size and signature there and only then hands it to the
// desktop through the program. Everything runs on the event loop; nothing it downloads is run.

#include <QNetworkAccessManager>
#include <memory>
#include <optional>

#include "AtomicFile.h"
#include "Transfer.h"
#include "UpdaterInterface.h"
#include "UpdaterTexts.h"
#include "UpdaterWindow.h"

class SoftwareUpdater final : public UpdaterInterface::Updater {
public:
  SoftwareUpdater(const UpdaterInterface::Settings& settings, UpdaterInterface::Delegate& delegate);
  ~SoftwareUpdater() override;

  void Check(bool interactive) override;
  bool Busy() const override { return transfer_ != nullptr; }
  void SetSettings(const UpdaterInterface::Settings& settings) override { settings_ = settings; }

private:
  void FeedArrived(const Transfer::Outcome& outcome, const QUrl& url);
  void Decide(const std::vector<UpdaterInterface::Item>& items);
  // Why the newest version cannot be offered; empty when it can.
  QString Unusable(const UpdaterInterface::Item& item) const;
  void StartDownload();
  QString OpenDownloadFile(const QUrl& url);
  QString WriteDownload(const QByteArray& chunk);
  void DownloadDone(const Transfer::Outcome& outcome, const QUrl& url);
  // What is wrong with the file on the disk (its size, its signature); empty when nothing is.
  QString CheckOnDisk(const UpdaterInterface::Item& item) const;
  QString WriteFailure(const AtomicFile& file) const;
  void HandOn(const QString& path);
  void Fail(const char* headline, const QString& detail);
  void Dismissed();
  QString Describe(const Transfer::Outcome& outcome, const QUrl& url) const;
  QSslConfiguration Ssl() const;
  UpdaterWindow& Window();
  void ShowPage(UpdaterWindow::Page page, const QString& headline, const QString& detail, const QString& notes = {});
  const UpdaterTexts& Texts() const { return UpdaterTextsFor(settings_.Language); }

  UpdaterInterface::Settings settings_;
  UpdaterInterface::Delegate& delegate_;
  QNetworkAccessManager network_;
  std::unique_ptr<Transfer> transfer_;
  bool interactive_ = false;
  QByteArray feed_;
  std::optional<UpdaterInterface::Item> offered_;
  std::unique_ptr<AtomicFile> file_;
  QString downloadPath_;
  qint64 downloaded_ = 0;
  std::unique_ptr<UpdaterWindow> window_;
};
