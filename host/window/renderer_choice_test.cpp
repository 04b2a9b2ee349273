/*
 * Checks the classification of OpenGL renderer strings on a table of sample strings, with no
 * window or driver involved.
 */
#include "host/window/renderer_choice.h"

#include <gtest/gtest.h>

namespace spiel {
namespace {

TEST(RendererChoice, SoftwareRasterisersAreKnownByTheirRendererString) {
  struct Case {
    const char* glRenderer;
    bool software;
  };
  // The Gallium rows carry the name mid-string, so a prefix match would miss them; "Software
  // Rasterizer" matches only with case ignored. The Radeon row contains "LLVM", which alone must
  // not count.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Gallium 0.4 on llvmpipe (LLVM 3.4, 128 bits)", true},
      {"Gallium 0.4 on softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa DRI swrast", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"virgl (Mesa Intel(R) Iris(R) Xe Graphics)", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(namesSoftwareRasteriser(c.glRenderer), c.software)
        << "\"" << c.glRenderer << "\": got " << !c.software << ", expected " << c.software;
  }
}

}  // namespace
}  // namespace spiel
