#include "app/window_module.h"

#include <dlfcn.h>
#include <unistd.h>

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

WindowOpening openWindowModule(const ReseedClock& dayClock, const HostSettings& settings) {
  WindowOpening opening;
  if (!displayAnswers()) {
    opening.refusal = "keine grafische Anzeige antwortet (DISPLAY, WAYLAND_DISPLAY)";
    return opening;
  }
  opening.displayAnswered = true;
  const std::string folder = programFolder();
  if (folder.empty()) {
    opening.refusal = "der Ordner des Programms ist unbekannt (/proc/self/exe)";
    return opening;
  }
  // SPIEL_WINDOW_MODULE is the module's path relative to the program's folder.
  const std::string path = folder + "/" SPIEL_WINDOW_MODULE;
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    opening.refusal = std::string("das Fenstermodul lädt nicht (") + dlerror() + ")";
    return opening;
  }
  const auto open = reinterpret_cast<OpenWindowFunction>(dlsym(module, kOpenWindowSymbol));
  // The module stays loaded for the rest of the program: the host's code is
  // in it, and even a window that failed to open has left Xlib an error
  // handler that points into it.
  opening.host.reset(open != nullptr ? open(&dayClock, &settings) : nullptr);
  if (!opening.host) opening.refusal = "die Anzeige antwortet, aber kein Fenster öffnet sich";
  return opening;
}

}  // namespace spiel
