// The view of the surface on the screen (Grandezza, PosizioneX, PosizioneY, Prospettiva) and how
// moving, zooming and tilting it change those four numbers, for a screen whose reference size
// (the main window's outer size) is given. Positions are the canvas's columns and rows, not yet
// rounded: the projection puts the origin at width / PosizioneX and height / PosizioneY.
#pragma once

#include <cstdint>
#include <vector>

#include "settings/IniProfile.h"
#include "settings/OptionsSection.h"
#include "settings/PlotSettings.h"

namespace vorta {

struct SurfaceView {
  float Grandezza = 0.0f;
  float PosizioneX = 0.0f;
  float PosizioneY = 0.0f;
  float Prospettiva = 0.0f;
};

bool operator==(const SurfaceView& a, const SurfaceView& b);
inline bool operator!=(const SurfaceView& a, const SurfaceView& b) { return !(a == b); }

SurfaceView ViewOf(const PlotSettings& settings);
void ApplyView(const SurfaceView& view, PlotSettings& settings);
// The view of a missing settings file.
SurfaceView DefaultView();

struct ScreenSize {
  int32_t width = 0;
  int32_t height = 0;
};

struct ScreenPoint {
  long double column = 0;
  long double row = 0;
};

// Each step of a gesture: a wheel notch or a key press zooms by kZoomStep, tilts by kTiltStep;
// a dragged tilt takes one tilt step per kTiltDragPixels of vertical travel.
inline constexpr long double kZoomStep = 1.25L;
inline constexpr long double kTiltStep = 1.25L;
inline constexpr long double kTiltDragPixels = 20.0L;
// Grandezza is kept within these sizes, Prospettiva within these (never 0), the sign of either
// kept; a value already outside is only ever moved towards them.
inline constexpr float kLeastGrandezza = 1.0f;
inline constexpr float kLeastProspettiva = 0.5f;
inline constexpr float kGreatestProspettiva = 16.0f;
// The origin is kept within this many reference sizes beyond each edge of the screen.
inline constexpr long double kOriginReach = 2.0L;

// Where the origin lies: width / PosizioneX, height / PosizioneY; not finite along an axis whose
// divisor is 0.
ScreenPoint OriginOf(const SurfaceView& view, ScreenSize screen);

// The view with the origin moved by (columns, rows): W / PosizioneX and H / PosizioneY move by the
// travel. An axis whose origin is not finite keeps its divisor.
SurfaceView Moved(const SurfaceView& view, ScreenSize screen, long double columns,
                  long double rows);

// Grandezza times factor, within its sizes; the point at `about` stays where it is, so the origin
// moves towards it or away from it by the factor Grandezza really changed by.
SurfaceView Zoomed(const SurfaceView& view, ScreenSize screen, long double factor,
                   ScreenPoint about);

// Prospettiva times factor, within its sizes.
SurfaceView Tilted(const SurfaceView& view, long double factor);

// The view keys whose stored texts do not load as the view shown (a missing key loads its
// default, Grandezza within its limit): each with the text it is to be stored with, in the key
// table's order.
std::vector<OptionEntry> ChangedViewEntries(const IniProfile& ini, const SurfaceView& shown);

// Writes those keys through the OPZIONI writer; throws FileError as it does.
void StoreView(IniProfile& ini, const SurfaceView& shown);

}  // namespace vorta
