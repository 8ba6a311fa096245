#include "windows/DrawingArea.h"

#include <QFrame>
#include <QLayout>

#include "services/UserMessages.h"
#include "widgets/DrawingSurfaces.h"
#include "windows/MainWindow.h"

namespace vorta {
namespace {

// A window that is never shown runs no command: it has nothing to say.
class NoMessages final : public UserMessages {
 public:
  void ShowMessage(QWidget*, const QString&) override {}
  bool Confirm(QWidget*, const QString&) override { return false; }
};

}  // namespace

WindowLayout MainWindowDrawingArea(const QString& executable_path, QSize outer_size,
                                   bool formula_panel_shown) {
  NoMessages messages;
  MainWindow window({executable_path, &messages});
  if (!window.Created()) return {};
  window.setWindowState(Qt::WindowNoState);
  window.resize(outer_size);
  window.formula_panel->setVisible(formula_panel_shown);
  // As a showing would lay it out: every layout, from the window down, places its widgets.
  window.ensurePolished();
  const QList<QWidget*> widgets = window.findChildren<QWidget*>();
  for (QWidget* widget : widgets) widget->ensurePolished();
  window.layout()->activate();
  for (QWidget* widget : widgets) {
    if (QLayout* layout = widget->layout()) layout->activate();
  }
  // A window never gets smaller than its minimum size; the drawing is laid out for the size it
  // has.
  return {window.size(), window.picture->size()};
}

}  // namespace vorta
