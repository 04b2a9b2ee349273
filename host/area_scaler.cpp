#include "host/area_scaler.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace spiel {
namespace {

// Two channels a word: the bytes 0 and 2 of a pixel, or 1 and 3 after a
// shift. A channel times a weight of at most kWhole keeps to its 16 bits, so
// both are multiplied at once.
constexpr uint32_t kEvenBytes = 0x00FF00FFu;

uint32_t roundedPair(uint32_t sum) { return ((sum + 0x00800080u) >> 8) & kEvenBytes; }

}  // namespace

AreaScaler::Axis AreaScaler::axis(int from, int to) {
  assert(from > 0 && to > 0 && "both sizes of an axis must hold pixels");
  Axis a;
  a.spans.reserve(static_cast<size_t>(to));
  // In units in which a source pixel is `to` long and an output pixel `from`
  // long, every edge lies on a whole number.
  const int64_t n = from, m = to;
  for (int64_t i = 0; i < m; ++i) {
    const int64_t begin = i * n, end = (i + 1) * n;
    const int64_t first = begin / m, last = (end - 1) / m;
    Span span{static_cast<int>(first), static_cast<int>(last - first + 1), static_cast<int>(a.weights.size())};
    // Each weight is the rounded running total less the weights before it,
    // so that they add up to exactly kWhole: a plain area keeps its colour.
    int64_t covered = 0;
    uint32_t given = 0;
    for (int64_t j = first; j <= last; ++j) {
      covered += std::min(end, (j + 1) * m) - std::max(begin, j * m);
      const auto total = static_cast<uint32_t>((covered * kWhole + n / 2) / n);
      a.weights.push_back(total - given);
      given = total;
    }
    a.spans.push_back(span);
  }
  return a;
}

AreaScaler::AreaScaler(Size from, Size to)
    : from_(from), to_(to), x_(axis(from.width, to.width)), y_(axis(from.height, to.height)),
      even_(static_cast<size_t>(from.width)), odd_(static_cast<size_t>(from.width)) {}

void AreaScaler::scale(const uint32_t* source, int sourcePitch, uint32_t* out, int outPitch) {
  assert(sourcePitch >= from_.width && outPitch >= to_.width && "a row must hold the picture's width");
  for (int y = 0; y < to_.height; ++y) {
    // Down first: the source rows this output row covers, blended into one,
    // a whole row at a time (which the compiler turns into vector code).
    const Span& down = y_.spans[static_cast<size_t>(y)];
    const uint32_t* downWeights = &y_.weights[static_cast<size_t>(down.weight)];
    std::fill(even_.begin(), even_.end(), 0u);
    std::fill(odd_.begin(), odd_.end(), 0u);
    for (int k = 0; k < down.count; ++k) {
      const uint32_t* p = source + static_cast<ptrdiff_t>(down.first + k) * sourcePitch;
      const uint32_t w = downWeights[k];
      for (size_t x = 0; x < even_.size(); ++x) {
        even_[x] += (p[x] & kEvenBytes) * w;
        odd_[x] += ((p[x] >> 8) & kEvenBytes) * w;
      }
    }
    // Each sum rounded back to two bytes, and kept apart for the pass across.
    for (size_t x = 0; x < even_.size(); ++x) {
      even_[x] = roundedPair(even_[x]);
      odd_[x] = roundedPair(odd_[x]);
    }
    // Then across that row.
    uint32_t* row = out + static_cast<ptrdiff_t>(y) * outPitch;
    for (int x = 0; x < to_.width; ++x) {
      const Span& across = x_.spans[static_cast<size_t>(x)];
      const uint32_t* weights = &x_.weights[static_cast<size_t>(across.weight)];
      const uint32_t* e = &even_[static_cast<size_t>(across.first)];
      const uint32_t* o = &odd_[static_cast<size_t>(across.first)];
      uint32_t even = 0, odd = 0;
      for (int k = 0; k < across.count; ++k) {
        even += e[k] * weights[k];
        odd += o[k] * weights[k];
      }
      row[x] = roundedPair(even) | (roundedPair(odd) << 8);
    }
  }
}

}  // namespace spiel
