/*
 * Reads a script in 16 KB blocks, cuts it into lines and hands each to a ScriptBuilder, whose
 * finish() yields the result. Trouble found before the first read comes back in `unusable`; from
 * then on, failures go to the builder and come back in `parsed`. Only the unfinished line is
 * carried from one block to the next.
 */
#include "tools/replay/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

namespace spiel::replay {
namespace {

// 1048576 as "1,048,576".
std::string withThousands(size_t n) {
  const std::string digits = std::to_string(n);
  std::string text;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes wherever a multiple of three digits is left: for 1048576, before i = 1 (six
    // left) and i = 4 (three left).
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

// "WHAT: REASON" without operator+ on temporaries, which GCC 12 at -O3 takes
// for overlapping copies (GCC bug 105329).
std::string joined(std::string_view what, std::string_view reason) {
  std::string text(what);
  text.append(reason);
  return text;
}

ScriptFile unusable(std::string why) {
  ScriptFile file;
  file.unusable = std::move(why);
  return file;
}

// Closes the descriptor however the read ends.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

ScriptFile readScriptFile(const char* path, size_t mostLineBytes, size_t mostScriptBytes) {
  const OpenFile file(open(path, O_RDONLY | O_CLOEXEC));
  if (file.fd() < 0) return unusable(joined("cannot read the script: ", std::strerror(errno)));
  struct stat info {};
  if (fstat(file.fd(), &info) != 0) return unusable(joined("cannot read the script: ", std::strerror(errno)));
  if (S_ISDIR(info.st_mode)) return unusable("a folder, not a script");
  if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) return unusable("a device, not a script");
  const std::string limit = joined(joined("the script is longer than ", withThousands(mostScriptBytes)), " bytes");
  // A pipe has no size to check here, so the running total in the loop enforces the limit for it,
  // and for a file that grows meanwhile.
  if (S_ISREG(info.st_mode) && static_cast<size_t>(info.st_size) > mostScriptBytes) return unusable(limit);

  ScriptBuilder builder;
  std::string line;  // the line being read, at most mostLineBytes
  size_t total = 0;
  char buffer[16 * 1024];
  for (;;) {
    const ssize_t n = read(file.fd(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      builder.fail(builder.lines() + 1, joined("cannot read the script: ", std::strerror(errno)));
      break;
    }
    if (n == 0) {
      // The last line may lack its newline; after a final newline `line` is empty and nothing is
      // added.
      if (!line.empty()) builder.add(line);
      break;
    }
    total += static_cast<size_t>(n);
    if (total > mostScriptBytes) {
      builder.fail(builder.lines() + 1, limit);
      break;
    }
    std::string_view rest(buffer, static_cast<size_t>(n));
    bool failed = false;
    while (!rest.empty() && !failed) {
      const size_t end = rest.find('\n');
      const std::string_view piece = rest.substr(0, end);
      // Tested before appending, so `line` never outgrows the limit even when it spans blocks; the
      // newline isn't counted.
      if (line.size() + piece.size() > mostLineBytes) {
        builder.fail(builder.lines() + 1, joined(joined("a line longer than ", withThousands(mostLineBytes)), " bytes"));
        failed = true;
        break;
      }
      line += piece;
      // No newline left in this block: the piece stays in `line` for the next read to continue.
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
      failed = !builder.add(line);
      line.clear();
    }
    if (failed) break;
  }
  ScriptFile result;
  result.parsed = std::move(builder).finish();
  return result;
}

}  // namespace spiel::replay
