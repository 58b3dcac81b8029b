#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

// Keeps a tool window usable while modal dialogs run. Qt blocks every window outside an
// application-modal dialog, so the window becomes the dialog's own while the dialog is shown
// and is given back, to the dialog below or to no parent, when it hides.
class KZModalDialogParent : public QObject
{
public:
    explicit KZModalDialogParent(QWidget *window);

    // For a dialog that asks at the end of its initialisation: the modal dialog shown now takes
    // the window, or, when it has it already or none is shown, the next one shown does.
    void FollowModalDialog();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The dialog that holds the window now; null when it has no parent.
    QWidget *Dialog() const;
    void Attach(QWidget *dialog);
    void Detach(QWidget *dialog);
    void Reparent(QWidget *parent);
    void SetWaiting(bool waiting);

    QWidget *m_window;
    std::vector<QPointer<QWidget>> m_dialogs; // innermost last
    bool m_waiting = false;                   // for the next modal dialog to be shown
};
