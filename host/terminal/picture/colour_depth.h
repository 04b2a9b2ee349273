// How many colours the terminal can show, and the SGR parameters of a colour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace spiel::term {

enum class ColourDepth : uint8_t {
  TrueColour,  // 24-bit SGR 38;2 / 48;2
  Indexed256,  // the xterm 256-colour palette
  Indexed16,   // the sixteen ANSI colours
  Indexed8,    // the eight ANSI colours, without their bright forms
  None,        // a monochrome terminal: reverse video and underline only
};

// From the environment's COLORTERM and TERM (either may be null) and the
// colour count of TERM's terminfo entry (-1: none given, 0: the entry is not
// known): an entry with fewer than 8 colours or none (or, unknown, a name
// ending in -mono or -m) is monochrome, whatever COLORTERM says; else
// truecolor or 24bit in COLORTERM give true colour; the Linux console gets 16
// (its entry says 8, its screen shows the bright forms too); otherwise the
// count decides, an unknown entry getting 256.
ColourDepth chooseColourDepth(const char* colorterm, const char* term, int terminfoColours = 0);

// The Linux console: 16 colours, and fonts without quadrants or sextants.
bool isLinuxConsole(const char* term);

// The longest SGR parameters (no introducer, no final 'm') that select a
// colour: "38;2;255;255;255".
inline constexpr size_t kLongestColour = 16;
// Writes the SGR parameters that select `rgb` as the foreground or the
// background colour at `out`, which has room for kLongestColour bytes;
// returns the end of what it wrote.
char* writeColour(char* out, bool foreground, uint32_t rgb, ColourDepth depth);

// The nearest colours of the reduced palettes, exposed for tests.
int nearest256(uint32_t rgb);  // 16..255: the 6x6x6 cube and the grey ramp
int nearest16(uint32_t rgb);   // 0..15 in EGA order (0 black, 1 blue, ... 15 white)
int nearest8(uint32_t rgb);    // 0..7, likewise

// Whether `rgb` counts as lit on a monochrome terminal: a luminance
// threshold that puts the game's cyan with the lit colours and its black,
// blue, red, magenta and dark grey with the dark ones.
bool isLight(uint32_t rgb);

}  // namespace spiel::term
