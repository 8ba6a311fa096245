#include "formula/FunctionWords.h"

#include <utility>

namespace vorta {
namespace {

template <std::size_t... I>
constexpr std::array<float (*)(float), sizeof...(I)> FastWordsOf(std::index_sequence<I...>) {
  return {&FastWordAt<I>...};
}

}  // namespace

const std::array<float (*)(float), kFunctionWords.size()> kFastWords =
    FastWordsOf(std::make_index_sequence<kFunctionWords.size()>{});

}  // namespace vorta
