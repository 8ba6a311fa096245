// What the benchmarks share: the settings a fresh settings file gives, and timing a fast way
// against its straightforward reference in one run, alternately, so that both meet the same
// machine state.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "plot/AbortPoll.h"
#include "settings/PlotSettings.h"

namespace vorta::bench {

// The settings of a missing settings file, with the main window's AspectDivisor.
inline PlotSettings DefaultSettings() {
  PlotSettings settings = DefaultPlotSettings();
  settings.AspectDivisor = kAspectDivisor;
  return settings;
}

class NeverAbort final : public AbortPoll {
 public:
  bool AbortRequested() override { return false; }
};

template <typename Work>
double SecondsOf(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// Runs fast and reference in turn once per iteration. The benchmark's own time is fast's (use
// UseManualTime); the counters give both medians in milliseconds, reference / fast, and fast's
// points per second.
template <typename Fast, typename Reference>
void Interleaved(benchmark::State& state, double points, Fast&& fast, Reference&& reference) {
  std::vector<double> fast_times;
  std::vector<double> reference_times;
  for (auto _ : state) {
    const double fast_time = SecondsOf(fast);
    reference_times.push_back(SecondsOf(reference));
    fast_times.push_back(fast_time);
    state.SetIterationTime(fast_time);
  }
  const double fast_median = Median(fast_times);
  const double reference_median = Median(reference_times);
  state.counters["fast_ms"] = fast_median * 1e3;
  state.counters["ref_ms"] = reference_median * 1e3;
  state.counters["ref/fast"] = reference_median / fast_median;
  state.counters["points/s"] = points / fast_median;
}

}  // namespace vorta::bench
