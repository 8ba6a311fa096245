// The colour chooser the Options dialog opens, behind an interface so that tests can answer it.
#pragma once

#include <QColor>
#include <optional>

class QWidget;

namespace vorta {

class ColourChooser {
 public:
  virtual ~ColourChooser() = default;
  // Opens the chooser modally, preset to initial; the confirmed colour, or none when cancelled.
  virtual std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial) = 0;
};

// The real one: Qt's own colour dialog (its texts follow the Italian Qt translation), opened
// presetting no custom colours.
class ColourDialogChooser final : public ColourChooser {
 public:
  std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial) override;
};

}  // namespace vorta
