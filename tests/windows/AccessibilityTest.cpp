// Every control of every window has a name a screen reader can read, and the drawing area
// describes itself with the hint the status bar shows over it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "info/InfoDialog.h"
#include "info/Picture.h"
#include "support/CaseName.h"
#include "support/ModalDriver.h"
#include "support/UrlRecorder.h"
#include "support/VortaFixture.h"
#include "widgets/AccessibleNames.h"
#include "widgets/CapsLineEdit.h"
#include "widgets/DrawingSurfaces.h"

namespace vorta::test {
namespace {

QAccessibleInterface* Accessible(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget);
}

// The roles of what the keyboard may stop at: what one presses, types into or chooses from.
bool IsOperableRole(QAccessible::Role role) {
  switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Link:
      return true;
    default:
      return false;
  }
}

// The roles of what a person reads or works: what the keyboard works, and texts, pictures, gauges
// and groups.
bool IsControlRole(QAccessible::Role role) {
  switch (role) {
    case QAccessible::ProgressBar:
    case QAccessible::StaticText:
    case QAccessible::Graphic:
    case QAccessible::Grouping:
      return true;
    default:
      return IsOperableRole(role);
  }
}

// Every interface of the tree under root, root included, as a screen reader walks it.
QList<QAccessibleInterface*> Tree(QAccessibleInterface* root) {
  QList<QAccessibleInterface*> all{root};
  for (int i = 0; i < root->childCount(); ++i) {
    if (QAccessibleInterface* child = root->child(i)) all += Tree(child);
  }
  return all;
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
    if (widget->focusPolicy() & Qt::TabFocus) {
      EXPECT_TRUE(IsOperableRole(accessible->role()))
          << name.toStdString() << " takes the focus as role " << accessible->role();
    }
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
  // A screen reader reads the hidden panel too: its field is named by its label already.
  ASSERT_FALSE(form.formula_field->isVisible());
  EXPECT_EQ(Accessible(form.formula_field)->text(QAccessible::Name), QStringLiteral("Formula"));

  form.BtnEdita->click();  // shows the formula panel
  ExpectEveryControlNamed(form);
  EXPECT_EQ(Accessible(form.formula_field)->text(QAccessible::Name), QStringLiteral("Formula"));
  EXPECT_EQ(Accessible(form.BtnEdita)->text(QAccessible::Name), QStringLiteral("NO Edita"));
}

// The pictures of the drawing area in the main window's tree.
QList<QAccessibleInterface*> DrawingAreas(MainWindow& form) {
  QList<QAccessibleInterface*> areas;
  for (QAccessibleInterface* node : Tree(Accessible(&form))) {
    if (node->text(QAccessible::Name) == QString::fromUtf16(kDrawingAreaName)) areas += node;
  }
  return areas;
}

TEST_F(Accessibility, DrawingAreaIsOnePictureDescribedByTheCurrentHint) {
  MainWindow& form = Start();
  ASSERT_TRUE(WaitForPicture(form));
  // The hint, then what the area answers to.
  const auto described = [&form] {
    return form.Hint() + QLatin1Char(' ') + QString::fromUtf16(kDrawingAreaGestures);
  };
  QList<QAccessibleInterface*> areas = DrawingAreas(form);
  ASSERT_EQ(areas.size(), 1);
  QAccessibleInterface* area = areas[0];
  EXPECT_EQ(area->role(), QAccessible::Graphic);
  EXPECT_EQ(area->childCount(), 0);
  EXPECT_TRUE(static_cast<QWidget*>(area->object())->isAncestorOf(form.drawing_area));
  EXPECT_TRUE(static_cast<QWidget*>(area->object())->isAncestorOf(form.picture));
  EXPECT_TRUE(area->text(QAccessible::Description).startsWith(QStringLiteral("Tempo")))
      << area->text(QAccessible::Description).toStdString();
  EXPECT_EQ(area->text(QAccessible::Description), described());
  form.BtnCancella->click();
  EXPECT_EQ(area->text(QAccessible::Description), described());
  EXPECT_FALSE(form.Hint().startsWith(QStringLiteral("Tempo")));
  // No layer of the area is read on its own: the window holds no other picture.
  for (QAccessibleInterface* node : Tree(Accessible(&form))) {
    if (node != area) {
      EXPECT_NE(node->role(), QAccessible::Graphic);
    }
  }
}

TEST_F(Accessibility, InfoPicturesAreLinksThatOpenTheirAddress) {
  MainWindow& form = Start();
  UrlRecorder desktop({QStringLiteral("mailto"), QStringLiteral("https")});
  ModalDriver driver;
  driver.Then([&](QWidget* modal) {
    auto* info = dynamic_cast<InfoDialog*>(modal);
    ASSERT_NE(info, nullptr);
    for (Picture* picture : {info->ImagePosta, info->ImageWeb}) {
      QAccessibleInterface* link = Accessible(picture);
      EXPECT_EQ(link->role(), QAccessible::Link);
      EXPECT_TRUE(link->state().focusable);
      QAccessibleActionInterface* actions = link->actionInterface();
      ASSERT_NE(actions, nullptr);
      ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
      actions->doAction(QAccessibleActionInterface::pressAction());
    }
    // The program's icon does nothing: a picture, not a link.
    EXPECT_EQ(Accessible(info->icon)->role(), QAccessible::Graphic);
    EXPECT_FALSE(Accessible(info->icon)->state().focusable);
    modal->close();
  });
  form.BtnInfo->click();
  EXPECT_EQ(driver.Pending(), 0);
  EXPECT_EQ(desktop.urls,
            QList<QUrl>({QUrl(QStringLiteral("mailto:") + QString::fromUtf16(kAuthorMailAddress)),
                         QUrl(QString::fromUtf16(kAuthorWebAddress))}));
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
