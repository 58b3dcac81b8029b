#pragma once

#include "core/KZDialogEx.h"

class QLineEdit;

// "Column Title": the title of one grid column.
class CColTitle : public KZDialogEx
{
    Q_OBJECT

public:
    explicit CColTitle(QWidget *parent = nullptr);

    void OnOK() override;

    QString title;

protected:
    bool OnInitDialog() override;

private:
    QLineEdit *m_edit;
};
