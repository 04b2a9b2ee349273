// The picture side of the terminal frame: for every cell of the page that
// shows no printed character, one block symbol (half blocks, quadrants,
// sextants) and two colours that look most like its pixels, as libchafa
// chooses them.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "host/terminal/output/frame.h"
#include "screen/display.h"

struct ChafaSymbolMap;
struct ChafaCanvas;

namespace spiel::term {

// One converted page: cell (row, column) of the game's grid at at(row, column),
// counted from 0; only `columns` columns are used.
struct PictureCells {
  Frame cells;
  int columns = 0;  // 0 until a page was converted
  std::array<uint8_t, 16> palette{};  // the palette the page was converted with
  uint64_t serial = 0;  // which conversion filled it, so the next one may keep its unchanged cells
  // The cells the last conversion may have changed, counted as in `cells`
  // (all of them where it did not follow the one before), so that a frame is
  // composed again only there.
  CellMask changed;
};

// A cell's pixels as the EGA colours they show, four bits a pixel, a row of
// eight pixels in one word: the key of the cell's conversion.
struct CellPattern {
  std::array<uint32_t, 14> rows{};
  int height = 0;  // the cell's pixel rows: 14 or 8 by the mode
  friend bool operator==(const CellPattern&, const CellPattern&) = default;
  uint8_t at(int x, int y) const { return static_cast<uint8_t>((rows[static_cast<size_t>(y)] >> (4 * x)) & 15); }
};

struct CellPatternHash {
  size_t operator()(const CellPattern& p) const;
};

// The block symbols the terminal can be expected to draw.
enum class SymbolSet : uint8_t {
  Sextants,    // half blocks, quadrants and sextants (U+1FB00..U+1FB3B)
  Quadrants,   // half blocks and quadrants (U+2580..U+259F), in every common monospace font
  HalfBlocks,  // the half blocks and the full block, where a Linux console's font holds them
  FullBlock,   // the full block alone: each cell one colour (Debian's Lat15 and Uni2 fonts)
  Blanks,      // not even that: blanks in their background colours
};

// The half blocks a cell is drawn with where the symbols are half blocks:
// upper, lower, left, right.
inline constexpr std::array<char32_t, 4> kHalfBlocks{U'\u2580', U'\u2584', U'\u258C', U'\u2590'};

class PictureConverter {
 public:
  explicit PictureConverter(SymbolSet symbols = SymbolSet::Sextants);
  ~PictureConverter();
  PictureConverter(const PictureConverter&) = delete;
  PictureConverter& operator=(const PictureConverter&) = delete;

  // Converts the page of a graphics mode, its pixels shown through the palette.
  // Cells with a printed character are left blank: the frame shows them as text.
  // When `out` holds this converter's previous conversion of the same page,
  // in the palette and layout it still has, only the cells stamped since (see
  // Display::pixelStamp) are looked at again, and of those only the ones whose
  // pixels did change are converted.
  void convert(const Display& display, PictureCells& out);

  // How many cell images libchafa has converted so far; the rest came from the cache.
  uint64_t chafaConversions() const { return chafaConversions_; }

 private:
  using Cache = std::unordered_map<CellPattern, TermCell, CellPatternHash>;

  // How colour numbers show: through the palette, or as the EGA colour of
  // the same number where the palette is the default one.
  struct PageColours {
    std::array<uint8_t, 16> ega{};
    bool identity = true;
  };
  // Converts cell (row, column), counted from 0, unless its pixels are the
  // ones its cell was converted from. Kept out of the loop over the cells,
  // which mostly finds nothing to look at.
  // Returns whether it wrote `cell`.
  [[gnu::noinline]] bool lookAgain(const Display& display, const PageColours& colours, int row, int column,
                                   TermCell& cell);
  const Cache::value_type& lookUp(const CellPattern& pattern);
  TermCell convertCell(const CellPattern& pattern);
  TermCell convertPixels(const CellPattern& pattern, uint16_t coloursPresent);
  static TermCell halfBlockOf(const CellPattern& pattern, uint32_t shown);
  // The cell in one colour that tells its two apart (a thin line from the area it crosses).
  static TermCell inkOf(const CellPattern& pattern, uint32_t shown);

  SymbolSet symbolSet_;

  ChafaSymbolMap* symbols_ = nullptr;
  ChafaCanvas* canvas_ = nullptr;  // one cell
  // The round's picture repeats the same few cell patterns in a few colours,
  // so each pattern goes through libchafa once.
  Cache cache_;
  // The cache entry each cell of the last conversion came from (null: none),
  // which also holds the pixels it was converted from.
  std::array<const Cache::value_type*, kFrameColumns * kFrameRows> source_{};
  std::array<const Cache::value_type*, 16> flatEntries_{};  // the entry of a cell all in colour n
  const PictureCells* lastOut_ = nullptr;
  const Display* lastDisplay_ = nullptr;
  // The page's versions at the last conversion.
  struct Versions {
    uint64_t pixels = 0, palette = 0, layout = 0;
  };
  Versions last_;
  uint64_t serial_ = 0;
  std::vector<uint8_t> rgb_;
  uint64_t chafaConversions_ = 0;
};

}  // namespace spiel::term
