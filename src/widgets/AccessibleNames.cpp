#include "widgets/AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStringList>
#include <QTextEdit>

#include "services/HintRouter.h"
#include "widgets/DrawingSurfaces.h"
#include "widgets/Pressable.h"

namespace vorta {
namespace {

// Marks a name this filter gave, so that it may give a better one later.
constexpr char kGivenName[] = "vortaGivenAccessibleName";
// How far a label may stand from the control it names.
constexpr int kLabelReach = 40;

// A caption as read aloud: accelerator marks removed, a doubled one kept as the character.
QString WithoutAccelerators(const QString& caption) {
  QString plain;
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&')) {
      if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) plain += caption[++i];
      continue;
    }
    plain += caption[i];
  }
  return plain.trimmed();
}

bool IsTextLabel(const QWidget* widget) {
  const auto* label = qobject_cast<const QLabel*>(widget);
  return label != nullptr && !label->text().isEmpty() && label->isVisibleTo(label->parentWidget());
}

// The controls that take a label's name: those whose content is not a caption of their own.
bool TakesALabel(const QWidget* widget) {
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
         qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractItemView*>(widget) ||
         qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
         qobject_cast<const QProgressBar*>(widget) || qobject_cast<const QAbstractSlider*>(widget);
}

// The label a control reads as: its buddy label, else the nearest label before it on its row,
// else the nearest one just above it, among its siblings.
const QLabel* LabelOf(const QWidget* widget) {
  const QWidget* parent = widget->parentWidget();
  if (parent == nullptr) return nullptr;
  const QList<QLabel*> labels = parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  for (const QLabel* label : labels) {
    if (label->buddy() == widget && !label->text().isEmpty()) return label;
  }
  const QRect place = widget->geometry();
  const QLabel* best = nullptr;
  int best_distance = kLabelReach + 1;
  for (const QLabel* label : labels) {
    if (!IsTextLabel(label) || label->buddy() != nullptr) continue;
    const QRect at = label->geometry();
    const int row_centre = at.center().y();
    int distance = kLabelReach + 1;
    if (row_centre >= place.top() && row_centre <= place.bottom() && at.right() < place.left()) {
      distance = place.left() - at.right();
    } else if (at.bottom() < place.top() && at.left() < place.right() &&
               at.right() > place.left()) {
      distance = place.top() - at.bottom();
    }
    if (distance < best_distance) {
      best = label;
      best_distance = distance;
    }
  }
  return best;
}

// The drawing area: one picture named as the area, described by the hint it shows. The layers
// it stacks are its own business: read one by one they would be the same picture twice.
class DrawingAreaAccessible final : public QAccessibleWidget {
 public:
  explicit DrawingAreaAccessible(QWidget* widget)
      : QAccessibleWidget(widget, QAccessible::Graphic) {}

  QString text(QAccessible::Text kind) const override {
    switch (kind) {
      case QAccessible::Name:
        return QString::fromUtf16(kDrawingAreaName);
      case QAccessible::Description:
        return QStringList{HintRouter::HintOf(widget()), QString::fromUtf16(kDrawingAreaGestures)}
            .join(QLatin1Char(' '))
            .trimmed();
      default:
        return QAccessibleWidget::text(kind);
    }
  }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
  QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
};

// A control that acts when pressed: a link, pressed by its action as by a click. Without an
// action it is the picture it shows.
class PressableAccessible final : public QAccessibleWidget {
 public:
  explicit PressableAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

  QAccessible::Role role() const override {
    return Action() != nullptr ? QAccessible::Link : QAccessible::Graphic;
  }
  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (Action() != nullptr) names.prepend(pressAction());
    return names;
  }
  void doAction(const QString& action) override {
    Pressable* pressable = Action();
    if (action == pressAction() && pressable != nullptr) {
      pressable->Press();
      return;
    }
    QAccessibleWidget::doAction(action);
  }

 private:
  // Asked afresh each time: while the widget is being destroyed it is a Pressable no longer.
  Pressable* Action() const {
    auto* pressable = dynamic_cast<Pressable*>(widget());
    return pressable != nullptr && pressable->CanPress() ? pressable : nullptr;
  }
};

QAccessibleInterface* ControlFactory(const QString& class_name, QObject* object) {
  Q_UNUSED(class_name);
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  if (dynamic_cast<DrawingStack*>(widget) != nullptr) return new DrawingAreaAccessible(widget);
  if (dynamic_cast<Pressable*>(widget) != nullptr) return new PressableAccessible(widget);
  return nullptr;
}

bool IsControl(const QWidget* widget) {
  return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLabel*>(widget) ||
         qobject_cast<const QGroupBox*>(widget) || TakesALabel(widget);
}

// The caption a control shows: a button's or a label's text, a group box's title.
QString Caption(const QWidget* widget) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* box = qobject_cast<const QGroupBox*>(widget)) return box->title();
  return QString();
}

}  // namespace

AccessibleNames::AccessibleNames(QObject* parent) : QObject(parent) {
  QAccessible::installFactory(ControlFactory);
  qApp->installEventFilter(this);
}

AccessibleNames::~AccessibleNames() {
  qApp->removeEventFilter(this);
  QAccessible::removeFactory(ControlFactory);
}

QString AccessibleNames::NameFor(const QWidget* widget) {
  if (!IsControl(widget)) return QString();
  QString caption = Caption(widget);
  if (caption.isEmpty() && TakesALabel(widget)) {
    if (const QLabel* label = LabelOf(widget)) caption = label->text();
  }
  if (caption.isEmpty()) caption = widget->statusTip();
  return WithoutAccelerators(caption);
}

bool AccessibleNames::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  // A name the program gave stays; one this filter gave is brought up to date.
  const QVariant given = widget->property(kGivenName);
  if (!widget->accessibleName().isEmpty() &&
      (!given.isValid() || given.toString() != widget->accessibleName())) {
    return false;
  }
  // Qt reads the captions of buttons, labels and group boxes itself, as they change.
  if (!Caption(widget).isEmpty()) return false;
  const QString name = NameFor(widget);
  if (name.isEmpty()) return false;
  widget->setAccessibleName(name);
  widget->setProperty(kGivenName, name);
  return false;
}

}  // namespace vorta
