/*
 * Builds one dialog that holds the widgets of every page and changes page by showing some and
 * hiding others. ShowPage() sets the texts, visibility and default button, then brings the window
 * to the front; SetProgress() moves the bar in between. Choosing Download only calls
 * DownloadChosen and leaves the window open, while the other buttons, Escape and the close box end
 * in reject(). A filter on the whole application watches for plain windows that open later, so
 * that this one can be put above them.
 */
#include "UpdaterWindow.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QWindow>
#include <QVBoxLayout>

#include "TextBrowserLoadingNothing.h"

namespace {

QPushButton* Button(const char* name, QHBoxLayout& row) {
  auto* button = new QPushButton;
  button->setObjectName(QLatin1String(name));
  // In a dialog a push button would otherwise become the default when it gets the focus; here
  // ShowPage() alone chooses it.
  button->setAutoDefault(false);
  row.addWidget(button);
  return button;
}

const char* PageName(UpdaterWindow::Page page) {
  switch (page) {
    case UpdaterWindow::Page::Checking: return "checking";
    case UpdaterWindow::Page::UpToDate: return "upToDate";
    case UpdaterWindow::Page::Available: return "available";
    case UpdaterWindow::Page::Downloading: return "downloading";
    case UpdaterWindow::Page::Failed: return "failed";
  }
  return "";
}

}  // namespace

// Release notes come from the network: shown as sent, they load nothing they name.
UpdaterWindow::UpdaterWindow()
    : headline_(new QLabel), detail_(new QLabel), notes_(new TextBrowserLoadingNothing), progress_(new QProgressBar) {
  setObjectName(QStringLiteral("PlumaroUpdaterWindow"));
  setModal(false);
  setMinimumWidth(420);
  QFont bold = headline_->font();
  bold.setBold(true);
  headline_->setFont(bold);
  headline_->setWordWrap(true);
  detail_->setWordWrap(true);
  // A QLabel guesses the format unless told. As plain text, any markup in a filled-in version,
  // address or message is shown literally.
  detail_->setTextFormat(Qt::PlainText);
  headline_->setTextFormat(Qt::PlainText);
  notes_->setMinimumHeight(160);
  progress_->setTextVisible(false);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  later_ = Button("Later", *buttons);
  download_ = Button("Download", *buttons);
  cancel_ = Button("Cancel", *buttons);
  ok_ = Button("OK", *buttons);

  // The widgets were created without a parent; this layout makes them children of the window,
  // which then deletes them.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(headline_);
  layout->addWidget(detail_);
  layout->addWidget(notes_);
  layout->addWidget(progress_);
  layout->addLayout(buttons);

  connect(download_, &QPushButton::clicked, this, [this] {
    if (DownloadChosen) DownloadChosen();
  });
  for (QPushButton* leave : {later_, cancel_, ok_}) connect(leave, &QPushButton::clicked, this, [this] { reject(); });
  qApp->installEventFilter(this);
}

bool UpdaterWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && isVisible() && watched != this && watched->isWidgetType()) {
    const auto* shown = static_cast<QWidget*>(watched);
    // Plain windows only: a dialog or message box that opens meanwhile stays in front. Being
    // its transient keeps this window above it without the window owning it; the desktop
    // learns of a new transient parent when the window is shown again.
    if (shown->isWindow() && shown->windowType() == Qt::Window && !shown->isModal() && shown->windowHandle() &&
        windowHandle() && windowHandle()->transientParent() != shown->windowHandle()) {
      // hide() and not reject(): the window is only shown afresh, and Dismissed must not be called
      // for that.
      hide();
      windowHandle()->setTransientParent(shown->windowHandle());
      show();
      raise();
      activateWindow();
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Window managers keep a window above another only when it is transient for it. Dialogs are
// passed over: the window must not go with them.
void UpdaterWindow::FloatOverActiveWindow() {
  QWidget* active = QApplication::activeWindow();
  if (isVisible() || !active || active == this || active->windowType() != Qt::Window) return;
  // Forces the native window into being; before the first show windowHandle() would be null on the
  // next line.
  winId();
  windowHandle()->setTransientParent(active->windowHandle());
}

void UpdaterWindow::ShowPage(Page page, const UpdaterTexts& texts, const QString& headline, const QString& detail,
                             const QString& notes) {
  setProperty("page", QLatin1String(PageName(page)));
  setWindowTitle(Text(texts.WindowTitle));
  download_->setText(Text(texts.Download));
  later_->setText(Text(texts.Later));
  ok_->setText(Text(texts.OK));
  cancel_->setText(Text(texts.Cancel));

  headline_->setText(headline);
  detail_->setText(detail);
  detail_->setVisible(!detail.isEmpty());
  const bool available = page == Page::Available;
  // Plain text put through setHtml() would lose its line breaks, so the form is guessed from the
  // content.
  if (Qt::mightBeRichText(notes)) notes_->setHtml(notes);
  else notes_->setPlainText(notes);
  notes_->setVisible(available && !notes.isEmpty());
  const bool working = page == Page::Checking || page == Page::Downloading;
  progress_->setVisible(working);
  progress_->setRange(0, page == Page::Checking ? 0 : 100);  // a busy bar while checking
  progress_->setValue(0);
  download_->setVisible(available);
  later_->setVisible(available);
  cancel_->setVisible(working);
  ok_->setVisible(page == Page::UpToDate || page == Page::Failed);
  (available ? download_ : working ? cancel_ : ok_)->setDefault(true);

  adjustSize();
  // Has to come before show(): it does nothing once the window is visible, so a page change in an
  // open window keeps the parent it has.
  FloatOverActiveWindow();
  show();
  raise();
  activateWindow();
}

void UpdaterWindow::SetProgress(int percent) { progress_->setValue(std::clamp(percent, 0, 100)); }

void UpdaterWindow::reject() {
  // Hidden before the callback runs, so a handler that calls ShowPage() is not undone by a later
  // hide().
  hide();
  if (Dismissed) Dismissed();
}
