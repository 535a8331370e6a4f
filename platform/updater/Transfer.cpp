/*
 * Runs one GET and reports its end by at most one call of the done handler. The constructor judges
 * the address, sends the request and starts both timers; arriving bytes pass through Received(),
 * which counts them against the cap before the data handler gets them, and Finished() takes the
 * end of the reply. Success and failure both leave through Finish(), which first calls Stop(), so
 * the timers and the reply are silent before the owner is told.
 */
#include "Transfer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>
#include <utility>

namespace {
constexpr int kMaxRedirects = 5;
constexpr qint64 kChunkBytes = 64 * 1024;

Transfer::Outcome Failing(Transfer::Failure failure, const QUrl& address = {},
                          AddressPolicy::Verdict verdict = AddressPolicy::Verdict::Accepted, const QString& detail = {}) {
  Transfer::Outcome outcome;
  outcome.Failed = failure;
  outcome.Address = address;
  outcome.Verdict = verdict;
  outcome.Detail = detail;
  return outcome;
}
}  // namespace

Transfer::Transfer(QNetworkAccessManager& manager, const QUrl& url, const QSslConfiguration& ssl, bool allowLocal,
                   Limits limits, DataHandler data, ProgressHandler progress, DoneHandler done)
    : allowLocal_(allowLocal), limits_(limits), data_(std::move(data)), progress_(std::move(progress)), done_(std::move(done)) {
  deadline_.setSingleShot(true);
  stall_.setSingleShot(true);
  QObject::connect(&deadline_, &QTimer::timeout, [this] { Finish(Failing(Failure::TimedOut)); });
  QObject::connect(&stall_, &QTimer::timeout, [this] { Finish(Failing(Failure::Stalled)); });

  const AddressPolicy::Verdict verdict = AddressPolicy::Judge(url, allowLocal_);
  if (verdict != AddressPolicy::Verdict::Accepted) {
    // Reported from the event loop like every other outcome, so the owner is never called
    // back from inside its own request.
    QObject::disconnect(&deadline_, nullptr, nullptr, nullptr);
    // The overall timer is borrowed with a delay of 0. Its first connection had to go, or the
    // refusal would be reported as TimedOut. No request exists on this path.
    QObject::connect(&deadline_, &QTimer::timeout, [this, url, verdict] { Finish(Failing(Failure::Refused, url, verdict)); });
    deadline_.start(0);
    return;
  }

  QNetworkRequest request(url);
  request.setSslConfiguration(ssl);
  // Under this policy Qt follows a redirect only after redirectAllowed() is emitted, so each
  // target is judged before it is requested.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
  request.setMaximumRedirectsAllowed(kMaxRedirects);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  reply_ = manager.get(request);
  QNetworkReply* reply = reply_;
  QObject::connect(reply, &QNetworkReply::redirected, reply, [this, reply](const QUrl& target) {
    const AddressPolicy::Verdict verdict = AddressPolicy::Judge(target, allowLocal_);
    if (verdict == AddressPolicy::Verdict::Accepted) emit reply->redirectAllowed();
    else Finish(Failing(Failure::Refused, target, verdict));
  });
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this, reply] {
    bool known = false;
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && announced > limits_.MaxBytes) Finish(Failing(Failure::TooLarge));
  });
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [this] { Received(); });
  QObject::connect(reply, &QNetworkReply::finished, reply, [this] { Finished(); });
  deadline_.start(limits_.TimeoutMs);
  stall_.start(limits_.StallMs);
}

Transfer::~Transfer() { Stop(); }

void Transfer::Stop() {
  deadline_.stop();
  stall_.stop();
  if (!reply_) return;
  QNetworkReply* reply = std::exchange(reply_, nullptr);
  // Disconnected first because abort() emits finished(), which would call back into this object.
  // Deletion is deferred since Stop() can run inside one of the reply's own signals.
  reply->disconnect();
  reply->abort();
  reply->deleteLater();
}

void Transfer::Received() {
  // Arriving data restarts only this timer; deadline_ keeps running, so a slow trickle still ends
  // after TimeoutMs.
  stall_.start(limits_.StallMs);
  while (reply_ && reply_->bytesAvailable() > 0) {
    // The + 1 lets an excess show itself: with MaxBytes 1048576 already received, one more byte is
    // read, the count becomes 1048577 and the transfer ends as TooLarge without handing that byte
    // on. Without it the size would be 0 and the loop would never end.
    const QByteArray chunk = reply_->read(std::min<qint64>(kChunkBytes, limits_.MaxBytes - received_ + 1));
    received_ += chunk.size();
    if (received_ > limits_.MaxBytes) return Finish(Failing(Failure::TooLarge));
    const QString refusal = data_(chunk);
    if (!refusal.isEmpty()) return Finish(Failing(Failure::Rejected, {}, AddressPolicy::Verdict::Accepted, refusal));
  }
  if (reply_ && progress_) {
    bool known = false;
    const qint64 total = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    progress_(received_, known ? total : -1);
  }
}

void Transfer::Finished() {
  if (!reply_) return;
  if (reply_->error() != QNetworkReply::NoError)
    return Finish(Failing(Failure::Network, reply_->url(), AddressPolicy::Verdict::Accepted, reply_->errorString()));
  Received();
  if (reply_) Finish(Failing(Failure::None));
}

void Transfer::Finish(Outcome outcome) {
  Stop();
  // Moved into a local so that the function survives if the owner destroys this object during the
  // call; a second Finish() would find no handler.
  DoneHandler done = std::exchange(done_, nullptr);
  if (done) done(outcome);
}
