/*
 * Checks area averaging on pictures small enough to work out by hand, then on a whole page and on
 * the weights alone. Most pictures go through scaled, which packs rows without gaps; the last test
 * calls the scaler itself with wider pitches. The axis test looks at the spans and weights that
 * scale works from, so a failure there can explain wrong pixels elsewhere. Pixels are compared
 * exactly, since the scaler rounds in whole numbers.
 */
#include "host/area_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace spiel {
namespace {

// The top byte is FF in all three colours, so it must come out as FF in every mean of them.
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kCyan = 0xFF00AAAAu;

std::string hex(const std::vector<uint32_t>& pixels) {
  std::ostringstream s;
  // setw holds for one output only, so it is set again for each pixel.
  for (const uint32_t p : pixels) s << std::hex << std::setw(8) << std::setfill('0') << p << ' ';
  return s.str();
}

std::vector<uint32_t> scaled(Size from, const std::vector<uint32_t>& source, Size to) {
  std::vector<uint32_t> out(static_cast<size_t>(to.width) * static_cast<size_t>(to.height), 0);
  AreaScaler(from, to).scale(source.data(), from.width, out.data(), to.width);
  return out;
}

TEST(AreaScaler, SmallPicturesComeOutAsTheirAreasAverage) {
  struct Case {
    const char* name;
    Size from;
    std::vector<uint32_t> source;
    Size to;
    std::vector<uint32_t> expected;
  };
  // For 8 onto 5, count a source pixel as 5 long and an output pixel as 8: the black one lies at
  // 15 to 20. Output pixel 1 (8 to 16) takes 1 part in 8 from it, leaving white a weight of 224 in
  // 256, which gives DF; pixel 2 (16 to 24) takes 4 in 8, which gives 80. For 7 onto 6, both rows
  // take 3 parts in 7 of black, so cyan weighs 146 and AA becomes 61.
  const Case cases[] = {
      // Point sampling at 1.6 source pixels a step would show the line
      // whole or not at all, depending on where it stands.
      {"a one-pixel line shrunk from 8 to 5 stays as two greys, darker where it covers more",
       {8, 1}, {kWhite, kWhite, kWhite, kBlack, kWhite, kWhite, kWhite, kWhite}, {5, 1},
       {kWhite, 0xFFDFDFDFu, 0xFF808080u, kWhite, kWhite}},
      {"halving averages each two by two block", {4, 2},
       {kBlack, kWhite, kBlack, kBlack,
        kWhite, kBlack, kBlack, kBlack}, {2, 1},
       {0xFF808080u, kBlack}},
      {"a line one pixel high shrunk from 7 to 6 rows shows on both rows it touches", {1, 7},
       {kCyan, kCyan, kCyan, kBlack, kCyan, kCyan, kCyan}, {1, 6},
       {kCyan, kCyan, 0xFF006161u, 0xFF006161u, kCyan, kCyan}},
      {"stretching keeps the pixels, blending only at a seam", {2, 1}, {kBlack, kWhite}, {3, 1},
       {kBlack, 0xFF808080u, kWhite}},
      {"each byte of a pixel averages on its own", {2, 1}, {0xFF00FF00u, 0x00FF00FFu}, {1, 1},
       {0x80808080u}},
  };
  for (const Case& c : cases) {
    const std::vector<uint32_t> got = scaled(c.from, c.source, c.to);
    EXPECT_EQ(got, c.expected) << c.name << ": got " << hex(got) << ", expected " << hex(c.expected);
  }
}

TEST(AreaScaler, APlainPictureKeepsItsColourAtEverySize) {
  const Size page{640, 350};
  const std::vector<uint32_t> cyan(static_cast<size_t>(page.width) * page.height, kCyan);
  // The sizes include one that shrinks the width while stretching the height (627x470) and a
  // single pixel for the whole page. The colour holds because the weights add up to 256: AA times
  // 256, rounded and shifted down by 8, is AA again.
  for (const Size to : {Size{400, 300}, Size{320, 240}, Size{627, 470}, Size{639, 349}, Size{1, 1}}) {
    const std::vector<uint32_t> got = scaled(page, cyan, to);
    const auto off = std::find_if(got.begin(), got.end(), [](uint32_t p) { return p != kCyan; });
    EXPECT_EQ(off, got.end()) << "at " << to.width << "x" << to.height << ": pixel " << (off - got.begin())
                              << " got " << std::hex << (off != got.end() ? *off : 0) << ", expected " << kCyan;
  }
}

// Every source pixel counts exactly once over an axis, and each output pixel
// takes exactly its own share: the weights of an output pixel add up to one
// whole, and its span starts where the one before ended or on the pixel they share.
TEST(AreaScaler, EachAxisSharesOutEverySourcePixelOnce) {
  struct Case {
    int from, to;
  };
  for (const Case c : {Case{640, 400}, Case{350, 300}, Case{640, 399}, Case{350, 299}, Case{350, 470},
                       Case{640, 641}, Case{5, 3}}) {
    const AreaScaler::Axis a = AreaScaler::axis(c.from, c.to);
    ASSERT_EQ(a.spans.size(), static_cast<size_t>(c.to)) << c.from << " onto " << c.to;
    uint64_t total = 0;
    // The first source pixel that no span has reached yet. For 5 onto 3 the spans cover 0 to 1, 1
    // to 3 and 3 to 4, so next goes 2, 4, 5, and the second and third span each start on a shared
    // pixel, one before it.
    int next = 0;
    for (size_t i = 0; i < a.spans.size(); ++i) {
      const AreaScaler::Span& s = a.spans[i];
      uint32_t sum = 0;
      for (int k = 0; k < s.count; ++k) sum += a.weights[static_cast<size_t>(s.weight + k)];
      EXPECT_EQ(sum, AreaScaler::kWhole) << c.from << " onto " << c.to << ", output pixel " << i;
      EXPECT_TRUE(s.first == next || s.first == next - 1)
          << c.from << " onto " << c.to << ", output pixel " << i << ": got first " << s.first
          << ", expected " << next << " or the pixel before";
      next = s.first + s.count;
      total += sum;
    }
    EXPECT_EQ(next, c.from) << c.from << " onto " << c.to << ": the last span ends at " << next;
    EXPECT_EQ(total, uint64_t{AreaScaler::kWhole} * static_cast<uint64_t>(c.to)) << c.from << " onto " << c.to;
  }
}

TEST(AreaScaler, RowsArePitchApartAndThePaddingStays) {
  const uint32_t pad = 0x12345678u;
  // 2x2 of black and white in rows 3 apart, onto 1x2 in rows 2 apart.
  const std::vector<uint32_t> source{kBlack, kWhite, pad, kWhite, kWhite, pad};
  // Filled with pad beforehand, so that a write beyond the one output pixel of a row shows.
  std::vector<uint32_t> out(4, pad);
  AreaScaler(Size{2, 2}, Size{1, 2}).scale(source.data(), 3, out.data(), 2);
  const std::vector<uint32_t> expected{0xFF808080u, pad, kWhite, pad};
  EXPECT_EQ(out, expected) << "got " << hex(out) << ", expected " << hex(expected);
}

}  // namespace
}  // namespace spiel
