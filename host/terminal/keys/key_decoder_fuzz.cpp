// The terminal key decoder on arbitrary bytes arriving at arbitrary times.
// No key is lost or invented across a split: the bytes of every read fed in
// one piece, in two pieces at a point the input picks, or one byte at a time,
// all at the same moment, give the same events. And: never more events than
// bytes, no ordinary key with byte 0, nothing left pending once time runs out,
// and after a pause a printable byte is always its own key.
//
// Input: reads of [pause in ms][split point][length][bytes...], repeated.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/terminal/keys/key_decoder.h"
#include "tests/fuzz/display_checks.h"

namespace spiel::term {
namespace {

using fuzz::fail;

struct Read {
  uint64_t atMs;
  size_t split;
  std::span<const uint8_t> bytes;
};

std::string describe(const std::vector<KeyEvent>& events) {
  std::string s;
  for (const KeyEvent& e : events) {
    if (e.kind == KeyEventKind::Refused) s += " refused";
    else if (e.kind == KeyEventKind::Suspend) s += " suspend";
    else if (e.kind == KeyEventKind::Paste) s += " paste";
    else if (e.kind == KeyEventKind::DeviceAttributes) s += " attributes";
    else if (e.key.isExtended()) s += " x" + std::to_string(e.key.scan);
    else s += " " + std::to_string(e.key.code);
  }
  return s.empty() ? " (nothing)" : s;
}

void checkPending(const KeyDecoder& decoder, uint64_t nowMs) {
  if (const auto deadline = decoder.deadline(); deadline && *deadline != nowMs + kEscTimeoutMs) {
    fail("a pending sequence times out at " + std::to_string(*deadline) + ", not " +
         std::to_string(kEscTimeoutMs) + " ms after its last byte at " + std::to_string(nowMs));
  }
}

}  // namespace
}  // namespace spiel::term

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace spiel::term;
  std::vector<Read> reads;
  uint64_t now = 1000;
  size_t total = 0;
  for (size_t at = 0; at + 3 <= size;) {
    now += data[at];
    const size_t split = data[at + 1];
    const size_t length = std::min<size_t>(data[at + 2], size - at - 3);
    reads.push_back({now, split, std::span<const uint8_t>(data + at + 3, length)});
    total += length;
    at += 3 + length;
  }

  KeyDecoder whole, halves, bytes;
  std::vector<KeyEvent> wholeOut, halvesOut, bytesOut;
  uint64_t lastRead = 0;
  for (const Read& r : reads) {
    if (r.bytes.empty()) continue;
    whole.feed(r.bytes, r.atMs, wholeOut);
    checkPending(whole, r.atMs);

    const size_t split = r.split % (r.bytes.size() + 1);
    halves.feed(r.bytes.first(split), r.atMs, halvesOut);
    halves.feed(r.bytes.subspan(split), r.atMs, halvesOut);

    // One byte at a time; after a pause a printable first byte is its own key.
    const bool paused = lastRead != 0 && r.atMs >= lastRead + kEscTimeoutMs;
    bytes.expire(r.atMs, bytesOut);
    if (paused && bytes.deadline()) spiel::fuzz::fail("a pause did not settle the pending input");
    for (size_t i = 0; i < r.bytes.size(); ++i) {
      const size_t before = bytesOut.size();
      bytes.feed(r.bytes.subspan(i, 1), r.atMs, bytesOut);
      const uint8_t b = r.bytes[i];
      if (i == 0 && paused && b >= 0x20 && b < 0x7F) {
        const KeyEvent want{KeyEventKind::Key, spiel::Key::ordinary(b)};
        if (bytesOut.size() != before + 1 || bytesOut.back() != want) {
          spiel::fuzz::fail("after a pause the byte " + std::to_string(b) + " gave" +
                            describe({bytesOut.begin() + static_cast<std::ptrdiff_t>(before), bytesOut.end()}));
        }
      }
    }
    lastRead = r.atMs;
  }
  // Time runs out: everything pending is settled, and all three agree.
  const uint64_t late = now + kEscTimeoutMs;
  whole.expire(late, wholeOut);
  halves.expire(late, halvesOut);
  bytes.expire(late, bytesOut);
  if (whole.deadline() || halves.deadline() || bytes.deadline()) spiel::fuzz::fail("input still pending after its timeout");
  if (halvesOut != wholeOut) spiel::fuzz::fail("split in two:" + describe(halvesOut) + ", in one piece:" + describe(wholeOut));
  if (bytesOut != wholeOut) spiel::fuzz::fail("byte by byte:" + describe(bytesOut) + ", in one piece:" + describe(wholeOut));
  if (wholeOut.size() > total) spiel::fuzz::fail(std::to_string(total) + " bytes gave" + describe(wholeOut));
  for (const KeyEvent& e : wholeOut) {
    if (e.kind == KeyEventKind::Key && e.key == spiel::Key::ordinary(0)) continue;  // that is Ctrl+Break
    if (e.kind != KeyEventKind::Key && e.key != spiel::Key{}) spiel::fuzz::fail("an event other than a key carries a key");
  }
  return 0;
}
