#pragma once

#include "core/KZPropertyDialog.h"

class QCheckBox;
class QLineEdit;

// "Grid Properties": the document's snap grid, which "Set as Default" also stores for new
// documents.
class KZPropGridPoints : public KZPropertyDialog
{
    Q_OBJECT

public:
    KZPropGridPoints();

    bool isometric = false;
    QString size; // the spacing as typed
    bool showGrid = false;
    bool bigDots = false;

protected:
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;
    void WriteDefaults(KZPreferenceStore &store) override;

private:
    QCheckBox *m_isometric;
    QLineEdit *m_size;
    QCheckBox *m_showGrid;
    QCheckBox *m_bigDots;
};
