#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class KZDialogEx;
class QBoxLayout;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QWidget;

// The regression kinds in the order the equation and regression lists show them.
inline constexpr std::array<int, 7> kzRegressionKindOrder = {1, 2, 4, 5, 3, 7, 6};
// The list entry of a kind, -1 for none; and the kind of an entry, 0 for none.
int RegressionEntryOfKind(int kind);
int RegressionKindOfEntry(int entry);
// The regression kind written as a formula argument: "0" to "10", empty outside.
QString RegressionKindArgument(int kind);

// OK (id 1) running the dialog's OnOK and Cancel (id 2) at the foot of the layout: the buttons
// of the grid's column and generator dialogs.
QDialogButtonBox *AddOkCancel(KZDialogEx &dialog, QBoxLayout *layout);

// The "Regression Equation" list of the two generator dialogs.
QComboBox *MakeEquationList();
// A drop-down list of the columns "A" to "Z", named by its id.
QComboBox *MakeColumnList(int id);
QLineEdit *MakeGeneratorEdit(int id);

// A generator field that must read as a number: the edit and the name its message uses.
struct KZGeneratorField
{
    QLineEdit *edit;
    QString name;
};

// A text the formula language reads as one plain number in its own decimal form.
bool IsGeneratorNumber(const QString &text, QChar decimal);
// False, with a message naming the first field that is no number and that field focused.
bool CheckGeneratorFields(const std::vector<KZGeneratorField> &fields);
