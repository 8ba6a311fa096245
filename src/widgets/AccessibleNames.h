// Accessible names for every control of every window, given in one place: a control without a
// name of its own is named after its caption, else after the label that names it (the label whose
// buddy it is, or the one that stands just before it or just above it), else after its hint.
// The drawing area is one picture, named as such, that describes itself with the current hint and
// the gestures it answers to; a control that acts when pressed (Pressable) is a link.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace vorta {

class AccessibleNames : public QObject {
 public:
  // Installs itself on the application; names each control as it is first shown.
  explicit AccessibleNames(QObject* parent = nullptr);
  ~AccessibleNames() override;

  // The name a widget should carry when it has none of its own: empty for containers.
  static QString NameFor(const QWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// What the drawing area is called.
inline constexpr char16_t kDrawingAreaName[] = u"Area di disegno";
// What the drawing area answers to, after its hint in its description.
inline constexpr char16_t kDrawingAreaGestures[] =
    u"Trascinare con il tasto sinistro sposta il disegno, con Maiusc lo inclina; la rotellina "
    u"lo ingrandisce o lo rimpicciolisce attorno al puntatore, con Maiusc lo inclina. Da "
    u"tastiera: Ctrl con le frecce sposta il disegno, Ctrl++ e Ctrl+- lo ingrandiscono e lo "
    u"rimpiccioliscono, Ctrl+Maiusc+Su e Ctrl+Maiusc+Gi\u00F9 lo inclinano, Ctrl+0 riporta la "
    u"vista iniziale.";

}  // namespace vorta
