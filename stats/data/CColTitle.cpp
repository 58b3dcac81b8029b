/*
 * Edits one line of text: title is shown in display characters, all selected so that typing
 * replaces it, and OnOK maps the result back, so an en dash is stored as 0x96.
 */
#include "stats/data/CColTitle.h"

#include "platform/KZText.h"
#include "stats/data/KZGeneratorFields.h"

#include <QLineEdit>
#include <QVBoxLayout>

CColTitle::CColTitle(QWidget *parent)
    : KZDialogEx(QStringLiteral("CColTitle"), parent), m_edit(new QLineEdit)
{
    setWindowTitle(QStringLiteral("Column Title"));
    m_edit->setObjectName(QStringLiteral("21057"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    AddOkCancel(*this, layout);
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
    // The dialog writes title only here, so cancelling leaves it unchanged.
    title = KZText::FromTyped(m_edit->text());
    EndOK();
}
