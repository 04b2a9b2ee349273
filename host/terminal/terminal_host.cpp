// The terminal host: the game's display in the terminal it was started from,
// as a picture or as lines of text, its keyboard read from standard input,
// paced by the shared presenter. It sleeps in poll() on the terminal and the
// guard's note pipe, so waiting for a key costs nothing.
#include "host/terminal/terminal_host.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "host/end_hint.h"
#include "host/paced_presenter.h"
#include "host/terminal/keys/key_decoder.h"
#include "host/terminal/keys/notice_keys.h"
#include "host/terminal/modes/end_hint.h"
#include "host/terminal/modes/tty_guard.h"
#include "host/terminal/output/bounded_write.h"
#include "host/terminal/output/frame_output.h"
#include "host/terminal/output/frame_writer.h"
#include "host/terminal/output/link_pacing.h"
#include "host/terminal/output/link_writer.h"
#include "host/terminal/output/terminfo_output.h"
#include "host/terminal/output/text_lines.h"
#include "host/terminal/picture/cell_renderer.h"
#include "host/terminal/picture/colour_depth.h"
#include "host/terminal/picture/picture_converter.h"
#include "host/terminal/picture/symbol_choice.h"

namespace spiel {
namespace {

using term::kNanosPerSecond;

// Whether the player is still there.
enum class Session : uint8_t {
  Playing,
  Quit,  // the player asked to end the program while the too-small notice showed
  Gone,  // the terminal hung up, or its input ended: nothing more reaches it
};

// What the terminal shows, as far as the host knows.
enum class Shown : uint8_t {
  Page,       // the page of the last drawing
  OlderPage,  // a frame was dropped for a slow link: the newest page goes out when the link takes it
  Unknown,    // after a resize or a stop: everything is drawn again
  TooSmall,   // too small for the game: the notice is due
  Notice,     // too small, the notice shows
};

// The end hint beside the held last screen.
enum class EndHint : uint8_t { None, Due, Shown };

class TerminalHost final : public Host, private PacedPlatform {
 public:
  TerminalHost(std::unique_ptr<term::TtyGuard> guard, term::WireFormat wire, term::SymbolSet symbols,
               ReseedClock dayClock, HostTime* time, HostSettings settings)
      : settings_(settings),
        text_(settings.text ? std::optional<term::TextLines>(std::in_place, settings.utf8 ? term::TextCharset::Utf8
                                                                                          : term::TextCharset::Ascii)
                            : std::nullopt),
        guard_(std::move(guard)),
        time_(time != nullptr ? *time : machineTime_),
        output_(symbols, wire),
        writer_(guard_->out()),
        pacing_(now()),
        dayClock_(std::move(dayClock)) {
    updateSize();
    // Lines need no pacing: each goes out once, and a slow link takes them in its time.
    if (text_) return;
    writeAll(term::kAttributesQuery);  // whether the terminal answers, before the first frame
    guard_->setAnswersOwed(pacing_.unanswered());
  }

  bool present(const Display& display, KeyQueue& keys) override {
    return playing() && presenter_.present(display, keys);
  }
  bool hold(const Display& display, int ticks, KeyQueue& keys) override {
    return playing() && presenter_.hold(display, ticks, keys);
  }
  bool waitForKeys(const Display& display, KeyQueue& keys) override {
    if (!playing()) return false;
    const bool key = presenter_.waitForKeys(display, keys, settings_.idleLimitNs);
    if (presenter_.idled()) idleEnded_ = true;
    return key;
  }

  // A flood of refused keys rings once a frame, not once a key.
  void beep() override {
    const int64_t t = now();
    if (lastBell_ && t - *lastBell_ < kNanosPerSecond / FrameClock::kTicksPerSecond) return;
    lastBell_ = t;
    writeAll("\a");
  }

  TimeOfDay timeOfDay() override { return dayClock_.read(); }

  // Only the lines show the words; the picture shows what they say.
  void describe(std::string_view words) override {
    if (text_ && playing() && guard_->entered()) writeAll(text_->words(words));
  }

  void end(const Display& last, StopReason why) override {
    if (ended_) return;
    ended_ = true;
    settleLink();
    // Keys typed ahead belong to the game, not to the last screen or the
    // shell that comes back.
    tcflush(guard_->in(), TCIFLUSH);
    // After Ctrl+C the player has already answered the last screen with a key.
    if (why == StopReason::Ended && session_ == Session::Playing) {
      holdLastScreen(last);
      settleLink();
    } else if (text_ && session_ == Session::Playing) {
      show(last, true);  // the last lines, after Ctrl+C and its key
    }
    // The last line is ended while the terminal is still raw.
    if (text_ && session_ != Session::Gone) {
      writeAll(text_->finish());
      writer_.drain(term::kRestoreBudgetMs);
    }
    guard_->leave();
    // The last screen's text stays readable above the shell's prompt, as the
    // output of any program does (the lines are that already); a terminal
    // that is gone gets nothing.
    if (!text_ && session_ != Session::Gone) writeAll(term::screenText(last));
    if (idleEnded_) writeAll(kIdleEndLine);
    writer_.drain(term::kRestoreBudgetMs);
  }

 private:
  bool playing() const { return !ended_ && session_ == Session::Playing; }
  bool tooSmall() const { return shown_ == Shown::TooSmall || shown_ == Shown::Notice; }

  HostTime& time() override { return time_; }
  // Lines have no picture to calm.
  bool calm() override { return settings_.calm && !text_; }
  void anotherPage() override { output_.forgetPicture(); }
  int64_t now() { return time_.now(); }
  uint64_t nowMs() { return static_cast<uint64_t>(now() / 1'000'000); }

  bool wait(const Display& display, WaitFor what, std::optional<int64_t> deadline, KeyQueue& keys) override {
    if (what == WaitFor::Key) {
      show(display, true);
      if (noticeKeys_.release(keys)) return true;
    }
    pump(display, keys, deadline, what);
    return session_ == Session::Playing;
  }

  bool draw(const Display& display) override {
    show(display, false);
    return session_ == Session::Playing;
  }

  // A changed page whose picture waits for the next conversion, with nothing
  // else new, would draw nothing: it goes by without a wake-up of its own
  // and shows with the next page, so a spin wakes the host half as often.
  bool drawsNothing(const Display& display, int64_t at) override {
    // Lines write nothing for most pages, yet each keeps its tick, so that
    // the spin and the pauses last as long as they do in the picture.
    if (text_) return false;
    return shown_ == Shown::Page && guard_->entered() && !output_.wouldWrite(display, at);
  }

  // The last screen stays until a key, with the hint on the screen (and in
  // a terminal with no row to spare below the game also in its title); as
  // text the hint is the last line. Keys that come within kTypedAheadNs of
  // it were typed for the game and do not end it.
  void holdLastScreen(const Display& last) {
    hintInTitle_ = !text_ && rows_ <= term::kFrameRows;
    if (text_) {
      show(last, true);
      writeAll(text_->words(kEndHint));
    } else {
      hint_ = EndHint::Due;
      show(last, true);
    }
    KeyQueue keys;
    // Keys that come within kTypedAheadNs of the end were typed for the game.
    pump(last, keys, now() + kTypedAheadNs, WaitFor::StretchEnd);
    keys.clear();
    // A player who walked away is let go here too.
    std::optional<int64_t> idleDeadline;
    if (settings_.idleLimitNs) idleDeadline = now() + *settings_.idleLimitNs;
    pump(last, keys, idleDeadline, WaitFor::Key);
    if (keys.empty() && session_ == Session::Playing && idleDeadline) idleEnded_ = true;
    hint_ = EndHint::None;
    if (guard_->titleHeld()) {
      writeAll(term::restoredTitle());
      guard_->setTitleHeld(false);
    }
    tcflush(guard_->in(), TCIFLUSH);
  }

  // Reads keys and notes until `deadline` or, waiting for a key, until one
  // has come (or the deadline, if any, has passed); at least once without
  // blocking. While the terminal is too small the game is held here, keys
  // still queueing.
  void pump(const Display& display, KeyQueue& keys, std::optional<int64_t> deadline, WaitFor what) {
    const size_t before = keys.size();
    const bool untilKey = what == WaitFor::Key;
    for (;;) {
      const int64_t t = now();
      std::optional<int64_t> until;  // when this pass has to wake by itself
      if (deadline && !tooSmall()) until = *deadline;
      const auto sooner = [&until](std::optional<int64_t> other) {
        if (other && (!until || *other < *until)) until = other;
      };
      if (auto escDeadline = decoder_.deadline()) sooner(static_cast<int64_t>(*escDeadline) * 1'000'000);
      // A page held back for a slow link goes out as soon as the link takes it.
      if (shown_ == Shown::OlderPage) sooner(pacing_.deadline());
      // A picture that waited for its conversion comes while a page stands.
      if (what == WaitFor::StretchEnd && shown_ == Shown::Page && !text_) sooner(output_.pictureDueAt(display));
      // The notice is due at once, not only after the next resize.
      if (shown_ == Shown::TooSmall) show(display, true);
      // Only a wait with no end stops a background job for its key. Between
      // two frames nothing the terminal sends is wanted before the next one
      // (keys queue for the game, answers to the queries only decide whether
      // that frame goes out), so it is read then: one wake-up a frame, not
      // two. A still page likewise reads what comes at its end, unless an
      // answer lets a page held back for a slow link go out.
      const int64_t timeout = until ? std::max<int64_t>(0, *until - t) : -1;
      const bool wake = untilKey || !deadline || tooSmall() ||
                        (what == WaitFor::StretchEnd && shown_ == Shown::OlderPage);
      waitForInput(timeout, untilKey && !deadline, wake);
      decoder_.expire(nowMs(), events_);
      deliver(keys);
      if (session_ != Session::Playing) return;
      if (shown_ == Shown::Unknown || shown_ == Shown::OlderPage) {
        if (what != WaitFor::Tick || tooSmall()) show(display, untilKey);
      } else if (what == WaitFor::StretchEnd && !text_ && output_.wouldWrite(display, now())) {
        show(display, false);
      }
      if (tooSmall()) continue;
      if (untilKey && keys.size() > before) return;
      if (deadline && now() >= *deadline) return;
    }
  }

  void waitForInput(int64_t timeoutNs, bool wantKeys, bool wakeForKeys) {
    // The terminal stays in the poll even when its keys are not wanted, with
    // no events asked: a hang-up wakes every poll, so the game ends at once
    // however SIGHUP is handled, not only once a key is wanted.
    pollfd fds[3] = {{guard_->in(), POLLIN, 0}, {guard_->noteFd(), POLLIN, 0}, {writer_.fd(), 0, 0}};
    if (writer_.busy()) fds[2].events = POLLOUT;
    const bool foreground = guard_->foreground();
    if (!foreground) {
      // A background job leaves the keyboard to the shell. Wanting a key, it
      // stops as programs do that read in the background, until `fg`.
      fds[0].events = 0;
      if (wantKeys) raise(SIGTTIN);
    }
    if (!wakeForKeys) fds[0].events = 0;
    const int64_t blocking = time_.block(timeoutNs);
    timespec ts{};
    if (blocking >= 0) ts = {static_cast<time_t>(blocking / kNanosPerSecond),
                             static_cast<long>(blocking % kNanosPerSecond)};
    const int ready = ppoll(fds, 3, blocking >= 0 ? &ts : nullptr, nullptr);
    if (ready < 0) {
      // A signal came: its note is read next time. Any other failure would
      // come back at every poll: the terminal is as good as gone.
      if (errno != EINTR) goneAway();
      return;
    }
    if (fds[1].revents & POLLIN) handleNotes(guard_->takeNotes());
    if (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) {
      if (!writer_.busy() || !writer_.flush()) goneAway();
    }
    // A hang-up with nothing left to read, whether keys were wanted or not.
    if (!(fds[0].revents & POLLIN) && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) goneAway();
    if (!wakeForKeys) {
      if (foreground && session_ != Session::Gone) readAvailable();
    } else if (fds[0].revents & POLLIN) {
      if (readAvailable() == 0 && session_ != Session::Gone) {
        if (fds[0].revents & (POLLHUP | POLLERR)) {
          goneAway();
        } else {
          const timespec pause{0, 10'000'000};  // readable yet empty: do not spin on it
          nanosleep(&pause, nullptr);
        }
      }
    }
  }

  // Reads what the terminal has sent and feeds it to the decoder; returns the
  // bytes read. Only what is there: a read must never block, whatever the
  // modes are (a shell may have had the terminal, or another reader taken the bytes).
  size_t readAvailable() {
    int available = 0;
    if (ioctl(guard_->in(), FIONREAD, &available) != 0) {
      goneAway();
      return 0;
    }
    if (available <= 0) return 0;
    uint8_t buffer[4096];
    const ssize_t n = read(guard_->in(), buffer, std::min(sizeof buffer, static_cast<size_t>(available)));
    if (n > 0) {
      decoder_.feed({buffer, static_cast<size_t>(n)}, nowMs(), events_);
      return static_cast<size_t>(n);
    }
    if (n == 0 || (errno != EINTR && errno != EAGAIN)) goneAway();  // end of input: the player is gone
    return 0;
  }

  void deliver(KeyQueue& keys) {
    for (const term::KeyEvent& e : events_) {
      switch (e.kind) {
        case term::KeyEventKind::Key: take(e.key, keys); break;
        case term::KeyEventKind::Refused: beep(); break;
        case term::KeyEventKind::Suspend: suspend(); break;
        case term::KeyEventKind::DeviceAttributes:
          pacing_.answered(1, now());
          guard_->setAnswersOwed(pacing_.unanswered());
          break;
        // The terminal pastes by itself, bracketed.
        case term::KeyEventKind::Paste: break;
      }
    }
    events_.clear();
  }

  void take(Key key, KeyQueue& keys) {
    switch (tooSmall() ? noticeKeys_.typed(key) : term::NoticeKeys::Route::ToGame) {
      case term::NoticeKeys::Route::ToGame: keys.push_back(key); break;
      case term::NoticeKeys::Route::Held: break;
      case term::NoticeKeys::Route::Quit:
        if (session_ == Session::Playing) session_ = Session::Quit;
        break;
    }
  }

  void handleNotes(unsigned notes) {
    if (notes & term::kStopAsked) suspend();
    if (notes & term::kContinued) {
      // A stop in the guard's handler reads the answers owed before it gives the terminal back.
      pacing_.answered(pacing_.unanswered() - std::min(pacing_.unanswered(), guard_->answersOwed()), now());
      guard_->continued();
      forgetScreen();
    }
    if (notes & term::kResized) {
      updateSize();
      if (!text_) forgetScreen();  // lines stand where they were written
    }
  }

  void suspend() {
    settleLink();
    guard_->suspend();
    updateSize();
    forgetScreen();
  }

  void goneAway() { session_ = Session::Gone; }

  // Before the terminal goes back to the shell: what is pending is written,
  // and the answers still owed are read here, not typed into the shell. A
  // terminal that stops reading or answering holds this no longer than
  // term::kRestoreBudgetMs each.
  void settleLink() {
    writer_.drain(term::kRestoreBudgetMs);
    const int64_t until = now() + int64_t{term::kRestoreBudgetMs} * 1'000'000;
    while (!text_ && pacing_.unanswered() > 0 && session_ != Session::Gone && now() < until) {
      const int64_t left = time_.block(until - now());
      pollfd in{guard_->in(), POLLIN, 0};
      const timespec ts{static_cast<time_t>(left / kNanosPerSecond), static_cast<long>(left % kNanosPerSecond)};
      const int ready = ppoll(&in, 1, &ts, nullptr);
      if (ready < 0) continue;  // a signal: its note is read later
      if (ready == 0) {
        if (left > 0) break;  // the time is up
        continue;             // a clock of a test's: it has moved on
      }
      if (!(in.revents & POLLIN) || readAvailable() == 0) break;  // hung up, or nothing came
      // The answers are taken here; the keys wait for the game.
      const auto answer = [](const term::KeyEvent& e) { return e.kind == term::KeyEventKind::DeviceAttributes; };
      pacing_.answered(static_cast<int>(std::count_if(events_.begin(), events_.end(), answer)), now());
      guard_->setAnswersOwed(pacing_.unanswered());
      std::erase_if(events_, answer);
    }
  }

  // What the terminal shows is no longer known: draw everything next time.
  void forgetScreen() {
    if (text_) text_->forget();
    output_.forget();
    if (hint_ == EndHint::Shown) hint_ = EndHint::Due;
    shown_ = tooSmall() ? Shown::TooSmall : Shown::Unknown;
  }

  void updateSize() {
    const auto size = guard_->size();
    // A terminal that reports no size is taken to be large enough.
    rows_ = size ? size->rows : term::kFrameRows;
    output_.setSize(rows_, size ? size->columns : term::kFrameColumns);
    if (text_) text_->setColumns(size ? size->columns : term::kFrameColumns);
    // Lines fit any terminal.
    const bool small = !text_ && size && (size->columns < term::kFrameColumns || size->rows < term::kFewestRows);
    if (small && !tooSmall()) shown_ = Shown::TooSmall;
    if (!small && tooSmall()) shown_ = Shown::Unknown;
  }

  // Draws the display; `complete` converts a changed picture whatever the rate limit says.
  void show(const Display& display, bool complete) {
    if (!guard_->entered()) {
      if (!guard_->foreground() || !guard_->enter()) return;
      forgetScreen();
    }
    if (text_) {
      shown_ = Shown::Page;
      if (text_->wouldLook(display)) writeAll(text_->update(display));
      return;
    }
    if (tooSmall()) {
      if (shown_ == Shown::TooSmall) writeAll(term::tooSmallNotice());
      shown_ = Shown::Notice;
      output_.forget();
      return;
    }
    // A link still busy with earlier frames drops this one; the newest page
    // goes out when it has caught up.
    const int64_t t = now();
    if (writer_.busy() || !pacing_.mayWrite(t)) {
      shown_ = Shown::OlderPage;
      return;
    }
    shown_ = Shown::Page;
    std::string bytes = output_.update(display, t, complete);
    // The hint in the title goes up again after a stop has put the title back.
    // The guard knows of it first, so that a signal that comes as it is
    // written still puts the title back.
    if (hint_ != EndHint::None && hintInTitle_ && !guard_->titleHeld()) {
      guard_->setTitleHeld(true);
      writeAll(term::endHintInTitle());
    }
    // Written again with every drawing (a redraw after a resize clears it),
    // centred under the game or on its lowest row without text.
    if (hint_ != EndHint::None && (!bytes.empty() || hint_ == EndHint::Due)) {
      if (const auto place = term::endHintPlace(display, output_.view(), rows_)) {
        bytes += term::endHintAt(*place);
        bytes += output_.cursorAt(display);
      }
      hint_ = EndHint::Shown;
    }
    if (bytes.empty()) return;
    if (pacing_.asks()) bytes += term::kAttributesQuery;
    writeAll(bytes);
    pacing_.wrote();
    guard_->setAnswersOwed(pacing_.unanswered());
  }

  void writeAll(std::string_view bytes) {
    if (session_ != Session::Gone && !writer_.write(bytes)) goneAway();
  }

  HostSettings settings_;
  std::optional<term::TextLines> text_;  // playing as lines of text, without the picture
  std::unique_ptr<term::TtyGuard> guard_;
  SteadyTime machineTime_;
  HostTime& time_;  // the machine's, or a test's
  PacedPresenter presenter_{*this};
  term::KeyDecoder decoder_;
  term::NoticeKeys noticeKeys_;
  std::vector<term::KeyEvent> events_;
  term::FrameOutput output_;
  term::LinkWriter writer_;
  term::LinkPacing pacing_;
  std::optional<int64_t> lastBell_;
  int rows_ = term::kFrameRows;
  ReseedClock dayClock_;
  Session session_ = Session::Playing;
  bool ended_ = false;  // the game has ended: only the last screen is left to show
  Shown shown_ = Shown::Unknown;
  EndHint hint_ = EndHint::None;
  bool hintInTitle_ = false;  // while the last screen is held: the terminal has no row below the game for the hint
  bool idleEnded_ = false;    // a wait for a key ran out (--idle)
};

}  // namespace

TerminalOpening openTerminalHost(ReseedClock dayClock, HostTime* time, HostSettings settings) {
  if (!isatty(STDIN_FILENO)) return {nullptr, refusal::kInputNotTerminal};
  if (!isatty(STDOUT_FILENO)) return {nullptr, refusal::kOutputNotTerminal};
  // A terminal that cannot place the cursor gets no escape sequences at all:
  // it plays as text.
  const term::TerminalIdentity identity = term::identifyTerminal(STDOUT_FILENO);
  const std::optional<term::SymbolSet> symbols = term::chooseSymbols(identity);
  if (!symbols) settings.text = true;
  auto guard = term::TtyGuard::open(STDIN_FILENO, STDOUT_FILENO,
                                    settings.text ? term::TerminalUse::Lines : term::TerminalUse::Screen);
  if (!guard || !guard->enter()) return {nullptr, refusal::kTerminalUnusable};
  const term::TerminfoOutput terminfo = term::readTerminfoOutput(std::getenv("TERM"));
  const term::WireFormat wire{term::chooseColourDepth(std::getenv("COLORTERM"), std::getenv("TERM"), terminfo.colours),
                              terminfo.eraseCharacters, terminfo.repeat, symbols != term::SymbolSet::Blanks,
                              !term::isLinuxConsole(std::getenv("TERM"))};
  return {std::make_unique<TerminalHost>(std::move(guard), wire, symbols.value_or(term::SymbolSet::HalfBlocks),
                                         std::move(dayClock), time, settings)};
}

}  // namespace spiel
