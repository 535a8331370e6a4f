#pragma once
// Every window is a single instance: made on first use by its class's accessor, its Open events
// raised then, and hidden, never destroyed, when closed, since a modal loop, a timer event or a
// hook may still refer to it. An accessor is one line, its maker a lambda of its own so that
// the window's constructor may stay private:
//
//   W& W::Instance() { return SingleWindow([] { return new W(); }); }

template <class Make>
auto& SingleWindow(Make make) {
  static auto* const window = [&make] {
    auto* made = make();
    made->RaiseOpenEvents();
    return made;
  }();
  return *window;
}
