#pragma once

#include <QString>

class KZFunction3;
class KZVariableSubstitutions;
class QBoxLayout;
class QLineEdit;
class QPushButton;

// What the Calculate Integral and Tangent Line dialogs and the graph's tools share.

// A function of kind 1 written as y in terms of x: neither polar nor x in terms of y.
bool IsExplicitInX(const KZFunction3 &function);
// A listed function's text without a leading "y=" or "f(x)=" (blanks aside).
QString PreviewExpression(const QString &itemText);
// The box's text must be a maths string with a value, not empty, each constant it names one
// of the substitutions' (none: each counts as 1); else the message names the field and the
// box takes the focus: false.
bool CheckMathValue(QLineEdit *box, const QString &field,
                    const KZVariableSubstitutions *substitutions);

// The "Delete" and "Set As Default" buttons, neither a default button, in a row of their own
// at the end of the layout.
struct KZCalculusActions
{
    QPushButton *remove;
    QPushButton *setDefault;
};
KZCalculusActions AddCalculusActions(QBoxLayout *layout);
