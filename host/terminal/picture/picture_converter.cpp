// libchafa behind the PictureConverter, one cell at a time: a flat cell needs
// no symbol at all, and a cell pattern seen before comes from the cache, so a
// light flash costs next to nothing once its patterns are known. libchafa's
// colours are averages of what it resamples; they are put back onto the EGA
// colours the cell really holds, so that edges match the flat areas around.
#include "host/terminal/picture/picture_converter.h"

#include <chafa.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <limits>
#include <optional>
#include <span>

#include "host/terminal/picture/colour_depth.h"

namespace spiel::term {
namespace {

constexpr float kWorkFactor = 0.3f;
// Each entry is about a hundred bytes; a round uses a few hundred patterns.
constexpr size_t kCacheLimit = 2048;

int channelDistance(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int x = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    d += x * x;
  }
  return d;
}

// The EGA colour among `present` (a bit per colour) nearest to `rgb`.
uint32_t snap(uint32_t rgb, uint16_t present) {
  uint32_t best = rgb;
  int bestDistance = std::numeric_limits<int>::max();
  for (uint8_t i = 0; i < 16; ++i) {
    if (!(present & (1u << i))) continue;
    const int d = channelDistance(rgb, egaRgb(i));
    if (d < bestDistance) {
      bestDistance = d;
      best = egaRgb(i);
    }
  }
  return best;
}

// A row of eight pixels, a colour number a byte, as eight nibbles (pixel x
// in bits 4x..4x+3), each colour number taken for the EGA colour of the same number.
uint32_t packRow(const uint8_t* pixels) {
  uint64_t x = 0;
  std::memcpy(&x, pixels, sizeof x);
  if constexpr (std::endian::native == std::endian::big) x = __builtin_bswap64(x);
  x &= 0x0F0F0F0F0F0F0F0Full;
  x = (x | x >> 4) & 0x00FF00FF00FF00FFull;
  x = (x | x >> 8) & 0x0000FFFF0000FFFFull;
  return static_cast<uint32_t>(x | x >> 16);
}

// The same through a palette.
uint32_t packRow(const uint8_t* pixels, const std::array<uint8_t, 16>& ega) {
  uint32_t packed = 0;
  for (int x = 0; x < kCellWidth; ++x) packed |= static_cast<uint32_t>(ega[pixels[x] & 15]) << (4 * x);
  return packed;
}

}  // namespace

PictureConverter::PictureConverter(SymbolSet symbolSet) : symbolSet_(symbolSet) {
  chafa_set_n_threads(1);  // a cell is far too small to share out
  symbols_ = chafa_symbol_map_new();
  int tags = CHAFA_SYMBOL_TAG_SPACE;
  if (symbolSet != SymbolSet::Blanks) tags |= CHAFA_SYMBOL_TAG_SOLID;
  if (symbolSet != SymbolSet::Blanks && symbolSet != SymbolSet::FullBlock) tags |= CHAFA_SYMBOL_TAG_HALF;
  if (symbolSet == SymbolSet::Quadrants || symbolSet == SymbolSet::Sextants) tags |= CHAFA_SYMBOL_TAG_QUAD;
  if (symbolSet == SymbolSet::Sextants) tags |= CHAFA_SYMBOL_TAG_SEXTANT;
  chafa_symbol_map_add_by_tags(symbols_, static_cast<ChafaSymbolTags>(tags));

  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, 1, 1);
  chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
  chafa_canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_SYMBOLS);
  chafa_canvas_config_set_symbol_map(config, symbols_);
  chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_color_extractor(config, CHAFA_COLOR_EXTRACTOR_MEDIAN);
  chafa_canvas_config_set_work_factor(config, kWorkFactor);
  canvas_ = chafa_canvas_new(config);
  chafa_canvas_config_unref(config);
  assert(canvas_ != nullptr && "libchafa makes a symbol canvas");
}

PictureConverter::~PictureConverter() {
  chafa_canvas_unref(canvas_);
  chafa_symbol_map_unref(symbols_);
}

size_t CellPatternHash::operator()(const CellPattern& p) const {
  uint64_t h = static_cast<uint64_t>(p.height) * 0x9E3779B97F4A7C15ull;
  for (uint32_t row : p.rows) {
    h = (h ^ row) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  return static_cast<size_t>(h);
}

TermCell PictureConverter::convertCell(const CellPattern& pattern) {
  uint16_t coloursPresent = 0;
  for (int y = 0; y < pattern.height; ++y) {
    for (int x = 0; x < kCellWidth; ++x) coloursPresent = static_cast<uint16_t>(coloursPresent | (1u << pattern.at(x, y)));
  }
  if (std::popcount(coloursPresent) == 1) {
    // One colour: a blank in it.
    const uint32_t rgb = egaRgb(pattern.at(0, 0));
    return TermCell{U' ', rgb, rgb, CellStyle::Plain};
  }
  TermCell cell = convertPixels(pattern, coloursPresent);
  if (cell.fg != cell.bg || std::popcount(coloursPresent) != 2) return cell;
  // A thin line (a one-pixel outline inside a cell) is too small to win any
  // symbol and would vanish: widen it to the sixths (or quarters) of the cell
  // it touches, or, with half blocks only, put it into the half that holds
  // most of it; where a cell shows one colour, one that tells the line.
  const uint32_t shown = cell.bg;
  if (symbolSet_ == SymbolSet::HalfBlocks) return halfBlockOf(pattern, shown);
  if (symbolSet_ == SymbolSet::FullBlock || symbolSet_ == SymbolSet::Blanks) return inkOf(pattern, shown);
  CellPattern widened = pattern;
  // The rows where the parts of a symbol meet: thirds of the cell for sixths, halves for quarters.
  const int cellHeight = pattern.height;
  assert((cellHeight == 14 || cellHeight == 8) && "cells are 8 or 14 pixels high");
  static constexpr int kHalves14[] = {0, 7, 14}, kHalves8[] = {0, 4, 8};
  static constexpr int kThirds14[] = {0, 5, 9, 14}, kThirds8[] = {0, 3, 5, 8};
  const std::span<const int> bands =
      symbolSet_ == SymbolSet::Quadrants ? (cellHeight == 14 ? std::span<const int>(kHalves14) : kHalves8)
                                         : (cellHeight == 14 ? std::span<const int>(kThirds14) : kThirds8);
  constexpr uint32_t kHalfMask = 0xFFFF;  // four pixels of four bits
  for (size_t band = 0; band + 1 < bands.size(); ++band) {
    for (int half = 0; half < 2; ++half) {
      // The first pixel of this part of the cell that is not the shown colour.
      std::optional<uint8_t> ink;
      for (int y = bands[band]; y < bands[band + 1] && !ink; ++y) {
        for (int x = half * 4; x < half * 4 + 4; ++x) {
          if (egaRgb(pattern.at(x, y)) != shown) {
            ink = pattern.at(x, y);
            break;
          }
        }
      }
      if (!ink) continue;
      const uint32_t inkRow = *ink * 0x1111u << (16 * half);
      for (int y = bands[band]; y < bands[band + 1]; ++y) {
        uint32_t& row = widened.rows[static_cast<size_t>(y)];
        row = (row & ~(kHalfMask << (16 * half))) | inkRow;
      }
    }
  }
  return convertPixels(widened, coloursPresent);
}

// With one colour a cell, a cell of two colours shows the darker where it
// covers half the cell or more; where it covers less (an outline, an edge)
// the colour between the two. The picture draws its outlines and symbols in
// black on lighter areas, so a filled symbol stands solid and a plain one in
// that lighter tone, and the windows keep their frames.
TermCell PictureConverter::inkOf(const CellPattern& pattern, uint32_t shown) {
  const auto luma = [](uint32_t rgb) { return 299 * (rgb >> 16) + 587 * ((rgb >> 8) & 0xFF) + 114 * (rgb & 0xFF); };
  uint32_t other = shown;
  int shownPixels = 0;
  for (int y = 0; y < pattern.height; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      const uint32_t rgb = egaRgb(pattern.at(x, y));
      if (rgb == shown) {
        ++shownPixels;
      } else {
        other = rgb;
      }
    }
  }
  const int pixels = pattern.height * kCellWidth;
  const bool shownDarker = luma(shown) <= luma(other);
  const uint32_t darker = shownDarker ? shown : other;
  const int darkerPixels = shownDarker ? shownPixels : pixels - shownPixels;
  uint32_t wins = darker;
  if (darkerPixels * 2 < pixels) {
    uint32_t mean = 0;
    for (int shift = 0; shift <= 16; shift += 8) mean |= ((((shown >> shift) & 0xFF) + ((other >> shift) & 0xFF)) / 2) << shift;
    wins = egaRgb(static_cast<uint8_t>(nearest16(mean)));
  }
  return TermCell{U' ', wins, wins, CellStyle::Plain};
}

TermCell PictureConverter::halfBlockOf(const CellPattern& pattern, uint32_t shown) {
  // Ink pixels in the top, bottom, left and right halves.
  std::array<int, 4> ink{};
  uint32_t inkRgb = shown;
  for (int y = 0; y < pattern.height; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      const uint32_t rgb = egaRgb(pattern.at(x, y));
      if (rgb == shown) continue;
      inkRgb = rgb;
      ++ink[y < pattern.height / 2 ? 0 : 1];
      ++ink[x < kCellWidth / 2 ? 2 : 3];
    }
  }
  const auto best = std::max_element(ink.begin(), ink.end()) - ink.begin();
  return TermCell{kHalfBlocks[static_cast<size_t>(best)], inkRgb, shown, CellStyle::Plain};
}

TermCell PictureConverter::convertPixels(const CellPattern& pattern, uint16_t coloursPresent) {
  rgb_.resize(static_cast<size_t>(kCellWidth) * pattern.height * 3);
  uint8_t* p = rgb_.data();
  for (int y = 0; y < pattern.height; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      const uint32_t c = egaRgb(pattern.at(x, y));
      *p++ = static_cast<uint8_t>(c >> 16);
      *p++ = static_cast<uint8_t>(c >> 8);
      *p++ = static_cast<uint8_t>(c);
    }
  }
  chafa_canvas_draw_all_pixels(canvas_, CHAFA_PIXEL_RGB8, rgb_.data(), kCellWidth, pattern.height, kCellWidth * 3);
  ++chafaConversions_;
  gint fg = 0, bg = 0;
  chafa_canvas_get_colors_at(canvas_, 0, 0, &fg, &bg);
  TermCell cell;
  cell.ch = chafa_canvas_get_char_at(canvas_, 0, 0);
  cell.fg = snap(static_cast<uint32_t>(fg) & 0xFFFFFF, coloursPresent);
  cell.bg = snap(static_cast<uint32_t>(bg) & 0xFFFFFF, coloursPresent);
  // One colour is all a blank or a full block shows; keeping the other equal
  // saves colour changes on the wire.
  if (cell.ch == U' ') cell.fg = cell.bg;
  if (cell.ch == kFullBlock) cell.bg = cell.fg;
  return cell;
}

const PictureConverter::Cache::value_type& PictureConverter::lookUp(const CellPattern& pattern) {
  if (auto hit = cache_.find(pattern); hit != cache_.end()) return *hit;
  return *cache_.emplace(pattern, convertCell(pattern)).first;
}

void PictureConverter::convert(const Display& display, PictureCells& out) {
  assert((display.columns() == 40 || display.columns() == 80) && "a grid of 40 or 80 columns");
  assert((display.cellHeight() == 14 || display.cellHeight() == 8) && "cells are 8 or 14 pixels high");
  // Unchanged cells are kept only from the conversion this one follows, of
  // the same page in the same layout and palette: the page's stamps tell
  // which cells changed since, and only in the layout they were made in.
  const bool follows = &out == lastOut_ && out.serial == serial_ && &display == lastDisplay_ &&
                       display.pixelVersion() >= last_.pixels && display.paletteVersion() == last_.palette &&
                       display.layoutVersion() == last_.layout;
  if (!follows || cache_.size() >= kCacheLimit) source_.fill(nullptr);
  if (cache_.size() >= kCacheLimit) {
    cache_.clear();
    flatEntries_.fill(nullptr);
  }
  // Cells no write has stamped since the last conversion are not even read.
  const uint64_t since = follows ? last_.pixels : 0;
  if (follows) {
    out.changed.clear();
  } else {
    out.changed.addAll();
  }
  out.columns = display.columns();
  out.palette = display.palette();
  out.serial = ++serial_;
  lastOut_ = &out;
  lastDisplay_ = &display;
  last_ = Versions{display.pixelVersion(), display.paletteVersion(), display.layoutVersion()};

  PageColours colours;
  for (size_t n = 0; n < 16; ++n) {
    colours.ega[n] = display.palette()[n] & 15;
    colours.identity = colours.identity && colours.ega[n] == n;
  }
  const int columns = display.columns();
  for (int row = 0; row < kFrameRows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const size_t index = static_cast<size_t>(row) * kFrameColumns + column;
      // A cell no write has stamped keeps its conversion, also where a
      // character was printed since: the frame shows that as text.
      if (source_[index] != nullptr && display.pixelStamp(row + 1, column + 1) <= since) continue;
      if (display.cell(row + 1, column + 1).shows) {
        if (out.cells.cells[index] != TermCell{}) out.changed.add(row, column);
        out.cells.cells[index] = TermCell{};
        source_[index] = nullptr;
        continue;
      }
      if (lookAgain(display, colours, row, column, out.cells.cells[index])) out.changed.add(row, column);
    }
  }
}

bool PictureConverter::lookAgain(const Display& display, const PageColours& colours, int row, int column,
                                 TermCell& cell) {
  const int h = display.cellHeight();
  const size_t index = static_cast<size_t>(row) * kFrameColumns + column;
  CellPattern pattern;
  pattern.height = h;
  const uint8_t* line = display.row(row * h) + column * kCellWidth;
  for (int y = 0; y < h; ++y, line += display.width()) {
    pattern.rows[static_cast<size_t>(y)] = colours.identity ? packRow(line) : packRow(line, colours.ega);
  }
  if (source_[index] != nullptr && source_[index]->first == pattern) return false;
  // Most cells of a flashing light panel are one colour: their entries
  // are kept by colour, without a hash.
  const uint32_t top = pattern.rows[0];
  bool flat = top == (top & 15) * 0x11111111u;
  for (int y = 1; y < h && flat; ++y) flat = pattern.rows[static_cast<size_t>(y)] == top;
  if (flat) {
    const Cache::value_type*& known = flatEntries_[top & 15];
    if (known == nullptr || known->first.height != h) known = &lookUp(pattern);
    source_[index] = known;
  } else {
    source_[index] = &lookUp(pattern);
  }
  cell = source_[index]->second;
  return true;
}

}  // namespace spiel::term
