// The hint texts after a drawing.
#include <gtest/gtest.h>

#include "plot/PlotReport.h"

namespace vorta {
namespace {

// Trailing zeros go, and the comma with them when no decimals remain: 500 ms gives 0,5 and 60000
// gives 60. The cut also bites inside the decimals: 99999,999 loses its last 9.
TEST(ElapsedSecondsText, GeneralFormatWithCommaCutToThreeDecimals) {
  struct Case {
    int64_t milliseconds;
    const char* text;
  } cases[] = {
      {2345, "2,345"},
      {500, "0,5"},
      {0, "0"},
      {1, "0,001"},
      {10, "0,01"},
      {60000, "60"},
      {123456, "123,456"},
      {99999999, "99999,99"},
      // Eight characters first, then three decimals: 1234567,891 keeps "1234567,".
      {1234567891, "1234567,"},
  };
  for (const Case& c : cases) EXPECT_EQ(ElapsedSecondsText(c.milliseconds), c.text) << c.text;
}

TEST(DrawingReport, TimeGroupedCountAndStopMark) {
  // The count groups its digits with dots, while the comma marks the decimals of the seconds.
  EXPECT_EQ(DrawingReport(2345, 19339, false),
            "Tempo trascorso in sec: 2,345 -- Definizione disegno in punti: 19.339");
  // A true last argument appends the mark after a second separator.
  EXPECT_EQ(DrawingReport(500, 1234567, true),
            "Tempo trascorso in sec: 0,5 -- Definizione disegno in punti: 1.234.567 -- "
            "[interrotto da utente]");
  // Zero time and zero points still print both fields.
  EXPECT_EQ(DrawingReport(0, 0, false),
            "Tempo trascorso in sec: 0 -- Definizione disegno in punti: 0");
}

}  // namespace
}  // namespace vorta
