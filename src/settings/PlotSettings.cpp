#include "settings/PlotSettings.h"

#include <iterator>
#include <string>
#include <tuple>

#include "settings/PlotKeys.h"

namespace vorta {
namespace {

// The load's own order: Prospettiva comes before Grandezza. A key that does not convert stops
// the load, so this order decides which fields a partial load has filled.
constexpr std::string_view kLoadOrder[] = {
    kKeyColoreSuperficie, kKeyColorePerimetro, kKeyColoreSfondo, kKeySpazioX,   kKeySpazioY,
    kKeyDefinizioneX,     kKeyDefinizioneY,    kKeyProspettiva,  kKeyGrandezza, kKeyPosizioneX,
    kKeyPosizioneY,       kKeyFunMem,          kKeyFunMemForm,   kKeyMemoria};
static_assert(std::size(kLoadOrder) == kPlotKeys.size());

template <class... Steps>
struct Overloaded : Steps... {
  using Steps::operator()...;
};
template <class... Steps>
Overloaded(Steps...) -> Overloaded<Steps...>;

// Reads one key from source (an IniProfile, or the defaults alone) into its field. Each field is
// assigned as soon as it converts, so a failing key leaves the earlier ones new and the later
// ones as they were.
template <class Source>
void LoadKey(const Source& source, const PlotKey& key, PlotSettings& settings) {
  std::visit(Overloaded{
                 [&](uint32_t PlotSettings::*colour) {
                   settings.*colour = static_cast<uint32_t>(
                       source.ReadInteger(key.section, key.name, DefaultInteger(key)));
                 },
                 [&](float PlotSettings::*number) {
                   settings.*number =
                       NumberOf(key, source.ReadString(key.section, key.name, key.default_text));
                 },
                 [&](uint8_t PlotSettings::*low_byte) {
                   settings.*low_byte = static_cast<uint8_t>(
                       source.ReadInteger(key.section, key.name, DefaultInteger(key)) & 0xFF);
                 },
                 [&](std::string PlotSettings::*text) {
                   settings.*text = source.ReadString(key.section, key.name, key.default_text);
                 },
                 [&](bool PlotSettings::*flag) {
                   settings.*flag =
                       source.ReadBool(key.section, key.name, DefaultInteger(key) != 0);
                 },
             },
             key.field);
}

template <class Source>
void Load(const Source& source, PlotSettings& settings, std::string& formula_field) {
  for (const std::string_view name : kLoadOrder) LoadKey(source, PlotKeyNamed(name), settings);
  formula_field = FormulaFieldText(settings.FunMemForm);
  if (settings.Grandezza > kGrandezzaLimit) settings.Grandezza = kGrandezzaLimit;
}

// A settings file without any keys.
struct DefaultsOnly {
  int32_t ReadInteger(std::string_view, std::string_view, int32_t default_value) const {
    return default_value;
  }
  bool ReadBool(std::string_view, std::string_view, bool default_value) const {
    return default_value;
  }
  std::string ReadString(std::string_view, std::string_view, std::string_view default_value) const {
    return std::string(default_value);
  }
};

}  // namespace

void LoadPlotSettings(const IniProfile& ini, PlotSettings& settings, std::string& formula_field) {
  Load(ini, settings, formula_field);
}

PlotSettings DefaultPlotSettings() {
  PlotSettings settings;
  std::string formula_field;
  Load(DefaultsOnly{}, settings, formula_field);
  return settings;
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
