// Which page the window shows, so that a wait for keys draws only when
// something changed. A show that failed (a lost texture, a renderer being
// reset) leaves the page due, to be drawn again until a show succeeds.
#pragma once

#include <optional>

#include "host/page_image.h"

namespace spiel {

class ShownPage {
 public:
  bool due(const PageVersion& now) const { return lost_ || !shown_ || *shown_ != now; }
  void showed(const PageVersion& version, bool succeeded) {
    if (succeeded) shown_ = version;
    lost_ = !succeeded;
  }
  // The window's contents are gone (exposed, resized, fullscreen toggled).
  void lose() { lost_ = true; }
  // Whether the page shown has to be drawn again, whatever comes next.
  bool lost() const { return lost_; }

 private:
  std::optional<PageVersion> shown_;
  bool lost_ = false;
};

}  // namespace spiel
