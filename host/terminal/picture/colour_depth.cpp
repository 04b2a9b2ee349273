// Colours for each kind of terminal. The page's colours are the sixteen EGA
// colours, which the sixteen ANSI colours stand for in two or three bytes
// where the cube's form takes eight (a terminal theme may shade them its own
// way, as it does for every other program); any other colour of a 256-colour
// terminal keeps to the cube and the grey ramp, whose shades are fixed.
#include "host/terminal/picture/colour_depth.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "screen/display.h"

namespace spiel::term {
namespace {

constexpr std::array<int, 6> kCubeLevels{0, 95, 135, 175, 215, 255};

int red(uint32_t rgb) { return static_cast<int>((rgb >> 16) & 0xFF); }
int green(uint32_t rgb) { return static_cast<int>((rgb >> 8) & 0xFF); }
int blue(uint32_t rgb) { return static_cast<int>(rgb & 0xFF); }

int distance(int r1, int g1, int b1, int r2, int g2, int b2) {
  return (r1 - r2) * (r1 - r2) + (g1 - g2) * (g1 - g2) + (b1 - b2) * (b1 - b2);
}

int nearestCubeLevel(int v) {
  int best = 0;
  for (int i = 1; i < 6; ++i) {
    if (std::abs(kCubeLevels[i] - v) < std::abs(kCubeLevels[best] - v)) best = i;
  }
  return best;
}

bool contains(const char* text, std::string_view word) {
  return text != nullptr && std::string_view(text).find(word) != std::string_view::npos;
}

// The nearest of the first `count` EGA colours.
int nearestEga(uint32_t rgb, int count) {
  // The picture's colours are EGA colours, mostly: those are found at once.
  for (int i = 0; i < count; ++i) {
    if (egaRgb(static_cast<uint8_t>(i)) == rgb) return i;
  }
  int best = 0;
  int bestDistance = 1 << 30;
  for (int i = 0; i < count; ++i) {
    const uint32_t c = egaRgb(static_cast<uint8_t>(i));
    const int d = distance(red(rgb), green(rgb), blue(rgb), red(c), green(c), blue(c));
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace

// Its terminfo entries are "linux" and its variants ("linux-16color", "linux-m", ...).
bool isLinuxConsole(const char* term) {
  if (term == nullptr) return false;
  const std::string_view name(term);
  return name == "linux" || name.starts_with("linux-");
}

// A terminal that TERM describes without colours: an entry without the
// colour capability (xterm-mono, vt100) or with fewer than eight, or, where
// the database does not know it, a monochrome variant's name (linux-m).
bool describedMonochrome(const char* term, int terminfoColours) {
  if (terminfoColours != 0) return terminfoColours < 8;
  const std::string_view name = term == nullptr ? std::string_view{} : std::string_view(term);
  return name.ends_with("-mono") || name.ends_with("-m");
}

ColourDepth chooseColourDepth(const char* colorterm, const char* term, int terminfoColours) {
  // Before COLORTERM, which the terminal a shell started in leaves to every
  // terminal started from it.
  if (describedMonochrome(term, terminfoColours)) return ColourDepth::None;
  if (contains(colorterm, "truecolor") || contains(colorterm, "24bit")) return ColourDepth::TrueColour;
  if (isLinuxConsole(term)) return ColourDepth::Indexed16;
  if (terminfoColours == 0 || terminfoColours >= 256) return ColourDepth::Indexed256;
  if (terminfoColours >= 16) return ColourDepth::Indexed16;
  if (terminfoColours >= 8) return ColourDepth::Indexed8;
  return ColourDepth::None;
}

int nearest256(uint32_t rgb) {
  const int r = red(rgb), g = green(rgb), b = blue(rgb);
  const int ri = nearestCubeLevel(r), gi = nearestCubeLevel(g), bi = nearestCubeLevel(b);
  const int cubeDistance = distance(r, g, b, kCubeLevels[ri], kCubeLevels[gi], kCubeLevels[bi]);
  // Grey ramp 232..255: 8, 18, ... 238.
  int grey = ((r + g + b) / 3 - 8 + 5) / 10;
  grey = grey < 0 ? 0 : (grey > 23 ? 23 : grey);
  const int level = 8 + 10 * grey;
  const int greyDistance = distance(r, g, b, level, level, level);
  if (greyDistance < cubeDistance) return 232 + grey;
  return 16 + 36 * ri + 6 * gi + bi;
}

int nearest16(uint32_t rgb) { return nearestEga(rgb, 16); }
int nearest8(uint32_t rgb) { return nearestEga(rgb, 8); }

bool isLight(uint32_t rgb) {
  // Rec. 601 luma. The EGA colours fall into two groups: black, blue, red,
  // magenta and dark grey up to 85, green and brown from 100 up; the line
  // between them keeps the cyan of the page and the reel windows (119) apart
  // from the black of the cabinet and the symbols.
  return 299 * red(rgb) + 587 * green(rgb) + 114 * blue(rgb) >= 1000 * 92;
}

namespace {

// The writer asks for colours several times a cell, so no strings at all.
char* writeNumber(char* out, int n) { return std::to_chars(out, out + 3, n).ptr; }

char* writeText(char* out, std::string_view text) {
  for (char c : text) *out++ = c;
  return out;
}

// The ANSI colour that stands for EGA colour `ega`.
char* writeAnsi(char* out, bool foreground, int ega) {
  // EGA orders blue-green-red, ANSI red-green-blue.
  constexpr std::array<int, 8> kAnsiOfEga{0, 4, 2, 6, 1, 5, 3, 7};
  const int base = foreground ? (ega >= 8 ? 90 : 30) : (ega >= 8 ? 100 : 40);
  return writeNumber(out, base + kAnsiOfEga[ega & 7]);
}

}  // namespace

char* writeColour(char* out, bool foreground, uint32_t rgb, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::TrueColour:
      out = writeText(out, foreground ? "38;2;" : "48;2;");
      out = writeNumber(out, red(rgb));
      *out++ = ';';
      out = writeNumber(out, green(rgb));
      *out++ = ';';
      return writeNumber(out, blue(rgb));
    case ColourDepth::Indexed256:
      if (const int ega = nearest16(rgb); egaRgb(static_cast<uint8_t>(ega)) == rgb) {
        return writeAnsi(out, foreground, ega);
      }
      out = writeText(out, foreground ? "38;5;" : "48;5;");
      return writeNumber(out, nearest256(rgb));
    case ColourDepth::Indexed16: return writeAnsi(out, foreground, nearest16(rgb));
    case ColourDepth::Indexed8: return writeAnsi(out, foreground, nearest8(rgb));
    case ColourDepth::None: return out;
  }
  return out;
}

}  // namespace spiel::term
