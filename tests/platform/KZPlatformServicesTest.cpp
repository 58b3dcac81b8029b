/*
 * Checks the platform layer that gives the program its locale, folders, message boxes, strings,
 * shell opening, Windows-1252 text and clock. Several of these keep process-wide state that a test
 * replaces, so it has to be put back: the fixtures do it in TearDown, the plain tests in their own
 * body, and UrlCatcher in its destructor. Real message boxes block their caller, so ShowRealBox
 * works them from a timer. UrlCatcher is a Q_OBJECT class defined in a source file, which is why
 * the moc file is included at the very end.
 */
#include "platform/KZClock.h"
#include "platform/KZFolders.h"
#include "platform/KZLocale.h"
#include "platform/KZMessageBox.h"
#include "platform/KZShellOpen.h"
#include "platform/KZString.h"
#include "platform/KZText.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <vector>

namespace {

// ---- Locale ------------------------------------------------------------------------------

TEST(KZLocaleTest, ListSeparatorFollowsDecimalSeparator)
{
    struct Case
    {
        char16_t decimal;
        char16_t list;
    };
    // Only a decimal comma moves the list separator to a semicolon, since "1,5,2" could not be
    // split otherwise. The Arabic decimal separator U+066B does not clash and keeps the comma.
    for (const Case c : {Case{u',', u';'}, Case{u'.', u','}, Case{u'\u066B', u','}}) {
        const KZLocale locale(QChar(c.decimal), true, 0);
        EXPECT_EQ(locale.ListSeparator(), QChar(c.list)) << int(c.decimal);
    }
}

TEST(KZLocaleTest, FromQtLocales)
{
    struct Case
    {
        const char *name;
        char16_t decimal;
        bool metric;
        int country;
    };
    // The rows show that the territory decides, not the language: nl_NL and nl_BE differ in code,
    // en_US and en_GB also in units. Canada expects 2, not the 1 of en_US, and "C", which has no
    // territory, expects 0.
    const Case cases[] = {
        {"en_US", u'.', false, 1}, {"en_GB", u'.', true, 44}, {"de_DE", u',', true, 49},
        {"sv_SE", u',', true, 46}, {"it_IT", u',', true, 39}, {"fi_FI", u',', true, 358},
        {"nl_NL", u',', true, 31}, {"nl_BE", u',', true, 32}, {"en_CA", u'.', true, 2},
        {"C", u'.', true, 0},
    };
    for (const Case &c : cases) {
        const KZLocale locale = KZLocale::FromQLocale(QLocale(QString::fromLatin1(c.name)));
        EXPECT_EQ(locale.DecimalSeparator(), QChar(c.decimal)) << c.name;
        EXPECT_EQ(locale.IsMetric(), c.metric) << c.name;
        EXPECT_EQ(locale.CountryCode(), c.country) << c.name;
    }
}

TEST(KZLocaleTest, TestLocaleReplacesSystemUntilReset)
{
    const KZLocale system = KZLocale::Current();
    KZLocale::SetForTesting(KZLocale(QLatin1Char(','), false, 358));
    EXPECT_EQ(KZLocale::Current().DecimalSeparator(), QLatin1Char(','));
    EXPECT_EQ(KZLocale::Current().ListSeparator(), QLatin1Char(';'));
    EXPECT_FALSE(KZLocale::Current().IsMetric());
    EXPECT_EQ(KZLocale::Current().CountryCode(), 358);
    // There is no fixture to do this. The checks above are EXPECT, which carries on after a
    // failure, so the reset is reached in any case.
    KZLocale::ResetForTesting();
    EXPECT_EQ(KZLocale::Current().DecimalSeparator(), system.DecimalSeparator());
    EXPECT_EQ(KZLocale::Current().CountryCode(), system.CountryCode());
}

// ---- Folders -----------------------------------------------------------------------------

TEST(KZFoldersTest, UserAppDataFollowsConfigHomeAtEachCall)
{
    // Two config homes follow each other in one process, so a folder remembered from the first
    // call would fail the second check. The path is copied out because the first home is gone by
    // then.
    QString first;
    {
        kztest::ScopedConfigHome home;
        first = home.path();
        EXPECT_EQ(KZFolders::UserAppData(), home.path());
    }
    kztest::ScopedConfigHome other;
    EXPECT_EQ(KZFolders::UserAppData(), other.path());
    EXPECT_NE(KZFolders::UserAppData(), first);
}

TEST(KZFoldersTest, FixedPlaces)
{
    EXPECT_EQ(KZFolders::AllUsersAppData(), QStringLiteral("/etc/xdg"));
    EXPECT_EQ(KZFolders::WindowsFolder(), QStringLiteral("/etc"));
    // The temporary and documents folders depend on the user's environment, so one is compared
    // with Qt's answer and the other only has to exist as a name.
    EXPECT_EQ(KZFolders::Temp(), QDir::tempPath());
    EXPECT_FALSE(KZFolders::MyDocuments().isEmpty());
}

TEST(KZFoldersTest, DataFolderOfABuildIsTheSourceResources)
{
    const QByteArray sourceDir = qgetenv("KZ_SOURCE_DIR");
    if (sourceDir.isEmpty())
        GTEST_SKIP() << "KZ_SOURCE_DIR is set by CTest";
    // Canonical paths take links and ".." out of both sides, so two spellings of the same folder
    // compare equal.
    EXPECT_EQ(
        QDir(KZFolders::DataFolder()).canonicalPath(),
        QDir(QString::fromLocal8Bit(sourceDir) + QStringLiteral("/resources")).canonicalPath());
}

// ---- Message boxes -----------------------------------------------------------------------

class KZMessageBoxTest : public ::testing::Test
{
protected:
    // TearDown also runs after a failed ASSERT. A handler left in place would answer for the real
    // boxes of later tests, and the capturing one refers to locals that are gone by then.
    void TearDown() override { KZMessageBox::ResetForTesting(); }
};

TEST_F(KZMessageBoxTest, HandlerSeesTextAndGivesTheAnswer)
{
    QString seenText, seenCaption;
    // No style expected here is -1, so a handler that is never called fails the check below.
    int seenStyle = -1;
    KZMessageBox::SetHandlerForTesting([&](const QString &text, const QString &caption, int style) {
        seenText = text;
        seenCaption = caption;
        seenStyle = style;
        return kzIDNO;
    });
    EXPECT_EQ(KZMessageBox::Show(QStringLiteral("Save?"), QStringLiteral("Plenmark"),
                                 kzMB_YESNO | kzMB_ICONQUESTION),
              kzIDNO);
    EXPECT_EQ(seenText, QStringLiteral("Save?"));
    EXPECT_EQ(seenCaption, QStringLiteral("Plenmark"));
    EXPECT_EQ(seenStyle, kzMB_YESNO | kzMB_ICONQUESTION);
}

TEST_F(KZMessageBoxTest, BeepsAreCountedUntilReset)
{
    KZMessageBox::SetHandlerForTesting(
        [](const QString &, const QString &, int) { return kzIDOK; });
    KZMessageBox::Beep();
    KZMessageBox::Beep();
    EXPECT_EQ(KZMessageBox::BeepCountForTesting(), 2);
    KZMessageBox::ResetForTesting();
    EXPECT_EQ(KZMessageBox::BeepCountForTesting(), 0);
}

// Runs the real box and, once it is up, lets `act` look at it and press a button.
int ShowRealBox(const QString &text, const QString &caption, int style,
                const std::function<void(QMessageBox *)> &act)
{
    // Show returns only when the box closes, so `act` has to be called from inside the box's event
    // loop, by a timer ticking every 10 ms. `act` must close the box, or Show never comes back.
    // `acted` is set before the call, so a later tick cannot run `act` again, and it is checked at
    // the end to prove that a box was seen.
    bool acted = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // The list also holds hidden windows and windows of other kinds, hence the cast and the
        // visibility test.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (box && box->isVisible() && !acted) {
                acted = true;
                act(box);
            }
        }
    });
    timer.start();
    const int result = KZMessageBox::Show(text, caption, style);
    EXPECT_TRUE(acted);
    return result;
}

TEST_F(KZMessageBoxTest, RealBoxShowsLineBreaksAndDisplayCharacters)
{
    // The stored text has Windows line ends and the code 0x96, which must be shown as "\n" and the
    // en dash U+2013. The code is added as a QChar because "\x963" in one literal would be read as
    // a single escape. "<b>" must stay visible as text, and the empty caption gives way to the
    // application name.
    const QString stored =
        QStringLiteral("Line one\r\n\r\n2") + QChar(0x96) + QStringLiteral("3 <b>");
    ShowRealBox(stored, QString(), kzMB_OK | kzMB_ICONERROR, [](QMessageBox *box) {
        EXPECT_EQ(box->text(), QStringLiteral("Line one\n\n2\u20133 <b>"));
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->windowTitle(), QApplication::applicationName());
        box->button(QMessageBox::Ok)->click();
    });
}

TEST_F(KZMessageBoxTest, RealBoxButtonsGiveWindowsIds)
{
    struct Case
    {
        int style;
        QMessageBox::StandardButton press;
        int expected;
        QMessageBox::StandardButton defaultButton;
    };
    // Several rows press a button other than the default, so the result must come from the press.
    // The default number counts the buttons in order: the third of Abort, Retry, Ignore is Ignore,
    // and the second of Yes, No, Cancel is No.
    const Case cases[] = {
        {kzMB_OK, QMessageBox::Ok, kzIDOK, QMessageBox::Ok},
        {kzMB_OKCANCEL, QMessageBox::Cancel, kzIDCANCEL, QMessageBox::Ok},
        {kzMB_ABORTRETRYIGNORE | kzMB_DEFBUTTON3, QMessageBox::Retry, kzIDRETRY,
         QMessageBox::Ignore},
        {kzMB_YESNOCANCEL | kzMB_DEFBUTTON2, QMessageBox::Yes, kzIDYES, QMessageBox::No},
        {kzMB_YESNO, QMessageBox::No, kzIDNO, QMessageBox::Yes},
        {kzMB_RETRYCANCEL, QMessageBox::Retry, kzIDRETRY, QMessageBox::Retry},
        // A default-button number past the box's buttons falls back to the first.
        {kzMB_YESNO | kzMB_DEFBUTTON3, QMessageBox::Yes, kzIDYES, QMessageBox::Yes},
    };
    for (const Case &c : cases) {
        const int result = ShowRealBox(
            QStringLiteral("?"), QStringLiteral("Caption"), c.style, [&](QMessageBox *box) {
                EXPECT_EQ(box->windowTitle(), QStringLiteral("Caption"));
                EXPECT_EQ(box->defaultButton(), box->button(c.defaultButton)) << c.style;
                box->button(c.press)->click();
            });
        EXPECT_EQ(result, c.expected) << c.style;
    }
}

TEST_F(KZMessageBoxTest, RealBoxClosedWithoutAButton)
{
    struct Case
    {
        int style;
        int expected;
    };
    // reject() ends the box with no button pressed, so the answer has to follow from the style:
    // Cancel where the box has it, OK when that is the only button, and No for a Yes/No box.
    for (const Case c :
         {Case{kzMB_OK, kzIDOK}, Case{kzMB_YESNOCANCEL, kzIDCANCEL}, Case{kzMB_YESNO, kzIDNO}}) {
        const int result = ShowRealBox(QStringLiteral("?"), QString(), c.style,
                                       [](QMessageBox *box) { box->reject(); });
        EXPECT_EQ(result, c.expected) << c.style;
    }
}

// ---- String table ------------------------------------------------------------------------

class KZStringTest : public ::testing::Test
{
protected:
    void TearDown() override { KZStringTable::ResetForTesting(); }
};

TEST_F(KZStringTest, LookupsAcrossTables)
{
    // The tables are static, so the entries stay valid until TearDown empties the string table.
    // Text is Latin-1, where the byte 0xB1 is the plus-minus sign. The first table ends with a
    // null entry and the second does not, and both must be accepted.
    static const KZStringEntry first[] = {
        {100, "Circle"},
        {101, "Plus or minus \xB1"},
        {32706, "Select figures\nSelect"},
        {0, nullptr},
    };
    static const KZStringEntry second[] = {
        {100, "Circle (replaced)"},
        {200, "Only a prompt"},
        {201, "\nOnly a tip"},
    };
    KZStringTable::Add(first);
    KZStringTable::Add(second);

    // Both tables hold 100, and the one added later wins.
    EXPECT_EQ(KZString(100), QStringLiteral("Circle (replaced)"));
    EXPECT_EQ(KZString(101), QStringLiteral("Plus or minus ") + QChar(0xB1));
    EXPECT_TRUE(KZString(999).isNull());
    EXPECT_TRUE(KZString(0).isEmpty());

    // The first line break splits an entry into prompt and tip. Without one the whole text is the
    // prompt and the tip is empty; with one in front the prompt is empty.
    EXPECT_EQ(KZStringPrompt(32706), QStringLiteral("Select figures"));
    EXPECT_EQ(KZStringTip(32706), QStringLiteral("Select"));
    EXPECT_EQ(KZStringPrompt(200), QStringLiteral("Only a prompt"));
    EXPECT_TRUE(KZStringTip(200).isEmpty());
    EXPECT_TRUE(KZStringPrompt(201).isEmpty());
    EXPECT_EQ(KZStringTip(201), QStringLiteral("Only a tip"));
    EXPECT_TRUE(KZStringPrompt(999).isEmpty());
    EXPECT_TRUE(KZStringTip(999).isEmpty());
}

TEST_F(KZStringTest, ResetEmptiesTheTable)
{
    static const KZStringEntry table[] = {{7, "Seven"}};
    KZStringTable::Add(table);
    KZStringTable::ResetForTesting();
    EXPECT_TRUE(KZString(7).isEmpty());
}

// ---- Shell open --------------------------------------------------------------------------

// Stands in for the desktop, so a test opens nothing.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    UrlCatcher()
    {
        // The tests expect file, http and https to arrive. mailto and ftp are caught as well, so
        // that an address which ought to be refused would show up in `urls` instead of reaching
        // the desktop.
        for (const char *scheme : {"file", "http", "https", "mailto", "ftp"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Catch");
    }
    ~UrlCatcher() override
    {
        // Handlers are registered for the whole process, so this list must stay the same as the
        // one in the constructor.
        for (const char *scheme : {"file", "http", "https", "mailto", "ftp"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    std::vector<QUrl> urls;

public Q_SLOTS:
    // Qt finds this slot by the name "Catch" given at registration, so renaming it or changing its
    // parameter breaks the link without a compile error.
    void Catch(const QUrl &url) { urls.push_back(url); }
};

TEST(KZShellOpenTest, OpensExistingFilesAndWebAddresses)
{
    UrlCatcher catcher;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("manual.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    EXPECT_TRUE(KZShellOpen::Open(path));
    EXPECT_TRUE(KZShellOpen::Open(QUrl::fromLocalFile(path).toString()));
    EXPECT_TRUE(KZShellOpen::Open(QStringLiteral("https://example.com/versions.txt")));
    EXPECT_TRUE(KZShellOpen::Open(QStringLiteral("HTTP://example.com/")));
    // No event loop runs here, so the addresses must have arrived before each Open returned. The
    // size is asserted first because the lines below index up to 3.
    ASSERT_EQ(catcher.urls.size(), 4u);
    EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile(path));
    EXPECT_EQ(catcher.urls[1], QUrl::fromLocalFile(path));
    EXPECT_EQ(catcher.urls[2].scheme(), QStringLiteral("https"));
    EXPECT_EQ(catcher.urls[3].host(), QStringLiteral("example.com"));
}

TEST(KZShellOpenTest, RefusesEverythingElse)
{
    UrlCatcher catcher;
    QTemporaryDir dir;
    // The rows cover an empty text, files that do not exist, a folder, a file on another host,
    // schemes other than file and web, and web addresses without a host. In the last one the drive
    // letter stands where a URL has its scheme.
    const QString refused[] = {
        QString(),
        dir.filePath(QStringLiteral("missing.pdf")),
        dir.path(),
        QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.pdf"))).toString(),
        QStringLiteral("file://otherhost/etc/passwd"),
        QStringLiteral("mailto:someone@example.com"),
        QStringLiteral("ftp://example.com/file"),
        QStringLiteral("javascript:alert(1)"),
        QStringLiteral("smb://server/share"),
        QStringLiteral("http://"),
        QStringLiteral("https:///path-without-host"),
        QStringLiteral("C:\\Program Files\\kzp3.chm"),
    };
    for (const QString &text : refused)
        EXPECT_FALSE(KZShellOpen::Open(text)) << qPrintable(text);
    // A refusal is more than the false result: nothing may have been handed to the desktop either.
    EXPECT_TRUE(catcher.urls.empty());
}

// ---- Windows-1252 display mapping --------------------------------------------------------

TEST(KZTextTest, MapsTheWindowsCodesBothWays)
{
    struct Case
    {
        char16_t stored;
        char16_t shown;
    };
    // Stored text keeps the Windows-1252 byte as the character's value, so the euro sign is stored
    // as 0x80 and shown as U+20AC. Each row is checked in both directions.
    const Case cases[] = {
        {0x80, 0x20AC},
        {0x85, 0x2026},
        {0x91, 0x2018},
        {0x96, 0x2013},
        {0x97, 0x2014},
        {0x99, 0x2122},
        {0x9F, 0x0178},
        // Unassigned in the code page, and Latin-1 itself: unchanged.
        {0x81, 0x81},
        {0x9D, 0x9D},
        {0xB1, 0xB1},
        {'A', 'A'},
    };
    for (const Case c : cases) {
        EXPECT_EQ(KZText::ToDisplay(QChar(c.stored)), QChar(c.shown)) << int(c.stored);
        EXPECT_EQ(KZText::FromTyped(QChar(c.shown)), QChar(c.stored)) << int(c.shown);
    }
    // Beyond the code page: kept, so nothing typed is lost.
    EXPECT_EQ(KZText::FromTyped(QChar(0x03C0)), QChar(0x03C0));
}

TEST(KZTextTest, EveryStoredCodeSurvivesDisplayAndTyping)
{
    // All 256 codes go in, zero included, as a QString may hold it. The round trip works only if
    // no two codes are shown as the same character.
    QString all;
    for (char16_t code = 0; code < 0x100; ++code)
        all.append(QChar(code));
    EXPECT_EQ(KZText::FromTyped(KZText::ToDisplay(all)), all);
    EXPECT_EQ(KZText::ToDisplay(QStringLiteral("a\u0096b")), QStringLiteral("a\u2013b"));
    EXPECT_EQ(KZText::FromTyped(QStringLiteral("x \u2013 \u20AC \u03C0")),
              QStringLiteral("x \u0096 \u0080 \u03C0"));
}

// ---- Clock -------------------------------------------------------------------------------

TEST(KZClockTest, FixedClockAndSeedUntilReset)
{
    KZClock::SetNowForTesting(1700000000);
    EXPECT_EQ(KZClock::Now(), 1700000000);
    EXPECT_EQ(KZClock::RandomSeed(), 1700000000u); // the seed is the time when not set
    KZClock::SetRandomSeedForTesting(42u);
    EXPECT_EQ(KZClock::RandomSeed(), 42u);

    KZClock::ResetForTesting();
    // The real clock may tick between two readings, so Now is held between one taken before and
    // one after. A clock still fixed at 1700000000 would fall below `before`.
    const int64_t before = QDateTime::currentSecsSinceEpoch();
    const int64_t now = KZClock::Now();
    EXPECT_GE(now, before);
    EXPECT_LE(now, QDateTime::currentSecsSinceEpoch());
}

} // namespace

#include "KZPlatformServicesTest.moc"
