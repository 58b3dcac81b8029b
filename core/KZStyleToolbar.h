#pragma once

#include <QFont>

class QWidget;

// What the line and fill toolbars share.

// Widths of the toolbar places the controls take.
inline constexpr int kStyleComboWidth = 55;
inline constexpr int kStyleColourButtonWidth = 32;

// 8.5 pt Arial.
QFont KZStyleToolbarFont();
// Object name (the control id), tooltip, accessible name and status text of a control.
void KZNameStyleControl(QWidget &control, int id);
