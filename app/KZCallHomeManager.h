#pragma once

#include "app/KZUpdateSite.h"
#include "app/KZVersionsFetcher.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class KZDialogEx;
class KZPreferenceStore;
struct KZCommandState;
struct KZVersionRecord;

// The start-up services: the welcome of the first start, the tip of the day at most every
// twelve hours, and for an administrator at most once a week a look at the maker's versions
// list. Its settings live in "KZCallHome". Dialogs run on the user-interface thread only; the
// list arrives there from an asynchronous fetch, one at a time.
class KZCallHomeManager
{
public:
    static constexpr int kTipInterval = 43200;     // seconds, 12 hours
    static constexpr int kUpdateInterval = 604800; // seconds, one week
    static constexpr const char *kSection = "KZCallHome";
    static constexpr const char *kVersionsFile = "KZVersions.txt";

    KZCallHomeManager();
    ~KZCallHomeManager();
    KZCallHomeManager(const KZCallHomeManager &) = delete;
    KZCallHomeManager &operator=(const KZCallHomeManager &) = delete;

    void SetProductIndex(int index) { m_productIndex = index; }
    // Registers the rows of the services before every other default and binds the store.
    void DefineSettings(KZPreferenceStore *store);
    void LoadSettings();
    void SaveSettings();

    // The update dialogs show only while this window is shown.
    void SetMainWindow(QWidget *window) { m_mainWindow = window; }
    // The welcome or the tip, then a due update check.
    void RunStartupServices();
    void ShowFirstRunOrTip();
    bool IsTipDue();
    bool IsUpdateCheckDue();
    void ShowTipOfTheDay();

    void ToggleCheckForUpdates();
    void UpdateCheckMenu(KZCommandState &state) const;
    void OpenNewsletterPage() const;
    void OpenTutorialsPage() const;
    // Starts a fetch of the versions list unless one is running.
    void CheckForUpdates();
    bool IsRunning() const { return m_running; }

    // The tip pages "tipNNN.html" of the folder, by name.
    static QStringList ListTipFiles(const QString &tipFolder);
    // 202 for a newer minor of the same major, 204 for a newer major, else 0.
    static int UpdateDialogFor(const KZVersionRecord &record, int ownMajor, int ownMinor);
    KZUpdateSite Site() const;

    bool FirstRun() const { return m_firstRun; }
    bool GetCheckForUpdates() const { return m_checkForUpdates; }
    bool ShowTips() const { return m_showTips; }
    int LastTip() const { return m_lastTip; }

    // Seams for tests: the modal run of a dialog (the result DoModal would give), the
    // administrator test, the fetch, the folder of the tip pages and the program's version.
    void SetDialogRunnerForTesting(std::function<int(KZDialogEx &)> runner);
    void SetAdministratorTestForTesting(std::function<bool()> isAdministrator);
    void SetFetcherForTesting(std::unique_ptr<KZVersionsFetcher> fetcher);
    void SetTipFolderForTesting(const QString &folder) { m_tipFolder = folder; }
    void SetOwnVersionForTesting(int major, int minor);

private:
    void StartDueCheck();
    void OnListFetched(const std::optional<QByteArray> &list);
    // Keeps the list as a file and shows a dialog for each newer version of this product.
    void ShowUpdates(const std::optional<QByteArray> &list);
    void OpenSitePage(const char *path) const;
    int RunDialog(KZDialogEx &dialog) const;
    QString TipFolder() const;

    bool m_running = false;
    int m_productIndex = 0;
    bool m_firstRun = true;
    bool m_checkForUpdates = false;
    bool m_showTips = false;
    int m_lastTip = -1;
    QString m_lastUpdateCheck;
    QString m_lastTipDate;
    KZPreferenceStore *m_store = nullptr;
    bool m_loaded = false;
    QPointer<QWidget> m_mainWindow;
    QString m_tipFolder;
    int m_ownMajor;
    int m_ownMinor;
    std::function<int(KZDialogEx &)> m_dialogRunner;
    std::function<bool()> m_isAdministrator;
    std::unique_ptr<KZVersionsFetcher> m_fetcher;
};
