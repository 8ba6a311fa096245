#include "formula/BuiltinCatalogue.h"

#include "formula/Arithmetic.h"

namespace vorta {
namespace {

// The list texts show divisions by 80, 20 and 2; the computations multiply by these extended
// constants instead.
constexpr long double kOneEightieth = 0.0125L;
constexpr long double kOneTwentieth = 0.05L;
constexpr long double kHalf = 0.5L;

constexpr std::array<std::string_view, kBuiltinCount> kBuiltinTexts = {
    "[01] Z = 1",
    "[02] Z = 2*Sin(X)+Sin(Y)",
    "[03] Z = 2*Sin(X)*Sin(Y)",
    "[04] Z = (Sin(X)/80)/Sin(Y)",
    "[05] Z = X*Y",
    "[06] Z = (X*Y)*Sin(y)",
    "[07] Z = (X*Y)*Cos(y)",
    "[08] Z = (Cos(X*Y))*(X)",
    "[09] Z = Cos(X*Y)",
    "[10] Z = ((X/Y)-2*X)/20",
    "[11] Z = ((X*Y)/(X+Y+1))/20",
    "[12] Z = Sin(Y)*Cos(X)",
    "[13] Z = (Y+X)*(Y-X)",
    "[14] Z = (Y+X)*Cos(Y+X)",
    "[15] Z = (Y+X)*Cos(Y-X)",
    "[16] Z = Sqrt(Y*Y)",
    "[17] Z = Sin(X*2)+Sin(Y)",
    "[18] Z = Sin(X*2)-Sin(Y)",
    "[19] Z = (X+Y)*(X-Y)",
    "[20] Z = ((X+Y)*(X-Y))*Cos(X)",
    "[21] Z = ((X+Y)*(X-Y))*Sin(X)",
    "[22] Z = ((X+Y)*(X-Y))*Sin(Y)",
    "[23] Z = (X+Y)*(X-Y)*Cos(Y)",
    "[24] Z = (Y-X)*(Cos(Y)-Cos(X))",
    "[25] Z = ((Y-X)*(Sin(Y)-Sin(X)))/2",
    "[26] Z = ((Y-X)*(Sin(Y)-Cos(X)))/2",
    "[27] Z = ((Y-X)*(Cos(Y)-Sin(X)))/2",
    "[28] Z = (Y*Y)+(X*X)",
    "[29] Z = Cos(X)",
    "[30] Z = ((X-Y)*(Sin(Y)-Sin(X)))/2",
    "[31] Z = (Y-X)*(Cos(Y)-Sin(X))",
    "[32] Z = (Y-X)*(Sin(Y)-Cos(X))",
    "[33] Z = (Y-X)*(Cos(Y)-Sin(X))",
    "[34] Z = Sin((X*2)+Sin(Y))",
    "[35] Z = (X*COS(Y))+(Y*SIN(X))",
    "[36] Z = (X*SIN(Y))+(Y*COS(X))",
    "[37] Z = (COS(X*Y))*(Y)",
    "[38] Z = (COS(X*Y))*(Y-X)",
    "[39] Z = (X*Y)*COS(X-Y)",
    "[40] Z = SIN(X-Y)*(X-Y)",
    "[41] Z = (COS(Y)+SIN(X))*X",
    "[42] Z = (COS(Y)+SIN(X))*COS(Y)",
};

// Z of entry fun_mem at (x, y), all in extended precision; the caller rounds once when it stores.
long double Compute(uint8_t fun_mem, long double x, long double y) {
  switch (fun_mem) {
    case 0:
      return 1.0L;
    case 1:
      return 2.0L * Sine(x) + Sine(y);
    case 2:
      return 2.0L * Sine(x) * Sine(y);
    case 3:
      return Divide(Sine(x) * kOneEightieth, Sine(y));
    case 4:
      return x * y;
    case 5:
      return x * y * Sine(y);
    case 6:
      return x * y * Cosine(y);
    case 7:
      return Cosine(x * y) * x;
    case 8:
      return Cosine(x * y);
    case 9:
      return (Divide(x, y) - 2.0L * x) * kOneTwentieth;
    case 10:
      return Divide(x * y, x + y + 1.0L) * kOneTwentieth;
    case 11:
      return Sine(y) * Cosine(x);
    case 12:
      return (y + x) * (y - x);
    case 13:
      return (y + x) * Cosine(y + x);
    case 14:
      return (y + x) * Cosine(y - x);
    case 15:
      return SquareRoot(y * y);
    case 16:
      return Sine(2.0L * x) + Sine(y);
    case 17:
      return Sine(2.0L * x) - Sine(y);
    case 18:
      return (x + y) * (x - y);
    case 19:
      return (x + y) * (x - y) * Cosine(x);
    case 20:
      return (x + y) * (x - y) * Sine(x);
    case 21:
      return (x + y) * (x - y) * Sine(y);
    case 22:
      return (x + y) * (x - y) * Cosine(y);
    case 23:
      return (y - x) * (Cosine(y) - Cosine(x));
    case 24:
      return (y - x) * (Sine(y) - Sine(x)) * kHalf;
    case 25:
      return (y - x) * (Sine(y) - Cosine(x)) * kHalf;
    case 26:
      return (y - x) * (Cosine(y) - Sine(x)) * kHalf;
    case 27:
      return y * y + x * x;
    case 28:
      return Cosine(x);
    case 29:
      return (x - y) * (Sine(y) - Sine(x)) * kHalf;
    case 30:
      return (y - x) * (Cosine(y) - Sine(x));
    case 31:
      return (y - x) * (Sine(y) - Cosine(x));
    case 32:
      return (y - x) * (Cosine(y) - Sine(x));
    case 33:
      return Sine(2.0L * x + Sine(y));
    case 34:
      return x * Cosine(y) + y * Sine(x);
    case 35:
      return x * Sine(y) + y * Cosine(x);
    case 36:
      return Cosine(x * y) * y;
    case 37:
      return Cosine(x * y) * (y - x);
    case 38:
      return x * y * Cosine(x - y);
    case 39:
      return Sine(x - y) * (x - y);
    case 40:
      return (Cosine(y) + Sine(x)) * x;
    case 41:
      return (Cosine(y) + Sine(x)) * Cosine(y);
    default:
      break;
  }
  return 0.0L;  // not reached: EvalBuiltin filters the indexes first
}

}  // namespace

const std::array<std::string_view, kBuiltinCount>& BuiltinTexts() { return kBuiltinTexts; }

void EvalBuiltin(uint8_t FunMem, PointState& point) {
  // An index past the catalogue selects nothing: the drawing repeats whatever CurZ holds.
  if (FunMem >= kBuiltinCount) return;
  // Computed before the store, so a failing entry leaves CurZ as it was.
  const float z = StoreFloat(Compute(FunMem, point.CurX, point.CurY));
  point.CurZ = z;
}

}  // namespace vorta
