// The folder a replay writes into, and nothing outside it: the folder must be
// new or empty (no stale pictures beside a fresh transcript, no second run's
// files mixed in), every file is created there anew and never through a
// symbolic link, and a picture appears under its name only once complete.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace spiel::replay {

class ReplayFolder {
 public:
  // Creates `path` (with its parents) or opens it when it exists and is
  // empty. Without a folder, `error` says why.
  static std::optional<ReplayFolder> open(const std::string& path, std::string& error);
  ReplayFolder(ReplayFolder&& other) noexcept;
  ReplayFolder& operator=(ReplayFolder&&) = delete;
  ReplayFolder(const ReplayFolder&) = delete;
  ~ReplayFolder();

  // Writes `bytes` as the new file `name`, through a temporary name it is
  // renamed from. False with `error` (the path and the system's reason) when
  // it could not be written; then no file of that name is left.
  bool writeFile(std::string_view name, const std::vector<uint8_t>& bytes, std::string& error);
  // Appends `text` to the file `name`, created on the first call.
  bool append(std::string_view name, std::string_view text, std::string& error);

 private:
  ReplayFolder(std::string path, int dir) : path_(std::move(path)), dir_(dir) {}
  // A new file `name`; on failure `error` names it `shown`.
  int create(const std::string& name, std::string_view shown, std::string& error);
  std::string failure(std::string_view name) const;

  std::string path_;
  int dir_ = -1;
  std::string appendName_;
  int appendFd_ = -1;
};

}  // namespace spiel::replay
