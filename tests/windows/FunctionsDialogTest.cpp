// The Functions dialog, driven by keys and clicks: the two lists, the choice stored in the
// settings, removals, the nested New formula dialog and file errors, on the dialog alone as the
// main window makes it; and, opened from the main window's "&Funzioni...", what the window draws
// afterwards.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <QDir>
#include <QListWidget>
#include <QPushButton>

#include "DialogSteps.h"
#include "formula/BuiltinCatalogue.h"
#include "support/CaseName.h"
#include "support/NamedCasePrinter.h"
#include "support/TempDir.h"
#include "support/VortaFixture.h"
#include "widgets/CapsLineEdit.h"
#include "widgets/DrawingSurfaces.h"
#include "windows/FunctionsDialog.h"
#include "windows/NewFormulaDialog.h"

namespace vorta::test {
namespace {

using ::testing::HasSubstr;

// RemovingTheOnlyFormula compares this with the question asked character for character, so the
// lone carriage return between the two lines has to stay as the dialog sends it.
const QString kRemovalQuestion =
    QStringLiteral("ATTENZIONE!\rRimuovere dall'archivio utente, la funzione selezionata?");

// The fixture has the same name as the class under test and hides it in here, so the dialog itself
// is written vorta::FunctionsDialog throughout.
class FunctionsDialog : public VortaFixture {
 protected:
  // The settings file's identity: a write replaces the file, so it changes.
  ino_t IniInode() const {
    // The keyword struct is needed because the function stat hides the type of the same name.
    struct stat status;
    // A missing file gives 0, and two missing files would compare equal. Tests that compare two
    // values therefore write the settings file before the first call.
    return stat(IniPath().toLocal8Bit().constData(), &status) == 0 ? status.st_ino : 0;
  }
  // Opens the dialog alone on the test's program folder, as "&Funzioni..." makes it, and runs
  // the steps on the dialogs that open.
  void OpenFunctions(std::initializer_list<ModalDriver::Step> steps) {
    // The steps are queued before exec(), which returns only when the dialog has closed. The last
    // step for each dialog therefore has to close it, by a button, Escape or close().
    ModalDriver driver;
    for (const ModalDriver::Step& step : steps) driver.Then(step);
    vorta::FunctionsDialog dialog(DirPath().toStdString(), messages_);
    dialog.exec();
    // A step left over means its dialog never opened. Without this check the expectations inside
    // that step would be skipped and the test would still pass.
    EXPECT_EQ(driver.Pending(), 0);
  }
  // Clicks "&Funzioni..." on the started main window and runs the steps on the dialogs that open.
  void ClickFunzioni(std::initializer_list<ModalDriver::Step> steps) {
    // This needs form_, so callers run Start() first. Unlike OpenFunctions it goes through the
    // button's handler, so what the main window does after the dialog closes has also happened
    // when it returns.
    ModalDriver driver;
    for (const ModalDriver::Step& step : steps) driver.Then(step);
    form_->BtnFunzioni->click();
    EXPECT_EQ(driver.Pending(), 0);
  }
  // Gives a step for this dialog: another modal window in its place is a failure and is closed.
  // Steps may capture the test's locals by reference, since they run before OpenFunctions or
  // ClickFunzioni returns.
  static ModalDriver::Step Functions(std::function<void(vorta::FunctionsDialog&)> step) {
    return On<vorta::FunctionsDialog>(std::move(step));
  }
};

// A folder under the archive's name is reported with the file error; the dialog still opens, the
// own list empty, the built-ins there.
TEST_F(FunctionsDialog, AnArchiveThatIsNoFileIsReportedAndTheDialogOpens) {
  // A directory under the archive's own name exists but cannot be read as a file, which gives a
  // read error whatever rights the user running the test has.
  ASSERT_TRUE(QDir().mkpath(DatPath()));
  OpenFunctions({Functions([this](vorta::FunctionsDialog& d) {
    // The message is already there when the first step runs, so the archive was read before the
    // dialog took input. The check is fatal because first() must not be called on an empty list.
    ASSERT_EQ(messages_.texts.size(), 1);
    EXPECT_EQ(messages_.texts.first(), QStringLiteral("Unable to read ") + DatPath() +
                                           QStringLiteral(": not a regular file"));
    EXPECT_EQ(d.builtin_list->count(), 42);
    EXPECT_EQ(d.user_list->count(), 0);
    EXPECT_FALSE(QApplication::overrideCursor());
    Press(Qt::Key_Escape);
  })});
  EXPECT_TRUE(QFileInfo(DatPath()).isDir());
}

// With neither file present the dialog falls back to the first built-in and an empty own list.
// Looking and leaving by Escape must not create either file.
TEST_F(FunctionsDialog, FirstOpeningWithoutFiles) {
  OpenFunctions({Functions([](vorta::FunctionsDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Funzioni"));
    ASSERT_EQ(d.builtin_list->count(), 42);
    // The order matters as well as the texts, because the row number is what gets stored as
    // FunMem. The fatal count check above keeps item(i) from returning null here.
    for (int i = 0; i < 42; ++i) {
      EXPECT_EQ(d.builtin_list->item(i)->text().toStdString(), BuiltinTexts()[i]);
    }
    EXPECT_EQ(SelectedRow(*d.builtin_list), 0);
    EXPECT_EQ(d.user_list->count(), 0);
    EXPECT_FALSE(d.BtnRimuovi->isEnabled());
    EXPECT_TRUE(d.BtnMostra->isDefault());
    EXPECT_EQ(QApplication::focusWidget(), d.BtnMostra);
    EXPECT_FALSE(QApplication::overrideCursor());
    Press(Qt::Key_Escape);
  })});
  EXPECT_FALSE(QFile::exists(IniPath()));
  EXPECT_FALSE(QFile::exists(DatPath()));
}

// "&Mostra" in each way a person gives it, on a built-in and on an own formula.
enum class Way { kButton, kEnter, kDoubleClick, kKeysOnly };

// One choice and the settings it must leave. Rows count from 0 while the own list's labels count
// from 1, so row 2 of the user list is the item labelled [03].
struct ShowCase : NamedCase<ShowCase> {
  bool own;  // in the user list
  int row;
  Way way;
  // What follows the section line, in file order. Memoria is 1 for a built-in and 0 for an own
  // formula.
  const char* ini;
};

class ShowingAFormula : public FunctionsDialog, public ::testing::WithParamInterface<ShowCase> {};

// The whole file is compared, so an extra key, another order or a different line ending fails as
// surely as a wrong value.
TEST_P(ShowingAFormula, StoresItsKeysInOrder) {
  const ShowCase& c = GetParam();
  WriteDat("X*Y\r\nX+Y\r\nSIN(X)\r\n");
  OpenFunctions({Functions([&c](vorta::FunctionsDialog& d) {
    QListWidget& list = c.own ? *d.user_list : *d.builtin_list;
    switch (c.way) {
      case Way::kButton:
        ClickItem(list, c.row);
        d.BtnMostra->click();
        break;
      case Way::kEnter:
        ClickItem(list, c.row);
        // Return goes to whichever widget has the focus after the click on the item, not straight
        // to the button.
        Press(Qt::Key_Return);
        break;
      case Way::kDoubleClick:
        DoubleClickItem(list, c.row);
        break;
      // No mouse at all. Own row 2 takes four Tabs and three Downs, from no selection to rows 0, 1
      // and 2; built-in row 1 takes three Tabs and one Down, since row 0 is already selected.
      case Way::kKeysOnly:
        // From "&Mostra": "E&xit", "&Nuova" ("&Rimuovi" is off), the built-in list, the own list.
        for (int i = 0; i < (c.own ? 4 : 3); ++i) Press(Qt::Key_Tab);
        // The built-in list starts on its stored item, the own list on none.
        for (int i = c.own ? -1 : 0; i < c.row; ++i) Press(Qt::Key_Down);
        Press(Qt::Key_Return);
        break;
    }
  })});
  EXPECT_EQ(ReadIni(), std::string("[FUNZIONI]\r\n") + c.ini);
  EXPECT_TRUE(messages_.texts.isEmpty()) << messages_.texts.join('|').toStdString();
}

// X*Y is both built-in row 4 and the first own formula of this test, so the text alone does not
// tell the lists apart; Memoria does. The button and Enter cases for that row must store identical
// settings.
INSTANTIATE_TEST_SUITE_P(
    Ways, ShowingAFormula,
    ::testing::Values(ShowCase{"BuiltinFiveByButton", false, 4, Way::kButton,
                               "FunMem=4\r\nFunMemForm= Z = X*Y\r\nMemoria=1\r\n"},
                      ShowCase{"BuiltinFiveByEnter", false, 4, Way::kEnter,
                               "FunMem=4\r\nFunMemForm= Z = X*Y\r\nMemoria=1\r\n"},
                      ShowCase{"BuiltinByDoubleClick", false, 40, Way::kDoubleClick,
                               "FunMem=40\r\nFunMemForm= Z = (COS(Y)+SIN(X))*X\r\nMemoria=1\r\n"},
                      ShowCase{"OwnThirdByButton", true, 2, Way::kButton,
                               "FunMem=2\r\nFunMemForm= Z = SIN(X)\r\nMemoria=0\r\n"},
                      ShowCase{"OwnThirdByDoubleClick", true, 2, Way::kDoubleClick,
                               "FunMem=2\r\nFunMemForm= Z = SIN(X)\r\nMemoria=0\r\n"},
                      ShowCase{"OwnThirdByKeysOnly", true, 2, Way::kKeysOnly,
                               "FunMem=2\r\nFunMemForm= Z = SIN(X)\r\nMemoria=0\r\n"},
                      ShowCase{"BuiltinSecondByKeysOnly", false, 1, Way::kKeysOnly,
                               "FunMem=1\r\nFunMemForm= Z = 2*Sin(X)+Sin(Y)\r\nMemoria=1\r\n"}),
    CaseName());

// The main window draws the formula chosen, titled as a built-in or as the user's own.
TEST_F(FunctionsDialog, MainWindowDrawsTheChosenFormula) {
  // Both choices are made in one running window, so the second also shows that an own formula
  // replaces a built-in one.
  const struct {
    bool own;
    int row;
    const char* caption;
  } cases[] = {{false, 40, "Vorta: Z = (COS(Y)+SIN(X))*X"},
               {true, 2, "Vorta: Z = SIN(X) [utente]"}};
  WriteDat("X*Y\r\nX+Y\r\nSIN(X)\r\n");
  MainWindow& form = Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    // Clearing the picture first makes HasPicture below proof of a new drawing; otherwise the
    // picture of the previous formula would satisfy it.
    form.BtnCancellaClick();
    ClickFunzioni({Functions([&c](vorta::FunctionsDialog& d) {
      DoubleClickItem(c.own ? *d.user_list : *d.builtin_list, c.row);
    })});
    EXPECT_EQ(form.windowTitle(), QString::fromLatin1(c.caption));
    EXPECT_TRUE(form.picture->HasPicture());
  }
  EXPECT_TRUE(messages_.texts.isEmpty()) << messages_.texts.join('|').toStdString();
}

// The button is clicked with the selection the dialog opened on, the built-in Z = 1 already shown.
// The choice is still written to the settings, but the cleared picture stays empty because the
// formula did not change.
TEST_F(FunctionsDialog, ChoosingTheShownFormulaDrawsNothing) {
  MainWindow& form = Start();
  form.BtnCancellaClick();
  ClickFunzioni({Functions([](vorta::FunctionsDialog& d) { d.BtnMostra->click(); })});
  EXPECT_THAT(ReadIni(), HasSubstr("FunMemForm= Z = 1\r\n"));
  EXPECT_FALSE(form.picture->HasPicture());
}

TEST_F(FunctionsDialog, StoredCaptionLongerThanTheRememberedPartAlwaysDraws) {
  // The blanks push the final +1 beyond the part of the caption that is remembered for comparison.
  // The window therefore draws again even though Exit chose nothing, unlike the test above.
  WriteIni({QStringLiteral("[FUNZIONI]"),
            QStringLiteral("FunMemForm= Z = 1") + QString(110, ' ') + QStringLiteral("+1")});
  MainWindow& form = Start();
  form.BtnCancellaClick();
  ClickFunzioni({Functions([](vorta::FunctionsDialog& d) { d.BtnExit->click(); })});
  EXPECT_TRUE(form.picture->HasPicture());
}

// The stored index counts from 0, so FunMem=2 selects the item labelled [03]. Memoria=0 sends it
// to the own list, and a selection there is what turns the removal button on.
TEST_F(FunctionsDialog, ReopeningSelectsTheStoredOwnFormula) {
  WriteDat("X*Y\r\nX+Y\r\nSIN(X)\r\n");
  WriteIni({QStringLiteral("[FUNZIONI]"), QStringLiteral("FunMem=2"),
            QStringLiteral("FunMemForm= Z = SIN(X)"), QStringLiteral("Memoria=0")});
  OpenFunctions({Functions([](vorta::FunctionsDialog& d) {
    EXPECT_EQ(SelectedRow(*d.user_list), 2);
    EXPECT_EQ(SelectedRow(*d.builtin_list), -1);
    EXPECT_TRUE(d.BtnRimuovi->isEnabled());
    EXPECT_EQ(d.user_list->item(2)->text(), QStringLiteral("[03] Z = SIN(X)"));
    d.BtnExit->click();
  })});
}

// Leaving without "&Mostra" and without a removal writes nothing at all.
class Leaving : public FunctionsDialog, public ::testing::WithParamInterface<const char*> {};

// The file holds an unrelated key and no FunMemForm. Comparing the bytes catches a changed file,
// and comparing the inode catches one rewritten with the same content.
TEST_P(Leaving, LeavesTheSettingsFileUntouched) {
  WriteDat("X*Y\r\n");
  WriteIni({QStringLiteral("[OPZIONI]"), QStringLiteral("Grandezza=40"),
            QStringLiteral("[FUNZIONI]"), QStringLiteral("FunMem=0"), QStringLiteral("Memoria=0")});
  const std::string before = ReadIni();
  const ino_t inode = IniInode();
  // A std::string makes the comparisons below compare text; with the raw parameter they would
  // compare pointers.
  const std::string way = GetParam();
  OpenFunctions({Functions([&way](vorta::FunctionsDialog& d) {
    ClickItem(*d.builtin_list, 7);  // a new choice, not kept
    if (way == "Exit") d.BtnExit->click();
    if (way == "Escape") Press(Qt::Key_Escape);
    if (way == "CloseBox") d.close();
  })});
  EXPECT_EQ(ReadIni(), before);
  EXPECT_EQ(IniInode(), inode);
}

// Each value needs its own if line in the step above, otherwise nothing there closes the dialog.
INSTANTIATE_TEST_SUITE_P(Ways, Leaving, ::testing::Values("Exit", "Escape", "CloseBox"),
                         CaseName());

// The archive has two formulas, so index 7 is outside it. With nothing selected the button still
// closes the dialog, but there is no choice to store and FunMem=7 stays in the file.
TEST_F(FunctionsDialog, StoredIndexOutsideItsListSelectsNothingAndStoresNothing) {
  WriteDat("X*Y\r\nX+Y\r\n");
  WriteIni({QStringLiteral("[FUNZIONI]"), QStringLiteral("FunMem=7"), QStringLiteral("Memoria=0")});
  const ino_t inode = IniInode();
  OpenFunctions({Functions([](vorta::FunctionsDialog& d) {
    EXPECT_EQ(SelectedRow(*d.builtin_list), -1);
    EXPECT_EQ(SelectedRow(*d.user_list), -1);
    EXPECT_FALSE(d.BtnRimuovi->isEnabled());
    d.BtnMostra->click();
    EXPECT_FALSE(d.isVisible());
  })});
  EXPECT_EQ(IniInode(), inode);
}

TEST_F(FunctionsDialog, OneSelectionAcrossBothLists) {
  WriteDat("X*Y\r\nX+Y\r\n");
  OpenFunctions({Functions([](vorta::FunctionsDialog& d) {
    ClickItem(*d.user_list, 1);
    EXPECT_EQ(SelectedRow(*d.builtin_list), -1);
    EXPECT_TRUE(d.BtnRimuovi->isEnabled());
    // Back to the built-in list by keys: its first arrow selects its first item.
    d.builtin_list->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Down);
    EXPECT_EQ(SelectedRow(*d.builtin_list), 0);
    EXPECT_EQ(SelectedRow(*d.user_list), -1);
    EXPECT_FALSE(d.BtnRimuovi->isEnabled());
    // The first Down only selected row 0, where the focus frame already was. From then on an arrow
    // moves the selection, here from 0 to 1.
    Press(Qt::Key_Down);
    EXPECT_EQ(SelectedRow(*d.builtin_list), 1);
    d.BtnExit->click();
  })});
}

// Home, End, PageUp and PageDown select where they land and run the list's choice handler (the
// other list cleared, "&Rimuovi" following the list), with or without a selection before.
enum class Before { kNothing, kOtherList, kSameList };

// One key in one list from one starting state. The field own picks the list under test and is also
// the expected state of the removal button afterwards.
struct ListKeyCase {
  const char* name;
  bool own;  // the user list
  Before before;
  Qt::Key key;
};

class ListKeys : public FunctionsDialog, public ::testing::WithParamInterface<ListKeyCase> {};

TEST_P(ListKeys, SelectAndRunTheChoiceHandler) {
  const ListKeyCase& c = GetParam();
  std::string archive;
  // 42 own formulas match the 42 built-ins, so the same paging limits hold for both lists. The
  // remainder keeps the number to one digit: the tenth line is X+0 and the eleventh X+1.
  for (int i = 1; i <= 42; ++i) archive += "X+" + std::to_string(i % 10) + "\r\n";
  WriteDat(archive);
  // An index past either list: nothing is selected when the dialog opens.
  WriteIni(
      {QStringLiteral("[FUNZIONI]"), QStringLiteral("FunMem=500"), QStringLiteral("Memoria=1")});
  Start();
  ClickFunzioni({Functions([&c](vorta::FunctionsDialog& d) {
    QListWidget& list = c.own ? *d.user_list : *d.builtin_list;
    QListWidget& other = c.own ? *d.builtin_list : *d.user_list;
    // Far enough from both ends of rows 0 to 41 that a page in either direction is expected to
    // stop short of the end or move less than the whole way.
    constexpr int kMiddle = 20;
    // The selection left in the other list is what the key must clear, which is checked at the end
    // of the step.
    if (c.before == Before::kOtherList) ClickItem(other, 3);
    if (c.before == Before::kSameList) ClickItem(list, kMiddle);
    // Checks the starting state before the key: a click in the other list must have left this one
    // without a selection. Were that wrong, the results below would say nothing about the key.
    ASSERT_EQ(SelectedRow(list), c.before == Before::kSameList ? kMiddle : -1);
    list.setFocus(Qt::TabFocusReason);
    // Where the focus frame starts: the selected item, else the first one.
    const int start = c.before == Before::kSameList ? kMiddle : 0;
    Press(c.key);
    const int row = SelectedRow(list);
    switch (c.key) {
      case Qt::Key_Home:
        EXPECT_EQ(row, 0);
        break;
      case Qt::Key_End:
        EXPECT_EQ(row, list.count() - 1);
        break;
      case Qt::Key_PageDown:
        // The page length depends on the list's height and font, so only limits are checked: from
        // row 0 the key lands on 1 to 40, from row 20 on 21 to 40.
        EXPECT_GT(row, start);
        EXPECT_LT(row, list.count() - 1);
        break;
      default:  // PageUp: nothing above the first item to move to
        if (start == 0) {
          EXPECT_EQ(row, 0);
        } else {
          // From row 20 a page up may land anywhere from 0 to 19, but has to move.
          EXPECT_GE(row, 0);
          EXPECT_LT(row, start);
        }
        break;
    }
    // The current item and the selected item are separate in a Qt list, so a key could move the
    // frame without selecting. They have to agree here.
    EXPECT_EQ(list.currentRow(), row);
    EXPECT_EQ(SelectedRow(other), -1);
    EXPECT_EQ(d.BtnRimuovi->isEnabled(), c.own);
    d.BtnExit->click();
  })});
}

// Home and PageUp without a selection are the delicate cases: the frame already stands on the
// first item, so the key moves nothing, yet that item must become selected and the other list
// cleared.
INSTANTIATE_TEST_SUITE_P(
    Keys, ListKeys,
    ::testing::Values(
        ListKeyCase{"BuiltinHomeFromNothing", false, Before::kNothing, Qt::Key_Home},
        ListKeyCase{"BuiltinEndFromNothing", false, Before::kNothing, Qt::Key_End},
        ListKeyCase{"BuiltinPageUpFromNothing", false, Before::kNothing, Qt::Key_PageUp},
        ListKeyCase{"BuiltinPageDownFromNothing", false, Before::kNothing, Qt::Key_PageDown},
        ListKeyCase{"BuiltinHomeFromTheOtherList", false, Before::kOtherList, Qt::Key_Home},
        ListKeyCase{"BuiltinPageUpFromTheOtherList", false, Before::kOtherList, Qt::Key_PageUp},
        ListKeyCase{"BuiltinHomeFromASelection", false, Before::kSameList, Qt::Key_Home},
        ListKeyCase{"BuiltinEndFromASelection", false, Before::kSameList, Qt::Key_End},
        ListKeyCase{"BuiltinPageUpFromASelection", false, Before::kSameList, Qt::Key_PageUp},
        ListKeyCase{"BuiltinPageDownFromASelection", false, Before::kSameList, Qt::Key_PageDown},
        ListKeyCase{"OwnHomeFromNothing", true, Before::kNothing, Qt::Key_Home},
        ListKeyCase{"OwnEndFromNothing", true, Before::kNothing, Qt::Key_End},
        ListKeyCase{"OwnPageUpFromNothing", true, Before::kNothing, Qt::Key_PageUp},
        ListKeyCase{"OwnPageDownFromNothing", true, Before::kNothing, Qt::Key_PageDown},
        ListKeyCase{"OwnHomeFromTheOtherList", true, Before::kOtherList, Qt::Key_Home},
        ListKeyCase{"OwnPageUpFromTheOtherList", true, Before::kOtherList, Qt::Key_PageUp},
        ListKeyCase{"OwnHomeFromASelection", true, Before::kSameList, Qt::Key_Home},
        ListKeyCase{"OwnEndFromASelection", true, Before::kSameList, Qt::Key_End},
        ListKeyCase{"OwnPageUpFromASelection", true, Before::kSameList, Qt::Key_PageUp},
        ListKeyCase{"OwnPageDownFromASelection", true, Before::kSameList, Qt::Key_PageDown}),
    CaseName());

// Tab into the own list, then Home, Down, Down: the third own formula.
TEST_F(FunctionsDialog, HomeThenTwoArrowsReachTheThirdOwnFormula) {
  // With four formulas the target is not the last row, so one arrow too many would show as row 3
  // instead of being stopped by the end of the list.
  WriteDat("X*Y\r\nX+Y\r\nSIN(X)\r\nCOS(Y)\r\n");
  Start();
  ClickFunzioni({Functions([](vorta::FunctionsDialog& d) {
    // From "&Mostra": "E&xit", "&Nuova" ("&Rimuovi" is off), the built-in list, the own list.
    for (int i = 0; i < 4; ++i) Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), d.user_list);
    // Home itself selects row 0, so the two arrows go to rows 1 and 2. Without it the first arrow
    // would only select row 0 and the second would end on row 1.
    Press(Qt::Key_Home);
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    EXPECT_EQ(SelectedRow(*d.user_list), 2);
    EXPECT_EQ(d.user_list->item(2)->text(), QStringLiteral("[03] Z = SIN(X)"));
    d.BtnExit->click();
  })});
}

// When the own list becomes empty the selection moves to the first built-in. Closing must then
// store that one, so the settings change from the removed X*Y to Z = 1 with Memoria=1.
TEST_F(FunctionsDialog, RemovingTheOnlyFormula) {
  WriteDat("X*Y\r\n");
  WriteIni({QStringLiteral("[FUNZIONI]"), QStringLiteral("FunMem=0"),
            QStringLiteral("FunMemForm= Z = X*Y"), QStringLiteral("Memoria=0")});
  messages_.answers = {true};
  OpenFunctions({Functions([this](vorta::FunctionsDialog& d) {
    ASSERT_EQ(SelectedRow(*d.user_list), 0);
    d.BtnRimuovi->click();
    EXPECT_EQ(messages_.questions, QStringList{kRemovalQuestion});
    EXPECT_EQ(d.user_list->count(), 0);
    EXPECT_EQ(SelectedRow(*d.builtin_list), 0);
    EXPECT_FALSE(d.BtnRimuovi->isEnabled());
    EXPECT_TRUE(d.SaveOnClose());
    EXPECT_FALSE(QApplication::overrideCursor());
    d.close();  // the close box stores the selection too
  })});
  // The archive is left as an empty file, and Vorta.Old holds its content from before the removal.
  EXPECT_EQ(ReadDat(), "");
  EXPECT_EQ(ReadBytes(dir_.filePath(QStringLiteral("Vorta.Old")).toStdString()), "X*Y\r\n");
  EXPECT_EQ(ReadIni(), "[FUNZIONI]\r\nFunMem=0\r\nFunMemForm= Z = 1\r\nMemoria=1\r\n");
}

TEST_F(FunctionsDialog, RemovingOneOfSeveralSelectsTheFirstLeft) {
  // SIN(X) stands in rows 1 and 3. Removing row 1 takes both, so four items become two, and X+Y is
  // relabelled from [03] to [02].
  WriteDat("X*Y\r\nSIN(X)\r\nX+Y\r\nSIN(X)\r\n");
  messages_.answers = {true};
  OpenFunctions({Functions([](vorta::FunctionsDialog& d) {
    ClickItem(*d.user_list, 1);
    d.BtnRimuovi->click();
    ASSERT_EQ(d.user_list->count(), 2);
    EXPECT_EQ(d.user_list->item(0)->text(), QStringLiteral("[01] Z = X*Y"));
    EXPECT_EQ(d.user_list->item(1)->text(), QStringLiteral("[02] Z = X+Y"));
    EXPECT_EQ(SelectedRow(*d.user_list), 0);
    EXPECT_TRUE(d.BtnRimuovi->isEnabled());
    d.BtnExit->click();
  })});
  EXPECT_EQ(ReadDat(), "X*Y\r\nX+Y\r\n");
  EXPECT_EQ(ReadIni(), "[FUNZIONI]\r\nFunMem=0\r\nFunMemForm= Z = X*Y\r\nMemoria=0\r\n");
}

// A refused question must leave no trace: the item stays selected, no Vorta.Old appears, and
// SaveOnClose stays false so that Exit writes no settings.
TEST_F(FunctionsDialog, AnsweringNoChangesNothing) {
  WriteDat("X*Y\r\n");
  messages_.answers = {false};
  OpenFunctions({Functions([this](vorta::FunctionsDialog& d) {
    ClickItem(*d.user_list, 0);
    d.BtnRimuovi->click();
    EXPECT_EQ(messages_.questions.size(), 1);
    EXPECT_EQ(d.user_list->count(), 1);
    EXPECT_EQ(SelectedRow(*d.user_list), 0);
    EXPECT_FALSE(d.SaveOnClose());
    d.BtnExit->click();
  })});
  EXPECT_EQ(ReadDat(), "X*Y\r\n");
  EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("Vorta.Old"))));
  EXPECT_FALSE(QFile::exists(IniPath()));
}

TEST_F(FunctionsDialog, HundredFormulas) {
  std::string dat;
  // X+1 to X+99 fill rows 0 to 98, and Y*Y takes row 99. Labels are padded to two digits, so the
  // checks cover [09], [10] and the three-digit [100].
  for (int i = 1; i < 100; ++i) dat += "X+" + std::to_string(i) + "\r\n";
  dat += "Y*Y\r\n";
  WriteDat(dat);
  OpenFunctions({Functions([](vorta::FunctionsDialog& d) {
    ASSERT_EQ(d.user_list->count(), 100);
    EXPECT_EQ(d.user_list->item(8)->text(), QStringLiteral("[09] Z = X+9"));
    EXPECT_EQ(d.user_list->item(9)->text(), QStringLiteral("[10] Z = X+10"));
    EXPECT_EQ(d.user_list->item(99)->text(), QStringLiteral("[100] Z = Y*Y"));
    ClickItem(*d.user_list, 99);
    d.BtnMostra->click();
  })});
  EXPECT_EQ(ReadIni(), "[FUNZIONI]\r\nFunMem=99\r\nFunMemForm= Z = Y*Y\r\nMemoria=0\r\n");

  messages_.answers = {true};
  // The second opening relies on the settings the first one stored: FunMem=99 selects the last
  // formula without a click.
  OpenFunctions({Functions([](vorta::FunctionsDialog& d) {
    ASSERT_EQ(SelectedRow(*d.user_list), 99);
    d.BtnRimuovi->click();
    EXPECT_EQ(d.user_list->count(), 99);
    d.BtnExit->click();
  })});
  // The removed last line, Y*Y with its line ending, is 5 characters long.
  EXPECT_EQ(ReadDat(), dat.substr(0, dat.size() - 5));
  EXPECT_EQ(ReadIni(), "[FUNZIONI]\r\nFunMem=0\r\nFunMemForm= Z = X+1\r\nMemoria=0\r\n");
}

// A formula of up to 100 characters is stored, titled and drawn whole: the chosen one.
TEST_F(FunctionsDialog, HundredCharacterFormulaIsStoredAndDrawnWhole) {
  std::string formula = "1";
  while (formula.size() < 98) formula += "+1";
  formula += "0";  // "...+10": 100 characters, whose sum a cut caption would change
  ASSERT_EQ(formula.size(), 100u);
  WriteDat(formula + "\r\n");
  vorta::MainWindow& form = Start();
  ClickFunzioni({Functions([](vorta::FunctionsDialog& d) { DoubleClickItem(*d.user_list, 0); })});
  EXPECT_EQ(ReadIni(),
            "[FUNZIONI]\r\nFunMem=0\r\nFunMemForm= Z = " + formula + "\r\nMemoria=0\r\n");
  EXPECT_EQ(form.formula_field->text(), QString::fromStdString(formula));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Vorta: Z = ") + QString::fromStdString(formula) +
                                    QStringLiteral(" [utente]"));
  EXPECT_TRUE(form.picture->HasPicture());
}

TEST_F(FunctionsDialog, NuovaAddsTheFormulaAsTheLastItem) {
  WriteDat("X*Y\r\n");
  WriteIni({QStringLiteral("[FUNZIONI]"), QStringLiteral("FunMem=3"), QStringLiteral("Memoria=1")});
  // The click is queued so that this step can return first. A direct click would stay inside the
  // step for as long as the nested dialog is open.
  OpenFunctions({Functions([](vorta::FunctionsDialog& d) {
                   // The nested dialog is answered by the next step.
                   QMetaObject::invokeMethod(d.BtnNuova, &QPushButton::click, Qt::QueuedConnection);
                 }),
                 On<vorta::NewFormulaDialog>([](vorta::NewFormulaDialog& nuova) {
                   EXPECT_TRUE(nuova.formula_field->text().isEmpty());
                   // Typed in small letters, the formula arrives in the archive and the list in
                   // capitals.
                   QTest::keyClicks(nuova.formula_field, QStringLiteral("sin(y)"));
                   nuova.BtnSalva->click();
                 }),
                 Functions([](vorta::FunctionsDialog& d) {
                   ASSERT_EQ(d.user_list->count(), 2);
                   EXPECT_EQ(d.user_list->item(1)->text(), QStringLiteral("[02] Z = SIN(Y)"));
                   // The new formula is not selected. The selection is again the built-in the
                   // settings name, FunMem=3.
                   EXPECT_EQ(SelectedRow(*d.builtin_list), 3);
                   EXPECT_EQ(SelectedRow(*d.user_list), -1);
                   EXPECT_FALSE(d.BtnRimuovi->isEnabled());
                   d.BtnExit->click();
                 })});
  EXPECT_EQ(ReadDat(), "X*Y\r\nSIN(Y)\r\n");
}

// The removal leaves a wish to save on closing, but after the nested dialog neither list has a
// selection. The wish alone must not write anything, so the settings file never comes into being.
TEST_F(FunctionsDialog, AfterNuovaWithoutASelectionNothingIsStored) {
  WriteDat("X*Y\r\nX+Y\r\n");
  messages_.answers = {true};
  OpenFunctions(
      {Functions([](vorta::FunctionsDialog& d) {
         ClickItem(*d.user_list, 0);
         d.BtnRimuovi->click();  // the first one left is selected and kept on closing
         QMetaObject::invokeMethod(d.BtnNuova, &QPushButton::click, Qt::QueuedConnection);
       }),
       On<vorta::NewFormulaDialog>([](vorta::NewFormulaDialog& nuova) { nuova.BtnExit->click(); }),
       Functions([](vorta::FunctionsDialog& d) {
         EXPECT_EQ(SelectedRow(*d.builtin_list), -1);
         EXPECT_EQ(SelectedRow(*d.user_list), -1);
         EXPECT_FALSE(d.BtnRimuovi->isEnabled());
         EXPECT_TRUE(d.SaveOnClose());
         // Qt ignores click() on a disabled button, so no second question is asked.
         d.BtnRimuovi->click();  // off, and nothing to remove
         d.BtnMostra->click();
       })});
  EXPECT_EQ(ReadDat(), "X+Y\r\n");
  EXPECT_FALSE(QFile::exists(IniPath()));
}

TEST_F(FunctionsDialog, SettingsThatCannotBeWritten) {
  WriteDat("X*Y\r\nX+Y\r\n");
  // A folder under the settings file's name makes each write of the settings fail, while the
  // archive beside it can still be changed.
  ASSERT_TRUE(QDir(DirPath()).mkdir(QStringLiteral("Vorta.Ini")));
  messages_.answers = {true};
  const QString failure = QStringLiteral("Unable to write to ") + IniPath();
  OpenFunctions({Functions([&](vorta::FunctionsDialog& d) {
    ClickItem(*d.builtin_list, 4);
    d.BtnMostra->click();
    EXPECT_EQ(messages_.texts, QStringList{failure});
    EXPECT_TRUE(d.isVisible());  // "&Mostra" failed: the dialog stays
    ClickItem(*d.user_list, 1);
    // The removal succeeds, as it touches only the archive, and it makes the closing try to store
    // the new selection. That gives the second failure message.
    d.BtnRimuovi->click();
    ASSERT_TRUE(d.SaveOnClose());
    d.BtnExit->click();  // the closing's store fails too, and still closes
    EXPECT_FALSE(d.isVisible());
  })});
  // Two messages in all, one for the button and one for the closing; the removal adds none of its
  // own.
  EXPECT_EQ(messages_.texts, (QStringList{failure, failure}));
  EXPECT_EQ(ReadDat(), "X*Y\r\n");
}

TEST_F(FunctionsDialog, FailedRemovalKeepsListAndSelection) {
  WriteDat("X*Y\r\nX+Y\r\n");
  // Vorta.New cannot be made: a folder with something in it holds the name.
  ASSERT_TRUE(QDir(DirPath()).mkpath(QStringLiteral("Vorta.New/inside")));
  messages_.answers = {true};
  OpenFunctions({Functions([this](vorta::FunctionsDialog& d) {
    ClickItem(*d.user_list, 1);
    d.BtnRimuovi->click();
    ASSERT_EQ(messages_.texts.size(), 1);
    // Only the path is looked for, so the wording around it and the reason given may vary.
    EXPECT_THAT(messages_.texts.first().toStdString(),
                HasSubstr(dir_.filePath(QStringLiteral("Vorta.New")).toStdString()));
    EXPECT_EQ(d.user_list->count(), 2);
    EXPECT_EQ(SelectedRow(*d.user_list), 1);
    // A failed removal must not ask for a save on closing. Exit then leaves no settings file, and
    // the archive keeps both formulas.
    EXPECT_FALSE(d.SaveOnClose());
    EXPECT_FALSE(QApplication::overrideCursor());
    d.BtnExit->click();
  })});
  EXPECT_EQ(ReadDat(), "X*Y\r\nX+Y\r\n");
  EXPECT_FALSE(QFile::exists(IniPath()));
}

}  // namespace
}  // namespace vorta::test
