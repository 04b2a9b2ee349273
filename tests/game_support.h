// Reading whole scripted games back in tests.
#pragma once

#include <string>

#include "host/scripted/memory_recorder.h"

namespace spiel::testing {

// Row r (from 1) of a snapshot, without its trailing blanks.
inline std::string row(const Snapshot& s, int r) {
  std::string text = s.rows.at(static_cast<size_t>(r - 1));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace spiel::testing
