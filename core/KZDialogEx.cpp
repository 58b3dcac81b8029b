#include "core/KZDialogEx.h"

#include "core/KZDialogLabels.h"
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
    const bool accepted = exec() == QDialog::Accepted;
    // Without a window manager nothing hands the keyboard back, and the next key is lost.
    if (QWidget *owner = parentWidget(); owner && owner->isVisible())
        owner->window()->activateWindow();
    return accepted ? kzIDOK : kzIDCANCEL;
}

void KZDialogEx::Initialise()
{
    if (m_initialised)
        return;
    m_initialised = true;
    OnInitDialog();
    // The texts are final now, also where the dialog shows before the application's turn.
    KZDialogLabels::Apply(*this);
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
