// Every control of every window has a name a screen reader can read, and the drawing area
// describes itself with the hint the status bar shows over it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QPushButton>
#include <QTest>

#include "support/CaseName.h"
#include "support/ModalDriver.h"
#include "support/VortaFixture.h"
#include "widgets/AccessibleNames.h"
#include "widgets/CapsLineEdit.h"
#include "widgets/DrawingSurfaces.h"

namespace vorta::test {
namespace {

QAccessibleInterface* Accessible(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget);
}

// The roles of what a person reads or works: buttons, fields, lists, texts, pictures, gauges.
bool IsControlRole(QAccessible::Role role) {
  switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ProgressBar:
    case QAccessible::StaticText:
    case QAccessible::Graphic:
    case QAccessible::Grouping:
      return true;
    default:
      return false;
  }
}

bool HasLoneAccelerator(const QString& name) {
  return name.contains(QLatin1Char('&')) &&
         name.count(QLatin1Char('&')) != 2 * name.count(QStringLiteral("&&"));
}

// Every shown control of window has a name without accelerator marks; returns how many.
int ExpectEveryControlNamed(QWidget& window) {
  int controls = 0;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisible()) continue;
    QAccessibleInterface* accessible = Accessible(widget);
    if (accessible == nullptr || !IsControlRole(accessible->role())) continue;
    const QString name = accessible->text(QAccessible::Name);
    // An empty text shows nothing; the status line is empty between hints.
    if (accessible->role() == QAccessible::StaticText && name.isEmpty()) continue;
    ++controls;
    EXPECT_FALSE(name.trimmed().isEmpty())
        << widget->metaObject()->className() << " at " << widget->x() << "," << widget->y()
        << " in " << window.windowTitle().toStdString() << " has no name";
    EXPECT_FALSE(HasLoneAccelerator(name)) << name.toStdString();
  }
  return controls;
}

class Accessibility : public VortaFixture {
 protected:
  const AccessibleNames names_;
};

TEST_F(Accessibility, MainWindowControlsAreNamed) {
  MainWindow& form = Start();
  EXPECT_GE(ExpectEveryControlNamed(form), 8);
  EXPECT_EQ(Accessible(form.BtnDisegna)->text(QAccessible::Name), QStringLiteral("Disegna"));

  form.BtnEdita->click();  // shows the formula panel
  ExpectEveryControlNamed(form);
  EXPECT_EQ(Accessible(form.formula_field)->text(QAccessible::Name), QStringLiteral("Formula"));
  EXPECT_EQ(Accessible(form.BtnEdita)->text(QAccessible::Name), QStringLiteral("NO Edita"));
}

TEST_F(Accessibility, DrawingAreaIsDescribedByTheCurrentHint) {
  MainWindow& form = Start();
  ASSERT_TRUE(WaitForPicture(form));
  // The hint, then what the area answers to.
  const auto described = [&form] {
    return form.Hint() + QLatin1Char(' ') + QString::fromUtf16(kDrawingAreaGestures);
  };
  for (QWidget* surface : std::initializer_list<QWidget*>{form.drawing_area, form.picture}) {
    QAccessibleInterface* accessible = Accessible(surface);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Graphic);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf16(kDrawingAreaName));
    EXPECT_TRUE(accessible->text(QAccessible::Description).startsWith(QStringLiteral("Tempo")))
        << accessible->text(QAccessible::Description).toStdString();
    EXPECT_EQ(accessible->text(QAccessible::Description), described());
  }
  form.BtnCancella->click();
  EXPECT_EQ(Accessible(form.drawing_area)->text(QAccessible::Description), described());
  EXPECT_FALSE(form.Hint().startsWith(QStringLiteral("Tempo")));
}

struct DialogCase {
  const char* name;
  QPushButton* MainWindow::*command;
};

class DialogAccessibility : public Accessibility,
                            public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogAccessibility, EveryControlIsNamed) {
  MainWindow& form = Start();
  form.BtnEdita->click();  // the formula panel, for "Sal&va..."
  int controls = 0;
  ModalDriver driver;
  driver.Then([&](QWidget* modal) {
    controls = ExpectEveryControlNamed(*modal);
    modal->close();
  });
  (form.*(GetParam().command))->click();
  EXPECT_EQ(driver.Pending(), 0);
  EXPECT_GE(controls, 2);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogAccessibility,
                         ::testing::Values(DialogCase{"Functions", &MainWindow::BtnFunzioni},
                                           DialogCase{"NewFormula", &MainWindow::BtnSalva},
                                           DialogCase{"Options", &MainWindow::BtnOpzioni},
                                           DialogCase{"Print", &MainWindow::BtnStampa},
                                           DialogCase{"Info", &MainWindow::BtnInfo}),
                         CaseName());

}  // namespace
}  // namespace vorta::test
