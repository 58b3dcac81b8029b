/*
 * Asks for two values as plain text, with the public fields as both input and output. The caller
 * fills the texts, labels and position before the dialog is initialised, because OnInitDialog
 * copies them into the controls. OnOK alone copies the edits back, unparsed, so a cancelled dialog
 * leaves the caller's values as they were.
 */
#include "figures/geometry/KZDlgLineCart.h"

#include "core/KZShellServices.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

KZDlgLineCart::KZDlgLineCart()
    : KZDialogEx(QStringLiteral("KZDlgLineCart")), m_firstEdit(new QLineEdit),
      m_secondEdit(new QLineEdit), m_firstLabel(new QLabel(QStringLiteral("Param 1"))),
      m_secondLabel(new QLabel(QStringLiteral("Param 2")))
{
    setWindowTitle(QStringLiteral("Create Line"));
    m_firstEdit->setObjectName(QString::number(kFirstValueId));
    m_secondEdit->setObjectName(QString::number(kSecondValueId));
    m_firstLabel->setObjectName(QString::number(kFirstLabelId));
    m_secondLabel->setObjectName(QString::number(kSecondLabelId));
    m_firstLabel->setBuddy(m_firstEdit);
    m_secondLabel->setBuddy(m_secondEdit);
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QString::number(kOkId));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &KZDlgLineCart::accept);

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_firstLabel, 0, 0);
    layout->addWidget(m_firstEdit, 0, 1);
    layout->addWidget(m_secondLabel, 1, 0);
    layout->addWidget(m_secondEdit, 1, 1);
    layout->addWidget(ok, 2, 0, 1, 2, Qt::AlignHCenter);
}

bool KZDlgLineCart::OnInitDialog()
{
    const bool translated = KZDialogEx::OnInitDialog();
    // A requested position of (200, 100) opens the dialog at (200, 150).
    move(requested.x(), requested.y() + kDropBelow);
    m_firstEdit->setText(firstValue);
    m_secondEdit->setText(secondValue);
    m_firstLabel->setText(firstLabel);
    m_secondLabel->setText(secondLabel);
    KZShellServices::Instance().EnableKeyboardWindow();
    return translated;
}

void KZDlgLineCart::OnOK()
{
    // The fields are filled before the base class handles OK, so they are already current when it
    // runs.
    firstValue = m_firstEdit->text();
    secondValue = m_secondEdit->text();
    KZDialogEx::OnOK();
}

void KZDlgLineCart::mousePressEvent(QMouseEvent *event)
{
    QDialog::mousePressEvent(event);
    // A press that a child control accepts, such as one in an edit, does not arrive here.
    if (event->button() == Qt::LeftButton)
        reject();
}
