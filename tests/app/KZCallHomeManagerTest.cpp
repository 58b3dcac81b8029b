#include "app/KZCallHomeManager.h"
#include "app/KZFirstRunDlg.h"
#include "app/KZTipOfTheDayDlg.h"
#include "app/KZUpdateAvailableDlg.h"
#include "app/KZVersionRecord.h"
#include "core/KZPreferenceStore.h"
#include "platform/KZClock.h"
#include "platform/KZCommandTarget.h"
#include "platform/KZMessageBox.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// With the clock fixed, the interval limits can be tested to the exact second.
constexpr int64_t kNow = 1800000000;
const QString kSection = QStringLiteral("KZCallHome");

// Hands the list it is given to the manager when the test says so, and records aborts.
class FakeFetcher : public KZVersionsFetcher
{
public:
    // Kept outside the fetcher, because the manager owns the fetcher and destroys it, while the
    // tests read these counts afterwards.
    struct Log
    {
        int starts = 0;
        int aborts = 0;
        QUrl address;
        Done done;
    };
    explicit FakeFetcher(Log &log) : m_log(log) {}
    void Start(const KZUpdateSite &, const QUrl &address, Done done) override
    {
        ++m_log.starts;
        m_log.address = address;
        // The callback is stored and not called, so the check stays running until the test calls
        // done itself.
        m_log.done = std::move(done);
    }
    void Abort() override
    {
        ++m_log.aborts;
        // After an abort there is nothing left to call, which a test can see from the empty
        // callback.
        m_log.done = nullptr;
    }

private:
    Log &m_log;
};

// A copy of what a dialog showed, so that tests need not touch the dialog after the runner has
// returned.
struct Shown
{
    QString dialog;
    int id = 0;
    QString versionText;
    bool whatsNewVisible = false;
};

class KZCallHomeManagerTest : public ::testing::Test
{
protected:
    KZCallHomeManagerTest()
    {
        KZClock::SetNowForTesting(kNow);
        KZPreferenceStore::ResetMainForTesting();
        manager = std::make_unique<KZCallHomeManager>();
        Bind(*manager);
        window.show();
    }
    ~KZCallHomeManagerTest() override
    {
        // The manager goes first, while the store, the window and the log still exist: destroying
        // it during a check makes its fetcher write to the log.
        manager.reset();
        KZPreferenceStore::ResetMainForTesting();
        KZClock::ResetForTesting();
    }

    void Bind(KZCallHomeManager &m)
    {
        KZPreferenceStore &store = KZPreferenceStore::Main();
        // The order is fixed: settings are defined while registration is open, then it is closed,
        // and only then are the stored values loaded into them.
        m.DefineSettings(&store);
        store.CloseRegistration();
        store.LoadPreferences();
        m.SetMainWindow(&window);
        // The flag is read at each call, so a test can change administrator after Bind.
        m.SetAdministratorTestForTesting([this] { return administrator; });
        m.SetFetcherForTesting(std::make_unique<FakeFetcher>(fetches));
        m.SetOwnVersionForTesting(3, 10);
        m.SetTipFolderForTesting(tips.path() + QLatin1Char('/'));
        m.SetDialogRunnerForTesting([this](KZDialogEx &dialog) { return Answer(dialog); });
    }

    // Stands in for running a dialog. The values are recorded before onDialog acts, so they show
    // the dialog as it was opened. Returning kzIDOK does not press OK: a test that needs the
    // effect of OnOK must call it in onDialog.
    int Answer(KZDialogEx &dialog)
    {
        Shown shown;
        shown.dialog = dialog.DialogName();
        if (auto *update = qobject_cast<KZUpdateAvailableDlg *>(&dialog)) {
            shown.id = update->DialogId();
            shown.versionText = update->findChild<QLabel *>("1104")->text();
            // isHidden tells whether the button itself was hidden; isVisible would also be false
            // just because the dialog is not on screen.
            shown.whatsNewVisible = !update->findChild<QPushButton *>("1101")->isHidden();
        }
        if (onDialog)
            onDialog(dialog);
        dialogs.push_back(shown);
        return answer;
    }

    // The stored value, as the next start reads it: text, or a bool or int as its number.
    static QString Stored(const char *key)
    {
        // Dropping the main store forces the value to come from the file, so a change that was
        // never saved does not count. This replaces the store under any bound manager, so call it
        // after the last use of that manager.
        KZPreferenceStore::ResetMainForTesting();
        KZCallHomeManager reader;
        KZPreferenceStore &store = KZPreferenceStore::Main();
        reader.DefineSettings(&store);
        store.CloseRegistration();
        store.LoadPreferences();
        const QString k = QString::fromLatin1(key);
        // The type is chosen from the key's name: LastTipDate and LastUpdateCheck are text,
        // LastTip is an int and the rest are read as bools. A new key must fit this pattern or get
        // its own branch.
        if (k.startsWith(QLatin1String("Last")) && k != QLatin1String("LastTip"))
            return store.GetString(kSection, k);
        if (k == QLatin1String("LastTip"))
            return QString::number(store.GetInt(kSection, k));
        return QString::number(int(store.GetBool(kSection, k)));
    }

    // Set up as a stored file would hold it.
    void Set(const char *key, const QString &value)
    {
        // Saved at once, because Stored reads the file and not the store in memory.
        KZPreferenceStore::Main().SetString(kSection, QString::fromLatin1(key), value);
        KZPreferenceStore::Main().SavePreferences();
    }
    void SetBool(const char *key, bool value)
    {
        KZPreferenceStore::Main().SetBool(kSection, QString::fromLatin1(key), value);
        KZPreferenceStore::Main().SavePreferences();
    }
    void WriteTip(const QString &name)
    {
        QFile file(tips.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<p>" + name.toLatin1() + "</p>");
    }

    kztest::ScopedConfigHome home;
    QTemporaryDir tips;
    QWidget window;
    // The fetcher holds a reference to this log, so it must outlive every manager that Bind has
    // set up.
    FakeFetcher::Log fetches;
    bool administrator = true;
    int answer = kzIDOK;
    std::function<void(KZDialogEx &)> onDialog;
    std::vector<Shown> dialogs;
    std::unique_ptr<KZCallHomeManager> manager;
};

TEST_F(KZCallHomeManagerTest, ServicesAreDueOnlyAfterMoreThanTheirInterval)
{
    // The limits are 43200 seconds (12 hours) for tips and 604800 seconds (7 days) for updates. An
    // age equal to the limit is not yet due; one second more is. A time that is empty or cannot be
    // read counts as due.
    struct Case
    {
        const char *key;
        const char *onKey;
        QString last;
        bool due;
    } cases[] = {
        {"LastTipDate", "ShowTips", QString(), true},
        {"LastTipDate", "ShowTips", QString::number(kNow - 43200), false},
        {"LastTipDate", "ShowTips", QString::number(kNow - 43201), true},
        {"LastUpdateCheck", "CheckForUpdates", QString(), true},
        {"LastUpdateCheck", "CheckForUpdates", QString::number(kNow - 604800), false},
        {"LastUpdateCheck", "CheckForUpdates", QString::number(kNow - 604801), true},
        {"LastUpdateCheck", "CheckForUpdates", QStringLiteral("garbage;;"), true},
    };
    for (const Case &c : cases) {
        KZPreferenceStore::ResetMainForTesting();
        KZCallHomeManager m;
        Bind(m);
        Set(c.key, c.last);
        // The service has to be switched on, or it would not be due whatever its stored time.
        SetBool(c.onKey, true);
        const bool tip = QLatin1String(c.key) == QLatin1String("LastTipDate");
        EXPECT_EQ(tip ? m.IsTipDue() : m.IsUpdateCheckDue(), c.due)
            << c.key << " " << c.last.toStdString();
        // A due service stores the new time before it runs.
        EXPECT_EQ(Stored(c.key), c.due ? QString::number(kNow) : c.last) << c.key;
    }
}

TEST_F(KZCallHomeManagerTest, ServicesSwitchedOffAreNeverDue)
{
    EXPECT_FALSE(manager->IsTipDue());
    EXPECT_FALSE(manager->IsUpdateCheckDue());
    // No time is stored for a service that is off, so it is due as soon as it is switched on.
    EXPECT_EQ(Stored("LastTipDate"), QString());
}

TEST_F(KZCallHomeManagerTest, FirstRunTakesTheBoxOnlyFromOk)
{
    // The rows share one settings file, so their order counts. The second row stores 1 for
    // CheckForUpdates, and the third, cancelled with the box cleared, must still find 1 there.
    struct Case
    {
        int answer;
        bool untick;
        bool checkForUpdates;
    } cases[] = {{kzIDOK, true, false}, {kzIDOK, false, true}, {kzIDCANCEL, true, true}};
    for (const Case &c : cases) {
        KZPreferenceStore::ResetMainForTesting();
        KZCallHomeManager m;
        Bind(m);
        // The row before has stored FirstRun as 0, so it must be set again for the dialog to
        // appear.
        SetBool("FirstRun", true);
        // Without administrator rights no fetch starts, which keeps this test to the dialog and
        // the stored values.
        administrator = false;
        answer = c.answer;
        onDialog = [c](KZDialogEx &dialog) {
            auto *box = dialog.findChild<QCheckBox *>("1094");
            EXPECT_TRUE(box->isChecked());
            EXPECT_TRUE(box->isEnabled());
            if (c.untick)
                box->setChecked(false);
            if (c.answer == kzIDOK)
                static_cast<KZFirstRunDlg &>(dialog).OnOK();
        };
        m.RunStartupServices();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs.back().dialog, QStringLiteral("KZFirstRunDlg"));
        dialogs.clear();
        EXPECT_EQ(Stored("FirstRun"), QStringLiteral("0"));
        EXPECT_EQ(Stored("CheckForUpdates"),
                  c.checkForUpdates ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

TEST_F(KZCallHomeManagerTest, AdministratorWhoKeepsTheBoxGetsTheFirstCheckAtOnce)
{
    // The cast holds only because the first-run dialog is the one dialog shown here: tips are off
    // by default, and the fetch is never answered.
    onDialog = [](KZDialogEx &dialog) { static_cast<KZFirstRunDlg &>(dialog).OnOK(); };
    manager->RunStartupServices();
    EXPECT_EQ(fetches.starts, 1);
    EXPECT_EQ(fetches.address,
              QUrl(QStringLiteral("https://www.orvanta.com/plenmark3/KZVersions.txt")));
    EXPECT_TRUE(manager->IsRunning());
}

TEST_F(KZCallHomeManagerTest, NonAdministratorNeverChecksAndStoresNoTime)
{
    // With the first run over and checks switched on, the missing administrator rights are the
    // only thing left to stop the fetch.
    SetBool("FirstRun", false);
    SetBool("CheckForUpdates", true);
    administrator = false;
    manager->RunStartupServices();
    EXPECT_EQ(fetches.starts, 0);
    // A stored time would use up the interval: a later start as administrator would then wait
    // seven days for a check that never took place.
    EXPECT_EQ(Stored("LastUpdateCheck"), QString());
    EXPECT_TRUE(dialogs.empty());
}

TEST(KZVersionRecordTest, EachLineIsItsOwnStrictRecord)
{
    // A record needs six fields and may have a seventh, the what's-new address. Empty fields are
    // skipped, so doubled semicolons do no harm, but five or eight fields fail. The tag must be in
    // capitals, and numbers must be plain digits from 0 to 65535: 65535 passes, while 65536, -3,
    // 3.5, 0x1 and a number with a leading space do not.
    struct Case
    {
        const char *line;
        bool record;
        int major;
        QString whatsNew;
    } cases[] = {
        {"VER;0;Plenmark;3;12;https://www.orvanta.com/d;https://www.orvanta.com/n", true, 3,
         "https://www.orvanta.com/n"},
        {"VER;;0;;Plenmark;3;12;https://www.orvanta.com/d", true, 3, ""},
        {"VER;0;Plenmark;3;12", false, 0, ""},
        {"ver;0;Plenmark;3;12;d", false, 0, ""},
        {"VER;0;Plenmark;3;12;d;n;extra", false, 0, ""},
        {"VER;0;Plenmark;3.5;12;d", false, 0, ""},
        {"VER;0;Plenmark;-3;12;d", false, 0, ""},
        {"VER;0;Plenmark;65536;12;d", false, 0, ""},
        {"VER;0;Plenmark;65535;12;d", true, 65535, ""},
        {"VER;0x1;Plenmark;3;12;d", false, 0, ""},
        {"VER; 0;Plenmark;3;12;d", false, 0, ""},
        {"", false, 0, ""},
    };
    for (const Case &c : cases) {
        const std::optional<KZVersionRecord> record =
            KZVersionRecord::Parse(QString::fromLatin1(c.line));
        ASSERT_EQ(record.has_value(), c.record) << c.line;
        if (record) {
            EXPECT_EQ(record->major, c.major) << c.line;
            EXPECT_EQ(record->whatsNewAddress, c.whatsNew) << c.line;
        }
    }
    // A short line does not take the fields of the line before it.
    const std::vector<KZVersionRecord> list =
        KZVersionRecord::ParseList("\xEF\xBB\xBFVER;0;Plenmark;3;12;https://a/d;https://a/"
                                   "n\r\nVER;0;Plenmark;3;13;https://a/d\n");
    // The text starts with a UTF-8 byte order mark and its first line ends in CR LF. Neither may
    // end up in a field, or the first tag would not match and the first address would end in a
    // carriage return.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].whatsNewAddress, QStringLiteral("https://a/n"));
    EXPECT_EQ(list[1].whatsNewAddress, QString());
}

TEST_F(KZCallHomeManagerTest, FetchedListShowsTheDialogOfItsVersion)
{
    // The major number is compared first. Against 3.12, version 3.10 gets dialog 202 and 2.999
    // gets 204, since its major number is lower however high the minor is. The versions 3.12, 3.13
    // and 4.0 are not older, so they get none, written as 0.
    struct Case
    {
        int ownMajor, ownMinor;
        int dialog;
    } cases[] = {{3, 10, 202}, {2, 999, 204}, {3, 12, 0}, {3, 13, 0}, {4, 0, 0}};
    // Only the last line may count. The first is no record, and the second, though its 9.0 is the
    // highest version, has a different number and name in front.
    const QByteArray list = "junk line\n"
                            "VER;1;Other;9;0;https://www.orvanta.com/o\n"
                            "VER;0;Plenmark;3;12;https://www.orvanta.com/d\n";
    for (const Case &c : cases) {
        manager->SetOwnVersionForTesting(c.ownMajor, c.ownMinor);
        // A direct call ignores the interval, so it starts a fetch in each round although the
        // clock stands still.
        manager->CheckForUpdates();
        // Calling an empty std::function would throw, so the test stops here if no fetch was
        // started.
        ASSERT_TRUE(fetches.done);
        fetches.done(list);
        EXPECT_FALSE(manager->IsRunning());
        ASSERT_EQ(dialogs.size(), c.dialog ? 1u : 0u) << c.ownMajor << "." << c.ownMinor;
        if (c.dialog) {
            EXPECT_EQ(dialogs[0].id, c.dialog);
            // The matching record has six fields, so there is no what's-new address for the button
            // to open.
            EXPECT_FALSE(dialogs[0].whatsNewVisible);
        }
        dialogs.clear();
    }
    manager->SetOwnVersionForTesting(3, 10);
    manager->CheckForUpdates();
    fetches.done(list);
    // The minor number is padded to three digits, so 10 appears as 010 and 12 as 012; the major
    // number is not padded.
    EXPECT_EQ(dialogs.at(0).versionText,
              QStringLiteral("Current Version 3.010   -  New Version  3.012"));
    // The list is kept as a file, and only as data.
    QFile kept(home.path() + QStringLiteral("/Orvanta/KZVersions.txt"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The file holds the reply byte for byte, including the lines that were not used.
    EXPECT_EQ(kept.readAll(), list);
    EXPECT_FALSE(kept.permissions() & QFileDevice::ExeUser);
}

TEST_F(KZCallHomeManagerTest, AddressesOffTheSiteHideTheirButtons)
{
    manager->CheckForUpdates();
    fetches.done(
        QByteArray("VER;0;<b>Plenmark</b>;3;12;http://www.orvanta.com/d;https://evil.example/n\n"));
    ASSERT_EQ(dialogs.size(), 1u);
    // The recorded copy has no download button or text format, so the same kind of record is shown
    // in a dialog built by hand. The first address fails by its scheme, the second by its host.
    KZVersionRecord record = *KZVersionRecord::Parse(
        QStringLiteral("VER;0;<b>P</b>;3;12;http://www.orvanta.com/d;https://evil.example/n"));
    KZUpdateSite site{QStringLiteral("www.orvanta.com")};
    KZUpdateAvailableDlg dialog(202, record, 3, 10, site);
    EXPECT_TRUE(dialog.findChild<QPushButton *>("1100")->isHidden());
    EXPECT_TRUE(dialog.findChild<QPushButton *>("1101")->isHidden());
    // As plain text, a name with tags in it appears as written and is not rendered.
    EXPECT_EQ(dialog.findChild<QLabel *>("1103")->textFormat(), Qt::PlainText);
}

TEST(KZUpdateSiteTest, OnlyHttpsOnTheConfiguredHostPasses)
{
    const KZUpdateSite site{QStringLiteral("www.orvanta.com")};
    // The host must match as a whole but may differ in case. Port 443 may be spelled out because
    // it is the https default; any other port, a user name or another scheme is refused.
    const struct
    {
        const char *address;
        bool allowed;
    } cases[] = {
        {"https://www.orvanta.com/x", true},
        {"https://WWW.Orvanta.com/x", true},
        {"https://www.orvanta.com:443/x", true},
        {"https://www.orvanta.com:8443/x", false},
        {"https://www.orvanta.com:80/x", false},
        {"http://www.orvanta.com/x", false},
        {"file:///etc/passwd", false},
        {"https://www.orvanta.com.evil.example/x", false},
        {"https://user:pw@www.orvanta.com/x", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(site.Allows(QString::fromLatin1(c.address)), c.allowed) << c.address;
    // A site with no host set allows nothing, even an address that would pass on a configured
    // site.
    EXPECT_FALSE(KZUpdateSite{}.Allows(QStringLiteral("https://www.orvanta.com/x")));
}

TEST_F(KZCallHomeManagerTest, OneCheckAtATimeAndNoDialogAfterTheWindowCloses)
{
    manager->CheckForUpdates();
    manager->CheckForUpdates();
    // The second call is dropped while the first check is running, not queued for later.
    EXPECT_EQ(fetches.starts, 1);
    // Hiding the window stands for closing it. The reply that follows must still end the check, or
    // no later one could start.
    window.hide();
    fetches.done(QByteArray("VER;0;Plenmark;3;12;https://www.orvanta.com/d\n"));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_FALSE(manager->IsRunning());
    // A failed fetch shows nothing and keeps the old file.
    window.show();
    manager->CheckForUpdates();
    fetches.done(std::nullopt);
    EXPECT_TRUE(dialogs.empty());
    // This file comes from the reply that arrived while the window was hidden: the list is kept
    // even when no dialog may be shown.
    EXPECT_TRUE(QFile::exists(home.path() + QStringLiteral("/Orvanta/KZVersions.txt")));
}

TEST_F(KZCallHomeManagerTest, ExitDuringACheckAbortsIt)
{
    manager->CheckForUpdates();
    // Destroying the manager must abort the fetch, since a later callback would reach an object
    // that is gone. The fixture's own reset then finds an empty pointer and does nothing.
    manager.reset();
    EXPECT_EQ(fetches.aborts, 1);
    EXPECT_FALSE(fetches.done);
}

TEST_F(KZCallHomeManagerTest, ToggleSavesAndStartsADueCheck)
{
    KZCommandState state;
    manager->UpdateCheckMenu(state);
    EXPECT_FALSE(state.checked);
    manager->ToggleCheckForUpdates();
    manager->UpdateCheckMenu(state);
    EXPECT_TRUE(state.checked);
    // No earlier check time is stored, so the check is due at the moment it is switched on.
    EXPECT_EQ(fetches.starts, 1);
    // Ends the first check. Otherwise the unchanged count below could be due to the rule of one
    // check at a time and not to switching off.
    fetches.done(std::nullopt);
    manager->ToggleCheckForUpdates();
    EXPECT_EQ(Stored("CheckForUpdates"), QStringLiteral("0"));
    EXPECT_EQ(fetches.starts, 1);
}

TEST_F(KZCallHomeManagerTest, TipsWalkAndWrapByNumber)
{
    // Written out of order, so that the list must be sorted, and with two names that lack the tip
    // number and must be left out.
    for (const char *name :
         {"tip003.html", "tip001.html", "tip002.html", "tipx.html", "other.html"})
        WriteTip(QString::fromLatin1(name));
    const QStringList files = KZCallHomeManager::ListTipFiles(tips.path());
    ASSERT_EQ(files, (QStringList{"tip001.html", "tip002.html", "tip003.html"}));
    // Opened with -1, the dialog starts at tip 1. The steps below then go to 2 and 3, wrap to 1,
    // and go back to 3 and 2.
    KZTipOfTheDayDlg dialog(true, -1, files, tips.path() + QLatin1Char('/'));
    dialog.Initialise();
    EXPECT_EQ(dialog.CurrentTip(), 1);
    dialog.OnNext();
    dialog.OnNext();
    EXPECT_EQ(dialog.CurrentTip(), 3);
    dialog.OnNext();
    EXPECT_EQ(dialog.CurrentTip(), 1);
    dialog.OnPrevious();
    EXPECT_EQ(dialog.CurrentTip(), 3);
    EXPECT_TRUE(dialog.CurrentPage().endsWith(QStringLiteral("/tip003.html")));
    dialog.OnPrevious();
    EXPECT_EQ(dialog.CurrentTip(), 2);
}

TEST_F(KZCallHomeManagerTest, TipDialogSavesItsTipAndBoxAndNeverOpensWithoutPages)
{
    SetBool("FirstRun", false);
    SetBool("ShowTips", true);
    manager->RunStartupServices();
    EXPECT_TRUE(dialogs.empty()); // no tip pages
    // The next start, twelve hours and a second later, finds its pages.
    KZClock::SetNowForTesting(kNow + 43201);
    KZPreferenceStore::ResetMainForTesting();
    manager = std::make_unique<KZCallHomeManager>();
    Bind(*manager);
    // The pages are added after Bind, which works because the folder is read when the service
    // runs.
    WriteTip(QStringLiteral("tip001.html"));
    WriteTip(QStringLiteral("tip002.html"));
    onDialog = [](KZDialogEx &dialog) {
        // The dialog opens on tip 1, so one step forward makes 2 the number to be stored. The
        // click then clears the ticked box, which turns ShowTips off for later starts.
        static_cast<KZTipOfTheDayDlg &>(dialog).OnNext();
        dialog.findChild<QCheckBox *>("1105")->click();
    };
    manager->RunStartupServices();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(Stored("LastTip"), QStringLiteral("2"));
    EXPECT_EQ(Stored("ShowTips"), QStringLiteral("0"));
}

} // namespace
