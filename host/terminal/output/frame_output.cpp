/*
 * Turns a display into terminal bytes in up to three stages: convert the picture, compose cells,
 * diff them against the frame last composed. Version numbers and cursor state gathered in Sources
 * decide whether a stage is needed. The caller must write what update returns, or call forget,
 * since the stored frame is taken as shown from then on.
 */
#include "host/terminal/output/frame_output.h"

#include <algorithm>

#include "host/terminal/picture/monochrome.h"

namespace spiel::term {

// Centring rounds down: 40 rows by 120 columns give top 7, left 20. A terminal smaller than the
// frame gets 0, never a negative offset.
FrameView placeFrame(const Display& display, int rows, int columns) {
  FrameView view = viewFor(display, rows);
  view.top = std::max(0, (rows - kFrameRows) / 2);
  view.left = std::max(0, (columns - kFrameColumns) / 2);
  return view;
}

// A page in text mode is never behind; otherwise a picture not yet converted counts as behind too.
bool FrameOutput::pictureBehind(const Display& display) const {
  return display.mode() != DisplayMode::Text &&
         (!convertedPicture_ || *convertedPicture_ != display.pictureVersion());
}

// Holds the version of the converted picture, not the display's, so a picture still waiting for
// its conversion does not make the sources differ.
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
    // Added to the set, not assigned: it must hold all changes since the last composition.
    pictureChanges_.add(picture_.changed);
  }
  const Sources sources = sourcesOf(display);
  const FrameView view = sources.view;
  if (shownValid_ && composed_ == sources) return {};
  // Where only the picture moved, only the cells it changed may look
  // different, and only those are composed again and compared.
  Sources before = composed_.value_or(Sources{});
  // With the picture versions made equal, the comparison below tells whether anything else
  // changed.
  before.picture = sources.picture;
  const bool onlyPicture = composed_ && before == sources;
  composed_ = sources;
  const FrameComposer composer(display, picture_);
  const bool mono = wire_.depth == ColourDepth::None;

  std::string bytes;
  if (!shownValid_ || view != shownView_) {  // nothing known, or every row moved
    composer.compose(shown_);
    if (mono) toMonochrome(shown_);
    bytes = frameUpdate(nullptr, shown_, wire_, view);
  } else if (!onlyPicture) {
    // Composed apart, because the diff still needs the old cells in shown_.
    Frame frame;
    composer.compose(frame);
    if (mono) toMonochrome(frame);
    bytes = frameUpdate(&shown_, frame, wire_, view);
    shown_ = frame;
  } else {
    // The picture's cells are counted in the grid, which a 40-column page
    // has in the middle of the frame.
    const int offset = gridOffset(display), columns = display.columns();
    CellMask changed;  // of the frame's cells in view, those that look different now
    for (int row = 0; row < kFrameRows; ++row) {
      if (pictureChanges_.rowEmpty(row)) continue;
      const bool inView = row >= view.first && row < view.first + view.rows;
      // next returns kFrameColumns when the row has no more cells, which ends the loop for a
      // 40-column grid as well.
      for (int gridColumn = pictureChanges_.next(row, 0); gridColumn < columns;
           gridColumn = pictureChanges_.next(row, gridColumn + 1)) {
        const int column = offset + gridColumn;
        TermCell& cell = shown_.at(row, column);
        const TermCell now = mono ? monochrome(composer.at(row, column)) : composer.at(row, column);
        if (now == cell) continue;
        // A cell may differ in value yet look the same; it is stored but not sent. Rows out of
        // view are stored too, so shown_ stays a whole frame.
        if (inView && !showSame(cell, now)) changed.add(row, column);
        cell = now;
      }
    }
    bytes = frameUpdate(changed, shown_, wire_, view);
  }
  pictureChanges_.clear();
  // Set before cursorAt, which places the cursor by this view.
  shownView_ = view;
  shownValid_ = true;
  if (!bytes.empty()) bytes += cursorAt(display);
  return bytes;
}

// With top 7, left 20, first 0 and a grid offset of 0, cursor row 3, column 5 becomes ESC [10;25H.
std::string FrameOutput::cursorAt(const Display& display) const {
  const FrameView& view = shownView_;
  const int frameRow = std::clamp(display.cursor().row - 1, view.first, view.first + view.rows - 1);
  const int column = gridOffset(display) + std::clamp(display.cursor().column, 1, display.columns()) - 1;
  return "\x1b[" + std::to_string(frameRow - view.first + view.top + 1) + ";" +
         std::to_string(column + view.left + 1) + "H";
}

}  // namespace spiel::term
