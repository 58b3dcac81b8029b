#pragma once

#include <QString>
#include <QWidget>

class KZMathStrSpinCtrl;
class QLineEdit;
class QToolButton;

// One constant's control in the Constant window: "name = " with a value spinner, a step
// spinner whose step becomes the value's increment, and the Animate and Family buttons. It
// keeps the texts last used by its Animation and Family dialogs.
class KZConstantController : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 93;
    static constexpr int kHeight = 70;
    static constexpr int kInitialStepEntry = 13;

    explicit KZConstantController(QWidget *parent = nullptr);

    // The step spinner's list, smallest first.
    static const QStringList &StepList();

    QString name = QStringLiteral("a");
    int index = 0;
    QString from = QStringLiteral("-5");
    QString to = QStringLiteral("5");
    QString step = QStringLiteral("1");
    bool reverse = false;
    int speed = 5;
    QString current;
    bool animating = false;

    KZMathStrSpinCtrl &ValueSpinner() const { return *m_value; }
    KZMathStrSpinCtrl &StepSpinner() const { return *m_step; }
    QToolButton &AnimateButton() const { return *m_animate; }
    QToolButton &FamilyButton() const { return *m_family; }
    // The value as typed, in the stored form.
    QString ValueText() const;
    void SetValueText(const QString &text);

Q_SIGNALS:
    void ValueChanged(int index);
    void AnimateRequested(int index);
    void FamilyRequested(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void OnStepChanged();

    KZMathStrSpinCtrl *m_value;
    KZMathStrSpinCtrl *m_step;
    QToolButton *m_animate;
    QToolButton *m_family;
};
