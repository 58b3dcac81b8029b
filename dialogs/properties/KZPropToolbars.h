#pragma once

#include "core/KZPropertyDialog.h"

#include <vector>

class QCheckBox;
class QLineEdit;

// "Toolbars Properties": which toolbars of the main frame are shown, and "Reset Toolbars",
// which closes as OK does and asks for the standard arrangement.
class KZPropToolbars : public KZPropertyDialog
{
    Q_OBJECT

public:
    static constexpr int kColumnsMin = 1;
    static constexpr int kColumnsMax = 50;

    KZPropToolbars();

    int standard = 0;
    int drawingTools = 0;
    int layout = 0;
    int grouping = 0;
    int gadLevel = 0;
    int lineStyle = 0;
    int fillStyle = 0;
    int rotate = 0;
    int reflect = 0;
    // One column, as the bar docks; checked against 1-50 but not applied.
    int drawingToolsColumns = kColumnsMin;
    bool reset = false;

    void OnResetToolbars();

protected:
    void ExchangeToControls() override;
    bool ExchangeFromControls() override;

private:
    struct Flag
    {
        int KZPropToolbars::*member;
        QCheckBox *box;
    };
    std::vector<Flag> m_flags;
    QLineEdit *m_columns;
};
