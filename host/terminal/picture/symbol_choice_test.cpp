/*
 * Feeds hand-built terminal identities through chooseSymbols and compares each answer with the one
 * expected, so no environment variable or real terminal affects the result. A single table drives
 * the test: each row holds a name, an identity and the expected symbol set, where an empty
 * optional stands for a terminal that is refused. The small font maps feed the console rows, and
 * nameOf turns both answers into words when a row fails.
 */
#include "host/terminal/picture/symbol_choice.h"

#include <gtest/gtest.h>

namespace spiel::term {
namespace {

// Typed as optionals, like the return value of chooseSymbols, so that a refusal and a symbol set
// fit the same table column.
constexpr std::optional<SymbolSet> kRefused = std::nullopt;
constexpr std::optional<SymbolSet> kSextants = SymbolSet::Sextants;
constexpr std::optional<SymbolSet> kQuadrants = SymbolSet::Quadrants;
constexpr std::optional<SymbolSet> kHalfBlocks = SymbolSet::HalfBlocks;
constexpr std::optional<SymbolSet> kFullBlock = SymbolSet::FullBlock;
constexpr std::optional<SymbolSet> kBlanks = SymbolSet::Blanks;

// Console fonts' Unicode maps, cut down to what matters here.
const std::vector<char32_t> kTerminusLike{U' ', U'A', U'\u2580', U'\u2584', U'\u2588', U'\u258C', U'\u2590'};
// Has the full block but neither pair of halves, so the expected answer is the full block alone.
const std::vector<char32_t> kLat15Like{U' ', U'A', U'\u00E4', U'\u2588'};
// Lacks only U+2590, the right half: the half blocks count only when all four are there.
const std::vector<char32_t> kThreeHalves{U' ', U'\u2580', U'\u2584', U'\u2588', U'\u258C'};
const std::vector<char32_t> kNoBlocks{U' ', U'A', U'\u00E4'};

// The empty optional is handled first, because the switch dereferences it.
const char* nameOf(std::optional<SymbolSet> s) {
  if (!s) return "refused";
  switch (*s) {
    case SymbolSet::Sextants: return "sextants";
    case SymbolSet::Quadrants: return "quadrants";
    case SymbolSet::HalfBlocks: return "half blocks";
    case SymbolSet::FullBlock: return "the full block";
    case SymbolSet::Blanks: return "blanks";
  }
  return "?";
}

TEST(SymbolChoice, ByWhatTheTerminalIsKnownToDraw) {
  struct Row {
    const char* name;
    TerminalIdentity terminal;
    std::optional<SymbolSet> expected;
  };
  // A field left out keeps its default, so canPositionCursor is true unless a row says otherwise.
  // A console font left unset means an unread map and expects the full block, while an empty
  // vector is a map that was read and holds nothing, and expects blanks. Version strings count by
  // their leading digits: "20210502-154244-3f7122cb" gives 20210502, below 20210814, so quadrants;
  // "x" gives 0, below 6400, likewise.
  const Row rows[] = {
      {"xterm with whatever font", {.term = "xterm-256color"}, kQuadrants},
      {"an unknown terminal", {.term = "rxvt-unicode-256color"}, kQuadrants},
      {"the Linux console, its font's map not read", {.term = "linux"}, kFullBlock},
      {"the Linux console, a font with the half blocks", {.term = "linux", .consoleFont = kTerminusLike}, kHalfBlocks},
      {"the Linux console, a variant's entry", {.term = "linux-16color", .consoleFont = kTerminusLike}, kHalfBlocks},
      {"the Linux console, Lat15: the full block alone", {.term = "linux", .consoleFont = kLat15Like}, kFullBlock},
      {"the Linux console, three halves of four", {.term = "linux", .consoleFont = kThreeHalves}, kFullBlock},
      {"the Linux console, no block at all", {.term = "linux", .consoleFont = kNoBlocks}, kBlanks},
      {"an empty map", {.term = "linux", .consoleFont = std::vector<char32_t>{}}, kBlanks},
      {"a font map elsewhere counts for nothing", {.term = "xterm-256color", .consoleFont = kNoBlocks}, kQuadrants},
      {"VTE 0.64", {.term = "xterm-256color", .vteVersion = "6400"}, kSextants},
      {"VTE 0.76", {.term = "xterm-256color", .vteVersion = "7603"}, kSextants},
      {"VTE 0.62, before it drew sextants", {.term = "xterm-256color", .vteVersion = "6203"}, kQuadrants},
      {"VTE_VERSION not a number", {.term = "xterm-256color", .vteVersion = "x"}, kQuadrants},
      {"kitty", {.term = "xterm-kitty"}, kSextants},
      {"kitty with TERM changed", {.term = "xterm-256color", .kittyWindow = true}, kSextants},
      {"foot", {.term = "foot"}, kSextants},
      {"foot, direct colour", {.term = "foot-direct"}, kSextants},
      {"WezTerm 20240203",
       {.term = "xterm-256color", .termProgram = "WezTerm", .termProgramVersion = "20240203-110809-5046fc22"},
       kSextants},
      {"WezTerm 20210502, before its own sextants",
       {.term = "xterm-256color", .termProgram = "WezTerm", .termProgramVersion = "20210502-154244-3f7122cb"},
       kQuadrants},
      {"Konsole (takes sextants from the font)", {.term = "xterm-256color"}, kQuadrants},
      {"Windows Terminal (likewise)", {.term = "xterm-256color"}, kQuadrants},
      {"tmux, whatever runs it", {.term = "tmux-256color", .vteVersion = "7603", .multiplexer = true}, kQuadrants},
      {"screen", {.term = "screen.xterm-256color"}, kQuadrants},
      {"kitty inside tmux", {.term = "tmux-256color", .kittyWindow = true, .multiplexer = true}, kQuadrants},
      {"TERM=dumb", {.term = "dumb"}, kRefused},
      {"TERM unset", {}, kRefused},
      {"no cursor addressing", {.term = "glasstty", .canPositionCursor = false}, kRefused},
  };
  // EXPECT_EQ lets the remaining rows run after a failure, so the message has to carry the row's
  // name.
  for (const Row& r : rows) {
    const auto got = chooseSymbols(r.terminal);
    EXPECT_EQ(got, r.expected) << r.name << ": got " << nameOf(got) << ", expected " << nameOf(r.expected);
  }
}

}  // namespace
}  // namespace spiel::term
