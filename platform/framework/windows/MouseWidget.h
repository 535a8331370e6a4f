#pragma once
// For the platform only: a widget that passes its mouse events to the MouseEvents of its
// window or control. An event left unhandled goes on to the widget underneath.

#include <QMouseEvent>
#include <QWidget>

#include "MouseEvents.h"

class MouseWidget : public QWidget {
public:
  explicit MouseWidget(MouseEvents* events, QWidget* parent = nullptr) : QWidget(parent), events_(events) {
    setMouseTracking(true);
  }

protected:
  void mousePressEvent(QMouseEvent* event) override { event->setAccepted(events_->HandleMouse(event)); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->setAccepted(events_->HandleMouse(event)); }
  void mouseMoveEvent(QMouseEvent* event) override { event->setAccepted(events_->HandleMouse(event)); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->setAccepted(events_->HandleMouse(event)); }
  void enterEvent(QEnterEvent* event) override { events_->HandleEnterLeave(event); }
  void leaveEvent(QEvent* event) override { events_->HandleEnterLeave(event); }

private:
  MouseEvents* events_;
};
