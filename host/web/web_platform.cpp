#include "host/web/web_platform.h"

#include <algorithm>
#include <utility>

#include "host/changed_area.h"
#include "host/web/page_bridge.h"

namespace spiel {
namespace {

// 0xAABBGGRR from 0xAARRGGBB: RGBA bytes in memory on a little-endian machine,
// as ImageData wants them.
std::array<uint32_t, 16> rgbaPalette(const Display& d) {
  std::array<uint32_t, 16> colours = argbPalette(d);
  for (uint32_t& c : colours) c = (c & 0xFF00FF00u) | ((c & 0xFF) << 16) | ((c >> 16) & 0xFF);
  return colours;
}


}  // namespace

int64_t PageTime::now() { return static_cast<int64_t>(spiel_web_now() * 1e6); }

bool WebPlatform::wait(const Display& display, WaitFor what, std::optional<int64_t> deadline, KeyQueue& keys) {
  if (what == WaitFor::Key) draw(display);
  const size_t before = keys.size();
  for (;;) {
    takeKeys(keys);
    if (what == WaitFor::Key && keys.size() > before) return true;
    const int64_t now = time_.now();
    if (deadline && now >= *deadline) return true;
    // Every sleep ends for a key: a wait for one returns with it, the others
    // queue it and sleep on until their time.
    const int64_t blocking = time_.block(deadline ? *deadline - now : -1);
    if (blocking < 0) {
      spiel_web_wait();
    } else if (blocking > 0) {
      spiel_web_wait_for(blockingMilliseconds(blocking));
    }
  }
}

bool WebPlatform::draw(const Display& display) {
  // An unchanged page is not drawn again.
  if (!shown_ || *shown_ != pageVersion(display)) show(display);
  return true;
}

bool WebPlatform::calm() { return spiel_web_calm() != 0; }

void WebPlatform::queue(const Key* keys, size_t count) {
  pending_.insert(pending_.end(), keys, keys + count);
  spiel_web_wake();
}

void WebPlatform::restart() {
  pending_.clear();
  shown_.reset();
}

void WebPlatform::takeKeys(KeyQueue& keys) {
  keys.insert(keys.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

void WebPlatform::show(const Display& d) {
  rgba_.resize(static_cast<size_t>(d.width()) * static_cast<size_t>(d.height()));
  renderPage(d, rgbaPalette(d), rgba_.data(), d.width());
  // Only the part that changed is drawn again: during a spin a light panel
  // rather than the whole picture, which a slow phone could not draw in time.
  PixelArea area{0, 0, d.width(), d.height()};
  if (drawnWidth_ == d.width() && drawn_.size() == rgba_.size()) {
    area = changedArea(drawn_.data(), rgba_.data(), d.width(), d.height());
  }
  if (!area.empty()) spiel_web_show(rgba_.data(), d.width(), d.height(), area.x, area.y, area.width, area.height);
  std::swap(drawn_, rgba_);
  drawnWidth_ = d.width();
  shown_ = pageVersion(d);
}

}  // namespace spiel
