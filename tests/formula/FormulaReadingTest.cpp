// The reading of a formula: the expression the evaluator computes, written out in full
// parentheses, with notes on what it passes over; its value is the evaluator's, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "FormulaTestSupport.h"
#include "formula/Arithmetic.h"
#include "formula/BuiltinCatalogue.h"
#include "formula/FormulaReading.h"
#include "formula/FunctionWords.h"
#include "support/CaseName.h"

namespace vorta {
namespace {

using test::Evaluate;

// The value's bits, or the fault.
using Outcome = std::variant<uint32_t, ArithmeticFault>;

uint32_t Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

template <typename Compute>
Outcome OutcomeOf(Compute compute) {
  try {
    return Bits(compute());
  } catch (const ArithmeticError& error) {
    return error.fault();
  }
}

Outcome OfEvaluator(std::string_view text, float x, float y) {
  return OutcomeOf([&] { return Evaluate(text, x, y); });
}

Outcome OfReading(std::string_view text, float x, float y) {
  const FormulaReading reading = ReadFormula(text);
  return OutcomeOf([&] { return EvaluateReading(reading, x, y); });
}

std::vector<NoteKind> KindsOf(const FormulaReading& reading) {
  std::vector<NoteKind> kinds;
  for (const ReadingNote& note : reading.notes) kinds.push_back(note.kind);
  return kinds;
}

struct WorkedCase {
  const char* name;
  const char* text;
  float x, y;
  const char* reading;
  float value;
};

class WorkedExamples : public ::testing::TestWithParam<WorkedCase> {};

// The worked examples of the formula language: the reading is the drawn grouping, and the value
// at the point is the drawn value.
TEST_P(WorkedExamples, ReadAsTheEvaluatorGroupsThem) {
  const WorkedCase& c = GetParam();
  const FormulaReading reading = ReadFormula(c.text);
  EXPECT_EQ(ParenthesisedReading(reading), c.reading);
  EXPECT_TRUE(reading.notes.empty());
  EXPECT_NEAR(Evaluate(c.text, c.x, c.y), c.value, 0.0005);
  EXPECT_EQ(OfReading(c.text, c.x, c.y), OfEvaluator(c.text, c.x, c.y));
}

INSTANTIATE_TEST_SUITE_P(
    Table, WorkedExamples,
    ::testing::Values(
        WorkedCase{"ChainGroupsFromTheRight", "X*Y+X/2", 2, 1, "X*(Y+(X/2))", 4},
        WorkedCase{"ParenthesesRestoreTheOrdinaryReading", "(X*Y)+(X/2)", 2, 1, "(X*Y)+(X/2)", 3},
        WorkedCase{"CatalogueEntryTwo", "2*SIN(X)+SIN(Y)", 0, 1, "2*(SIN(X)+SIN(Y))", 1.6829f},
        WorkedCase{"FunctionTimesGroup", "COS(X*Y)*(X)", 2, 0, "COS(X*Y)*X", 2},
        WorkedCase{"TimesThenPlus", "X*2+1", 2, 1, "X*(2+1)", 6},
        WorkedCase{"TimesThenMinus", "X*Y-2", 2, 1, "X*(Y-2)", -2},
        WorkedCase{"MinusMinus", "X-Y-1", 2, 1, "X-(Y-1)", 2},
        WorkedCase{"OverOver", "X/Y/2", 2, 1, "X/(Y/2)", 4},
        WorkedCase{"LeadingMinus", "-X", 2, 1, "0-X", -2},
        WorkedCase{"MinusAfterTimes", "X*-Y", 2, 1, "X*(0-Y)", -2},
        WorkedCase{"LeadingPlus", "+X", 2, 1, "0+X", 2},
        WorkedCase{"LeadingTimes", "*X", 2, 1, "0*X", 0}),
    test::CaseName());

struct NotedCase {
  const char* name;
  const char* text;
  const char* reading;
  std::vector<NoteKind> notes;
  int first_note_position;
  float value;  // at X = 2, Y = 1
};

class NotedReadings : public ::testing::TestWithParam<NotedCase> {};

// Texts that ordinary rules would reject: what the evaluator makes of them, and why.
TEST_P(NotedReadings, SayWhatThePassedOverCharactersDo) {
  const NotedCase& c = GetParam();
  const FormulaReading reading = ReadFormula(c.text);
  EXPECT_EQ(ParenthesisedReading(reading), c.reading);
  EXPECT_EQ(KindsOf(reading), c.notes);
  if (!reading.notes.empty()) {
    EXPECT_EQ(reading.notes.front().position, c.first_note_position);
  }
  EXPECT_EQ(Evaluate(c.text, 2, 1), c.value);
  EXPECT_EQ(OfReading(c.text, 2, 1), OfEvaluator(c.text, 2, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Table, NotedReadings,
    ::testing::Values(
        NotedCase{"LaterOperandInTheSameTerm", "X2", "2", {NoteKind::kReplaced}, 2, 2},
        NotedCase{"YAfterX", "XY", "Y", {NoteKind::kReplaced}, 2, 1},
        NotedCase{"InsideAGroup", "(X2)", "2", {NoteKind::kReplaced}, 3, 2},
        NotedCase{"SecondTermReplacesTheFirst", "2X", "X", {NoteKind::kNewTerm}, 2, 2},
        NotedCase{"XAfterY", "YX", "X", {NoteKind::kNewTerm}, 2, 2},
        NotedCase{"GroupAfterGroup", "(X)(Y)", "Y", {NoteKind::kNewTerm}, 4, 1},
        NotedCase{"ThirdDigitStartsANewNumber", "123", "3", {NoteKind::kNewTerm}, 3, 3},
        NotedCase{"EmptyParentheses", "()", "0", {}, 0, 0},
        NotedCase{"EmptyArgument", "SIN()", "SIN(0)", {}, 0, 0},
        NotedCase{
            "MissingCloseOfAFunction", "SIN(X", "SIN(X)", {NoteKind::kUnclosed}, 1, std::sin(2.0f)},
        NotedCase{"MissingCloseOfAGroup", "(X+Y", "X+Y", {NoteKind::kUnclosed}, 1, 3},
        NotedCase{"OperandStopsInsideTheText", "X+YX", "X+Y", {NoteKind::kSkipped}, 4, 3},
        NotedCase{"CloseWithoutOpen", "X)*Y", "X", {NoteKind::kStopped}, 2, 2},
        NotedCase{"Empty", "", "0", {NoteKind::kEmpty}, 1, 0},
        // The second term starts at "*" from the first one's value, which both operands take.
        NotedCase{"TermFromTheValueBefore",
                  "X-YX*Z",
                  "(X-Y)*(X-Y)",
                  {NoteKind::kSkipped, NoteKind::kFromValue, NoteKind::kSkipped},
                  4,
                  1}),
    test::CaseName());

TEST(FormulaReading, OnlyTheFirstHundredCharactersAreRead) {
  const std::string text = std::string(99, '(') + "X)+Y";  // position 101 would be "+"
  const FormulaReading reading = ReadFormula(text);
  ASSERT_FALSE(reading.notes.empty());
  EXPECT_EQ(reading.notes.front().kind, NoteKind::kLongText);
  EXPECT_EQ(reading.notes.front().position, 101);
  EXPECT_EQ(ParenthesisedReading(reading), "X");
  EXPECT_EQ(OfReading(text, 2, 1), OfEvaluator(text, 2, 1));
}

// Every later term takes the one before twice: written out, the text would double each time.
TEST(FormulaReading, TermsThatRepeatTheValueBeforeAreListedOneByOne) {
  std::string text = "X-YX";
  for (int i = 0; i < 40; ++i) text += "*Z";
  const FormulaReading reading = ReadFormula(text);
  const std::string written = ParenthesisedReading(reading);
  EXPECT_EQ(written.substr(0, 23), "T1 = X-Y\nT2 = T1*T1\nT3 ");
  EXPECT_LT(written.size(), 2000u);
  EXPECT_EQ(OfReading(text, 1.0001f, 0), OfEvaluator(text, 1.0001f, 0));
}

TEST(FormulaReading, NotesAreSentencesOfTheProgram) {
  const FormulaReading reading = ReadFormula("2X");
  ASSERT_EQ(reading.notes.size(), 1u);
  EXPECT_EQ(NoteText(reading.notes[0]),
            "Il termine che comincia in posizione 2 sostituisce quanto letto prima: il secondo "
            "termine prende il posto del primo.");
  const FormulaReading replaced = ReadFormula("X2");
  EXPECT_EQ(NoteText(replaced.notes[0]),
            "'2' in posizione 2 sostituisce 'X': due operandi senza operatore tra loro.");
}

// Failures come where the evaluator's come, with the same fault.
TEST(FormulaReading, FailuresAreTheEvaluators) {
  EXPECT_EQ(OfReading("X/Y", 2, 0), Outcome(ArithmeticFault::kDivisionByZero));
  EXPECT_EQ(OfReading("Y/Y", 2, 0), Outcome(ArithmeticFault::kInvalidOperation));
  EXPECT_EQ(OfReading("SQRT(0-X)", 2, 0), Outcome(ArithmeticFault::kInvalidOperation));
  EXPECT_EQ(OfReading("99*99*99*99*99*99*99*99*99*99*99*99*99*99*99*99*99*99*99*99", 0, 0),
            Outcome(ArithmeticFault::kOverflow));
}

// The catalogue's texts in capitals, as the formula field holds them.
TEST(FormulaReading, CatalogueTextsInCapitalsGiveTheEvaluatorsValues) {
  for (std::string_view item : BuiltinTexts()) {
    std::string text(item.substr(item.find('=') + 2));
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const auto& [x, y] : {std::pair{1.5f, -0.75f}, std::pair{-2.0f, 2.0f}}) {
      EXPECT_EQ(OfReading(text, x, y), OfEvaluator(text, x, y)) << text;
    }
  }
}

// Every text of up to four pieces (characters of the language, whole function words, and a few
// foreign characters), at points that make divisions and roots fail as well as pass.
TEST(FormulaReading, EveryShortTextReadsToTheEvaluatorsOutcome) {
  std::vector<std::string_view> pieces = {"X", "Y", "0", "2", "9", "(", ")",
                                          "+", "-", "*", "/", "S", "a"};
  for (const FunctionWord& word : kFunctionWords) pieces.push_back(word.text);
  const std::pair<float, float> points[] = {{2, 1}, {0, 0}, {-0.75f, 1.5f}};
  std::vector<std::size_t> index;
  int texts = 0;
  for (std::size_t length = 1; length <= 4; ++length) {
    index.assign(length, 0);
    for (;;) {
      std::string text;
      for (const std::size_t i : index) text += pieces[i];
      for (const auto& [x, y] : points) {
        ASSERT_EQ(OfReading(text, x, y), OfEvaluator(text, x, y)) << "'" << text << "'";
      }
      ++texts;
      std::size_t k = 0;
      while (k < length && ++index[k] == pieces.size()) index[k++] = 0;
      if (k == length) break;
    }
  }
  EXPECT_GT(texts, 60000);
}

// Longer texts, drawn at random from the language's characters.
TEST(FormulaReading, LongRandomTextsReadToTheEvaluatorsOutcome) {
  // The words' letters, each once, in the table's order.
  std::string characters = "XY0123456789()()+-*/";
  for (const FunctionWord& word : kFunctionWords) {
    for (const char c : word.text) {
      if (c != '(' && characters.find(c) == std::string::npos) characters += c;
    }
  }
  std::mt19937 random(20240601);
  std::uniform_int_distribution<std::size_t> length(5, 120);
  std::uniform_int_distribution<std::size_t> pick(0, characters.size() - 1);
  for (int n = 0; n < 20000; ++n) {
    std::string text(length(random), ' ');
    for (char& c : text) c = characters[pick(random)];
    ASSERT_EQ(OfReading(text, 0.3f, 0.7f), OfEvaluator(text, 0.3f, 0.7f)) << "'" << text << "'";
  }
}

}  // namespace
}  // namespace vorta
