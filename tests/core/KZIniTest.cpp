/*
 * Checks ini text, ini files, the parsing of leading numbers and the choice of file paths.
 * CIniFile reads text into ordered sections and values and writes them back in that order;
 * ReadFile and WriteFile do this for the path set beforehand. KZIniFile puts that path together
 * from a company folder, a stem and a location kind before it loads or saves. Failed writes are
 * reported through a message box, which the tests catch with a recorder so that no window waits
 * for an answer.
 */
#include "core/CIniFile.h"
#include "core/KZIniFile.h"
#include "core/KZLeadingNumber.h"
#include "platform/KZMessageBox.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <limits>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so callers compare
// with bytes that are not empty.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed assertion leaves just this helper, not the calling test. The file is closed on return,
// so its bytes are on disk for the next reader.
void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Records the message boxes shown while it lives.
class MessageBoxRecorder
{
public:
    // The handler captures this, so the recorder must outlive every box shown through it; the
    // destructor takes the handler out before the lists are destroyed. Each box is answered with
    // OK.
    MessageBoxRecorder()
    {
        KZMessageBox::SetHandlerForTesting(
            [this](const QString &text, const QString &caption, int) {
                texts.append(text);
                captions.append(caption);
                return kzIDOK;
            });
    }
    ~MessageBoxRecorder() { KZMessageBox::ResetForTesting(); }

    QStringList texts;
    QStringList captions;
};

QString SaveErrorText(const QString &path)
{
    return QStringLiteral("Unable to write file ") + path +
           QStringLiteral(".\r\n\r\nAdministrator privileges are probably needed to save this "
                          "file.  Please contact your IT staff.");
}

} // namespace

TEST(CIniFile, ReadsLinesAsTheFileFormatSays)
{
    // A header has to end in "]", so "[Sec] " with its trailing blank becomes a value with an
    // empty name. The first "=" splits a line: "a=b=c" is a with the value "b=c". Section and
    // value names are case-sensitive, as the last two rows show by reading the same text.
    const struct
    {
        const char *text;
        const char *section;
        const char *name;
        const char *value;
    } cases[] = {
        {"[A]\r\nx=1\r\n", "A", "x", "1"},
        {"[A]\nx=1", "A", "x", "1"},               // LF only, no newline at the end
        {"key = value\r\n", "", "key ", " value"}, // blanks belong to name and value
        {"[Sec] \r\n", "", "", "Sec] "},           // not a header: the first char dropped
        {"[A]b]\r\nx=1\r\n", "A", "x", "1"},       // header name up to the first "]"
        {"[]\r\nx=1\r\n", "", "x", "1"},
        {"=v\r\n", "", "", "v"},
        {"a=b=c\r\n", "", "a", "b=c"},
        {";a=b\r\n", "", ";a", "b"},               // no comments
        {"[\r\n", "", "", ""},                     // stray bracket is a value line
        {"[A]\r\n\r\n\r\nx=1\r\n", "A", "x", "1"}, // empty lines skipped
        {"[A]\r\nx=1\r\nx=2\r\n", "A", "x", "2"},  // a repeated name replaces
        {"[A]\r\nx=1\r\r\n", "A", "x", "1\r"},     // only the line end's CR goes
        {"[a]\r\nX=1\r\n[A]\r\nx=2\r\n", "a", "X", "1"},
        {"[a]\r\nX=1\r\n[A]\r\nx=2\r\n", "A", "x", "2"},
    };
    for (const auto &c : cases) {
        CIniFile ini;
        ini.ReadText(c.text);
        EXPECT_EQ(ini.GetValue(c.section, c.name), QString::fromLatin1(c.value)) << c.text;
    }
}

TEST(CIniFile, RepeatedSectionsContinueAndWriteBackInFirstOrder)
{
    // The second [A] continues the first, so x=3 replaces x=1 in its old place, ahead of [B]. A
    // section without values is not written at all.
    CIniFile ini;
    ini.ReadText("[A]\r\nx=1\r\n[B]\r\nx=2\r\n[A]\r\nx=3\r\n[Empty]\r\n");
    EXPECT_EQ(ini.WriteText(), QByteArray("[A]\r\nx=3\r\n\r\n[B]\r\nx=2\r\n\r\n"));

    // Values before the first header belong to a section with an empty name, which is written out
    // as "[]" and can be read back that way.
    CIniFile orphan;
    orphan.ReadText("x=1\r\n[S]\r\ny=2\r\n");
    EXPECT_EQ(orphan.WriteText(), QByteArray("[]\r\nx=1\r\n\r\n[S]\r\ny=2\r\n\r\n"));
}

TEST(CIniFile, LookupsReportWhatIsMissing)
{
    CIniFile ini;
    ini.ReadText("[S]\r\nempty=\r\nword=abc\r\nnum=12px\r\n");
    EXPECT_EQ(ini.FindKey("S"), 0);
    EXPECT_EQ(ini.FindKey("s"), -1);
    // Indexes count from 0 in file order, so word comes second, after empty. An index of -1 is
    // accepted, which lets a failed FindKey result be passed straight on.
    EXPECT_EQ(ini.FindValue(0, "word"), 1);
    EXPECT_EQ(ini.FindValue(-1, "word"), -1);
    EXPECT_EQ(ini.FindValue(7, "word"), -1);

    // The empty result does not say what was missing; the error text tells a missing section from
    // a missing value.
    EXPECT_EQ(ini.GetValue("T", "word"), QString());
    EXPECT_EQ(ini.GetError(), QStringLiteral("Unable to locate specified key."));
    EXPECT_EQ(ini.GetValue("S", "none"), QString());
    EXPECT_EQ(ini.GetError(), QStringLiteral("Unable to locate specified value."));

    // A missing and an empty value both give -1, while text without a leading number gives 0.
    EXPECT_EQ(ini.GetValueI("S", "none"), -1);
    EXPECT_EQ(ini.GetValueI("S", "empty"), -1);
    EXPECT_EQ(ini.GetValueI("S", "word"), 0);
    EXPECT_EQ(ini.GetValueI("S", "num"), 12);
}

TEST(CIniFile, SetValueCreatesOnlyWhenAsked)
{
    CIniFile ini;
    // With the create flag off, a failed set must not leave an empty section behind either.
    EXPECT_FALSE(ini.SetValue("S", "k", "v", false));
    EXPECT_EQ(ini.FindKey("S"), -1);
    EXPECT_TRUE(ini.SetValue("S", "k", "v", true));
    EXPECT_FALSE(ini.SetValue("S", "other", "v", false));
    EXPECT_TRUE(ini.SetValue("S", "k", "w", false));
    // Called without the flag, SetValueI creates the value.
    EXPECT_TRUE(ini.SetValueI("S", "n", -42));
    EXPECT_EQ(ini.WriteText(), QByteArray("[S]\r\nk=w\r\nn=-42\r\n\r\n"));
}

TEST(CIniFile, LinesOfAnyLengthAreRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("long.ini");
    // 70000 bytes is more than 64 KiB, so a line buffer of that size would not hold this line.
    const QByteArray longValue(70000, 'v');
    WriteAll(path, "[A]\r\nbefore=1\r\nlong=" + longValue + "\r\nafter=2\r\n[B]\r\ny=3\r\n");

    CIniFile ini;
    ini.SetPath(path);
    ASSERT_TRUE(ini.ReadFile());
    EXPECT_EQ(ini.GetValue("A", "long").size(), longValue.size());
    EXPECT_EQ(ini.GetValue("A", "after"), QStringLiteral("2"));
    EXPECT_EQ(ini.GetValue("B", "y"), QStringLiteral("3"));

    // A save must not drop what came after the long line.
    ASSERT_TRUE(ini.WriteFile());
    EXPECT_EQ(ReadAll(path),
              "[A]\r\nbefore=1\r\nlong=" + longValue + "\r\nafter=2\r\n\r\n[B]\r\ny=3\r\n\r\n");
}

TEST(CIniFile, ReadAddsToWhatIsHeld)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.ini");
    WriteAll(path, "[S]\r\nfile=1\r\nboth=file\r\n");
    CIniFile ini;
    ini.SetValue("S", "mine", "m");
    ini.SetValue("S", "both", "mine");
    ini.SetPath(path);
    // Names already held keep their position and take the file's value; new ones are added at the
    // end. So both becomes "file" in second place and file comes last.
    ASSERT_TRUE(ini.ReadFile());
    EXPECT_EQ(ini.WriteText(), QByteArray("[S]\r\nmine=m\r\nboth=file\r\nfile=1\r\n\r\n"));
}

TEST(CIniFile, MissingOrUnopenableFilesReadAsFalse)
{
    QTemporaryDir dir;
    CIniFile ini;
    // The missing file has to come first, while no error is set yet: it reads as false without an
    // error text, unlike the folder below.
    ini.SetPath(dir.filePath("none.ini"));
    EXPECT_FALSE(ini.ReadFile());
    EXPECT_EQ(ini.GetError(), QString());

    ini.SetPath(dir.path()); // a folder cannot be read as a file
    EXPECT_FALSE(ini.ReadFile());
    EXPECT_EQ(ini.GetError(), QStringLiteral("Unable to open ini file."));
}

TEST(CIniFile, TextOutsideLatin1SurvivesASave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.ini");
    const QString cyrillic = QStringLiteral("/home/u/Документы");
    // These three characters all lie within Latin-1, whereas the Cyrillic path does not. Saved
    // together, both must come back with the same code points.
    const QString codes = QString(QChar(0x96)) + QChar(0xB1) + QChar(0xE9);
    CIniFile out;
    out.SetPath(path);
    out.SetValue("Default", "Location", cyrillic);
    out.SetValue("S", "codes", codes);
    ASSERT_TRUE(out.WriteFile());

    CIniFile in;
    in.SetPath(path);
    ASSERT_TRUE(in.ReadFile());
    EXPECT_EQ(in.GetValue("Default", "Location"), cyrillic);
    EXPECT_EQ(in.GetValue("S", "codes"), codes);
}

TEST(CIniFile, EightBitFilesReadAsLatin1)
{
    CIniFile ini;
    // The bytes B1 E9 are not valid UTF-8, so each is taken as one Latin-1 character.
    ini.ReadText("[S]\r\nv=\xB1\xE9\r\n");
    EXPECT_EQ(ini.GetValue("S", "v"), QString(QChar(0xB1)) + QChar(0xE9));
}

TEST(CIniFile, AnyBytesReadWithoutHarm)
{
    QByteArray binary;
    // 37 is odd, so the products run through all 256 byte values before repeating, 16 times over
    // in 4096 bytes.
    for (int i = 0; i < 4096; ++i)
        binary.append(static_cast<char>((i * 37) & 0xFF));
    // The last input states its length of 9 because it contains a zero byte, where a plain C
    // string would end.
    const QByteArray inputs[] = {
        binary,
        QByteArray(3, '\0'),
        QByteArray("[") + QByteArray(100000, '['),
        QByteArray(200000, '\n'),
        QByteArray("[A]\0x=1\r\n", 9),
    };
    for (const QByteArray &input : inputs) {
        CIniFile ini;
        ini.ReadText(input);
        CIniFile again;
        again.ReadText(ini.WriteText());
        // Reading drops things such as blank lines, so the output is not compared with the input.
        // What must hold is that text once written reads and writes back unchanged.
        EXPECT_EQ(again.WriteText(), ini.WriteText());
    }
}

TEST(CIniFile, FailedSaveKeepsTheOldFileAndReports)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("locked");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + "/kzp3.ini";
    WriteAll(path, "[S]\r\nold=1\r\n");
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // Root can write despite the permissions, so a probe file finds out whether the folder is
    // really locked.
    const bool locked = !QFile(folder + "/probe").open(QIODevice::WriteOnly);
    if (!locked) {
        // Write permission is given back on this path too, or the temporary folder could not be
        // removed.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "a read-only folder does not stop this user from writing";
    }

    MessageBoxRecorder boxes;
    CIniFile ini;
    ini.SetPath(path);
    ini.SetValue("S", "new", "2");
    EXPECT_FALSE(ini.WriteFile());
    // Restored before the assertions, since a failing one would leave the test at once.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_EQ(ReadAll(path), QByteArray("[S]\r\nold=1\r\n"));
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0], SaveErrorText(path));
    EXPECT_EQ(boxes.captions[0], QStringLiteral("File Save Error"));
    // The unsaved value is still held after the failure, so a later save can try again.
    EXPECT_EQ(ini.GetValue("S", "new"), QStringLiteral("2"));
}

TEST(CIniFile, FullDiskNeverTruncatesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kzp3.ini");
    const QByteArray old("[S]\r\nold=1\r\n");
    WriteAll(path, old);
    CIniFile ini;
    ini.SetPath(path);
    // 4096 characters are well past the 512-byte limit set below.
    ini.SetValue("S", "big", QString(4096, u'x'));

    MessageBoxRecorder boxes;
    // A file-size limit fails the write the way a full disk does, whoever the user is.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process; ignored, it lets the write fail with an error
    // instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Just the soft limit is lowered, as an ordinary user could not raise a lowered hard limit
    // again.
    small.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit and the handler are restored, so that an
    // early exit cannot leave them in force for other tests.
    const bool written = ini.WriteFile();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadAll(path), old);
    // No partly written helper file may stay beside the old one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kzp3.ini"});
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0], SaveErrorText(path));
}

TEST(CIniFile, SaveIntoAMissingFolderReports)
{
    QTemporaryDir dir;
    MessageBoxRecorder boxes;
    CIniFile ini;
    ini.SetPath(dir.filePath("missing/kzp3.ini"));
    ini.SetValue("S", "k", "v");
    EXPECT_FALSE(ini.WriteFile());
    EXPECT_EQ(boxes.captions, QStringList{"File Save Error"});
}

TEST(LeadingNumber, ReadsTheLeadingNumberOnly)
{
    // In "1.5e3x" the integer stops at the point and gives 1, while the double takes the exponent
    // and gives 1500. An exponent without digits is left out, so "2e+" is 2. Integers beyond the
    // range stop at its ends.
    const struct
    {
        const char *text;
        int asInt;
        double asDouble;
    } cases[] = {
        {"12px", 12, 12.0},
        {"  -7", -7, -7.0},
        {"\t+5", 5, 5.0},
        {"abc", 0, 0.0},
        {"", 0, 0.0},
        {"-", 0, 0.0},
        {"0.5", 0, 0.5},
        {".5", 0, 0.5},
        {"5.", 5, 5.0},
        {"1.5e3x", 1, 1500.0},
        {"2e", 2, 2.0},
        {"2e+", 2, 2.0},
        {"1,5", 1, 1.0}, // C locale: the comma ends the number
        {"inf", 0, 0.0},
        {"nan", 0, 0.0},
        {"0x1A", 0, 0.0},
        {"1e400", 1, 0.0}, // past the double range: no number
        {"99999999999", std::numeric_limits<int>::max(), 99999999999.0},
        {"-99999999999", std::numeric_limits<int>::min(), -99999999999.0},
        {"-2147483648", std::numeric_limits<int>::min(), -2147483648.0},
        {"17.638888", 17, 17.638888},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(LeadingInt(text), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(LeadingDouble(text), c.asDouble) << c.text;
    }
}

TEST(KZIniFile, PathsFollowTheLocationKind)
{
    kztest::ScopedConfigHome home;
    const QString user = KZIniFile::UserDataIniPath("Orvanta", "kzp3");
    EXPECT_EQ(user, home.path() + "/Orvanta/kzp3.ini");
    // Asking for the per-user path has also created the company folder.
    EXPECT_TRUE(KZIniFile::FolderExists(home.path() + "/Orvanta"));
    EXPECT_EQ(KZIniFile::WindowsFolderIniPath("Orvanta", "win"), QStringLiteral("/etc/win.ini"));
    EXPECT_TRUE(KZIniFile::LangFolderIniPath("Orvanta", "de").endsWith("/lang/de.ini"));

    // In contrast, PrepareFolder does not create a missing base: it returns false and leaves the
    // string it was given unchanged.
    QString base = home.path() + "/absent";
    EXPECT_FALSE(KZIniFile::PrepareFolder(base, "Orvanta"));
    EXPECT_EQ(base, home.path() + "/absent");
}

TEST(KZIniFile, PerUserFolderIsMadeOnAFreshAccount)
{
    kztest::ScopedConfigHome home;
    const QString config = home.path() + "/not-yet";
    // Set after ScopedConfigHome so that this value, naming a folder not yet there, is the one in
    // force.
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    EXPECT_EQ(KZIniFile::AppDataFolder("Orvanta", false), config + "/Orvanta/");
}

TEST(KZIniFile, SaveAndLoadThroughTheUserFolder)
{
    kztest::ScopedConfigHome home;
    MessageBoxRecorder boxes;

    KZIniFile unnamed;
    unnamed.SetValue("S", "k", "v");
    EXPECT_FALSE(unnamed.SaveFile()); // no stem: nothing written, no message
    unnamed.SetCompanyFolder("Orvanta");
    EXPECT_FALSE(unnamed.SaveFile());
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_FALSE(QFile::exists(home.path() + "/Orvanta/.ini"));

    // The stem was the missing piece: SaveFile now builds the path from company folder and stem
    // and stores it, as GetPath shows.
    unnamed.SetStem("small");
    ASSERT_TRUE(unnamed.SaveFile());
    EXPECT_EQ(unnamed.GetPath(), home.path() + "/Orvanta/small.ini");

    KZIniFile reader;
    reader.SetCompanyFolder("Orvanta");
    reader.SetStem("small");
    ASSERT_TRUE(reader.LoadFile());
    EXPECT_EQ(reader.GetValue("S", "k"), QStringLiteral("v"));

    // A kind that builds no path keeps the path as set.
    KZIniFile custom;
    custom.SetLocationKind(9);
    custom.SetPath(home.path() + "/Orvanta/small.ini");
    ASSERT_TRUE(custom.LoadFile());
    EXPECT_EQ(custom.GetPath(), home.path() + "/Orvanta/small.ini");
}
