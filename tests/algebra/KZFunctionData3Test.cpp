/*
 * Pins down the state that a function, its data and its constant ranges start with, keep on a
 * reset, hand to a copy and write to an archive. Store and Load pass an object through an
 * in-memory buffer, and the expected records are built byte by byte from Text and Int32. A round
 * trip alone would not notice a changed layout, so the bytes are compared as well. Version 1
 * records are only read, and a version that is not known leaves the object unchanged.
 */
#include "AlgebraTestSupport.h"

#include "algebra/AlgebraRegistration.h"
#include "algebra/KZFunction3.h"
#include "algebra/KZFunctionConstantRange.h"
#include "algebra/KZFunctionData3.h"
#include "core/KZLogPen.h"
#include "platform/KZArchive.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>

using algebratest::ScopedLocale;
using algebratest::TestPlane;

namespace {

// Takes a non-const object because the same Serialize both writes and reads, depending on the
// archive's mode.
template <class Object> QByteArray Store(Object &object)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    KZArchive ar(&buffer, KZArchive::Store);
    object.Serialize(ar);
    return buffer.data();
}

// Reads the bytes into the object and gives how many were left unread.
template <class Object> qint64 Load(Object &object, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    KZArchive ar(&buffer, KZArchive::Load);
    object.Serialize(ar);
    return ar.BytesRemaining();
}

// One length byte and then the characters, with no end mark: "y=x" gives 03 and three bytes. The
// length has to fit in that byte.
QByteArray Text(const char *text)
{
    return QByteArray(1, static_cast<char>(qstrlen(text))) + text;
}

// Copies the bytes in the machine's own order. The records are little-endian, as the stored index
// 02000000 for 2 shows, so this needs a little-endian machine.
QByteArray Int32(int32_t value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), 4);
}

// A version-1 record: eight doubles, the definition, a skipped text, the domain, five flags,
// the pen colour, the shading colour, two skipped values, the pen number, the derivative and
// spare flags, a skipped value and the index.
QByteArray Version1(const char *definition, const char *domain)
{
    // The values are chosen to tell fields apart: the flags 0, 1, 0x100, 1, 0 show a shift by one
    // field at once, and 0x100 has a zero low byte. The 64 filler bytes and the -1 values stand
    // where the reader skips. The order has to stay as it is, since the record carries no field
    // names.
    return QByteArray::fromHex("0100") + QByteArray(64, '\x11') + Text(definition) + Text("old") +
           Text(domain) + Int32(0) + Int32(1) + Int32(0x100) + Int32(1) + Int32(0) +
           Int32(0x0000FF) + Int32(0x123456) + Int32(-1) + Int32(-1) + Int32(32807) + Int32(0x201) +
           Int32(5) + Int32(-1) + Int32(4);
}

} // namespace

TEST(KZFunction3, NewFunction)
{
    const KZFunction3 function;
    EXPECT_EQ(function.data.index, -1);
    EXPECT_EQ(function.data.relation, 38);
    EXPECT_EQ(function.sampleStep, 0.0001);
    EXPECT_EQ(function.bits.kind, KZFK_INVALID);
    EXPECT_FALSE(function.data.valid);
    // The programs exist from the start and are merely empty, so they can be appended to without
    // being created first.
    for (const ASExecArray &program : function.data.programs)
        EXPECT_EQ(program.count(), 0);
    EXPECT_EQ(function.data.GetCurrentProgram(), KZFP_MAIN);
    EXPECT_TRUE(function.data.domain.valid);
    EXPECT_EQ(function.data.domain.lower, -100000000.0);
    EXPECT_EQ(function.data.domain.upper, 10000000.0);
    EXPECT_EQ(function.data.domain.lowerKind, KZDE_DEFAULT);
    EXPECT_EQ(function.data.domain.upperKind, KZDE_DEFAULT);
    EXPECT_EQ(function.data.options.EndCircleSize.GetValue(), 120);
    // With from equal to to and a step of 0, a new constant is the single value 1 and not a
    // family.
    for (const KZFunctionConstantRange &range : function.data.constants.ranges) {
        EXPECT_EQ(range.from, 1.0);
        EXPECT_EQ(range.to, 1.0);
        EXPECT_EQ(range.step, 0.0);
        EXPECT_EQ(range.value, 1.0);
    }
}

TEST(KZFunction3, ResetKeepsDomainConstantsAndLaterPrograms)
{
    TestPlane plane;
    KZFunction3 function;
    // Each field gets a value unlike its default, so the checks below can tell a field that was
    // reset from one that was kept.
    function.data.definitionText = "y=x";
    function.data.usesAngleFunctions = true;
    function.data.usesB = true;
    function.data.domain.lower = 3.0;
    function.data.constants.ranges[0].value = 7.0;
    function.data.programs[KZFP_MAIN].Append(1);
    function.data.programs[KZFP_DISCONTINUITY].Append(1);
    function.data.SetCurrentProgram(KZFP_SECOND);
    function.data.SetCurrentProgram(9); // no such program: ignored
    EXPECT_EQ(function.data.GetCurrentProgram(), KZFP_SECOND);
    function.sampleStep = 0.5;
    function.Reset(&plane);
    EXPECT_EQ(function.data.plane, &plane);
    EXPECT_TRUE(function.data.definitionText.isEmpty());
    EXPECT_EQ(function.data.programs[KZFP_MAIN].count(), 0);
    EXPECT_EQ(function.data.programs[KZFP_DISCONTINUITY].count(), 1);
    EXPECT_EQ(function.data.GetCurrentProgram(), KZFP_MAIN);
    // The two usage flags differ: usesB is cleared, while usesAngleFunctions outlives the reset.
    EXPECT_FALSE(function.data.usesB);
    EXPECT_TRUE(function.data.usesAngleFunctions);
    EXPECT_EQ(function.data.domain.lower, 3.0);
    EXPECT_EQ(function.data.constants.ranges[0].value, 7.0);
    EXPECT_EQ(function.sampleStep, 0.0001);

    KZOptionFunction3 options;
    options.SetupOptions(6);
    // Resetting the data directly leaves the relation at -1, not at the 38 a new function has.
    // Options passed in are taken over; with null the pen goes back to 0xFF0000, the colour of
    // SetupOptions(0).
    function.data.Reset(nullptr, &options);
    EXPECT_EQ(function.data.plane, nullptr);
    EXPECT_EQ(function.data.relation, -1);
    EXPECT_EQ(function.data.options.Pen.GetValue().colour, 0x00007Fu);
    function.data.Reset(&plane, nullptr);
    EXPECT_EQ(function.data.options.Pen.GetValue().colour, 0xFF0000u);
}

TEST(KZFunction3, CopyTakesTheStoredDefinitionAndBits)
{
    // The plane is declared before both functions and so outlives them; the copy ends up with the
    // same pointer, not a plane of its own.
    TestPlane plane;
    KZFunction3 source(&plane);
    source.data.definitionText = "y=x^2";
    source.data.domainText = "x>0";
    source.data.rightText = "x^2";
    source.data.valid = true;
    source.data.showSecondDerivative = true;
    source.data.spareFlag = 0x5A;
    source.data.index = 3;
    source.data.relation = AS_GREATER;
    source.data.domain.upper = 9.0;
    source.data.clippedUpper = 8.0;
    source.data.constants.ranges[4].to = 5.0;
    source.data.programs[KZFP_MAIN].Append(AS_X);
    source.data.programs[KZFP_SECOND].Append(AS_Y);
    source.data.programs[KZFP_RIGHT].Append(AS_Y);
    source.data.options.SetupOptions(2);
    source.bits.AddBit("y=x^2", "y = x^2", KZFB_EXECUTE1);
    source.bits.kind = KZFK_EXPLICIT;

    KZFunction3 copy;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.data.definitionText, source.data.definitionText);
    EXPECT_EQ(copy.data.domainText, source.data.domainText);
    // The right-hand text, its program and the valid mark are not copied, although the main and
    // second programs are. Code that needs them from a copy has to define the function again.
    EXPECT_TRUE(copy.data.rightText.isEmpty());
    EXPECT_FALSE(copy.data.valid);
    EXPECT_TRUE(copy.data.showSecondDerivative);
    EXPECT_EQ(copy.data.spareFlag, 0x5A);
    EXPECT_EQ(copy.data.index, 3);
    EXPECT_EQ(copy.data.relation, AS_GREATER);
    EXPECT_EQ(copy.data.domain.upper, 9.0);
    EXPECT_EQ(copy.data.clippedUpper, 8.0);
    EXPECT_EQ(copy.data.constants.ranges[4].to, 5.0);
    EXPECT_EQ(copy.data.plane, &plane);
    EXPECT_EQ(copy.data.programs[KZFP_MAIN].count(), 1);
    EXPECT_EQ(copy.data.programs[KZFP_SECOND].count(), 1);
    EXPECT_EQ(copy.data.programs[KZFP_RIGHT].count(), 0);
    EXPECT_EQ(copy.data.options.Pen.GetValue().colour, 0xFF00FFu);
    EXPECT_EQ(copy.bits.kind, KZFK_EXPLICIT);
    // The number counts from 1: the source has a single bit of this kind, and 1 finds it.
    EXPECT_EQ(copy.bits.GetBitOfKind(KZFB_EXECUTE1, 1).secondText, QStringLiteral("y = x^2"));
}

TEST(KZFunction3, EquationTextOfTwoBranches)
{
    KZFunction3 function;
    function.data.definitionText = "y = +-x";
    EXPECT_EQ(function.GetEquationText("(+)", "(-)", true, true), QStringLiteral("y = +-x"));
    // Without a second branch the text comes back unchanged whatever the switches. With one, the
    // first switch turns branch marking on. The second then chooses between replacing "+-" by one
    // sign, giving "y = +x", and adding the given suffix, giving "y = +-x(+)".
    function.hasSecondBranch = true;
    EXPECT_EQ(function.GetEquationText("(+)", "(-)", true, true), QStringLiteral("y = +x"));
    EXPECT_EQ(function.GetEquationText("(+)", "(-)", true, false), QStringLiteral("y = +-x(+)"));
    EXPECT_EQ(function.GetEquationText("(+)", "(-)", false, true), QStringLiteral("y = +-x"));
    // Selects the other branch, so the same calls now give the minus sign and the second suffix.
    function.hitSecondBranch = true;
    EXPECT_EQ(function.GetEquationText("(+)", "(-)", true, true), QStringLiteral("y = -x"));
    EXPECT_EQ(function.GetEquationText("(+)", "(-)", true, false), QStringLiteral("y = +-x(-)"));
}

TEST(KZFunctionData3, StoresVersion3)
{
    KZFunction3 function;
    function.data.definitionText = "y=x";
    function.data.domainText = "x>0";
    function.data.showFirstDerivative = true;
    function.data.spareFlag = 7;
    function.data.index = 2;
    function.data.familyDrawn = true;
    function.data.valid = true;
    function.data.rightText = "x";
    const QByteArray bytes = Store(function);

    KZOptionFunction3 options;
    options.SetupOptions(0);
    const QByteArray optionBytes = Store(options);
    // After the version come both texts and the options. Then 01 00 07 are the first and second
    // derivative flags and the spare flag, followed by four bytes for the index 2 and one for
    // familyDrawn. The valid mark and rightText are set above but have no bytes here.
    const QByteArray expected = QByteArray::fromHex("0300") + Text("y=x") + Text("x>0") +
                                optionBytes +
                                QByteArray::fromHex("010007"
                                                    "02000000"
                                                    "01");
    EXPECT_EQ(bytes, expected) << kztest::HexDump(bytes).toStdString();

    KZFunction3 read;
    // Other options are set first, so the colour 0xFF0000 checked below can only have come from
    // the archive.
    read.data.options.SetupOptions(4);
    EXPECT_EQ(Load(read, bytes), 0);
    EXPECT_EQ(read.data.definitionText, QStringLiteral("y=x"));
    EXPECT_EQ(read.data.domainText, QStringLiteral("x>0"));
    EXPECT_TRUE(read.data.showFirstDerivative);
    EXPECT_FALSE(read.data.showSecondDerivative);
    EXPECT_EQ(read.data.spareFlag, 7);
    EXPECT_EQ(read.data.index, 2);
    EXPECT_TRUE(read.data.familyDrawn);
    EXPECT_EQ(read.data.options.Pen.GetValue().colour, 0xFF0000u);
    EXPECT_FALSE(read.data.valid); // defining brings these back
    EXPECT_TRUE(read.data.rightText.isEmpty());
}

TEST(KZFunctionData3, ReadsVersion1)
{
    {
        const ScopedLocale locale;
        KZFunctionData3 data;
        data.options.SetupOptions(0);
        EXPECT_EQ(Load(data, Version1("y = x^2", "x > 0")), 0);
        // The domain is joined to the definition with the locale's list separator, and is also
        // kept in its own field.
        EXPECT_EQ(data.definitionText, QStringLiteral("y = x^2;x > 0"));
        EXPECT_EQ(data.domainText, QStringLiteral("x > 0"));
        EXPECT_FALSE(data.options.VAsym.GetValue());
        EXPECT_TRUE(data.options.HAsym.GetValue());
        EXPECT_FALSE(data.options.ShowFunctionArrows.GetValue()); // only the low byte counts
        EXPECT_TRUE(data.options.ShowLow.GetValue());
        EXPECT_FALSE(data.options.ShowHigh.GetValue());
        EXPECT_EQ(data.options.ShadeColor.GetValue(), 0x123456u);
        const KZLogPen pen = data.options.Pen.GetValue();
        EXPECT_EQ(pen.kind, 1);
        EXPECT_EQ(pen.colour, 0x0000FFu);
        EXPECT_DOUBLE_EQ(pen.width, 35.2777755); // pen 32807: solid 1 pt
        EXPECT_TRUE(data.showFirstDerivative);
        EXPECT_EQ(data.spareFlag, 5);
        EXPECT_EQ(data.index, 4);

        KZFunctionData3 empty;
        Load(empty, Version1("", "x > 0"));
        EXPECT_TRUE(empty.definitionText.isEmpty()); // nothing to join the domain to
    }
    // The first locale's scope has closed by now. With a decimal comma the joining character is
    // ":" and not ";", so the same bytes load as a different definition text.
    const ScopedLocale comma(QLatin1Char(','));
    KZFunctionData3 data;
    Load(data, Version1("y = x", "x > 0,5"));
    EXPECT_EQ(data.definitionText, QStringLiteral("y = x:x > 0,5"));
}

TEST(KZFunctionData3, OtherVersionsAndShortRecords)
{
    KZFunctionData3 data;
    data.definitionText = "kept";
    // Only the two version bytes are read. The 4 bytes left are the length byte and the three
    // characters of "y=x", and the earlier definition stays.
    EXPECT_EQ(Load(data, QByteArray::fromHex("0200") + Text("y=x")), 4);
    EXPECT_EQ(data.definitionText, QStringLiteral("kept"));

    // Ends where the domain text should begin, so the read after the definition fails.
    const QByteArray truncated = QByteArray::fromHex("0300") + Text("y=x");
    EXPECT_THROW(Load(data, truncated), KZArchiveException);
    // Version, doubles and the three texts take 2 + 64 + 4 + 4 + 1 = 75 bytes. A cut at 80
    // therefore leaves the first flag whole and one byte of the second.
    EXPECT_THROW(Load(data, Version1("y=x", "").left(80)), KZArchiveException);
}

TEST(KZFunctionConstantRange, Families)
{
    // A family needs more than one step and at most 1,000 members, both ends counted: 0 to 999 by
    // 1 just fits. The last case divides 1e300 by 1e-300, which overflows to infinity and has to
    // be refused before it is used as a count.
    const struct
    {
        double from, to, step;
        bool family;
    } cases[] = {
        {0, 10, 1, true},          {0, 1, 1, false}, // one step
        {1, 0, 1, false},          {1, 2, 1, false},
        {0, 10, 0, false},   // a step of 0 would never reach the end
        {0, 10, -1, false},  // nor one that moves away from it
        {0, 999, 1, true},   // 1,000 members
        {0, 1000, 1, false}, // 1,001
        {0, 0.3, 0.1, true}, // 0.3 / 0.1 is just below 3
        {0, 1e300, 1e-300, false},
    };
    for (const auto &c : cases) {
        KZFunctionConstantRange range;
        range.from = c.from;
        range.to = c.to;
        range.step = c.step;
        EXPECT_EQ(range.IsFamily(), c.family) << c.from << " " << c.to << " " << c.step;
    }
}

TEST(KZFunctionConstantRange, ArchiveOfTheFiveRanges)
{
    KZFunctionConstantRanges ranges;
    for (int i = 0; i < KZFunctionConstantRanges::kCount; ++i) {
        // Every field depends on i or has its own value, so swapped fields or ranges would show.
        ranges.ranges[i].from = i;
        ranges.ranges[i].to = 10 + i;
        ranges.ranges[i].step = 0.5;
        ranges.ranges[i].value = -i;
    }
    const QByteArray bytes = Store(ranges);
    // Five ranges of four doubles make 5 * 4 * 8 = 160 bytes, which leaves no room for a version
    // or a count. The check also guards the copy below, which reads bytes 32 to 63.
    ASSERT_EQ(bytes.size(), 160);
    double second[4];
    // Range 1 starts after the 32 bytes of range 0, in the order from, to, step, value. Copying
    // avoids reading doubles through a char pointer that may not be aligned for them.
    std::memcpy(second, bytes.constData() + 32, sizeof second);
    EXPECT_EQ(second[0], 1.0);
    EXPECT_EQ(second[1], 11.0);
    EXPECT_EQ(second[2], 0.5);
    EXPECT_EQ(second[3], -1.0);

    KZFunctionConstantRanges read;
    EXPECT_EQ(Load(read, bytes), 0);
    EXPECT_EQ(read.ranges[4].to, 14.0);
    KZFunctionConstantRanges copy;
    copy.CopyFrom(read);
    EXPECT_EQ(copy.ranges[3].value, -3.0);
}

TEST(AlgebraRegistration, ClassesAreCreatableByName)
{
    // Comes before the lookups, which find classes by their registered names.
    RegisterAlgebraClasses();
    for (const char *name : {"KZFunction3", "KZFunctionData3", "KZFunctionConstantRange",
                             "KZFunctionConstantRanges", "KZOptionFunction3"}) {
        const KZRuntimeClass *runtimeClass = KZRuntimeClass::FromName(QString::fromLatin1(name));
        // Stops the test on a missing name, since the pointer is used right after.
        ASSERT_NE(runtimeClass, nullptr) << name;
        EXPECT_EQ(runtimeClass->m_schema, 0) << name;
        // CreateObject hands over a new object, which the unique_ptr deletes. Comparing its
        // runtime class with the one looked up shows that the name leads to the right type and not
        // just to some object.
        std::unique_ptr<KZObject> object(runtimeClass->CreateObject());
        EXPECT_EQ(object->GetRuntimeClass(), runtimeClass) << name;
    }
}
