#include "host/terminal/output/frame_output.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "game/round.h"
#include "host/scripted/scripted_host.h"
#include "host/terminal/output/mini_terminal.h"
#include "host/terminal/picture/monochrome.h"
#include "tests/page_support.h"

namespace spiel::term {
namespace {

constexpr int64_t kFrameNs = 1'000'000'000 / 60;

// A host that puts every present and wait through the terminal's output, as
// the terminal host does at 60 frames a second, and replays the bytes into a
// terminal model; keys come from a script. At every wait the model must show
// exactly the frame of a fresh, whole conversion of the page. Every update's
// bytes must be those of composing the whole frame and diffing it against the
// one written before: the output looks only at the cells that may have
// changed, and that must not change a byte.
class ReplayingHost final : public Host {
 public:
  ReplayingHost(Script script, WireFormat wire, int rows, int columns)
      : keys_(std::move(script)), wire_(wire), output_(SymbolSet::Sextants, wire), terminal_(rows, columns) {
    output_.setSize(rows, columns);
  }

  bool present(const Display& display, KeyQueue& keys) override {
    now_ += kFrameNs;
    ++presents;
    // The terminal host lets a page go by unwoken where nothing would be written.
    const bool would = output_.wouldWrite(display, now_);
    const std::string bytes = update(display, false);
    if (!would) ++quiet;
    if (!would && !bytes.empty() && failure.empty()) {
      failure = "present " + std::to_string(presents) + " wrote " + std::to_string(bytes.size()) +
                " bytes where nothing new was expected";
    }
    send(bytes, display);
    return keys_.present(display, keys);
  }

  // The page stands: the time passes, and a picture that waited for its
  // conversion comes with the stretch, as the terminal host draws it.
  bool hold(const Display& display, int ticks, KeyQueue& keys) override {
    now_ += ticks * kFrameNs;
    send(update(display, false), display);
    return keys_.hold(display, ticks, keys);
  }

  bool waitForKeys(const Display& display, KeyQueue& keys) override {
    send(update(display, true), display);
    check(display);
    return keys_.waitForKeys(display, keys);
  }

  void beep() override {}
  TimeOfDay timeOfDay() override { return keys_.timeOfDay(); }
  void end(const Display& last, StopReason why) override { keys_.end(last, why); }

  int waits = 0;
  int presents = 0;  // of changed pages
  int quiet = 0;     // presents that would write nothing
  std::string failure;
  int spinPresents = 0;  // presents of the spin that left the cursor where it was checked
  int updates = 0;
  int compared = 0;  // updates that wrote and were compared with the whole frame's bytes

 private:
  // The output's update, and the same page composed whole and diffed against
  // the frame written before, from a converter of its own that converts
  // whenever the output does.
  std::string update(const Display& display, bool complete) {
    ++updates;
    const bool behind = output_.pictureBehind(display);
    std::string bytes = output_.update(display, now_, complete);
    if (behind && !output_.pictureBehind(display)) reference_.convert(display, referencePicture_);
    Frame frame = composeFrame(display, referencePicture_);
    if (wire_.depth == ColourDepth::None) toMonochrome(frame);
    const FrameView view = placeFrame(display, terminal_.rows, terminal_.columns);
    const bool whole = !referenceShown_ || view != referenceView_;
    std::string expected = frameUpdate(whole ? nullptr : &*referenceShown_, frame, wire_, view);
    if (!expected.empty()) expected += output_.cursorAt(display);
    referenceShown_ = frame;
    referenceView_ = view;
    if (!expected.empty()) ++compared;
    if (bytes != expected && failure.empty()) {
      size_t at = 0;
      while (at < bytes.size() && at < expected.size() && bytes[at] == expected[at]) ++at;
      failure = "update " + std::to_string(updates) + ": got " + std::to_string(bytes.size()) +
                " bytes, expected " + std::to_string(expected.size()) + " (whole frame: " + (whole ? "yes" : "no") +
                "), first difference at byte " + std::to_string(at);
    }
    return bytes;
  }

  // Every update leaves the terminal's cursor at the display's, in the
  // spin's pictures too.
  void send(const std::string& b, const Display& display) {
    terminal_.apply(b);
    if (b.empty() || !failure.empty()) return;
    const FrameView view = placeFrame(display, terminal_.rows, terminal_.columns);
    const int row = std::clamp(display.cursor().row - 1, view.first, view.first + view.rows - 1) - view.first + view.top;
    const int column = view.left + gridOffset(display) + std::clamp(display.cursor().column, 1, display.columns()) - 1;
    if (terminal_.cursorRow() != row || terminal_.cursorColumn() != column) {
      failure = "present " + std::to_string(presents) + ": the cursor at " + std::to_string(terminal_.cursorRow()) +
                "," + std::to_string(terminal_.cursorColumn()) + ", expected " + std::to_string(row) + "," +
                std::to_string(column);
    } else if (display.mode() == DisplayMode::Mode9 && !display.typing()) {
      ++spinPresents;
    }
  }

  void check(const Display& display) {
    ++waits;
    if (!failure.empty()) return;
    if (!terminal_.error.empty()) {
      failure = "wait " + std::to_string(waits) + ": " + terminal_.error;
      return;
    }
    PictureConverter fresh(SymbolSet::Sextants);
    PictureCells picture;
    if (display.mode() != DisplayMode::Text) fresh.convert(display, picture);
    Frame expected = composeFrame(display, picture);
    if (wire_.depth == ColourDepth::None) toMonochrome(expected);
    const FrameView view = placeFrame(display, terminal_.rows, terminal_.columns);
    for (int r = 0; r < view.rows; ++r) {
      for (int c = 0; c < kFrameColumns; ++c) {
        const TermCell& want = expected.at(view.first + r, c);
        const TermCell& got = terminal_.at(view.top + r, view.left + c);
        if (looksSame(got, want)) continue;
        failure = "wait " + std::to_string(waits) + ", cell " + std::to_string(r) + "," + std::to_string(c) +
                  ": got U+" + std::to_string(uint32_t{got.ch}) + " in " + std::to_string(got.fg) + " on " +
                  std::to_string(got.bg) + ", expected U+" + std::to_string(uint32_t{want.ch}) + " in " +
                  std::to_string(want.fg) + " on " + std::to_string(want.bg);
        return;
      }
    }
  }

  ScriptedHost keys_;
  WireFormat wire_;
  FrameOutput output_;
  MiniTerminal terminal_;
  int64_t now_ = 0;
  PictureConverter reference_{SymbolSet::Sextants};
  PictureCells referencePicture_;
  std::optional<Frame> referenceShown_;
  FrameView referenceView_;
};

// Several rounds with a quiz, credit and the repayment window on the way.
constexpr std::string_view kRounds =
    "clock 10:00:00.50\n"
    "keys 40\\r\n"
    "keys j\\r\nkeys 0\\r\nkeys j\\r\nkeys 10\\r\nkeys j\\r\nkeys 0\\r\nkeys j\\r\nkeys 10\\r\n"
    "keys j\\r\nkeys 0\\r\nkeys j\\r\nkeys 10\\r\nkeys j\\r\nkeys 0\\r\nkeys n\\r\n";

// The bytes written for whole rounds show, at every wait, exactly the page a
// whole conversion shows, in each wire format and placement, with the bytes
// of the whole frame diffed; a present said to write nothing writes nothing.
TEST(FrameOutput, RoundsReplayToTheirPagesAtEveryWait) {
  struct Row {
    const char* name;
    WireFormat wire;
    int rows, columns;
  };
  const Row rows[] = {
      {"256 colours, 80 x 25", {ColourDepth::Indexed256, false}, 25, 80},
      {"true colour, erasing, repeating, 120 x 40", {ColourDepth::TrueColour, true, true}, 40, 120},
      {"16 colours, erasing, repeating, 80 x 24", {ColourDepth::Indexed16, true, true}, 24, 80},
      {"monochrome, 100 x 30", {ColourDepth::None, false}, 30, 100},
  };
  for (const Row& r : rows) {
    ScriptResult parsed = parseScript(kRounds);
    ASSERT_TRUE(parsed.ok);
    ReplayingHost host(std::move(parsed.script), r.wire, r.rows, r.columns);
    runGame(host);
    EXPECT_EQ(host.failure, "") << r.name;
    EXPECT_GE(host.waits, 10) << r.name << ": the script plays rounds";
    EXPECT_GT(host.quiet, host.presents / 4) << r.name << ": the pictures wait for their conversions";
    EXPECT_GT(host.spinPresents, 100) << r.name << ": the cursor was checked while the spins drew";
    EXPECT_GT(host.compared, 300) << r.name << ": the bytes were compared while the spins drew";
  }
}

// The page's last pixel column and row, its cells' height and a colour to draw in.
struct Extent {
  int right, bottom, cellHeight;
  uint8_t ink;
};

// Where the picture alone changes, the output composes and compares only its
// changed cells: the bytes are still those of the whole frame diffed against
// the one before, in the 80-column grid and in the 40-column one, which
// stands in the middle of the frame; at the grid's edges, under text and
// where a change leaves a cell as it was.
TEST(FrameOutput, APictureChangeWritesTheBytesOfTheWholeFrame) {
  struct Row {
    const char* name;
    DisplayMode mode;
    uint8_t ink;
  };
  const Row rows[] = {{"80 columns", DisplayMode::Mode9, 12}, {"40 columns", DisplayMode::Mode1, 2}};
  for (const Row& r : rows) {
    Display display(r.mode);
    const Extent page{display.width() - 1, display.height() - 1, display.cellHeight(), r.ink};
    spiel::testing::printAt(display, 3, 2, "Text");
    const WireFormat wire{ColourDepth::Indexed256, true, true};
    FrameOutput output(SymbolSet::Sextants, wire);
    PictureConverter reference(SymbolSet::Sextants);
    PictureCells picture;
    int64_t now = 0;
    output.update(display, now, true);
    reference.convert(display, picture);
    Frame shown = composeFrame(display, picture);
    const struct Step {
      const char* what;
      void (*change)(Display&, const Extent&);
    } steps[] = {
        {"a block at the left edge",
         [](Display& d, const Extent& e) { spiel::testing::fillRect(d, 0, 0, 11, e.cellHeight + 3, e.ink); }},
        {"a line at the right edge",
         [](Display& d, const Extent& e) { spiel::testing::fillRect(d, e.right - 2, 0, e.right, e.bottom, e.ink); }},
        {"the pixels under the text",
         [](Display& d, const Extent& e) {
           spiel::testing::fillRect(d, 8, 2 * e.cellHeight, 39, 3 * e.cellHeight - 1, e.ink);
         }},
        {"a pixel set to its own colour",
         [](Display& d, const Extent& e) { spiel::testing::setPixel(d, e.right, 0, d.pixel(e.right, 0)); }},
        {"the last row", [](Display& d, const Extent& e) { spiel::testing::fillRect(d, 0, e.bottom, e.right, e.bottom, 1); }},
    };
    for (const Step& step : steps) {
      step.change(display, page);
      now += 1'000'000'000;
      const std::string bytes = output.update(display, now, false);
      reference.convert(display, picture);
      const Frame next = composeFrame(display, picture);
      std::string expected = frameUpdate(&shown, next, wire);
      if (!expected.empty()) expected += output.cursorAt(display);
      shown = next;
      EXPECT_EQ(bytes, expected) << r.name << ", " << step.what;
    }
  }
}

}  // namespace
}  // namespace spiel::term
