// The main window: start, geometry, settings load, controls, keys, hints, closing.
#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "support/CaseName.h"
#include "support/DefaultOptionsSection.h"
#include "support/ModalDriver.h"
#include "support/SettingsFileForms.h"
#include "support/VortaFixture.h"
#include "widgets/CapsLineEdit.h"
#include "windows/DialogSteps.h"
#include "windows/FunctionsDialog.h"
#include "windows/OptionsDialog.h"

namespace vorta::test {
namespace {

// The fixture keeps the window's name, so the tests read as MainWindow.<behaviour>.
using MainWindow = VortaFixture;

// The name must match as a whole but in any case of letters: VORTA.EXE and vorta.exe are accepted,
// while an extra suffix (.bak) or prefix (My) is refused.
TEST_F(MainWindow, OtherExecutableNameIsNotCreated) {
  EXPECT_FALSE(Create(QStringLiteral("Vorta.Exe.bak")).Created());
  EXPECT_FALSE(Create(QStringLiteral("MyVorta.Exe")).Created());
  EXPECT_TRUE(Create(QStringLiteral("VORTA.EXE")).Created());
  EXPECT_TRUE(Create(QStringLiteral("vorta.exe")).Created());
  // The program directory is the path without the executable's name, whatever case that name was
  // given in.
  EXPECT_EQ(form_->ProgramDirectory(), DirPath().toStdString());
}

// With no file to read, nothing is shown or drawn yet: Create alone settles the size, so these
// checks need no event loop.
TEST_F(MainWindow, MissingSettingsGiveTheDesignSize) {
  vorta::MainWindow& form = Create();
  EXPECT_EQ(form.size(), QSize(553, 393));
  EXPECT_FALSE(form.windowState() & Qt::WindowMaximized);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Vorta"));
}

// One stored [PRINCIPALE] section and what it must lead to. The stored values are strings, so a
// case can hold text that is no number at all, such as "si" for Stato.
struct GeometryCase {
  const char* name;
  const char* stato;
  const char* width;
  const char* height;
  bool maximised;
  QSize asked;  // what the stored numbers ask for, when not maximised
  // For a maximised case this is the normal size the window would go back to, not the size it has
  // on the screen.
  QSize size;   // what the window gets
};

class Geometry : public VortaFixture, public ::testing::WithParamInterface<GeometryCase> {};

// A stored size passes through two steps, checked apart: the number is cut to its low 16 bits,
// then limited to the screen. "MinusOneWidth" shows both: -1 becomes 65535, and 65535 becomes the
// screen's 800. A failure on the asked size points to the first step, one on the window's size
// alone to the second.
TEST_P(Geometry, RestoresStoredStateWithinTheScreen) {
  const GeometryCase& c = GetParam();
  WriteIni({QStringLiteral("[PRINCIPALE]"), QStringLiteral("Width=") + c.width,
            QStringLiteral("Height=") + c.height, QStringLiteral("Stato=") + c.stato});
  vorta::MainWindow& form = Create();
  // The offscreen platform's one screen.
  ASSERT_EQ(form.screen()->availableGeometry().size(), QSize(800, 800));
  // The flag test yields a QFlags value, and the cast turns it into the plain bool that the case
  // holds.
  EXPECT_EQ(bool(form.windowState() & Qt::WindowMaximized), c.maximised);
  if (c.maximised) {
    // A maximised window ignores the stored Width and Height: 700 x 500 is in the file, yet the
    // size to restore stays the design's 553 x 393.
    EXPECT_EQ(form.normalGeometry().size(), c.size);
  } else {
    // The strings are converted here as plain ints, so the cut to 16 bits is left to
    // AskedOuterSize: 65636 goes in whole and comes out as 100.
    EXPECT_EQ(
        AskedOuterSize(QString::fromLatin1(c.width).toInt(), QString::fromLatin1(c.height).toInt()),
        c.asked);
    EXPECT_EQ(form.size(), c.size);
  }
}

// Stato counts by its low byte, and only 1 there maximises: 257 is 256 + 1 and does, 2 and the
// word "si" do not. The sizes wrap at 65536: 100000 - 65536 = 34464, still wider than the screen
// and so limited to 800, while 65636 - 65536 = 100 fits and is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, Geometry,
    ::testing::Values(
        GeometryCase{"Normal", "0", "700", "500", false, {700, 500}, {700, 500}},
        GeometryCase{"WholeScreenKept", "0", "800", "800", false, {800, 800}, {800, 800}},
        GeometryCase{"MaximisedIgnoresSize", "1", "700", "500", true, {}, {553, 393}},
        GeometryCase{"LowByteOne", "257", "700", "500", true, {}, {553, 393}},
        GeometryCase{"StatoTwo", "2", "640", "480", false, {640, 480}, {640, 480}},
        GeometryCase{"StatoWord", "si", "640", "480", false, {640, 480}, {640, 480}},
        GeometryCase{"MinusOneWidth", "0", "-1", "400", false, {65535, 400}, {800, 400}},
        GeometryCase{"MinusOneBoth", "0", "-1", "-1", false, {65535, 65535}, {800, 800}},
        GeometryCase{"HugeWidth", "0", "100000", "-1", false, {34464, 65535}, {800, 800}},
        GeometryCase{"Low16Bits", "0", "65636", "400", false, {100, 400}, {100, 400}}),
    CaseName());

// Reading and writing must agree on the outer size. If one counted the frame and the other did
// not, the window would change its size by the frame with each run.
TEST_F(MainWindow, StoredSizeIsTheOuterSizeFrameIncluded) {
  WriteIni(
      {QStringLiteral("[PRINCIPALE]"), QStringLiteral("Width=640"), QStringLiteral("Height=480")});
  vorta::MainWindow& form = Start();
  EXPECT_EQ(form.frameGeometry().size(), QSize(640, 480));
  form.close();
  EXPECT_THAT(ReadIni(), ::testing::HasSubstr("Width=640\r\nHeight=480\r\nStato=0\r\n"));
}

// A settings file as other editors save it, with a stored size: the window opens at that size,
// and its closing writes the size into the file's one [PRINCIPALE] in the file's own line ends.
class StoredSizeInFileForm : public VortaFixture,
                             public ::testing::WithParamInterface<SettingsFileForm> {};

// Stato is missing from the file and must be added after Height, inside the first section, with
// [OPZIONI] and its values left as they were. A writer that failed to recognise the section in
// this form of file would add a second one, and the comparison of the whole file would show it.
TEST_P(StoredSizeInFileForm, OpensAtItAndClosesIntoTheSameSection) {
  WriteBytes(IniPath().toStdString(), GetParam().Of({"[PRINCIPALE]", "Width=600", "Height=400",
                                                     "[OPZIONI]", "SpazioX=0,1", "Grandezza=40"}));
  vorta::MainWindow& form = Start();
  EXPECT_EQ(form.frameGeometry().size(), QSize(600, 400));
  // A value from the second section proves that reading went on past the first one in this form of
  // file.
  EXPECT_EQ(form.Settings().Grandezza, 40.0f);
  // The decimal comma in SpazioX=0,1 is the accepted form, so loading has nothing to report.
  EXPECT_TRUE(messages_.texts.isEmpty()) << messages_.texts.join(QLatin1Char('|')).toStdString();
  form.close();
  EXPECT_EQ(ReadIni(), GetParam().Of({"[PRINCIPALE]", "Width=600", "Height=400", "Stato=0",
                                      "[OPZIONI]", "SpazioX=0,1", "Grandezza=40"}));
}

INSTANTIATE_TEST_SUITE_P(Forms, StoredSizeInFileForm, ::testing::ValuesIn(kSettingsFileForms),
                         CaseName());

// The program's three writers, each with the defaults, into a file that does not exist yet: the
// Options dialog's "&Salva", the Functions dialog's "&Mostra" on the first built-in, the closing.
TEST_F(MainWindow, ThreeWritersBuildTheDefaultFile) {
  vorta::MainWindow& form = Start();
  ModalDriver driver;
  // Both handlers are queued before the first click, because a click on such a button returns only
  // after its modal dialog has closed. They are used in the order given here, which must be the
  // order of the clicks below.
  driver.Then(On<vorta::OptionsDialog>([](vorta::OptionsDialog& d) { d.BtnSalva->click(); }));
  driver.Then(On<vorta::FunctionsDialog>([](vorta::FunctionsDialog& d) { d.BtnMostra->click(); }));
  form.BtnOpzioni->click();
  form.BtnFunzioni->click();
  // Nothing pending means that both dialogs really opened. Without this check a missing dialog
  // would show only as a missing section in the file.
  EXPECT_EQ(driver.Pending(), 0);
  form.close();
  // The sections stand in the order in which they were first written: options, functions, then the
  // geometry at closing. The blank after "FunMemForm=" belongs to the stored value.
  EXPECT_EQ(ReadIni(), std::string(kDefaultOptionsSection) +
                           "[FUNZIONI]\r\n"
                           "FunMem=0\r\n"
                           "FunMemForm= Z = 1\r\n"
                           "Memoria=1\r\n"
                           "[PRINCIPALE]\r\n"
                           "Width=553\r\n"
                           "Height=393\r\n"
                           "Stato=0\r\n");
  EXPECT_TRUE(messages_.texts.isEmpty()) << messages_.texts.join(QLatin1Char('|')).toStdString();
}

TEST_F(MainWindow, FirstShowingIsCentred) {
  vorta::MainWindow& form = Start();
  const QRect free = form.screen()->availableGeometry();
  // The frame's centre is compared, not the client area's. A pixel of difference is allowed
  // because the space left over may be odd: 800 - 553 = 247 cannot be halved evenly, and QRect's
  // centre is rounded to whole pixels too.
  const QPoint offset = form.frameGeometry().center() - free.center();
  EXPECT_LE(std::abs(offset.x()), 1);
  EXPECT_LE(std::abs(offset.y()), 1);
}

TEST_F(MainWindow, RightButtonOverTheDrawingOpensTheMenu) {
  vorta::MainWindow& form = Start();
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                          form.drawing_area->mapToGlobal(QPoint(20, 20)));
  // The event is handed straight to the drawing area. Since sendEvent returns with the menu still
  // open, the menu must be opened without a loop of its own, or the test would hang here.
  QApplication::sendEvent(form.drawing_area, &event);
  EXPECT_TRUE(form.popup_menu->isVisible());
  // An open pop-up takes the keyboard and mouse input, so it is closed before the fixture takes
  // the window down.
  form.popup_menu->hide();
}

// The desktop's keys for a context menu, pressed on a button of the tool bar or in the formula
// field.
struct MenuKeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  // True presses the key in the formula field, which as a line edit has a context menu of its own
  // that must not come up instead.
  bool in_formula_field;
};

class MenuKeys : public VortaFixture, public ::testing::WithParamInterface<MenuKeyCase> {};

// The keys are pressed on a control outside the drawing, yet the menu must appear over the
// drawing: a keyboard request has no pointer position to use, so the drawing's centre stands in
// for it.
TEST_P(MenuKeys, OpenTheDrawingsMenuAtTheDrawingsCentre) {
  const MenuKeyCase& c = GetParam();
  vorta::MainWindow& form = Start();
  // Without an active window QApplication::focusWidget() is null, and the check of the focus below
  // would fail.
  QApplication::setActiveWindow(&form);
  QWidget* focus = form.BtnDisegna;
  if (c.in_formula_field) {
    // The formula panel starts hidden, and a hidden field cannot take the focus, so the panel is
    // opened first.
    form.BtnEditaClick();
    focus = form.formula_field;
  }
  focus->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), focus);
  QTest::keyClick(focus, c.key, c.modifiers);
  ASSERT_TRUE(form.popup_menu->isVisible());
  // The drawing's own menu, not the field's: it is the one pop-up open.
  EXPECT_EQ(QApplication::activePopupWidget(), form.popup_menu);
  EXPECT_EQ(form.popup_menu->pos(),
            form.drawing_area->mapToGlobal(form.drawing_area->rect().center()));
  form.popup_menu->hide();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MenuKeys,
    ::testing::Values(MenuKeyCase{"MenuKey", Qt::Key_Menu, Qt::NoModifier, false},
                      MenuKeyCase{"ShiftF10", Qt::Key_F10, Qt::ShiftModifier, false},
                      MenuKeyCase{"MenuKeyInTheFormulaField", Qt::Key_Menu, Qt::NoModifier, true},
                      MenuKeyCase{"ShiftF10InTheFormulaField", Qt::Key_F10, Qt::ShiftModifier,
                                  true}),
    CaseName());

// Whatever the menu holds: each item, opened by the keyboard, is chosen by its letter. An item
// that opens a dialog finds it closed by the driver.
TEST_F(MainWindow, MenuItemsWorkByTheirLetters) {
  vorta::MainWindow& form = Start();
  int items = 0;
  for (QAction* item : form.popup_menu->actions()) {
    if (item->isSeparator()) continue;
    SCOPED_TRACE(item->text().toStdString());
    // The mnemonic comes back as a key with Alt, such as Alt+P for "Co&pia". An open menu takes
    // the bare letter, hence only key() is used when it is pressed below.
    const QKeySequence letter = QKeySequence::mnemonic(item->text());
    ASSERT_FALSE(letter.isEmpty()) << "an item without a letter";
    ++items;
    // This is repeated for each item because a dialog opened by the one before may have taken the
    // activation with it.
    QApplication::setActiveWindow(&form);
    QSignalSpy triggered(item, &QAction::triggered);
    // Each item gets a fresh driver. Whether its handler ran is not checked, since an item may
    // work without opening a dialog.
    ModalDriver driver;
    driver.Then([](QWidget* modal) { modal->close(); });
    // The focus may be nowhere once a dialog has closed, and the window itself then receives the
    // key.
    QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &form;
    QTest::keyClick(focus, Qt::Key_Menu);
    ASSERT_TRUE(form.popup_menu->isVisible());
    QTest::keyClick(form.popup_menu, letter[0].key());
    // Exactly one trigger also shows that the letter is unique: with two items sharing it, the
    // menu would only move its highlight and choose neither.
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_FALSE(form.popup_menu->isVisible());
  }
  // A lower limit keeps the test from passing on an empty or nearly empty menu, where the loop
  // would check next to nothing.
  EXPECT_GE(items, 4);
}

TEST_F(MainWindow, CancellaByItsLetterClearsTheDrawing) {
  vorta::MainWindow& form = Start();
  // There must be a picture to begin with, or its absence at the end would prove nothing.
  ASSERT_TRUE(WaitForPicture(form));
  QApplication::setActiveWindow(&form);
  QTest::keyClick(&form, Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_TRUE(form.popup_menu->isVisible());
  QTest::keyClick(form.popup_menu, Qt::Key_C);
  EXPECT_FALSE(form.picture->HasPicture());
}

// Creating the window leaves the settings at zero; they are loaded by a command that runs after
// show(). The test therefore looks once before showing and again after the first command, which
// must both load and draw, in that order.
TEST_F(MainWindow, FirstShowingLoadsSettingsBeforeDrawing) {
  vorta::MainWindow& form = Create();
  EXPECT_EQ(form.Settings().AspectDivisor, 0.0f);
  EXPECT_EQ(form.Settings().SpazioX, 0.0f);
  form.show();
  ASSERT_TRUE(WaitForCommands(1));
  EXPECT_EQ(form.Settings().AspectDivisor, 1.33f);
  EXPECT_EQ(form.Settings().SpazioX, 0.1f);
  EXPECT_EQ(form.Settings().Grandezza, 50.0f);
  EXPECT_EQ(form.formula_field->text(), QStringLiteral("1"));
  EXPECT_TRUE(messages_.texts.isEmpty());
  // The first drawing used the loaded settings.
  EXPECT_EQ(form.Drawing().PointCount, 19339);
}

// Numbers in the file use a decimal comma, so "0.01" is refused. The failure ends the reading of
// the options at that key, but the aspect divisor is set outside that reading and must still get
// its value, or the drawing would be left with a divisor of zero.
TEST_F(MainWindow, BadNumberIsShownAndAspectIsSetAllTheSame) {
  WriteIni({QStringLiteral("[OPZIONI]"), QStringLiteral("Colore Perimetro=65280"),
            QStringLiteral("DefinizioneX=0.01")});
  vorta::MainWindow& form = Create();
  form.show();
  ASSERT_TRUE(WaitForCommands(1));
  ASSERT_FALSE(messages_.texts.isEmpty());
  // Only the first message is compared, so the test does not depend on whether others follow.
  EXPECT_EQ(messages_.texts.first(), QStringLiteral("'0.01' is not a valid floating point value"));
  EXPECT_EQ(form.Settings().AspectDivisor, 1.33f);
  EXPECT_EQ(form.Settings().ColorePerimetro, 65280u);
  // The file has no SpazioX, so this is the default, which is put in only when the key is reached.
  EXPECT_EQ(form.Settings().SpazioX, 0.1f);       // read before the failing key
  EXPECT_EQ(form.Settings().DefinizioneX, 0.0f);  // the failing key and later ones keep zero
}

// A NUL byte inside the number no longer ends the message early.
TEST_F(MainWindow, BadNumberIsShownWholeWithItsControlBytes) {
  // QChar(0) puts a real zero character between 1 and 2. Text handled as a C string would stop
  // there and report just '1'.
  WriteIni(
      {QStringLiteral("[OPZIONI]"), QStringLiteral("SpazioX=1") + QChar(0) + QStringLiteral("2")});
  vorta::MainWindow& form = Create();
  form.show();
  ASSERT_TRUE(WaitForCommands(1));
  ASSERT_FALSE(messages_.texts.isEmpty());
  // The control character is replaced by a readable name, so the message shows why the value is no
  // number.
  EXPECT_EQ(messages_.texts.first(),
            QStringLiteral("'1<NUL>2' is not a valid floating point value"));
}

TEST_F(MainWindow, ControlsCaptionsAndHints) {
  vorta::MainWindow& form = Create();
  struct Row {
    QPushButton* button;
    const char* caption;
    const char* hint;
  } rows[] = {
      {form.BtnDisegna, "&Disegna",
       "Lancia la funzione selezionata e la disegna con i parametri impostati"},
      {form.BtnCancella, "&Cancella", "Cancella lo schermo da disegno"},
      {form.BtnEdita, "&Edita",
       "Mostra/Nasconde il campo per modificare la formula, o crearne una diversa."},
      {form.BtnFunzioni, "&Funzioni...",
       "Mostra le funzioni disponibili e quelle impostate da utente"},
      {form.BtnOpzioni, "&Opzioni...", "Modifica i parametri per disegnare la funzione"},
      {form.BtnStampa, "&Stampa",
       "Stampa il disegno con i parametri impostati (escluso lo sfondo)"},
      {form.BtnInfo, "&Info", "Circa l'Autore..."},
      {form.BtnExit, "&Exit", "Esce dal programma"},
      {form.BtnSalva, "Sal&va...", "Salva la formula nell'archivio dell'utente"},
  };
  // The hint is in the status tip alone: a tool tip as well would show the same text twice. No
  // button is the default one, so none claims the Enter key for itself.
  for (const Row& row : rows) {
    EXPECT_EQ(row.button->text(), QString::fromUtf8(row.caption));
    EXPECT_EQ(row.button->statusTip(), QString::fromUtf8(row.hint));
    EXPECT_TRUE(row.button->toolTip().isEmpty());
    EXPECT_EQ(row.button->size(), QSize(60, 21));
    EXPECT_FALSE(row.button->isDefault());
  }
  EXPECT_TRUE(form.BtnExit->font().bold());
  EXPECT_TRUE(form.formula_panel->isHidden());

  const QList<QAction*> items = form.popup_menu->actions();
  // This must stop the test on failure, because the loop below indexes the list up to 5. The two
  // arrays run parallel to the menu, so an item added or moved needs both changed.
  ASSERT_EQ(items.size(), 6);
  const char* captions[] = {"&Cancella", "&Funzioni",       "&Nuova",
                            "Co&pia",    "&Vista iniziale", "Spie&ga formula"};
  const char* hints[] = {
      "Cancella lo schermo da disegno",
      "Mostra le funzioni disponibili e quelle impostate da utente",
      "Crea una nuova funzione e la salva nell'archivio",
      "Copia la funzione negli appunti",
      "Riporta il disegno alla grandezza, alla posizione e alla prospettiva iniziali",
      "Mostra come viene letta la formula"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(items[i]->text(), QString::fromUtf8(captions[i]));
    EXPECT_EQ(items[i]->statusTip(), QString::fromUtf8(hints[i]));
  }
}

// The expected order is that of the Tab key, not of creation or position: "&Exit" comes before
// "&Info", and the formula field and its button come last.
TEST_F(MainWindow, FocusOrder) {
  vorta::MainWindow& form = Start();
  form.BtnEditaClick();  // the formula panel joins the chain when shown
  QWidget* expected[] = {form.BtnDisegna,    form.BtnCancella, form.BtnEdita, form.BtnFunzioni,
                         form.BtnOpzioni,    form.BtnStampa,   form.BtnExit,  form.BtnInfo,
                         form.formula_field, form.BtnSalva};
  QWidget* w = expected[0];
  for (std::size_t i = 1; i < std::size(expected); ++i) {
    // The chain also holds widgets that Tab passes over, such as panels and labels, so the walk
    // goes on to the next one that accepts Tab. The chain is a ring, so a missing widget gives a
    // wrong match and not a null pointer.
    do {
      w = w->nextInFocusChain();
    } while (!(w->focusPolicy() & Qt::TabFocus));
    EXPECT_EQ(w, expected[i]) << "after position " << i;
  }
}

// Typing and setText reach the field by different ways, and both must give capitals.
TEST_F(MainWindow, FormulaFieldTurnsLettersToCapitalsAndKeepsTextUnselected) {
  vorta::MainWindow& form = Start();
  form.BtnEditaClick();
  form.formula_field->clear();
  QTest::keyClicks(form.formula_field, QStringLiteral("sin(x)*y"));
  EXPECT_EQ(form.formula_field->text(), QStringLiteral("SIN(X)*Y"));
  form.formula_field->setText(QStringLiteral("cos(y)"));
  EXPECT_EQ(form.formula_field->text(), QStringLiteral("COS(Y)"));
  // The focus has to leave the field before it can come back by Tab. A plain QLineEdit selects its
  // whole text on that, and the next key typed would then replace the formula.
  form.BtnDisegna->setFocus(Qt::TabFocusReason);
  form.formula_field->setFocus(Qt::TabFocusReason);
  EXPECT_FALSE(form.formula_field->hasSelectedText());
}

TEST_F(MainWindow, EditaTogglesPanelCaptionAndClears) {
  vorta::MainWindow& form = Start();
  ASSERT_TRUE(form.picture->HasPicture());
  form.BtnEdita->click();
  EXPECT_FALSE(form.formula_panel->isHidden());
  EXPECT_EQ(form.BtnEdita->text(), QStringLiteral("NO &Edita"));
  // The window's own focusWidget() is asked, which holds whether or not the window is active.
  EXPECT_EQ(form.focusWidget(), form.formula_field);
  // Opening the panel already clears the picture; closing it does not bring the picture back.
  EXPECT_FALSE(form.picture->HasPicture());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Vorta"));
  form.BtnEdita->click();
  EXPECT_TRUE(form.formula_panel->isHidden());
  EXPECT_EQ(form.BtnEdita->text(), QStringLiteral("&Edita"));
  EXPECT_FALSE(form.picture->HasPicture());
}

// "&Edita" and "&Exit" share the letter: the first one owns it, so Alt+E never leaves the focus
// on "&Exit" for a space bar to close the program.
TEST_F(MainWindow, AltEClicksEdita) {
  vorta::MainWindow& form = Start();
  form.activateWindow();
  QApplication::setActiveWindow(&form);
  // A mnemonic presses its button visibly, for 100 ms, and clicks it then.
  QSignalSpy clicks(form.BtnEdita, &QPushButton::clicked);
  // The key goes to the window, so the letter is resolved among all its buttons, as it is for a
  // user whose focus is elsewhere.
  QTest::keyClick(&form, Qt::Key_E, Qt::AltModifier);
  // The count is looked at first because wait() takes notice only of later signals: a click that
  // had already come would leave it waiting the full five seconds and then fail.
  ASSERT_TRUE(clicks.count() == 1 || clicks.wait(5000));
  EXPECT_FALSE(form.formula_panel->isHidden());
  EXPECT_EQ(form.BtnEdita->text(), QStringLiteral("NO &Edita"));
  EXPECT_EQ(QApplication::focusWidget(), form.formula_field);
  // The space is typed into the field. Had Alt+E only moved the focus to "&Exit", this key would
  // press that button and the window would be gone.
  QTest::keyClick(form.formula_field, Qt::Key_Space);
  EXPECT_TRUE(form.isVisible());
  // The second press comes from inside the field, so the line edit must let Alt+E through instead
  // of taking it as text. The count of 2 below includes the first click.
  QTest::keyClick(form.formula_field, Qt::Key_E, Qt::AltModifier);
  ASSERT_TRUE(clicks.count() == 2 || clicks.wait(5000));
  EXPECT_TRUE(form.formula_panel->isHidden());
  EXPECT_EQ(form.BtnEdita->text(), QStringLiteral("&Edita"));
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.BtnExit->text(), QStringLiteral("&Exit"));
}

TEST_F(MainWindow, EnterInFormulaFieldDrawsAndIsSwallowed) {
  vorta::MainWindow& form = Start();
  form.BtnEditaClick();
  form.formula_field->setText(QStringLiteral("X*Y"));
  QSignalSpy returns(form.formula_field, &QLineEdit::returnPressed);
  QTest::keyClick(form.formula_field, Qt::Key_Return);
  // The field takes the key before QLineEdit acts on it, so the drawing starts without
  // returnPressed being sent.
  EXPECT_EQ(returns.count(), 0);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Vorta: Z = X*Y [utente]"));
  EXPECT_TRUE(form.picture->HasPicture());
}

TEST_F(MainWindow, EscapeInFormulaFieldClosesTheProgram) {
  vorta::MainWindow& form = Start();
  form.BtnEditaClick();
  form.activateWindow();
  QApplication::setActiveWindow(&form);
  QTest::keyClick(form.formula_field, Qt::Key_Escape);
  // The window is closed from a key event of one of its own children, and no question is asked on
  // the way.
  EXPECT_FALSE(form.isVisible());
  // Closing wrote the geometry.
  EXPECT_THAT(ReadIni(), ::testing::HasSubstr("Width=553\r\nHeight=393\r\nStato=0\r\n"));
}

TEST_F(MainWindow, ClosingWritesGeometryInOrder) {
  WriteIni({QStringLiteral("[OPZIONI]"), QStringLiteral("Grandezza=40")});
  vorta::MainWindow& form = Start();
  // resize() sets the size without the frame, while the file stores it with the frame, so the
  // frame's share is taken off first to reach an outer size of 600 x 450.
  form.resize(QSize(600, 450) - (form.frameGeometry().size() - form.size()));
  ASSERT_TRUE(WaitForCommands(2));
  form.close();
  // The new section goes after the existing one, and the option already in the file stays as it
  // was.
  EXPECT_EQ(ReadIni(),
            "[OPZIONI]\r\nGrandezza=40\r\n[PRINCIPALE]\r\nWidth=600\r\nHeight=450\r\nStato=0\r\n");
}

TEST_F(MainWindow, ClosingWhenSettingsCannotBeWrittenReportsAndStillEnds) {
  vorta::MainWindow& form = Start();
  // The program directory has gone: the file cannot be written, whoever runs the test.
  ASSERT_TRUE(QDir(DirPath()).removeRecursively());
  // close() returns true only if the closing was accepted, so a failed write must be reported
  // without keeping the window open.
  EXPECT_TRUE(form.close());
  EXPECT_FALSE(form.isVisible());
  // One message, not one for each of the three values that could not be stored.
  ASSERT_EQ(messages_.texts.size(), 1);
  EXPECT_EQ(messages_.texts.first(), QStringLiteral("Unable to write to ") + IniPath());
}

TEST_F(MainWindow, BackgroundColourFollowsSettings) {
  WriteIni({QStringLiteral("[OPZIONI]"), QStringLiteral("Colore Sfondo=16711680")});
  vorta::MainWindow& form = Start();
  // 16711680 is 0xFF0000. With blue in the high byte that gives 0, 0, 255; read as RGB it would be
  // red.
  EXPECT_EQ(form.palette().color(QPalette::Window), QColor(0, 0, 255));  // blue: BGR order
  WriteIni({QStringLiteral("[OPZIONI]"), QStringLiteral("Colore Sfondo=-2147483633")});
  // Loading again on the running window shows that the background is set with each load, not just
  // at the start. The negative number is not a BGR value but stands for the system's button
  // colour.
  form.LoadPlotSettings();
  EXPECT_EQ(form.palette().color(QPalette::Window),
            QApplication::palette().color(QPalette::Button));
}

// Hints reach the status bar from the control under the pointer, in any window.
TEST_F(MainWindow, HintsShowInStatusBarFromEveryWindow) {
  vorta::MainWindow& form = Start();
  // The pointer as the window system moves it: to the control's window, over the control.
  auto over = [](QWidget* w) {
    // The move is sent to the native window, in that window's coordinates, so that Qt itself finds
    // the control and sends the hint. The window must have been shown before, since it has no
    // handle until then.
    QTest::mouseMove(w->window()->windowHandle(), w->mapTo(w->window(), w->rect().center()));
  };
  over(form.BtnInfo);
  EXPECT_EQ(form.StatusText(), QStringLiteral("Circa l'Autore..."));
  over(form.drawing_area);  // no hint of its own: the main window's
  EXPECT_EQ(form.StatusText(), form.Hint());

  // This dialog has no parent and knows nothing of the main window, yet its button's hint must
  // reach the main window's status bar.
  QDialog dialog;
  auto* button = new QPushButton(QStringLiteral("OK"), &dialog);
  button->setStatusTip(QStringLiteral("Chiude questa sessione"));
  dialog.show();
  over(button);
  EXPECT_EQ(form.StatusText(), QStringLiteral("Chiude questa sessione"));

  // Only a change of the hint reaches the status bar.
  form.BtnDisegnaClick();
  // Drawing empties the status bar while the pointer's last hint is still remembered.
  EXPECT_TRUE(form.StatusText().isEmpty());
  // The pointer is on the same button as before, so its hint counts as unchanged and the bar stays
  // empty.
  over(button);
  EXPECT_TRUE(form.StatusText().isEmpty());
}

}  // namespace
}  // namespace vorta::test
