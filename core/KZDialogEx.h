#pragma once

#include <QDialog>
#include <QString>

// The base of the system's modal dialogs. It builds its controls in the constructor, fills
// them once in OnInitDialog (run before the dialog is first shown, after the translation of
// its texts) and checks them in OnOK, which the OK button, Enter and accept() all reach.
class KZDialogEx : public QDialog
{
    Q_OBJECT

public:
    // dialogName: the class name, under which its translations are found.
    explicit KZDialogEx(const QString &dialogName, QWidget *parent = nullptr);

    const QString &DialogName() const { return m_dialogName; }

    // Initialises when not yet done, then runs modally over the active window, which has the
    // keyboard again afterwards: kzIDOK (1) or kzIDCANCEL (2).
    int DoModal();
    // Runs OnInitDialog once; tests call it to drive the controls without a modal loop.
    void Initialise();
    bool IsInitialised() const { return m_initialised; }

    // What OK does; public so that tests press OK without a modal loop.
    virtual void OnOK();

protected:
    // Translates the texts; derived dialogs call it first, then fill their controls.
    virtual bool OnInitDialog();
    // Closes with OK, skipping OnOK.
    void EndOK();

    void accept() override;
    void showEvent(QShowEvent *event) override;

private:
    QString m_dialogName;
    bool m_initialised = false;
};
