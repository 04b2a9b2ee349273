#include "host/terminal/output/frame_output.h"

#include <algorithm>

#include "host/terminal/picture/monochrome.h"

namespace spiel::term {

FrameView placeFrame(const Display& display, int rows, int columns) {
  FrameView view = viewFor(display, rows);
  view.top = std::max(0, (rows - kFrameRows) / 2);
  view.left = std::max(0, (columns - kFrameColumns) / 2);
  return view;
}

bool FrameOutput::pictureBehind(const Display& display) const {
  return display.mode() != DisplayMode::Text &&
         (!convertedPicture_ || *convertedPicture_ != display.pictureVersion());
}

FrameOutput::Sources FrameOutput::sourcesOf(const Display& display) const {
  return Sources{convertedPicture_.value_or(0), display.cellVersion(), display.paletteVersion(),
                 display.layoutVersion(), display.typing(), display.insertMode(), display.cursor(),
                 placeFrame(display, rows_, columns_)};
}

bool FrameOutput::wouldWrite(const Display& display, int64_t atNs) const {
  if (pictureBehind(display) && conversions_.due(atNs)) return true;
  return !shownValid_ || composed_ != sourcesOf(display);
}

std::string FrameOutput::update(const Display& display, int64_t nowNs, bool complete) {
  if (pictureBehind(display) && (complete || conversions_.due(nowNs))) {
    converter_.convert(display, picture_);
    convertedPicture_ = display.pictureVersion();
    conversions_.used(nowNs);
  }
  const Sources sources = sourcesOf(display);
  const FrameView view = sources.view;
  if (shownValid_ && composed_ == sources) return {};
  composed_ = sources;
  Frame frame = composeFrame(display, picture_);
  if (wire_.depth == ColourDepth::None) toMonochrome(frame);
  if (view != shownView_) shownValid_ = false;  // every row moved
  std::string bytes = frameUpdate(shownValid_ ? &shown_ : nullptr, frame, wire_, view);
  shown_ = frame;
  shownView_ = view;
  shownValid_ = true;
  if (!bytes.empty()) bytes += cursorAt(display);
  return bytes;
}

std::string FrameOutput::cursorAt(const Display& display) const {
  const FrameView& view = shownView_;
  const int frameRow = std::clamp(display.cursor().row - 1, view.first, view.first + view.rows - 1);
  const int column = gridOffset(display) + std::clamp(display.cursor().column, 1, display.columns()) - 1;
  return "\x1b[" + std::to_string(frameRow - view.first + view.top + 1) + ";" +
         std::to_string(column + view.left + 1) + "H";
}

}  // namespace spiel::term
