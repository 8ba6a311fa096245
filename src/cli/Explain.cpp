/*
 * Turns a formula and a point into the Italian text shown to the user. Both public texts start
 * alike: FieldFormula makes Latin-1 capitals, ReadingLines gathers the labelled lines, and Joined
 * escapes and joins them; Explanation adds one line from the evaluator before joining. An
 * arithmetic failure becomes that line, while a point that cannot be parsed leaves as
 * WrongCommand.
 */
#include "cli/Explain.h"

#include <QStringList>
#include <charconv>

#include "cli/CommandErrors.h"
#include "formula/Arithmetic.h"
#include "formula/EvalFormula.h"
#include "formula/FormulaCheck.h"
#include "formula/FormulaReading.h"
#include "settings/NumberText.h"

namespace vorta {
namespace {

QString FaultName(ArithmeticFault fault) {
  switch (fault) {
    case ArithmeticFault::kDivisionByZero:
      return QStringLiteral("divisione per zero");
    case ArithmeticFault::kInvalidOperation:
      return QStringLiteral("operazione non valida");
    case ArithmeticFault::kOverflow:
      break;
  }
  return QStringLiteral("valore oltre i limiti (overflow)");
}

// Takes one half of the point, with the whole point kept for the message. A decimal point becomes
// a comma before ParseNumber, and a standard exception from the parsing or from StoreFloat's range
// check becomes WrongCommand.
float Coordinate(const QString& text, const QString& point) {
  QString number = text.trimmed();
  number.replace(QLatin1Char('.'), QLatin1Char(','));
  try {
    return StoreFloat(ParseNumber(number.toLatin1().toStdString()));
  } catch (const std::exception&) {
    throw WrongCommand(QStringLiteral("Il punto '%1' non \u00E8 valido: va scritto X,Y, per "
                                      "esempio 0,3;0,7 oppure 2,1.")
                           .arg(point));
  }
}

// Control characters, the C1 range too, shown escaped: no formula text may drive the terminal.
QString Shown(const QString& text) {
  QString shown;
  for (const QChar c : text) {
    const char16_t code = c.unicode();
    // A line feed comes out as \x0a and U+009B as \x9b; U+00A0 and beyond pass unchanged.
    if (code < 0x20 || (code >= 0x7F && code < 0xA0)) {
      shown += QStringLiteral("\\x%1").arg(static_cast<int>(code), 2, 16, QLatin1Char('0'));
    } else {
      shown += c;
    }
  }
  return shown;
}

QString PointText(float x, float y) {
  return QStringLiteral("Nel punto X = %1; Y = %2").arg(NumberText(x), NumberText(y));
}

}  // namespace

// The bracketed part is the what() text of an exception built only for it, so that wording stays
// with ArithmeticError.
QString PointFailureText(float x, float y, ArithmeticFault fault) {
  return PointText(x, y) + QStringLiteral(" il calcolo fallisce: ") + FaultName(fault) +
         QStringLiteral(" (") + QString::fromLatin1(ArithmeticError(fault).what()) +
         QStringLiteral(").");
}

QString NumberText(float value) {
  // Seven significant digits, as many as a float holds: 0,21 rather than 0,21000001.
  char digits[32];
  // to_chars ignores the locale and writes no terminating zero, so the length comes from
  // result.ptr. The general format drops trailing zeros and turns to an exponent from 10000000 up,
  // which gives 1e+07.
  const std::to_chars_result result =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 7);
  QString text = QString::fromLatin1(digits, static_cast<int>(result.ptr - digits));
  text.replace(QLatin1Char('.'), QLatin1Char(','));
  return text;
}

void ParsePoint(const QString& text, float& x, float& y) {
  qsizetype split = text.indexOf(QLatin1Char(';'));
  if (split < 0) {
    // One comma separates two whole numbers; of three, the middle one separates two decimals.
    const qsizetype commas = text.count(QLatin1Char(','));
    // In "0,3,0,7" the commas are at 1, 3 and 5: the search from 2 finds 3, giving 0,3 and 0,7.
    // Two commas are refused, since 0,3,1 could be split at either.
    split = commas == 1   ? text.indexOf(QLatin1Char(','))
            : commas == 3 ? text.indexOf(QLatin1Char(','), text.indexOf(QLatin1Char(',')) + 1)
                          : -1;
  }
  if (split < 0) {
    throw WrongCommand(QStringLiteral("Il punto '%1' non \u00E8 valido: va scritto X,Y, per "
                                      "esempio 0,3;0,7 oppure 2,1.")
                           .arg(text));
  }
  // x is stored before the second half is read, so a bad second half throws with x already
  // changed.
  x = Coordinate(text.left(split), text);
  y = Coordinate(text.mid(split + 1), text);
}

namespace {

// The lines of the reading: the text, its grouping, the notes and the formula field's verdict.
QStringList ReadingLines(const QString& text, const std::string& formula) {
  const FormulaReading reading = ReadFormula(formula);
  QStringList lines;
  lines << QStringLiteral("Formula:      ") + QString::fromLatin1(formula);
  // The reading can span several lines; split returns at least one element even for empty text,
  // which front() relies on. Later lines are indented to the label's 14 columns.
  const QStringList written =
      QString::fromLatin1(ParenthesisedReading(reading)).split(QLatin1Char('\n'));
  lines << QStringLiteral("Lettura:      ") + written.front();
  for (int i = 1; i < written.size(); ++i) lines << QStringLiteral("              ") + written[i];
  for (const ReadingNote& note : reading.notes) {
    lines << QStringLiteral("Nota:         ") + QString::fromLatin1(NoteText(note));
  }
  // Capitals are checked because the Latin-1 conversion comes after them: U+00FF fits, but its
  // capital is U+0178 and gets the note.
  for (const QChar c : text.toUpper()) {
    if (c.unicode() <= 0xFF) continue;
    lines << QStringLiteral(
                 "Nota:         il carattere U+%1 non \u00E8 del Latin-1: nel campo "
                 "formula diventa '?'.")
                 .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0'));
  }
  lines << (IsFormulaAcceptable(formula)
                ? QStringLiteral("Validazione:  accettata nel campo formula.")
                : QStringLiteral("Validazione:  rifiutata nel campo formula (Formula non "
                                 "comprensibile o incorretta); da archivio \u00E8 letta "
                                 "cos\u00EC."));
  return lines;
}

// The lines as shown: control characters escaped, one line each.
QString Joined(QStringList lines) {
  // Escaping before joining keeps the line breaks added below real, while one inside the formula
  // becomes \x0a.
  for (QString& line : lines) line = Shown(line);
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The formula field holds capitals, and a drawing loads its first 100 characters.
std::string FieldFormula(const QString& text) { return text.toUpper().toLatin1().toStdString(); }

}  // namespace

QString ReadingText(const QString& text) { return Joined(ReadingLines(text, FieldFormula(text))); }

QString Explanation(const QString& text, float x, float y) {
  const std::string formula = FieldFormula(text);
  QStringList lines = ReadingLines(text, formula);
  FormulaState state;
  state.Load(formula);
  PointState at;
  at.CurX = x;
  at.CurY = y;
  try {
    // A formula the field would refuse is evaluated all the same. The result comes back in
    // at.CurZ.
    EvalFormula(state, at);
    lines << PointText(x, y) + QStringLiteral(" il valore \u00E8 ") + NumberText(at.CurZ) +
                 QLatin1Char('.');
  } catch (const ArithmeticError& error) {
    lines << PointFailureText(x, y, error.fault());
  }
  return Joined(lines);
}

}  // namespace vorta
