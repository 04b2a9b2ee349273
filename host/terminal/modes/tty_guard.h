// Takes the terminal over for the game and gives it back on every way out:
// raw keyboard without signals, and for the picture the alternate screen with
// the cursor hidden and autowrap off. A normal end restores through this object; every signal
// whose default ends the process restores through a handler that writes a
// prepared string (giving up after kRestoreBudgetMs on a terminal that does
// not read), resets the saved modes and then lets the signal take its course.
// SIGPIPE and SIGXFSZ are ignored: they are failed writes, not deaths.
// SIGTTIN and SIGTTOU from outside stop the process as their default does,
// but only after the same restore; a continue is a note like any other, so
// the host takes the terminal back and draws again.
// The terminal is taken only in the foreground: a background job stops until
// `fg`. Job control and resizes become notes on a pipe that the host polls.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace spiel::term {

enum Note : unsigned {
  kResized = 1u << 0,    // SIGWINCH
  kContinued = 1u << 1,  // SIGCONT: the modes may have been changed meanwhile
  kStopAsked = 1u << 2,  // SIGTSTP from outside: stop when convenient
};

// What the game makes of the terminal.
enum class TerminalUse : uint8_t {
  Screen,  // the picture: the alternate screen, the cursor hidden, autowrap off, bracketed paste
  Lines,   // lines of text: the keyboard's modes alone, not one escape sequence
};

struct TerminalSize {
  int columns = 0;
  int rows = 0;
};

class TtyGuard {
 public:
  // Saves the modes of the terminal `in`, output going to `out`, and installs
  // the handlers. Only one guard can exist at a time (the handlers reach it
  // through static storage); nullptr when `in` is no terminal.
  static std::unique_ptr<TtyGuard> open(int in, int out, TerminalUse use = TerminalUse::Screen);
  ~TtyGuard();
  TtyGuard(const TtyGuard&) = delete;
  TtyGuard& operator=(const TtyGuard&) = delete;

  // Raw mode and the game's screen; again after a stop to take it back. In
  // the background it first stops until the job is in the foreground. False
  // when the modes cannot be set.
  bool enter();
  // After SIGCONT: in the foreground enters again (the shell may have changed
  // the modes meanwhile); in the background the terminal is left to the shell.
  // Whether the game's screen is up.
  bool continued();
  // The saved modes, the main screen, the cursor and autowrap, as found.
  void leave();
  // Gives the terminal back and stops the process as Ctrl+Z does for other
  // programs; once continued in the foreground it enters again.
  void suspend();
  bool entered() const;
  // Whether the process group owns the terminal (not a background job).
  bool foreground() const;
  // How many device-attributes answers the terminal still owes: a signal
  // that ends the process reads them first, so the shell does not get them.
  void setAnswersOwed(int count);
  // The answers still owed, less those a stop or a way out has read meanwhile.
  int answersOwed() const;
  // Whether the terminal's title shows the host's end hint (its own saved on
  // the terminal's title stack): every way out then puts the title back.
  void setTitleHeld(bool held);
  bool titleHeld() const;

  int in() const { return in_; }
  int out() const { return out_; }
  // Readable while notes are waiting.
  int noteFd() const { return noteRead_; }
  // The notes that came since the last call (Note bits).
  unsigned takeNotes();
  // The terminal's size, if it reports one.
  std::optional<TerminalSize> size() const;

 private:
  TtyGuard(int in, int out, int noteRead);

  int in_;
  int out_;
  int noteRead_;
};

}  // namespace spiel::term
