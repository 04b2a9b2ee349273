// The extended keys scripts name, with the PC keyboard's scan codes.
#include "host/scripted/key_names.h"

#include <gtest/gtest.h>

#include <string>

namespace spiel {
namespace {

// Writes the codes out as numbers instead of using the scan constants, so a changed constant fails
// here as well as a wrong table entry.
TEST(KeyNames, EachNameHasItsScanCodeBothWays) {
  const struct {
    const char* name;
    // Held as int so that a failure prints a number; a uint8_t would print as a character.
    int scan;
  } rows[] = {
      {"Left", 0x4B},     {"Right", 0x4D},     {"Up", 0x48},       {"Down", 0x50},
      {"Home", 0x47},     {"End", 0x4F},       {"Ins", 0x52},      {"Del", 0x53},
      {"CtrlLeft", 0x73}, {"CtrlRight", 0x74}, {"CtrlEnd", 0x75},  {"CtrlHome", 0x77},
      {"F1", 0x3B},       {"F2", 0x3C},        {"F3", 0x3D},       {"F4", 0x3E},
      {"F5", 0x3F},       {"F6", 0x40},        {"F7", 0x41},       {"F8", 0x42},
      {"F9", 0x43},       {"F10", 0x44},
  };
  for (const auto& row : rows) {
    const std::optional<uint8_t> scan = scanOfKeyName(row.name);
    // The optional is tested before it is read, and the message shows -1 when the name was not
    // found.
    EXPECT_TRUE(scan && *scan == row.scan) << row.name << ": got " << (scan ? int{*scan} : -1)
                                           << ", expected " << row.scan;
    // The way back must give the same name, which also shows that no earlier table entry has this
    // code.
    const std::string name(keyNameOf(static_cast<uint8_t>(row.scan)));
    EXPECT_EQ(name, row.name) << "scan code " << row.scan << ": got '" << name << "', expected '"
                              << row.name << "'";
  }
}

// The near misses show that a name must match whole: case, a trailing blank and a missing last
// letter all count.
TEST(KeyNames, OtherNamesAndKeysHaveNone) {
  for (const char* name : {"", "left", "F0", "F11", "PgUp", "Break", "Left ", "CtrlHom"}) {
    EXPECT_FALSE(scanOfKeyName(name)) << "'" << name << "'";
  }
  // Ctrl+Break (scan code 0), PgUp, Ctrl+Up and Shift+F1 are keys no script writes.
  for (int scan : {0x00, 0x49, 0x8D, 0x54}) {
    EXPECT_TRUE(keyNameOf(static_cast<uint8_t>(scan)).empty()) << "scan code " << scan;
  }
}

}  // namespace
}  // namespace spiel
