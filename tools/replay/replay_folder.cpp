/*
 * Keeps one descriptor on the output folder and creates each file relative to it, so the path text
 * serves only for messages once the folder is open. Pictures are written whole and closed one by
 * one, while the appended file stays open until the object is destroyed. Failures are returned as
 * false or an empty optional, with the reason taken from errno or the error code.
 */
#include "tools/replay/replay_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace spiel::replay {
namespace {

constexpr mode_t kFileMode = 0644;
// A picture is written under this prefix, then renamed to its own name.
constexpr std::string_view kPartialPrefix = ".partial-";

bool empty(int dir) {
  // closedir also closes the descriptor it was given, so the listing works on a duplicate and the
  // caller's stays open. A folder that cannot be listed counts as not empty.
  const int copy = dup(dir);
  if (copy < 0) return false;
  DIR* listing = fdopendir(copy);
  if (listing == nullptr) {
    close(copy);
    return false;
  }
  bool found = false;
  while (const dirent* entry = readdir(listing)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) found = true;
  }
  closedir(listing);
  return !found;
}

// Writes all of `bytes`; false with errno set otherwise.
bool writeAll(int fd, const char* bytes, size_t length) {
  while (length > 0) {
    // A write may take only part of the bytes; the loop goes on with the rest.
    const ssize_t n = write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    length -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<ReplayFolder> ReplayFolder::open(const std::string& path, std::string& error) {
  std::error_code made;
  std::filesystem::create_directories(path, made);
  if (made) {
    error = path + ": " + made.message();
    return std::nullopt;
  }
  const int dir = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) {
    error = path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  if (!empty(dir)) {
    close(dir);
    error = path + ": the output folder is not empty; give a new or an empty one";
    return std::nullopt;
  }
  return ReplayFolder(path, dir);
}

// The source is left with -1 in both descriptors, so its destructor does not close what now
// belongs to the new object.
ReplayFolder::ReplayFolder(ReplayFolder&& other) noexcept
    : path_(std::move(other.path_)),
      dir_(std::exchange(other.dir_, -1)),
      appendName_(std::move(other.appendName_)),
      appendFd_(std::exchange(other.appendFd_, -1)) {}

ReplayFolder::~ReplayFolder() {
  if (appendFd_ >= 0) close(appendFd_);
  if (dir_ >= 0) close(dir_);
}

// Reads errno, so it must be called before any other system call can change it.
std::string ReplayFolder::failure(std::string_view name) const {
  return (std::filesystem::path(path_) / name).string() + ": " + std::strerror(errno);
}

// O_EXCL makes an existing name an error instead of reopening or truncating that file.
int ReplayFolder::create(const std::string& name, std::string_view shown, std::string& error) {
  const int fd = openat(dir_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
  if (fd < 0) error = failure(shown);
  return fd;
}

bool ReplayFolder::writeFile(std::string_view name, const std::vector<uint8_t>& bytes, std::string& error) {
  const std::string partial = std::string(kPartialPrefix) + std::string(name);
  const int fd = create(partial, name, error);
  if (fd < 0) return false;
  bool ok = writeAll(fd, reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!ok) error = failure(name);
  // Closing can still report a failed write. An earlier error is kept, since it names the first
  // cause.
  if (close(fd) != 0 && ok) {
    ok = false;
    error = failure(name);
  }
  // Never over a file already there (another run's, or a link planted meanwhile).
  if (ok && renameat2(dir_, partial.c_str(), dir_, std::string(name).c_str(), RENAME_NOREPLACE) != 0) {
    ok = false;
    error = failure(name);
  }
  // Runs after the message is built, as unlinkat may change errno. A failed create has returned
  // already, so only this call's own partial file is removed.
  if (!ok) unlinkat(dir_, partial.c_str(), 0);
  return ok;
}

// The name matters only until the file is open; later calls write to that same file whatever they
// pass. After a failed write, the part that got through stays in the file.
bool ReplayFolder::append(std::string_view name, std::string_view text, std::string& error) {
  if (appendFd_ < 0) {
    appendName_ = name;
    appendFd_ = create(appendName_, appendName_, error);
    if (appendFd_ < 0) return false;
  }
  if (writeAll(appendFd_, text.data(), text.size())) return true;
  error = failure(appendName_);
  return false;
}

}  // namespace spiel::replay
