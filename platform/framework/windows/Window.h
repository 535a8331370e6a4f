#pragma once
// A window. Left, Top, Width and Height are its content area, below its menu bar; setting the
// size raises Resized at once, also while the window is hidden. ShowModal runs an event loop
// of its own until the window is hidden (by code or by its close box), and may be entered
// again for the same window while an outer ShowModal of it still runs; modal windows stack,
// each transient for the one below. The close box asks CancelClose, then hides the window:
// windows are hidden, never destroyed, when closed. Activate is raised each time the window
// becomes the active window. A window that code has not placed (Left, Top, PlaceFrame) opens
// centred on the main screen's available area, never above or left of it; the user's moves are
// kept from then on.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Color.h"
#include "ContextualMenuEvents.h"
#include "ControlHost.h"
#include "MouseEvents.h"
#include "RectControl.h"

class FileType;
class MenuBar;
class MenuItem;
class Picture;
class QEventLoop;
class QWidget;
class WindowFrame;
class WindowContent;

// Floating windows stay above the program's other windows; GlobalFloating ones above every
// window.
enum class WindowFrameKind { Document, MovableModal, PlainBox, Floating, GlobalFloating };

class Window : public MouseEvents, public ContextualMenuEvents, public ControlHost {
public:
  Window();
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  int32_t Left() const;
  int32_t Top() const;
  int32_t Width() const;
  int32_t Height() const;
  void SetLeft(int32_t left);
  void SetTop(int32_t top);
  void SetWidth(int32_t width);
  void SetHeight(int32_t height);
  // Puts the whole window, its title bar, borders and menu bar included, in that rectangle of
  // the screen; the content area takes what they leave. The title bar and borders are the
  // window manager's, measured once it has framed the window: until then the window is placed
  // as if it had none, and it is placed again when they are known (or change), whether it was
  // placed hidden or shown.
  void PlaceFrame(int32_t left, int32_t top, int32_t width, int32_t height);
  void SetMinimumSize(int32_t width, int32_t height);
  void SetMaximumSize(int32_t width, int32_t height);
  void SetFrame(WindowFrameKind kind);
  // The boxes of the title bar; until one is set the frame kind's own boxes are shown.
  void SetCloseBox(bool shown);
  void SetMinimizeBox(bool shown);
  void SetMaximizeBox(bool shown);
  // A window that is not resizable keeps the size code gives it; the user cannot change it.
  bool Resizable() const { return resizable_; }
  void SetResizable(bool resizable);

  std::string Title() const;
  void SetTitle(const std::string& title);

  bool Visible() const;
  void SetVisible(bool visible);
  void Show();
  // Returns when the window has been hidden.
  void ShowModal();
  void Hide();
  // Hides the window, as its close box does once CancelClose lets it.
  void Close();

  bool HasBackColor() const { return hasBackColor_; }
  void SetHasBackColor(bool has);
  Color BackColor() const { return backColor_; }
  void SetBackColor(Color color);
  std::shared_ptr<Picture> Backdrop() const { return backdrop_; }
  void SetBackdrop(std::shared_ptr<Picture> backdrop);

  std::shared_ptr<::MenuBar> MenuBar() const { return menuBar_; }
  void SetMenuBar(std::shared_ptr<::MenuBar> bar);

  // Lets files of that type be dropped on the window (any file when the type has no
  // extensions); a drop raises DropObject with their absolute paths.
  void AcceptFileDrop(const FileType& type);


  // Called once by the window's accessor when it has built the window: raises the Open
  // events, the controls' (children before their container, in creation order) then the
  // window's.
  void RaiseOpenEvents();

  std::function<void()> Open;
  std::function<void()> Activate;
  std::function<void()> Deactivate;
  // Raised each time the window has been hidden, by code or by its close box.
  std::function<void()> Hidden;
  std::function<void()> Resized;
  // Raised when a window that PlaceFrame placed has been placed inside the window manager's
  // frame (after the Resized this raises): once the frame is known, at once when it already is.
  std::function<void()> Framed;
  // True keeps the window open.
  std::function<bool(bool appQuitting)> CancelClose;
  std::function<void(const std::vector<std::string>& paths)> DropObject;

  // For the platform and its tests: the top-level widget and the content widget below the
  // menu bar, in which the controls lie.
  QWidget* FrameWidget() const;
  QWidget* ContentWidget() const;

private:
  friend class WindowFrame;
  friend class WindowContent;

  void SetGeometry(int32_t left, int32_t top, int32_t width, int32_t height);
  // The place of a window that code has not placed, at its present size.
  void CentreOnMainScreen();
  // Places the window in the rectangle PlaceFrame asked for when the window manager's frame has
  // changed since it was last placed.
  void FollowFrame();
  void ApplyWindowFlags();
  void FloatOverActiveWindow();
  int32_t MenuBarHeight() const;
  void LayOut();
  void ActivationChanged();
  void FrameHidden();
  void CloseBoxClicked();
  bool PressDefaultButton(bool cancel);
  std::vector<std::string> AcceptedFiles(const std::vector<std::string>& paths) const;
  QWidget* HostWidget() const override { return ContentWidget(); }

  std::unique_ptr<WindowFrame> frame_;
  WindowContent* content_;
  QWidget* qtMenuBar_ = nullptr;
  std::shared_ptr<::MenuBar> menuBar_;
  std::shared_ptr<Picture> backdrop_;
  std::string title_;
  bool hasBackColor_ = false;
  Color backColor_ = Color::FromHex(0xFFFFFF);
  int32_t reportedWidth_ = 0;
  int32_t reportedHeight_ = 0;
  bool active_ = false;
  WindowFrameKind frameKind_ = WindowFrameKind::Document;
  bool boxesChosen_ = false;
  bool closeBox_ = true;
  bool minimizeBox_ = true;
  bool maximizeBox_ = true;
  bool resizable_ = true;
  // Code has given the window its place, or it has been shown at the default one.
  bool placed_ = false;
  std::vector<QEventLoop*> modalLoops_;
  std::vector<std::string> dropExtensions_;
  // What PlaceFrame asked for, and the frame's margins (left, top, right, bottom) it was last
  // placed with.
  bool framePlacement_ = false;
  int32_t frameRect_[4] = {0, 0, 0, 0};
  int32_t placedMargins_[4] = {-1, -1, -1, -1};
};
