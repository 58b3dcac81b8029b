/*
 * Builds the update notice from one version record: heading, wording by dialog id, both version
 * numbers, two address buttons, a warning and the OK row. Everything is settled in the
 * constructor, including which addresses the site allows. After that the buttons act on their own.
 */
#include "app/KZUpdateAvailableDlg.h"

#include "app/KZStartupDialogKit.h"
#include "platform/KZShellOpen.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

void AddAddressButton(QBoxLayout *layout, int id, const QString &text, const QString &address,
                      const KZUpdateSite &site)
{
    auto *button = new QPushButton(text);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false); // Enter answers OK
    // An empty address is not a valid URL, so Allows turns it down and a record without a
    // what's-new field shows no such button.
    const bool allowed = site.Allows(address);
    button->setVisible(allowed);
    button->setEnabled(allowed);
    // The lambda holds its own copy of the address, since a click comes long after this function
    // has returned.
    QObject::connect(button, &QPushButton::clicked, button,
                     [address] { KZShellOpen::Open(address); });
    layout->addWidget(button);
}

} // namespace

KZUpdateAvailableDlg::KZUpdateAvailableDlg(int dialogId, const KZVersionRecord &record,
                                           int ownMajor, int ownMinor, const KZUpdateSite &site,
                                           QWidget *parent)
    : KZDialogEx(QStringLiteral("KZUpdateAvailableDlg"), parent), m_dialogId(dialogId),
      m_record(record), m_ownMajor(ownMajor), m_ownMinor(ownMinor)
{
    using namespace KZStartupDialogKit;
    setWindowTitle(QStringLiteral("Update Available"));
    auto *layout = new QVBoxLayout(this);
    AddLabel(layout, 1099, QStringLiteral("Update Available"), 16, true, kBlue);
    // An id other than kzNewMajor gets the minor wording.
    const QString available =
        dialogId == kzNewMajor
            ? QStringLiteral("A MAJOR version upgrade of %1 is available for download.")
            : QStringLiteral("A new version of %1 is available for download.");
    AddLabel(layout, 1103, available.arg(record.name), 12, false, 0);
    AddLabel(layout, 1104, VersionText(ownMajor, ownMinor, record.major, record.minor), 12, false,
             kBlue);
    auto *buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    AddAddressButton(buttons, 1100, QStringLiteral("Download %1").arg(record.name),
                     record.downloadAddress, site);
    AddAddressButton(buttons, 1101, QStringLiteral("What's New?"), record.whatsNewAddress, site);
    AddLabel(layout, 1102,
             QStringLiteral("Close %1 BEFORE installing downloaded updates.").arg(record.name), 10,
             true, kRed);
    AddOkButton(layout, this);
}

QString KZUpdateAvailableDlg::VersionText(int ownMajor, int ownMinor, int major, int minor)
{
    // Three digits for the minor number keep 3.010 from reading like 3.1; 3 and 5 give "3.005".
    return QString::asprintf("Current Version %d.%03d   -  New Version  %d.%03d", ownMajor,
                             ownMinor, major, minor);
}
