#pragma once
// A shown window holding one control of the kind tested, opened as the program opens its
// windows, with the values the control reports collected.

#include <QApplication>

#include <string>
#include <vector>

#include "ScriptedServices.h"
#include "Window.h"

template <class Control>
struct ControlOnWindow {
  explicit ControlOnWindow(const std::string& name) : control(window.AddControl<Control>(name)) {
    window.RaiseOpenEvents();
    window.Show();
    QApplication::processEvents();
  }

  int Beeps() const { return static_cast<int>(Script().CallsOf("Beep").size()); }

  Window window;
  Control& control;
  std::vector<double> reported;
};
