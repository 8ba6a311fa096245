// Recording stand-ins for the canvas, the abort key and the gauges, and the settings of a fresh
// settings file.
#pragma once

#include <cstdint>
#include <vector>

#include "plot/AbortPoll.h"
#include "plot/Canvas.h"
#include "plot/DrawMesh.h"
#include "plot/PlotTarget.h"
#include "settings/PlotSettings.h"

namespace vorta::test {

struct Pixel {
  int32_t column;
  int32_t row;
  uint32_t colour;
  bool operator==(const Pixel& other) const {
    return column == other.column && row == other.row && colour == other.colour;
  }
};

// Keeps every SetPixel call, inside the canvas or not.
class RecordingCanvas final : public Canvas {
 public:
  RecordingCanvas(int32_t width, int32_t height) : width_(width), height_(height) {}
  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }
  void SetPixel(int32_t column, int32_t row, uint32_t colour) override {
    pixels.push_back({column, row, colour});
  }
  std::vector<Pixel> pixels;

 private:
  int32_t width_;
  int32_t height_;
};

// Answers true at poll number stop_at (1-based; 0: never) and notes the drawing state at each
// poll.
class ScriptedAbort final : public AbortPoll {
 public:
  struct Poll {
    int32_t point_count;
    float x;
    float y;
  };
  // stop_at: the poll after a row that says stop (0: none); stop_within_row: the same for the
  // polls inside rows, which are recorded too (0: none, and rows are not polled inside).
  ScriptedAbort(const DrawingState& state, int stop_at = 0, int stop_within_row = 0)
      : state_(state), stop_at_(stop_at), stop_within_row_(stop_within_row) {}
  bool AbortRequested() override {
    polls.push_back({state_.PointCount, state_.point.CurX, state_.point.CurY});
    return static_cast<int>(polls.size()) == stop_at_;
  }
  bool AbortWithinRow() override {
    if (stop_within_row_ == 0) return false;
    within_row_polls.push_back({state_.PointCount, state_.point.CurX, state_.point.CurY});
    return static_cast<int>(within_row_polls.size()) == stop_within_row_;
  }
  std::vector<Poll> polls;
  std::vector<Poll> within_row_polls;

 private:
  const DrawingState& state_;
  int stop_at_;
  int stop_within_row_;
};

class RecordingGauges final : public MeshGauges {
 public:
  void SetGauge1(int32_t position) override { gauge1.push_back(position); }
  void SetGauge2(int32_t position) override { gauge2.push_back(position); }
  std::vector<int32_t> gauge1;
  std::vector<int32_t> gauge2;
};

// What a missing settings file loads, with the main window's AspectDivisor.
inline PlotSettings FileDefaults() {
  PlotSettings settings = DefaultPlotSettings();
  settings.AspectDivisor = kAspectDivisor;
  return settings;
}

}  // namespace vorta::test
