// What the program's modal dialogs share: a fixed client size in the small dialog font, a place in
// the middle of the screen, a keyboard order, and the fonts and colours of their captions and help
// texts.
#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

class QDialog;
class QGroupBox;
class QLabel;
class QShowEvent;
class QWidget;

namespace vorta {

// Caption, the 11-pixel dialog font and a client area of client_size that cannot be resized.
void SetUpDialog(QDialog& dialog, const QString& caption, QSize client_size);

// Puts window, frame included, in the middle of its screen's free area.
void CentreOnScreen(QWidget& window);

// What the window manager's frame adds to window's size, once it is known; none before the
// manager has framed it, or where nothing frames it.
std::optional<QSize> FrameExtent(const QWidget& window);

// Centres window, frame included, by the place of its client area (which holds whatever the
// widget still believes of its frame). Before its frame is known (a dialog's first showing) it
// takes the frame of the window that opened it as the likely one, and centres again as soon as
// its own is known (looked for at its first exposure, then for two seconds at most).
void CentreWhenFramed(QWidget& window);

// True at the first showing the program asks for, which it records in shown. A showing the
// window system makes (a window restored from an icon) is never a first one.
bool FirstShowing(const QShowEvent& event, bool& shown);

// Tab moves through the widgets in this order (Qt 6.4's setTabOrder takes only pairs).
void SetTabOrder(std::initializer_list<QWidget*> order);

// The system's fixed-pitch font at pixel_size, bold when asked.
QFont FixedPitchFont(int pixel_size, bool bold);

// The classic sans-serif face first, then the free faces made to its measure: for texts whose
// places in pixels were laid out for its widths.
QStringList ClassicSansFamilies();

// A group box at place in parent, its caption in the dialogs' blue.
QGroupBox* MakeGroupBox(const QString& caption, QRect place, QWidget* parent);

// A label at its place in parent, as large as its text.
QLabel* MakeLabel(const QString& text, const QFont& font, const QColor& colour, QPoint at,
                  QWidget* parent);

// The colour widget draws its own text in (a group box's caption, a label).
void SetTextColour(QWidget& widget, const QColor& colour);

}  // namespace vorta
