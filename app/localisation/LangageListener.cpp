#include "LangageListener.h"

#include <map>
#include <utility>

namespace {
// Keyed by the order of making, so a notification can go on from where it was after a
// listener has added or removed another one.
std::map<std::int64_t, std::function<void()>>& Listeners() {
  static std::map<std::int64_t, std::function<void()>> listeners;
  return listeners;
}

std::int64_t nextId = 0;
}  // namespace

LangageListener::LangageListener(std::function<void()> apply) : id_(nextId++) {
  Listeners().emplace(id_, std::move(apply));
}

LangageListener::~LangageListener() { Listeners().erase(id_); }

void LangageListener::NotifyAll() {
  auto& listeners = Listeners();
  for (auto at = listeners.begin(); at != listeners.end();) {
    const std::int64_t id = at->first;
    // A copy: the listener may remove itself while it runs.
    const std::function<void()> apply = at->second;
    apply();
    at = listeners.upper_bound(id);
  }
}
