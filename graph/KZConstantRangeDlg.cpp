/*
 * Moves three texts between the public members and the boxes: OnInitDialog shows them, and OnOK
 * checks them and writes them back only when all pass. A refused OK therefore leaves the members
 * as they were. DirectedStep reads the members, not the boxes, so it reflects typed input only
 * after an accepted OK.
 */
#include "graph/KZConstantRangeDlg.h"

#include "core/KZNumberFormat.h"
#include "platform/KZMessageBox.h"
#include "platform/KZText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

// kEmptyValue is the mark for a text that does not read, so value is usable only when the answer
// is true.
bool Read(const QString &text, double &value)
{
    KZNumberFormat format;
    format.emptyOnError = true;
    value = ParseNumber(format, text);
    return value != kEmptyValue;
}

} // namespace

KZConstantRangeDlg::KZConstantRangeDlg(const QString &dialogName, const QString &caption,
                                       int maxValues, QWidget *parent)
    : KZDialogEx(dialogName, parent), m_maxValues(maxValues), m_form(new QFormLayout)
{
    setWindowTitle(caption);
    m_from = AddBox(QStringLiteral("From"), QStringLiteral("20045"));
    m_to = AddBox(QStringLiteral("To"), QStringLiteral("20036"));
    m_step = AddBox(QStringLiteral("Step"), QStringLiteral("20039"));
    auto *layout = new QVBoxLayout(this);
    // Adding the form also makes the dialog the parent of the boxes, which AddBox creates without
    // one.
    layout->addLayout(m_form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &KZConstantRangeDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &KZConstantRangeDlg::reject);
    layout->addWidget(buttons);
}

QLineEdit *KZConstantRangeDlg::AddBox(const QString &label, const QString &id)
{
    auto *box = new QLineEdit;
    box->setObjectName(id);
    m_form->addRow(label, box);
    return box;
}

bool KZConstantRangeDlg::OnInitDialog()
{
    const bool result = KZDialogEx::OnInitDialog();
    m_from->setText(KZText::ToDisplay(from));
    m_to->setText(KZText::ToDisplay(to));
    m_step->setText(KZText::ToDisplay(step));
    return result;
}

void KZConstantRangeDlg::OnOK()
{
    const QString fromText = KZText::FromTyped(m_from->text());
    const QString toText = KZText::FromTyped(m_to->text());
    const QString stepText = KZText::FromTyped(m_step->text());
    double fromValue = 0, toValue = 0, stepValue = 0;
    QLineEdit *wrong = nullptr;
    QString message;
    // The checks run in box order and stop at the first wrong one. The count check comes last
    // because it divides by the step, which must have been read and be other than 0.
    if (!Read(fromText, fromValue)) {
        wrong = m_from;
        message = QStringLiteral("From must be a number.");
    } else if (!Read(toText, toValue)) {
        wrong = m_to;
        message = QStringLiteral("To must be a number.");
    } else if (!Read(stepText, stepValue) || stepValue == 0) {
        wrong = m_step;
        message = QStringLiteral("Step must be a number other than 0.");
    } else if (m_maxValues > 0 &&
               std::floor(std::abs(toValue - fromValue) / std::abs(stepValue)) >= m_maxValues) {
        // The quotient is one less than the number of values: 0 to 10 by 1 gives 10 but eleven
        // values, so a maximum of 10 refuses it. A maximum of 0 turns the check off.
        wrong = m_step;
        message = QStringLiteral("From, To and Step give more than %1 values: "
                                 "use a larger step or a smaller range.")
                      .arg(m_maxValues);
    }
    if (wrong) {
        KZMessageBox::Show(message, QString(), kzMB_OK | kzMB_ICONWARNING);
        wrong->setFocus();
        wrong->selectAll();
        return;
    }
    from = fromText;
    to = toText;
    step = stepText;
    // Called after the members hold the new texts and before the dialog ends, so a derived dialog
    // can use both.
    Accept();
    EndOK();
}

QString KZConstantRangeDlg::DirectedStep() const
{
    double fromValue = 0, toValue = 0, stepValue = 0;
    Read(from, fromValue);
    Read(to, toValue);
    Read(step, stepValue);
    const double magnitude = std::abs(stepValue);
    // From 5, To -5 and Step 1 give -1; equal bounds give a positive step.
    return FormatNumber(KZNumberFormat(), toValue < fromValue ? -magnitude : magnitude, -1);
}
