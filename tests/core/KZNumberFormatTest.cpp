/*
 * Pins down how doubles become text and text becomes doubles: decimal places, trailing zeros,
 * signs, the user's separator and unreadable input. The fixture installs a known locale before
 * each test, because formatting and parsing both depend on its separator. A KZNumberFormat record
 * carries the options into FormatNumber and ParseNumber; by default reading is lenient, while
 * emptyOnError turns unreadable text into kEmptyValue. Two randomised tests compare plain decimals
 * and whole numbers with from_chars and snprintf.
 */
#include "core/KZNumberFormat.h"
#include "core/KZLocaleSeparators.h"

#include "platform/KZLocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace {

// Runs with a full-stop locale unless a test sets another.
class KZNumberFormatTest : public ::testing::Test
{
protected:
    void SetUp() override { UseSeparator(u'.'); }
    // The locale set for a test is shared by the whole process, so it must not outlast the test.
    void TearDown() override { KZLocale::ResetForTesting(); }

    static void UseSeparator(QChar separator)
    {
        KZLocale::SetForTesting(KZLocale(separator, true, 49));
    }

    KZNumberFormat m_format;
};

TEST_F(KZNumberFormatTest, FormatNumberWithTheDefaultRecord)
{
    const struct
    {
        double value;
        // -1 takes the number of places from the record; the other values here override it.
        int decimals;
        const char *expected;
    } cases[] = {
        {2.5, -1, "2.5"},
        {3.0, -1, "3"},
        {10.0, -1, "10"}, // cutting stops at the point
        {100.0, -1, "100"},
        {0.0000004, -1, "0"},
        {-0.0000004, -1, "0"}, // -0.000000 is cut to -0, then made 0
        {-2.5, -1, "-2.5"},
        {360.0, 0, "360"},  // nothing to cut without a point
        {2.345, 2, "2.35"}, // 2.345 is stored just above the half
        {0.125, 2, "0.12"}, // an exact half rounds to even, as printf does
        {1e20, 0, "100000000000000000000"},
        {1234.5678, -1, "1234.5678"},
        // The largest double, with more places than the usual buffer holds.
        {-1.7976931348623157e308, 80,
         "-1797693134862315708145274237317043567980705675258449965989174768031572607800285"
         "38760589558632766878171540458953514382464234321326889464182768467546703537516986049910"
         "57655128207624549009038932894407586850845513394230458323690322294816580855933212334827"
         "4797826204144723168738177180919299881250404026184124858368"},
        {1.0 / 3.0, 90, "0.333333333333333314829616256247390992939472198486328125"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatNumber(m_format, c.value, c.decimals), QLatin1String(c.expected))
            << c.value << " with " << c.decimals;
}

TEST_F(KZNumberFormatTest, FormatNumberRecordOptions)
{
    KZNumberFormat keepZeros;
    keepZeros.stripZeros = false;
    EXPECT_EQ(FormatNumber(keepZeros, 1.0, 2), QLatin1String("1.00"));

    KZNumberFormat sign;
    sign.forceSign = true;
    EXPECT_EQ(FormatNumber(sign, 1.0, -1), QLatin1String("+1"));
    EXPECT_EQ(FormatNumber(sign, -1.0, -1), QLatin1String("-1"));

    KZNumberFormat dash;
    dash.replaceMinus = true;
    EXPECT_EQ(FormatNumber(dash, -1.5, -1), QString(QChar(150)) + QLatin1String("1.5"));
    // The minus is replaced before the minus-zero test, so it stays.
    EXPECT_EQ(FormatNumber(dash, -0.0000004, -1), QString(QChar(150)) + QLatin1String("0"));

    KZNumberFormat three;
    // Used because the call passes -1: 1.23456 at three places is 1.235.
    three.decimals = 3;
    EXPECT_EQ(FormatNumber(three, 1.23456, -1), QLatin1String("1.235"));

    // The old content shows that the text is replaced and not added to. The function returns a
    // reference to the same string, which the address comparison checks.
    QString text = QStringLiteral("old");
    EXPECT_EQ(&FormatNumberText(m_format, text, 0.5, -1), &text);
    EXPECT_EQ(text, QLatin1String("0.5"));
}

TEST_F(KZNumberFormatTest, FormatNumberUsesTheUserSeparatorWhateverTheProcessLocale)
{
    UseSeparator(u',');
    EXPECT_EQ(FormatNumber(m_format, 2.5, -1), QLatin1String("2,5"));
    // Trailing zeros and the separator are cut with a comma too, not just with a full stop.
    EXPECT_EQ(FormatNumber(m_format, 3.0, -1), QLatin1String("3"));

    UseSeparator(u'.');
    const char *old = std::setlocale(LC_NUMERIC, nullptr);
    // The next setlocale call may overwrite the string that the pointer refers to, so the name is
    // copied first.
    const std::string saved = old ? old : "C";
    // setlocale returns null when this locale is not installed; the two checks inside are then
    // skipped.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_EQ(FormatNumber(m_format, 2.5, -1), QLatin1String("2.5"));
        EXPECT_DOUBLE_EQ(ParseNumber(m_format, QStringLiteral("2.5")), 2.5);
    }
    // The process locale is global. The snprintf reference further down looks for a full stop, so
    // a German locale left behind would upset it.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(KZNumberFormatTest, ParseNumberLenientForms)
{
    // The constants have ten digits, so M_PI would miss these tolerances. A constant multiplies
    // the digits around it: 1e2 reads as 12 times e. A lone minus reads as -1 and a missing
    // numerator as 1, so /4 gives 0.25.
    const struct
    {
        const char *text;
        double expected;
    } cases[] = {
        {"1,5", 1.5},
        {"1.5", 1.5},
        {"pi/4", 3.141592654 / 4},
        {"2pi", 6.283185308},
        {"-pi", -3.141592654},
        {"e", 2.718281828},
        {"-", -1.0},
        {"/4", 0.25},
        {"1/3", 1.0 / 3.0},
        {"1e2", 12 * 2.718281828}, // a small e is the constant
        {"1E2", 100.0},
        {"2.5E-1", 0.25},
        {"  -7", -7.0},
        {"+.5", 0.5},
        {"5.", 5.0},
        {"3/0.5", 6.0},
        {"1/4e1", 0.025}, // the denominator takes an exponent either way
        {"1/2,5", 0.5},   // and reads what it can from its start
        {"p/2", 3.141592654 / 2},
        {"3pe", 3 * 3.141592654}, // the character after p goes with it
        {"1E-400", 0.0},          // underflow reads as zero
    };
    // The tolerance is 1e-12 up to a magnitude of 1 and grows with the value above that: for 12
    // times e, about 32.6, it is about 3.3e-11.
    for (const auto &c : cases)
        EXPECT_NEAR(ParseNumber(m_format, QLatin1String(c.text)), c.expected,
                    1e-12 * std::max(1.0, std::fabs(c.expected)))
            << c.text;
}

TEST_F(KZNumberFormatTest, ParseNumberUnreadableText)
{
    KZNumberFormat empty;
    empty.emptyOnError = true;
    // Each text is read twice. The default record keeps a readable start, so 12abc gives 12, while
    // emptyOnError rejects the whole text. Empty text reads as 1 by default, not 0.
    const struct
    {
        const char *text;
        double lenient; // what the default record gives
    } cases[] = {
        {"", 1.0},
        {"12abc", 12.0},
        {"1,234.5", 1.234}, // the second point stops the reader
        {"1.5 ", 1.5},
        {"abc", 0.0},
        {"+", 0.0},
        {".", 0.0},
        {"1E", 1.0},
        {"1E+", 1.0},
        // Results that would not be finite are unreadable and read as 0.
        {"1/0", 0.0},
        {"0/0", 0.0},
        {"-3/0", 0.0},
        {"1/pi", 0.0},
        {"1E400", 0.0},
        {"1E99999999999999999999", 0.0},
        // strtod's other forms are not numbers here.
        {"inf", 0.0},
        {"-inf", 0.0},
        {"nan", 0.0},
        {"0x1A", 0.0},
        {"1/inf", 0.0},
        {"1/0x10", 0.0},
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(ParseNumber(m_format, QLatin1String(c.text)), c.lenient, 1e-12) << c.text;
        EXPECT_EQ(ParseNumber(empty, QLatin1String(c.text)), kEmptyValue) << c.text;
    }

    // This is 1e400, beyond the largest double of about 1.8e308, so it counts as unreadable
    // although it is all digits.
    QString huge = QStringLiteral("1") + QString(400, u'0');
    EXPECT_EQ(ParseNumber(m_format, huge), 0.0);
    EXPECT_EQ(ParseNumber(empty, huge), kEmptyValue);
    // A long run that stays in range is read in full.
    EXPECT_DOUBLE_EQ(ParseNumber(m_format, QStringLiteral("0.") + QString(300, u'0') + u'5'),
                     5e-301);
    // 301 digits, still within a double's range, so the length alone must not make the text
    // unreadable.
    EXPECT_DOUBLE_EQ(ParseNumber(empty, QStringLiteral("1") + QString(300, u'0')), 1e300);
}

TEST_F(KZNumberFormatTest, ParseNumberReadsBackTheUserSeparator)
{
    UseSeparator(QChar(0x066B)); // the Arabic decimal separator
    const QString text = FormatNumber(m_format, 2.5, -1);
    EXPECT_EQ(text, QString::fromUtf16(u"2\u066B5"));
    EXPECT_DOUBLE_EQ(ParseNumber(m_format, text), 2.5);
    // The comma is still read although it is not the user's separator.
    EXPECT_DOUBLE_EQ(ParseNumber(m_format, QStringLiteral("2,5")), 2.5);
}

TEST_F(KZNumberFormatTest, RoundToPlacesRoundsHalvesUpwards)
{
    // Halves go towards the larger value, not away from zero, so -2.5 gives -2 and -0.125 gives
    // -0.12. Negative places round to the left of the point: 1250 at -2 gives 1300.
    EXPECT_DOUBLE_EQ(RoundToPlaces(2.25, 1), 2.3);
    EXPECT_DOUBLE_EQ(RoundToPlaces(-2.5, 0), -2.0);
    EXPECT_DOUBLE_EQ(RoundToPlaces(1234.0, -2), 1200.0);
    EXPECT_DOUBLE_EQ(RoundToPlaces(1250.0, -2), 1300.0);
    EXPECT_DOUBLE_EQ(RoundToPlaces(-0.125, 2), -0.12);
}

TEST_F(KZNumberFormatTest, DigitAtReadsOneDecimalDigit)
{
    const struct
    {
        double x;
        // Position 0 is the units digit, positive positions lie to its left and negative ones to
        // its right. In 1234.5, position 1 is 3 and position -1 is 5. The sign of x plays no part.
        int p;
        char expected;
    } cases[] = {
        {1234.5, 1, '3'},         {1234.5, -1, '5'}, {1234.5, 3, '1'},       {1234.5, 4, '0'},
        {0.29999999999, -1, '3'}, {-1234.5, 0, '4'}, {9.9999999999, 0, '0'}, // the nudge carries to
                                                                             // 10, which gives 0
        {-9.9999999999, 0, '0'},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DigitAt(c.x, c.p), QChar(c.expected)) << c.x << " at " << c.p;
}

TEST_F(KZNumberFormatTest, LocaleSeparatorsAreReadOnRequest)
{
    UseSeparator(u',');
    KZLocaleSeparators separators;
    separators.ReadDecimalSeparator();
    EXPECT_EQ(separators.decimalSeparator, QChar(u','));
    // Each separator is read by its own call, so the list separator is still null here.
    EXPECT_TRUE(separators.listSeparator.isNull());
    separators.ReadListSeparator();
    EXPECT_EQ(separators.listSeparator, QChar(u';'));
}

// Cells mostly hold plain decimals and whole numbers, which take a shorter road: they must
// come out exactly as the general conversion gives them, to the bit and to the character.
TEST_F(KZNumberFormatTest, PlainDecimalsReadToTheBitAsTheGeneralReading)
{
    // from_chars takes neither a comma nor a leading plus, so the comma is swapped and the sign
    // removed first. Negating at the end turns -0 into -0.0, which the bit comparison below tells
    // from 0.0.
    const auto reference = [](std::string text) {
        std::replace(text.begin(), text.end(), ',', '.');
        const bool negative = !text.empty() && text[0] == '-';
        if (!text.empty() && (text[0] == '-' || text[0] == '+'))
            text.erase(0, 1);
        double value = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return negative ? -value : value;
    };
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(11);
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + int(random() % 16); // 16 digits leave the short road
        std::string text = i % 3 == 0 ? "-" : i % 7 == 0 ? "+" : "";
        // With three digits this runs from -1 to 3: 0 puts the point before the first digit and 3
        // after the last.
        const int point = int(random() % (digits + 2)) - 1; // -1: none
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                text += i % 2 ? '.' : ',';
            text += char('0' + random() % 10);
        }
        // The loop above stops before this index, so a trailing point has to be added here.
        if (point == digits)
            text += '.';
        SCOPED_TRACE(text);
        const double read = ParseNumber(m_format, QString::fromStdString(text));
        const double expected = reference(text);
        // Compared as bits because 0.0 and -0.0 are equal as doubles.
        EXPECT_EQ(std::bit_cast<uint64_t>(read), std::bit_cast<uint64_t>(expected));
    }

    KZNumberFormat strict;
    strict.emptyOnError = true;
    // Leading space is skipped but trailing space makes the text unreadable. 9007199254740993 is
    // 2^53 + 1, which no double can hold; it lies halfway between two doubles and rounds to the
    // even one, 9007199254740992.
    const struct
    {
        const char *text;
        double value;
    } edges[] = {
        {"-0", -0.0},         {"0.000", 0.0},         {".5", 0.5},
        {"5.", 5.0},          {",25", 0.25},          {"007", 7.0},
        {"1.2.3", kEmptyValue}, {"1,2.3", kEmptyValue}, {"+", kEmptyValue},
        {"-", -1.0},          {"", kEmptyValue},      {"12a", kEmptyValue},
        {" 5", 5.0},          {"5 ", kEmptyValue},    {"1/4", 0.25},
        {"0.1", 0.1},         {"123456789012.345", 123456789012.345},
        {"9007199254740993", 9007199254740992.0},
    };
    for (const auto &edge : edges) {
        SCOPED_TRACE(edge.text);
        const double read = ParseNumber(strict, QString::fromLatin1(edge.text));
        EXPECT_EQ(std::bit_cast<uint64_t>(read), std::bit_cast<uint64_t>(edge.value));
    }
}

TEST_F(KZNumberFormatTest, WholeNumbersAreWrittenAsTheGeneralFormatWritesThem)
{
    const auto reference = [](double value, int places, bool sign, bool strip) {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, sign ? "%+.*f" : "%.*f", places, value);
        std::string text = buffer;
        // Zeros are cut only after a point; without this test 100 would become 1.
        if (strip && text.find('.') != std::string::npos) {
            while (text.back() == '0')
                text.pop_back();
            if (text.back() == '.')
                text.pop_back();
        }
        // Only a bare minus zero is changed. A forced sign gives +0, which stays.
        return QString::fromStdString(text == "-0" ? "0" : text);
    };
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const int bits = 1 + int(random() % 54);
        // Keeps the top 1 to 54 bits, so the sizes are spread from one digit to seventeen. With 54
        // bits the number can pass 2^53, where the conversion to double rounds. At least one bit
        // is needed, as shifting a 64-bit value by 64 is undefined.
        double value = double(random() >> (64 - bits));
        if (i % 2)
            value = -value;
        KZNumberFormat format;
        format.forceSign = i % 5 == 0;
        format.stripZeros = i % 3 != 0;
        // No places leaves no point to cut back to, while eight places produce zeros that
        // stripZeros must remove.
        const int places = i % 4 == 0 ? 0 : 8;
        SCOPED_TRACE(value);
        EXPECT_EQ(FormatNumber(format, value, places),
                  reference(value, places, format.forceSign, format.stripZeros));
    }
    EXPECT_EQ(FormatNumber(m_format, -0.0, 8), QStringLiteral("0"));
    KZNumberFormat minus;
    minus.replaceMinus = true;
    // The replaced minus stays in front of zero, unlike the plain minus in the check above.
    EXPECT_EQ(FormatNumber(minus, -0.0, 8), QString(minus.minusChar) + QLatin1Char('0'));
    EXPECT_EQ(FormatNumber(minus, -12.0, 8), QString(minus.minusChar) + QStringLiteral("12"));
    // 1e20 does not fit in a 64-bit integer, yet all of its digits must be written.
    EXPECT_EQ(FormatNumber(m_format, 1e20, 8), QStringLiteral("100000000000000000000"));

    // The caller's text is reused, never left holding a longer number's tail.
    QString text = QStringLiteral("123456789");
    EXPECT_EQ(FormatNumberText(m_format, text, 42.0, 8), QStringLiteral("42"));
    EXPECT_EQ(FormatNumberText(m_format, text, 2.5, 8), QStringLiteral("2.5"));
}

} // namespace
