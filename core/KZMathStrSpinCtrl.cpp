/*
 * Steps a number shown as text in a spin box. A step works out the new text from the one in the
 * edit, by adding a multiple of the step text or by moving to a neighbouring list value, and
 * writes it back, so the edit itself holds the value. An integer position scaled to the range runs
 * alongside; SetBuddyText alone leaves it untouched.
 */
#include "core/KZMathStrSpinCtrl.h"

#include "core/KZMathStrArithmetic.h"
#include "core/KZNumberFormat.h"
#include "core/KZNumeric.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace {

// A current value at or below this counts as below every listed value.
constexpr double kBelowEveryValue = -1e12;

double Read(const QString &text)
{
    return ParseNumber(KZNumberFormat(), text);
}

} // namespace

KZMathStrSpinCtrl::KZMathStrSpinCtrl(QWidget *parent) : QAbstractSpinBox(parent)
{
    SetRange(m_minText, m_maxText, m_stepText);
}

void KZMathStrSpinCtrl::SetRange(const QString &minText, const QString &maxText,
                                 const QString &stepText)
{
    m_minText = minText;
    m_maxText = maxText;
    m_stepText = stepText;
    const double step = Read(stepText);
    if (step == 0.0)
        return;
    const double positions = std::fabs((Read(maxText) - Read(minText)) / step);
    m_positions = std::min(SaturateToInt(positions), kMaxPositions);
    // Comes last because the position is scaled by the new count of positions.
    SetPositionFromValue(GetValue());
}

void KZMathStrSpinCtrl::AddListValue(const QString &text)
{
    m_values << text;
    m_listMode = true;
}

QString KZMathStrSpinCtrl::GetText() const
{
    return lineEdit()->text();
}

double KZMathStrSpinCtrl::GetValue() const
{
    return Read(GetText());
}

void KZMathStrSpinCtrl::SetText(const QString &text)
{
    SetBuddyText(text);
    SetPositionFromValue(Read(text));
}

void KZMathStrSpinCtrl::SetValue(double value)
{
    SetText(FormatNumber(KZNumberFormat(), value, -1));
}

void KZMathStrSpinCtrl::SetBuddyText(const QString &text)
{
    lineEdit()->setText(text);
}

void KZMathStrSpinCtrl::SetPositionFromValue(double value)
{
    const double minimum = Read(m_minText);
    const double maximum = Read(m_maxText);
    // Equal ends would divide by zero below, so the position stays as it was.
    if (minimum == maximum)
        return;
    // Rounds to the nearest position: with a range of 0 to 100 and 20 positions, 42 gives 8.4 +
    // 0.5, cut to 8.
    if (value < minimum)
        m_position = 0;
    else if (value > maximum)
        m_position = m_positions;
    else
        m_position = SaturateToInt((value - minimum) / (maximum - minimum) * m_positions + 0.5);
}

void KZMathStrSpinCtrl::stepBy(int delta)
{
    SetBuddyText(m_listMode ? ListText(delta) : StepText(delta));
    m_position = std::clamp(m_position + delta, 0, m_positions);
}

QAbstractSpinBox::StepEnabled KZMathStrSpinCtrl::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

// The decimal value only decides whether a limit is passed; the stepped text comes from the
// maths-string arithmetic, so with the built-in one pi/6 plus a step of pi/6 reads pi/3.
QString KZMathStrSpinCtrl::StepText(int delta) const
{
    const KZMathStrArithmetic &arithmetic = KZMathStrArithmetic::Instance();
    const double newValue = GetValue() + delta * Read(m_stepText);
    const QString text =
        arithmetic.AddMathStr(arithmetic.MultiplyMathStr(m_stepText, delta), GetText());
    if (delta < 0) {
        const double minimum = Read(m_minText);
        // Rounding may leave a value a hair past the limit, so a relative 1e-9, and at least 1e-9,
        // is allowed.
        const double tolerance = std::max(std::fabs(std::max(newValue, minimum)) * 1e-9, 1e-9);
        if (minimum - newValue > tolerance)
            return wrapping() ? m_maxText : m_minText;
    } else {
        const double maximum = Read(m_maxText);
        const double tolerance = std::max(std::fabs(std::max(newValue, maximum)) * 1e-9, 1e-9);
        if (newValue - maximum > tolerance)
            return wrapping() ? m_minText : m_maxText;
    }
    return text;
}

// Moves by one entry whatever the size of delta. With 1, 2 and 5 listed, 3 goes up to 5 and down
// to 2; the strict comparisons pass over an entry equal to the current value.
QString KZMathStrSpinCtrl::ListText(int delta) const
{
    if (m_values.isEmpty())
        return GetText();
    const double current = GetValue();
    if (current <= kBelowEveryValue)
        return m_values.first();
    if (delta >= 0) {
        for (const QString &value : m_values) {
            if (Read(value) > current)
                return value;
        }
        return m_values.last();
    }
    for (auto value = m_values.crbegin(); value != m_values.crend(); ++value) {
        if (Read(*value) < current)
            return *value;
    }
    return m_values.first();
}
