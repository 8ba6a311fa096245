#include "plot/ViewChange.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>

#include "formula/Arithmetic.h"
#include "settings/NumberText.h"
#include "settings/PlotKeys.h"

namespace vorta {
namespace {

// The four keys in the key table's order, and their fields in a view.
struct ViewKey {
  std::string_view name;
  float SurfaceView::*field;
};
constexpr ViewKey kViewKeys[] = {
    {kKeyGrandezza, &SurfaceView::Grandezza},
    {kKeyPosizioneX, &SurfaceView::PosizioneX},
    {kKeyPosizioneY, &SurfaceView::PosizioneY},
    {kKeyProspettiva, &SurfaceView::Prospettiva},
};

// An origin this close to the screen's edge (column or row 0) would need a divisor beyond any
// number: it stays this far off it.
constexpr long double kLeastOrigin = 1.0L / 1024.0L;

// value kept within [low, high], but never moved further out than from is, nor over from.
long double KeptWithin(long double value, long double from, long double low, long double high) {
  if (value < low) return std::max(value, std::min(from, low));
  if (value > high) return std::min(value, std::max(from, high));
  return value;
}

// The magnitude of from times factor kept within [least, greatest] as KeptWithin keeps it; the
// sign of from. 0 stays 0.
float Scaled(float from, long double factor, float least, float greatest) {
  const long double size = std::fabs(static_cast<long double>(from));
  const long double scaled = KeptWithin(size * factor, size, least, greatest);
  return StoreFloat(std::signbit(from) ? -scaled : scaled);
}

// The divisor that puts the origin at `origin` along an axis of `extent` pixels, the origin kept
// within reach of the screen; an axis whose origin is not finite keeps divisor.
float DivisorFor(float divisor, int32_t extent, long double from, long double origin) {
  if (!std::isfinite(from) || !std::isfinite(origin) || extent == 0) return divisor;
  const long double reach = kOriginReach * extent;
  long double kept = KeptWithin(origin, from, -reach, extent + reach);
  if (std::fabs(kept) < kLeastOrigin) kept = std::signbit(kept) ? -kLeastOrigin : kLeastOrigin;
  return StoreFloat(extent / kept);
}

SurfaceView WithOrigin(SurfaceView view, ScreenSize screen, ScreenPoint from, ScreenPoint to) {
  view.PosizioneX = DivisorFor(view.PosizioneX, screen.width, from.column, to.column);
  view.PosizioneY = DivisorFor(view.PosizioneY, screen.height, from.row, to.row);
  return view;
}

}  // namespace

bool operator==(const SurfaceView& a, const SurfaceView& b) {
  return a.Grandezza == b.Grandezza && a.PosizioneX == b.PosizioneX &&
         a.PosizioneY == b.PosizioneY && a.Prospettiva == b.Prospettiva;
}

SurfaceView ViewOf(const PlotSettings& settings) {
  return {settings.Grandezza, settings.PosizioneX, settings.PosizioneY, settings.Prospettiva};
}

void ApplyView(const SurfaceView& view, PlotSettings& settings) {
  settings.Grandezza = view.Grandezza;
  settings.PosizioneX = view.PosizioneX;
  settings.PosizioneY = view.PosizioneY;
  settings.Prospettiva = view.Prospettiva;
}

SurfaceView DefaultView() { return ViewOf(DefaultPlotSettings()); }

ScreenPoint OriginOf(const SurfaceView& view, ScreenSize screen) {
  // Division as the projection divides; a zero divisor gives infinity (or NaN for 0 / 0) here.
  return {static_cast<long double>(screen.width) / view.PosizioneX,
          static_cast<long double>(screen.height) / view.PosizioneY};
}

SurfaceView Moved(const SurfaceView& view, ScreenSize screen, long double columns,
                  long double rows) {
  const ScreenPoint origin = OriginOf(view, screen);
  return WithOrigin(view, screen, origin, {origin.column + columns, origin.row + rows});
}

SurfaceView Zoomed(const SurfaceView& view, ScreenSize screen, long double factor,
                   ScreenPoint about) {
  SurfaceView zoomed = view;
  zoomed.Grandezza = Scaled(view.Grandezza, factor, kLeastGrandezza, kGrandezzaLimit);
  if (view.Grandezza == 0.0f) return zoomed;
  // Every point's distance from the origin grows by what Grandezza really grew by.
  const long double grown = static_cast<long double>(zoomed.Grandezza) / view.Grandezza;
  const ScreenPoint origin = OriginOf(view, screen);
  const ScreenPoint moved{about.column + (origin.column - about.column) * grown,
                          about.row + (origin.row - about.row) * grown};
  return WithOrigin(zoomed, screen, origin, moved);
}

SurfaceView Tilted(const SurfaceView& view, long double factor) {
  SurfaceView tilted = view;
  tilted.Prospettiva = Scaled(view.Prospettiva, factor, kLeastProspettiva, kGreatestProspettiva);
  return tilted;
}

std::vector<OptionEntry> ChangedViewEntries(const IniProfile& ini, const SurfaceView& shown) {
  std::vector<OptionEntry> entries;
  for (const ViewKey& view_key : kViewKeys) {
    const PlotKey& key = PlotKeyNamed(view_key.name);
    const float value = shown.*view_key.field;
    bool stored = false;
    try {
      float loaded = NumberOf(key, ini.ReadString(key.section, key.name, key.default_text));
      if (view_key.field == &SurfaceView::Grandezza) loaded = std::min(loaded, kGrandezzaLimit);
      stored = loaded == value;
    } catch (const std::exception&) {
      // A text that does not load is no value of the view's.
    }
    if (!stored) entries.push_back({key.name, StoredNumberText(value)});
  }
  return entries;
}

void StoreView(IniProfile& ini, const SurfaceView& shown) {
  WriteOptions(ini, ChangedViewEntries(ini, shown));
}

}  // namespace vorta
