// Accelerators: Alt and a button's "&" letter start its command while the key press is being
// handled, with no timer between them (Qt's own mnemonic holds the button down for a tenth of a
// second first), in every window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "DialogSteps.h"
#include "services/UserMessages.h"
#include "support/VortaFixture.h"
#include "windows/FunctionsDialog.h"
#include "windows/NewFormulaDialog.h"
#include "windows/OptionsDialog.h"
#include "windows/PrintDialog.h"

namespace vorta::test {
namespace {

using Accelerators = VortaFixture;

// The key press alone, as the keyboard sends it, to the window's focus widget: nothing after it
// lets the event loop run.
void PressAlt(QWidget& window, Qt::Key letter) {
  QWidget* target = window.focusWidget() != nullptr ? window.focusWidget() : &window;
  QTest::keyPress(target, letter, Qt::AltModifier);
}

void ReleaseAlt(QWidget& window, Qt::Key letter) {
  QWidget* target = window.focusWidget() != nullptr ? window.focusWidget() : &window;
  QTest::keyRelease(target, letter, Qt::AltModifier);
}

TEST_F(Accelerators, AltDDrawsWithinTheKeyPress) {
  MainWindow& form = Start();
  QApplication::setActiveWindow(&form);
  const int ended = script_.CommandsEnded();
  bool polled = false;
  script_.At(1, [&] { polled = true; });
  PressAlt(form, Qt::Key_D);
  // The drawing has run, and the command has ended, before the press returned.
  EXPECT_TRUE(polled);
  EXPECT_EQ(script_.CommandsEnded(), ended + 1);
  EXPECT_TRUE(form.picture->HasPicture());
  ReleaseAlt(form, Qt::Key_D);
}

// Each enabled button with an accelerator, its command taken off, is clicked once by its letter
// within the press; the captions say which buttons were met.
QStringList ClickEachByItsLetter(QWidget& window) {
  QStringList clicked;
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (button->shortcut().isEmpty() || !button->isVisible() || !button->isEnabled()) continue;
    QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
    QSignalSpy spy(button, &QAbstractButton::clicked);
    const auto letter = static_cast<Qt::Key>(button->shortcut()[0].key());
    PressAlt(window, letter);
    EXPECT_EQ(spy.count(), 1) << button->text().toStdString();
    ReleaseAlt(window, letter);
    if (spy.count() == 1) clicked.append(button->text());
  }
  clicked.sort();
  return clicked;
}

TEST_F(Accelerators, EveryButtonLetterClicksWithinTheKeyPress) {
  WriteDat("X*Y\r\n");
  // The own formula selected, so that "&Rimuovi" is on.
  WriteIni({QStringLiteral("[FUNZIONI]"), QStringLiteral("FunMem=0"),
            QStringLiteral("FunMemForm= Z = X*Y"), QStringLiteral("Memoria=0")});
  MainWindow& form = Start();

  const struct {
    const char* window;
    std::function<void()> open;
    QStringList captions;
  } dialogs[] = {
      {"Funzioni", [&] { form.BtnFunzioni->click(); }, {"&Mostra", "&Nuova", "&Rimuovi", "E&xit"}},
      {"Nuova Formula", [&] { form.BtnSalvaClick(); }, {"&Salva", "E&xit"}},
      {"Opzioni Immagine 3D", [&] { form.BtnOpzioni->click(); }, {"&Default", "&Salva", "E&xit"}},
      {"Stampa", [&] { form.BtnStampa->click(); }, {"&Annulla", "&Stampa", "Set&up"}},
  };
  for (const auto& dialog : dialogs) {
    SCOPED_TRACE(dialog.window);
    ModalDriver driver;
    driver.Then(On<QDialog>([&](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromLatin1(dialog.window));
      EXPECT_EQ(ClickEachByItsLetter(d), dialog.captions);
      d.reject();
    }));
    dialog.open();
    EXPECT_EQ(driver.Pending(), 0);
  }

  form.BtnEditaClick();  // "Sal&va..." shows with the formula panel
  QApplication::setActiveWindow(&form);
  // "&Exit" gives its letter to "&Edita", which comes first.
  EXPECT_EQ(ClickEachByItsLetter(form),
            (QStringList{"&Cancella", "&Disegna", "&Funzioni...", "&Info", "&Opzioni...", "&Stampa",
                         "NO &Edita", "Sal&va..."}));
}

// The question's "&No" answers within the key press: the box is gone before it returns.
TEST(AcceleratorInQuestion, AltNAnswersNoAtOnce) {
  MessageBoxes boxes;
  ModalDriver driver;
  bool gone = false;
  driver.Then([&](QWidget* modal) {
    QApplication::setActiveWindow(modal);
    PressAlt(*modal, Qt::Key_N);
    gone = !modal->isVisible();
    if (!gone) modal->close();
  });
  EXPECT_FALSE(boxes.Confirm(nullptr, WarningText(QStringLiteral("Rimuovere?"))));
  EXPECT_EQ(driver.Pending(), 0);
  EXPECT_TRUE(gone);
}

}  // namespace
}  // namespace vorta::test
