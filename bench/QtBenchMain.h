// The main of a benchmark that needs the windows: the application on the offscreen platform
// (unless told another), then every benchmark asked for.
#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>

#include "services/UserMessages.h"
#include "services/VortaApplication.h"

namespace vorta::bench {

// Messages that nobody answers: a benchmark expects none, and one would only be lost.
class NoMessages final : public UserMessages {
 public:
  void ShowMessage(QWidget*, const QString&) override {}
  bool Confirm(QWidget*, const QString&) override { return false; }
};

inline int RunWithApplication(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  VortaApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace vorta::bench
