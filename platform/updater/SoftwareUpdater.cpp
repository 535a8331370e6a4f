/*
 * Fetches the feed, picks the newest version in it, and on the user's choice downloads that
 * version, verifies it and hands it to the desktop. Check leads through FeedArrived to Decide,
 * which sets offered_; StartDownload needs that offer and leads through DownloadDone and
 * CheckOnDisk to HandOn. One transfer_ serves both the feed and the download, so the two never run
 * at once. Helpers that return a QString give the text of a failure, and an empty string when all
 * went well.
 */
#include "SoftwareUpdater.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Feed.h"
#include "Signature.h"
#include "Versions.h"

namespace {

// A user name or password in the address is left out, as this text is shown in messages.
QString Address(const QUrl& url) { return url.toDisplayString(QUrl::RemoveUserInfo); }

QString Q(const std::string& text) { return QString::fromStdString(text); }

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// The system's words for an error number; a failure it gave no number for is an I/O error.
QString Reason(int systemError) { return QString::fromLocal8Bit(std::strerror(systemError != 0 ? systemError : EIO)); }

// A feed version with any other number of fields is unusable, even when it compares as the newest;
// the program's own version is not held to this.
constexpr qsizetype kVersionFields = 3;

// Whether anything stands at path: a file, a folder, a pipe, or a link, even one to nothing.
bool Taken(const QString& path) {
  struct stat found {};
  return ::lstat(QFile::encodeName(path).constData(), &found) == 0 || errno != ENOENT;
}

// A file name for the download in folder: the address's own name, or one made from the
// version, never one already taken.
QString DownloadPath(const QString& folder, const QUrl& url, const std::string& version) {
  QString name = QFileInfo(url.path()).fileName();
  // An address that ends in a slash has no file name, and a leading dot would give a hidden file.
  if (name.isEmpty() || name.startsWith(QLatin1Char('.'))) name = QStringLiteral("Plumaro-%1").arg(Q(version));
  const QFileInfo file(name);
  // The number goes before the last suffix only: for "Plumaro.tar.gz" the base is "Plumaro.tar"
  // and the second name tried is "Plumaro.tar (2).gz".
  const QString base = file.completeBaseName();
  const QString suffix = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
  QString path = QDir(folder).filePath(name);
  for (int n = 2; Taken(path); ++n) path = QDir(folder).filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix));
  return path;
}

}  // namespace

SoftwareUpdater::SoftwareUpdater(const UpdaterInterface::Settings& settings, UpdaterInterface::Delegate& delegate)
    : settings_(settings), delegate_(delegate) {}

SoftwareUpdater::~SoftwareUpdater() = default;

void SoftwareUpdater::Check(bool interactive) {
  // A running transfer, be it a check or a download, is left to finish; asking again only brings
  // its window forward.
  if (transfer_) {
    if (interactive && window_ && window_->isVisible()) window_->raise();
    return;
  }
  // A silent check leaves the windows alone: the user may be looking at an earlier answer.
  interactive_ = interactive;
  feed_.clear();
  if (interactive_) {
    // The earlier offer is dropped before the new answer is known, so StartDownload does nothing
    // until Decide makes another.
    offered_.reset();
    ShowPage(UpdaterWindow::Page::Checking, Text(Texts().Checking), {});
  }
  const QUrl url(Q(settings_.FeedURL), QUrl::StrictMode);
  // A feed has one timeout, used for both time limits; a download has a separate one for stalling.
  const Transfer::Limits limits{settings_.FeedTimeoutMs, settings_.FeedTimeoutMs, settings_.FeedMaxBytes};
  transfer_ = std::make_unique<Transfer>(
      network_, url, Ssl(), settings_.AllowLocalAddresses, limits,
      [this](const QByteArray& chunk) {
        feed_.append(chunk);
        return QString();
      },
      nullptr, [this, url](const Transfer::Outcome& outcome) { FeedArrived(outcome, url); });
}

void SoftwareUpdater::FeedArrived(const Transfer::Outcome& outcome, const QUrl& url) {
  // Moving the transfer out lets the delegate or the window start another one from within this
  // call, while the object whose callback is running lives until the function returns.
  const auto finished = std::move(transfer_);
  const QByteArray feed = std::exchange(feed_, {});
  if (outcome.Failed != Transfer::Failure::None) return Fail(Texts().CheckFailed, Describe(outcome, url));
  const Feed::Result result = Feed::Parse(feed);
  if (!result.Error.isEmpty())
    return Fail(Texts().CheckFailed, Text(Texts().MalformedFeed).arg(result.Error).arg(result.ErrorLine));
  // The delegate gets the items as read, unusable ones included, before any is judged.
  delegate_.DidFinishLoadingAppcast(result.Items);
  Decide(result.Items);
}

void SoftwareUpdater::Decide(const std::vector<UpdaterInterface::Item>& items) {
  const auto current = Versions::Parse(Q(settings_.CurrentVersion));
  if (!current) return Fail(Texts().CheckFailed, Text(Texts().BadCurrentVersion).arg(Q(settings_.CurrentVersion)));
  const UpdaterInterface::Item* newest = nullptr;
  const UpdaterInterface::Item* unreadable = nullptr;
  // Starting from the program's own version means that equal or older items never count as newest.
  // With 1.0.0 installed and a feed of 1.1.0, 1.2.0 and 1.0.0, the result is 1.2.0; of two items
  // with the same version the first stays.
  QList<quint32> newestVersion = *current;
  for (const UpdaterInterface::Item& item : items) {
    const auto version = Versions::Parse(Q(item.Version));
    // Only the first unreadable version is remembered, and it matters only when no readable one is
    // newer.
    if (!version && !unreadable) unreadable = &item;
    if (version && Versions::Compare(*version, newestVersion) > 0) {
      newest = &item;
      newestVersion = *version;
    }
  }
  // The newest version, or else one whose version cannot be read and may be newer: when it
  // cannot be used, the program is not known to be up to date, and saying it is would pass a
  // failure off as an answer.
  if (const UpdaterInterface::Item* judged = newest ? newest : unreadable) {
    const QString fault = Unusable(*judged);
    if (!fault.isEmpty()) return Fail(Texts().CheckIncomplete, fault);
  }
  if (!newest) {
    // The delegate hears the result of a silent check too; only the window is kept for interactive
    // ones.
    delegate_.UpdaterDidNotFindUpdate();
    if (interactive_)
      ShowPage(UpdaterWindow::Page::UpToDate, Text(Texts().UpToDate), Text(Texts().UpToDateDetail).arg(Q(settings_.CurrentVersion)));
    return;
  }
  // A copy, because the list belongs to FeedArrived and is gone once the check ends, while the
  // offer waits for the user.
  const UpdaterInterface::Item item = *newest;
  delegate_.DidFindValidUpdate(item);
  if (!interactive_) return;
  offered_ = item;
  ShowPage(UpdaterWindow::Page::Available, Text(Texts().Available),
           Text(Texts().AvailableDetail).arg(Q(item.DisplayVersion), Q(settings_.CurrentVersion)), Q(item.ReleaseNotes));
}

QString SoftwareUpdater::Unusable(const UpdaterInterface::Item& item) const {
  const auto version = Versions::Parse(Q(item.Version));
  if (!version || version->size() != kVersionFields) return Text(Texts().BadVersion).arg(Q(item.Version));
  // A length equal to the maximum is still accepted. Refusing 0 here also keeps the progress
  // callback from dividing by zero.
  if (item.URL.empty() || !Signature::WellFormedSignature(item.Signature) || item.Length <= 0 ||
      item.Length > settings_.DownloadMaxBytes)
    return Text(Texts().BadItem);
  return {};
}

void SoftwareUpdater::StartDownload() {
  if (!offered_ || transfer_) return;
  const UpdaterInterface::Item& item = *offered_;
  // Without a usable key no download could pass its check, so nothing is fetched or created.
  if (!Signature::WellFormedKey(settings_.PublicKey)) return Fail(Texts().DownloadFailed, Text(Texts().NoKey));
  const QUrl url(Q(item.URL), QUrl::StrictMode);
  // The file must be open before the transfer starts, since WriteDownload writes to it from the
  // first chunk.
  const QString refusal = OpenDownloadFile(url);
  if (!refusal.isEmpty()) return Fail(Texts().DownloadFailed, refusal);
  ShowPage(UpdaterWindow::Page::Downloading, Text(Texts().Downloading).arg(Q(item.DisplayVersion)), {});
  // The size promised by the feed is the byte limit, so a server that sends more is cut off
  // instead of filling the disk.
  const Transfer::Limits limits{settings_.DownloadTimeoutMs, settings_.DownloadStallTimeoutMs, item.Length};
  transfer_ = std::make_unique<Transfer>(
      network_, url, Ssl(), settings_.AllowLocalAddresses, limits,
      [this](const QByteArray& chunk) { return WriteDownload(chunk); },
      [this](qint64 received, qint64) {
        // The percentage is of the feed's length, not of the total the transfer reports: 61728
        // bytes of 123456 give 50.
        if (window_ && offered_) window_->SetProgress(int(received * 100 / offered_->Length));
      },
      [this, url](const Transfer::Outcome& outcome) { DownloadDone(outcome, url); });
}

QString SoftwareUpdater::OpenDownloadFile(const QUrl& url) {
  const QString folder = Q(settings_.DownloadFolder);
  downloadPath_ = DownloadPath(folder, url, offered_->Version);
  if (!QDir().mkpath(folder)) return Text(Texts().CannotSave).arg(Native(downloadPath_), folder);
  // A new file only: whatever took the name since it was chosen stays as it is.
  file_ = std::make_unique<AtomicFile>(downloadPath_.toStdString(), AtomicFile::Replacing::Nothing);
  if (!file_->Open()) {
    // The error number is held by the AtomicFile, so it is read before the file is let go.
    const QString reason = Reason(file_->SystemError());
    file_.reset();
    return Text(Texts().CannotSave).arg(Native(downloadPath_), reason);
  }
  downloaded_ = 0;
  return {};
}

QString SoftwareUpdater::WriteDownload(const QByteArray& chunk) {
  if (!file_->Write(std::string_view(chunk.constData(), static_cast<size_t>(chunk.size()))))
    return WriteFailure(*file_);
  // Counted only once written; DownloadDone compares the sum with the promised length.
  downloaded_ += chunk.size();
  return {};
}

void SoftwareUpdater::DownloadDone(const Transfer::Outcome& outcome, const QUrl& url) {
  const auto finished = std::move(transfer_);
  // Until committed the bytes are in a temporary file, which goes away with the AtomicFile.
  const std::unique_ptr<AtomicFile> file = std::move(file_);
  // A copy, since both Fail and HandOn may empty offered_.
  const UpdaterInterface::Item item = *offered_;
  const char* failed = Texts().DownloadFailed;
  // The limit was the item's own length, so too large means here that the feed and the server
  // disagree on the size.
  if (outcome.Failed == Transfer::Failure::TooLarge) return Fail(failed, Text(Texts().SizeMismatch));
  if (outcome.Failed != Transfer::Failure::None) return Fail(failed, Describe(outcome, url));
  // The limit catches only a download that is too long; this catches one that ended short.
  if (downloaded_ != item.Length) return Fail(failed, Text(Texts().SizeMismatch));
  if (!file->Commit()) return Fail(failed, WriteFailure(*file));
  // What was received is not yet what the disk holds: the file is judged as written.
  if (const QString fault = CheckOnDisk(item); !fault.isEmpty()) {
    QFile::remove(downloadPath_);
    return Fail(failed, fault);
  }
  HandOn(downloadPath_);
}

QString SoftwareUpdater::CheckOnDisk(const UpdaterInterface::Item& item) const {
  // What took the download's place since it was written, a pipe that would keep the reading
  // waiting or a link, is not the download.
  const int descriptor = ::open(QFile::encodeName(downloadPath_).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat found {};
  // The type is asked of the open descriptor and not of the path, so what is checked here is the
  // very file that is read below.
  if (descriptor < 0 || ::fstat(descriptor, &found) != 0 || !S_ISREG(found.st_mode)) {
    // errno is saved before close can change it. Something that opened but is not a regular file
    // left no error number, so it is reported as EEXIST.
    const int error = descriptor < 0 ? errno : EEXIST;
    if (descriptor >= 0) ::close(descriptor);
    return Text(Texts().ReadBackFailed).arg(Native(downloadPath_), Reason(error));
  }
  QFile file;
  // QFile closes the descriptor only if it took it over; after a failed open that is left to this
  // function.
  if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(descriptor);
    return Text(Texts().ReadBackFailed).arg(Native(downloadPath_), file.errorString());
  }
  if (file.size() != item.Length) return Text(Texts().SizeMismatch);
  // Read in blocks: a download is never held whole in memory.
  QCryptographicHash digest(QCryptographicHash::Sha256);
  // The position must have reached the promised length too, so that a file cut or grown since its
  // size was read does not pass.
  if (!digest.addData(&file) || file.pos() != item.Length)
    return Text(Texts().ReadBackFailed).arg(Native(downloadPath_), file.errorString());
  // The signature covers the raw digest bytes, not their hexadecimal text.
  if (!Signature::Verifies(digest.result(), item.Signature, settings_.PublicKey)) return Text(Texts().BadSignature);
  return {};
}

// Takes the file as an argument because DownloadDone has already moved it out of file_ when Commit
// fails.
QString SoftwareUpdater::WriteFailure(const AtomicFile& file) const {
  return Text(Texts().WriteFailed).arg(Native(downloadPath_), Reason(file.SystemError()));
}

void SoftwareUpdater::HandOn(const QString& path) {
  // The offer is emptied before the delegate is called, so it cannot be started a second time from
  // there.
  const UpdaterInterface::Item item = *std::exchange(offered_, std::nullopt);
  if (window_) window_->hide();
  delegate_.WillInstallUpdate(item);
  // When the desktop does not take it, the verified file stays in the download folder and the
  // window tells the user where it is.
  if (!delegate_.HandToDesktop(path.toStdString()))
    ShowPage(UpdaterWindow::Page::Failed, Text(Texts().Downloaded), Text(Texts().NotHandedOn).arg(Native(path)));
}

void SoftwareUpdater::Fail(const char* headline, const QString& detail) {
  // A silent check that fails shows nothing and leaves an earlier offer as it was.
  if (!interactive_) return;
  offered_.reset();
  ShowPage(UpdaterWindow::Page::Failed, Text(headline), detail);
}

void SoftwareUpdater::Dismissed() {
  // The transfer goes before the file, because its callback writes through file_. Dropping an
  // uncommitted file leaves no partial download behind.
  transfer_.reset();
  file_.reset();
  feed_.clear();
  offered_.reset();
}

QString SoftwareUpdater::Describe(const Transfer::Outcome& outcome, const QUrl& url) const {
  const UpdaterTexts& texts = Texts();
  switch (outcome.Failed) {
    case Transfer::Failure::Refused:
      // A refusal names the address that was judged, taken from the outcome; the timeouts, size
      // and network failures name the one the transfer was started with.
      switch (outcome.Verdict) {
        case AddressPolicy::Verdict::Insecure: return Text(texts.Insecure).arg(Address(outcome.Address));
        case AddressPolicy::Verdict::Local: return Text(texts.Local).arg(Address(outcome.Address));
        default: return Text(texts.InvalidAddress).arg(Address(outcome.Address));
      }
    case Transfer::Failure::TimedOut:
    case Transfer::Failure::Stalled: return Text(texts.TimedOut).arg(Address(url));
    case Transfer::Failure::TooLarge: return Text(texts.TooLarge).arg(Address(url));
    case Transfer::Failure::Network: return Text(texts.NetworkError).arg(Address(url), outcome.Detail);
    case Transfer::Failure::Rejected: return outcome.Detail;
    case Transfer::Failure::None: break;
  }
  return {};
}

QSslConfiguration SoftwareUpdater::Ssl() const {
  QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
  // Extra certificates are added to the system's own and do not replace them.
  if (!settings_.ExtraCertificatesFile.empty()) ssl.addCaCertificates(Q(settings_.ExtraCertificatesFile));
  return ssl;
}

UpdaterWindow& SoftwareUpdater::Window() {
  // Built when a page is first shown, so a program that only checks silently never creates a
  // window.
  if (!window_) {
    window_ = std::make_unique<UpdaterWindow>();
    window_->DownloadChosen = [this] { StartDownload(); };
    window_->Dismissed = [this] { Dismissed(); };
  }
  return *window_;
}

void SoftwareUpdater::ShowPage(UpdaterWindow::Page page, const QString& headline, const QString& detail, const QString& notes) {
  Window().ShowPage(page, Texts(), headline, detail, notes);
}

extern "C" __attribute__((visibility("default"))) UpdaterInterface::Updater* PlumaroUpdaterCreate(
    int32_t interfaceVersion, const UpdaterInterface::Settings* settings, UpdaterInterface::Delegate* delegate) {
  // A caller built against another interface version gets null rather than an object whose layout
  // it would misread. The updater is not kept anywhere here, so it belongs to the caller.
  if (interfaceVersion != UpdaterInterface::kVersion || !settings || !delegate) return nullptr;
  return new SoftwareUpdater(*settings, *delegate);
}
