#pragma once
// One GET on the event loop, with the updater's safeguards: only addresses the policy accepts,
// redirects included; a size cap (announced or received); an overall time limit and a limit on
// how long no byte may arrive. The data is handed on as it arrives, never gathered here.
//
// The owner may destroy the transfer at any time, also from inside the done handler, which is
// the last thing a transfer does; nothing is reported after that. The data and progress
// handlers must not destroy it: the data handler returns a reason to stop instead.

#include <QByteArray>
#include <QSslConfiguration>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

#include "AddressPolicy.h"

class QNetworkAccessManager;
class QNetworkReply;

class Transfer {
public:
  struct Limits {
    int32_t TimeoutMs = 30000;
    int32_t StallMs = 30000;
    qint64 MaxBytes = 1 << 20;
  };

  enum class Failure { None, Refused, TimedOut, Stalled, TooLarge, Network, Rejected };

  struct Outcome {
    Failure Failed = Failure::None;
    QUrl Address;  // for Refused: the address refused (it may be a redirect's)
    AddressPolicy::Verdict Verdict = AddressPolicy::Verdict::Accepted;
    QString Detail;  // for Network: the network's message; for Rejected: the data handler's
  };

  // Returns an empty text to go on, or the reason to stop.
  using DataHandler = std::function<QString(const QByteArray& chunk)>;
  using ProgressHandler = std::function<void(qint64 received, qint64 total)>;  // total -1 when unknown
  using DoneHandler = std::function<void(const Outcome& outcome)>;

  // Starts at once; a refused address is reported on the event loop, as every other outcome.
  Transfer(QNetworkAccessManager& manager, const QUrl& url, const QSslConfiguration& ssl, bool allowLocal,
           Limits limits, DataHandler data, ProgressHandler progress, DoneHandler done);
  ~Transfer();
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

private:
  void Received();
  void Finished();
  void Finish(Outcome outcome);
  void Stop();

  QNetworkReply* reply_ = nullptr;
  bool allowLocal_;
  Limits limits_;
  DataHandler data_;
  ProgressHandler progress_;
  DoneHandler done_;
  qint64 received_ = 0;
  QTimer deadline_;
  QTimer stall_;
};
