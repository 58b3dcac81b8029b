#pragma once

#include "app/KZUpdateSite.h"
#include "app/KZVersionRecord.h"
#include "core/KZDialogEx.h"

// "Update Available": a newer minor version (dialog 202) or a newer major version (204) of the
// program. Its buttons open the list's addresses in the desktop's browser, only where the
// site allows them; a button without such an address is hidden.
class KZUpdateAvailableDlg : public KZDialogEx
{
    Q_OBJECT

public:
    enum : int { kzNewMinor = 202, kzNewMajor = 204 };

    KZUpdateAvailableDlg(int dialogId, const KZVersionRecord &record, int ownMajor, int ownMinor,
                         const KZUpdateSite &site, QWidget *parent = nullptr);

    int DialogId() const { return m_dialogId; }
    // "Current Version 3.010   -  New Version  3.012".
    static QString VersionText(int ownMajor, int ownMinor, int major, int minor);

private:
    int m_dialogId;
    KZVersionRecord m_record;
    int m_ownMajor;
    int m_ownMinor;
};
