#pragma once
// A routine that runs each time ZizurBasic.SetLangage has set the texts of the language in
// force, for as long as its listener lives. The localisation writes into no window: menus and
// windows register here and take their own captions from the texts when told.

#include <cstdint>
#include <functional>

class LangageListener {
public:
  // Registers apply; it first runs at the next SetLangage.
  explicit LangageListener(std::function<void()> apply);
  ~LangageListener();
  LangageListener(const LangageListener&) = delete;
  LangageListener& operator=(const LangageListener&) = delete;

  // Runs every living listener once, in the order they were made. A listener made or removed
  // meanwhile is run or skipped accordingly.
  static void NotifyAll();

private:
  std::int64_t id_;
};
