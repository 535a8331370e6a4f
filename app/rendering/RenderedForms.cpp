/*
 * Keeps a recency list of rendered forms, a hash index into its nodes and a running byte total,
 * which change together on every path. Keep adds at the front and evicts from the back; a new
 * pixel ratio empties everything.
 */
#include "RenderedForms.h"

#include <list>
#include <unordered_map>

namespace RenderedForms {
namespace {
struct Kept {
  const void* owner;
  int64_t bytes;
  std::function<void()> release;
};

// Most recently drawn first.
struct Ledger {
  std::list<Kept> order;
  std::unordered_map<const void*, std::list<Kept>::iterator> where;
  int64_t total = 0;
  double ratio = 1;
};

// Never destroyed: overlays held by the program's module state forget their forms after every
// static object has gone.
Ledger& TheLedger() {
  static Ledger* const ledger = new Ledger;
  return *ledger;
}
}  // namespace

void Keep(const void* owner, int64_t bytes, std::function<void()> release) {
  Ledger& ledger = TheLedger();
  // Dropping the old entry first counts an owner once: redrawn at 12 bytes after 10, it adds 2 to
  // the total.
  Forget(owner);
  ledger.order.push_front({owner, bytes, std::move(release)});
  ledger.where[owner] = ledger.order.begin();
  ledger.total += bytes;
  // The newest form stays even when it alone exceeds the budget.
  while (ledger.total > kBudgetBytes && ledger.order.size() > 1) {
    Kept oldest = std::move(ledger.order.back());
    ledger.order.pop_back();
    ledger.where.erase(oldest.owner);
    ledger.total -= oldest.bytes;
    // Called last, with the entry already unlinked, so a release that calls Forget finds nothing
    // to subtract twice.
    oldest.release();
  }
}

// Does not call release; the owner frees its own form.
void Forget(const void* owner) {
  Ledger& ledger = TheLedger();
  const auto found = ledger.where.find(owner);
  if (found == ledger.where.end()) return;
  ledger.total -= found->second->bytes;
  ledger.order.erase(found->second);
  ledger.where.erase(found);
}

int64_t KeptBytes() { return TheLedger().total; }

double PixelRatio() { return TheLedger().ratio; }

void SetPixelRatio(double ratio) {
  Ledger& ledger = TheLedger();
  if (ratio == ledger.ratio) return;
  ledger.ratio = ratio;
  // Moved out so that callbacks meet an already empty ledger, not the list being walked.
  std::list<Kept> kept = std::move(ledger.order);
  ledger.order.clear();
  ledger.where.clear();
  ledger.total = 0;
  for (Kept& form : kept) form.release();
}

AtPixelRatio::AtPixelRatio(double ratio) : before_(PixelRatio()) { SetPixelRatio(ratio); }

AtPixelRatio::~AtPixelRatio() { SetPixelRatio(before_); }

}  // namespace RenderedForms
