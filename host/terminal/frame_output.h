// From the game's display to the bytes that bring the terminal up to date:
// the picture converted when it changed (at most kConversionsPerSecond times a
// second while the game animates), the frame composed, placed on the terminal
// (centred in a larger one, its text rows in one of 24 rows) and diffed
// against what the terminal shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/terminal/cell_renderer.h"
#include "host/terminal/frame.h"
#include "host/terminal/frame_writer.h"
#include "host/terminal/picture_converter.h"
#include "host/terminal/rate_limit.h"
#include "screen/display.h"

namespace spiel::term {

inline constexpr int64_t kConversionsPerSecond = 30;

// Where the frame stands on a terminal of `rows` x `columns`: in the middle
// of a larger one, the rows of viewFor in one of 24 rows.
FrameView placeFrame(const Display& display, int rows, int columns);

class FrameOutput {
 public:
  FrameOutput(SymbolSet symbols, WireFormat wire) : converter_(symbols), wire_(wire) {}

  void setSize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
  }
  // What the terminal shows is no longer known: the next update draws everything.
  void forget() {
    shownValid_ = false;
    composed_.reset();
  }

  // The bytes that make the terminal show `display` at `nowNs`; `complete`
  // converts a changed picture whatever the rate limit says. Empty when the
  // terminal already shows it.
  std::string update(const Display& display, int64_t nowNs, bool complete);

  // Whether update(display, atNs, false) would bring anything new: false
  // where the picture waits for its next conversion and nothing else changed.
  bool wouldWrite(const Display& display, int64_t atNs) const;
  // Whether the terminal shows an older picture than the display's.
  bool pictureBehind(const Display& display) const;
  // Where the last update put the frame.
  FrameView view() const { return shownView_; }

 private:
  // Everything a frame is composed from, so an unchanged one is not composed again.
  struct Sources {
    uint64_t picture = 0, cells = 0, palette = 0, layout = 0;
    bool typing = false, insertMode = false;
    Cursor cursor;
    FrameView view;
    friend bool operator==(const Sources&, const Sources&) = default;
  };

  Sources sourcesOf(const Display& display) const;

  PictureConverter converter_;
  WireFormat wire_;
  PictureCells picture_;
  std::optional<uint64_t> convertedPicture_;  // the page's pictureVersion at the last conversion
  RateLimit conversions_{kConversionsPerSecond};
  Frame shown_;
  FrameView shownView_;
  bool shownValid_ = false;
  std::optional<Sources> composed_;
  int rows_ = kFrameRows;
  int columns_ = kFrameColumns;
};

}  // namespace spiel::term
