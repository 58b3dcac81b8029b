#pragma once

#include "core/KZPropertyDialog.h"
#include "graph/KZOptionGraph3.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;

// "Graph Preferences": the defaults that new function graphs take, read from the preferences
// under "Graph" when the dialog opens and written back and saved on OK. Existing graphs keep
// their own settings; Cancel saves nothing.
class KZGPreferenceDlg : public KZPropertyDialog
{
    Q_OBJECT

public:
    KZGPreferenceDlg();

    // Writes the record under "Graph" and saves the preference file, unless a value is refused.
    void OnOK() override;

protected:
    bool OnInitDialog() override;
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;

private:
    KZOptionGraph3 m_options;
    QButtonGroup *m_tickStyle;
};
