// The New formula dialog, opened from the main window's "Sal&va..." and pop-up "&Nuova": saving,
// the duplicate and wrong-formula messages, leaving without saving, file errors, and what the
// main window does with the field afterwards.
#include <gmock/gmock.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "DialogSteps.h"
#include "support/CaseName.h"
#include "support/TempDir.h"
#include "support/VortaFixture.h"
#include "widgets/CapsLineEdit.h"
#include "widgets/DrawingSurfaces.h"
#include "windows/NewFormulaDialog.h"

namespace vorta::test {
namespace {

using ::testing::HasSubstr;

const QString kWrongFormula =
    QStringLiteral("ATTENZIONE!\rFormula non comprensibile o incorretta.");

class NewFormulaDialog : public VortaFixture {
 protected:
  // Opens the dialog with "Sal&va..." (after the formula field has text) or pop-up "&Nuova".
  void Open(bool from_menu, std::function<void(vorta::NewFormulaDialog&)> step) {
    ModalDriver driver;
    driver.Then(On<vorta::NewFormulaDialog>(std::move(step)));
    if (from_menu) {
      form_->nuova_action->trigger();
    } else {
      form_->BtnSalva->click();
    }
    EXPECT_EQ(driver.Pending(), 0);
  }
  // The main window with its formula panel shown and text in it.
  MainWindow& StartWithFormula(const QString& text) {
    MainWindow& form = Start();
    form.BtnEditaClick();
    form.formula_field->setText(text);
    return form;
  }
};

TEST_F(NewFormulaDialog, SalvaOffersTheFormulaAndSavesIt) {
  MainWindow& form = StartWithFormula(QStringLiteral("X*Y"));
  form.BtnCancellaClick();
  Open(false, [](vorta::NewFormulaDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Nuova Formula"));
    EXPECT_EQ(d.formula_field->text(), QStringLiteral("X*Y"));
    EXPECT_EQ(QApplication::focusWidget(), d.formula_field);
    EXPECT_FALSE(d.BtnSalva->isDefault());
    // Enter in the field does nothing; Tab reaches "&Salva" and the space bar presses it.
    Press(Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), d.BtnSalva);
    Press(Qt::Key_Space);
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(ReadDat(), "X*Y\r\n");
  EXPECT_EQ(form.formula_field->text(), QStringLiteral("X*Y"));
  EXPECT_FALSE(form.picture->HasPicture());  // nothing else happens
  EXPECT_TRUE(messages_.texts.isEmpty());
}

TEST_F(NewFormulaDialog, SalvaThenExitKeepsArchiveAndField) {
  WriteDat("SIN(X)\r\n");
  MainWindow& form = StartWithFormula(QStringLiteral("X+Y"));
  Open(false, [](vorta::NewFormulaDialog& d) {
    d.formula_field->setText(QStringLiteral("COS(Y)"));
    Press(Qt::Key_X, Qt::AltModifier);
  });
  EXPECT_EQ(ReadDat(), "SIN(X)\r\n");
  EXPECT_EQ(form.formula_field->text(), QStringLiteral("X+Y"));
}

TEST_F(NewFormulaDialog, NuovaSavesTheTypedFormulaAndDrawsIt) {
  MainWindow& form = Start();
  Open(true, [](vorta::NewFormulaDialog& d) {
    EXPECT_TRUE(d.formula_field->text().isEmpty());
    QTest::keyClicks(d.formula_field, QStringLiteral("sin(x)*y"));
    EXPECT_EQ(d.formula_field->text(), QStringLiteral("SIN(X)*Y"));
    Press(Qt::Key_S, Qt::AltModifier);
  });
  EXPECT_EQ(ReadDat(), "SIN(X)*Y\r\n");
  EXPECT_EQ(form.formula_field->text(), QStringLiteral("SIN(X)*Y"));
  EXPECT_FALSE(form.formula_panel->isHidden());
  EXPECT_EQ(form.BtnEdita->text(), QStringLiteral("NO &Edita"));
  EXPECT_EQ(form.focusWidget(), form.formula_field);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Vorta: Z = SIN(X)*Y [utente]"));
  EXPECT_TRUE(form.picture->HasPicture());
}

// Pop-up "&Nuova" left without saving: a typed text comes back and is drawn, as a way to try a
// formula without keeping it; with nothing typed, the formula being worked on, the panel and the
// drawing stay as they were.
class LeavingNuova : public NewFormulaDialog, public ::testing::WithParamInterface<const char*> {};

TEST_P(LeavingNuova, HandsBackOnlyATypedText) {
  const std::string way = GetParam();
  const bool typed = way == "Typed";
  for (const bool panel_shown : {false, true}) {
    SCOPED_TRACE(panel_shown ? "a typed formula drawn" : "the selected formula drawn");
    MainWindow& form = Start();
    if (panel_shown) {
      form.BtnEditaClick();
      form.formula_field->setText(QStringLiteral("X*Y"));
      form.BtnDisegna->click();
    }
    const QString field = form.formula_field->text();
    const QString caption = form.windowTitle();
    const QImage picture = form.picture->Picture();
    Open(true, [&way, typed](vorta::NewFormulaDialog& d) {
      if (typed) QTest::keyClicks(d.formula_field, QStringLiteral("cos(x)"));
      if (typed || way == "Escape") Press(Qt::Key_Escape);
      if (way == "Exit") d.BtnExit->click();
      if (way == "CloseBox") d.close();
    });
    EXPECT_FALSE(QFile::exists(DatPath()));
    EXPECT_TRUE(messages_.texts.isEmpty()) << messages_.texts.join(u'|').toStdString();
    ASSERT_TRUE(form.picture->HasPicture());
    if (typed) {
      EXPECT_FALSE(form.formula_panel->isHidden());
      EXPECT_EQ(form.formula_field->text(), QStringLiteral("COS(X)"));
      EXPECT_EQ(form.windowTitle(), QStringLiteral("Vorta: Z = COS(X) [utente]"));
      EXPECT_NE(form.picture->Picture(), picture);
    } else {
      EXPECT_EQ(form.formula_panel->isHidden(), !panel_shown);
      EXPECT_EQ(form.formula_field->text(), field);
      EXPECT_EQ(form.windowTitle(), caption);
      EXPECT_EQ(form.picture->Picture(), picture);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingNuova,
                         ::testing::Values("Escape", "Exit", "CloseBox", "Typed"), CaseName());

// The rule under the help is a lowered bevel's bottom edge alone: one shadow line on its last
// row, nothing above it.
TEST_F(NewFormulaDialog, RuleIsTheBottomEdgeLineAlone) {
  vorta::NewFormulaDialog dialog(DirPath().toStdString(), messages_);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  ASSERT_EQ(dialog.help_rule->geometry(), QRect(11, 78, 256, 7));
  const QImage rule = dialog.help_rule->grab().toImage();
  // What shows through above the line: the group box's face, one colour.
  const QRgb background = rule.pixel(0, 0);
  const QRgb shadow = dialog.help_rule->palette().color(QPalette::Dark).rgb();
  ASSERT_NE(background, shadow);
  for (int y = 0; y < rule.height(); ++y) {
    for (int x = 0; x < rule.width(); ++x) {
      ASSERT_EQ(rule.pixel(x, y), y == 6 ? shadow : background) << "at " << x << ", " << y;
    }
  }
}

// The help lists the function words of the language, each where the dialog's layout puts it.
TEST_F(NewFormulaDialog, HelpNamesEveryFunctionWord) {
  vorta::NewFormulaDialog dialog(DirPath().toStdString(), messages_);
  const struct {
    const char* text;
    QPoint at;
  } expected[] = {{"Coseno     = Cos", {148, 16}},
                  {"Seno       = Sin", {148, 32}},
                  {"Rad.quadr. = Sqrt", {148, 48}}};
  ASSERT_EQ(dialog.function_labels.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(dialog.function_labels[i]->text(), QString::fromLatin1(expected[i].text));
    EXPECT_EQ(dialog.function_labels[i]->pos(), expected[i].at) << expected[i].text;
    EXPECT_EQ(dialog.function_labels[i]->parentWidget(), static_cast<QWidget*>(dialog.help_group));
  }
}

TEST_F(NewFormulaDialog, DuplicateIsReportedAndTheDialogCloses) {
  WriteDat("X*Y\r\n");
  StartWithFormula(QStringLiteral("X*Y"));
  Open(false, [this](vorta::NewFormulaDialog& d) {
    d.BtnSalva->click();
    EXPECT_EQ(messages_.texts,
              QStringList{QStringLiteral("ATTENZIONE!\rLa formula \u00E8 gi\u00E0 presente "
                                         "nell'archivio.")});
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(ReadDat(), "X*Y\r\n");
}

TEST_F(NewFormulaDialog, WrongFormulaKeepsTheDialogOpen) {
  StartWithFormula(QStringLiteral("X^2"));
  Open(false, [this](vorta::NewFormulaDialog& d) {
    d.BtnSalva->click();
    EXPECT_EQ(messages_.texts, QStringList{kWrongFormula});
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.formula_field->text(), QStringLiteral("X^2"));
    d.BtnExit->click();
  });
  EXPECT_FALSE(QFile::exists(DatPath()));
}

TEST_F(NewFormulaDialog, FileErrorKeepsTheDialogOpen) {
  ASSERT_TRUE(QDir(DirPath()).mkdir(QStringLiteral("Vorta.Dat")));
  StartWithFormula(QStringLiteral("X*Y"));
  Open(false, [this](vorta::NewFormulaDialog& d) {
    d.BtnSalva->click();
    ASSERT_EQ(messages_.texts.size(), 1);
    EXPECT_THAT(messages_.texts.first().toStdString(), HasSubstr(DatPath().toStdString()));
    EXPECT_TRUE(d.isVisible());
    d.BtnExit->click();
  });
}

TEST_F(NewFormulaDialog, LongFormulaIsSavedWhole) {
  // Valid in its first 100 characters, which are all the check looks at.
  std::string formula = "1";
  while (formula.size() < 98) formula += "+1";
  formula += "0+QQ";
  StartWithFormula(QString::fromStdString(formula));
  Open(false, [](vorta::NewFormulaDialog& d) { d.BtnSalva->click(); });
  EXPECT_EQ(ReadDat(), formula + "\r\n");
  EXPECT_TRUE(messages_.texts.isEmpty());
}

}  // namespace
}  // namespace vorta::test
