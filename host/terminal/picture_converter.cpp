// libchafa behind the PictureConverter. The page's colours are exact EGA
// shades in large flat areas, so no dithering and the median colour of each
// half of a cell; one thread, because the conversion is small and a spin's
// cost is measured per core.
#include "host/terminal/picture_converter.h"

#include <chafa.h>

#include <array>
#include <cassert>

namespace spiel::term {
namespace {

constexpr float kWorkFactor = 0.3f;

ChafaCanvas* makeCanvas(const ChafaSymbolMap* symbols, int columns) {
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, columns, kFrameRows);
  chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
  chafa_canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_SYMBOLS);
  chafa_canvas_config_set_symbol_map(config, symbols);
  chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_color_extractor(config, CHAFA_COLOR_EXTRACTOR_MEDIAN);
  chafa_canvas_config_set_work_factor(config, kWorkFactor);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  chafa_canvas_config_unref(config);
  assert(canvas != nullptr && "libchafa makes a symbol canvas");
  return canvas;
}

}  // namespace

PictureConverter::PictureConverter() {
  chafa_set_n_threads(1);
  symbols_ = chafa_symbol_map_new();
  const auto tags = static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_SOLID |
                                                 CHAFA_SYMBOL_TAG_HALF | CHAFA_SYMBOL_TAG_QUAD |
                                                 CHAFA_SYMBOL_TAG_SEXTANT);
  chafa_symbol_map_add_by_tags(symbols_, tags);
}

PictureConverter::~PictureConverter() {
  if (canvas80_ != nullptr) chafa_canvas_unref(canvas80_);
  if (canvas40_ != nullptr) chafa_canvas_unref(canvas40_);
  chafa_symbol_map_unref(symbols_);
}

ChafaCanvas* PictureConverter::canvasFor(int columns) {
  ChafaCanvas*& canvas = columns == kFrameColumns ? canvas80_ : canvas40_;
  if (canvas == nullptr) canvas = makeCanvas(symbols_, columns);
  return canvas;
}

void PictureConverter::convert(const Display& display, PictureCells& out) {
  assert((display.columns == 80 || display.columns == 40) && "a grid of 80 or 40 columns");
  const int w = display.width, h = display.height;
  rgb_.resize(static_cast<size_t>(w) * h * 3);
  std::array<uint32_t, 16> shade{};
  for (int i = 0; i < 16; ++i) shade[i] = displayedRgb(display, static_cast<uint8_t>(i));
  uint8_t* p = rgb_.data();
  for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
    const uint32_t c = shade[display.pixels[i] & 15];
    *p++ = static_cast<uint8_t>(c >> 16);
    *p++ = static_cast<uint8_t>(c >> 8);
    *p++ = static_cast<uint8_t>(c);
  }

  ChafaCanvas* canvas = canvasFor(display.columns);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, rgb_.data(), w, h, w * 3);
  out.columns = display.columns;
  for (int row = 0; row < kFrameRows; ++row) {
    for (int column = 0; column < display.columns; ++column) {
      gint fg = 0, bg = 0;
      chafa_canvas_get_colors_at(canvas, column, row, &fg, &bg);
      TermCell& cell = out.cells.at(row, column);
      cell.ch = chafa_canvas_get_char_at(canvas, column, row);
      cell.fg = static_cast<uint32_t>(fg) & 0xFFFFFF;
      cell.bg = static_cast<uint32_t>(bg) & 0xFFFFFF;
      cell.style = CellStyle::Plain;
      // One colour is all a blank or a full block shows; keeping the other
      // equal saves colour changes on the wire.
      if (cell.ch == U' ') cell.fg = cell.bg;
      if (cell.ch == U'\u2588') cell.bg = cell.fg;
    }
  }
}

}  // namespace spiel::term
