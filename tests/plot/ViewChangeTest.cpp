// Moving, zooming and tilting the view: the origin follows the travel, a zoom keeps the point
// under the pointer, the limits hold, and only the keys that changed are stored.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "plot/ViewChange.h"
#include "settings/PlotSettings.h"
#include "support/TempDir.h"

namespace vorta {
namespace {

constexpr ScreenSize kScreen{553, 393};

// The screen position of a point that lies `units` (across, up) from the origin in the view's
// units, as the projection places it: origin + units * Grandezza.
ScreenPoint Place(const SurfaceView& view, long double across, long double up) {
  const ScreenPoint origin = OriginOf(view, kScreen);
  return {origin.column + across * view.Grandezza, origin.row - up * view.Grandezza};
}

TEST(ViewChange, TheDefaultViewIsTheDefaultFile) {
  const SurfaceView view = DefaultView();
  EXPECT_EQ(view, (SurfaceView{50.0f, 1.9f, 1.8f, 2.0f}));
  const ScreenPoint origin = OriginOf(view, kScreen);
  EXPECT_NEAR(origin.column, 553 / 1.9L, 1e-4);
  EXPECT_NEAR(origin.row, 393 / 1.8L, 1e-4);
}

TEST(ViewChange, MovingShiftsTheOriginByTheTravel) {
  const SurfaceView from = DefaultView();
  const ScreenPoint origin = OriginOf(from, kScreen);
  const struct {
    long double columns;
    long double rows;
  } travels[] = {{0, 0}, {100, -50}, {-37, 91}, {0.5L, -0.25L}, {-290, -217}, {500, 400}};
  for (const auto& travel : travels) {
    const SurfaceView moved = Moved(from, kScreen, travel.columns, travel.rows);
    const ScreenPoint now = OriginOf(moved, kScreen);
    // Within what a float divisor can hold: far below the half pixel that decides a pixel.
    EXPECT_NEAR(now.column, origin.column + travel.columns, 1e-4) << travel.columns;
    EXPECT_NEAR(now.row, origin.row + travel.rows, 1e-4) << travel.rows;
    EXPECT_EQ(moved.Grandezza, from.Grandezza);
    EXPECT_EQ(moved.Prospettiva, from.Prospettiva);
  }
}

TEST(ViewChange, TheOriginStaysWithinReachAndOffTheEdge) {
  const SurfaceView from = DefaultView();
  const ScreenPoint origin = OriginOf(from, kScreen);
  // Far beyond the right and lower edges: kept two screens beyond them.
  const ScreenPoint far = OriginOf(Moved(from, kScreen, 1e6L, 1e6L), kScreen);
  EXPECT_NEAR(far.column, 553 * 3.0L, 1e-2);
  EXPECT_NEAR(far.row, 393 * 3.0L, 1e-2);
  const ScreenPoint near = OriginOf(Moved(from, kScreen, -1e6L, -1e6L), kScreen);
  EXPECT_NEAR(near.column, -553 * 2.0L, 1e-2);
  EXPECT_NEAR(near.row, -393 * 2.0L, 1e-2);
  // Exactly onto column 0: a divisor is still a finite number, the origin a hair off the edge.
  const SurfaceView edge = Moved(from, kScreen, -origin.column, 0);
  EXPECT_TRUE(std::isfinite(edge.PosizioneX));
  EXPECT_GT(OriginOf(edge, kScreen).column, 0);
  EXPECT_LT(OriginOf(edge, kScreen).column, 0.01L);
  // An origin that lay beyond reach already is not pulled in by a small move.
  SurfaceView beyond = from;
  beyond.PosizioneX = 0.1f;  // the origin at ten widths
  const SurfaceView nudged = Moved(beyond, kScreen, -10, 0);
  EXPECT_NEAR(OriginOf(nudged, kScreen).column, 553 / 0.1L - 10, 1e-2);
  // A zero divisor (the drawing fails at its first point) is left alone.
  SurfaceView zero = from;
  zero.PosizioneX = 0.0f;
  EXPECT_EQ(Moved(zero, kScreen, 10, 10).PosizioneX, 0.0f);
}

TEST(ViewChange, ZoomingKeepsThePointUnderThePointer) {
  const SurfaceView from = DefaultView();
  const struct {
    long double factor;
    float grandezza;
  } zooms[] = {{1.25L, 62.5f}, {0.8L, 40.0f}, {1.25L * 1.25L, 78.125f}, {1.5L, 75.0f}};
  const ScreenPoint pointers[] = {{400, 120}, {10, 380}, {291, 218}, {-50, 600}};
  for (const auto& zoom : zooms) {
    for (const ScreenPoint& pointer : pointers) {
      const SurfaceView zoomed = Zoomed(from, kScreen, zoom.factor, pointer);
      EXPECT_EQ(zoomed.Grandezza, zoom.grandezza);
      EXPECT_EQ(zoomed.Prospettiva, from.Prospettiva);
      // The surface point under the pointer, in units from the origin, is under it still.
      const ScreenPoint origin = OriginOf(from, kScreen);
      const long double across = (pointer.column - origin.column) / from.Grandezza;
      const long double up = (origin.row - pointer.row) / from.Grandezza;
      const ScreenPoint now = Place(zoomed, across, up);
      EXPECT_NEAR(now.column, pointer.column, 1e-3) << zoom.factor;
      EXPECT_NEAR(now.row, pointer.row, 1e-3) << zoom.factor;
    }
  }
}

TEST(ViewChange, ZoomStaysWithinItsLimits) {
  const struct {
    float grandezza;
    long double factor;
    float expected;
  } cases[] = {
      {80.0f, 1.25L, 100.0f},   // up to the load's limit
      {100.0f, 1.25L, 100.0f},  // and no further
      {1.0f, 0.8L, 1.0f},       // down to the least
      {0.5f, 1.25L, 0.625f},    // from below the least, towards it
      {0.5f, 0.8L, 0.5f},       // but never further away
      {150.0f, 0.8L, 120.0f},   // from above the limit, towards it
      {150.0f, 1.25L, 150.0f},  // but never further away
      {-50.0f, 1.25L, -62.5f},  // a mirrored surface stays mirrored
      {0.0f, 1.25L, 0.0f},      // a scale of 0 has no size to grow
  };
  for (const auto& c : cases) {
    SurfaceView from = DefaultView();
    from.Grandezza = c.grandezza;
    const SurfaceView zoomed = Zoomed(from, kScreen, c.factor, {100, 100});
    EXPECT_EQ(zoomed.Grandezza, c.expected) << c.grandezza << " x " << c.factor;
    if (zoomed.Grandezza == from.Grandezza) {
      // Nothing grew: nothing moves.
      EXPECT_EQ(zoomed, from) << c.grandezza << " x " << c.factor;
    }
  }
}

TEST(ViewChange, TiltStaysWithinItsRangeAndNeverReachesZero) {
  const struct {
    float prospettiva;
    long double factor;
    float expected;
  } cases[] = {
      {2.0f, 1.25L, 2.5f},   {2.0f, 0.8L, 1.6f},    {0.5f, 0.8L, 0.5f},    {0.6f, 0.8L, 0.5f},
      {16.0f, 1.25L, 16.0f}, {-2.0f, 1.25L, -2.5f}, {0.3f, 1.25L, 0.375f}, {0.3f, 0.8L, 0.3f},
  };
  for (const auto& c : cases) {
    SurfaceView from = DefaultView();
    from.Prospettiva = c.prospettiva;
    const SurfaceView tilted = Tilted(from, c.factor);
    EXPECT_EQ(tilted.Prospettiva, c.expected) << c.prospettiva << " x " << c.factor;
    EXPECT_EQ(tilted.Grandezza, from.Grandezza);
    EXPECT_EQ(tilted.PosizioneX, from.PosizioneX);
  }
  SurfaceView view = DefaultView();
  for (int i = 0; i < 100; ++i) view = Tilted(view, 1 / kTiltStep);
  EXPECT_EQ(view.Prospettiva, kLeastProspettiva);
  EXPECT_GT(kLeastProspettiva, 0.0f);
}

class StoredView : public ::testing::Test {
 protected:
  std::string FileName() const { return dir_.File("Vorta.Ini"); }
  // The keys and texts a store would write.
  std::vector<std::pair<std::string, std::string>> Changed(const SurfaceView& shown) const {
    std::vector<std::pair<std::string, std::string>> changed;
    for (const OptionEntry& entry : ChangedViewEntries(IniProfile(FileName()), shown)) {
      changed.emplace_back(std::string(entry.key), std::get<std::string>(entry.value));
    }
    return changed;
  }
  test::TempDir dir_;
};

using Keys = std::vector<std::pair<std::string, std::string>>;

TEST_F(StoredView, OnlyTheKeysThatDoNotLoadAsShown) {
  // No file: the defaults load.
  EXPECT_THAT(Changed(DefaultView()), ::testing::IsEmpty());
  SurfaceView zoomed = DefaultView();
  zoomed.Grandezza = 62.5f;
  zoomed.Prospettiva = 2.5f;
  EXPECT_EQ(Changed(zoomed), (Keys{{"Grandezza", "62,5"}, {"Prospettiva", "2,5"}}));

  // Texts that load as the value shown stay as they are; one that does not load is replaced; the
  // load's limit counts.
  test::WriteBytes(FileName(),
                   "[OPZIONI]\r\nGrandezza=250\r\nPosizioneX=1,90\r\nPosizioneY=abc\r\n"
                   "Prospettiva=2e0\r\n");
  SurfaceView limited = DefaultView();
  limited.Grandezza = 100.0f;
  EXPECT_EQ(Changed(limited), (Keys{{"PosizioneY", "1,8"}}));
}

TEST_F(StoredView, AStoredViewLoadsBackAsShown) {
  test::WriteBytes(FileName(), "[OPZIONI]\r\nSpazioX=0,2\r\nGrandezza=50\r\n");
  const SurfaceView shown =
      Tilted(Zoomed(Moved(DefaultView(), kScreen, 123, -45), kScreen, 1.25L, {200, 90}), 0.8L);
  IniProfile ini(FileName());
  StoreView(ini, shown);
  EXPECT_THAT(Changed(shown), ::testing::IsEmpty());
  PlotSettings settings;
  std::string field;
  LoadPlotSettings(IniProfile(FileName()), settings, field);
  EXPECT_EQ(ViewOf(settings), shown);
  EXPECT_EQ(settings.SpazioX, 0.2f);
  // In the key table's order, after the keys the file held.
  EXPECT_THAT(test::ReadBytes(FileName()),
              ::testing::MatchesRegex("\\[OPZIONI\\]\r\nSpazioX=0,2\r\nGrandezza=62,5\r\n"
                                      "PosizioneX=[0-9]+,[0-9]+\r\nPosizioneY=[0-9]+,[0-9]+\r\n"
                                      "Prospettiva=1,6\r\n"));
}

}  // namespace
}  // namespace vorta
