/*
 * Converts program colours to opaque ARGB and sets up a canvas over a pixel buffer that it does
 * not own.
 */
#include "plot/Canvas.h"

namespace vorta {
namespace {

constexpr uint32_t kSystemColourBit = 0x80000000u;
constexpr uint32_t kOpaque = 0xFF000000u;

}  // namespace

uint32_t ToArgb(uint32_t colour, const SystemColourTable& system_colours) {
  if ((colour & kSystemColourBit) != 0) {
    // Bits 8 to 30 play no part in a system colour.
    const uint32_t index = colour & 0xFFu;
    // The desktop knows no system colour past its table; it answers black for those.
    if (index >= system_colours.size()) return kOpaque;
    return system_colours[index] | kOpaque;
  }
  const uint32_t red = colour & 0xFFu;
  const uint32_t green = (colour >> 8) & 0xFFu;
  const uint32_t blue = (colour >> 16) & 0xFFu;
  // Red and blue trade places: 0x00112233 has red 0x33 and gives 0xFF332211.
  return kOpaque | (red << 16) | (green << 8) | blue;
}

// The colour table is copied, so later changes to the caller's table have no effect here.
PixelBufferCanvas::PixelBufferCanvas(uint32_t* pixels, int32_t width, int32_t height,
                                     int32_t bytes_per_line,
                                     const SystemColourTable& system_colours)
    : pixels_(pixels),
      width_(width),
      height_(height),
      bytes_per_line_(bytes_per_line),
      system_colours_(system_colours) {}

}  // namespace vorta
