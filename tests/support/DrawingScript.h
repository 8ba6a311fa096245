// Acts at known moments of a window's drawings: at poll N of the drawing running then, instead of
// after a guessed time. Also counts the plot commands that have ended, for waits on them, and
// ends a drawing that outlives its cap (a test whose Delete was lost fails instead of hanging).
#pragma once

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "windows/PlotObserver.h"

namespace vorta::test {

class DrawingScript final : public PlotObserver {
 public:
  // Runs action once, at poll `poll` of the next drawing that gets that far (a drawing counts its
  // polls from 1; a drawing on the screen polls after each row and every 1024 points inside one).
  void At(int64_t poll, std::function<void()> action) { actions_.emplace(poll, std::move(action)); }

  bool Polled(int64_t poll) override {
    if (poll == 1) clock_.start();
    if (const auto found = actions_.find(poll); found != actions_.end()) {
      const std::function<void()> action = std::move(found->second);
      actions_.erase(found);
      action();
    }
    if (clock_.elapsed() < kCapMs) return false;
    ADD_FAILURE() << "a drawing still ran at poll " << poll << " after " << kCapMs / 1000
                  << " s; the test's cap ended it";
    return true;
  }
  void CommandEnded() override { ++commands_ended_; }

  int CommandsEnded() const { return commands_ended_; }
  // Every action has run.
  bool Done() const { return actions_.empty(); }

 private:
  static constexpr qint64 kCapMs = 60000;

  std::multimap<int64_t, std::function<void()>> actions_;
  QElapsedTimer clock_;
  int commands_ended_ = 0;
};

}  // namespace vorta::test
