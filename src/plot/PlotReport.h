// The texts the plot command reports after a drawing.
#pragma once

#include <cstdint>
#include <string>

namespace vorta {

// Seconds in general format with a decimal comma, cut to 8 characters and to 3 decimals:
// 2345 ms gives "2,345", 500 ms "0,5".
std::string ElapsedSecondsText(int64_t milliseconds);

// "Tempo trascorso in sec: <seconds> -- Definizione disegno in punti: <grouped count>", followed
// by " -- [interrotto da utente]" when the user stopped the drawing.
std::string DrawingReport(int64_t milliseconds, int32_t point_count, bool interrupted);

}  // namespace vorta
