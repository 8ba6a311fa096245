#include "settings/PlotSettings.h"

#include <tuple>

#include "formula/Arithmetic.h"
#include "settings/NumberText.h"

namespace vorta {
namespace {

constexpr int32_t kDefaultColoreSfondo = -2147483633;  // 8000000F, the button-face colour
constexpr float kGrandezzaLimit = 100.0f;

// Reads a number key by its default text and converts it in extended precision.
long double ReadNumber(const IniProfile& ini, std::string_view key, std::string_view default_text) {
  return ParseNumber(ini.ReadString(kSectionOpzioni, key, default_text));
}

}  // namespace

void LoadPlotSettings(const IniProfile& ini, PlotSettings& settings, std::string& formula_field) {
  settings.ColoreSuperficie =
      static_cast<uint32_t>(ini.ReadInteger(kSectionOpzioni, kKeyColoreSuperficie, 0));
  settings.ColorePerimetro =
      static_cast<uint32_t>(ini.ReadInteger(kSectionOpzioni, kKeyColorePerimetro, 255));
  settings.ColoreSfondo = static_cast<uint32_t>(
      ini.ReadInteger(kSectionOpzioni, kKeyColoreSfondo, kDefaultColoreSfondo));

  // Each field is assigned as soon as it converts, so a failing key leaves the earlier ones new
  // and the later ones as they were.
  settings.SpazioX = StoreFloat(ReadNumber(ini, kKeySpazioX, "0,1"));
  settings.SpazioY100 = StoreFloat(ReadNumber(ini, kKeySpazioY, "0,5") * 100.0L);
  settings.DefinizioneX = StoreFloat(ReadNumber(ini, kKeyDefinizioneX, "0,01"));
  settings.DefinizioneY = StoreFloat(ReadNumber(ini, kKeyDefinizioneY, "0,01"));
  settings.Prospettiva = StoreFloat(ReadNumber(ini, kKeyProspettiva, "2"));
  settings.Grandezza = StoreFloat(ReadNumber(ini, kKeyGrandezza, "50"));
  settings.PosizioneX = StoreFloat(ReadNumber(ini, kKeyPosizioneX, "1,9"));
  settings.PosizioneY = StoreFloat(ReadNumber(ini, kKeyPosizioneY, "1,8"));

  settings.FunMem = static_cast<uint8_t>(ini.ReadInteger(kSectionFunzioni, kKeyFunMem, 0) & 0xFF);
  settings.FunMemForm = ini.ReadString(kSectionFunzioni, kKeyFunMemForm, "Z = 1");
  settings.Memoria = ini.ReadBool(kSectionFunzioni, kKeyMemoria, true);
  formula_field = FormulaFieldText(settings.FunMemForm);

  if (settings.Grandezza > kGrandezzaLimit) settings.Grandezza = kGrandezzaLimit;
}

std::string FormulaFieldText(const std::string& fun_mem_form) {
  const size_t equals = fun_mem_form.find('=');
  const size_t start = equals == std::string::npos ? 1 : equals + 2;
  if (start >= fun_mem_form.size()) return std::string();
  return fun_mem_form.substr(start);
}

bool operator==(const PlotSettings& a, const PlotSettings& b) {
  auto fields = [](const PlotSettings& s) {
    return std::tie(s.ColoreSuperficie, s.ColorePerimetro, s.ColoreSfondo, s.SpazioX, s.SpazioY100,
                    s.DefinizioneX, s.DefinizioneY, s.Grandezza, s.PosizioneX, s.PosizioneY,
                    s.Prospettiva, s.AspectDivisor, s.FunMem, s.FunMemForm, s.Memoria);
  };
  return fields(a) == fields(b);
}

}  // namespace vorta
