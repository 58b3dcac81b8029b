/*
 * Adds a speed slider and a Reverse box to the constant range dialog. The caller sets the public
 * speed and reverse fields, OnInitDialog copies them into the controls, and Accept copies them
 * back.
 */
#include "graph/KZAnimationDlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QSlider>

#include <algorithm>

KZAnimationDlg::KZAnimationDlg(QWidget *parent)
    : KZConstantRangeDlg(QStringLiteral("KZAnimationDlg"), QStringLiteral("Animation"), 0,
                         parent),
      m_speed(new QSlider(Qt::Horizontal)), m_reverse(new QCheckBox(QStringLiteral("Reverse")))
{
    m_speed->setObjectName(QStringLiteral("20041"));
    m_speed->setRange(0, 10);
    m_reverse->setObjectName(QStringLiteral("20044"));
    Form()->addRow(QStringLiteral("Speed"), m_speed);
    Form()->addRow(m_reverse);
}

int KZAnimationDlg::TimerInterval(int speed)
{
    // Adding 1 keeps the divisor above zero: speed 4 gives 1500 / 5 = 300 ms, and 12 counts as 10.
    return 1500 / (std::clamp(speed, 0, 10) + 1);
}

bool KZAnimationDlg::OnInitDialog()
{
    const bool result = KZConstantRangeDlg::OnInitDialog();
    m_speed->setValue(speed);
    m_reverse->setChecked(reverse);
    return result;
}

void KZAnimationDlg::Accept()
{
    speed = m_speed->value();
    reverse = m_reverse->isChecked();
}
