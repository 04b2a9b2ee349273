// The script reader on arbitrary bytes, as the replay tool reads whatever file
// it is given. Either the reader refuses the text with a clear error (a line of
// the text, a message of printable ASCII that a terminal shows as it is), or the
// script holds only keys and readings a player could give and its game runs,
// bounded in rounds, to one end with a transcript of valid JSON text in UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "game/round.h"
#include "host/scripted/capture.h"
#include "host/scripted/key_names.h"
#include "host/scripted/script.h"
#include "screen/utf8.h"
#include "tests/fuzz/bounded_host.h"
#include "tests/fuzz/display_checks.h"

namespace spiel {
namespace {

// A script reaches every stage in a few rounds; a long one only slows the search.
constexpr int kMaxRounds = 3;

void checkMessage(const ScriptResult& parsed, std::string_view text) {
  size_t lines = 1;
  for (char c : text) lines += c == '\n';
  if (parsed.errorLine < 1 || static_cast<size_t>(parsed.errorLine) > lines) {
    fuzz::fail("error on line " + std::to_string(parsed.errorLine) + " of " + std::to_string(lines));
  }
  if (parsed.error.empty()) fuzz::fail("an error without a message");
  for (char c : parsed.error) {
    const auto b = static_cast<uint8_t>(c);
    if (b < 0x20 || b > 0x7E) fuzz::fail("byte " + std::to_string(b) + " in the message");
  }
}

void checkScript(const Script& script) {
  for (const std::vector<Key>& chunk : script.chunks) {
    if (chunk.empty()) fuzz::fail("an empty chunk");
    for (Key key : chunk) {
      if (key.isExtended() && keyNameOf(key.scan).empty()) {
        fuzz::fail("extended key " + std::to_string(key.scan) + " that no name gives");
      }
    }
  }
  for (const TimeOfDay& t : script.clock) {
    if (t.hours < 0 || t.hours > 23 || t.minutes < 0 || t.minutes > 59 || t.seconds < 0 || t.seconds > 59 ||
        t.hundredths < 0 || t.hundredths > 99) {
      fuzz::fail("a reading outside the day");
    }
  }
}

// JSON text allows no raw control character; what the rows show is UTF-8.
void checkRecord(const std::string& record) {
  std::string_view rest = record;
  while (!rest.empty()) {
    const std::optional<Utf8Char> c = decodeUtf8(rest);
    if (!c) fuzz::fail("broken UTF-8 in " + record);
    if (c->ch < 0x20) fuzz::fail("control character " + std::to_string(c->ch) + " in " + record);
    rest.remove_prefix(c->length);
  }
}

class TranscriptRecorder : public ReplayRecorder {
 public:
  void onWait(int n, const Display& display) override { checkRecord(waitRecord(n, display)); }
  void onEnd(const Display& display) override {
    ++ends;
    checkRecord(endRecord(display));
  }
  void onExhausted() override { ++exhausted; }

  int ends = 0, exhausted = 0;
};

}  // namespace
}  // namespace spiel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace spiel;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ScriptResult parsed = parseScript(text);
  if (!parsed.ok) {
    checkMessage(parsed, text);
    return 0;
  }
  checkScript(parsed.script);
  TranscriptRecorder recorder;
  fuzz::BoundedHost host(std::move(parsed.script), recorder, kMaxRounds);
  runGame(host);
  if (recorder.ends + recorder.exhausted != 1) {
    fuzz::fail("the game stopped " + std::to_string(recorder.ends) + " times by its end and " +
               std::to_string(recorder.exhausted) + " times by the script");
  }
  return 0;
}
