// The terminal guard. Its signal handlers do only what is async-signal-safe:
// a bounded write of a prepared string, tcsetattr, and re-raising the signal.
#include "host/terminal/modes/tty_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "host/terminal/modes/end_hint.h"
#include "host/terminal/modes/job_control.h"
#include "host/terminal/output/bounded_write.h"

namespace spiel::term {
namespace {

// With the screen, bracketed paste (?2004): the key decoder types a paste as text.
constexpr char kEnterScreen[] = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[?2004h\x1b[0m\x1b[2J\x1b[H";
#define SPIEL_LEAVE_SCREEN "\x1b[0m\x1b[?2004l\x1b[?7h\x1b[?25h\x1b[?1049l"
constexpr char kLeaveScreen[] = SPIEL_LEAVE_SCREEN;
// The same with the title put back first, in one write: a terminal that reads
// nothing holds the restore no longer than one budget.
constexpr char kTitleWithLeave[] = "\x1b[23;0t" SPIEL_LEAVE_SCREEN;
#undef SPIEL_LEAVE_SCREEN
static_assert(std::string_view(kTitleWithLeave).starts_with(kTitleRestore),
              "the title put back as the end hint takes it");

// Every signal whose default action ends the process, from outside or from a
// fault; the real-time signals (whose default is the same) are added in open().
constexpr int kFatalSignals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                 SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGALRM, SIGTERM, SIGSTKFLT,
                                 SIGXCPU, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSYS};
// A closed reader or a file size limit is the failure of that write (EPIPE,
// EFBIG), handled where it happens, not a death that skips the restore.
constexpr int kWriteErrorSignals[] = {SIGPIPE, SIGXFSZ};
constexpr int kNoteSignals[] = {SIGWINCH, SIGCONT, SIGTSTP};
// The stops a terminal's job control sends; unlike SIGTSTP they cannot wait
// for the host (the kernel sends them for a read or a mode change from the
// background, which must stop at once), so their handler stops in place.
constexpr int kStopSignals[] = {SIGTTIN, SIGTTOU};

// A signal handler can reach nothing but static storage, so the little it
// needs lives here, owned by the one guard that exists at a time.
struct HandlerState {
  volatile sig_atomic_t installed = 0;
  volatile sig_atomic_t entered = 0;
  volatile sig_atomic_t answersOwed = 0;
  volatile sig_atomic_t titleHeld = 0;
  volatile sig_atomic_t screen = 1;  // TerminalUse::Screen: the game's screen is to be left
  int in = -1;
  int out = -1;
  int noteWrite = -1;
  termios saved{};
  struct sigaction previous[NSIG]{};
  bool ours[NSIG]{};
};
HandlerState handlerState;

// The terminal's answers to the device-attributes queries still owed would
// reach the shell as typed text: they are read here, for kRestoreBudgetMs at
// most, each ending in 'c'; then whatever else is unread goes too.
void takeOwedAnswers() {
  int owed = handlerState.answersOwed;
  if (owed <= 0) return;
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long elapsedMs = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1'000'000;
    if (owed <= 0 || elapsedMs >= kRestoreBudgetMs) break;
    pollfd in{handlerState.in, POLLIN, 0};
    if (poll(&in, 1, static_cast<int>(kRestoreBudgetMs - elapsedMs)) <= 0 || !(in.revents & POLLIN)) break;
    int available = 0;
    if (ioctl(handlerState.in, FIONREAD, &available) != 0 || available <= 0) break;
    char buffer[256];
    const ssize_t n = read(handlerState.in, buffer, available < 256 ? static_cast<size_t>(available) : 256);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) owed -= buffer[i] == 'c' ? 1 : 0;
  }
  // The host, if it goes on, counts only the answers still to come.
  handlerState.answersOwed = owed > 0 ? owed : 0;
  tcflush(handlerState.in, TCIFLUSH);
}

void restoreTerminal() {
  if (!handlerState.entered) return;
  handlerState.entered = 0;
  // In the background the terminal is the shell's, with its own modes.
  if (!inForeground(handlerState.in)) return;
  if (handlerState.titleHeld) {
    handlerState.titleHeld = 0;
    writeWithin(handlerState.out, kTitleWithLeave, sizeof kTitleWithLeave - 1, kRestoreBudgetMs);
  } else if (handlerState.screen) {
    writeWithin(handlerState.out, kLeaveScreen, sizeof kLeaveScreen - 1, kRestoreBudgetMs);
  }
  // While the modes are still raw: cooked, a poll waits for a whole line.
  takeOwedAnswers();
  tcsetattr(handlerState.in, TCSANOW, &handlerState.saved);
}

void onFatalSignal(int sig, siginfo_t* info, void* context) {
  const int savedErrno = errno;
  restoreTerminal();
  const struct sigaction& previous = handlerState.previous[sig];
  errno = savedErrno;
  if ((previous.sa_flags & SA_SIGINFO) && previous.sa_sigaction != nullptr) {
    previous.sa_sigaction(sig, info, context);  // e.g. the sanitizer's report
    return;
  }
  if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler != SIG_DFL &&
      previous.sa_handler != SIG_IGN) {
    previous.sa_handler(sig);
    return;
  }
  // SA_RESETHAND has put the default action back; it follows once this returns
  // (at once for a fault, which happens again).
  raise(sig);
}

void onNoteSignal(int sig) {
  const int savedErrno = errno;
  const char note = sig == SIGWINCH ? 'W' : sig == SIGCONT ? 'C' : 'T';
  if (handlerState.noteWrite >= 0) {
    [[maybe_unused]] ssize_t n = write(handlerState.noteWrite, &note, 1);
  }
  errno = savedErrno;
}

// SIGTTIN or SIGTTOU: the terminal given back, then stopped by the signal's
// default action right here; once continued, the handler is in place again
// and SIGCONT's note has the host take the terminal back.
void onStopSignal(int sig) {
  const int savedErrno = errno;
  restoreTerminal();
  struct sigaction stop{}, ours{};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(sig, &stop, &ours);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  raise(sig);  // pending while the handler blocks it
  sigprocmask(SIG_UNBLOCK, &only, nullptr);  // stops here until continued
  sigprocmask(SIG_BLOCK, &only, nullptr);
  sigaction(sig, &ours, nullptr);
  errno = savedErrno;
}

// An exit() that skips the host's end still leaves the terminal usable.
void restoreAtExit() { restoreTerminal(); }

bool ignored(const struct sigaction& action) {
  return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_IGN;
}

void install(int sig, const struct sigaction& action) {
  sigaction(sig, nullptr, &handlerState.previous[sig]);
  // A signal the shell told us to ignore (nohup, background) stays ignored.
  if (ignored(handlerState.previous[sig]) && sig != SIGWINCH && sig != SIGCONT) return;
  if (sigaction(sig, &action, nullptr) == 0) handlerState.ours[sig] = true;
}

// Blocks the signals whose handlers touch the terminal, so that they see the
// modes and the `entered` flag agree. SIGTTOU and SIGTTIN stay open: a mode
// change from the background must stop the process, not go through.
class SignalBlock {
 public:
  SignalBlock() {
    sigset_t all;
    sigfillset(&all);
    sigdelset(&all, SIGTTOU);
    sigdelset(&all, SIGTTIN);
    pthread_sigmask(SIG_BLOCK, &all, &old_);
  }
  ~SignalBlock() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  SignalBlock(const SignalBlock&) = delete;
  SignalBlock& operator=(const SignalBlock&) = delete;

 private:
  sigset_t old_;
};

}  // namespace

TtyGuard::TtyGuard(int in, int out, int noteRead) : in_(in), out_(out), noteRead_(noteRead) {}

std::unique_ptr<TtyGuard> TtyGuard::open(int in, int out, TerminalUse use) {
  assert(!handlerState.installed && "one terminal guard at a time");
  termios saved{};
  if (!isatty(in) || tcgetattr(in, &saved) != 0) return nullptr;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;

  handlerState.in = in;
  handlerState.out = out;
  handlerState.noteWrite = fds[1];
  handlerState.saved = saved;
  handlerState.screen = use == TerminalUse::Screen ? 1 : 0;
  std::memset(handlerState.ours, 0, sizeof handlerState.ours);

  struct sigaction fatal{};
  fatal.sa_sigaction = onFatalSignal;
  fatal.sa_flags = SA_SIGINFO | SA_RESETHAND;
  sigfillset(&fatal.sa_mask);
  for (int sig : kFatalSignals) install(sig, fatal);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) install(sig, fatal);

  struct sigaction ignore{};
  ignore.sa_handler = SIG_IGN;
  for (int sig : kWriteErrorSignals) install(sig, ignore);

  struct sigaction note{};
  note.sa_handler = onNoteSignal;
  note.sa_flags = SA_RESTART;
  sigfillset(&note.sa_mask);
  for (int sig : kNoteSignals) install(sig, note);

  struct sigaction stopInPlace{};
  stopInPlace.sa_handler = onStopSignal;
  stopInPlace.sa_flags = SA_RESTART;
  sigfillset(&stopInPlace.sa_mask);
  for (int sig : kStopSignals) install(sig, stopInPlace);

  static bool atExitRegistered = false;
  if (!atExitRegistered) atExitRegistered = std::atexit(restoreAtExit) == 0;
  handlerState.installed = 1;
  return std::unique_ptr<TtyGuard>(new TtyGuard(in, out, fds[0]));
}

TtyGuard::~TtyGuard() {
  leave();
  for (int sig = 1; sig < NSIG; ++sig) {
    if (handlerState.ours[sig]) sigaction(sig, &handlerState.previous[sig], nullptr);
    handlerState.ours[sig] = false;
  }
  close(handlerState.noteWrite);
  close(noteRead_);
  handlerState.noteWrite = -1;
  handlerState.installed = 0;
}

bool TtyGuard::enter() {
  if (!awaitForeground(in_)) return false;
  termios raw = handlerState.saved;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // No ISIG: Ctrl+C, Ctrl+Z and Ctrl+\ arrive as bytes.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  {
    SignalBlock block;
    handlerState.entered = 1;
    if (tcsetattr(in_, TCSANOW, &raw) != 0) {
      handlerState.entered = 0;
      return false;
    }
  }
  if (handlerState.screen) writeWithin(out_, kEnterScreen, sizeof kEnterScreen - 1, kRestoreBudgetMs);
  return true;
}

void TtyGuard::leave() {
  SignalBlock block;
  restoreTerminal();
}

bool TtyGuard::continued() {
  if (foreground()) return enter();
  // Continued in the background (`bg`): the shell has set its own modes.
  handlerState.entered = 0;
  return false;
}

void TtyGuard::suspend() {
  leave();
  struct sigaction stop{}, previous{};
  stop.sa_handler = SIG_DFL;
  sigaction(SIGTSTP, &stop, &previous);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  pthread_sigmask(SIG_UNBLOCK, &tstp, nullptr);
  raise(SIGTSTP);  // returns when the shell continues the process
  sigaction(SIGTSTP, &previous, nullptr);
  if (foreground()) enter();
}

bool TtyGuard::entered() const { return handlerState.entered != 0; }

bool TtyGuard::foreground() const { return inForeground(in_); }

unsigned TtyGuard::takeNotes() {
  unsigned notes = 0;
  char buffer[64];
  for (;;) {
    const ssize_t n = read(noteRead_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] == 'W') notes |= kResized;
      if (buffer[i] == 'C') notes |= kContinued;
      if (buffer[i] == 'T') notes |= kStopAsked;
    }
  }
  return notes;
}

std::optional<TerminalSize> TtyGuard::size() const {
  winsize ws{};
  if (ioctl(out_, TIOCGWINSZ, &ws) != 0 && ioctl(in_, TIOCGWINSZ, &ws) != 0) return std::nullopt;
  if (ws.ws_col == 0 || ws.ws_row == 0) return std::nullopt;
  return TerminalSize{ws.ws_col, ws.ws_row};
}

void TtyGuard::setAnswersOwed(int count) { handlerState.answersOwed = count; }

int TtyGuard::answersOwed() const { return handlerState.answersOwed; }

void TtyGuard::setTitleHeld(bool held) { handlerState.titleHeld = held ? 1 : 0; }

bool TtyGuard::titleHeld() const { return handlerState.titleHeld != 0; }

}  // namespace spiel::term
