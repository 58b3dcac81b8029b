/*
 * Checks how typed text becomes infix tokens: which codes come out, where a multiplication is
 * inserted, and what is thrown for a word that is not known. The table cases run Tokenize under a
 * fixed locale and compare the program as a line of codes. The error cases look at the exception
 * and at the tokens already written when it was thrown.
 */
#include "ASTestSupport.h"

#include "AlgebraTestSupport.h"
#include "algebra/ASTokenCodes.h"
#include "algebra/KZEntered.h"
#include "algebra/KZEntryErrorException.h"

#include <gtest/gtest.h>

using astest::Codes;
using astest::Tokens;

namespace {

struct TokenCase
{
    const char *text;
    const char *codes;
};

class KZEnteredTokenTest : public ::testing::TestWithParam<TokenCase>
{
};

TEST_P(KZEnteredTokenTest, GivesTheInfixCodes)
{
    algebratest::ScopedLocale locale;
    // The case texts hold single Latin-1 bytes such as \xb3, which would not be valid UTF-8, hence
    // fromLatin1.
    EXPECT_EQ(Codes(Tokens(QString::fromLatin1(GetParam().text))),
              QString::fromLatin1(GetParam().codes))
        << GetParam().text;
}

// Code 13 is also written where no sign was typed: "2x" gives 12(2) 13 1. A bracket after ")" gets
// it, a letter after ")" does not. A minus before a number joins the number when an operand is due
// ("x^-2"), before x or a bracket it becomes -1 times the operand, and after an operand it is code
// 16. A minus with no operand is dropped, so "x-" gives just 1.
INSTANTIATE_TEST_SUITE_P(
    Texts, KZEnteredTokenTest,
    ::testing::Values(
        TokenCase{"x", "1"}, TokenCase{"2x", "12(2) 13 1"}, TokenCase{"AB", "7 13 8"},
        TokenCase{"x^2", "1 17 12(2)"}, TokenCase{"x^-2", "1 17 12(-2)"},
        TokenCase{"-x", "12(-1) 13 1"}, TokenCase{"-2", "12(-2)"}, TokenCase{"x-2", "1 16 12(2)"},
        TokenCase{"3-x", "12(3) 16 1"}, TokenCase{"(x)(y)", "26 1 27 13 26 2 27"},
        TokenCase{"2(x)", "12(2) 13 26 1 27"}, TokenCase{"(x+1)x", "26 1 15 12(1) 27 1"},
        TokenCase{"SIN(X)", "18 26 1 27"}, TokenCase{"sin(x)", "18 26 1 27"}, TokenCase{"x-", "1"},
        TokenCase{"2--3", "12(2)"}, TokenCase{"", ""}, TokenCase{"-(x)", "12(-1) 13 26 1 27"},
        TokenCase{"x-(y)", "1 16 26 2 27"}, TokenCase{"2.5x", "12(2.5) 13 1"},
        TokenCase{"cosec(x)", "36 26 1 27"}, TokenCase{"exp(x)", "28 26 1 27"},
        TokenCase{"x^2+y^2=9", "1 17 12(2) 15 2 17 12(2) 38 12(9)"},
        TokenCase{"2y+3>x", "12(2) 13 2 15 12(3) 43 1"}, TokenCase{"y\xb3x", "2 44 1"},
        TokenCase{"y\xa3x", "2 46 1"}, TokenCase{"\xabx\xbb", "50 1 51"},
        TokenCase{"1/(x-1)", "12(1) 14 26 1 16 12(1) 27"},
        TokenCase{"2sin(x)", "12(2) 13 18 26 1 27"}, TokenCase{"((x))", "26 26 1 27 27"}));

struct ErrorCase
{
    const char *text;
    const char *message;
    int position;
};

class KZEnteredErrorTest : public ::testing::TestWithParam<ErrorCase>
{
};

TEST_P(KZEnteredErrorTest, ThrowsWithTheWordAndItsPosition)
{
    algebratest::ScopedLocale locale;
    ASExecArray program;
    try {
        KZEntered(QString::fromLatin1(GetParam().text)).Tokenize(program);
        FAIL() << GetParam().text;
    } catch (const KZUnrecognisedException &error) {
        EXPECT_EQ(error.text, QString::fromLatin1(GetParam().message));
        EXPECT_EQ(error.code, GetParam().position);
    }
}

// The text is the unknown word in upper case after a blank, and the position is the zero-based
// index of its last character: in "2+foo" the word fills 2 to 4, so 4. In "ABS(X)" the A is
// already taken as a constant, which leaves "BS" ending at 2.
INSTANTIATE_TEST_SUITE_P(Texts, KZEnteredErrorTest,
                         ::testing::Values(ErrorCase{"ABS(X)", " BS", 2},
                                           ErrorCase{"x**2", " **", 2}, ErrorCase{"x y", " X ", 1},
                                           ErrorCase{"2+foo", " FOO", 4}));

TEST(KZEnteredTest, KeepsTheTokensBeforeAnUnknownWord)
{
    algebratest::ScopedLocale locale;
    ASExecArray program;
    EXPECT_THROW(KZEntered(QStringLiteral("2+foo")).Tokenize(program), KZUnrecognisedException);
    // Tokenize writes straight into the caller's array, and the exception does not take back the 2
    // and the plus.
    EXPECT_EQ(Codes(program), QStringLiteral("12(2) 15"));
}

TEST(KZEnteredTest, KeywordCodeComparesInUpperCase)
{
    EXPECT_EQ(KZEntered::KeywordCode(QStringLiteral("sqrt")), AS_SQRT);
    EXPECT_EQ(KZEntered::KeywordCode(QStringLiteral("Sr")), AS_SQRT);
    EXPECT_EQ(KZEntered::KeywordCode(QStringLiteral(";")), AS_SEPARATOR);
    EXPECT_EQ(KZEntered::KeywordCode(QString(kCharGreaterEqual)), AS_GREATER_EQUAL);
    // The compiler's extra words are none of the entered text's.
    EXPECT_THROW(KZEntered::KeywordCode(QStringLiteral("M")), KZUnrecognisedException);
    EXPECT_THROW(KZEntered::KeywordCode(QString(kCharPlusMinus)), KZUnrecognisedException);
}

TEST(KZEnteredTest, ReadsTheLocaleDecimalSeparator)
{
    algebratest::ScopedLocale comma(QLatin1Char(','));
    // The dot in the expected text comes from QString::number, which ignores the locale.
    EXPECT_EQ(Codes(Tokens(QStringLiteral("1,5"))), QStringLiteral("12(1.5)"));
}

TEST(KZEnteredTest, AnEmbeddedNulEndsTheTextLikeTheEnd)
{
    algebratest::ScopedLocale locale;
    EXPECT_EQ(Codes(Tokens(QStringLiteral("x") + QChar(0))), QStringLiteral("1"));
}

} // namespace
