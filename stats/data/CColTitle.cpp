#include "stats/data/CColTitle.h"

#include "platform/KZText.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CColTitle::CColTitle(QWidget *parent)
    : KZDialogEx(QStringLiteral("CColTitle"), parent), m_edit(new QLineEdit)
{
    setWindowTitle(QStringLiteral("Column Title"));
    m_edit->setObjectName(QStringLiteral("21057"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CColTitle::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
}

bool CColTitle::OnInitDialog()
{
    const bool result = KZDialogEx::OnInitDialog();
    m_edit->setText(KZText::ToDisplay(title));
    m_edit->selectAll();
    return result;
}

void CColTitle::OnOK()
{
    title = KZText::FromTyped(m_edit->text());
    EndOK();
}
