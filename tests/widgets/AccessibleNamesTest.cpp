// Accessible names given in one place: from a control's caption, the label that names it, or its
// hint; never over a name the program gave.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "widgets/AccessibleNames.h"

namespace vorta::test {
namespace {

// Reads the name through Qt's accessibility interface, as a screen reader would; a widget without
// an interface gives an empty string, just like an unnamed one.
QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

// Hands back the widget in its own type, so creating and placing it fit in one expression.
template <class Widget>
Widget* Place(Widget* widget, QRect place) {
  widget->setGeometry(place);
  return widget;
}

QLabel* MakeLabel(const QString& text, QRect place, QWidget* parent) {
  return Place(new QLabel(text, parent), place);
}

TEST(AccessibleNames, FromCaptionLabelOrHint) {
  // Never called: it only has to be alive while the window is shown. Declared first, it also
  // outlives the window.
  const AccessibleNames names;
  QWidget window;
  window.resize(600, 400);
  MakeLabel(QStringLiteral("&Colore:"), {10, 10, 60, 20}, &window);
  // The label ends at x = 70 on the same row, 10 pixels before this field.
  auto* beside = Place(new QLineEdit(&window), {80, 10, 100, 20});
  MakeLabel(QStringLiteral("Elenco"), {10, 40, 100, 20}, &window);
  auto* below = Place(new QListWidget(&window), {10, 62, 150, 80});
  MakeLabel(QStringLiteral("Vicino"), {200, 10, 50, 20}, &window);
  // The buddy sits far from the spin box, while "Vicino" ends 10 pixels before it, so only the
  // buddy link can yield "Passi".
  auto* buddy = MakeLabel(QStringLiteral("&Passi"), {400, 300, 50, 20}, &window);
  auto* with_buddy = Place(new QSpinBox(&window), {260, 10, 60, 20});
  buddy->setBuddy(with_buddy);
  auto* hinted = Place(new QComboBox(&window), {10, 200, 100, 20});
  hinted->setStatusTip(QStringLiteral("Sceglie il colore"));
  MakeLabel(QStringLiteral("Lontano"), {10, 250, 50, 20}, &window);
  // Same row as "Lontano", but that label ends at x = 60, leaving a gap of 240 pixels.
  auto* far = Place(new QLineEdit(&window), {300, 250, 100, 20});
  auto* named = Place(new QLineEdit(&window), {80, 160, 100, 20});
  named->setAccessibleName(QStringLiteral("Nome dato"));
  // "&&" stands for a literal ampersand and the single "&" marks the accelerator, so one "&" stays
  // in the name.
  auto* button =
      Place(new QPushButton(QStringLiteral("Taglia && &Incolla"), &window), {200, 300, 120, 24});
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  const struct {
    const char* name;
    QWidget* widget;
    QString expected;
  } cases[] = {
      {"LabelBeforeIt", beside, QStringLiteral("Colore:")},
      {"LabelAboveIt", below, QStringLiteral("Elenco")},
      {"BuddyBeforeTheNearerLabel", with_buddy, QStringLiteral("Passi")},
      {"HintWithoutLabel", hinted, QStringLiteral("Sceglie il colore")},
      {"LabelTooFarAway", far, QString()},
      {"NameGivenByTheProgram", named, QStringLiteral("Nome dato")},
      {"CaptionWithoutAccelerators", button, QStringLiteral("Taglia & Incolla")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AccessibleName(c.widget), c.expected) << c.name;
  }
}

TEST(AccessibleNames, FollowTheirLabelWhenShownAgain) {
  const AccessibleNames names;
  QWidget window;
  window.resize(300, 100);
  auto* label = MakeLabel(QStringLiteral("Formula"), {10, 10, 60, 20}, &window);
  auto* field = Place(new QLineEdit(&window), {80, 10, 100, 20});
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(AccessibleName(field), QStringLiteral("Formula"));
  window.hide();
  label->setText(QStringLiteral("Titolo"));
  window.show();
  // Read straight after show(), with no wait: the new label text must already have replaced the
  // earlier name "Formula".
  EXPECT_EQ(AccessibleName(field), QStringLiteral("Titolo"));
}

}  // namespace
}  // namespace vorta::test
