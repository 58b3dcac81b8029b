/*
 * Checks the tip record: how text becomes styled lines, how its rectangle scales and how it is
 * archived. The archive tests compare with bytes put together by hand, so a changed layout fails
 * even when writing and reading still agree with each other. Load gives back the number of bytes
 * left unread, which shows where a read stopped.
 */
#include "model/KZTipInfo.h"

#include "tests/common/TestSupport.h"
#include "tests/model/KZFigureTestBytes.h"

#include <gtest/gtest.h>

namespace {

using kztest::Load;
using kztest::RecordBytes;
using kztest::Stored;

struct Lines
{
    std::vector<QString> texts;
    std::vector<int> styles;
};

Lines LinesOf(const KZTipInfo &tip)
{
    Lines lines;
    for (int i = 0; i < tip.GetLineCount(); ++i) {
        lines.texts.push_back(tip.GetLine(i));
        lines.styles.push_back(tip.GetLineStyle(i));
    }
    return lines;
}

TEST(KZTipInfoTest, SetTextSplitsIntoPlainAndMathsLines)
{
    struct Case
    {
        const char *text;
        std::vector<QString> lines;
        std::vector<int> styles;
    };
    const Case cases[] = {
        {"Length = 5cm\n#x^2", {"Length = 5cm", "x^2"}, {kzTipPlainLine, kzTipMathLine}},
        // Empty pieces add nothing, nor does a "#" with nothing after it.
        {"\na\n\n\nb\n", {"a", "b"}, {kzTipPlainLine, kzTipPlainLine}},
        {"#\nc", {"c"}, {kzTipPlainLine}},
        {"", {}, {}},
        // Only the first "#" marks the style; the rest is the line.
        {"##y", {"#y"}, {kzTipMathLine}},
    };
    for (const Case &c : cases) {
        KZTipInfo tip;
        tip.SetText(QString::fromLatin1(c.text));
        const Lines lines = LinesOf(tip);
        EXPECT_EQ(lines.texts, c.lines) << c.text;
        EXPECT_EQ(lines.styles, c.styles) << c.text;
    }
}

TEST(KZTipInfoTest, LinesStopAtTenAndAreAppended)
{
    KZTipInfo tip;
    tip.SetText(QStringLiteral("first"));
    QString eleven;
    for (int i = 1; i <= 11; ++i)
        eleven += QStringLiteral("line %1\n").arg(i);
    tip.SetText(eleven);
    ASSERT_EQ(tip.GetLineCount(), 10);
    EXPECT_EQ(tip.GetLine(0), QStringLiteral("first"));
    EXPECT_EQ(tip.GetLine(9), QStringLiteral("line 9"));

    tip.AddLine(QStringLiteral("more"), kzTipPlainLine);
    EXPECT_EQ(tip.GetLineCount(), 10);
    // An index off either end is no error; it reads as an empty text with the no-line style. 10 is
    // the first index past the last slot.
    for (int outside : {10, -1, 1000}) {
        EXPECT_EQ(tip.GetLine(outside), QString());
        EXPECT_EQ(tip.GetLineStyle(outside), kzTipNoLine);
    }

    KZTipInfo other;
    // AddLine refuses an empty text just as SetText skips empty pieces, so the count stays 0.
    other.AddLine(QString(), kzTipPlainLine);
    EXPECT_EQ(other.GetLineCount(), 0);
    EXPECT_EQ(other.GetLineStyle(0), kzTipNoLine);
}

TEST(KZTipInfoTest, ScaleRectTruncatesAndSaturates)
{
    KZTipInfo tip;
    tip.SetRect(-350, 100, 351, 2000000000);
    // 351 * 1.5 = 526.5 is cut to 526, and 2000000000 * 1.5 = 3000000000 does not fit an int, so
    // it stops at the largest one instead of wrapping.
    tip.ScaleRect(1.5);
    EXPECT_EQ(tip.GetRect(), (KZRect{-525, 150, 526, 2147483647}));
}

// A tip with every field set, and the bytes it must be written as.
class KZTipInfoArchiveTest : public ::testing::Test
{
protected:
    static KZTipInfo FullTip()
    {
        KZTipInfo tip;
        tip.SetRect(-10, 20, 700, -8);
        tip.SetText(QStringLiteral("Radius = 2cm\n#pi r^2"));
        tip.SetTemplate(QStringLiteral("Radius = $radius$u\n#pi r^2"));
        tip.SetTag(77);
        tip.SetValue(2.5);
        return tip;
    }
    // The record has ten pairs of text and style whatever the number of lines; an unused slot is
    // an empty text with style -1. The count follows the slots, so a test can store one that
    // disagrees with them without moving any other field.
    static RecordBytes FullTipBytes(int32_t count = 2)
    {
        RecordBytes bytes;
        bytes.Text("KZTipInfo").Word(1).Int(-10).Int(20).Int(700).Int(-8);
        bytes.Text("Radius = 2cm").Int(0).Text("pi r^2").Int(1);
        for (int i = 2; i < 10; ++i)
            bytes.Text("").Int(-1);
        return bytes.Int(count)
            .Text("Radius = $radius$u\n#pi r^2")
            .Int(77)
            .Double(2.5)
            .Text("/KZTipInfo/");
    }
    // Compares all ten slots and not just those below the line count, so the unused ones have to
    // agree too.
    static void ExpectSame(const KZTipInfo &a, const KZTipInfo &b)
    {
        EXPECT_EQ(a.GetRect(), b.GetRect());
        EXPECT_EQ(a.GetLineCount(), b.GetLineCount());
        for (int i = 0; i < KZTipInfo::kMaxLines; ++i) {
            EXPECT_EQ(a.GetLine(i), b.GetLine(i)) << i;
            EXPECT_EQ(a.GetLineStyle(i), b.GetLineStyle(i)) << i;
        }
        EXPECT_EQ(a.GetTemplate(), b.GetTemplate());
        EXPECT_EQ(a.GetTag(), b.GetTag());
        EXPECT_EQ(a.GetValue(), b.GetValue());
    }
};

TEST_F(KZTipInfoArchiveTest, WritesTheDocumentedLayoutAndReadsItBack)
{
    KZTipInfo tip = FullTip();
    const QByteArray bytes = Stored([&](KZArchive &ar) { tip.Serialize(ar); });
    EXPECT_EQ(bytes, FullTipBytes().Data()) << kztest::HexDump(bytes).toStdString() << "\n"
                                            << kztest::HexDump(FullTipBytes()).toStdString();

    KZTipInfo read;
    // A result of 0 means that the read used up the whole record, closing text included.
    EXPECT_EQ(Load(bytes, [&](KZArchive &ar) { read.Serialize(ar); }), 0);
    ExpectSame(read, tip);
}

TEST_F(KZTipInfoArchiveTest, StoredLineCountIsClampedToTheTenSlots)
{
    const std::pair<int32_t, int> cases[] = {{11, 10}, {1000000, 10}, {-3, 0}, {10, 10}, {0, 0}};
    for (const auto &[stored, kept] : cases) {
        // Within 0 to 10 the stored count is taken as it is, even against the slots: 10 is kept
        // although only two of them hold text. Outside that range it goes to the nearer end, so -3
        // gives 0.
        KZTipInfo read;
        Load(FullTipBytes(stored), [&](KZArchive &ar) { read.Serialize(ar); });
        EXPECT_EQ(read.GetLineCount(), kept) << stored;
    }
}

TEST_F(KZTipInfoArchiveTest, OtherClassTagOrVersionReadsNoFurther)
{
    const KZTipInfo defaults;
    RecordBytes otherClass;
    otherClass.Text("KZOther");
    RecordBytes versionZero;
    versionZero.Text("KZTipInfo").Word(0);
    RecordBytes negativeVersion;
    // Read as a signed 16-bit number, 0x8001 is -32767.
    negativeVersion.Text("KZTipInfo").Word(0x8001);
    // The first 12 bytes of a good record are the class name and the version word, so the rest
    // begins at the rectangle. Getting its full size back shows that a wrong name ends the read
    // before any version is taken, and a version below 1 ends it straight after.
    for (const RecordBytes &head : {otherClass, versionZero, negativeVersion}) {
        // What follows the head stays unread.
        const QByteArray rest = FullTipBytes().Data().mid(12);
        KZTipInfo read;
        EXPECT_EQ(Load(head.Data() + rest, [&](KZArchive &ar) { read.Serialize(ar); }),
                  rest.size());
        ExpectSame(read, defaults);
    }
}

TEST_F(KZTipInfoArchiveTest, ShortRecordRaisesEndOfFileAndKeepsTheTip)
{
    const QByteArray whole = FullTipBytes();
    // Inside the rectangle, and inside the last text.
    for (qsizetype cut : {qsizetype(20), whole.size() - 3}) {
        // The cut at 20 leaves 8 bytes after the 12 of the head, which is two of the rectangle's
        // four numbers. The other cut leaves every field whole and breaks only the closing text,
        // so a missing end mark alone must raise the exception.
        KZTipInfo tip = FullTip();
        try {
            Load(whole.left(cut), [&](KZArchive &ar) { tip.Serialize(ar); });
            ADD_FAILURE() << "no exception at " << cut;
        } catch (const KZArchiveException &e) {
            EXPECT_EQ(e.cause(), KZArchiveException::EndOfFile) << cut;
        }
        ExpectSame(tip, FullTip());
    }
}

} // namespace
