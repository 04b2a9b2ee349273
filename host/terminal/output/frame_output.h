// From the game's display to the bytes that bring the terminal up to date:
// the picture converted when it changed (at most kConversionsPerSecond times a
// second while the game animates), the frame composed, placed on the terminal
// (centred in a larger one, its text rows in one of 24 rows) and diffed
// against what the terminal shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/terminal/output/frame.h"
#include "host/terminal/output/frame_writer.h"
#include "host/terminal/output/rate_limit.h"
#include "host/terminal/picture/cell_renderer.h"
#include "host/terminal/picture/picture_converter.h"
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
  // The next display is another page: its picture is converted afresh.
  void forgetPicture() {
    convertedPicture_.reset();
    forget();
  }

  // The bytes that make the terminal show `display` at `nowNs`; `complete`
  // converts a changed picture whatever the rate limit says. Empty when the
  // terminal already shows it. They leave the terminal's cursor (hidden, as
  // the game draws its own) at the answer's place, cursorAt.
  std::string update(const Display& display, int64_t nowNs, bool complete);

  // The cursor to the cell of the display's cursor, where the answer is
  // typed and the next text goes (past the last column: the last one), so
  // that a screen reader that follows it reads the question, not the
  // picture; in the frame's place of the last update.
  std::string cursorAt(const Display& display) const;

  // Whether update(display, atNs, false) would bring anything new: false
  // where the picture waits for its next conversion and nothing else changed.
  bool wouldWrite(const Display& display, int64_t atNs) const;
  // Whether the terminal shows an older picture than the display's.
  bool pictureBehind(const Display& display) const;
  // When update(display, t, false) brings a picture that waits for its next
  // conversion; empty when none waits.
  std::optional<int64_t> pictureDueAt(const Display& display) const {
    if (!pictureBehind(display)) return std::nullopt;
    return conversions_.dueAt();
  }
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
  // The cells of the picture converted since the frame was last composed.
  CellMask pictureChanges_;
  RateLimit conversions_{kConversionsPerSecond};
  // The frame as last composed; once it is written, what the terminal shows.
  Frame shown_;
  FrameView shownView_;
  bool shownValid_ = false;
  std::optional<Sources> composed_;
  int rows_ = kFrameRows;
  int columns_ = kFrameColumns;
};

}  // namespace spiel::term
