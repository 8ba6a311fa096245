// What the program's modal dialogs share: a fixed client size in the small dialog font, a place in
// the middle of the screen, and the fonts and colours of their captions and help texts.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class QDialog;
class QGroupBox;
class QWidget;

namespace vorta {

// Caption, the 11-pixel dialog font and a client area of client_size that cannot be resized.
void SetUpDialog(QDialog& dialog, const QString& caption, QSize client_size);

// Puts window, frame included, in the middle of its screen's free area.
void CentreOnScreen(QWidget& window);

// The system's fixed-pitch font at pixel_size, bold when asked.
QFont FixedPitchFont(int pixel_size, bool bold);

// A group box at place in parent, its caption in the dialogs' blue.
QGroupBox* MakeGroupBox(const QString& caption, QRect place, QWidget* parent);

// The colour widget draws its own text in (a group box's caption, a label).
void SetTextColour(QWidget& widget, const QColor& colour);

}  // namespace vorta
