#include "app/window_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "host/display_probe.h"

namespace spiel {
namespace {

// The folder of the running program, from /proc/self/exe, so that the build
// tree and an installed tree find their module the same way.
std::string programFolder() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<size_t>(length) >= path.size()) return {};
  path.resize(static_cast<size_t>(length));
  return path.substr(0, path.rfind('/'));
}

}  // namespace

std::unique_ptr<Host> openWindowModule(const ReseedClock& dayClock) {
  if (!displayAnswers()) return nullptr;
  const std::string folder = programFolder();
  if (folder.empty()) return nullptr;
  // SPIEL_WINDOW_MODULE is the module's path relative to the program's folder.
  const std::string path = folder + "/" SPIEL_WINDOW_MODULE;
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    // An installation without its module: the terminal still plays.
    std::fprintf(stderr, "spielautomat: %s\n", dlerror());
    return nullptr;
  }
  const auto open = reinterpret_cast<OpenWindowFunction>(dlsym(module, kOpenWindowSymbol));
  // The module stays loaded for the rest of the program: the host's code is
  // in it, and even a window that failed to open has left Xlib an error
  // handler that points into it.
  return std::unique_ptr<Host>(open != nullptr ? open(&dayClock) : nullptr);
}

}  // namespace spiel
