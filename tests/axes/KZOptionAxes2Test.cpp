/*
 * Checks that the axis options keep their values through copying, through the binary record and
 * through the preference store. Changed supplies a record unlike the defaults, Store and Load turn
 * it into bytes and back, and ExpectSameValues judges two records equal when their bytes are. The
 * preference tests must register the section, close registration and load the store, in that
 * order, before any options are read from it.
 */
#include "axes/KZOptionAxes2.h"
#include "tests/axes/AxesTestSupport.h"

#include "core/KZPreferenceStore.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

using axestest::Load;
using axestest::Store;

namespace {

// The text as the record holds it: one length byte, then the characters without a terminator, so
// "KZOptionAxes2" takes 1 + 13 = 14 bytes. A length must fit that byte.
QByteArray Text(const char *text)
{
    return QByteArray(1, static_cast<char>(qstrlen(text))) + text;
}

// The value's four bytes in the machine's own order. The byte array copies them, so it does not
// depend on the parameter afterwards.
QByteArray Int32(int32_t value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), 4);
}

// A record whose every kind of member differs from the defaults.
KZOptionAxes2 Changed()
{
    KZOptionAxes2 o;
    o.xNotate.SetValue(QStringLiteral("t"));
    o.yNotateMid.SetValue(QStringLiteral("Height"));
    KZLogFont font;
    font.size = 600;
    font.logFont.faceName = QStringLiteral("Times New Roman");
    o.ScaleFont.SetValue(font);
    o.ShowGrid.SetValue(true);
    o.PolarRays.SetValue(12);
    KZLogPen pen;
    pen.colour = 0x123456;
    pen.width = 50;
    o.yGridMinorPen.SetValue(pen);
    o.MajorDotColor.SetValue(0xABCDEF);
    o.MinorDotSize.SetValue(0x1122);
    o.MajorDotSize.SetValue(0x3344);
    o.yMinShowS.SetValue(QStringLiteral("-2pi"));
    o.ArrowRatio.SetValue(3.5);
    o.KeyZoomRatio.SetValue(2.0);
    o.ScaleRestriction.SetValue(2);
    return o;
}

// The arguments are const, so copies are stored in their place. This relies on CopyFrom carrying
// each stored member over, which the CopyFrom test checks against the record of the source itself.
void ExpectSameValues(const KZOptionAxes2 &a, const KZOptionAxes2 &b)
{
    KZOptionAxes2 copyA, copyB;
    copyA.CopyFrom(a);
    copyB.CopyFrom(b);
    EXPECT_EQ(Store(copyA), Store(copyB));
}

TEST(KZOptionAxes2Test, MembersAreBoundWithTheirDefaultsSectionsAndRanges)
{
    KZOptionAxes2 o;
    EXPECT_EQ(o.xNotate.GetValue(), "x");
    EXPECT_EQ(o.xNotate.GetSection(), "Axes");
    EXPECT_EQ(o.ShowOrigin.GetSection(), "Axes Options");
    EXPECT_EQ(o.AngleSystem.GetSection(), "Axes");
    EXPECT_EQ(o.xMinShowS.GetValue(), "-10");
    EXPECT_TRUE(o.AxisFont.GetValue().logFont.italic);
    EXPECT_FALSE(o.ScaleFont.GetValue().logFont.italic);
    EXPECT_EQ(o.xGridMinorPen.GetValue().style, 0x10002);
    EXPECT_EQ(o.xGridMajorPen.GetValue().style, 0x10006);
    EXPECT_EQ(o.xGridMajorPen.GetValue().colour, 0x646464u);
    EXPECT_DOUBLE_EQ(o.xAxisPen.GetValue().width, 17.63888775);
    EXPECT_EQ(o.MinorDotColor.GetValue(), 0xc8c8c8u);
    EXPECT_DOUBLE_EQ(o.SizeFactor, 1.0);
    EXPECT_FALSE(o.RadiansOnlyAspect);

    // Values outside a range are read as its middle.
    o.PolarRays.SetValue(80);
    o.BreakType.SetValue(7);
    o.ShowOriginRadius.SetValue(2500);
    o.KeyZoomRatio.SetValue(20);
    // Zero lies below the lower limit of 1e-14, so it too is read as the middle, 5e13.
    o.xScaleMeasurement.SetValue(0);
    EXPECT_EQ(o.PolarRays.GetValue(), 36);
    EXPECT_EQ(o.BreakType.GetValue(), 2);
    EXPECT_EQ(o.ShowOriginRadius.GetValue(), 1000);
    EXPECT_DOUBLE_EQ(o.KeyZoomRatio.GetValue(), 5.505);
    EXPECT_DOUBLE_EQ(o.xScaleMeasurement.GetValue(), (1e-14 + 1e14) / 2);
}

TEST(KZOptionAxes2Test, CopyFromTakesEveryMemberWholeAndThePlainMembers)
{
    KZOptionAxes2 source = Changed();
    source.RadiansOnlyAspect = true;
    source.SizeFactor = 2.5;
    // Section, key, persistence and range belong to the member as well as its value, so the copy
    // has to take over this binding of the source.
    source.PolarRays.Setup(QStringLiteral("S"), QStringLiteral("K"), true, 5, 1, 9);
    KZOptionAxes2 copy;
    copy.CopyFrom(source);
    EXPECT_EQ(Store(copy), Store(source));
    EXPECT_TRUE(copy.RadiansOnlyAspect);
    EXPECT_DOUBLE_EQ(copy.SizeFactor, 2.5);
    EXPECT_EQ(copy.PolarRays.GetSection(), "S");
    EXPECT_TRUE(copy.PolarRays.GetPersist());
    // 20 lies outside the copied 1 to 9 and is read as (1 + 9) / 2 = 5. In the range the member
    // has by default it would be read back as 20.
    copy.PolarRays.SetValue(20);
    EXPECT_EQ(copy.PolarRays.GetValue(), 5); // the copied range is in force
    EXPECT_EQ(copy.ScaleFont.GetValue().logFont.faceName, "Times New Roman");
}

TEST(KZOptionAxes2Test, RecordIsTheTagVersionMembersDotSizesAndEndTag)
{
    KZOptionAxes2 o = Changed();
    const QByteArray bytes = Store(o);
    // The version is two bytes, low byte first. The explicit length keeps the zero byte, at which
    // a plain literal would end.
    ASSERT_TRUE(bytes.startsWith(Text("KZOptionAxes2") + QByteArray("\x03\x00", 2)));
    const QByteArray tail = Int32(0x1122) + Int32(0x3344) + Text("/KZOptionAxes2/");
    EXPECT_TRUE(bytes.endsWith(tail));

    KZOptionAxes2 read;
    // Load gives the number of bytes left unread, so 0 means that the end tag was reached and
    // consumed.
    EXPECT_EQ(Load(read, bytes), 0);
    ExpectSameValues(read, o);
}

TEST(KZOptionAxes2Test, OlderVersionsAndForeignTagsReadOnlyWhatTheyHold)
{
    const KZOptionAxes2 written = Changed();
    KZOptionAxes2 source;
    source.CopyFrom(written);
    const QByteArray v3 = Store(source);
    const QByteArray head = Text("KZOptionAxes2");
    const QByteArray endTag = Text("/KZOptionAxes2/");
    // The members alone: 14 bytes of tag and 2 of version are skipped in front, and 8 of dot sizes
    // and 16 of end tag are left off behind, 40 bytes in all.
    const QByteArray members =
        v3.mid(head.size() + 2, v3.size() - head.size() - 2 - 8 - endTag.size());

    // Version 2 has no dot sizes: they keep the reader's values.
    KZOptionAxes2 v2;
    // The source holds 0x1122 here, so a 7 after loading shows that the member was not touched.
    v2.MinorDotSize.SetValue(7);
    EXPECT_EQ(Load(v2, head + QByteArray("\x02\x00", 2) + members + endTag), 0);
    EXPECT_EQ(v2.MinorDotSize.GetValue(), 7);
    EXPECT_EQ(v2.PolarRays.GetValue(), 12);
    EXPECT_EQ(v2.xNotate.GetValue(), "t");

    // Versions 0 and 1 end after the version; a foreign tag is all that is read.
    for (const QByteArray &bytes :
         {head + QByteArray("\x01\x00", 2) + Int32(99), Text("KZOptionGraph3") + Int32(99)}) {
        KZOptionAxes2 o;
        // The four bytes of Int32(99) follow the point where reading has to stop, so exactly they
        // remain.
        EXPECT_EQ(Load(o, bytes), 4);
        ExpectSameValues(o, KZOptionAxes2());
    }
}

// A registration mode with the axis titles it must give and the state expected of the automatic
// bounds and of AdjustScaleToIncludeData.
struct ModeCase
{
    int mode;
    const char *xTitle;
    const char *yTitle;
    bool automatic;
};

class KZOptionAxes2ModeTest : public ::testing::TestWithParam<ModeCase>
{
};

TEST_P(KZOptionAxes2ModeTest, RegistrationModesGiveTheirTitlesAndBoundFlags)
{
    const ModeCase c = GetParam();
    // Declared before the store, so it is still in place when the store is destroyed.
    kztest::ScopedConfigHome home;
    KZPreferenceStore store;
    const QString section = QStringLiteral("Graph Axes");
    KZOptionAxes2::DefinePreferences(store, section, c.mode);
    store.CloseRegistration();
    store.LoadPreferences();
    KZOptionAxes2 o;
    o.MinorDotSize.SetValue(77);
    // Starts as the opposite of what is expected, so that a read which left the flag alone would
    // fail.
    o.AutoMaxx.SetValue(!c.automatic);
    o.ReadFromPreferences(store, section);
    EXPECT_EQ(o.xNotate.GetValue(), QLatin1String(c.xTitle));
    EXPECT_EQ(o.yNotate.GetValue(), QLatin1String(c.yTitle));
    for (const KZOptionBool *flag :
         {&o.AutoMaxx, &o.AutoMaxy, &o.AutoMinx, &o.AutoMiny, &o.AdjustScaleToIncludeData})
        EXPECT_EQ(flag->GetValue(), c.automatic) << flag->GetKey().toStdString();
    // The registered defaults that differ from the members' own.
    EXPECT_EQ(o.xGridMajorPen.GetValue().colour, 0xff6464u);
    EXPECT_EQ(o.yGridMinorPen.GetValue().colour, 0xffc8c8u);
    EXPECT_EQ(o.ArrowSize.GetValue(), 100);
    EXPECT_FALSE(o.AxisFont.GetValue().logFont.italic);
    EXPECT_EQ(o.xMaxShowS.GetValue(), "10");
    EXPECT_EQ(o.MinorDotSize.GetValue(), 77); // no dot sizes in the preferences
}

// Titles come with mode 0 alone and automatic bounds with mode 1 alone. Mode 5 has neither, which
// shows that empty titles do not imply automatic bounds.
INSTANTIATE_TEST_SUITE_P(Modes, KZOptionAxes2ModeTest,
                         ::testing::Values(ModeCase{0, "x", "y", false}, ModeCase{1, "", "", true},
                                           ModeCase{5, "", "", false}));

TEST(KZOptionAxes2Test, PreferencesWrittenAreReadBack)
{
    kztest::ScopedConfigHome home;
    KZPreferenceStore store;
    const QString section = QStringLiteral("StatsAxes");
    KZOptionAxes2::DefinePreferences(store, section, 1);
    store.CloseRegistration();
    store.LoadPreferences();
    KZOptionAxes2 written = Changed();
    written.WriteToPreferences(store, section);
    KZOptionAxes2 read;
    read.ReadFromPreferences(store, section);
    // The preferences hold no dot sizes but the stored record does, so they are carried over by
    // hand. Otherwise the comparison would fail on them.
    read.MinorDotSize.SetValue(written.MinorDotSize.GetValue());
    read.MajorDotSize.SetValue(written.MajorDotSize.GetValue());
    ExpectSameValues(read, written);
}

} // namespace
