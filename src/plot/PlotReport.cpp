/*
 * Turns a drawing's duration and point count into one line of Italian text.
 */
#include "plot/PlotReport.h"

#include <algorithm>
#include <charconv>

#include "settings/NumberText.h"

namespace vorta {

std::string ElapsedSecondsText(int64_t milliseconds) {
  char digits[64];
  const double seconds = static_cast<double>(milliseconds) / 1000.0;
  const auto result =
      std::to_chars(digits, digits + sizeof digits, seconds, std::chars_format::general, 15);
  std::string text(digits, result.ptr);
  // to_chars ignores the locale and writes a point, hence the swap.
  std::replace(text.begin(), text.end(), '.', ',');
  // The length cut comes first: 12345678 ms gives "12345,678", nine characters, which becomes
  // "12345,67".
  return CutDecimals(text.substr(0, 8), 3);
}

std::string DrawingReport(int64_t milliseconds, int32_t point_count, bool interrupted) {
  std::string report =
      "Tempo trascorso in sec: " + ElapsedSecondsText(milliseconds) +
      " -- Definizione disegno in punti: " + GroupDigits(std::to_string(point_count));
  if (interrupted) report += " -- [interrotto da utente]";
  return report;
}

}  // namespace vorta
