// spielautomat-replay SCRIPT OUTDIR: plays a scripted game on the real game code
// and writes what the screen showed at every wait, as pictures and a transcript.
// OUTDIR must be new or empty. Exit status: 0 the game ended, 3 the script ran
// out, 2 the script is unusable (a folder, a device, over its limits, a line
// it cannot read), 1 the output could not be written (the run stops at the
// first failed write).
#include <signal.h>

#include <cstdio>
#include <optional>
#include <string>

#include "game/round.h"
#include "host/scripted/capture.h"
#include "host/scripted/scripted_host.h"
#include "tools/replay/replay_folder.h"
#include "tools/replay/script_file.h"

namespace {

constexpr char kTranscript[] = "transcript.jsonl";

class FileRecorder : public spiel::ReplayRecorder {
 public:
  explicit FileRecorder(spiel::replay::ReplayFolder folder) : folder_(std::move(folder)) {}

  bool failed() const override { return !error_.empty(); }
  const std::string& error() const { return error_; }

  void onWait(int n, const spiel::Display& display) override {
    char name[32];
    std::snprintf(name, sizeof name, "wait-%04d.png", n);
    picture(name, display) && line(spiel::waitRecord(n, display));
  }
  void onEnd(const spiel::Display& display) override {
    picture("end.png", display) && line(spiel::endRecord(display));
  }
  void onExhausted() override { line("{\"exhausted\":true}"); }

 private:
  bool picture(const char* name, const spiel::Display& display) {
    return !failed() && folder_.writeFile(name, spiel::pagePng(display), error_);
  }
  bool line(const std::string& record) { return !failed() && folder_.append(kTranscript, record + '\n', error_); }

  spiel::replay::ReplayFolder folder_;
  std::string error_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: spielautomat-replay SCRIPT OUTDIR\n");
    return 2;
  }
  // A file size limit fails the write (EFBIG), which is reported, instead of killing the run.
  signal(SIGXFSZ, SIG_IGN);
  spiel::replay::ScriptFile file = spiel::replay::readScriptFile(argv[1]);
  if (!file.unusable.empty()) {
    std::fprintf(stderr, "%s: %s\n", argv[1], file.unusable.c_str());
    return 2;
  }
  spiel::ScriptResult& parsed = file.parsed;
  if (!parsed.ok) {
    std::fprintf(stderr, "%s:%d: %s\n", argv[1], parsed.errorLine, parsed.error.c_str());
    return 2;
  }
  std::string error;
  std::optional<spiel::replay::ReplayFolder> folder = spiel::replay::ReplayFolder::open(argv[2], error);
  if (!folder) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  FileRecorder recorder(std::move(*folder));
  spiel::ScriptedHost host(std::move(parsed.script), &recorder);
  spiel::runGame(host);
  if (recorder.failed()) {
    std::fprintf(stderr, "%s\n", recorder.error().c_str());
    return 1;
  }
  return host.exhausted() ? 3 : 0;
}
