// The 42 built-in surfaces, each its list text and its computation, written once for any kind
// of number: long double for the rules, bounded double for the fast drawing, its lanes, and
// whatever a caller brings (the benchmarks' plain double floor). A computation finds its Sine,
// Cosine, Divide, SquareRoot, OneLike and operators beside the number kind it is given.
#pragma once

#include <string_view>
#include <tuple>

#include "formula/Arithmetic.h"

namespace vorta {

// The list texts show divisions by 80, 20 and 2; the computations multiply by these extended
// constants instead.
constexpr long double kOneEightieth = 0.0125L;
// No binary format holds 0.05 exactly, so the last bit may differ from a real division by 20. The
// L matters twice: it gives the extended rules a 64-bit constant, and it picks Bounded's long
// double constructor, which charges the gap to the nearest double as error. A plain double would
// be ambiguous between that constructor and the float one. Entry 10 at X = 2, Y = 4 gives (0.5 -
// 4) * 0.05 = -0.175.
constexpr long double kOneTwentieth = 0.05L;
// A power of two, so its double carries no representation error. Multiply then only halves the
// incoming error and adds its step allowance: a product of 3 with error e becomes 1.5 with error
// e/2 + 1.5 * 2^-51.
constexpr long double kHalf = 0.5L;

// 1 in the kind of number the computation uses; the others sit beside their kinds.
inline long double OneLike(const long double&) { return 1.0L; }

// A template because every lambda has its own type, which is also why the entries sit in a tuple
// and not an array. CatalogueEntry converts compute to one function pointer per number kind, so
// the lambda must capture nothing and its deduced return type must be exactly that kind. Hence
// entry 01 returns OneLike(x): a bare 1.0L would be long double in every kind and would not
// convert to FastSurface. Likewise a bare y + x would return a CatalogueAngleSum; multiplying it,
// as entry 13 does, yields the number.
template <typename Computation>
struct BuiltinFormula {
  // A view that owns nothing, so it must refer to storage that outlives the catalogue, as a string
  // literal does. The bracketed number is one more than the index: FunMem 3 selects "[04]".
  // Inserting an entry shifts the index of those after it, and a changed total must match
  // kBuiltinCount.
  std::string_view text;  // as the Functions dialog lists it
  // Operand order matters. Grouping fixes the extended roundings, and in the fast forms y + x, y -
  // x and x - y become angle sums whose sine and cosine reuse the known ones, while x + y is a
  // plain number that would need a fresh call. Likewise 2.0L * x, constant first, lets Sine use 2
  // sin X cos X.
  Computation compute;    // Z at (x, y)
};
// The struct is an aggregate without constructors, so C++17 needs this guide to deduce Computation
// from the lambda, whose type cannot be written out. The text literal converts to string_view on
// the way.
template <typename Computation>
BuiltinFormula(std::string_view, Computation) -> BuiltinFormula<Computation>;

// In index order: FunMem selects an entry by its position.
inline constexpr auto kBuiltinFormulas = std::make_tuple(
    BuiltinFormula{"[01] Z = 1", [](const auto& x, const auto&) { return OneLike(x); }},
    BuiltinFormula{"[02] Z = 2*Sin(X)+Sin(Y)",
                   [](const auto& x, const auto& y) { return 2.0L * Sine(x) + Sine(y); }},
    BuiltinFormula{"[03] Z = 2*Sin(X)*Sin(Y)",
                   [](const auto& x, const auto& y) { return 2.0L * Sine(x) * Sine(y); }},
    BuiltinFormula{
        "[04] Z = (Sin(X)/80)/Sin(Y)",
        [](const auto& x, const auto& y) { return Divide(Sine(x) * kOneEightieth, Sine(y)); }},
    BuiltinFormula{"[05] Z = X*Y", [](const auto& x, const auto& y) { return x * y; }},
    BuiltinFormula{"[06] Z = (X*Y)*Sin(y)",
                   [](const auto& x, const auto& y) { return x * y * Sine(y); }},
    BuiltinFormula{"[07] Z = (X*Y)*Cos(y)",
                   [](const auto& x, const auto& y) { return x * y * Cosine(y); }},
    BuiltinFormula{"[08] Z = (Cos(X*Y))*(X)",
                   [](const auto& x, const auto& y) { return Cosine(x * y) * x; }},
    BuiltinFormula{"[09] Z = Cos(X*Y)", [](const auto& x, const auto& y) { return Cosine(x * y); }},
    BuiltinFormula{
        "[10] Z = ((X/Y)-2*X)/20",
        [](const auto& x, const auto& y) { return (Divide(x, y) - 2.0L * x) * kOneTwentieth; }},
    BuiltinFormula{
        "[11] Z = ((X*Y)/(X+Y+1))/20",
        [](const auto& x, const auto& y) { return Divide(x * y, x + y + 1.0L) * kOneTwentieth; }},
    BuiltinFormula{"[12] Z = Sin(Y)*Cos(X)",
                   [](const auto& x, const auto& y) { return Sine(y) * Cosine(x); }},
    BuiltinFormula{"[13] Z = (Y+X)*(Y-X)",
                   [](const auto& x, const auto& y) { return (y + x) * (y - x); }},
    BuiltinFormula{"[14] Z = (Y+X)*Cos(Y+X)",
                   [](const auto& x, const auto& y) { return (y + x) * Cosine(y + x); }},
    BuiltinFormula{"[15] Z = (Y+X)*Cos(Y-X)",
                   [](const auto& x, const auto& y) { return (y + x) * Cosine(y - x); }},
    BuiltinFormula{"[16] Z = Sqrt(Y*Y)",
                   [](const auto&, const auto& y) { return SquareRoot(y * y); }},
    BuiltinFormula{"[17] Z = Sin(X*2)+Sin(Y)",
                   [](const auto& x, const auto& y) { return Sine(2.0L * x) + Sine(y); }},
    BuiltinFormula{"[18] Z = Sin(X*2)-Sin(Y)",
                   [](const auto& x, const auto& y) { return Sine(2.0L * x) - Sine(y); }},
    BuiltinFormula{"[19] Z = (X+Y)*(X-Y)",
                   [](const auto& x, const auto& y) { return (x + y) * (x - y); }},
    BuiltinFormula{"[20] Z = ((X+Y)*(X-Y))*Cos(X)",
                   [](const auto& x, const auto& y) { return (x + y) * (x - y) * Cosine(x); }},
    BuiltinFormula{"[21] Z = ((X+Y)*(X-Y))*Sin(X)",
                   [](const auto& x, const auto& y) { return (x + y) * (x - y) * Sine(x); }},
    BuiltinFormula{"[22] Z = ((X+Y)*(X-Y))*Sin(Y)",
                   [](const auto& x, const auto& y) { return (x + y) * (x - y) * Sine(y); }},
    BuiltinFormula{"[23] Z = (X+Y)*(X-Y)*Cos(Y)",
                   [](const auto& x, const auto& y) { return (x + y) * (x - y) * Cosine(y); }},
    BuiltinFormula{"[24] Z = (Y-X)*(Cos(Y)-Cos(X))",
                   [](const auto& x, const auto& y) { return (y - x) * (Cosine(y) - Cosine(x)); }},
    BuiltinFormula{
        "[25] Z = ((Y-X)*(Sin(Y)-Sin(X)))/2",
        [](const auto& x, const auto& y) { return (y - x) * (Sine(y) - Sine(x)) * kHalf; }},
    BuiltinFormula{
        "[26] Z = ((Y-X)*(Sin(Y)-Cos(X)))/2",
        [](const auto& x, const auto& y) { return (y - x) * (Sine(y) - Cosine(x)) * kHalf; }},
    BuiltinFormula{
        "[27] Z = ((Y-X)*(Cos(Y)-Sin(X)))/2",
        [](const auto& x, const auto& y) { return (y - x) * (Cosine(y) - Sine(x)) * kHalf; }},
    BuiltinFormula{"[28] Z = (Y*Y)+(X*X)",
                   [](const auto& x, const auto& y) { return y * y + x * x; }},
    BuiltinFormula{"[29] Z = Cos(X)", [](const auto& x, const auto&) { return Cosine(x); }},
    BuiltinFormula{
        "[30] Z = ((X-Y)*(Sin(Y)-Sin(X)))/2",
        [](const auto& x, const auto& y) { return (x - y) * (Sine(y) - Sine(x)) * kHalf; }},
    BuiltinFormula{"[31] Z = (Y-X)*(Cos(Y)-Sin(X))",
                   [](const auto& x, const auto& y) { return (y - x) * (Cosine(y) - Sine(x)); }},
    BuiltinFormula{"[32] Z = (Y-X)*(Sin(Y)-Cos(X))",
                   [](const auto& x, const auto& y) { return (y - x) * (Sine(y) - Cosine(x)); }},
    BuiltinFormula{"[33] Z = (Y-X)*(Cos(Y)-Sin(X))",
                   [](const auto& x, const auto& y) { return (y - x) * (Cosine(y) - Sine(x)); }},
    BuiltinFormula{"[34] Z = Sin((X*2)+Sin(Y))",
                   [](const auto& x, const auto& y) { return Sine(2.0L * x + Sine(y)); }},
    BuiltinFormula{"[35] Z = (X*COS(Y))+(Y*SIN(X))",
                   [](const auto& x, const auto& y) { return x * Cosine(y) + y * Sine(x); }},
    BuiltinFormula{"[36] Z = (X*SIN(Y))+(Y*COS(X))",
                   [](const auto& x, const auto& y) { return x * Sine(y) + y * Cosine(x); }},
    BuiltinFormula{"[37] Z = (COS(X*Y))*(Y)",
                   [](const auto& x, const auto& y) { return Cosine(x * y) * y; }},
    BuiltinFormula{"[38] Z = (COS(X*Y))*(Y-X)",
                   [](const auto& x, const auto& y) { return Cosine(x * y) * (y - x); }},
    BuiltinFormula{"[39] Z = (X*Y)*COS(X-Y)",
                   [](const auto& x, const auto& y) { return x * y * Cosine(x - y); }},
    BuiltinFormula{"[40] Z = SIN(X-Y)*(X-Y)",
                   [](const auto& x, const auto& y) { return Sine(x - y) * (x - y); }},
    BuiltinFormula{"[41] Z = (COS(Y)+SIN(X))*X",
                   [](const auto& x, const auto& y) { return (Cosine(y) + Sine(x)) * x; }},
    BuiltinFormula{"[42] Z = (COS(Y)+SIN(X))*COS(Y)",
                   [](const auto& x, const auto& y) { return (Cosine(y) + Sine(x)) * Cosine(y); }});

}  // namespace vorta
