#pragma once

#include <QAbstractSpinBox>
#include <QString>
#include <QStringList>

// A spin box whose edit holds a value as a maths string (pi/6, 1/3). Each step adds a step
// that is itself a maths string, exactly, and keeps the value between a minimum and a
// maximum text (or wraps round them); or, once values have been added, walks through that
// list. The position counts steps over the range, as an up-down control's would.
class KZMathStrSpinCtrl : public QAbstractSpinBox
{
    Q_OBJECT

public:
    static constexpr int kMaxPositions = 32767;

    explicit KZMathStrSpinCtrl(QWidget *parent = nullptr);

    // A step that reads as 0 changes nothing else; otherwise the positions are
    // |(max - min) / step|, at most 32767, and the position follows the text.
    void SetRange(const QString &minText, const QString &maxText, const QString &stepText);
    // Values in ascending order of their values; the first turns list mode on.
    void AddListValue(const QString &text);

    QString GetText() const;
    double GetValue() const;
    // The text, then the position from its value.
    void SetText(const QString &text);
    void SetValue(double value);
    // The text only.
    void SetBuddyText(const QString &text);
    void SetPositionFromValue(double value);

    int Positions() const { return m_positions; }
    int Position() const { return m_position; }
    bool IsListMode() const { return m_listMode; }

    // delta steps up (positive) or down.
    void stepBy(int delta) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    QString StepText(int delta) const;
    QString ListText(int delta) const;

    QString m_minText = QStringLiteral("0");
    QString m_maxText = QStringLiteral("100");
    QString m_stepText = QStringLiteral("1");
    int m_positions = 100;
    int m_position = 0;
    QStringList m_values;
    bool m_listMode = false;
};
