#pragma once
// Picks one of a text table's three languages by interface language index.

#include <cstdint>

// The table of interface language 0 (English), 1 (French) or 2 (German); nullptr for any
// other index, which has no texts.
template <class Table>
const Table* TableForLangage(std::int32_t langage, const Table& english, const Table& french,
                             const Table& german) {
  switch (langage) {
    case 0: return &english;
    case 1: return &french;
    case 2: return &german;
    default: return nullptr;
  }
}
