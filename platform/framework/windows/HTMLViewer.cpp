/*
 * Fetches one page at a time over the network and shows it as rich or plain text in a text
 * browser. LoadURL drops a load still running; from then on the reply's signals drive the work:
 * progress is reported as bytes come in, and the finished reply goes through Arrived to Show, or
 * to the Error event. loading_ is set only while a load runs, and Stop, which hiding the window
 * also calls, cancels by resetting it and raises no event itself.
 */
#include "HTMLViewer.h"

#include <QEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTextBrowser>
#include <QTextDocument>

#include "RaiseEvent.h"
#include "TextBrowserLoadingNothing.h"

namespace {

// 2 << 20 is 2,097,152 bytes, or 2 MiB.
constexpr qint64 kMaxPageBytes = 2 << 20;
constexpr int kStallTimeoutMs = 30000;

TextBrowserLoadingNothing* Browser(const RectControl& control) {
  return static_cast<TextBrowserLoadingNothing*>(control.Widget());
}

// Calls back when the watched window is hidden.
class HideWatcher : public QObject {
public:
  explicit HideWatcher(std::function<void()> hidden) : hidden_(std::move(hidden)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) hidden_();
    return false;
  }

private:
  std::function<void()> hidden_;
};

bool IsHtml(const QNetworkReply& reply) {
  // The type the server declares decides, so "text/html; charset=utf-8" passes; the path's ending
  // counts only when no type was sent.
  const QString type = reply.header(QNetworkRequest::ContentTypeHeader).toString().toLower();
  if (!type.isEmpty()) return type.startsWith(QLatin1String("text/html")) || type.contains(QLatin1String("xhtml"));
  const QString path = reply.url().path().toLower();
  return path.endsWith(QLatin1String(".html")) || path.endsWith(QLatin1String(".htm"));
}

}  // namespace

struct HTMLViewer::Loading {
  QNetworkReply* reply = nullptr;
  std::string url;
  QByteArray body;
  ~Loading() {
    if (!reply) return;
    // Disconnected first, as abort() emits finished, which would run Arrived with loading_ already
    // empty.
    reply->disconnect();
    reply->abort();
    // Stop may run inside one of the reply's own signals, so the reply is deleted later.
    reply->deleteLater();
  }
};

HTMLViewer::HTMLViewer() : RectControl(new TextBrowserLoadingNothing) {}

HTMLViewer::~HTMLViewer() = default;

void HTMLViewer::LoadURL(const std::string& url) {
  Stop();
  WatchWindow();
  static QNetworkAccessManager* network = new QNetworkAccessManager;  // lives as long as the program
  QNetworkRequest request(QUrl(QString::fromStdString(url)));
  request.setTransferTimeout(kStallTimeoutMs);
  loading_ = std::make_unique<Loading>();
  loading_->url = url;
  loading_->reply = network->get(request);
  QNetworkReply* reply = loading_->reply;
  QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [this](qint64 received, qint64 total) {
    if (received > kMaxPageBytes) {
      Stop();
      return RaiseEvent(Error, int32_t(QNetworkReply::UnknownContentError), std::string("The page is too large to be shown."));
    }
    // A copy, since a handler that calls Stop or LoadURL frees loading_.
    const std::string url = loading_->url;
    // 512 of 2048 bytes gives 25; -1 stands for a length that is unknown or zero.
    RaiseEvent(DocumentProgressChanged, url, total > 0 ? int32_t(received * 100 / total) : int32_t(-1));
  });
  QObject::connect(reply, &QNetworkReply::finished, reply, [this] { Arrived(); });
}

void HTMLViewer::Stop() { loading_.reset(); }

bool HTMLViewer::IsLoading() const { return loading_ != nullptr; }

void HTMLViewer::Arrived() {
  // Taken out first, so that IsLoading is false in the handlers and a LoadURL made there is not
  // undone when this reply is released.
  const std::unique_ptr<Loading> done = std::move(loading_);
  QNetworkReply& reply = *done->reply;
  if (reply.error() != QNetworkReply::NoError)
    return RaiseEvent(Error, int32_t(reply.error()), reply.errorString().toStdString());
  Show(reply.readAll(), IsHtml(reply), done->url);
}

void HTMLViewer::Show(const QByteArray& body, bool html, const std::string& url) {
  TextBrowserLoadingNothing* browser = Browser(*this);
  const QString text = QString::fromUtf8(body);
  if (html) browser->setHtml(text);
  else browser->setPlainText(text);
  std::string title = browser->document()->metaInformation(QTextDocument::DocumentTitle).toStdString();
  // TitleChanged comes before DocumentComplete, and only when the title differs from the last
  // page's.
  if (title != title_) {
    title_ = title;
    RaiseEvent(TitleChanged, title);
  }
  RaiseEvent(DocumentComplete, url);
}

void HTMLViewer::WatchWindow() {
  QWidget* window = Widget()->window();
  if (window == watchedWindow_) return;
  delete watcher_;  // QObject removes a deleted event filter
  watchedWindow_ = window;
  // A child of the viewer's widget: it goes with the viewer.
  watcher_ = new HideWatcher([this] { Stop(); });
  watcher_->setParent(Widget());
  window->installEventFilter(watcher_);
}

std::string HTMLViewer::PlainText() const { return Browser(*this)->toPlainText().toStdString(); }

void HTMLViewer::Copy() { Browser(*this)->copy(); }

void HTMLViewer::SelectAll() { Browser(*this)->selectAll(); }
