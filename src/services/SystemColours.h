// Program colours (red in the low byte; top bit: a system colour by its low byte) as Qt colours.
#pragma once

#include <QColor>
#include <QPalette>
#include <cstdint>

#include "plot/Canvas.h"

namespace vorta {

// What the system colours 0..31 stand for under this palette.
SystemColourTable SystemColoursOf(const QPalette& palette);

QColor ToQColor(uint32_t colour, const QPalette& palette);

// The plain program colour of a Qt colour: 0x00BBGGRR, never a system colour; alpha is dropped.
uint32_t ToPlainColour(const QColor& colour);

}  // namespace vorta
