/*
 * Builds the widgets of the generator dialogs, translates between regression kinds and list
 * entries, and checks typed numbers. Widgets are named by their numeric ids and are created
 * without a parent. The equation list and kzRegressionKindOrder describe the same entries, so a
 * change to one needs the same change in the other.
 */
#include "stats/data/KZGeneratorFields.h"

#include "platform/KZMessageBox.h"
#include "stats/data/KZStatEvaluate.h"

#include "core/KZDialogEx.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

// OK runs the dialog's OnOK instead of accepting directly, while Cancel rejects at once.
QDialogButtonBox *AddOkCancel(KZDialogEx &dialog, QBoxLayout *layout)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &KZDialogEx::OnOK);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return buttons;
}

// Kind 3 is found at entry 4; kind 8 is not in the table and gives -1.
int RegressionEntryOfKind(int kind)
{
    for (size_t i = 0; i < kzRegressionKindOrder.size(); ++i)
        if (kzRegressionKindOrder[i] == kind)
            return int(i);
    return -1;
}

// The inverse of RegressionEntryOfKind. An empty selection, which a combo box reports as -1, gives
// 0.
int RegressionKindOfEntry(int entry)
{
    return entry >= 0 && entry < int(kzRegressionKindOrder.size())
               ? kzRegressionKindOrder[size_t(entry)]
               : 0;
}

// Takes a wider range than the seven kinds of the lists.
QString RegressionKindArgument(int kind)
{
    return kind >= 0 && kind <= 10 ? QString::number(kind) : QString();
}

QComboBox *MakeEquationList()
{
    auto *list = new QComboBox;
    list->setObjectName(QStringLiteral("21298"));
    list->addItems({QStringLiteral("y = a + bx             (Linear)"),
                    QStringLiteral("y = a + bx + cx^2 (Quadratic)"),
                    QStringLiteral("y = a e^(bx)          (Exponential)"),
                    QStringLiteral("y = a + b.ln(x)       (Logarithmic)"),
                    QStringLiteral("y = a.x^b              (Power)"),
                    QStringLiteral("y = a + b/x           (Reciprocal)"),
                    QStringLiteral("y = a + bx             (Median Line)")});
    return list;
}

// An item's index is its column number, from 0 for A to 25 for Z.
QComboBox *MakeColumnList(int id)
{
    auto *list = new QComboBox;
    list->setObjectName(QString::number(id));
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        list->addItem(QString(QLatin1Char(letter)));
    return list;
}

QLineEdit *MakeGeneratorEdit(int id)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QString::number(id));
    edit->setMaximumWidth(80);
    return edit;
}

bool IsGeneratorNumber(const QString &text, QChar decimal)
{
    // Escaped because a bare point would match any character in the pattern.
    const QString point = QRegularExpression::escape(QString(decimal));
    // Digits are needed on at least one side of the separator: with a point, "12", "12." and "-.5"
    // pass, while ".", "1e5", "1,5" and an empty text fail.
    const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+(%1\\d*)?|%1\\d+)\\s*$").arg(point));
    return number.match(text).hasMatch();
}

// Stops at the first bad field, so the user sees one message at a time. Each field's edit must be
// non-null.
bool CheckGeneratorFields(const std::vector<KZGeneratorField> &fields)
{
    const QChar decimal = KZStatFormulaSyntax::FromOptions().decimalSeparator;
    for (const KZGeneratorField &field : fields) {
        if (IsGeneratorNumber(field.edit->text(), decimal))
            continue;
        KZMessageBox::Show(QStringLiteral("Please enter a number for %1.").arg(field.name),
                           QString(), kzMB_OK | kzMB_ICONWARNING);
        field.edit->setFocus();
        field.edit->selectAll();
        return false;
    }
    return true;
}
