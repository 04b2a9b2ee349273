// spielautomat-replay SCRIPT OUTDIR: plays a scripted game on the real game code
// and writes what the screen showed at every wait, as pictures and a transcript.
// Exit status: 0 the game ended, 3 the script ran out, 2 the script is unusable,
// 1 the output could not be written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/round.h"
#include "host/scripted/capture.h"
#include "host/scripted/scripted_host.h"

namespace {

class FileRecorder : public spiel::ReplayRecorder {
 public:
  explicit FileRecorder(std::filesystem::path dir)
      : dir_(std::move(dir)), transcript_(dir_ / "transcript.jsonl") {}

  // Writes out what the transcript still buffers; whether every file was written whole.
  bool finish() {
    transcript_.close();
    return ok_ && !transcript_.fail();
  }

  void onWait(int n, const spiel::Display& display) override {
    char name[32];
    std::snprintf(name, sizeof name, "wait-%04d.png", n);
    ok_ = spiel::writePagePng(display, (dir_ / name).string()) && ok_;
    transcript_ << spiel::waitRecord(n, display) << '\n';
  }
  void onEnd(const spiel::Display& display) override {
    ok_ = spiel::writePagePng(display, (dir_ / "end.png").string()) && ok_;
    transcript_ << spiel::endRecord(display) << '\n';
  }
  void onExhausted() override { transcript_ << "{\"exhausted\":true}\n"; }

 private:
  std::filesystem::path dir_;
  std::ofstream transcript_;
  bool ok_ = true;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: spielautomat-replay SCRIPT OUTDIR\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read the script\n", argv[1]);
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  spiel::ScriptResult parsed = spiel::parseScript(text.str());
  if (!parsed.ok) {
    std::fprintf(stderr, "%s:%d: %s\n", argv[1], parsed.errorLine, parsed.error.c_str());
    return 2;
  }
  std::error_code error;
  std::filesystem::create_directories(argv[2], error);
  if (error) {
    std::fprintf(stderr, "%s: %s\n", argv[2], error.message().c_str());
    return 1;
  }
  FileRecorder recorder(argv[2]);
  spiel::ScriptedHost host(std::move(parsed.script), &recorder);
  spiel::runGame(host);
  if (!recorder.finish()) {
    std::fprintf(stderr, "%s: could not write the replay\n", argv[2]);
    return 1;
  }
  return host.exhausted() ? 3 : 0;
}
