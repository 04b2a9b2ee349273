// The terminal host: the game's display in the terminal it was started from,
// paced at 60 frames a second, its keyboard read from standard input. It
// sleeps in poll() on the terminal and the guard's note pipe, so waiting for a
// key costs nothing.
#include "host/terminal/terminal_host.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "host/frame_clock.h"
#include "host/page_image.h"
#include "host/terminal/cell_renderer.h"
#include "host/terminal/colour_depth.h"
#include "host/terminal/end_hint.h"
#include "host/terminal/frame_output.h"
#include "host/terminal/frame_writer.h"
#include "host/terminal/idle_limit.h"
#include "host/terminal/key_decoder.h"
#include "host/terminal/link_pacing.h"
#include "host/terminal/link_writer.h"
#include "host/terminal/notice_keys.h"
#include "host/terminal/picture_converter.h"
#include "host/terminal/bounded_write.h"
#include "host/terminal/rate_limit.h"
#include "host/terminal/symbol_choice.h"
#include "host/terminal/terminfo_output.h"
#include "host/terminal/tty_guard.h"

namespace spiel {
namespace {

using term::kNanosPerSecond;

class TerminalHost final : public Host {
 public:
  TerminalHost(std::unique_ptr<term::TtyGuard> guard, term::WireFormat wire, term::SymbolSet symbols,
               ReseedClock dayClock, TerminalSettings settings)
      : guard_(std::move(guard)),
        origin_(std::chrono::steady_clock::now()),
        output_(symbols, wire),
        writer_(guard_->out()),
        pacing_(now()),
        dayClock_(std::move(dayClock)),
        idle_(settings.idleLimitNs) {
    updateSize();
    writeAll(term::kAttributesQuery);  // whether the terminal answers, before the first frame
    guard_->setAnswersOwed(pacing_.unanswered());
  }

  bool present(const Display& display, KeyQueue& keys) override {
    if (gone_ || quit_ || ended_) return false;
    // A page held back for a slow link or to be drawn again is no still page.
    const PageVersion version = pageVersion(display);
    const PageChange change =
        presented_ == version && !behind_ && !redrawWanted_ ? PageChange::Still : PageChange::Changed;
    // A changed page whose picture waits for the next conversion, with nothing
    // else new, would draw nothing: it goes by without a wake-up of its own
    // and shows with the next page, so a spin wakes the host half as often.
    if (change == PageChange::Changed && !behind_ && !redrawWanted_ && !tooSmall_ && guard_->entered() &&
        clock_.mayPass(now()) && !output_.wouldWrite(display, clock_.nextShowTime(now()))) {
      presented_ = version;
      clock_.passed();
      return true;
    }
    if (auto late = clock_.lateWakeTime(now(), change)) pump(display, keys, *late, true);
    pump(display, keys, clock_.nextShowTime(now()), false);
    show(display, false);
    presented_ = version;
    clock_.shown(now(), change);
    return !gone_ && !quit_;
  }

  bool waitForKeys(const Display& display, KeyQueue& keys) override {
    if (gone_ || quit_ || ended_) return false;
    show(display, true);
    if (!noticeKeys_.release(keys)) {
      idle_.waitBegins(now());
      pump(display, keys, std::nullopt, true);
      idle_.waitEnds();
    }
    presented_ = pageVersion(display);
    clock_.shown(now(), PageChange::Changed);
    return !gone_ && !quit_ && !idleEnded_;
  }

  // A flood of refused keys rings once a frame, not once a key.
  void beep() override {
    const int64_t t = now();
    if (lastBell_ && t - *lastBell_ < kNanosPerSecond / FrameClock::kTicksPerSecond) return;
    lastBell_ = t;
    writeAll("\a");
  }

  TimeOfDay timeOfDay() override { return dayClock_.read(); }

  void end(const Display& last, StopReason why) override {
    if (ended_) return;
    ended_ = true;
    settleLink();
    // Keys typed ahead belong to the game, not to the last screen or the
    // shell that comes back.
    tcflush(guard_->in(), TCIFLUSH);
    // After Ctrl+C the player has already answered the last screen with a key.
    if (why == StopReason::Ended) {
      holdLastScreen(last);
      settleLink();
    }
    guard_->leave();
    // The last screen's text stays readable above the shell's prompt, as the
    // output of any program does; a terminal that is gone gets nothing.
    if (!gone_) writeAll(term::screenText(last));
    if (idleEnded_) writeAll(kIdleEndLine);
    writer_.drain(term::kRestoreBudgetMs);
  }

 private:
  int64_t now() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - origin_)
        .count();
  }
  // The last screen stays until a key, with the hint below the game or, in
  // a terminal with no row to spare, in its title.
  void holdLastScreen(const Display& last) {
    if (gone_) return;
    holding_ = true;
    hintInTitle_ = rows_ <= term::kFrameRows;
    show(last, true);
    KeyQueue keys;
    idle_.waitBegins(now());
    pump(last, keys, std::nullopt, true);
    idle_.waitEnds();
    holding_ = false;
    if (guard_->titleHeld()) {
      writeAll(term::restoredTitle());
      guard_->setTitleHeld(false);
    }
    tcflush(guard_->in(), TCIFLUSH);
  }

  uint64_t nowMs() const { return static_cast<uint64_t>(now() / 1'000'000); }

  // Reads keys and notes until `deadline` (with `untilKey`, until a key has
  // come or the deadline, if any, has passed), at least once without
  // blocking. While the terminal is too small the game is held here, keys
  // still queueing.
  void pump(const Display& display, KeyQueue& keys, std::optional<int64_t> deadline, bool untilKey) {
    const size_t before = keys.size();
    for (;;) {
      const int64_t t = now();
      int64_t timeout = -1;  // ns; -1 waits for input
      if (deadline && !tooSmall_) timeout = std::max<int64_t>(0, *deadline - t);
      if (auto idleDeadline = idle_.deadline()) {
        const int64_t untilIdle = std::max<int64_t>(0, *idleDeadline - t);
        timeout = timeout < 0 ? untilIdle : std::min(timeout, untilIdle);
      }
      if (auto escDeadline = decoder_.deadline()) {
        const int64_t untilEsc = std::max<int64_t>(0, static_cast<int64_t>(*escDeadline) * 1'000'000 - t);
        timeout = timeout < 0 ? untilEsc : std::min(timeout, untilEsc);
      }
      // A page held back for a slow link goes out as soon as the link takes it.
      const bool held = behind_ && !tooSmall_;
      if (auto pacingDeadline = pacing_.deadline(); held && pacingDeadline) {
        const int64_t untilPacing = std::max<int64_t>(0, *pacingDeadline - t);
        timeout = timeout < 0 ? untilPacing : std::min(timeout, untilPacing);
      }
      // The notice is due at once, not only after the next resize.
      if (tooSmall_ && !noticeShown_) show(display, true);
      // Only a wait with no end stops a background job for its key. Between
      // two frames nothing the terminal sends is wanted before the next one
      // (keys queue for the game, answers to the queries only decide whether
      // that frame goes out), so it is read then: one wake-up a frame, not
      // two.
      waitForInput(timeout, untilKey && !deadline, untilKey || !deadline || tooSmall_);
      decoder_.expire(nowMs(), events_);
      deliver(keys);
      if (gone_ || quit_) return;
      if (untilKey && keys.size() == before && idle_.ranOut(now())) {
        idleEnded_ = true;
        return;
      }
      if ((redrawWanted_ || behind_) && (untilKey || tooSmall_)) show(display, true);
      if (tooSmall_) continue;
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
    timespec ts{};
    if (timeoutNs >= 0) ts = {static_cast<time_t>(timeoutNs / kNanosPerSecond),
                              static_cast<long>(timeoutNs % kNanosPerSecond)};
    const int ready = ppoll(fds, 3, timeoutNs >= 0 ? &ts : nullptr, nullptr);
    if (ready < 0) {
      // A signal came: its note is read next time. Any other failure would
      // come back at every poll: the terminal is as good as gone.
      if (errno != EINTR) gone_ = true;
      return;
    }
    if (fds[1].revents & POLLIN) handleNotes(guard_->takeNotes());
    if (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) gone_ = gone_ || !writer_.busy() || !writer_.flush();
    if (!(fds[0].events & POLLIN) && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) gone_ = true;
    if (!wakeForKeys) {
      if (foreground && !gone_) readAvailable();
    } else if (fds[0].revents & POLLIN) {
      if (readAvailable() == 0 && !gone_) {
        if (fds[0].revents & (POLLHUP | POLLERR)) {
          gone_ = true;
        } else {
          const timespec pause{0, 10'000'000};  // readable yet empty: do not spin on it
          nanosleep(&pause, nullptr);
        }
      }
    } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      gone_ = true;  // hangup
    }
  }

  // Reads what the terminal has sent and feeds it to the decoder; returns the
  // bytes read. Only what is there: a read must never block, whatever the
  // modes are (a shell may have had the terminal, or another reader taken the bytes).
  size_t readAvailable() {
    int available = 0;
    if (ioctl(guard_->in(), FIONREAD, &available) != 0) {
      gone_ = true;
      return 0;
    }
    if (available <= 0) return 0;
    uint8_t buffer[4096];
    const ssize_t n = read(guard_->in(), buffer, std::min(sizeof buffer, static_cast<size_t>(available)));
    if (n > 0) {
      decoder_.feed({buffer, static_cast<size_t>(n)}, nowMs(), events_);
      return static_cast<size_t>(n);
    }
    if (n == 0 || (errno != EINTR && errno != EAGAIN)) gone_ = true;  // end of input: the player is gone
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
    switch (tooSmall_ ? noticeKeys_.typed(key) : term::NoticeKeys::Route::ToGame) {
      case term::NoticeKeys::Route::ToGame: keys.push_back(key); break;
      case term::NoticeKeys::Route::Held: break;
      case term::NoticeKeys::Route::Quit: quit_ = true; break;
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
      forgetScreen();
    }
  }

  void suspend() {
    settleLink();
    guard_->suspend();
    updateSize();
    forgetScreen();
  }

  // Before the terminal goes back to the shell: what is pending is written,
  // and the answers still owed are read here, not typed into the shell. A
  // terminal that stops reading or answering holds this no longer than
  // term::kRestoreBudgetMs each.
  void settleLink() {
    writer_.drain(term::kRestoreBudgetMs);
    const int64_t until = now() + int64_t{term::kRestoreBudgetMs} * 1'000'000;
    while (pacing_.unanswered() > 0 && !gone_ && now() < until) {
      const int64_t left = until - now();
      pollfd in{guard_->in(), POLLIN, 0};
      const timespec ts{static_cast<time_t>(left / kNanosPerSecond), static_cast<long>(left % kNanosPerSecond)};
      const int ready = ppoll(&in, 1, &ts, nullptr);
      if (ready < 0) continue;  // a signal: its note is read later
      if (ready == 0 || !(in.revents & POLLIN)) break;  // the time is up, or the terminal hung up
      int available = 0;
      if (ioctl(guard_->in(), FIONREAD, &available) != 0 || available <= 0) break;
      uint8_t buffer[4096];
      const ssize_t n = read(guard_->in(), buffer, std::min(sizeof buffer, static_cast<size_t>(available)));
      if (n <= 0) break;
      decoder_.feed({buffer, static_cast<size_t>(n)}, nowMs(), events_);
      // The answers are taken here; the keys wait for the game.
      const auto answer = [](const term::KeyEvent& e) { return e.kind == term::KeyEventKind::DeviceAttributes; };
      pacing_.answered(static_cast<int>(std::count_if(events_.begin(), events_.end(), answer)), now());
      guard_->setAnswersOwed(pacing_.unanswered());
      std::erase_if(events_, answer);
    }
  }

  // What the terminal shows is no longer known: draw everything next time.
  void forgetScreen() {
    output_.forget();
    hintShown_ = false;
    noticeShown_ = false;
    redrawWanted_ = true;
  }

  void updateSize() {
    const auto size = guard_->size();
    // A terminal that reports no size is taken to be large enough.
    rows_ = size ? size->rows : term::kFrameRows;
    output_.setSize(rows_, size ? size->columns : term::kFrameColumns);
    tooSmall_ = size && (size->columns < term::kFrameColumns || size->rows < term::kFewestRows);
  }

  // Draws the display; `complete` converts a changed picture whatever the rate limit says.
  void show(const Display& display, bool complete) {
    if (!guard_->entered()) {
      if (!guard_->foreground() || !guard_->enter()) return;
      forgetScreen();
    }
    redrawWanted_ = false;
    // The hint in the title goes up again after a stop has put the title back.
    if (holding_ && hintInTitle_ && !guard_->titleHeld()) {
      writeAll(term::endHintInTitle());
      guard_->setTitleHeld(true);
    }
    if (tooSmall_) {
      if (!noticeShown_) writeAll(term::tooSmallNotice());
      noticeShown_ = true;
      output_.forget();
      return;
    }
    // A link still busy with earlier frames drops this one; the newest page
    // goes out when it has caught up.
    const int64_t t = now();
    behind_ = writer_.busy() || !pacing_.mayWrite(t);
    if (behind_) return;
    std::string bytes = output_.update(display, t, complete);
    // Written again with every drawing (a redraw after a resize clears it), on
    // the row below the game where the terminal has one.
    const term::FrameView view = output_.view();
    if (holding_ && (!bytes.empty() || !hintShown_) && view.top + term::kFrameRows < rows_) {
      bytes += term::endHintOnRow(view.top + term::kFrameRows + 1);
      hintShown_ = true;
    }
    if (bytes.empty()) return;
    if (pacing_.asks()) bytes += term::kAttributesQuery;
    writeAll(bytes);
    pacing_.wrote();
    guard_->setAnswersOwed(pacing_.unanswered());
  }

  void writeAll(std::string_view bytes) {
    if (!gone_ && !writer_.write(bytes)) gone_ = true;
  }

  std::unique_ptr<term::TtyGuard> guard_;
  std::chrono::steady_clock::time_point origin_;
  term::KeyDecoder decoder_;
  term::NoticeKeys noticeKeys_;
  bool quit_ = false;  // the player asked to end the program while the notice showed
  std::vector<term::KeyEvent> events_;
  term::FrameOutput output_;
  term::LinkWriter writer_;
  term::LinkPacing pacing_;
  bool behind_ = false;  // the terminal shows an older page than the game
  std::optional<int64_t> lastBell_;
  int rows_ = term::kFrameRows;
  bool tooSmall_ = false;
  bool noticeShown_ = false;
  bool redrawWanted_ = false;
  FrameClock clock_;
  std::optional<PageVersion> presented_;  // the page of the last present or wait
  ReseedClock dayClock_;
  bool gone_ = false;
  bool ended_ = false;
  bool holding_ = false;
  bool hintInTitle_ = false;  // while holding: the terminal has no row below the game for the hint
  term::IdleLimit idle_;
  bool idleEnded_ = false;  // a wait for a key ran out
  bool hintShown_ = false;  // the hint below the game since the last drawing of everything
};

}  // namespace

TerminalOpening openTerminalHost(ReseedClock dayClock, TerminalSettings settings) {
  if (!isatty(STDIN_FILENO)) return {nullptr, refusal::kInputNotTerminal};
  if (!isatty(STDOUT_FILENO)) return {nullptr, refusal::kOutputNotTerminal};
  // A terminal that cannot place the cursor gets no escape sequences at all.
  const auto symbols = term::chooseSymbols(term::identifyTerminal());
  if (!symbols) return {nullptr, refusal::kNoCursorAddressing};
  auto guard = term::TtyGuard::open(STDIN_FILENO, STDOUT_FILENO);
  if (!guard || !guard->enter()) return {nullptr, refusal::kTerminalUnusable};
  const term::TerminfoOutput terminfo = term::readTerminfoOutput(std::getenv("TERM"));
  const term::WireFormat wire{term::chooseColourDepth(std::getenv("COLORTERM"), std::getenv("TERM"), terminfo.colours),
                              terminfo.eraseCharacters, terminfo.repeat};
  return {std::make_unique<TerminalHost>(std::move(guard), wire, *symbols, std::move(dayClock), settings)};
}

}  // namespace spiel
