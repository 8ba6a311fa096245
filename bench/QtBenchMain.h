// The main of a benchmark that needs the windows: the application on the offscreen platform
// (unless told another), then every benchmark asked for.
#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>

#include "services/VortaApplication.h"

namespace vorta::bench {

inline int RunWithApplication(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  VortaApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace vorta::bench
