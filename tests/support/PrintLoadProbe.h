// The print probe (PrintLoadProbe.cpp) in a program the test starts: what it is told to do, and
// what it says of the printing libraries the program had mapped.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

namespace vorta::test {

// Loads the probe into the program started with environment; mode is "print" or "exit".
inline void AddPrintProbe(QProcessEnvironment& environment, const QString& mode) {
  environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VORTA_PRINT_PROBE));
  environment.insert(QStringLiteral("VORTA_PROBE"), mode);
  // Under the sanitizers their runtime no longer comes first among the libraries.
  const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
  environment.insert(
      QStringLiteral("ASAN_OPTIONS"),
      asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("verify_asan_link_order=0"));
}

// The printing libraries the probe found mapped at moment ("drawn", "printed", "exit"), by file
// name; nothing when it did not get there.
inline std::optional<QStringList> PrintLibrariesAt(const QString& output, const QString& moment) {
  const QString mark = moment + QStringLiteral(":");
  for (const QString& line : output.split(QLatin1Char('\n'))) {
    if (line.startsWith(mark))
      return line.mid(mark.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  }
  return std::nullopt;
}

}  // namespace vorta::test
