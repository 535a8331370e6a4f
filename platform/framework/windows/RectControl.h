#pragma once
// A control that shows on a window: position and size, state, help tag, text style and the
// focus events. Left and Top are in the coordinates of the window or container that holds
// the control, also for a control inside a group box.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Color.h"
#include "Control.h"

class QWidget;

// The pointer shown over a control.
enum class MouseCursor { StandardPointer, FingerPointer };

class RectControl : public Control {
public:
  ~RectControl() override;

  int32_t Left() const;
  int32_t Top() const;
  int32_t Width() const;
  int32_t Height() const;
  void SetLeft(int32_t left);
  void SetTop(int32_t top);
  void SetWidth(int32_t width);
  void SetHeight(int32_t height);

  bool Enabled() const;
  void SetEnabled(bool enabled);
  bool Visible() const;
  void SetVisible(bool visible);
  // Shows only the part of the control from its top-left corner that is width x height (the
  // rest shows what lies beneath); a part as large as the control shows all of it.
  void ShowOnly(int32_t width, int32_t height);
  std::string HelpTag() const { return helpTag_; }
  void SetHelpTag(const std::string& tag);

  // The text style of controls that show text. "System" is the application's default
  // family; sizes are pixels, 0 the default size.
  std::string TextFont() const { return textFont_; }
  void SetTextFont(const std::string& name);
  double TextSize() const { return textSize_; }
  void SetTextSize(double size);
  bool Bold() const;
  void SetBold(bool bold);
  bool Italic() const;
  void SetItalic(bool italic);
  bool Underline() const;
  void SetUnderline(bool underline);
  Color TextColor() const { return textColor_; }
  void SetTextColor(Color color);

  ::MouseCursor MouseCursor() const { return cursor_; }
  void SetMouseCursor(::MouseCursor cursor);

  void SetFocus();
  // Whether the window that holds the control is the active window. Focus also leaves a
  // control when its window is deactivated or hidden; then this is already false.
  bool WindowIsActive() const;
  // Redraws the control; a canvas also runs its Paint event.
  virtual void Refresh();

  std::function<void()> GotFocus;
  std::function<void()> LostFocus;

  // For the platform and its tests: the Qt widget behind the control.
  QWidget* Widget() const;
  // For the platform: puts the widget into its window or container and shows it.
  void PlaceInto(QWidget* parent);

protected:
  // Takes over a new widget without a parent.
  explicit RectControl(QWidget* widget);
  // After every change of the size, made by code or by Qt.
  virtual void SizeChanged() {}

private:
  void ApplyFont();
  QWidget* Origin() const;

  struct QtParts;
  std::unique_ptr<QtParts> qt_;
  std::string textFont_ = "System";
  double textSize_ = 0;
  std::string helpTag_;
  Color textColor_;
  ::MouseCursor cursor_ = ::MouseCursor::StandardPointer;
};
