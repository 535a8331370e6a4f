#pragma once
// A viewer of web pages without a browser engine: a text browser fed by the network access
// manager. It shows HTML as rich text and anything else as plain text, and loads nothing a
// page names by itself: no pictures or other parts of it, no page a link leads to (a page from
// the network could otherwise have the program read the files it names). A page larger than a
// fixed budget is refused. Events: DocumentProgressChanged while a page arrives (percent, or
// -1 when the size is unknown), TitleChanged when the shown page's title differs from the last
// one, DocumentComplete when a page is shown, Error when a load fails. A load still running
// stops, without any event, when LoadURL starts another, when Stop is called or when the
// viewer's window is hidden.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "RectControl.h"

class QByteArray;
class QObject;
class QWidget;

class HTMLViewer : public RectControl {
public:
  HTMLViewer();
  ~HTMLViewer() override;

  void LoadURL(const std::string& url);
  void Stop();
  bool IsLoading() const;
  // The text shown, without its markup.
  std::string PlainText() const;
  // The viewer's own edit actions: it is read-only, so only these two do anything.
  void Copy();
  void SelectAll();

  std::function<void(const std::string& url)> DocumentComplete;
  std::function<void(int32_t errorNumber, const std::string& message)> Error;
  std::function<void(const std::string& title)> TitleChanged;
  std::function<void(const std::string& url, int32_t percent)> DocumentProgressChanged;

private:
  struct Loading;
  void Arrived();
  void Show(const QByteArray& body, bool html, const std::string& url);
  void WatchWindow();

  std::unique_ptr<Loading> loading_;
  std::string title_;
  QObject* watcher_ = nullptr;
  QWidget* watchedWindow_ = nullptr;
};
