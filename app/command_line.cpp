#include "app/command_line.h"

#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "screen/utf8.h"

#ifndef SPIEL_VERSION
#error "SPIEL_VERSION comes from the project's version in CMakeLists.txt"
#endif

namespace spiel {
namespace {

// The help text and the hint in refused spell the name out themselves, so a change here does not
// reach them.
constexpr std::string_view kProgram = "spielautomat";

constexpr std::string_view kHelp =
    "Aufruf: spielautomat [OPTION]\n"
    "\n"
    "Ein Spielautomat f\u00fcr einen Spieler mit deutschem Dialog, gespielt in DM:\n"
    "Sie w\u00e4hlen ein Ziel von 40, 70 oder 100 DM, beginnen mit 20 DM und zahlen\n"
    "1 DM je Runde. Paare bringen Geld, drei Kombinationen nehmen alles, eine Bank\n"
    "leiht bis zu 100 DM, und wer mehr Schulden macht, kommt ins Gef\u00e4ngnis.\n"
    "\n"
    "Das Spiel l\u00e4uft in einem Fenster, wenn eine grafische Anzeige (DISPLAY oder\n"
    "WAYLAND_DISPLAY) antwortet, sonst im Terminal, aus dem es gestartet wurde\n"
    "(mindestens 80 \u00d7 24 Zeichen).\n"
    "\n"
    "Optionen:\n"
    "  --terminal     im Terminal spielen, auch wenn eine Anzeige da ist\n"
    "  --window       im Fenster spielen; ohne Anzeige eine Meldung und Status 1\n"
    "  --text         im Terminal als Text spielen, ohne Bild: Zeile f\u00fcr Zeile,\n"
    "                 was das Spiel schreibt, und in Worten, was die Walzen zeigen\n"
    "                 (f\u00fcr Bildschirmleser und Braillezeilen; so spielt es auch\n"
    "                 mit TERM=dumb)\n"
    "  --calm         ruhige Lichter: kein Teil des Bildes wechselt \u00f6fter als\n"
    "                 dreimal in der Sekunde (f\u00fcr Spieler, die auf Flackern\n"
    "                 empfindlich sind)\n"
    "  --idle=MINUTEN im Terminal: wartet das Spiel so viele Minuten (1 bis 1440)\n"
    "                 auf eine Taste, endet es mit einer Zeile und Status 0\n"
    "  -h, --help     diese Hilfe zeigen und beenden\n"
    "  -V, --version  die Version zeigen und beenden\n"
    "\n"
    "Tasten: jede Antwort endet mit der Eingabetaste. R\u00fccktaste und Entf l\u00f6schen,\n"
    "\u2190 und \u2192 bewegen, Einfg schaltet zwischen \u00dcberschreiben und Einf\u00fcgen um,\n"
    "Esc l\u00f6scht die Zeile. Ein z, solange der Hinweis auf die R\u00fcckzahlung steht,\n"
    "bringt nach dessen Ende die Frage nach dem Betrag. Strg+C beendet das Spiel\n"
    "nach einer weiteren Taste. Im Fenster schalten Alt+Eingabe und F11 den\n"
    "Vollbildmodus um. Nach dem Spielende bleibt der letzte Bildschirm stehen, bis\n"
    "eine Taste gedr\u00fcckt wird.\n"
    "\n"
    "Die Spielregeln: man 6 spielautomat (Abschnitt SPIELREGELN), auf der Webseite\n"
    "des Spiels unter \u201eSpielregeln\u201c und auf Englisch in README.md\n"
    "(/usr/share/doc/spielautomat/README.md).\n"
    "\n"
    "Exit-Status: 0 nach jedem Spielende, 1 wenn weder Fenster noch Terminal das\n"
    "Spiel zeigen k\u00f6nnen, 2 bei einem falschen Aufruf. --help und --version\n"
    "stehen allein oder zuletzt.\n";

// How an argument is named in a message: as it is where the terminal can show
// it, else with \xHH for each byte it cannot (and \\ for the backslash).
std::string shown(std::string_view arg, bool utf8) {
  std::string out;
  // The unsigned parameter keeps a byte such as 0xFC at two digits; a negative char would widen to
  // a negative int and print more.
  auto escape = [&](unsigned char byte) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    out += hex;
  };
  while (!arg.empty()) {
    const auto byte = static_cast<unsigned char>(arg.front());
    // Doubling keeps typed text apart from an escape: a typed \x1B shows as \\x1B, the single byte
    // 0x1B as \x1B.
    if (byte == '\\') {
      out += "\\\\";
      arg.remove_prefix(1);
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += static_cast<char>(byte);
      arg.remove_prefix(1);
    } else if (const auto ch = decodeUtf8(arg); utf8 && ch && ch->ch >= 0xA0) {
      // U+0080 to U+009F are control characters even when well encoded, so the bound at 0xA0 sends
      // the bytes C2 9B to the escapes below.
      out += arg.substr(0, ch->length);
      arg.remove_prefix(ch->length);
    } else {
      escape(byte);  // a control character, or what this terminal cannot show
      arg.remove_prefix(1);
    }
  }
  return out;
}

// "WHAT 'ARG' REST": the argument where a German sentence puts its subject or
// object, so that a refusal reads as one sentence.
CommandLine refused(std::string_view what, std::string_view arg, bool utf8, std::string_view rest = "") {
  CommandLine line;
  line.status = kUsageStatus;
  line.err = std::string(kProgram) + ": " + std::string(what) + " '" + shown(arg, utf8) + "'" + std::string(rest) +
             "; Hilfe mit 'spielautomat --help'.\n";
  return line;
}

// --terminal=yes and the like: an option of this program given a value.
bool takesNoValue(std::string_view arg) {
  const std::string_view name = arg.substr(0, arg.find('='));
  return name.size() < arg.size() &&
         (name == "--terminal" || name == "--window" || name == "--text" || name == "--calm" ||
          name == "--help" || name == "--version");
}

CommandLine answered(std::string_view text) {
  CommandLine line;
  line.out = std::string(text);
  return line;
}

// The minutes of --idle=MINUTES: a whole number of 1 to kMostIdleMinutes,
// digits only; 0 for anything else.
int idleMinutesOf(std::string_view value) {
  if (value.empty() || value.size() > 4 || value.find_first_not_of("0123456789") != std::string_view::npos) return 0;
  int minutes = 0;
  for (char c : value) minutes = minutes * 10 + (c - '0');
  return minutes <= kMostIdleMinutes ? minutes : 0;
}

}  // namespace

CommandLine readCommandLine(std::span<const char* const> args, bool utf8) {
  CommandLine line;
  line.play = true;
  line.settings.utf8 = utf8;
  bool optionsEnded = false;
  bool chosen = false;
  // --help and --version answer instead of a game; an argument after them is
  // refused like any other, so that a mistyped line does not pass unseen.
  std::optional<CommandLine> answer;
  std::string_view answeredBy;
  for (const char* raw : args) {
    const std::string_view arg = raw;
    if (answer) return refused("unerwartetes Argument", arg, utf8, " nach '" + std::string(answeredBy) + "'");
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      return refused("unerwartetes Argument", arg, utf8);
    }
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      answer = answered(kHelp);
      answeredBy = arg;
    } else if (arg == "--version" || arg == "-V") {
      answer = answered(std::string(kProgram) + " " SPIEL_VERSION "\n");
      answeredBy = arg;
    } else if (arg == "--terminal" || arg == "--window" || arg == "--text") {
      // The text is the terminal's: it plays in no window.
      const HostChoice host = arg == "--window" ? HostChoice::Window : HostChoice::Terminal;
      if (chosen && line.host != host) {
        const std::string_view other = host == HostChoice::Window ? (line.settings.text ? " nicht zusammen mit '--text'"
                                                                                         : " nicht zusammen mit '--terminal'")
                                                                  : " nicht zusammen mit '--window'";
        return refused("Option", arg, utf8, other);
      }
      if (host == HostChoice::Window && line.settings.idleLimitNs) {
        return refused("Option", arg, utf8, " nicht zusammen mit '--idle'");
      }
      line.host = host;
      line.settings.text = line.settings.text || arg == "--text";
      chosen = true;
    } else if (arg == "--calm") {
      line.settings.calm = true;
    } else if (arg == "--idle" || arg.starts_with("--idle=")) {
      // Only the terminal ends a wait by the clock; a window's player closes it.
      if (line.host == HostChoice::Window) return refused("Option", arg, utf8, " nicht zusammen mit '--window'");
      const int minutes = arg == "--idle" ? 0 : idleMinutesOf(arg.substr(7));
      if (minutes == 0) {
        return refused("Option", arg, utf8, " braucht eine Zahl von Minuten von 1 bis 1440, etwa '--idle=15'");
      }
      line.settings.idleLimitNs = int64_t{minutes} * 60 * 1'000'000'000;
    } else if (takesNoValue(arg)) {
      return refused("Option", arg, utf8, " nimmt keinen Wert an");
    } else {
      return refused("unbekannte Option", arg, utf8);
    }
  }
  return answer ? *answer : line;
}

bool localeShowsUtf8() {
  // A program starts in the C locale, so the environment's character set has to be adopted before
  // nl_langinfo can report it.
  std::setlocale(LC_CTYPE, "");
  // Compared before the next setlocale call, which may overwrite the string nl_langinfo returns.
  const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  std::setlocale(LC_CTYPE, "C");  // the rest of the program keeps the C locale
  return utf8;
}

}  // namespace spiel
