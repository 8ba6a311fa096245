/*
 * Offers the built-in formulas and those of the user's archive in two lists that together hold at
 * most one selection. The first showing fills both lists and restores the selection from the ini
 * file; choosing in one list clears the other. BtnMostraClick stores the selection and accepts,
 * while the other ways of closing store it only after a removal. Rows of user_list and entries of
 * user_formulas_ run in parallel, so both are refilled together in LoadUserList.
 */
#include "windows/FunctionsDialog.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <optional>

#include "archive/UserArchive.h"
#include "archive/UserListText.h"
#include "formula/BuiltinCatalogue.h"
#include "services/BusyCursor.h"
#include "services/ErrorGuard.h"
#include "services/UserMessages.h"
#include "settings/IniProfile.h"
#include "settings/PlotSettings.h"
#include "widgets/Buttons.h"
#include "widgets/DialogFrame.h"
#include "windows/NewFormulaDialog.h"

namespace vorta {
namespace {

// Where an own item keeps its formula, the archived line as read.

// Rows 13 pixels high, as the lists were laid out for.
class RowHeight final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Keeps the style's width and replaces its height. Without a horizontal scroll bar, a list 233
  // pixels high shows 17 whole rows (17 * 13 = 221).
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 13);
  }
};

// While nothing is selected, a moving key selects where it lands even when that is the item
// with the focus frame (the first one after the list is entered), where Qt would only leave the
// frame; an arrow then selects the framed item instead of moving past it.
class FormulaList final : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const std::optional<CursorAction> move = ListMove(event->key());
    // The keypad flag is masked out so that the number pad's arrows count as plain ones; with
    // Shift, Ctrl or Alt held, or once something is selected, Qt's own handling applies.
    if (move && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        selectedItems().isEmpty() && count() > 0) {
      const bool arrow = *move == MoveUp || *move == MoveDown;
      // With the frame on row 0 of 40 and nothing selected, Down selects row 0 itself, while End
      // goes through moveCursor and selects row 39. Without a valid target row 0 is taken, which
      // exists because count() is above zero.
      const QModelIndex target = arrow ? currentIndex() : moveCursor(*move, event->modifiers());
      const int row = target.isValid() ? target.row() : 0;
      // Selecting runs the list's choice handler, as a selection by the pointer does.
      setCurrentRow(row);
      scrollToItem(item(row));
      event->accept();
      return;
    }
    QListWidget::keyPressEvent(event);
  }

 private:
  // The keys that move through a list as the classic list box has them, each selecting where
  // it lands.
  static std::optional<CursorAction> ListMove(int key) {
    switch (key) {
      case Qt::Key_Up:
        return MoveUp;
      case Qt::Key_Down:
        return MoveDown;
      case Qt::Key_Home:
        return MoveHome;
      case Qt::Key_End:
        return MoveEnd;
      case Qt::Key_PageUp:
        return MovePageUp;
      case Qt::Key_PageDown:
        return MovePageDown;
      default:
        return std::nullopt;
    }
  }
};

QListWidget* MakeList(const QString& hint, QGroupBox* box) {
  auto* list = new FormulaList(box);
  // Fits the 225 by 250 group box: 2 + 221 and 15 + 233 leave 2 pixels free at the right and at
  // the bottom, and the top 15 are for the caption.
  list->setGeometry(2, 15, 221, 233);
  list->setFrameShape(QFrame::NoFrame);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setItemDelegate(new RowHeight(list));
  // Rows of one height: the list lays out a million of them without measuring each.
  list->setUniformItemSizes(true);
  list->setStatusTip(hint);
  QPalette palette = list->palette();
  // The list takes the button colour as its background, so it doesn't stand out as a white field.
  palette.setColor(QPalette::Base, palette.color(QPalette::Button));
  palette.setColor(QPalette::Text, Qt::black);
  list->setPalette(palette);
  return list;
}

// The item's text as the core's bytes.
std::string TextOf(const QListWidgetItem& item) { return item.text().toLatin1().toStdString(); }

}  // namespace

// Keeps a reference to messages, which must outlive the dialog. The lists stay empty until the
// first showing.
FunctionsDialog::FunctionsDialog(std::string program_dir, UserMessages& messages, QWidget* parent)
    : QDialog(parent), program_dir_(std::move(program_dir)), messages_(messages) {
  SetUpDialog(*this, QStringLiteral("Funzioni"), QSize(540, 258));
  BuildControls();
}

void FunctionsDialog::BuildControls() {
  builtin_group = MakeGroupBox(QStringLiteral("In Memoria"), QRect(4, 4, 225, 250), this);
  builtin_list =
      MakeList(QStringLiteral("Lista delle funzioni contenute in memoria"), builtin_group);
  user_group = MakeGroupBox(QStringLiteral("Utente"), QRect(232, 4, 225, 250), this);
  user_list = MakeList(QStringLiteral("Lista delle funzione create dall'utente"), user_group);

  const QSize button_size(75, 25);
  BtnRimuovi = MakeButton(QStringLiteral("&Rimuovi"),
                          QStringLiteral("Rimuove la funzione utente selezionata nella lista"),
                          button_size, this);
  BtnRimuovi->move(462, 127);
  BtnNuova = MakeButton(QStringLiteral("&Nuova"),
                        QStringLiteral("Crea una nuova funzione e la salva nell'archivio"),
                        button_size, this);
  BtnNuova->move(462, 160);
  BtnMostra = MakeButton(QStringLiteral("&Mostra"),
                         QStringLiteral("Chiude questa finestra e disegna la funzione selezionata"),
                         button_size, this);
  BtnMostra->move(462, 193);
  BtnMostra->setDefault(true);
  BtnExit = MakeExitButton(button_size, this);
  BtnExit->move(462, 226);

  SetTabOrder({BtnMostra, BtnExit, BtnRimuovi, BtnNuova, builtin_list, user_list});
  // The default button has the focus at opening, so Enter at once takes the restored selection.
  BtnMostra->setFocus();

  const auto mostra = [this] { BtnMostraClick(); };
  connect(BtnMostra, &QPushButton::clicked, this, GuardedSlot(messages_, this, mostra));
  connect(BtnNuova, &QPushButton::clicked, this,
          GuardedSlot(messages_, this, [this] { BtnNuovaClick(); }));
  connect(BtnRimuovi, &QPushButton::clicked, this,
          GuardedSlot(messages_, this, [this] { BtnRimuoviClick(); }));
  connect(BtnExit, &QPushButton::clicked, this,
          GuardedSlot(messages_, this, [this] { BtnExitClick(); }));
  // Selection changes are watched rather than clicks, so moving by keyboard also clears the other
  // list and updates BtnRimuovi.
  connect(builtin_list, &QListWidget::itemSelectionChanged, this,
          GuardedSlot(messages_, this, [this] { BuiltinListClick(); }));
  connect(user_list, &QListWidget::itemSelectionChanged, this,
          GuardedSlot(messages_, this, [this] { UserListClick(); }));
  connect(builtin_list, &QListWidget::itemDoubleClicked, this,
          GuardedSlot(messages_, this, mostra));
  connect(user_list, &QListWidget::itemDoubleClicked, this, GuardedSlot(messages_, this, mostra));
}

std::string FunctionsDialog::SettingsFileName() const {
  return program_dir_ + "/" + std::string(kIniFileName);
}

void FunctionsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Later showings stop here; otherwise FormActivate would append the built-in formulas to their
  // list a second time.
  if (!FirstShowing(*event, shown_)) return;
  CentreWhenFramed(*this);
  RunGuarded(messages_, this, [this] { FormActivate(); });
}

// Buttons, Escape and the close box all end here, so FormClose runs once for each way out, before
// the dialog's result is set.
void FunctionsDialog::done(int result) {
  RunGuarded(messages_, this, [this] { FormClose(); });
  QDialog::done(result);
}

// Both lists must be filled before RestoreSelection, because Select checks the stored row against
// the list's count.
void FunctionsDialog::FormActivate() {
  save_on_close_ = false;
  for (std::string_view text : BuiltinTexts()) {
    builtin_list->addItem(QString::fromLatin1(text.data(), static_cast<int>(text.size())));
  }
  LoadUserList();
  RestoreSelection();
}

void FunctionsDialog::FormClose() {
  if (save_on_close_) StoreSelection();
}

void FunctionsDialog::LoadUserList() {
  BusyCursor busy;
  // Clearing a list with a selection would signal a change, and UserListClick would then drop the
  // selection in builtin_list. Callers must update BtnRimuovi themselves, as the signal stays
  // blocked.
  const QSignalBlocker quiet(user_list);
  user_list->clear();
  user_formulas_.clear();
  user_formulas_ = UserArchive(program_dir_).ReadFormulas();
  // In one insertion: item by item, a list of a million lines took minutes to show.
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(user_formulas_.size()));
  for (std::size_t i = 0; i < user_formulas_.size(); ++i) {
    texts << QString::fromLatin1(UserItemText(i, user_formulas_[i]));
  }
  user_list->addItems(texts);
}

// A stored row may no longer exist: row 5 of an archive that now has 3 lines leaves both lists
// without a selection.
void FunctionsDialog::RestoreSelection() {
  const IniProfile ini(SettingsFileName());
  const bool memoria = ini.ReadBool(kSectionFunzioni, kKeyMemoria, true);
  const int32_t fun_mem = ini.ReadInteger(kSectionFunzioni, kKeyFunMem, 0);
  Select(memoria ? builtin_list : user_list, fun_mem);
}

// Selects row in list and nothing in the other; a row outside the list clears both. With both
// lists' signals blocked, neither click handler runs, hence the explicit UpdateRimuovi at the end.
void FunctionsDialog::Select(QListWidget* list, int row) {
  QListWidget* other = list == builtin_list ? user_list : builtin_list;
  const QSignalBlocker quiet_list(list);
  const QSignalBlocker quiet_other(other);
  // Without a current item, the focus frame starts on the first item when the list is entered.
  other->setCurrentItem(nullptr);
  if (row >= 0 && row < list->count()) {
    list->setCurrentRow(row);
    list->scrollToItem(list->item(row));
  } else {
    list->setCurrentItem(nullptr);
  }
  UpdateRimuovi();
}

void FunctionsDialog::UpdateRimuovi() {
  BtnRimuovi->setEnabled(!user_list->selectedItems().isEmpty());
}

void FunctionsDialog::BuiltinListClick() {
  // Unblocked, clearing user_list would run UserListClick, which would clear the selection just
  // made here.
  const QSignalBlocker quiet(user_list);
  user_list->setCurrentItem(nullptr);
  UpdateRimuovi();
}

void FunctionsDialog::UserListClick() {
  const QSignalBlocker quiet(builtin_list);
  builtin_list->setCurrentItem(nullptr);
  UpdateRimuovi();
}

// Writes the row, its caption and which list it belongs to. With nothing selected it returns
// before touching the ini file, so the earlier values stay.
void FunctionsDialog::StoreSelection() {
  const bool memoria = !builtin_list->selectedItems().isEmpty();
  QListWidget* list = memoria ? builtin_list : user_list;
  const QList<QListWidgetItem*> chosen = list->selectedItems();
  if (chosen.isEmpty()) return;
  IniProfile ini(SettingsFileName());
  ini.WriteInteger(kSectionFunzioni, kKeyFunMem, list->row(chosen.first()));
  ini.WriteString(kSectionFunzioni, kKeyFunMemForm, ItemCaption(TextOf(*chosen.first())));
  ini.WriteBool(kSectionFunzioni, kKeyMemoria, memoria);
}

void FunctionsDialog::BtnMostraClick() {
  StoreSelection();
  accept();
}

// The archive is read again whatever the inner dialog's result. Reloading drops a selection in
// user_list, but one in builtin_list survives.
void FunctionsDialog::BtnNuovaClick() {
  {
    NewFormulaDialog nuova(program_dir_, messages_, this);
    nuova.exec();
  }
  LoadUserList();
  UpdateRimuovi();
}

void FunctionsDialog::BtnRimuoviClick() {
  const QList<QListWidgetItem*> chosen = user_list->selectedItems();
  if (chosen.isEmpty()) return;
  // The row leads to the archived line, since the item shows text made by UserItemText, not the
  // line itself. It is copied before the reload empties user_formulas_.
  const std::string formula =
      user_formulas_.at(static_cast<std::size_t>(user_list->row(chosen.first())));
  if (!messages_.Confirm(this, WarningText(QStringLiteral(
                                   "Rimuovere dall'archivio utente, la funzione selezionata?")))) {
    return;
  }
  {
    BusyCursor busy;
    UserArchive(program_dir_).RemoveFormula(formula);
  }
  LoadUserList();
  // The removed row is gone, so the first user formula is selected, or the first built-in one when
  // the archive is empty.
  if (user_list->count() > 0) {
    Select(user_list, 0);
  } else {
    Select(builtin_list, 0);
  }
  // A removal can shift the rows: after row 1 goes, a stored row 3 means what was row 4. Closing
  // therefore stores the new selection, even through BtnExit.
  save_on_close_ = true;
}

void FunctionsDialog::BtnExitClick() { reject(); }

}  // namespace vorta
