/*
 * Checks how program colours become opaque ARGB values and how single pixels land in a buffer that
 * the canvas does not own. Both parts use a system colour table whose entries carry their own
 * index, so a result shows which entry was read. The pixel tests compare the whole buffer with a
 * marker pattern, which also reveals stray writes into the padding.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "plot/Canvas.h"
#include "support/CaseName.h"

namespace vorta {
namespace {

// Entry 5, for example, is 0x00101005 and comes out as 0xFF101005: alpha is filled in, and the red
// and blue bytes are not swapped as they are for plain colours.
SystemColourTable NumberedSystemColours() {
  SystemColourTable table{};
  for (uint32_t i = 0; i < table.size(); ++i) table[i] = 0x00101000u + i;  // alpha left clear
  return table;
}

struct ArgbCase {
  const char* name;
  uint32_t colour;
  uint32_t argb;
};

// Test names and failure messages show the case by its name.
void PrintTo(const ArgbCase& c, std::ostream* os) { *os << c.name; }

class ToArgbTest : public ::testing::TestWithParam<ArgbCase> {};

TEST_P(ToArgbTest, ConvertsProgramColour) {
  EXPECT_EQ(ToArgb(GetParam().colour, NumberedSystemColours()), GetParam().argb);
}

// Mixed shows the swap: 0x00123456 has red 0x56, green 0x34 and blue 0x12, giving 0xFF563412.
// Index 0x20 is one past the last entry, 0x1F, and gives black.
INSTANTIATE_TEST_SUITE_P(
    Colours, ToArgbTest,
    ::testing::Values(ArgbCase{"Black", 0x00000000u, 0xFF000000u},
                      ArgbCase{"Red", 0x000000FFu, 0xFFFF0000u},
                      ArgbCase{"Green", 0x0000FF00u, 0xFF00FF00u},
                      ArgbCase{"Blue", 0x00FF0000u, 0xFF0000FFu},
                      ArgbCase{"Mixed", 0x00123456u, 0xFF563412u},
                      ArgbCase{"ByteAboveBlueIgnored", 0x01123456u, 0xFF563412u},
                      ArgbCase{"ButtonFace", 0x8000000Fu, 0xFF10100Fu},
                      ArgbCase{"FirstSystemColour", 0x80000000u, 0xFF101000u},
                      ArgbCase{"LastSystemColour", 0x8000001Fu, 0xFF10101Fu},
                      ArgbCase{"UnknownSystemColourIsBlack", 0x80000020u, 0xFF000000u},
                      ArgbCase{"SystemColourUsesLowByteOnly", 0x8000FF05u, 0xFF101005u}),
    test::CaseName());

// A buffer of 3 x 2 pixels with one padding pixel per line, filled with a marker.
class PixelBufferCanvasTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kMarker = 0x12345678u;
  static constexpr int32_t kStride = 4;
  // Declared before canvas_, which takes its address while the fixture is being built.
  std::vector<uint32_t> buffer_ = std::vector<uint32_t>(kStride * 2, kMarker);
  // The canvas takes its line length in bytes: 4 pixels of 4 bytes are 16.
  PixelBufferCanvas canvas_{buffer_.data(), 3, 2, kStride * 4, NumberedSystemColours()};
};

TEST_F(PixelBufferCanvasTest, WritesOnePixelPastThePaddedLines) {
  canvas_.SetPixel(2, 1, 0x000000FFu);
  std::vector<uint32_t> expected(kStride * 2, kMarker);
  // Index 4 + 2 = 6; without the padding pixel it would be 3 + 2 = 5.
  expected[kStride + 2] = 0xFFFF0000u;
  EXPECT_EQ(buffer_, expected);
  EXPECT_EQ(canvas_.Width(), 3);
  EXPECT_EQ(canvas_.Height(), 2);
}

TEST_F(PixelBufferCanvasTest, ResolvesSystemColours) {
  canvas_.SetPixel(0, 0, 0x8000000Fu);
  EXPECT_EQ(buffer_[0], 0xFF10100Fu);
}

// Column 3 would fall on a padding pixel inside the buffer, row 2 past its end; the extreme values
// catch an offset computed before the range check.
TEST_F(PixelBufferCanvasTest, IgnoresPixelsOutsideTheCanvas) {
  for (const auto& [column, row] : std::vector<std::pair<int32_t, int32_t>>{
           {-1, 0}, {0, -1}, {3, 0}, {0, 2}, {3, 1}, {INT32_MIN, INT32_MIN}, {INT32_MAX, 0}}) {
    canvas_.SetPixel(column, row, 0x000000FFu);
  }
  EXPECT_EQ(buffer_, std::vector<uint32_t>(kStride * 2, kMarker));
}

}  // namespace
}  // namespace vorta
