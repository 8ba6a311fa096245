// Where the plotter sets its pixels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vorta {

// Colours are 32-bit values: red in the lowest byte, then green, then blue; a value with the top
// bit set names a system colour by its low byte.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  // Sets one pixel; a pixel outside the canvas is ignored.
  virtual void SetPixel(int32_t column, int32_t row, uint32_t colour) = 0;
};

// The 0xAARRGGBB values that system colours 0..31 stand for on this desktop.
using SystemColourTable = std::array<uint32_t, 32>;

// Converts a program colour to 0xFFRRGGBB. A plain colour keeps its low 24 bits (the byte above
// them is ignored); a system colour takes the table entry of its low byte, made opaque, and one
// whose low byte is 32 or more is black.
uint32_t ToArgb(uint32_t colour, const SystemColourTable& system_colours);

// A plain 32-bit pixel buffer (for example a QImage's memory in Format_RGB32), written directly.
// The buffer must hold height rows of bytes_per_line bytes and outlive the canvas.
class PixelBufferCanvas final : public Canvas {
 public:
  PixelBufferCanvas(uint32_t* pixels, int32_t width, int32_t height, int32_t bytes_per_line,
                    const SystemColourTable& system_colours);
  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }
  // Stores ToArgb(colour) at (column, row); outside the buffer nothing is written.
  void SetPixel(int32_t column, int32_t row, uint32_t colour) override {
    StoreArgb(column, row, ArgbOf(colour));
  }

  // SetPixel in two halves, for a caller that converts each colour once: the value SetPixel
  // stores for colour, and the store of such a value.
  uint32_t ArgbOf(uint32_t colour) const { return ToArgb(colour, system_colours_); }
  void StoreArgb(int32_t column, int32_t row, uint32_t argb) {
    if (column < 0 || row < 0 || column >= width_ || row >= height_) return;
    // Rows may be padded, so step by bytes rather than by pixels.
    unsigned char* line = reinterpret_cast<unsigned char*>(pixels_) +
                          static_cast<std::ptrdiff_t>(row) * bytes_per_line_;
    reinterpret_cast<uint32_t*>(line)[column] = argb;
  }

 private:
  uint32_t* pixels_;
  int32_t width_;
  int32_t height_;
  int32_t bytes_per_line_;
  SystemColourTable system_colours_;
};

}  // namespace vorta
