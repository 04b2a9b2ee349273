/*
 * Feeds argument lists to readCommandLine and checks the CommandLine that comes back: whether a
 * game starts, with which host and settings, or else which text goes to which stream and with
 * which exit status. Two tables carry most of the cases, one row for each call, and the other
 * tests look at single settings, at the shape of errors and at the help. Refusals are compared as
 * whole strings, so a changed wording in the parser has to be changed here as well. The tests
 * share only constant strings and can run in any order.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spiel {
namespace {

// None marks a line that starts a game: both texts must then be empty.
enum class Stream { None, Out, Err };

// One call and its expected result. The rows are filled by position, so the order of the fields
// must match them.
struct Case {
  // Without the program's name, as readCommandLine expects. The pointers refer to string literals,
  // so no row owns its text.
  std::vector<const char*> args;
  // Decides how a refusal names non-ASCII bytes: the bytes C3 BC stay as they are when true and
  // become \xC3\xBC spelled out when false.
  bool utf8;
  bool play;
  // Compared only in rows that play; a refusal or an answer is built as a new CommandLine, so an
  // earlier --terminal leaves no trace in it.
  HostChoice host;
  Stream stream;       // where the answer goes; the other stream stays empty
  std::string answer;  // the whole answer, or its start for the help
  int status;
};

// Also serves as a mark: a row whose answer equals this string is compared by its beginning only.
const std::string kHelpStart = "Aufruf: spielautomat [OPTION]\n";
// The project's version, as CMakeLists.txt gives it.
const std::string kVersion = "spielautomat " SPIEL_PROJECT_VERSION "\n";
// Ends every refusal, including its only newline.
const std::string kHint = "; Hilfe mit 'spielautomat --help'.\n";

// --calm is independent of the choice of host, so it may stand alone, before or after a host
// option.
TEST(CommandLine, CalmIsTheHostsSettingWithEitherHost) {
  // The type is spelled out because nested braces alone give the loop no type to deduce. The
  // temporary lives until the loop ends, so the references into it stay valid.
  for (const std::vector<const char*>& args : std::vector<std::vector<const char*>>{
           {"--calm"}, {"--terminal", "--calm"}, {"--calm", "--window"}}) {
    const CommandLine line = readCommandLine(args, true);
    EXPECT_TRUE(line.play && line.settings.calm) << args.size() << " arguments";
  }
  // Guards the default: choosing a host must not turn calm on.
  EXPECT_FALSE(readCommandLine(std::vector<const char*>{"--terminal"}, true).settings.calm);
  const std::vector<const char*> valued = {"--calm=ja"};
  // The name before the '=' is a known option, so the refusal speaks of the value and not of an
  // unknown option.
  EXPECT_EQ(readCommandLine(valued, true).err, "spielautomat: Option '--calm=ja' nimmt keinen Wert an" + kHint);
}

// The text is the terminal's way to play: it chooses the terminal, with it
// or alone, and no window; its characters follow the locale.
TEST(CommandLine, TextPlaysInTheTerminal) {
  // In the last row --terminal follows --text. Both choose the same host, so they do not conflict,
  // and the later option must not clear the text setting.
  for (const std::vector<const char*>& args : std::vector<std::vector<const char*>>{
           {"--text"}, {"--terminal", "--text"}, {"--text", "--terminal", "--calm"}}) {
    const CommandLine line = readCommandLine(args, false);
    EXPECT_TRUE(line.play && line.settings.text) << args.size() << " arguments";
    EXPECT_EQ(line.host, HostChoice::Terminal) << args.size() << " arguments";
    // The flag passed in must reach the settings unchanged; the last line of this test checks the
    // opposite value.
    EXPECT_FALSE(line.settings.utf8) << "the locale said nothing of UTF-8";
  }
  EXPECT_FALSE(readCommandLine(std::vector<const char*>{"--terminal"}, true).settings.text);
  EXPECT_TRUE(readCommandLine(std::vector<const char*>{"--text"}, true).settings.utf8);
}

// Parsing stops at the first argument it refuses, so in rows with several arguments the order
// decides which one the message names.
TEST(CommandLine, EachFormAnswersOnItsStreamWithItsStatus) {
  // The escape rows follow the bytes through the naming of arguments. C2 9B is well-formed UTF-8
  // for U+009B, but that is a control character below U+00A0, so it is escaped even with utf8
  // true. Its literal is split before "2J" because the 2 would otherwise be read as another hex
  // digit. A lone FC is no valid UTF-8 and is escaped too, and a backslash is doubled so that it
  // cannot be taken for the start of an escape.
  const std::vector<Case> cases = {
      {{}, true, true, HostChoice::Any, Stream::None, "", 0},
      {{"--"}, true, true, HostChoice::Any, Stream::None, "", 0},
      {{"--terminal"}, true, true, HostChoice::Terminal, Stream::None, "", 0},
      {{"--window"}, true, true, HostChoice::Window, Stream::None, "", 0},
      {{"--window", "--window"}, true, true, HostChoice::Window, Stream::None, "", 0},
      {{"--terminal", "--"}, true, true, HostChoice::Terminal, Stream::None, "", 0},
      {{"--help"}, true, false, HostChoice::Any, Stream::Out, kHelpStart, 0},
      {{"-h"}, true, false, HostChoice::Any, Stream::Out, kHelpStart, 0},
      {{"--terminal", "--help"}, true, false, HostChoice::Any, Stream::Out, kHelpStart, 0},
      {{"--version"}, true, false, HostChoice::Any, Stream::Out, kVersion, 0},
      {{"-V"}, false, false, HostChoice::Any, Stream::Out, kVersion, 0},
      {{"--bunt"}, true, false, HostChoice::Any, Stream::Err, "spielautomat: unbekannte Option '--bunt'" + kHint, 2},
      {{"-x"}, true, false, HostChoice::Any, Stream::Err, "spielautomat: unbekannte Option '-x'" + kHint, 2},
      {{"-hV"}, true, false, HostChoice::Any, Stream::Err, "spielautomat: unbekannte Option '-hV'" + kHint, 2},
      {{"--HELP"}, true, false, HostChoice::Any, Stream::Err, "spielautomat: unbekannte Option '--HELP'" + kHint, 2},
      {{"--terminal=ja"}, true, false, HostChoice::Any, Stream::Err,
       "spielautomat: Option '--terminal=ja' nimmt keinen Wert an" + kHint, 2},
      {{"--version="}, true, false, HostChoice::Any, Stream::Err,
       "spielautomat: Option '--version=' nimmt keinen Wert an" + kHint, 2},
      {{"spiel"}, true, false, HostChoice::Any, Stream::Err, "spielautomat: unerwartetes Argument 'spiel'" + kHint, 2},
      {{"-"}, true, false, HostChoice::Any, Stream::Err, "spielautomat: unerwartetes Argument '-'" + kHint, 2},
      {{""}, true, false, HostChoice::Any, Stream::Err, "spielautomat: unerwartetes Argument ''" + kHint, 2},
      {{"--", "--help"}, true, false, HostChoice::Any, Stream::Err,
       "spielautomat: unerwartetes Argument '--help'" + kHint, 2},
      {{"--terminal", "--window"}, true, false, HostChoice::Any, Stream::Err,
       "spielautomat: Option '--window' nicht zusammen mit '--terminal'" + kHint, 2},
      {{"--window", "--terminal"}, true, false, HostChoice::Any, Stream::Err,
       "spielautomat: Option '--terminal' nicht zusammen mit '--window'" + kHint, 2},
      // After --help or --version nothing more is taken, not even a valid option.
      {{"--help", "--bunt"}, true, false, HostChoice::Any, Stream::Err,
       "spielautomat: unerwartetes Argument '--bunt' nach '--help'" + kHint, 2},
      {{"-h", "--terminal"}, true, false, HostChoice::Any, Stream::Err,
       "spielautomat: unerwartetes Argument '--terminal' nach '-h'" + kHint, 2},
      {{"--version", "--help"}, true, false, HostChoice::Any, Stream::Err,
       "spielautomat: unerwartetes Argument '--help' nach '--version'" + kHint, 2},
      {{"--help", "--"}, true, false, HostChoice::Any, Stream::Err,
       "spielautomat: unerwartetes Argument '--' nach '--help'" + kHint, 2},
      {{"--text"}, true, true, HostChoice::Terminal, Stream::None, "", 0},
      {{"--text", "--window"}, true, false, HostChoice::Any, Stream::Err,
       "spielautomat: Option '--window' nicht zusammen mit '--text'" + kHint, 2},
      {{"--window", "--text"}, true, false, HostChoice::Any, Stream::Err,
       "spielautomat: Option '--text' nicht zusammen mit '--window'" + kHint, 2},
      {{"--text=ja"}, true, false, HostChoice::Any, Stream::Err,
       "spielautomat: Option '--text=ja' nimmt keinen Wert an" + kHint, 2},
      {{"--bunt", "--help"}, true, false, HostChoice::Any, Stream::Err, "spielautomat: unbekannte Option '--bunt'" + kHint, 2},
      // What the terminal can show is named as it is; the rest with escapes.
      {{"--gr\xC3\xBC\x6E"}, true, false, HostChoice::Any, Stream::Err,
       "spielautomat: unbekannte Option '--gr\xC3\xBCn'" + kHint, 2},
      {{"--gr\xC3\xBCn"}, false, false, HostChoice::Any, Stream::Err,
       "spielautomat: unbekannte Option '--gr\\xC3\\xBCn'" + kHint, 2},
      {{"--gr\xFCn"}, true, false, HostChoice::Any, Stream::Err,
       "spielautomat: unbekannte Option '--gr\\xFCn'" + kHint, 2},
      {{"--a\x1B]2;x\x07"}, true, false, HostChoice::Any, Stream::Err,
       "spielautomat: unbekannte Option '--a\\x1B]2;x\\x07'" + kHint, 2},
      {{"--\xC2\x9B" "2J"}, true, false, HostChoice::Any, Stream::Err,
       "spielautomat: unbekannte Option '--\\xC2\\x9B2J'" + kHint, 2},
      {{"--a\\b\nc"}, true, false, HostChoice::Any, Stream::Err,
       "spielautomat: unbekannte Option '--a\\\\b\\x0Ac'" + kHint, 2},
  };
  for (const Case& c : cases) {
    // The brackets keep an empty argument visible: {""} gives "[]", while no arguments at all give
    // an empty name.
    std::string name;
    for (const char* a : c.args) name += std::string("[") + a + "]";
    const CommandLine got = readCommandLine(c.args, c.utf8);
    EXPECT_EQ(got.play, c.play) << name;
    EXPECT_EQ(got.status, c.status) << name << ": got status " << got.status << ", expected " << c.status;
    if (c.play) {
      EXPECT_EQ(got.host, c.host) << name;
    }
    // Rows with None take the Out branch here; the check for None below then requires both texts
    // to be empty.
    const std::string& answer = c.stream == Stream::Err ? got.err : got.out;
    const std::string& other = c.stream == Stream::Err ? got.out : got.err;
    EXPECT_EQ(other, "") << name;
    if (c.stream == Stream::None) {
      EXPECT_EQ(got.out + got.err, "") << name;
    } else if (c.answer == kHelpStart) {
      // substr cuts at the end of a shorter text, so an empty answer fails the comparison and does
      // not throw.
      EXPECT_EQ(answer.substr(0, c.answer.size()), c.answer) << name;
    } else {
      EXPECT_EQ(answer, c.answer) << name;
    }
  }
}

// --idle takes whole minutes, 1 to a day, and only where the terminal can play.
TEST(CommandLine, IdleTakesMinutesForTheTerminal) {
  // An empty error marks a row that must play. The refused numbers fail for different reasons:
  // 1441 has four digits but exceeds the day, while 99999999999 is turned down by its length
  // before any arithmetic could overflow. 0015 just fits the four digits and counts as 15. Of two
  // valid limits the last wins, and a clash with --window names whichever option came second.
  const struct {
    std::vector<const char*> args;
    // 0 in a row that plays means that no limit is set.
    int minutes;        // when it plays
    std::string error;  // else the whole refusal
  } cases[] = {
      {{"--idle=15"}, 15, ""},
      {{"--terminal", "--idle=1"}, 1, ""},
      {{"--idle=1440", "--terminal"}, 1440, ""},
      {{"--idle=0015"}, 15, ""},
      {{"--idle=5", "--idle=7"}, 7, ""},
      {{}, 0, ""},
      {{"--idle=0"}, 0, "spielautomat: Option '--idle=0' braucht eine Zahl von Minuten von 1 bis 1440, etwa '--idle=15'" + kHint},
      {{"--idle=1441"}, 0, "spielautomat: Option '--idle=1441' braucht eine Zahl von Minuten von 1 bis 1440, etwa '--idle=15'" + kHint},
      {{"--idle=99999999999"}, 0,
       "spielautomat: Option '--idle=99999999999' braucht eine Zahl von Minuten von 1 bis 1440, etwa '--idle=15'" + kHint},
      {{"--idle=-5"}, 0, "spielautomat: Option '--idle=-5' braucht eine Zahl von Minuten von 1 bis 1440, etwa '--idle=15'" + kHint},
      {{"--idle=1.5"}, 0, "spielautomat: Option '--idle=1.5' braucht eine Zahl von Minuten von 1 bis 1440, etwa '--idle=15'" + kHint},
      {{"--idle= 5"}, 0, "spielautomat: Option '--idle= 5' braucht eine Zahl von Minuten von 1 bis 1440, etwa '--idle=15'" + kHint},
      {{"--idle="}, 0, "spielautomat: Option '--idle=' braucht eine Zahl von Minuten von 1 bis 1440, etwa '--idle=15'" + kHint},
      {{"--idle"}, 0, "spielautomat: Option '--idle' braucht eine Zahl von Minuten von 1 bis 1440, etwa '--idle=15'" + kHint},
      {{"--idle", "15"}, 0, "spielautomat: Option '--idle' braucht eine Zahl von Minuten von 1 bis 1440, etwa '--idle=15'" + kHint},
      {{"--window", "--idle=5"}, 0, "spielautomat: Option '--idle=5' nicht zusammen mit '--window'" + kHint},
      {{"--idle=5", "--window"}, 0, "spielautomat: Option '--window' nicht zusammen mit '--idle'" + kHint},
  };
  for (const auto& c : cases) {
    std::string name;
    for (const char* a : c.args) name += std::string("[") + a + "]";
    const CommandLine got = readCommandLine(c.args, true);
    if (c.error.empty()) {
      EXPECT_TRUE(got.play) << name << ": got " << got.err;
      // The limit is kept in nanoseconds: 15 minutes are 900'000'000'000. The factor is 64 bits
      // wide because 60'000'000'000 does not fit a 32-bit int.
      const int64_t minutes = got.settings.idleLimitNs.value_or(0) / (int64_t{60} * 1'000'000'000);
      EXPECT_EQ(minutes, c.minutes) << name << ": got " << minutes << " minutes, expected " << c.minutes;
      // The division above drops a remainder, so a limit a few seconds too long would pass without
      // this check.
      EXPECT_EQ(got.settings.idleLimitNs.value_or(0) % (int64_t{60} * 1'000'000'000), 0) << name << ": whole minutes";
    } else {
      EXPECT_FALSE(got.play) << name;
      EXPECT_EQ(got.status, kUsageStatus) << name;
      EXPECT_EQ(got.err, c.error) << name;
    }
  }
}

// Every error is one line: the shell's next prompt follows it directly.
TEST(CommandLine, AnErrorIsOneLine) {
  // Line breaks inside an argument must come out as escapes: "x\r\ny" is named as x\x0D\x0Ay. The
  // arguments reach both kinds of refusal, the unknown option and the unexpected argument.
  for (const char* arg : {"--bunt", "--a\nb", "x\r\ny"}) {
    const std::vector<const char*> args = {arg};
    const std::string err = readCommandLine(args, true).err;
    // The first newline must be the last character.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    EXPECT_EQ(err.find('\r'), std::string::npos) << err;
  }
}

// The help names what a user looks for: the hosts, every option, the keys and the rules.
TEST(CommandLine, HelpNamesOptionsHostsKeysAndRules) {
  const std::vector<const char*> args = {"--help"};
  const std::string help = readCommandLine(args, true).out;
  // The comma in "-h," matters: a bare "-h" would already be found inside "--help".
  for (const char* word : {"--terminal", "--window", "--text", "TERM=dumb", "--calm", "--idle=MINUTEN", "--help", "-h,", "--version", "-V,", "Fenster", "Terminal",
                           "DISPLAY", "Eingabetaste", "Strg+C", "Spielregeln", "man 6 spielautomat", "README.md"}) {
    EXPECT_NE(help.find(word), std::string::npos) << "the help lacks " << word;
  }
  size_t start = 0;
  // start moves past the newline before the next search uses it. The help ends with a newline, so
  // its last line is measured too.
  for (size_t end = help.find('\n'); end != std::string::npos; start = end + 1, end = help.find('\n', start)) {
    // Columns, not bytes: the help's non-ASCII letters are two bytes each.
    size_t columns = 0;
    // Counts every byte except UTF-8 continuation bytes, whose top two bits are 10. For ü, C3
    // counts and BC does not, which makes one column.
    for (size_t i = start; i < end; ++i) columns += (static_cast<unsigned char>(help[i]) & 0xC0) != 0x80;
    // 80 columns is the smallest terminal the help itself asks for.
    EXPECT_LE(columns, 80u) << help.substr(start, end - start);
  }
}

}  // namespace
}  // namespace spiel
