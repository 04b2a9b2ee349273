// Scales a 32-bit picture by area averaging: each output pixel is the mean of
// the part of the source it covers, every source pixel weighted by how much
// of it lies inside. Shrunk so, a one-pixel line stays a line in its place,
// fainter by the share of the output pixel it covers, where sampling (nearest
// or linear) skips it at some positions. Each byte of a pixel is averaged on
// its own, so any format of four 8-bit channels scales alike.
#pragma once

#include <cstdint>
#include <vector>

#include "host/viewport.h"

namespace spiel {

class AreaScaler {
 public:
  AreaScaler(Size from, Size to);

  Size from() const { return from_; }
  Size to() const { return to_; }

  // `source` holds from().width x from().height pixels, rows `sourcePitch`
  // pixels apart; `out` receives to() of them, rows `outPitch` apart.
  void scale(const uint32_t* source, int sourcePitch, uint32_t* out, int outPitch);

  // A weight of 1 in the scaler's fixed point.
  static constexpr uint32_t kWhole = 256;

  // The source pixels one output pixel of an axis covers: `count` of them
  // from `first` on, their weights at `weight` of the axis's weights.
  struct Span {
    int first = 0;
    int count = 0;
    int weight = 0;
  };
  struct Axis {
    std::vector<Span> spans;       // one an output pixel
    std::vector<uint32_t> weights;  // each span's add up to kWhole
  };
  // `from` source pixels onto `to` output pixels.
  static Axis axis(int from, int to);

 private:
  Size from_, to_;
  Axis x_, y_;
  // One output row averaged down, before across: the sums of bytes 0 and 2,
  // and of bytes 1 and 3, of each source column.
  std::vector<uint32_t> even_, odd_;
};

}  // namespace spiel
