#include "core/KZDialogEx.h"

#include "core/KZLocalization1.h"
#include "platform/KZMessageBox.h"

#include <QApplication>

KZDialogEx::KZDialogEx(const QString &dialogName, QWidget *parent)
    : QDialog(parent), m_dialogName(dialogName)
{
    setObjectName(dialogName);
}

int KZDialogEx::DoModal()
{
    if (!parentWidget()) {
        QWidget *owner = QApplication::activeModalWidget();
        if (!owner)
            owner = QApplication::activeWindow();
        if (owner && owner != this)
            setParent(owner, windowFlags() | Qt::Dialog);
    }
    Initialise();
    return exec() == QDialog::Accepted ? kzIDOK : kzIDCANCEL;
}

void KZDialogEx::Initialise()
{
    if (m_initialised)
        return;
    m_initialised = true;
    OnInitDialog();
}

void KZDialogEx::OnOK()
{
    EndOK();
}

bool KZDialogEx::OnInitDialog()
{
    return KZLocalization1::Instance().TranslateDialog(*this, m_dialogName);
}

void KZDialogEx::EndOK()
{
    QDialog::accept();
}

void KZDialogEx::accept()
{
    OnOK();
}

void KZDialogEx::showEvent(QShowEvent *event)
{
    Initialise();
    QDialog::showEvent(event);
}
