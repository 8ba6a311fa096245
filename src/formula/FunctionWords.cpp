#include "formula/FunctionWords.h"

namespace vorta {

bool StoresExactly(long double (*exact)(long double), float argument, float& stored) {
  // NaN (a failure) and an overflow are both not finite.
  stored = static_cast<float>(exact(argument));
  return std::isfinite(stored);
}

}  // namespace vorta
