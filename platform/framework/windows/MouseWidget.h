#pragma once
// For the platform only: a widget that passes its mouse events to the MouseEvents of its
// window or control. An event left unhandled goes on to the widget underneath. Base is the Qt
// widget class it is made of (a plain QWidget, or a QLabel for labels).

#include <QContextMenuEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

#include "MouseEvents.h"

template <class Base>
class MouseWidgetOf : public Base {
public:
  explicit MouseWidgetOf(MouseEvents* events, QWidget* parent = nullptr) : Base(parent), events_(events) {
    this->setMouseTracking(true);
  }

protected:
  void mousePressEvent(QMouseEvent* event) override { event->setAccepted(events_->HandleMouse(event)); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->setAccepted(events_->HandleMouse(event)); }
  void mouseMoveEvent(QMouseEvent* event) override { event->setAccepted(events_->HandleMouse(event)); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->setAccepted(events_->HandleMouse(event)); }
  // A contextual click is the control's when it hears the press (MouseDown); otherwise it goes
  // on to the window, whose contextual menu then shows.
  void contextMenuEvent(QContextMenuEvent* event) override { event->setAccepted(static_cast<bool>(events_->MouseDown)); }
  void enterEvent(QEnterEvent* event) override { events_->HandleEnterLeave(event); }
  void leaveEvent(QEvent* event) override { events_->HandleEnterLeave(event); }

private:
  MouseEvents* events_;
};

using MouseWidget = MouseWidgetOf<QWidget>;
