// Writes to the terminal without ever blocking the game. The terminal's
// device is opened a second time for it, non-blocking: the flag belongs to
// that open file, so the descriptor the program shares with its shell keeps
// blocking as the shell expects. What the terminal does not take at once
// stays pending and goes out as it drains.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace spiel::term {

class LinkWriter {
 public:
  // Writes to what `fd` is a terminal of; where it cannot be opened again,
  // through `fd` itself, blocking as a plain write does.
  explicit LinkWriter(int fd);
  ~LinkWriter();
  LinkWriter(const LinkWriter&) = delete;
  LinkWriter& operator=(const LinkWriter&) = delete;

  // Sends `bytes` after what is pending. False once the terminal is gone.
  bool write(std::string_view bytes);
  // Sends more of what is pending. False once the terminal is gone.
  bool flush();
  // Bytes wait for the terminal to take them.
  bool busy() const { return sent_ < pending_.size(); }
  // Waits at most `limitMs` for what is pending, then drops the rest.
  void drain(int limitMs);
  // Drops what is pending (the terminal is about to be drawn anew).
  void discard();
  int fd() const { return fd_; }

 private:
  int fd_;
  bool own_;
  std::string pending_;
  size_t sent_ = 0;
  bool gone_ = false;
};

}  // namespace spiel::term
