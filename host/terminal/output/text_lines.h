// The game as lines of text, for a terminal that cannot place the cursor (a
// dumb terminal, a line printer's log, an editor's shell buffer) and for a
// player who reads the terminal with a screen reader or a braille display:
// no picture and no cursor addressing, only what the game prints, the words
// beside the picture and the line being typed. A row of the game's text grid
// is written when its text has changed, in screen order, once, up to where
// the print ended (older text after it is left out): a hint printed again
// and again where it stands is one line, a row printed item by item grows
// on the line it started, and a print that the grid wraps in the middle of
// a word goes on on the same line. The line being typed is edited
// where it stands, with carriage return, backspace and blanks alone.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "screen/display.h"

namespace spiel::term {

// How the lines' characters are written.
enum class TextCharset : uint8_t {
  Utf8,   // the locale's character set is UTF-8: every character as it is
  Ascii,  // any other: German letters spelt out (ä as ae, ß as ss), other letters
          // without their accents, anything else ASCII lacks as '?'
};

class TextLines {
 public:
  // `columns`: the terminal's width, where the line being typed wraps.
  explicit TextLines(TextCharset charset, int columns = 80) : charset_(charset), columns_(columns) {}

  void setColumns(int columns) { columns_ = columns; }

  // The bytes that bring the lines up to date with `display`; empty when
  // there is nothing new to write.
  std::string update(const Display& display);
  // Whether update(display) has anything to look at: false while only the
  // picture changes.
  bool wouldLook(const Display& display) const { return !seen_ || *seen_ != sourcesOf(display); }

  // Words beside the picture (code page 437), on a line of their own.
  std::string words(std::string_view cp437);
  // The terminal was the shell's for a while (the game was stopped): the
  // line being typed is written again, on the line the shell left the
  // cursor on (from its start), however often it comes back.
  void forget();
  // Ends the last line, so that what follows starts on a line of its own.
  std::string finish();

 private:
  struct Sources {
    uint64_t cells = 0, scrolls = 0;
    bool typing = false;
    TypedLine typed;
    friend bool operator==(const Sources&, const Sources&) = default;
  };
  static Sources sourcesOf(const Display& display);

  // The line the terminal's cursor stands on.
  struct Line {
    int row = 0;             // the grid row it shows, 0 for none (words)
    std::string text;        // code page 437, as written
    size_t cursor = 0;       // the cursor's place in `text`
    bool toLastColumn = false;  // a print filled its row to the last column, so may go on below
  };

  void scroll(uint64_t scrolls);
  void startLine(std::string& out, int row, std::string_view text);
  void typedLine(std::string& out, const Display& display);
  void edit(std::string& out, const std::string& text, size_t cursor);
  void append(std::string& out, std::string_view cp437) const;
  size_t width(std::string_view cp437) const;

  TextCharset charset_;
  int columns_;
  std::array<std::string, kRows> rows_{};  // each row's text when it was last looked at
  uint64_t scrolls_ = 0;
  Line line_;
  bool lineOpen_ = false;  // a line has been written and not yet ended
  bool resumed_ = false;   // forgotten, and nothing written since
  std::optional<Sources> seen_;
};

// The ASCII that stands for a character in TextCharset::Ascii.
std::string_view asciiFor(char32_t ch);

}  // namespace spiel::term
