/*
 * Runs a window as two nested Qt widgets: a frame, which is the top-level window, and a content
 * widget below the menu bar, whose area Left, Top, Width and Height describe. The frame passes its
 * Qt events to the Window, which lays out, follows the window manager, and raises the
 * application's events. Position and size setters go through SetGeometry and LayOut, and LayOut
 * raises Resized. ShowModal waits in an event loop of its own until FrameHidden ends it.
 */
#include "Window.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include "FileType.h"
#include "LiteralText.h"
#include "MenuBar.h"
#include "MouseWidget.h"
#include "Picture.h"
#include "PictureQt.h"
#include "PushButton.h"
#include "RaiseEvent.h"
#include "Screen.h"

namespace {
// The windows shown modally, innermost last.
std::vector<Window*>& ModalStack() {
  // One window can stand here more than once, when ShowModal is called again while it is already
  // running.
  static std::vector<Window*> stack;
  return stack;
}

std::vector<std::string> LocalFiles(const QMimeData* data) {
  std::vector<std::string> paths;
  // Dropped links that do not point to local files are left out.
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  return paths;
}
}  // namespace

class WindowFrame : public QWidget {
public:
  explicit WindowFrame(Window* window) : window_(window) {}

protected:
  void resizeEvent(QResizeEvent*) override {
    window_->LayOut();
    window_->FollowFrame();
  }
  // The window manager frames a window after it is shown, and moves it while doing so.
  void moveEvent(QMoveEvent*) override { window_->FollowFrame(); }
  void showEvent(QShowEvent*) override { window_->FollowFrame(); }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::ActivationChange) window_->ActivationChanged();
    QWidget::changeEvent(event);
  }
  void hideEvent(QHideEvent* event) override {
    // A spontaneous hide comes from the window system, as when minimising, and must not end the
    // modal loops.
    if (!event->spontaneous()) window_->FrameHidden();
  }
  void closeEvent(QCloseEvent* event) override {
    // Ignored so that Qt does not close the window itself; CloseBoxClicked decides and hides it.
    event->ignore();
    window_->CloseBoxClicked();
  }
  void keyPressEvent(QKeyEvent* event) override {
    // Keys get here when the focused widget has not used them, so a text area keeps its Return.
    const int key = event->key();
    const bool handled = (key == Qt::Key_Return || key == Qt::Key_Enter) ? window_->PressDefaultButton(false)
                         : key == Qt::Key_Escape                         ? window_->PressDefaultButton(true)
                                                                         : false;
    event->setAccepted(handled);
  }
  void dragEnterEvent(QDragEnterEvent* event) override {
    // One fitting file is enough to accept the drag; the drop then passes on just the fitting
    // ones.
    if (!window_->AcceptedFiles(LocalFiles(event->mimeData())).empty()) event->acceptProposedAction();
  }
  void dropEvent(QDropEvent* event) override {
    const auto paths = window_->AcceptedFiles(LocalFiles(event->mimeData()));
    if (paths.empty()) return;
    event->acceptProposedAction();
    RaiseEvent(window_->DropObject, paths);
  }

private:
  Window* window_;
};

class WindowContent : public MouseWidget {
public:
  WindowContent(Window* window, QWidget* parent) : MouseWidget(window, parent), window_(window) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (window_->hasBackColor_) {
      const Color c = window_->backColor_;
      painter.fillRect(rect(), QColor(c.Red, c.Green, c.Blue));
    }
    // Drawn after the back colour, which shows through where the picture is transparent.
    if (window_->backdrop_) painter.drawImage(0, 0, PictureQt::MaskedImage(*window_->backdrop_));
  }
  void contextMenuEvent(QContextMenuEvent* event) override {
    window_->ShowContextualMenu(event->x(), event->y(), event->globalX(), event->globalY());
  }

private:
  Window* window_;
};

// The content widget is a child of the frame, which must therefore exist first and deletes it in
// the end.
Window::Window() : frame_(std::make_unique<WindowFrame>(this)), content_(new WindowContent(this, frame_.get())) {
  SetGeometry(0, 0, 600, 400);
  reportedWidth_ = Width();
  reportedHeight_ = Height();
}

// Removes the window's entries, so that ShowModal does not find a destroyed window below a new
// one.
Window::~Window() { std::erase(ModalStack(), this); }

QWidget* Window::FrameWidget() const { return frame_.get(); }
QWidget* Window::ContentWidget() const { return content_; }

// Uses the size hint, which is known before the bar has been laid out.
int32_t Window::MenuBarHeight() const { return qtMenuBar_ ? qtMenuBar_->sizeHint().height() : 0; }

int32_t Window::Left() const { return frame_->geometry().x(); }
// The content starts below the bar: with the frame's inside at y 100 and a bar of 24, Top is 124.
int32_t Window::Top() const { return frame_->geometry().y() + MenuBarHeight(); }
int32_t Window::Width() const { return content_->width(); }
int32_t Window::Height() const { return content_->height(); }
void Window::SetLeft(int32_t left) {
  // Tells Show not to centre the window. Setting only the size leaves it to be centred.
  placed_ = true;
  SetGeometry(left, Top(), Width(), Height());
}

void Window::SetTop(int32_t top) {
  placed_ = true;
  SetGeometry(Left(), top, Width(), Height());
}

void Window::SetWidth(int32_t width) { SetGeometry(Left(), Top(), width, Height()); }
void Window::SetHeight(int32_t height) { SetGeometry(Left(), Top(), Width(), height); }

// Qt sends no resize event to a hidden window until it is shown: the layout is done here at
// once, and again (to no effect) when the event comes.
void Window::SetGeometry(int32_t left, int32_t top, int32_t width, int32_t height) {
  const int32_t bar = MenuBarHeight();
  // A fixed size is both minimum and maximum, so it must change first or Qt would hold the frame
  // at the old size.
  if (!resizable_) frame_->setFixedSize(std::max(width, 0), std::max(height, 0) + bar);
  // The reverse of Top and Height: top 124 and height 400 with a bar of 24 give a frame at y 100,
  // 424 high.
  frame_->setGeometry(left, top - bar, std::max(width, 0), std::max(height, 0) + bar);
  LayOut();
}

void Window::LayOut() {
  const int32_t bar = MenuBarHeight();
  if (qtMenuBar_) qtMenuBar_->setGeometry(0, 0, frame_->width(), bar);
  content_->setGeometry(0, bar, frame_->width(), std::max(frame_->height() - bar, 0));
  if (Width() == reportedWidth_ && Height() == reportedHeight_) return;
  // Stored before the event, so that a Resized handler that sets the size again is compared with
  // the new size and an unchanged size ends the recursion.
  reportedWidth_ = Width();
  reportedHeight_ = Height();
  RaiseEvent(Resized);
}

void Window::PlaceFrame(int32_t left, int32_t top, int32_t width, int32_t height) {
  placed_ = true;
  framePlacement_ = true;
  const int32_t rect[4] = {left, top, width, height};
  std::copy(std::begin(rect), std::end(rect), frameRect_);
  // Margins of -1 match no ordinary frame, so the FollowFrame below places the window even when
  // its margins are still 0.
  std::fill(std::begin(placedMargins_), std::end(placedMargins_), -1);
  FollowFrame();
}

// Fits the window, title bar and borders included, into the rectangle given to PlaceFrame. The
// margins are known only once the window manager has framed the window, so move, resize and show
// events call this again until that has happened.
void Window::FollowFrame() {
  if (!framePlacement_) return;
  const QRect outer = frame_->frameGeometry();
  const QRect inner = frame_->geometry();
  const int32_t margins[4] = {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                              outer.bottom() - inner.bottom()};
  // Placed once for each frame: the user's own moves and resizes are left alone, and once the
  // window manager has framed the shown window, what it does later (maximising) is its own.
  if (std::equal(std::begin(margins), std::end(margins), placedMargins_)) return;
  // Stored before moving and resizing, since those send events that come back here and must find
  // the margins unchanged.
  std::copy(std::begin(margins), std::end(margins), placedMargins_);
  const bool inFrame = std::any_of(std::begin(margins), std::end(margins), [](int32_t m) { return m > 0; });
  // From here on later events return at the top.
  if (inFrame && frame_->isVisible()) framePlacement_ = false;
  // An outer rectangle of 800 x 600 with margins of 1, 30, 1 and 1 leaves 798 x 569 inside, menu
  // bar included.
  const int32_t width = std::max(frameRect_[2] - margins[0] - margins[2], 0);
  const int32_t height = std::max(frameRect_[3] - margins[1] - margins[3], 0);
  // move() places a window's frame, resize() its inside.
  frame_->move(frameRect_[0], frameRect_[1]);
  if (!resizable_) frame_->setFixedSize(width, height);
  frame_->resize(width, height);
  LayOut();
  if (inFrame) RaiseEvent(Framed);
}

// A window that is not resizable is held at its size instead.
void Window::SetMinimumSize(int32_t width, int32_t height) {
  // The caller's size is for the content, so the bar's height is added.
  if (resizable_) frame_->setMinimumSize(width, height + MenuBarHeight());
}

void Window::SetMaximumSize(int32_t width, int32_t height) {
  if (resizable_) frame_->setMaximumSize(width, height + MenuBarHeight());
}

void Window::SetFrame(WindowFrameKind kind) {
  frameKind_ = kind;
  ApplyWindowFlags();
}

void Window::SetCloseBox(bool shown) {
  closeBox_ = shown;
  // Until a box has been set, the frame kind keeps Qt's default boxes; after that the three fields
  // decide for all of them.
  boxesChosen_ = true;
  ApplyWindowFlags();
}

void Window::SetMinimizeBox(bool shown) {
  minimizeBox_ = shown;
  boxesChosen_ = true;
  ApplyWindowFlags();
}

void Window::SetMaximizeBox(bool shown) {
  maximizeBox_ = shown;
  boxesChosen_ = true;
  ApplyWindowFlags();
}

void Window::ApplyWindowFlags() {
  Qt::WindowFlags flags;
  switch (frameKind_) {
    case WindowFrameKind::Document: flags = Qt::Window; break;
    case WindowFrameKind::MovableModal: flags = Qt::Dialog; break;
    case WindowFrameKind::PlainBox: flags = Qt::Window | Qt::FramelessWindowHint; break;
    case WindowFrameKind::Floating: flags = Qt::Tool; break;
    case WindowFrameKind::GlobalFloating: flags = Qt::Tool | Qt::WindowStaysOnTopHint; break;
  }
  if (boxesChosen_ && frameKind_ != WindowFrameKind::PlainBox) {
    // The customize hint turns off Qt's default title bar, so the title and each wanted box must
    // be named. A plain box has no title bar and skips this.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox_) flags |= Qt::WindowCloseButtonHint;
    if (minimizeBox_) flags |= Qt::WindowMinimizeButtonHint;
    if (maximizeBox_) flags |= Qt::WindowMaximizeButtonHint;
  }
  // Qt hides a shown window when its flags change, so it has to be shown again afterwards.
  frame_->setWindowFlags(flags);
}

void Window::SetResizable(bool resizable) {
  resizable_ = resizable;
  if (resizable) {
    // Lifts the limits that setFixedSize left, and with them any set through SetMinimumSize or
    // SetMaximumSize.
    frame_->setMinimumSize(0, 0);
    frame_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  } else {
    frame_->setFixedSize(frame_->size());
  }
}

std::string Window::Title() const { return title_; }
void Window::SetTitle(const std::string& title) {
  title_ = title;
  frame_->setWindowTitle(LiteralTitle(title));
}

bool Window::Visible() const { return frame_->isVisible(); }

void Window::SetVisible(bool visible) {
  if (visible) Show();
  else Hide();
}

void Window::CentreOnMainScreen() {
  const Screen main(0);
  // On an available width of 1920 starting at 0, a window 600 wide gets left 660.
  const int32_t left = main.AvailableLeft + (main.AvailableWidth - Width()) / 2;
  const int32_t top = main.AvailableTop + (main.AvailableHeight - Height()) / 2;
  const int32_t highest = main.AvailableTop + MenuBarHeight();
  // A window larger than the screen would start outside it; its top left corner is kept inside,
  // with room for the menu bar above the content.
  SetGeometry(std::max(left, main.AvailableLeft), std::max(top, highest), Width(), Height());
}

void Window::Show() {
  if (!placed_) {
    CentreOnMainScreen();
    placed_ = true;
  }
  // Done before show(), and not for a window already visible, which keeps the owner it has.
  if (frameKind_ == WindowFrameKind::Floating && !frame_->isVisible()) FloatOverActiveWindow();
  if (frame_->isVisible()) frame_->raise();
  frame_->show();
  frame_->activateWindow();
  // Qt keeps a hidden window as its focus window and then ignores the platform's activation
  // when the window is shown again: it is made the active window here.
  if (QGuiApplication::focusWindow() == frame_->windowHandle() && !frame_->isActiveWindow()) {
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(frame_.get());
    QT_WARNING_POP
  }
}

// A floating window belongs to the window it is shown over: transient for it, it stays above
// it when the user clicks there. Dialogs pass, and with them the window goes.
void Window::FloatOverActiveWindow() {
  QWidget* active = QApplication::activeWindow();
  if (!active || active == frame_.get() || active->windowType() != Qt::Window) return;
  // Asking for the id makes Qt create the native window; until then windowHandle() is null.
  frame_->winId();
  frame_->windowHandle()->setTransientParent(active->windowHandle());
}

// Shows the window and returns after it has been hidden. A call while it is visible adds another
// loop without touching modality or owner.
void Window::ShowModal() {
  if (!frame_->isVisible()) {
    // Set while hidden, because Qt applies a change of modality only when the window is next
    // shown.
    frame_->setWindowModality(Qt::ApplicationModal);
    // Finds the innermost other modal window, which becomes the owner so that this one stays above
    // it.
    const auto below = std::find_if(ModalStack().rbegin(), ModalStack().rend(), [this](Window* w) { return w != this; });
    if (below != ModalStack().rend()) {
      frame_->winId();
      frame_->windowHandle()->setTransientParent((*below)->frame_->windowHandle());
    }
  }
  QEventLoop loop;
  ModalStack().push_back(this);
  modalLoops_.push_back(&loop);
  // A destructor does the clearing up, so it also happens when an exception leaves Show or the
  // loop.
  struct Unwind {
    Window* window;
    QEventLoop* loop;
    ~Unwind() {
      std::erase(window->modalLoops_, loop);
      auto& stack = ModalStack();
      // base() of a reverse iterator points one past its element, so the step back removes the
      // window's innermost entry and leaves outer ones.
      stack.erase(std::find(stack.rbegin(), stack.rend(), window).base() - 1);
      // A window still visible keeps its modality for an outer ShowModal.
      if (!window->frame_->isVisible()) window->frame_->setWindowModality(Qt::NonModal);
    }
  } unwind{this, &loop};
  Show();
  // An event handler may have hidden the window during Show. The loop's exit has then already been
  // asked for, and exec() would wait without end.
  if (frame_->isVisible()) loop.exec();
}

void Window::Hide() { frame_->hide(); }
void Window::Close() { Hide(); }

// Every modal loop of the window ends when it hides; nested ones return innermost first.
void Window::FrameHidden() {
  for (QEventLoop* loop : modalLoops_) loop->exit();
  if (active_) {
    // Cleared before raising, so that an activation change that Qt reports afterwards finds
    // nothing new and Deactivate comes once.
    active_ = false;
    RaiseEvent(Deactivate);
  }
  RaiseEvent(Hidden);
}

void Window::ActivationChanged() {
  // active_ is the state last reported; a signal that does not change it raises nothing.
  if (frame_->isActiveWindow() == active_) return;
  active_ = !active_;
  if (active_) {
    // The controls learn of the activation before the window's own Activate.
    controls_.RaiseActivate();
    RaiseEvent(Activate);
  } else {
    RaiseEvent(Deactivate);
  }
}

void Window::CloseBoxClicked() {
  // A true answer keeps the window open. Close() hides without asking.
  if (RaiseQuestion(CancelClose, false)) return;
  Hide();
}

// Pushes the first visible, enabled button that is marked Cancel or Default, as asked. With none
// the result is false and the key stays unaccepted.
bool Window::PressDefaultButton(bool cancel) {
  for (const auto& control : controls_.All()) {
    auto* button = dynamic_cast<PushButton*>(control.get());
    if (button && (cancel ? button->Cancel() : button->Default()) && button->Visible() && button->Enabled()) {
      button->Push();
      return true;
    }
  }
  return false;
}

void Window::SetHasBackColor(bool has) {
  hasBackColor_ = has;
  content_->update();
}

void Window::SetBackColor(Color color) {
  backColor_ = color;
  content_->update();
}

void Window::SetBackdrop(std::shared_ptr<Picture> backdrop) {
  backdrop_ = std::move(backdrop);
  content_->update();
}

void Window::SetMenuBar(std::shared_ptr<::MenuBar> bar) {
  delete qtMenuBar_;
  // Cleared at once, since MenuBarHeight and LayOut read it.
  qtMenuBar_ = nullptr;
  const int32_t width = Width();
  const int32_t height = Height();
  menuBar_ = std::move(bar);
  if (menuBar_) {
    auto* qtBar = new QMenuBar(frame_.get());
    // Keeps the bar inside the window also on platforms with a shared menu bar, as the layout
    // reserves room for it.
    qtBar->setNativeMenuBar(false);
    qtBar->show();
    menuBar_->ShowIn(qtBar);
    qtMenuBar_ = qtBar;
  }
  // Keeps the frame's y and the content's size, so the frame grows downwards: 400 of content and a
  // new bar of 24 make it 424 high.
  SetGeometry(Left(), frame_->geometry().y() + MenuBarHeight(), width, height);
}

void Window::AcceptFileDrop(const FileType& type) {
  // Each call replaces the types accepted before. ".png; JPG" becomes "png" and "JPG".
  dropExtensions_.clear();
  for (const QString& extension : QString::fromStdString(type.Extensions).split(';', Qt::SkipEmptyParts)) {
    QString clean = extension.trimmed();
    if (clean.startsWith('.')) clean.remove(0, 1);
    dropExtensions_.push_back(clean.toStdString());
  }
  frame_->setAcceptDrops(true);
}

std::vector<std::string> Window::AcceptedFiles(const std::vector<std::string>& paths) const {
  std::vector<std::string> accepted;
  for (const std::string& path : paths) {
    const QString suffix = QFileInfo(QString::fromStdString(path)).suffix();
    // An empty list takes any file. Otherwise the part after the last dot decides, without regard
    // to case: "a.tar.gz" counts as "gz".
    const bool ofType = dropExtensions_.empty() || std::any_of(dropExtensions_.begin(), dropExtensions_.end(), [&](const std::string& e) {
                          return suffix.compare(QString::fromStdString(e), Qt::CaseInsensitive) == 0;
                        });
    if (ofType) accepted.push_back(path);
  }
  return accepted;
}

void Window::RaiseOpenEvents() {
  // The controls are opened first, so the window's Open handler finds them ready to use.
  controls_.RaiseOpen();
  RaiseEvent(Open);
}
