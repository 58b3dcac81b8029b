/*
 * Checks how lengths and angles are read from text, converted between units and written back.
 * Lengths are held in hundredths of a millimetre and angles in radians, whatever unit the user
 * sees. Most of the tests are tables of cases run through a fresh value object, so no case
 * inherits a unit from the one before. The decimal separator and the arithmetic used to reduce
 * fractions of pi are global settings; the fixture fixes the separator before each test and resets
 * both afterwards, which lets a test replace either one.
 */
#include "core/KZAngleValue.h"
#include "core/KZLengthTextCache.h"
#include "core/KZLengthValue.h"
#include "core/KZMathStrArithmetic.h"

#include "platform/KZLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr double kPi = 3.14159265358979323846;
const QChar kDegree(176);

class KZUnitsTest : public ::testing::Test
{
protected:
    // Without a fixed separator the expected texts would depend on the regional settings of the
    // machine running the tests.
    void SetUp() override { KZLocale::SetForTesting(KZLocale(u'.', true, 44)); }
    void TearDown() override
    {
        KZLocale::ResetForTesting();
        KZMathStrArithmetic::ResetForTesting();
    }
};

TEST_F(KZUnitsTest, ParseLengthWithEverySuffix)
{
    // A suffix overrides the default unit and ends up in unit; without one the default is used, so
    // "7" in centimetres is 7 * 1000 = 7000. Text that matches no suffix is not an error:
    // "1/4inch" falls back to the default, millimetres, and 1/4 * 100 gives 25. Either a full stop
    // or a comma reads as the decimal sign here, although the separator is a full stop.
    const struct
    {
        const char *text;
        int defaultUnit;
        double value;
        int unit;
    } cases[] = {
        {"25mm", 1, 2500.0, 1},
        {"25MM", 3, 2500.0, 1}, // the unit text is lower-cased; the number still reads
        {"2.5cm", 1, 2500.0, 2},
        {"3,5cm", 1, 3500.0, 2},
        {"50pt", 1, 1763.888888885, 3},
        {"1\"", 1, 2540.0, 4},
        {"1'", 1, 2540.0, 4},
        {"1in", 1, 2540.0, 4},
        {"1inch", 2, 2540.0, 4},
        {"  -2mm  ", 4, -200.0, 1},
        {"7", 2, 7000.0, 2},
        {"", 1, 100.0, 1},        // the empty number reads as 1
        {"1/4inch", 1, 25.0, 1},  // "/4inch" matches no unit
        {"25 mm", 2, 25000.0, 2}, // " mm" matches no unit; the number stops at the blank
        {"pi/2", 1, 100.0 * 3.141592654 / 2, 1},
        {"12", 9, 0.0, 9}, // an unknown default unit gives 0
    };
    for (const auto &c : cases) {
        KZLengthValue length;
        length.defaultUnit = c.defaultUnit;
        length.ParseLength(QString::fromLatin1(c.text));
        EXPECT_NEAR(length.GetValue(), c.value, 1e-9) << c.text;
        EXPECT_EQ(length.unit, c.unit) << c.text;
    }
}

TEST_F(KZUnitsTest, LengthFromTextLeavesTheDefaultUnit)
{
    KZLengthValue length;
    length.defaultUnit = kzLengthCentimetre;
    // The suffix decides the returned length, 2540 for an inch, but unit stays at the default. A
    // later ValueInUnit therefore answers in centimetres: 7000 / 1000 = 7.
    EXPECT_DOUBLE_EQ(length.LengthFromText(QStringLiteral("1inch")), 2540.0);
    EXPECT_EQ(length.unit, kzLengthCentimetre);
    EXPECT_DOUBLE_EQ(length.LengthFromText(QStringLiteral("7")), 7000.0);
    EXPECT_DOUBLE_EQ(length.ValueInUnit(), 7.0);
    EXPECT_DOUBLE_EQ(length.ValueInPoints(), 7000.0 / 35.2777777777);
}

// A kept length answers as a fresh read of the text would, under the separator of the moment.
TEST_F(KZUnitsTest, KeptLengthsFollowTheirTextAndTheSeparator)
{
    const auto read = [](const QString &text) {
        KZLengthValue length;
        length.defaultUnit = kzLengthPoint;
        return length.LengthFromText(text);
    };
    const KZLengthTextCache kept;
    // Repeated steps ask for a text that may already be kept. The last "1;5" has the same text as
    // the step before it under another separator, so an answer found by text alone could be the
    // wrong one. The expected value is a fresh read, not a number.
    const struct
    {
        QChar separator;
        const char *text;
    } steps[] = {{u'.', "1.5pt"}, {u'.', "1.5pt"}, {u'.', "2mm"}, {u'.', "1.5"},
                 {u';', "1;5"},   {u';', "1;5"},   {u'.', "1;5"}, {u'.', ""}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.text);
        KZLocale::SetForTesting(KZLocale(step.separator, true, 44));
        const QString text = QString::fromLatin1(step.text);
        EXPECT_EQ(kept.Of(text, read), read(text));
    }
    // A figure hands in its own text each time; edited where it stands, it is read again.
    KZLocale::SetForTesting(KZLocale(u'.', true, 44));
    QString held = QStringLiteral("1.5pt");
    // The edits build on one another: "1.5pt" becomes "2.5pt", "2.5", "2.55" and then empty. The
    // first one keeps the length, so comparing lengths would not be enough to notice the change.
    const std::function<void(QString &)> edits[] = {
        [](QString &t) { t[0] = u'2'; }, [](QString &t) { t.chop(2); },
        [](QString &t) { t.append(u'5'); }, [](QString &t) { t.clear(); }};
    EXPECT_EQ(kept.Of(held, read), read(held));
    for (const auto &edit : edits) {
        edit(held);
        SCOPED_TRACE(held.toStdString());
        EXPECT_EQ(kept.Of(held, read), read(held));
    }
}

TEST_F(KZUnitsTest, FormatLengthInEachUnit)
{
    // With -1 decimals each unit picks its own precision: 2512 is "25.1mm" but "2.51cm", and 3000
    // / 2540 = 1.1811 is written "1.181" in inches. Trailing zeros are dropped, so one decimal
    // still gives "25" for 2500.
    const struct
    {
        int unit;
        double value;
        bool suffix;
        int decimals;
        const char *expected;
    } cases[] = {
        {1, 2500.0, false, 1, "25"},
        {1, 2512.0, true, -1, "25.1mm"},
        {2, 2512.0, true, -1, "2.51cm"},
        {3, 1763.888888885, false, -1, "50"},
        {3, 1763.888888885, true, -1, "50pt"},
        {4, 2540.0, false, -1, "1"},
        {4, 3000.0, true, -1, "1.181\""},
        {4, 3000.0, false, 1, "1.2"},
        {7, 2500.0, true, -1, "0"}, // no unit: the number part is 0, no suffix
        {0, 2500.0, false, 2, "0"},
    };
    for (const auto &c : cases) {
        KZLengthValue length;
        length.unit = c.unit;
        EXPECT_EQ(length.FormatValue(c.value, c.suffix, c.decimals),
                  QString::fromLatin1(c.expected))
            << c.unit << " " << c.value;
        // Formatting also stores the value in the object, even for a unit that can only be written
        // as "0".
        EXPECT_EQ(length.GetValue(), c.value);
    }

    KZLocale::SetForTesting(KZLocale(u',', true, 49));
    KZLengthValue comma;
    comma.unit = kzLengthCentimetre;
    EXPECT_EQ(comma.FormatValue(2500.0, true, -1), QLatin1String("2,5cm"));
}

TEST_F(KZUnitsTest, LengthSuffixesAndSamples)
{
    const char *suffixes[] = {"", "mm", "cm", "pt", "\"", ""};
    const char *samples[] = {"", "25mm", "2.5cm", "50pt", "1\"", ""};
    for (int unit = 0; unit <= 5; ++unit) {
        KZLengthValue length;
        length.unit = unit;
        EXPECT_EQ(length.UnitSuffix(), QLatin1String(suffixes[unit])) << unit;
        EXPECT_EQ(length.SampleText(), QLatin1String(samples[unit])) << unit;
    }
}

TEST_F(KZUnitsTest, LengthUnitScaleNeverDividesByZero)
{
    // The scale turns hundredths of a millimetre into the default unit, so 2500 * 0.01 is 25
    // millimetres. An unknown unit falls back to millimetres here, whereas ParseLength gives 0 for
    // one.
    const struct
    {
        int defaultUnit;
        double scale;
    } cases[] = {
        {1, 0.01},       {2, 0.001}, {3, 1 / 35.2777777777},
        {4, 1 / 2540.0}, {0, 0.01},  {5, 0.01}, // an unknown unit counts as millimetres
    };
    for (const auto &c : cases) {
        KZLengthValue length;
        length.defaultUnit = c.defaultUnit;
        EXPECT_DOUBLE_EQ(LengthUnitScale(length), c.scale) << c.defaultUnit;
        EXPECT_EQ(length.defaultUnit, c.defaultUnit);
    }
}

TEST_F(KZUnitsTest, ParseAngleInEachUnit)
{
    const struct
    {
        int defaultUnit;
        const char *text;
        double radians;
    } cases[] = {
        {0, "90", 90 / 57.29577951},  {0, " 45 ", 45 / 57.29577951},
        {1, "pi/4", 3.141592654 / 4}, {1, "1,5", 1.5},
        {2, "50", 50 / 63.66197724},  {3, "50", 0.0},
    };
    for (const auto &c : cases) {
        KZAngleValue angle;
        // 7 is no angle unit; it is set so that the last check fails unless ParseAngle writes the
        // unit itself.
        angle.unit = 7;
        angle.defaultUnit = c.defaultUnit;
        angle.ParseAngle(QString::fromLatin1(c.text));
        EXPECT_NEAR(angle.value, c.radians, 1e-12) << c.text;
        EXPECT_EQ(angle.unit, c.defaultUnit);
    }
}

TEST_F(KZUnitsTest, AngleSuffixesAndSamples)
{
    // A new angle value starts in degrees, which the first two checks rely on.
    KZAngleValue angle;
    EXPECT_EQ(angle.UnitSuffix(), QString(kDegree));
    EXPECT_EQ(angle.SampleText(), QStringLiteral("45") + kDegree);
    angle.unit = kzAngleRadians;
    EXPECT_EQ(angle.UnitSuffix(), QLatin1String("r"));
    EXPECT_EQ(angle.SampleText(), QLatin1String("pi/4"));
    angle.unit = kzAngleGrads;
    EXPECT_EQ(angle.UnitSuffix(), QLatin1String("g"));
    EXPECT_EQ(angle.SampleText(), QLatin1String("50grad"));
    angle.unit = 3;
    EXPECT_TRUE(angle.UnitSuffix().isEmpty());
    EXPECT_TRUE(angle.SampleText().isEmpty());
}

TEST_F(KZUnitsTest, FormatAngleInTheThreeUnits)
{
    // Radians are written as a fraction of pi when the angle fits one, down to the quarter degree
    // of pi/720; 1 radian is about 57.2958 degrees and fits none, so it becomes a decimal marked
    // ^(rad). Degrees drop trailing zeros, turning 57.30 into 57.3, while grads keep them, as in
    // "200.0^g". An unknown unit gives an empty text.
    const struct
    {
        double radians;
        int unit;
        int decimals;
        QString expected;
    } cases[] = {
        {0.785398163, 0, 2, QStringLiteral("45") + kDegree},
        {1.0, 0, 2, QStringLiteral("57.3") + kDegree},
        {1.0, 0, 0, QStringLiteral("57") + kDegree},
        {-kPi / 2, 0, 1, QStringLiteral("-90") + kDegree},
        {kPi / 4, 1, 2, QStringLiteral("pi/4")},
        {kPi / 2, 1, 2, QStringLiteral("pi/2")},
        {kPi, 1, 2, QStringLiteral("pi")},
        {3 * kPi / 4, 1, 2, QStringLiteral("3pi/4")},
        {2 * kPi, 1, 2, QStringLiteral("2pi")},
        {-kPi / 6, 1, 2, QStringLiteral("-pi/6")},
        {kPi / 720, 1, 2, QStringLiteral("pi/720")}, // a quarter degree
        {0.0, 1, 2, QStringLiteral("0")},
        {1.0, 1, 2, QStringLiteral("1^(rad)")},
        {1.23456, 1, 2, QStringLiteral("1.23^(rad)")},
        {kPi, 2, 1, QStringLiteral("200.0^g")},
        {kPi / 2, 2, 0, QStringLiteral("100^g")},
        {1.0, 3, 2, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatAngle(c.radians, c.unit, c.decimals), c.expected)
            << c.radians << " in unit " << c.unit;
}

TEST_F(KZUnitsTest, FormatAngleKeepsFullStopsButRadiansUseTheUserSeparator)
{
    KZLocale::SetForTesting(KZLocale(u',', true, 49));
    EXPECT_EQ(FormatAngle(1.0, kzAngleDegrees, 2), QStringLiteral("57.3") + kDegree);
    EXPECT_EQ(FormatAngle(kPi, kzAngleGrads, 1), QLatin1String("200.0^g"));
    EXPECT_EQ(FormatAngle(1.5, kzAngleRadians, 2), QLatin1String("1,5^(rad)"));
}

class RecordingArithmetic : public KZMathStrArithmetic
{
public:
    QString AddMathStr(const QString &first, const QString &second) const override
    {
        m_calls += first + u'+' + second + u';';
        return QStringLiteral("sum");
    }
    QString MultiplyMathStr(const QString &text, int factor) const override
    {
        m_calls += text + u'*' + QString::number(factor) + u';';
        return QStringLiteral("product");
    }
    // Mutable because the overridden methods are const and still have to log their calls.
    mutable QString m_calls;
};

TEST_F(KZUnitsTest, FormatAngleReducesThroughTheInstalledArithmetic)
{
    RecordingArithmetic arithmetic;
    // The installed object is a local, so it has to be uninstalled before it goes out of scope; a
    // null instance brings the default arithmetic back.
    KZMathStrArithmetic::SetInstance(&arithmetic);
    EXPECT_EQ(FormatAngle(kPi / 4, kzAngleRadians, 2), QLatin1String("sum"));
    // The angle arrives unreduced, as 360 steps of pi/1440, which is pi/4. Adding "0" is what
    // makes the arithmetic reduce it, and its answer is used as the whole text.
    EXPECT_EQ(arithmetic.m_calls, QLatin1String("360pi/1440+0;"));
    KZMathStrArithmetic::SetInstance(nullptr);
    EXPECT_EQ(FormatAngle(kPi / 4, kzAngleRadians, 2), QLatin1String("pi/4"));
}

TEST_F(KZUnitsTest, DefaultArithmeticAddsExactFormsAndFallsBackToDecimals)
{
    const KZDefaultMathStrArithmetic arithmetic;
    // Sums stay exact while both terms are fractions of the same factor: 1/2 + 1/3 is 5/6.
    // Otherwise they become decimals with six significant digits, as pi + 1 gives 4.14159. The
    // last numerator has twenty digits, more than a 64-bit integer holds, and also comes out as a
    // decimal.
    const struct
    {
        const char *first;
        const char *second;
        const char *sum;
    } cases[] = {
        {"-1440pi/1440", "0", "-pi"},
        {"pi/4", "pi/4", "pi/2"},
        {"1/2", "1/3", "5/6"},
        {"3", "-3", "0"},
        {"0", "2pi", "2pi"},
        {"pi", "1", "4.14159"}, // different factors add as decimals
        {"0.5", "0.25", "0.75"},
        {"1.5E-7", "0", "1.5E-07"}, // a capital E, which reads back as an exponent
        {"99999999999999999999pi/1440", "0", "2.18166E+17"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(arithmetic.AddMathStr(QLatin1String(c.first), QLatin1String(c.second)),
                  QLatin1String(c.sum))
            << c.first << " + " << c.second;
}

} // namespace
