// The program's push buttons: fixed size, a hint in the status bar, never a tool tip, an
// accelerator that clicks at once.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QPushButton;
class QWidget;

namespace vorta {

// A button of the given size whose hint is its status tip. It does not become the default
// button on focus: each window names its default button itself. Its accelerator clicks it at
// once.
QPushButton* MakeButton(const QString& caption, const QString& hint, QSize size, QWidget* parent);
// The same button at place (left, top, width, height) in parent.
QPushButton* MakeButton(const QString& caption, const QString& hint, const QRect& place,
                        QWidget* parent);

// The dialogs' bold "E&xit", which closes the dialog without doing anything else.
QPushButton* MakeExitButton(QSize size, QWidget* parent);

// Makes widget's own font bold, keeping the rest of it.
void SetBold(QWidget& widget);

}  // namespace vorta
