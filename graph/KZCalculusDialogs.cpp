/*
 * Holds helpers shared by the calculus dialogs and the graph's tools: a test of a function's form,
 * the trimming of its listed text, the check of a typed number and a pair of buttons. They keep no
 * state between calls.
 */
#include "graph/KZCalculusDialogs.h"

#include "algebra/KZFunction3.h"
#include "document/KZVariableSubstitutions.h"
#include "platform/KZMessageBox.h"
#include "typeset/KZMathStrDisplay.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>

bool IsExplicitInX(const KZFunction3 &function)
{
    return function.bits.kind == KZFK_EXPLICIT && !function.bits.isPolar &&
           !function.bits.isInverse;
}

QString PreviewExpression(const QString &itemText)
{
    // Blanks are removed only from a copy used for the test; the result is cut from the original,
    // so "f(x) = x + 1" gives "x + 1".
    QString bare = itemText;
    bare.remove(QLatin1Char(' '));
    if (!bare.startsWith(QLatin1String("y=")) && !bare.startsWith(QLatin1String("f(x)=")))
        return itemText;
    return itemText.mid(itemText.indexOf(QLatin1Char('=')) + 1).trimmed();
}

bool CheckMathValue(QLineEdit *box, const QString &field,
                    const KZVariableSubstitutions *substitutions)
{
    KZSubstitutionValues values;
    if (substitutions != nullptr)
        values = substitutions->GetValues();
    // The calculation would read "ten" as 0 and an empty text as 1: neither is a number.
    double value = 0.0;
    // A text passes only if it reads as a number and the result has a value.
    if (ReadMathStrNumber(box->text(), substitutions != nullptr ? &values : nullptr, value) &&
        HasValue(value))
        return true;
    KZMessageBox::Show(
        QStringLiteral("Enter a number for \"%1\": \"%2\" has no value.").arg(field, box->text()));
    box->setFocus();
    return false;
}

KZCalculusActions AddCalculusActions(QBoxLayout *layout)
{
    KZCalculusActions actions{new QPushButton(QStringLiteral("Delete")),
                              new QPushButton(QStringLiteral("Set As Default"))};
    actions.remove->setObjectName(QString::number(20050));
    actions.setDefault->setObjectName(QString::number(20061));
    auto *row = new QHBoxLayout;
    for (QPushButton *button : {actions.remove, actions.setDefault}) {
        // Without this, Enter in a dialog could press Delete or Set As Default.
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    row->addStretch();
    layout->addLayout(row);
    return actions;
}
