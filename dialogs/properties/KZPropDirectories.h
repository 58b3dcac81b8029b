#pragma once

#include "core/KZPropertyDialog.h"

class QLineEdit;

// "System Directories": the default folder of drawings and the folder of galleries, taken as
// typed.
class KZPropDirectories : public KZPropertyDialog
{
    Q_OBJECT

public:
    KZPropDirectories();

    QString defaultFolder;
    QString galleryFolder;

protected:
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;

private:
    QLineEdit *m_defaultFolder;
    QLineEdit *m_galleryFolder;
};
