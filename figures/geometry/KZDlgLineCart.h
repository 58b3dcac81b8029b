#pragma once

#include "core/KZDialogEx.h"

#include <QPoint>
#include <QString>

class QLabel;
class QLineEdit;

// The Create Line dialog: two numbers for the rest of a segment whose start was clicked, under
// two labels the caller sets. It has no Cancel button: Escape, closing it or a press on its
// background cancel it.
class KZDlgLineCart : public KZDialogEx
{
    Q_OBJECT

public:
    // Control ids, the controls' object names.
    static constexpr int kFirstValueId = 1021;
    static constexpr int kSecondValueId = 1022;
    static constexpr int kFirstLabelId = 1000;
    static constexpr int kSecondLabelId = 1001;
    static constexpr int kOkId = 1;
    // How far below the requested position the dialog opens, in pixels.
    static constexpr int kDropBelow = 50;

    KZDlgLineCart();

    // OK takes the texts back from the edits.
    void OnOK() override;

    QString firstValue;
    QString secondValue;
    QPoint requested; // screen position; the dialog opens kDropBelow under it
    QString firstLabel;
    QString secondLabel;

protected:
    // Places the window, fills the controls and enables the on-screen keyboard again.
    bool OnInitDialog() override;
    // A press on the dialog's own background cancels it.
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLineEdit *m_firstEdit;
    QLineEdit *m_secondEdit;
    QLabel *m_firstLabel;
    QLabel *m_secondLabel;
};
