// The body of bench/FloorStretch, included once by each of its builds; everything here is in the
// build's own namespace.
#pragma once

#include <array>
#include <cstring>
#include <tuple>
#include <utility>

#include "FloorStretch.h"
#include "formula/BuiltinCatalogue.h"
#include "formula/BuiltinFormulas.h"

namespace vorta::bench {
inline namespace VORTA_LANES_NAMESPACE {

// Four plain doubles; constants of the formulas spread over the lanes.
struct Plain {
  Plain(LaneDoubles lanes) : v(lanes) {}                          // NOLINT: a number
  Plain(long double c) : v(Broadcast(static_cast<double>(c))) {}  // NOLINT: a number
  LaneDoubles v;
};
Plain operator+(const Plain& a, const Plain& b) { return a.v + b.v; }
Plain operator-(const Plain& a, const Plain& b) { return a.v - b.v; }
Plain operator*(const Plain& a, const Plain& b) { return a.v * b.v; }
Plain Divide(const Plain& a, const Plain& b) { return a.v / b.v; }
Plain SquareRoot(const Plain& a) { return Sqrt(a.v); }
Plain Sine(const Plain& a) { return VectorSine(a.v); }
Plain Cosine(const Plain& a) { return VectorCosine(a.v); }

// X and Y with their sines and cosines, kept for the column and the row as the core keeps them.
struct PlainColumn {
  operator const Plain&() const { return value; }  // NOLINT: X as a number
  Plain value, sine, cosine;
};
struct PlainRow {
  operator const Plain&() const { return value; }  // NOLINT: Y as a number
  Plain value, sine, cosine;
};
const Plain& Sine(const PlainColumn& x) { return x.sine; }
const Plain& Cosine(const PlainColumn& x) { return x.cosine; }
const Plain& Sine(const PlainRow& y) { return y.sine; }
const Plain& Cosine(const PlainRow& y) { return y.cosine; }
Plain OneLike(const PlainColumn&) { return 1.0L; }

// Y + X, Y - X and X - Y, whose sine and cosine the angle-sum identities give, as in the core.
struct PlainAngle {
  const PlainRow& y;
  const PlainColumn& x;
  double sign_x;            // +1 for Y + X, -1 for Y - X
  bool negated;             // X - Y
  operator Plain() const {  // NOLINT: the sum as a number
    const LaneDoubles sum = y.value.v + x.value.v * sign_x;
    return negated ? Plain(-sum) : Plain(sum);
  }
};
PlainAngle operator+(const PlainRow& y, const PlainColumn& x) { return {y, x, 1.0, false}; }
PlainAngle operator-(const PlainRow& y, const PlainColumn& x) { return {y, x, -1.0, false}; }
PlainAngle operator-(const PlainColumn& x, const PlainRow& y) { return {y, x, -1.0, true}; }
Plain Cosine(const PlainAngle& s) {
  return s.y.cosine.v * s.x.cosine.v - s.y.sine.v * s.x.sine.v * s.sign_x;
}
Plain Sine(const PlainAngle& s) {
  const LaneDoubles v = s.y.sine.v * s.x.cosine.v + s.y.cosine.v * s.x.sine.v * s.sign_x;
  return s.negated ? Plain(-v) : Plain(v);
}
struct PlainScaled {
  long double factor;
  const PlainColumn& x;
  operator Plain() const { return Plain(factor) * x.value; }  // NOLINT: the product
};
PlainScaled operator*(long double factor, const PlainColumn& x) { return {factor, x}; }
Plain Sine(const PlainScaled& s) {
  if (s.factor != 2.0L) return Sine(Plain(s));
  return 2.0 * s.x.sine.v * s.x.cosine.v;
}

using PlainSurface = Plain (*)(const PlainColumn& x, const PlainRow& y);

template <std::size_t... kIndex>
constexpr std::array<PlainSurface, sizeof...(kIndex) + kFloorTypedCount> PlainSurfaces(
    std::index_sequence<kIndex...>) {
  return {{static_cast<PlainSurface>(std::get<kIndex>(kBuiltinFormulas).compute)...,
           // kFloorTypedTexts, in their order.
           [](const PlainColumn& x, const PlainRow& y) { return 2.0L * Sine(x) + Sine(y); },
           [](const PlainColumn& x, const PlainRow& y) { return x * Cosine(y) + y * Sine(x); },
           [](const PlainColumn& x, const PlainRow& y) { return SquareRoot(x * x + y * y); },
           [](const PlainColumn& x, const PlainRow& y) { return Cosine(x * y) * x; }}};
}
inline constexpr auto kPlainSurfaces =
    PlainSurfaces(std::make_index_sequence<std::tuple_size_v<decltype(kBuiltinFormulas)>>());

inline PlainRow RowOf(const FloorStretch& s) {
  return {Plain(Broadcast(s.y)), Plain(Broadcast(s.sine_y)), Plain(Broadcast(s.cosine_y))};
}

void EvaluateFloorStretch(const FloorStretch& s) {
  const PlainSurface surface = kPlainSurfaces[static_cast<std::size_t>(s.surface)];
  const PlainRow row = RowOf(s);
  for (uint32_t p = s.start; p < s.end; p += kLanes) {
    const PlainColumn x{Plain(ToDoubles(LoadLanes(s.x + p))), Plain(LoadLanes(s.sine + p)),
                        Plain(LoadLanes(s.cosine + p))};
    const LaneDoubles z = surface(x, row).v;
    const LaneInts c = IntsOf(NearestIntegers(s.row_column + LoadLanes(s.across + p)));
    const LaneInts r = IntsOf(NearestIntegers((s.row_row - LoadLanes(s.lift + p)) - z * s.scale));
    std::memcpy(s.column + (p - s.start), &c, sizeof c);
    std::memcpy(s.row + (p - s.start), &r, sizeof r);
  }
}

double FloorZ(const FloorStretch& s, const FloorPoint& point) {
  const PlainColumn x{Plain(Broadcast(point.x)), Plain(Broadcast(point.sine)),
                      Plain(Broadcast(point.cosine))};
  return LaneOf(kPlainSurfaces[static_cast<std::size_t>(s.surface)](x, RowOf(s)).v, 0);
}

}  // namespace VORTA_LANES_NAMESPACE
}  // namespace vorta::bench
