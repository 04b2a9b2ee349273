#include "host/terminal/output/frame_output.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/round.h"
#include "host/scripted/scripted_host.h"
#include "host/terminal/output/mini_terminal.h"
#include "host/terminal/picture/monochrome.h"

namespace spiel::term {
namespace {

constexpr int64_t kFrameNs = 1'000'000'000 / 60;

// A host that puts every present and wait through the terminal's output, as
// the terminal host does at 60 frames a second, and replays the bytes into a
// terminal model; keys come from a script. At every wait the model must show
// exactly the frame of a fresh, whole conversion of the page.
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
    const std::string bytes = output_.update(display, now_, false);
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
    send(output_.update(display, now_, false), display);
    return keys_.hold(display, ticks, keys);
  }

  bool waitForKeys(const Display& display, KeyQueue& keys) override {
    send(output_.update(display, now_, true), display);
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

 private:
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
};

// Several rounds with a quiz, credit and the repayment window on the way.
constexpr std::string_view kRounds =
    "clock 10:00:00.50\n"
    "keys 40\\r\n"
    "keys j\\r\nkeys 0\\r\nkeys j\\r\nkeys 10\\r\nkeys j\\r\nkeys 0\\r\nkeys j\\r\nkeys 10\\r\n"
    "keys j\\r\nkeys 0\\r\nkeys j\\r\nkeys 10\\r\nkeys j\\r\nkeys 0\\r\nkeys n\\r\n";

// The bytes written for whole rounds show, at every wait, exactly the page a
// whole conversion shows, in each wire format and placement; a present said
// to write nothing writes nothing.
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
  }
}

}  // namespace
}  // namespace spiel::term
