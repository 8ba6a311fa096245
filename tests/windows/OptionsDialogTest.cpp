// The Options dialog: what it shows, what it stores, and the main window's reload and redraw
// after it, however it was left.
#include <gmock/gmock.h>

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "FlatProbe.h"
#include "services/ColourChooser.h"
#include "services/SystemColours.h"
#include "settings/PlotKeys.h"
#include "support/CaseName.h"
#include "support/DefaultOptionsSection.h"
#include "support/ModalDriver.h"
#include "support/NamedCasePrinter.h"
#include "support/VortaFixture.h"
#include "widgets/HatchedShape.h"
#include "windows/OptionsDialog.h"

namespace vorta::test {
namespace {

// Answers the colour chooser from a list and keeps the colours it was preset to.
class ScriptedColours final : public ColourChooser {
 public:
  // Records the preset before looking for an answer, so an unexpected opening still counts in
  // presets. Answers are used up in list order, one for each opening. When the list is empty the
  // test fails and the dialog gets std::nullopt, the same value a scripted cancel gives.
  std::optional<QColor> ChooseColour(QWidget* /*parent*/, const QColor& initial) override {
    presets.append(initial);
    if (answers.isEmpty()) {
      ADD_FAILURE() << "the chooser opened unexpectedly";
      return std::nullopt;
    }
    return answers.takeFirst();
  }

  // Must be filled before the click that opens the chooser. An entry of std::nullopt plays a user
  // who cancels.
  QList<std::optional<QColor>> answers;
  // Grows by one at each opening and is not cleared here, so its size also tells how often the
  // chooser was opened.
  QList<QColor> presets;
};

// Colours hold red in the lowest byte: $FF00 is green, 16711680 (0xFF0000) is blue and 65535
// (0x00FFFF) is yellow. The list mixes hexadecimal and decimal, blanks around a number, a text
// that is no number and a size above the drawing's limit. The [FUNZIONI] lines after the options
// show whether a save leaves other sections alone.
const QStringList kStoredOptions = {QStringLiteral("[OPZIONI]"),
                                    QStringLiteral("Colore Superficie=$FF00"),
                                    QStringLiteral("Colore Perimetro=16711680"),
                                    QStringLiteral("Colore Sfondo=65535"),
                                    QStringLiteral("SpazioX=0,2"),
                                    QStringLiteral("SpazioY= 0,3 "),
                                    QStringLiteral("DefinizioneX=0,02"),
                                    QStringLiteral("DefinizioneY=0,03"),
                                    QStringLiteral("Grandezza=250"),
                                    QStringLiteral("PosizioneX=abc"),
                                    QStringLiteral("PosizioneY=3"),
                                    QStringLiteral("Prospettiva=1,5"),
                                    QStringLiteral("[FUNZIONI]"),
                                    QStringLiteral("FunMem=3")};

// The fields as kStoredOptions shows them: texts unchanged, only the blanks around them gone.
const QStringList kStoredTexts = {"0,2", "0,3", "0,02", "0,03", "250", "abc", "3", "1,5"};
// In the order of number_fields, like kStoredTexts, so both lists compare directly with the result
// of FieldTexts.
const QStringList kDefaultTexts = {"0,1", "0,5", "0,01", "0,01", "50", "1,9", "1,8", "2"};

QStringList FieldTexts(const vorta::OptionsDialog& dialog) {
  QStringList texts;
  for (const QLineEdit* field : dialog.number_fields) texts.append(field->text());
  return texts;
}

// Asked of the palette at each call, since the button face differs between systems and styles; a
// fixed colour here would tie the tests to one of them.
QColor ButtonFace() { return QApplication::palette().color(QPalette::Button); }

// Black fill, red outline, the button face around: held as the file holds them, and shown.
void ExpectDefaultSwatch(const vorta::OptionsDialog& dialog) {
  EXPECT_EQ(dialog.SurfaceColour(), 0u);
  // 255 has just the red byte set, which is why the outline below is QColor(255, 0, 0).
  EXPECT_EQ(dialog.PerimeterColour(), 255u);
  EXPECT_EQ(dialog.BackgroundColour(), kButtonFaceColour);
  EXPECT_EQ(dialog.swatch_shape->Fill(), QColor(0, 0, 0));
  EXPECT_EQ(dialog.swatch_shape->Outline(), QColor(255, 0, 0));
  // The held value is the system colour's number, while the panel shows the palette colour it
  // stands for.
  EXPECT_EQ(dialog.PanelColor->palette().color(QPalette::Window), ButtonFace());
}

// Has the same name as the dialog it tests, so inside this namespace the dialog itself must be
// written vorta::OptionsDialog. Tests that need only the dialog call Open; those that check the
// reload afterwards call Start and then FromMainWindow, which clicks a button of form_.
class OptionsDialog : public VortaFixture {
 protected:
  // The dialog on its own, shown (which reads the file) but not modal.
  vorta::OptionsDialog& Open() {
    // The settings file has to be written before this call, because showing the dialog reads it. A
    // second call replaces the dialog, so a reference from the first one then dangles.
    dialog_ = std::make_unique<vorta::OptionsDialog>(IniPath().toStdString(), messages_, colours_);
    dialog_->show();
    return *dialog_;
  }

  // Opens the dialog from the main window's button and hands it to step, which must close it.
  void FromMainWindow(const std::function<void(vorta::OptionsDialog&)>& step) {
    // The step is queued before the click because the click returns only once the modal dialog has
    // closed. For the same reason the lambda may capture local names by reference.
    ModalDriver driver;
    driver.Then([&](QWidget* modal) {
      auto* dialog = dynamic_cast<vorta::OptionsDialog*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
      step(*dialog);
      // A step that leaves the dialog open, for example after a failed ASSERT that returned early,
      // would keep the click below from returning. Rejecting the dialog turns that hang into an
      // ordinary failure.
      if (dialog->isVisible()) {
        ADD_FAILURE() << "the dialog stayed open";
        dialog->reject();
      }
    });
    form_->BtnOpzioni->click();
    // If no dialog had opened, the step and its checks would not have run, and the test could pass
    // without testing anything.
    EXPECT_EQ(driver.Pending(), 0);
  }

  // Sends real key events, so the text takes the same way as a user's typing. The old text is
  // deleted first, which makes an empty text work too: no further keys follow and the field stays
  // blank.
  static void Type(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
  }

  // Declared before dialog_, so it is destroyed after it: the dialog goes on using this object, as
  // the tests fill in answers after opening it.
  ScriptedColours colours_;
  std::unique_ptr<vorta::OptionsDialog> dialog_;
};

TEST_F(OptionsDialog, ShowsTheDefaultsWithoutASettingsFile) {
  vorta::OptionsDialog& dialog = Open();
  ExpectDefaultSwatch(dialog);
  EXPECT_EQ(FieldTexts(dialog), kDefaultTexts);
  // Asks the dialog for its own focus widget, which does not depend on the window being the active
  // one.
  EXPECT_EQ(dialog.focusWidget(), dialog.BtnSalva);
  // Showing the defaults must not create the file; that is left to a save.
  EXPECT_FALSE(QFile::exists(IniPath()));
}

TEST_F(OptionsDialog, ShowsTheStoredValuesAsTheyStand) {
  WriteIni(kStoredOptions);
  vorta::OptionsDialog& dialog = Open();
  // The stored text is $FF00; the number is compared, so the way it was written does not matter.
  EXPECT_EQ(dialog.SurfaceColour(), 0xFF00u);
  EXPECT_EQ(dialog.PerimeterColour(), 0xFF0000u);
  EXPECT_EQ(dialog.BackgroundColour(), 0xFFFFu);
  // Grandezza 250 is shown as stored: the limit of 100 applies only to the drawing.
  EXPECT_EQ(FieldTexts(dialog), kStoredTexts);
}

// The swatch: the hatch in the surface colour, the outline in the perimeter colour, and the
// background colour around the shape and between its lines.
TEST_F(OptionsDialog, SwatchPaintsEachColourWhereItBelongs) {
  WriteIni(kStoredOptions);
  vorta::OptionsDialog& dialog = Open();
  // In this format each pixel is opaque, so it can be compared directly with the values of qRgb,
  // which carry full alpha.
  const QImage swatch = dialog.PanelColor->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // Stops the test if the size differs, because the coordinates below are counted for exactly 97
  // by 73 pixels.
  ASSERT_EQ(swatch.size(), QSize(97, 73));
  const QRgb green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255), yellow = qRgb(255, 255, 0);
  // One pixel in from the corner lies outside the shape. The next three lie on the outline: two
  // opposite corners, (4, 4) and (92, 68), and the middle of the top edge. The corners are four
  // pixels from the panel's edges, as 96 - 4 = 92 and 72 - 4 = 68.
  EXPECT_EQ(swatch.pixel(1, 1), yellow);
  EXPECT_EQ(swatch.pixel(4, 4), blue);
  EXPECT_EQ(swatch.pixel(92, 68), blue);
  EXPECT_EQ(swatch.pixel(48, 4), blue);
  int hatch = 0, gaps = 0;
  // Columns 6 to 90 and rows 6 to 66 lie within the outline, which gives 85 * 61 = 5185 pixels.
  // Each comparison adds 0 or 1 to its count.
  for (int y = 6; y < 67; ++y) {
    for (int x = 6; x < 91; ++x) {
      hatch += swatch.pixel(x, y) == green;
      gaps += swatch.pixel(x, y) == yellow;
    }
  }
  // Horizontal and vertical lines: every row and every column of the inside meets the hatch.
  EXPECT_GT(hatch, 61 * 85 / 8);
  // The limits are loose, so that the exact spacing of the hatch does not matter: more than 648
  // green and more than 2592 yellow pixels. A solid fill fails here, and an empty one fails the
  // check above.
  EXPECT_GT(gaps, 61 * 85 / 2);
  for (int y = 6; y < 67; ++y) {
    bool line = false;
    for (int x = 6; x < 91; ++x) line = line || swatch.pixel(x, y) == green;
    EXPECT_TRUE(line) << "row " << y;
  }
}

TEST_F(OptionsDialog, ControlsCaptionsHintsAndTabOrder) {
  vorta::OptionsDialog& dialog = Open();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Opzioni Immagine 3D"));
  EXPECT_EQ(dialog.size(), QSize(353, 211));
  // Equal minimum and maximum sizes mean that the user cannot resize the window.
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  EXPECT_EQ(dialog.colour_group->title(), QStringLiteral("Colori"));
  EXPECT_EQ(dialog.definizione_group->title(), QStringLiteral("Definizione"));
  EXPECT_EQ(dialog.immagine_group->title(), QStringLiteral("Immagine"));
  // A child widget takes over its parent's palette unless it sets its own. This blue would
  // therefore reach the labels in the group, which is why their black is checked further down.
  EXPECT_EQ(dialog.definizione_group->palette().color(QPalette::WindowText), QColor(Qt::blue));

  const struct {
    QPushButton* button;
    const char* caption;
    const char* hint;
  } buttons[] = {
      {dialog.BtnSuperficie, "Superficie", ""},
      {dialog.BtnPerimetro, "Perimetro", ""},
      {dialog.BtnSfondo, "Sfondo", ""},
      {dialog.BtnDefault, "&Default", "Carica i dati di default"},
      {dialog.BtnSalva, "&Salva", "Salva i dati impostati e chiude questa finestra"},
      {dialog.BtnExit, "E&xit", "Chiude questa sessione"},
  };
  for (const auto& row : buttons) {
    EXPECT_EQ(row.button->text(), QString::fromLatin1(row.caption));
    EXPECT_EQ(row.button->statusTip(), QString::fromLatin1(row.hint)) << row.caption;
    // The hints belong in the status tip; none of these buttons may also show a pop-up tip.
    EXPECT_TRUE(row.button->toolTip().isEmpty());
  }
  EXPECT_TRUE(dialog.BtnSalva->isDefault());
  EXPECT_TRUE(dialog.BtnExit->font().bold());

  // Each label on its field's line, in the field's group, in the order of the keys.
  const QStringList labels = {"Spazio tra righe X", "Spazio tra righe Y", "Definizione X",
                              "Definizione Y",      "Grandezza",          "Posizione X",
                              "Posizione Y",        "Prospettiva"};
  // Labels and fields are parallel lists: the same index means the same setting. The first four
  // belong to "Definizione", the last four to "Immagine".
  const auto fields = dialog.number_fields;
  for (int i = 0; i < 8; ++i) {
    const QLabel* label = dialog.number_labels[i];
    EXPECT_EQ(label->text(), labels[i]);
    EXPECT_EQ(label->parentWidget(), fields[i]->parentWidget());
    EXPECT_EQ(label->geometry().center().y(), fields[i]->geometry().center().y()) << i;
    // Both positions are relative to the same group box, as the parent check above shows, so they
    // can be compared as they are.
    EXPECT_LT(label->geometry().right(), fields[i]->x());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(fields[i]->parentWidget(), i < 4 ? dialog.definizione_group : dialog.immagine_group);
  }

  // Starts and ends with BtnSalva, so that the step from the last control back to the first is
  // checked as well: 15 entries make 14 steps.
  const QList<QWidget*> order = {
      dialog.BtnSalva,         dialog.BtnSuperficie,    dialog.BtnPerimetro,
      dialog.BtnSfondo,        dialog.number_fields[0], dialog.number_fields[1],
      dialog.number_fields[2], dialog.number_fields[3], dialog.number_fields[4],
      dialog.number_fields[5], dialog.number_fields[6], dialog.number_fields[7],
      dialog.BtnDefault,       dialog.BtnExit,          dialog.BtnSalva};
  for (int i = 0; i + 1 < order.size(); ++i) {
    // Qt's focus chain also holds widgets that take no focus, such as labels, so those are passed
    // over until the next real tab stop.
    QWidget* next = order[i]->nextInFocusChain();
    while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
    EXPECT_EQ(next, order[i + 1]) << "after tab stop " << i;
  }
}

// Each label's text starts at its left edge in its group (12 or 33 in "Definizione", 36 to 40
// in "Immagine") and ends before its field.
TEST_F(OptionsDialog, LabelsStandAtTheirLeftEdges) {
  vorta::OptionsDialog& dialog = Open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // In the order of number_labels, measured from the left edge of the group box.
  const int lefts[8] = {12, 12, 33, 33, 40, 36, 36, 38};
  for (int i = 0; i < 8; ++i) {
    QLabel* label = dialog.number_labels[i];
    SCOPED_TRACE(label->text().toStdString());
    const QImage image = label->grab().toImage();
    // -1 marks that no dark pixel has been found yet.
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
      for (int y = 0; y < image.height(); ++y) {
        // Grey values below 96 count as text; the pale pixels of smoothed letter edges do not.
        // Columns run from left to right, so first is set once and last moves on with each column
        // that has ink. One dark pixel settles a column, hence the break.
        if (qGray(image.pixel(x, y)) < 96) {
          if (first < 0) first = x;
          last = x;
          break;
        }
      }
    }
    ASSERT_GE(first, 0) << "no text drawn";
    // A letter's side bearing may leave its first column blank.
    EXPECT_GE(label->x() + first, lefts[i]);
    // Together with the line above this allows one blank column: a label meant for 12 may show its
    // first ink at 12 or 13.
    EXPECT_LE(label->x() + first, lefts[i] + 1);
    // Leaves at least one free column: with a field at x = 120 the last ink may stand at 118.
    EXPECT_LT(label->x() + last, dialog.number_fields[i]->x() - 1);
  }
}

TEST_F(OptionsDialog, DefaultThenExitLeavesTheFileUntouched) {
  // Other sections, letter case and line ends of the file's own.
  WriteIni(kStoredOptions + QStringList{QStringLiteral("memoria=0")});
  // Taken before Start, so a write by the main window itself would show up as a difference too.
  const std::string before = ReadIni();
  Start();
  FromMainWindow([](vorta::OptionsDialog& dialog) {
    EXPECT_EQ(FieldTexts(dialog), kStoredTexts);
    // Changes what the dialog shows and holds; the file is compared after the exit to prove that
    // nothing went further.
    dialog.BtnDefault->click();
    EXPECT_EQ(FieldTexts(dialog), kDefaultTexts);
    EXPECT_EQ(dialog.BackgroundColour(), kButtonFaceColour);
    EXPECT_EQ(dialog.swatch_shape->Fill(), QColor(0, 0, 0));
    dialog.BtnExit->click();
  });
  EXPECT_EQ(ReadIni(), before);
  // The next opening shows the stored values again.
  FromMainWindow([](vorta::OptionsDialog& dialog) {
    // The defaults loaded last time must not survive in the dialog: it has to read the file again
    // at each opening.
    EXPECT_EQ(FieldTexts(dialog), kStoredTexts);
    EXPECT_EQ(dialog.SurfaceColour(), 0xFF00u);
    dialog.BtnExit->click();
  });
  EXPECT_EQ(ReadIni(), before);
}

TEST_F(OptionsDialog, DefaultThenSalvaWritesTheDefaultsInPlace) {
  // These options already stand in the order of the default section. Replacing each value in place
  // therefore gives exactly that section, followed by the untouched [FUNZIONI] lines.
  WriteIni(kStoredOptions);
  vorta::OptionsDialog& dialog = Open();
  dialog.BtnDefault->click();
  dialog.BtnSalva->click();
  // The fixture still owns the closed dialog, so its state and result can be read after the save.
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The keys are replaced where they stand; the other lines stay.
  EXPECT_EQ(ReadIni(), std::string(kDefaultOptionsSection) + "[FUNZIONI]\r\nFunMem=3\r\n");
  EXPECT_TRUE(messages_.texts.isEmpty());
}

// In a new file the keys stand in the order they were written.
TEST_F(OptionsDialog, SalvaWritesTheKeysInTheirOrderIntoANewFile) {
  // There is no settings file yet and nothing is changed, so the shown defaults are what gets
  // written.
  Open().BtnSalva->click();
  EXPECT_EQ(ReadIni(), kDefaultOptionsSection);
}

// Each colour button opens the chooser preset to its part's colour and changes only that part.
struct ColourCase : NamedCase<ColourCase> {
  // Pointers to members, because the cases are built before there is a dialog; each test applies
  // them to its own one with .*.
  QPushButton* vorta::OptionsDialog::*button;
  uint32_t (vorta::OptionsDialog::*colour)() const;
  // The key as it stands in the file, without the equals sign, which the test adds.
  const char* key;
};

class ChooseColour : public OptionsDialog, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ChooseColour, ConfirmedColourReplacesOnlyItsPart) {
  const ColourCase& c = GetParam();
  // The three stored colours all differ, from each other and from the defaults, so a button that
  // reached the wrong part would be noticed.
  WriteIni(kStoredOptions);
  vorta::OptionsDialog& dialog = Open();
  // Read before the click, as the values that the two other parts must still have afterwards.
  const uint32_t surface = dialog.SurfaceColour(), perimeter = dialog.PerimeterColour(),
                 background = dialog.BackgroundColour();
  const QColor before = ToQColor((dialog.*c.colour)(), QApplication::palette());
  // Three different bytes, so that a swap of red and blue cannot pass: red 0x12, green 0x34 and
  // blue 0x56 are held as 0x563412, which the file shows as 5649426.
  colours_.answers = {QColor(0x12, 0x34, 0x56)};
  (dialog.*c.button)->click();
  ASSERT_EQ(colours_.presets.size(), 1);
  EXPECT_EQ(colours_.presets.first(), before);
  EXPECT_EQ((dialog.*c.colour)(), 0x563412u);
  // Pairs each getter with its earlier value and skips the one under test, whose value has just
  // changed.
  for (auto [getter, old] : {std::pair{&vorta::OptionsDialog::SurfaceColour, surface},
                             std::pair{&vorta::OptionsDialog::PerimeterColour, perimeter},
                             std::pair{&vorta::OptionsDialog::BackgroundColour, background}}) {
    if (getter != c.colour) {
      EXPECT_EQ((dialog.*getter)(), old);
    }
  }
  // Picks the place where this part is visible: the shape's fill, its outline or the panel behind
  // it.
  const QColor shown = c.colour == &vorta::OptionsDialog::SurfaceColour
                           ? dialog.swatch_shape->Fill()
                       : c.colour == &vorta::OptionsDialog::PerimeterColour
                           ? dialog.swatch_shape->Outline()
                           : dialog.PanelColor->palette().color(QPalette::Window);
  EXPECT_EQ(shown, QColor(0x12, 0x34, 0x56));
  dialog.BtnSalva->click();
  // The line ends on both sides make this match a whole line. The value is written in decimal,
  // even where the file held $FF00 before.
  EXPECT_THAT(ReadIni(), ::testing::HasSubstr(std::string("\r\n") + c.key + "=5649426\r\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Parts, ChooseColour,
    ::testing::Values(ColourCase{"Superficie", &vorta::OptionsDialog::BtnSuperficie,
                                 &vorta::OptionsDialog::SurfaceColour, "Colore Superficie"},
                      ColourCase{"Perimetro", &vorta::OptionsDialog::BtnPerimetro,
                                 &vorta::OptionsDialog::PerimeterColour, "Colore Perimetro"},
                      ColourCase{"Sfondo", &vorta::OptionsDialog::BtnSfondo,
                                 &vorta::OptionsDialog::BackgroundColour, "Colore Sfondo"}),
    CaseName());

TEST_F(OptionsDialog, ConfirmingTheButtonFaceBackgroundStoresItsPlainColour) {
  // With no settings file the background starts as the system colour, which this test needs.
  vorta::OptionsDialog& dialog = Open();
  // The system colour is preset as the colour it stands for; the user confirms it unchanged.
  colours_.answers = {ButtonFace()};
  dialog.BtnSfondo->click();
  ASSERT_EQ(colours_.presets.size(), 1);
  EXPECT_EQ(colours_.presets.first(), ButtonFace());
  const QRgb face = ButtonFace().rgb();
  // Packs the bytes with red lowest, as the file holds them. A face of 240, 240, 240 gives
  // 0xF0F0F0, or 15790320.
  const uint32_t plain = static_cast<uint32_t>(qRed(face)) |
                         static_cast<uint32_t>(qGreen(face)) << 8 |
                         static_cast<uint32_t>(qBlue(face)) << 16;
  // From here on the background is a fixed colour and no longer the number that stands for the
  // button face.
  EXPECT_EQ(dialog.BackgroundColour(), plain);
  dialog.BtnSalva->click();
  EXPECT_THAT(ReadIni(),
              ::testing::HasSubstr("\r\nColore Sfondo=" + std::to_string(plain) + "\r\n"));
}

TEST_F(OptionsDialog, CancellingTheChooserLeavesTheSwatch) {
  vorta::OptionsDialog& dialog = Open();
  // One cancel for each of the three buttons clicked below; a further opening would fail the test.
  colours_.answers = {std::nullopt, std::nullopt, std::nullopt};
  for (QPushButton* button : {dialog.BtnSuperficie, dialog.BtnPerimetro, dialog.BtnSfondo}) {
    button->click();
  }
  // In the order of the clicks. Each preset is still the default, since the cancelled choosers
  // before it changed nothing.
  EXPECT_EQ(colours_.presets, (QList<QColor>{QColor(0, 0, 0), QColor(255, 0, 0), ButtonFace()}));
  ExpectDefaultSwatch(dialog);
  dialog.BtnSalva->click();
  // The system colour survives a cancel as its own number, written as a signed 32-bit value:
  // 0x8000000F is -2147483633. Confirming the same colour, as in the test before, would have
  // stored a plain one.
  EXPECT_THAT(ReadIni(), ::testing::HasSubstr("\r\nColore Sfondo=-2147483633\r\n"));
}

// Enter in a field presses "&Salva"; Escape leaves the dialog like "E&xit".
struct KeyCase : NamedCase<KeyCase> {
  Qt::Key key;
  // Sets both expectations: Accepted with the new value in the file, or Rejected without it.
  bool saves;
};

class KeyInAField : public OptionsDialog, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyInAField, ClosesTheDialog) {
  vorta::OptionsDialog& dialog = Open();
  // 70 differs from the default 50, so the file shows whether the typed value was stored.
  Type(dialog.NumberField(kKeyGrandezza), QStringLiteral("70"));
  // The key goes to the field and not to the dialog, so it also proves that the field lets Enter
  // and Escape through.
  QTest::keyClick(dialog.NumberField(kKeyGrandezza), GetParam().key);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), GetParam().saves ? QDialog::Accepted : QDialog::Rejected);
  // One comparison serves both cases: the line has to be there after Enter and must be missing
  // after Escape.
  EXPECT_EQ(ReadIni().find("\r\nGrandezza=70\r\n") != std::string::npos, GetParam().saves);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyInAField,
                         ::testing::Values(KeyCase{"EnterSaves", Qt::Key_Return, true},
                                           KeyCase{"EscapeWritesNothing", Qt::Key_Escape, false}),
                         CaseName());

// A focused button takes Enter itself: the colour button opens the chooser, nothing is saved.
TEST_F(OptionsDialog, EnterOnAColourButtonPressesThatButton) {
  vorta::OptionsDialog& dialog = Open();
  colours_.answers = {std::nullopt};
  // The focus has to be set first, because it decides which button Enter presses.
  dialog.BtnSfondo->setFocus();
  QTest::keyClick(dialog.BtnSfondo, Qt::Key_Return);
  EXPECT_EQ(colours_.presets.size(), 1);
  // Enter on "&Salva" would have closed the dialog, so its staying open shows that the default
  // button was not pressed.
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(QFile::exists(IniPath()));
}

TEST_F(OptionsDialog, CloseBoxWritesNothing) {
  vorta::OptionsDialog& dialog = Open();
  Type(dialog.NumberField(kKeyGrandezza), QStringLiteral("70"));
  // close() returns true when the widget accepted the closing, so the dialog must not hold the
  // user back over unsaved input.
  EXPECT_TRUE(dialog.close());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(QFile::exists(IniPath()));
}

TEST_F(OptionsDialog, LettersAreSavedExactlyAsTypedAndJudgedByTheReload) {
  Start();
  FromMainWindow([this](vorta::OptionsDialog& dialog) {
    // Three texts that are no numbers, typed in another order than the file's: the later message
    // has to name SpazioX, typed last but written first.
    Type(dialog.NumberField(kKeyGrandezza), QStringLiteral("abc"));
    Type(dialog.NumberField(kKeyPosizioneX), QString());
    Type(dialog.NumberField(kKeySpazioX), QStringLiteral("  Zero,1"));
    dialog.BtnSalva->click();
  });
  // The save must take all three texts as they are; the dialog itself judges none of them.
  const std::string stored = ReadIni();
  EXPECT_THAT(stored, ::testing::HasSubstr("\r\nGrandezza=abc\r\n"));
  EXPECT_THAT(stored, ::testing::HasSubstr("\r\nPosizioneX=\r\n"));
  EXPECT_THAT(stored, ::testing::HasSubstr("\r\nSpazioX=  Zero,1\r\n"));
  // The reload stops at the first text that is not a number, and nothing is drawn.
  ASSERT_EQ(messages_.texts.size(), 1);
  // The blanks in front of the text are kept in the file but are gone from the message.
  EXPECT_EQ(messages_.texts.first(),
            QStringLiteral("'Zero,1' is not a valid floating point value"));
}

// A paste of several lines keeps its first line: no line end reaches the settings file.
TEST_F(OptionsDialog, APasteOfSeveralLinesKeepsTheFirst) {
  vorta::OptionsDialog& dialog = Open();
  QLineEdit* field = dialog.NumberField(kKeySpazioX);
  field->selectAll();
  // Inserting over the selection replaces the old text as a paste would. Written out whole, these
  // lines would open another section and add a second SpazioX.
  field->insert(QStringLiteral("0,5\r\n[PRINCIPALE]\r\nWidth=5\r\nSpazioX=9"));
  EXPECT_EQ(field->text(), QStringLiteral("0,5"));
  QLineEdit* other = dialog.NumberField(kKeySpazioY);
  // The same rule for a text set by code, here with a bare line feed and a null character behind
  // it.
  other->setText(QStringLiteral("0,2\nX") + QChar(0) + QStringLiteral("Y"));
  EXPECT_EQ(other->text(), QStringLiteral("0,2"));
  dialog.BtnSalva->click();
  const std::string stored = ReadIni();
  // Both keys are matched in one piece, so nothing can stand between them.
  EXPECT_THAT(stored, ::testing::HasSubstr("\r\nSpazioX=0,5\r\nSpazioY=0,2\r\n"));
  EXPECT_THAT(stored, ::testing::Not(::testing::HasSubstr("PRINCIPALE")));
  EXPECT_TRUE(messages_.texts.isEmpty()) << messages_.texts.join(u'|').toStdString();
}

TEST_F(OptionsDialog, ExitStillReloadsAndDraws) {
  MainWindow& form = Start();
  // Clears the drawing made at the start, so that a picture found at the end can come only from
  // the reload after the dialog.
  form.BtnCancellaClick();
  ASSERT_FALSE(form.picture->HasPicture());
  FromMainWindow([this](vorta::OptionsDialog& dialog) {
    // Another formula chosen meanwhile: the reload after the dialog takes it.
    WriteIni({QStringLiteral("[FUNZIONI]"), QStringLiteral("FunMem=1"),
              QStringLiteral("FunMemForm= Z = 2*Sin(X)+Sin(Y)")});
    // The file was changed after the dialog had read it. Leaving with "E&xit" must not write the
    // dialog's values over it.
    dialog.BtnExit->click();
  });
  EXPECT_TRUE(form.picture->HasPicture());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Vorta: Z = 2*Sin(X)+Sin(Y)"));
  // The new selection has to reach the settings in memory as well as the caption.
  EXPECT_EQ(form.Settings().FunMem, 1);
  EXPECT_TRUE(messages_.texts.isEmpty());
}

// The dialog writes no formula key: a formula typed and drawn before it is drawn again after it,
// however the dialog was left.
TEST_F(OptionsDialog, TheTypedFormulaIsKeptAndDrawnAgain) {
  // The file selects another formula than the one typed below, so a reload that dropped the typed
  // text would show in the caption and the drawing.
  WriteIni({QStringLiteral("[FUNZIONI]"), QStringLiteral("FunMem=1"),
            QStringLiteral("FunMemForm= Z = 2*Sin(X)+Sin(Y)")});
  MainWindow& form = Start();
  form.BtnEditaClick();
  form.formula_field->setText(QStringLiteral("cos(x*y)*x"));
  QTest::keyClick(form.formula_field, Qt::Key_Return);
  // The reference for both rounds, taken after Return has drawn the typed formula.
  const QImage typed_drawing = form.picture->Picture();
  // Leaves by Escape first and then by a save. The file has no plot options, so the save writes
  // the defaults that were in use already, and the drawing must stay the same to the pixel.
  for (const bool save : {false, true}) {
    FromMainWindow([save](vorta::OptionsDialog& dialog) {
      if (save) {
        dialog.BtnSalva->click();
      } else {
        QTest::keyClick(&dialog, Qt::Key_Escape);
      }
    });
    EXPECT_EQ(form.formula_field->text(), QStringLiteral("COS(X*Y)*X"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vorta: Z = COS(X*Y)*X [utente]"));
    EXPECT_EQ(form.picture->Picture(), typed_drawing);
  }
  EXPECT_TRUE(messages_.texts.isEmpty()) << messages_.texts.join(u'|').toStdString();
}

TEST_F(OptionsDialog, Grandezza100DoublesTheDistanceFromTheOrigin) {
  WriteIni(FlatProbeSettings(QStringLiteral("50")));
  MainWindow& form = Start();
  ASSERT_TRUE(form.picture->HasPicture());
  // Holds no value when the marks cannot be found in the picture, so it is checked before use.
  const std::optional<FlatProbePoints> at50 = FindFlatProbePoints(form.picture->Picture());
  ASSERT_TRUE(at50);
  // One unit of X is 50 pixels across, and its tilt lowers the point by 10.
  EXPECT_EQ(at50->x_one - at50->origin, QPoint(50, 10));
  // The point at minus one lies as far on the other side, which shows that the scale is even
  // around the origin.
  EXPECT_EQ(at50->origin - at50->minus_one, QPoint(50, 10));

  FromMainWindow([this](vorta::OptionsDialog& dialog) {
    EXPECT_EQ(dialog.NumberField(kKeyGrandezza)->text(), QStringLiteral("50"));
    Type(dialog.NumberField(kKeyGrandezza), QStringLiteral("100"));
    dialog.BtnSalva->click();
  });
  EXPECT_THAT(ReadIni(), ::testing::HasSubstr("\r\nGrandezza=100\r\n"));
  // An exact comparison is fine here, as a float holds 100 without rounding.
  EXPECT_EQ(form.Settings().Grandezza, 100.0f);
  const std::optional<FlatProbePoints> at100 = FindFlatProbePoints(form.picture->Picture());
  ASSERT_TRUE(at100);
  // The origin must stay where it was: the size stretches the drawing around that point. The
  // distance (50, 10) then becomes (100, 20).
  EXPECT_EQ(at100->origin, at50->origin);
  EXPECT_EQ(at100->x_one - at100->origin, 2 * (at50->x_one - at50->origin));
  EXPECT_EQ(at100->origin - at100->minus_one, QPoint(100, 20));
}

TEST_F(OptionsDialog, WriteFailureKeepsTheDialogOpen) {
  MainWindow& form = Start();
  FromMainWindow([this](vorta::OptionsDialog& dialog) {
    // The program directory has gone: nothing can be written, whoever runs the test.
    ASSERT_TRUE(QDir(DirPath()).removeRecursively());
    // The main window and the dialog have already read their settings, so the save is the first
    // step here that needs the directory.
    dialog.BtnSalva->click();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages_.texts.size(), 1);
    EXPECT_EQ(messages_.texts.first(), QStringLiteral("Unable to write to ") + IniPath());
    // Leaving without a save writes nothing, so it has to work without the directory as well.
    dialog.BtnExit->click();
    EXPECT_FALSE(dialog.isVisible());
  });
  // Still the one message from the save: the reload after the dialog finds no file and must not
  // complain about it.
  EXPECT_EQ(messages_.texts.size(), 1);
  EXPECT_TRUE(form.picture->HasPicture());
}

}  // namespace
}  // namespace vorta::test
