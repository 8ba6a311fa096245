/*
 * Checks that list item texts and the captions cut from them agree, including at changes of number
 * width and with long formulas.
 */
#include <gtest/gtest.h>

#include <string>

#include "archive/UserListText.h"

namespace vorta {
namespace {

TEST(UserListText, NumbersWithTwoDigitsBelowTenAndPlainFromTenOn) {
  struct Case {
    // Zero-based; the text shows position + 1, so 8 gives [09].
    std::size_t position;
    const char* text;
  };
  const Case cases[] = {{0, "[01] Z = SIN(X)"},   {8, "[09] Z = SIN(X)"},
                        {9, "[10] Z = SIN(X)"},   {98, "[99] Z = SIN(X)"},
                        {99, "[100] Z = SIN(X)"}, {1233, "[1234] Z = SIN(X)"}};
  for (const Case& c : cases) {
    EXPECT_EQ(UserItemText(c.position, "SIN(X)"), c.text) << c.position;
  }
  EXPECT_EQ(UserItemText(2, ""), "[03] Z = ");
}

TEST(UserListText, CaptionStartsAtTheBlankAfterTheNumber) {
  EXPECT_EQ(ItemCaption("[05] Z = X*Y"), " Z = X*Y");
  // Cutting after the last bracket would leave only Y, and a fixed offset of four would keep this
  // number's bracket.
  EXPECT_EQ(ItemCaption("[100] Z = X]Y"), " Z = X]Y");
  EXPECT_EQ(ItemCaption(UserItemText(1233, "1")), " Z = 1");
}

// A cut caption would store, title and draw another formula than the one chosen.
TEST(UserListText, CaptionHoldsTheWholeFormula) {
  // The caption adds five characters, giving lengths 100, 101, 103 and 105.
  for (const std::size_t length : {95u, 96u, 98u, 100u}) {
    const std::string formula = "(" + std::string(length - 2, 'X') + ")";
    EXPECT_EQ(ItemCaption(UserItemText(6, formula)), " Z = " + formula) << length;
  }
}

}  // namespace
}  // namespace vorta
