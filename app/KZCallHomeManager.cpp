/*
 * Runs the start-up dialogs and the update check around a set of members that mirror the
 * preference store. Each service loads the members if needed, changes them and saves them all,
 * which also marks them as not loaded. A check passes from StartDueCheck to CheckForUpdates, whose
 * fetcher later calls OnListFetched; m_running stays set from the start of the fetch until the
 * last update dialog closes. DefineSettings has to come first, because loading and saving do
 * nothing without a store.
 */
#include "app/KZCallHomeManager.h"

#include "app/KZAppCommandsAdministrator.h"
#include "app/KZFirstRunDlg.h"
#include "app/KZTipOfTheDayDlg.h"
#include "app/KZUpdateAvailableDlg.h"
#include "app/KZVersionRecord.h"
#include "core/KZNumberFormat.h"
#include "core/KZPreferenceStore.h"
#include "platform/KZClock.h"
#include "platform/KZCommandTarget.h"
#include "platform/KZFolders.h"
#include "platform/KZShellOpen.h"

#include <KZVersion.h>

#include <QDir>
#include <QSaveFile>

namespace {

const QString kFirstRun = QStringLiteral("FirstRun");
const QString kCheckForUpdates = QStringLiteral("CheckForUpdates");
const QString kLastUpdateCheck = QStringLiteral("LastUpdateCheck");
const QString kShowTips = QStringLiteral("ShowTips");
const QString kLastTip = QStringLiteral("LastTip");
const QString kLastTipDate = QStringLiteral("LastTipDate");
const QString kServer = QStringLiteral("Server");

QString Section()
{
    return QString::fromLatin1(KZCallHomeManager::kSection);
}

// A stored time; an empty text reads as 1, long ago.
double StoredTime(const QString &text)
{
    return ParseNumber(KZNumberFormat(), text);
}

QString TimeText(int64_t seconds)
{
    return FormatNumber(KZNumberFormat(), double(seconds), -1);
}

// Due when more than interval seconds passed; the new time is stored at once.
bool IsDue(QString &lastTime, int interval)
{
    const int64_t now = KZClock::Now();
    if (double(now) - StoredTime(lastTime) <= interval)
        return false;
    lastTime = TimeText(now);
    return true;
}

} // namespace

KZCallHomeManager::KZCallHomeManager()
    : m_ownMajor(KZ_VERSION_MAJOR), m_ownMinor(KZ_VERSION_MINOR),
      m_isAdministrator(&IsUserAdministrator)
{
}

KZCallHomeManager::~KZCallHomeManager()
{
    // The callback given to the fetcher holds this object, so a fetch is stopped before the
    // members go.
    if (m_fetcher)
        m_fetcher->Abort();
}

void KZCallHomeManager::DefineSettings(KZPreferenceStore *store)
{
    if (!store)
        return;
    const QString s = Section();
    store->DefineBool(s, kFirstRun, true);
    store->DefineBool(s, kCheckForUpdates, false);
    store->DefineString(s, kLastUpdateCheck, QString());
    store->DefineBool(s, kShowTips, false);
    store->DefineInt(s, kLastTip, -1, 0, 0);
    store->DefineString(s, kLastTipDate, QString());
    // The server is not mirrored in a member: Site reads it from the store at each use, and
    // SaveSettings leaves it alone.
    store->DefineString(s, kServer, QString::fromLatin1(KZUpdateSite::kDefaultHost));
    store->DefineStringNoDefault(QStringLiteral("System"), QStringLiteral("Language"));
    m_store = store;
}

void KZCallHomeManager::LoadSettings()
{
    if (!m_store)
        return;
    const QString s = Section();
    m_firstRun = m_store->GetBool(s, kFirstRun);
    m_checkForUpdates = m_store->GetBool(s, kCheckForUpdates);
    m_lastUpdateCheck = m_store->GetString(s, kLastUpdateCheck);
    m_showTips = m_store->GetBool(s, kShowTips);
    m_lastTip = m_store->GetInt(s, kLastTip);
    m_lastTipDate = m_store->GetString(s, kLastTipDate);
    m_loaded = true;
}

// Writes every mirrored value, not just the changed one, so the members must have been loaded
// before; otherwise their initial values would replace the stored ones.
void KZCallHomeManager::SaveSettings()
{
    if (!m_store)
        return;
    const QString s = Section();
    m_store->SetBool(s, kFirstRun, m_firstRun);
    m_store->SetBool(s, kCheckForUpdates, m_checkForUpdates);
    m_store->SetString(s, kLastUpdateCheck, m_lastUpdateCheck);
    m_store->SetBool(s, kShowTips, m_showTips);
    m_store->SetInt(s, kLastTip, m_lastTip);
    m_store->SetString(s, kLastTipDate, m_lastTipDate);
    m_store->SavePreferences();
    // Makes the next service read the store again, so a value changed there in the meantime is not
    // overwritten by an old copy.
    m_loaded = false;
}

KZUpdateSite KZCallHomeManager::Site() const
{
    KZUpdateSite site;
    site.host = m_store ? m_store->GetString(Section(), kServer)
                        : QString::fromLatin1(KZUpdateSite::kDefaultHost);
    return site;
}

// The welcome comes first so that the choice made in it already counts for the check that follows
// in the same start.
void KZCallHomeManager::RunStartupServices()
{
    ShowFirstRunOrTip();
    StartDueCheck();
}

void KZCallHomeManager::StartDueCheck()
{
    // The administrator test stands first because IsUpdateCheckDue stores the new time when it
    // says yes; in the other order a user without the rights would use up the week's check.
    if (m_isAdministrator() && IsUpdateCheckDue())
        CheckForUpdates();
}

void KZCallHomeManager::ShowFirstRunOrTip()
{
    if (!m_loaded)
        LoadSettings();
    if (!m_firstRun) {
        if (IsTipDue())
            ShowTipOfTheDay();
        return;
    }
    KZFirstRunDlg dialog(
        true, true,
        [this](int button) { button == 1089 ? OpenNewsletterPage() : OpenTutorialsPage(); },
        m_mainWindow);
    RunDialog(dialog);
    // Taken over whatever result the dialog ended with, since RunDialog's answer is not looked at.
    m_checkForUpdates = dialog.CheckForUpdates();
    m_firstRun = false;
    SaveSettings();
}

// Asking uses up the turn: a yes stores the present time, so a second call right after says no.
// While tips are off, IsDue is not reached and the stored time stays as it was.
bool KZCallHomeManager::IsTipDue()
{
    if (!m_loaded)
        LoadSettings();
    if (!m_showTips || !IsDue(m_lastTipDate, kTipInterval))
        return false;
    SaveSettings();
    return true;
}

bool KZCallHomeManager::IsUpdateCheckDue()
{
    if (!m_loaded)
        LoadSettings();
    if (!m_checkForUpdates || !IsDue(m_lastUpdateCheck, kUpdateInterval))
        return false;
    SaveSettings();
    return true;
}

QString KZCallHomeManager::TipFolder() const
{
    return m_tipFolder.isEmpty() ? KZFolders::DataFolder() + QStringLiteral("/TipOfTheDay/")
                                 : m_tipFolder;
}

QStringList KZCallHomeManager::ListTipFiles(const QString &tipFolder)
{
    QStringList files;
    // The pattern also lets through names without a usable number, which TipNumber then sorts out.
    // The order is that of text, so tip10.html comes before tip2.html.
    for (const QString &name :
         QDir(tipFolder).entryList({QStringLiteral("tip*.html")}, QDir::Files, QDir::Name)) {
        if (KZTipOfTheDayDlg::TipNumber(name) >= 0)
            files.append(name);
    }
    return files;
}

void KZCallHomeManager::ShowTipOfTheDay()
{
    const QString folder = TipFolder();
    const QStringList files = ListTipFiles(folder);
    // Without a tip page there is nothing to show.
    if (files.isEmpty())
        return;
    if (!m_loaded)
        LoadSettings();
    KZTipOfTheDayDlg dialog(m_showTips, m_lastTip, files, folder, m_mainWindow);
    RunDialog(dialog);
    // The dialog can move to another tip and switch tips off, so both values are read back before
    // saving.
    m_lastTip = dialog.CurrentTip();
    m_showTips = dialog.ShowTips();
    SaveSettings();
}

void KZCallHomeManager::ToggleCheckForUpdates()
{
    if (!m_store)
        return;
    if (!m_loaded)
        LoadSettings();
    m_checkForUpdates = !m_checkForUpdates;
    SaveSettings();
    // Switching the check on can start one at once if a week has passed; after switching it off,
    // IsUpdateCheckDue says no.
    StartDueCheck();
}

void KZCallHomeManager::UpdateCheckMenu(KZCommandState &state) const
{
    if (!m_store)
        return;
    // Read from the store because m_checkForUpdates may not be loaded yet, and this const method
    // cannot load it.
    state.checked = m_store->GetBool(Section(), kCheckForUpdates);
}

void KZCallHomeManager::OpenSitePage(const char *path) const
{
    const KZUpdateSite site = Site();
    const QUrl page = site.Address(path);
    // The host comes from a preference, so the finished address is tested before the desktop gets
    // it; a refused page is silently not opened.
    if (site.Allows(page))
        KZShellOpen::Open(page.toString());
}

void KZCallHomeManager::OpenNewsletterPage() const
{
    OpenSitePage(KZUpdateSite::kNewsletterPath);
}

void KZCallHomeManager::OpenTutorialsPage() const
{
    OpenSitePage(KZUpdateSite::kTutorialsPath);
}

void KZCallHomeManager::CheckForUpdates()
{
    if (m_running)
        return;
    if (!m_fetcher)
        m_fetcher = std::make_unique<KZNetworkVersionsFetcher>();
    // Set before Start, so that a fetcher which answers within that call has its flag cleared by
    // OnListFetched and not set again afterwards.
    m_running = true;
    const KZUpdateSite site = Site();
    m_fetcher->Start(site, site.Address(KZUpdateSite::kVersionsPath),
                     [this](std::optional<QByteArray> list) { OnListFetched(list); });
}

int KZCallHomeManager::UpdateDialogFor(const KZVersionRecord &record, int ownMajor, int ownMinor)
{
    if (record.major == ownMajor && record.minor > ownMinor)
        return KZUpdateAvailableDlg::kzNewMinor;
    if (record.major > ownMajor)
        return KZUpdateAvailableDlg::kzNewMajor;
    return 0;
}

void KZCallHomeManager::OnListFetched(const std::optional<QByteArray> &list)
{
    // The check runs until its last dialog closes, so none starts beside it.
    ShowUpdates(list);
    m_running = false;
}

void KZCallHomeManager::ShowUpdates(const std::optional<QByteArray> &list)
{
    if (!list || !m_store)
        return;
    // Kept as data only; a failed write leaves the old file.
    const QString folder = KZFolders::UserAppData() + QStringLiteral("/Orvanta");
    QDir().mkpath(folder);
    QSaveFile file(folder + QLatin1Char('/') + QString::fromLatin1(kVersionsFile));
    if (file.open(QIODevice::WriteOnly) && file.write(*list) == list->size())
        file.commit();
    const KZUpdateSite site = Site();
    // Parsed from the bytes in memory, so the dialogs do not depend on the file having been
    // written.
    for (const KZVersionRecord &record : KZVersionRecord::ParseList(*list)) {
        if (record.productId != m_productIndex)
            continue;
        // The window is tested again for each record because it can close while an earlier dialog
        // is open; once it is deleted, the QPointer reads null.
        const int dialogId = UpdateDialogFor(record, m_ownMajor, m_ownMinor);
        // No dialog once the main window is gone.
        if (!dialogId || !m_mainWindow || !m_mainWindow->isVisible())
            continue;
        KZUpdateAvailableDlg dialog(dialogId, record, m_ownMajor, m_ownMinor, site, m_mainWindow);
        RunDialog(dialog);
    }
}

int KZCallHomeManager::RunDialog(KZDialogEx &dialog) const
{
    if (m_dialogRunner) {
        dialog.Initialise();
        return m_dialogRunner(dialog);
    }
    return dialog.DoModal();
}

void KZCallHomeManager::SetDialogRunnerForTesting(std::function<int(KZDialogEx &)> runner)
{
    m_dialogRunner = std::move(runner);
}

void KZCallHomeManager::SetAdministratorTestForTesting(std::function<bool()> isAdministrator)
{
    // An empty function brings back the real test, as StartDueCheck calls the member without
    // checking it.
    m_isAdministrator = isAdministrator ? std::move(isAdministrator) : &IsUserAdministrator;
}

void KZCallHomeManager::SetFetcherForTesting(std::unique_ptr<KZVersionsFetcher> fetcher)
{
    // After a null fetcher, the next CheckForUpdates makes the network one.
    m_fetcher = std::move(fetcher);
}

void KZCallHomeManager::SetOwnVersionForTesting(int major, int minor)
{
    m_ownMajor = major;
    m_ownMinor = minor;
}
