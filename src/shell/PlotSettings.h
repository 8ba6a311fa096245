// The drawing parameters and their loading from the settings file.
#pragma once

#include <cstdint>
#include <string>

#include "shell/IniProfile.h"

namespace vorta {

// -2147483633: the system's button-face colour.
constexpr uint32_t kButtonFaceColour = 0x8000000Fu;

struct PlotSettings {
  uint32_t ColoreSuperficie = 0;
  uint32_t ColorePerimetro = 0;
  uint32_t ColoreSfondo = kButtonFaceColour;
  float SpazioX = 0.0f;
  float SpazioY100 = 0.0f;
  float DefinizioneX = 0.0f;
  float DefinizioneY = 0.0f;
  float Grandezza = 0.0f;
  float PosizioneX = 0.0f;
  float PosizioneY = 0.0f;
  float Prospettiva = 0.0f;
  float AspectDivisor = 0.0f;
  uint8_t FunMem = 0;
  std::string FunMemForm;
  bool Memoria = false;
};

// Fills settings from ini in the program's fixed order and sets formula_field to the formula part
// of FunMemForm (not yet upper-cased). A number that does not convert throws ConversionError:
// the fields read before it keep their new values, that one and all later ones (formula_field
// included) keep what they held, and the Grandezza limit is not applied.
void LoadPlotSettings(const IniProfile& ini, PlotSettings& settings, std::string& formula_field);

// The part of FunMemForm that the formula field shows: from two characters after the first "=",
// or from the second character when there is no "=".
std::string FormulaFieldText(const std::string& fun_mem_form);

}  // namespace vorta
