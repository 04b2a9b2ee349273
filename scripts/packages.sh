# Sourced by play.sh and test.sh: installs the Debian packages a step needs.
# As root it runs apt-get; otherwise it prints the command and stops.
# A first argument --no-install-recommends is passed on to apt-get.
ensure_packages() {
  local missing=() options=()
  local p
  if [ "${1:-}" = --no-install-recommends ]; then
    options+=("$1")
    shift
  fi
  for p in "$@"; do
    [[ $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null) == "install ok installed" ]] || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${options[@]}" "${missing[@]}" >/dev/null || {
      echo "apt-get could not install: ${missing[*]}" >&2
      exit 1
    }
  else
    echo "These Debian packages are missing. Install them, then run this again:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

# The game alone (scripts/play.sh): its hosts' libraries and the console fonts it is built with.
GAME_PACKAGES=(cmake g++ make pkg-config console-setup-linux libsdl2-dev libchafa-dev
  libncurses-dev)  # the terminal descriptions (terminfo) the terminal host reads
# The game with the replay and soak tools, which write PNG pictures.
BUILD_PACKAGES=("${GAME_PACKAGES[@]}" libpng-dev)
# What the test command's checks run on: Ninja for every preset, clang and its run-time for the
# fuzz targets, GoogleTest and Google Benchmark, tmux and Xvfb for the hosts' end-to-end tests and
# the X11 tests (jq: the end-to-end tests read the replay's transcript), the install and package
# checks' validators, lintian, and OpenSSH's server and client for the SSH arcade's test (a test
# sshd of its own; the package starts no service where nothing runs systemd).
TEST_PACKAGES=(ninja-build clang libclang-rt-14-dev libgtest-dev libbenchmark-dev tmux xvfb xdotool
  imagemagick jq dpkg-dev desktop-file-utils appstream mandoc lintian binutils openssh-server
  openssh-client)
# The web page: Emscripten (without its recommends, which are not needed), and Node, which it runs on.
WEB_PACKAGES=(cmake ninja-build g++ console-setup-linux emscripten nodejs python3
  libpng-dev)  # the icon tool, built for this machine, draws the installable page's icons
# The browsers the page's tests run in: Chromium, Firefox ESR, and WebKit's
# MiniBrowser with its WebDriver, which needs an X server.
BROWSER_PACKAGES=(chromium firefox-esr webkit2gtk-driver xvfb)
