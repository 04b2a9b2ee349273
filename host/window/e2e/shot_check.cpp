// Compares a screenshot of the game's window with a page the replay tool
// wrote for the same keys: the window's picture is sampled back onto the
// page's pixels (one sample in the middle of each), then compared in colour.
//
//   shot_check cells SHOT REF ROW FIRST LAST
//       exit 0 when the text cells ROW, FIRST..LAST look the same in both
//   shot_check page SHOT REF CURSOR_ROW CURSOR_COLUMN [PAGE_OUT]
//       exit 0 when the whole page looks the same but for the cell of the
//       typing cursor, which is the window's own; PAGE_OUT receives the
//       sampled window page
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/viewport.h"

namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel
  uint32_t at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return (uint32_t{rgb[i]} << 16) | (uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
  }
};

bool readPng(const char* path, Image& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path) == 0) return false;
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
}

bool writePng(const char* path, const Image& img) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(img.width);
  image.height = static_cast<png_uint_32>(img.height);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path, 0, img.rgb.data(), 0, nullptr) != 0;
}

// The window's picture brought back to the page's size.
Image sampleOntoPage(const Image& shot, int pageWidth, int pageHeight) {
  const spiel::Rect pic = spiel::pictureRect(spiel::Size{shot.width, shot.height});
  Image page;
  page.width = pageWidth;
  page.height = pageHeight;
  page.rgb.resize(static_cast<size_t>(pageWidth) * static_cast<size_t>(pageHeight) * 3);
  for (int y = 0; y < pageHeight; ++y) {
    const int sy = pic.y + static_cast<int>((2LL * y + 1) * pic.height / (2LL * pageHeight));
    for (int x = 0; x < pageWidth; ++x) {
      const int sx = pic.x + static_cast<int>((2LL * x + 1) * pic.width / (2LL * pageWidth));
      const size_t from = (static_cast<size_t>(sy) * static_cast<size_t>(shot.width) + static_cast<size_t>(sx)) * 3;
      const size_t to = (static_cast<size_t>(y) * static_cast<size_t>(pageWidth) + static_cast<size_t>(x)) * 3;
      for (int c = 0; c < 3; ++c) page.rgb[to + static_cast<size_t>(c)] = shot.rgb[from + static_cast<size_t>(c)];
    }
  }
  return page;
}

int cellHeightOf(const Image& page) { return page.height == 200 ? 8 : 14; }

struct Area {
  int x0, y0, x1, y1;  // inclusive
  bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

Area cellArea(int row, int firstColumn, int lastColumn, int cellHeight) {
  return Area{(firstColumn - 1) * 8, (row - 1) * cellHeight, lastColumn * 8 - 1, row * cellHeight - 1};
}

long countMismatches(const Image& a, const Image& b, const std::vector<Area>& include,
                     const std::vector<Area>& exclude) {
  long bad = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      bool in = include.empty();
      for (const Area& r : include) in = in || r.contains(x, y);
      for (const Area& r : exclude) in = in && !r.contains(x, y);
      if (in && a.at(x, y) != b.at(x, y)) {
        if (bad < 5) std::fprintf(stderr, "  differs at (%d, %d): window %06X, replay %06X\n", x, y,
                                  a.at(x, y), b.at(x, y));
        ++bad;
      }
    }
  }
  return bad;
}

int usage() {
  std::fputs("usage: shot_check cells SHOT REF ROW FIRST LAST\n"
             "       shot_check page SHOT REF CURSOR_ROW CURSOR_COLUMN [PAGE_OUT]\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) return usage();
  const std::string command = argv[1];
  Image shot, ref;
  if (!readPng(argv[2], shot) || !readPng(argv[3], ref)) {
    std::fprintf(stderr, "shot_check: cannot read %s or %s\n", argv[2], argv[3]);
    return 2;
  }
  const Image page = sampleOntoPage(shot, ref.width, ref.height);
  const int cellHeight = cellHeightOf(ref);

  if (command == "cells" && argc == 7) {
    const Area cells = cellArea(std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), cellHeight);
    return countMismatches(page, ref, {cells}, {}) == 0 ? 0 : 1;
  }
  if (command == "page" && (argc == 6 || argc == 7)) {
    if (argc == 7 && !writePng(argv[6], page)) std::fprintf(stderr, "shot_check: cannot write %s\n", argv[6]);
    const Area cursor = cellArea(std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[5]), cellHeight);
    const long bad = countMismatches(page, ref, {}, {cursor});
    if (bad != 0) std::fprintf(stderr, "%ld of %d page pixels differ\n", bad, ref.width * ref.height);
    return bad == 0 ? 0 : 1;
  }
  return usage();
}
