/*
 * Turns script text into clock readings and chunks of keys. parseScript cuts the text into lines
 * and feeds them to a ScriptBuilder, which picks the directive by its prefix and gathers the
 * results. Helpers report a problem as a message, and the builder ties it to a line number. The
 * first failure is final: later lines are refused, and finish hands out the error with an empty
 * script.
 */
#include "host/scripted/script.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

#include "host/clock_readings.h"
#include "host/scripted/key_names.h"
#include "screen/cp437.h"
#include "screen/utf8.h"

namespace spiel {
namespace {

// The value 0 to 15, or -1 for any other character, which the \x escape relies on to detect a bad
// digit.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Bytes of the script as a message quotes them: printable ASCII as it is, any
// other byte as \xHH, so that the message shows the same on every terminal.
std::string quoted(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    const auto b = static_cast<uint8_t>(c);
    if (b >= 0x20 && b < 0x7F) {
      out += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
      out += escaped;
    }
  }
  return out;
}

// Parses the text of a keys directive; an empty string on success, else what is wrong.
std::string parseKeys(std::string_view s, std::vector<Key>& keys) {
  size_t at = 0;
  while (at < s.size()) {
    if (s[at] != '\\') {
      // Unescaped text is taken one UTF-8 character at a time, so a character of several bytes
      // still becomes a single key.
      const std::optional<Utf8Char> decoded = decodeUtf8(s.substr(at));
      if (!decoded) return "broken UTF-8";
      at += decoded->length;
      const char32_t ch = decoded->ch;
      // Control characters keep their own value and skip the code page lookup: a raw tab in the
      // text gives byte 9. Zero is refused below, as it is for \x00.
      std::optional<uint8_t> byte = ch < 0x20 ? std::optional<uint8_t>(static_cast<uint8_t>(ch))
                                              : unicodeToCp437(ch);
      if (!byte || *byte == 0) return "a character that code page 437 lacks";
      keys.push_back(Key::ordinary(*byte));
      continue;
    }
    if (at + 1 >= s.size()) return "a lone backslash at the end";
    const char e = s[at + 1];
    at += 2;
    switch (e) {
      case 'r': keys.push_back(Key::ordinary(kEnter)); break;
      case 'b': keys.push_back(Key::ordinary(kBackspace)); break;
      case 't': keys.push_back(Key::ordinary(kTab)); break;
      case 'e': keys.push_back(Key::ordinary(kEsc)); break;
      case 'c': keys.push_back(Key::ordinary(kInterrupt)); break;
      case '\\': keys.push_back(Key::ordinary('\\')); break;
      case 'x': {
        // A digit past the end of the text counts as -1, so a cut-off escape gets the same message
        // as a wrong digit. For \x1B the digits are 1 and 11, giving 1 * 16 + 11 = 27.
        const int hi = at < s.size() ? hexDigit(s[at]) : -1;
        const int lo = at + 1 < s.size() ? hexDigit(s[at + 1]) : -1;
        if (hi < 0 || lo < 0) return "\\x needs two hexadecimal digits";
        if (hi == 0 && lo == 0) return "\\x00 is not a key";
        keys.push_back(Key::ordinary(static_cast<uint8_t>(hi * 16 + lo)));
        at += 2;
        break;
      }
      case 'k': {
        const size_t close = s.find('}', at);
        if (at >= s.size() || s[at] != '{' || close == std::string_view::npos)
          return "\\k needs a key name in braces";
        // `at` is on the opening brace: for {NAME} with `at` 0 and `close` 5, this takes four
        // characters from index 1.
        const std::string_view name = s.substr(at + 1, close - at - 1);
        at = close + 1;
        const std::optional<uint8_t> code = scanOfKeyName(name);
        if (!code) return "unknown key name '" + quoted(name) + "'";
        keys.push_back(Key::extended(*code));
        break;
      }
      default: return "unknown escape \\" + quoted(std::string_view(&e, 1));
    }
  }
  return {};
}

}  // namespace

bool ScriptBuilder::add(std::string_view line) {
  if (failed_) return false;
  // Blank lines and # lines count too, so that an error names the line as an editor numbers it.
  ++lineNumber_;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // The blank test must come first, since front() needs a line that isn't empty. A # counts only
  // in the first column; after a space it is an unknown directive.
  if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#') return true;
  if (line.substr(0, 6) == "clock ") {
    std::optional<TimeOfDay> reading = parseTimeOfDay(line.substr(6));
    if (!reading) {
      fail(lineNumber_, "clock needs a time of day HH:MM:SS.CC");
      return false;
    }
    result_.script.clock.push_back(*reading);
  } else if (line.substr(0, 5) == "keys ") {
    // Filled apart from the script, so a line that fails halfway adds no partial chunk.
    std::vector<Key> keys;
    if (std::string why = parseKeys(line.substr(5), keys); !why.empty()) {
      fail(lineNumber_, std::move(why));
      return false;
    }
    if (keys.empty()) {
      fail(lineNumber_, "keys needs at least one key");
      return false;
    }
    result_.script.chunks.push_back(std::move(keys));
  } else {
    fail(lineNumber_, "unknown directive (expected clock or keys)");
    return false;
  }
  return true;
}

// Keeps the first failure and ignores later calls, so the reported line and message always belong
// together.
void ScriptBuilder::fail(int lineNumber, std::string why) {
  if (failed_) return;
  failed_ = true;
  result_.errorLine = lineNumber;
  result_.error = std::move(why);
}

// Moves the result out, hence callable only on an rvalue. After a failure the script is cleared,
// so readings and chunks from earlier lines are not handed on.
ScriptResult ScriptBuilder::finish() && {
  result_.ok = !failed_;
  if (failed_) result_.script = {};
  return std::move(result_);
}

ScriptResult parseScript(std::string_view text) {
  ScriptBuilder builder;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const bool taken = builder.add(text.substr(0, end));
    // A line break at the very end leaves nothing over and so adds no extra line; without one, the
    // rest of the text is the last line.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!taken) break;
  }
  return std::move(builder).finish();
}

}  // namespace spiel
