#include "plot/Canvas.h"

#include <cstddef>

namespace vorta {
namespace {

constexpr uint32_t kSystemColourBit = 0x80000000u;
constexpr uint32_t kOpaque = 0xFF000000u;

}  // namespace

uint32_t ToArgb(uint32_t colour, const SystemColourTable& system_colours) {
  if ((colour & kSystemColourBit) != 0) {
    const uint32_t index = colour & 0xFFu;
    // The desktop knows no system colour past its table; it answers black for those.
    if (index >= system_colours.size()) return kOpaque;
    return system_colours[index] | kOpaque;
  }
  const uint32_t red = colour & 0xFFu;
  const uint32_t green = (colour >> 8) & 0xFFu;
  const uint32_t blue = (colour >> 16) & 0xFFu;
  return kOpaque | (red << 16) | (green << 8) | blue;
}

PixelBufferCanvas::PixelBufferCanvas(uint32_t* pixels, int32_t width, int32_t height,
                                     int32_t bytes_per_line,
                                     const SystemColourTable& system_colours)
    : pixels_(pixels),
      width_(width),
      height_(height),
      bytes_per_line_(bytes_per_line),
      system_colours_(system_colours) {}

void PixelBufferCanvas::SetPixel(int32_t column, int32_t row, uint32_t colour) {
  if (column < 0 || row < 0 || column >= width_ || row >= height_) return;
  // Rows may be padded, so step by bytes rather than by pixels.
  unsigned char* line = reinterpret_cast<unsigned char*>(pixels_) +
                        static_cast<std::ptrdiff_t>(row) * bytes_per_line_;
  reinterpret_cast<uint32_t*>(line)[column] = ToArgb(colour, system_colours_);
}

}  // namespace vorta
