#pragma once

#include "core/KZDialogEx.h"

#include <functional>

class QCheckBox;

// "Orvanta Software": the welcome of the first start. It offers the sign-up pages and asks
// whether to look for new versions.
class KZFirstRunDlg : public KZDialogEx
{
    Q_OBJECT

public:
    // openPage opens the newsletter (1089) or tutorials (1090) sign-up page.
    KZFirstRunDlg(bool checkForUpdates, bool checkEnabled, std::function<void(int button)> openPage,
                  QWidget *parent = nullptr);

    // The box as OK read it; any other close keeps the state given.
    bool CheckForUpdates() const { return m_checkForUpdates; }
    void OnOK() override;

protected:
    bool OnInitDialog() override;

private:
    bool m_checkForUpdates;
    bool m_checkEnabled;
    QCheckBox *m_check;
};
