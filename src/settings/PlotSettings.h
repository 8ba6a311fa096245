// The drawing parameters and their loading from the settings file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/IniProfile.h"

namespace vorta {

// The settings file, in the program directory, and its sections and keys as the program spells
// them (the file matches them without case).
inline constexpr std::string_view kIniFileName = "Vorta.Ini";
inline constexpr std::string_view kSectionOpzioni = "OPZIONI";
inline constexpr std::string_view kSectionFunzioni = "FUNZIONI";
inline constexpr std::string_view kSectionPrincipale = "PRINCIPALE";
inline constexpr std::string_view kKeyColoreSuperficie = "Colore Superficie";
inline constexpr std::string_view kKeyColorePerimetro = "Colore Perimetro";
inline constexpr std::string_view kKeyColoreSfondo = "Colore Sfondo";
inline constexpr std::string_view kKeySpazioX = "SpazioX";
inline constexpr std::string_view kKeySpazioY = "SpazioY";
inline constexpr std::string_view kKeyDefinizioneX = "DefinizioneX";
inline constexpr std::string_view kKeyDefinizioneY = "DefinizioneY";
inline constexpr std::string_view kKeyGrandezza = "Grandezza";
inline constexpr std::string_view kKeyPosizioneX = "PosizioneX";
inline constexpr std::string_view kKeyPosizioneY = "PosizioneY";
inline constexpr std::string_view kKeyProspettiva = "Prospettiva";
inline constexpr std::string_view kKeyFunMem = "FunMem";
inline constexpr std::string_view kKeyFunMemForm = "FunMemForm";
inline constexpr std::string_view kKeyMemoria = "Memoria";
inline constexpr std::string_view kKeyWidth = "Width";
inline constexpr std::string_view kKeyHeight = "Height";
inline constexpr std::string_view kKeyStato = "Stato";

// -2147483633: the system's button-face colour.
constexpr uint32_t kButtonFaceColour = 0x8000000Fu;

// The load keeps Grandezza at or below this; there is no lower limit.
constexpr float kGrandezzaLimit = 100.0f;

// Not from the file: the main window sets it after its first load.
constexpr float kAspectDivisor = 1.33f;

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

// Field by field; a field added above belongs here too.
bool operator==(const PlotSettings& a, const PlotSettings& b);
inline bool operator!=(const PlotSettings& a, const PlotSettings& b) { return !(a == b); }

// Fills settings from ini, the keys of kPlotKeys (settings/PlotKeys.h) in the program's fixed
// order, and sets formula_field to the formula part of FunMemForm (not yet upper-cased). A number
// that does not convert throws ConversionError, one beyond float's range ArithmeticError
// (overflow): the fields read before it keep their new values, that one and all later ones
// (formula_field included) keep what they held, and the Grandezza limit is not applied.
// AspectDivisor is left alone.
void LoadPlotSettings(const IniProfile& ini, PlotSettings& settings, std::string& formula_field);

// What a load from a missing settings file gives: every field from its key's default text.
// AspectDivisor is left zero.
PlotSettings DefaultPlotSettings();

// The part of FunMemForm that the formula field shows: from two characters after the first "=",
// or from the second character when there is no "=".
std::string FormulaFieldText(const std::string& fun_mem_form);

}  // namespace vorta
