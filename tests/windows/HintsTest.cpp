// Hints in the main window's status bar from the control under the pointer in every window: the
// control's own hint, else its nearest container's within its window, else the empty text; and
// the drawing's report over the drawing area as soon as a drawing has ended.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <functional>
#include <vector>

#include "DialogSteps.h"
#include "info/CaptionBar.h"
#include "info/EmbossedLabel.h"
#include "info/GlyphButton.h"
#include "info/InfoDialog.h"
#include "info/Picture.h"
#include "support/VortaFixture.h"
#include "widgets/BarGauge.h"
#include "widgets/HatchedShape.h"
#include "windows/FunctionsDialog.h"
#include "windows/NewFormulaDialog.h"
#include "windows/OptionsDialog.h"
#include "windows/PrintDialog.h"

namespace vorta::test {
namespace {

struct HintPoint {
  const char* name;
  QWidget* widget;
  QString hint;
  // Only where the widget itself is under the pointer, none of its children: the blank parts of a
  // container.
  bool blank_only = false;
};

// Five points of widget: its middle and near its corners; or, blank_only, five points spread over
// the places where none of its children lies.
std::vector<QPoint> PointsOf(const QWidget& widget, bool blank_only) {
  const QRect area = widget.rect().adjusted(2, 2, -2, -2);
  if (!blank_only) {
    return {area.center(), area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()};
  }
  std::vector<QPoint> blank;
  for (int y = area.top(); y <= area.bottom(); y += 2) {
    for (int x = area.left(); x <= area.right(); x += 2) {
      if (widget.childAt(x, y) == nullptr) blank.emplace_back(x, y);
    }
  }
  std::vector<QPoint> spread;
  for (std::size_t i = 0; i < 5 && !blank.empty(); ++i) {
    spread.push_back(blank[i * (blank.size() - 1) / 4]);
  }
  return spread;
}

// Moves the pointer, as the window system does, to the points of each control in turn and reads
// the status bar at each.
void ExpectHints(const MainWindow& form, const std::vector<HintPoint>& table) {
  for (const HintPoint& row : table) {
    ASSERT_NE(row.widget, nullptr) << row.name;
    QWidget* window = row.widget->window();
    const std::vector<QPoint> points = PointsOf(*row.widget, row.blank_only);
    ASSERT_FALSE(points.empty()) << row.name << " has no blank place";
    for (const QPoint at : points) {
      QTest::mouseMove(window->windowHandle(), row.widget->mapTo(window, at));
      EXPECT_EQ(form.StatusText(), row.hint) << row.name << " at " << at.x() << ", " << at.y();
    }
  }
}

// Opens a dialog through open, checks the table that table_of gives for it, and closes it.
template <class Dialog>
void ExpectDialogHints(const MainWindow& form, const std::function<void()>& open,
                       const std::function<std::vector<HintPoint>(Dialog&)>& table_of) {
  ModalDriver driver;
  driver.Then(On<Dialog>([&](Dialog& d) {
    ExpectHints(form, table_of(d));
    d.reject();
  }));
  open();
  EXPECT_EQ(driver.Pending(), 0);
}

QString Text(const char16_t* text) { return QString::fromUtf16(text); }

using Hints = VortaFixture;

TEST_F(Hints, MainWindowShowsItsControlsOrItsOwnHint) {
  MainWindow& form = Start();
  const QString own = form.Hint();
  ASSERT_TRUE(own.startsWith(QStringLiteral("Tempo trascorso in sec: ")));
  ExpectHints(form, {
                        {"BtnDisegna", form.BtnDisegna,
                         Text(u"Lancia la funzione selezionata e la disegna con i parametri "
                              u"impostati")},
                        {"drawing_area", form.drawing_area, own},
                        {"BtnInfo", form.BtnInfo, Text(u"Circa l'Autore...")},
                        {"tool_panel", form.tool_panel, own, true},
                        {"BtnExit", form.BtnExit, Text(u"Esce dal programma")},
                        {"status_bar", form.status_bar, own},
                    });
  form.BtnEditaClick();
  ExpectHints(form,
              {
                  {"BtnSalva", form.BtnSalva, Text(u"Salva la formula nell'archivio dell'utente")},
                  {"formula_field", form.formula_field, form.Hint()},
                  {"BtnEdita", form.BtnEdita,
                   Text(u"Mostra/Nasconde il campo per modificare la formula, o crearne una "
                        u"diversa.")},
                  {"formula_label", form.formula_label, form.Hint()},
              });
}

TEST_F(Hints, FunctionsDialogShowsOnlyItsOwnHints) {
  MainWindow& form = Start();
  ExpectDialogHints<vorta::FunctionsDialog>(
      form, [&] { form.BtnFunzioni->click(); },
      [](vorta::FunctionsDialog& d) {
        return std::vector<HintPoint>({
            {"builtin_list", d.builtin_list, Text(u"Lista delle funzioni contenute in memoria")},
            {"builtin_group", d.builtin_group, QString(), true},
            {"user_list", d.user_list, Text(u"Lista delle funzione create dall'utente")},
            {"dialog", &d, QString(), true},
            {"BtnRimuovi", d.BtnRimuovi,
             Text(u"Rimuove la funzione utente selezionata nella lista")},
            {"user_group", d.user_group, QString(), true},
            {"BtnNuova", d.BtnNuova, Text(u"Crea una nuova funzione e la salva nell'archivio")},
            {"BtnMostra", d.BtnMostra,
             Text(u"Chiude questa finestra e disegna la funzione selezionata")},
            {"BtnExit", d.BtnExit, Text(u"Chiude questa sessione")},
        });
      });
}

TEST_F(Hints, NewFormulaDialogShowsOnlyItsOwnHints) {
  MainWindow& form = Start();
  ExpectDialogHints<vorta::NewFormulaDialog>(
      form, [&] { form.BtnSalvaClick(); },
      [](vorta::NewFormulaDialog& d) {
        return std::vector<HintPoint>({
            {"formula_field", d.formula_field,
             Text(u"Scrivere la funzione rispettando i criteri sotto elencati")},
            {"formula_label", d.formula_label, QString()},
            {"BtnSalva", d.BtnSalva, Text(u"Salva la funzione nell'archivio")},
            {"variable_x_label", d.variable_x_label, QString()},
            {"BtnExit", d.BtnExit, Text(u"Chiude questa sessione")},
            {"help_group", d.help_group, QString(), true},
            {"formula_field again", d.formula_field,
             Text(u"Scrivere la funzione rispettando i criteri sotto elencati")},
            {"brackets_advice_label", d.brackets_advice_label, QString()},
        });
      });
}

TEST_F(Hints, OptionsDialogShowsOnlyItsOwnHints) {
  MainWindow& form = Start();
  ExpectDialogHints<vorta::OptionsDialog>(
      form, [&] { form.BtnOpzioni->click(); },
      [](vorta::OptionsDialog& d) {
        std::vector<HintPoint> table = {
            {"BtnDefault", d.BtnDefault, Text(u"Carica i dati di default")},
            {"swatch_shape", d.swatch_shape, QString()},
            {"BtnSalva", d.BtnSalva, Text(u"Salva i dati impostati e chiude questa finestra")},
            {"BtnSuperficie", d.BtnSuperficie, QString()},
            {"BtnExit", d.BtnExit, Text(u"Chiude questa sessione")},
            {"BtnSfondo", d.BtnSfondo, QString()},
        };
        // Every field and label, each after a control that has a hint.
        for (std::size_t i = 0; i < d.number_fields.size(); ++i) {
          table.push_back({"BtnDefault", d.BtnDefault, Text(u"Carica i dati di default")});
          table.push_back({"number field", d.number_fields[i], QString()});
          table.push_back(
              {"BtnSalva", d.BtnSalva, Text(u"Salva i dati impostati e chiude questa finestra")});
          table.push_back({"number label", d.number_labels[i], QString()});
        }
        return table;
      });
}

// "Titolo" takes no pointer move, which Qt hands on to the dialog: its hint shows all the same.
TEST_F(Hints, PrintDialogShowsOnlyItsOwnHints) {
  MainWindow& form = Start();
  ExpectDialogHints<vorta::PrintDialog>(
      form, [&] { form.BtnStampa->click(); },
      [](vorta::PrintDialog& d) {
        const QString title = Text(u"Scrive il tipo di funzione in alto sulla pagina di stampa");
        return std::vector<HintPoint>({
            {"title_check", d.title_check, title},
            {"row_gauge", d.row_gauge, QString()},
            {"BtnSetup", d.BtnSetup,
             Text(u"Mostra la finestra per modificare le propriet\u00E0 della "
                  u"stampante")},
            {"point_gauge", d.point_gauge, QString()},
            {"title_check again", d.title_check, title},
            {"question_label", d.question_label, QString()},
            {"BtnStampa", d.BtnStampa, Text(u"Stampa la funzione")},
            {"dialog", &d, QString(), true},
            {"BtnAnnulla", d.BtnAnnulla, Text(u"Chiude questa sessione")},
        });
      });
}

// Nothing in the Info dialog has a hint: the status bar is empty over all of it, never the main
// window's hint.
TEST_F(Hints, InfoDialogShowsTheEmptyText) {
  MainWindow& form = Start();
  // Over the drawing area first: the main window's own hint.
  QCursor::setPos(form.drawing_area->mapToGlobal(form.drawing_area->rect().center()));
  QApplication::processEvents();
  ASSERT_EQ(form.StatusText(), form.Hint());
  ExpectDialogHints<InfoDialog>(
      form, [&] { form.BtnInfo->click(); },
      [](InfoDialog& d) {
        return std::vector<HintPoint>({
            {"ImagePosta", d.ImagePosta, QString()},
            {"ImageWeb", d.ImageWeb, QString()},
            {"icon", d.icon, QString()},
            {"LabelPosta", d.LabelPosta, QString()},
            {"name_label", d.name_label, QString()},
            {"OKButton", d.OKButton, QString()},
            {"Caption", d.Caption, QString()},
        });
      });
}

// The pointer rests on the drawing area while a drawing runs: its report shows as the drawing
// ends, each time, also when it reads as the last one did. Over a button the status bar stays
// empty, as the drawing leaves it.
TEST_F(Hints, ReportShowsOverTheDrawingAreaAsTheDrawingEnds) {
  MainWindow& form = Start();
  QCursor::setPos(form.drawing_area->mapToGlobal(form.drawing_area->rect().center()));
  QApplication::processEvents();
  ASSERT_EQ(form.StatusText(), form.Hint());
  for (int drawing = 0; drawing < 3; ++drawing) {
    form.BtnDisegnaClick();
    EXPECT_TRUE(form.Hint().startsWith(QStringLiteral("Tempo trascorso in sec: ")));
    EXPECT_EQ(form.StatusText(), form.Hint()) << "drawing " << drawing;
  }
  QCursor::setPos(form.BtnInfo->mapToGlobal(form.BtnInfo->rect().center()));
  QApplication::processEvents();
  ASSERT_EQ(form.StatusText(), QStringLiteral("Circa l'Autore..."));
  form.BtnDisegnaClick();
  EXPECT_EQ(form.StatusText(), QString());
}

}  // namespace
}  // namespace vorta::test
