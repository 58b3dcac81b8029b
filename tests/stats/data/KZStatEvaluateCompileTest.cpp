/*
 * Checks how formula text is turned into a postfix token list, and which message and position a
 * refused formula gives. Compiled runs SetFormula and Compile and writes the list as words, and
 * Expected builds the same words from readable names, so most checks compare two strings. The
 * formulas are tried with a point and with a comma as decimal separator. The later tests cover the
 * length limit, formulas that need a whole column, calls put together by the program and
 * separators taken from the locale.
 */
#include "platform/KZLocale.h"
#include "stats/data/KZStatEvaluate.h"
#include "tests/stats/data/StatTestSupport.h"
#include "typeset/KZSOptions.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// The decimal separator comes first, then the argument separator: the same call reads ROUND(A,2.5)
// with kPoint and ROUND(A;2,5) with kComma.
const KZStatFormulaSyntax kPoint{QLatin1Char('.'), QLatin1Char(',')};
const KZStatFormulaSyntax kComma{QLatin1Char(','), QLatin1Char(';')};

// The postfix list written as words: column letters and keywords by name, numbers by value,
// "#" for an implicit argument.
QString PostfixText(const KZStatEvaluate &evaluate)
{
    QStringList words;
    for (const KZStatFormulaToken &item : evaluate.Postfix()) {
        if (item.code == 17) {
            words << QString::number(item.value);
        } else if (item.code == 236) {
            words << QStringLiteral("#");
        } else {
            QString name;
            // The codes of the letters do not run in sequence (A is 40, R is 32, X is 1), so the
            // letter is found by asking TokenCode about one after another until a code matches.
            for (char c = 'A'; c <= 'Z' && name.isEmpty(); ++c) {
                if (KZStatEvaluate::TokenCode(QString(QLatin1Char(c))) == item.code)
                    name = QString(QLatin1Char(c));
            }
            // A keyword or operator is written as its code number. Expected does the same, so a
            // name and its alias compare equal.
            words << (name.isEmpty() ? QString::number(item.code) : name);
        }
    }
    return words.join(QLatin1Char(' '));
}

// The expected postfix with keywords given by name.
QString Expected(const char *text)
{
    QStringList words;
    for (const QString &word : QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool number = false;
        // A number is kept as it is typed, so the tables must write it the way QString::number
        // prints it: 2.5, not 2.50. A bare code passes as a number too, which is how 28 stands for
        // the token of the character \xcd.
        word.toDouble(&number);
        const bool letter = word.size() == 1 && word[0] >= QLatin1Char('A') && word[0] <= QLatin1Char('Z');
        if (number || letter || word == QLatin1String("#"))
            words << word;
        else
            words << QString::number(KZStatEvaluate::TokenCode(word));
    }
    return words.join(QLatin1Char(' '));
}

// A refused formula comes back as "error: " and its message. That text cannot equal an expected
// list, so a failing comparison shows why the formula was refused.
QString Compiled(const QString &formula, const KZStatFormulaSyntax &syntax)
{
    KZStatEvaluate evaluate(syntax);
    evaluate.SetFormula(formula);
    const KZStatCompileResult result = evaluate.Compile();
    if (!result.ok)
        return QStringLiteral("error: ") + result.message;
    return PostfixText(evaluate);
}

} // namespace

TEST(KZStatEvaluateCompile, TokenCodesAndAliases)
{
    // The texts are read as Latin-1, so an escape such as \xb3 is one character. SR and SQRT share
    // code 20, "row" in small letters is the same as "@", and 0 is the answer for a name that is
    // not known, "<=" among them.
    const struct {
        const char *text;
        int code;
    } cases[] = {
        {"A", 40}, {"e", 29}, {"Q", 60}, {"R", 32}, {"T", 30}, {"X", 1}, {"Y", 31}, {"Z", 59},
        {"@", 238}, {"row", 238}, {"SR", 20}, {"SQRT", 20}, {"EXP", 100}, {"NORMP", 201},
        {"STANDARDISE", 208}, {"SORTCOLA", 210}, {"SORTA", 216}, {"RANKD", 219},
        {"GROUPN", 224}, {"PREDICT", 233}, {"RESIDUAL", 235}, {"TSDGEN", 243}, {"\xcd", 28},
        {"\xb3", 101}, {"\xa3", 103}, {";", 104}, {"FOO", 0}, {"<=", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KZStatEvaluate::TokenCode(QString::fromLatin1(c.text)), c.code) << c.text;
}

// Values side by side are multiplied, as in 2A. An argument left out becomes "#", so PREDICTY()
// still has three entries before its code and the evaluation finds a fixed number of operands.
TEST(KZStatEvaluateCompile, PostfixInBothSettings)
{
    // A minus before a number belongs to the number, so -2^2 is (-2)^2 = 4, but before a letter it
    // becomes a factor of -1 applied after the power, so -A^2 is -(A^2). Powers group from the
    // right, 2^3^2 = 2^9 = 512, while divisions group from the left. A function without brackets
    // takes in a following product but not a sum: SIN2*A is the sine of 2*A, SIN2+A is the sine of
    // 2, plus A.
    const struct {
        const char *point; // written for "." and ","; the comma setting swaps the separators
        const char *postfix;
    } cases[] = {
        {"A+B*C", "A B C * +"},
        {"(A+B)*C", "A B + C *"},
        {"a+b", "A B +"},
        {"2A", "2 A *"},
        {"2(A+B)", "2 A B + *"},
        {"3SIN(A)", "3 A SIN *"},
        {"(A)(B)", "A B *"},
        {"A<B", "A B <"},
        {"-5", "-5"},
        {"A-5", "A 5 -"},
        {"(A)-5", "A 5 -"},
        {"2*-A", "2 -1 * A *"},
        {"-A^2", "-1 A 2 ^ *"},
        {"-2^2", "-2 2 ^"},
        {"-(A+B)", "-1 A B + *"},
        {"2^3^2", "2 3 2 ^ ^"},
        {"A/B/C", "A B / C /"},
        {"SIN2*A", "2 A * SIN"},
        {"SIN2+A", "2 SIN A +"},
        {"ROUND(A,2)", "A 2 ROUND"},
        {"SORTA(A)", "A SORT"},
        {"RESIDUAL(A,B,1)", "A B 1 RESIDUALY"},
        {"GROUP(B)", "B # GROUP"},
        {"GROUP(B,5)", "B 5 GROUP"},
        {"PREDICTY(@)", "@ # # PREDICTY"},
        {"PREDICTY()", "# # # PREDICTY"},
        {"PREDICTY(A,,2)", "A # 2 PREDICTY"},
        {"SEASONALISE(A)", "A # SEASONALISE"},
        {"A>3", "A 3 >"},
        {"1.5*\xcd", "1.5 28 *"},
        // A sign after a separator or a function name stays a sign.
        {"INC(1,-A,3)", "1 -1 A * 3 INC"},
        {"SIN-30", "-30 SIN"},
        {"@-1", "@ 1 -"},
    };
    for (const auto &c : cases) {
        const QString point = QString::fromLatin1(c.point);
        QString comma = point;
        // Commas must become semicolons before points become commas. The other way round, 1.5
        // would turn into 1,5 and then into 1;5.
        comma.replace(QLatin1Char(','), QLatin1Char(';')).replace(QLatin1Char('.'), QLatin1Char(','));
        QString expected = Expected(c.postfix);
        EXPECT_EQ(Compiled(point, kPoint).toStdString(), expected.toStdString()) << c.point;
        EXPECT_EQ(Compiled(comma, kComma).toStdString(), expected.toStdString()) << qPrintable(comma);
    }
}

TEST(KZStatEvaluateCompile, RefusesWhatItCannotRead)
{
    // Positions count characters from 0: an unknown name points at its start, a missing operand at
    // the function or operator that needs it, and ROUND(A,2,3) at the 2, position 8. A blank
    // before the bracket becomes part of the name, so "SIN " is unknown. Blanks alone or an empty
    // pair of brackets count as an empty formula. The literal with \xb4 is split in two because
    // the B after it would otherwise be read as another hex digit.
    const struct {
        const char *formula;
        const char *message;
        int position;
    } cases[] = {
        {"FOO(A)+1", "The formula has an unknown name \"FOO\".", 0},
        {"2+FOO", "The formula has an unknown name \"FOO\".", 2},
        {"SIN (A)", "The formula has an unknown name \"SIN \".", 0},
        {"A#2", "The formula has an unknown name \"A#\".", 0},
        {"A<=B", "The formula has an unknown name \"<=\".", 1},
        {"A\xb4" "B", "The formula has an unknown name \"\xb4\".", 1},
        {"(A+B", "The brackets in the formula do not match.", 0},
        {"A+B)", "The brackets in the formula do not match.", 3},
        {"ROUND(A;2)", "Arguments are separated by \",\".", 7},
        {"ROUND(A)", "ROUND needs 2 values.", 0},
        {"A*", "\"*\" needs 2 values.", 1},
        {"A-", "\"-\" needs 2 values.", 1},
        {"SIN()", "SIN needs 1 value.", 0},
        {"", "The formula is empty.", 0},
        {"  ", "The formula is empty.", 0},
        {"()", "The formula is empty.", 0},
        {"1.2.3", "The formula has an unreadable number \"1.2.3\".", 0},
        {"A2", "The formula has two values with no operator between them.", 1},
        {"ROUND(A,2,3)", "The formula has two values with no operator between them.", 8},
        {"2*(A)B", "The formula has two values with no operator between them.", 3},
    };
    for (const auto &c : cases) {
        KZStatEvaluate evaluate(kPoint);
        evaluate.SetFormula(QString::fromLatin1(c.formula));
        const KZStatCompileResult result = evaluate.Compile();
        EXPECT_FALSE(result.ok) << c.formula;
        EXPECT_EQ(result.message.toStdString(), QString::fromLatin1(c.message).toStdString())
            << c.formula;
        EXPECT_EQ(result.position, c.position) << c.formula;
        // A refused formula leaves no tokens behind, so a half-translated list cannot be
        // evaluated.
        EXPECT_TRUE(evaluate.Postfix().empty()) << c.formula;
    }
}

TEST(KZStatEvaluateCompile, CommaDecimalRefusesCommaBetweenArguments)
{
    KZStatEvaluate evaluate(kComma);
    evaluate.SetFormula(QStringLiteral("ROUND(A,2)"));
    const KZStatCompileResult result = evaluate.Compile();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, QStringLiteral("Arguments are separated by \";\"."));
    // With a comma as decimal separator, 2,5 after the semicolon is the single number 2.5 and not
    // two arguments.
    EXPECT_EQ(Compiled(QStringLiteral("ROUND(A;2,5)"), kComma), Expected("A 2.5 ROUND"));
}

TEST(KZStatEvaluateCompile, LongFormulasAreRefusedNotCut)
{
    QString formula = QStringLiteral("A");
    // Each turn adds one operator and one value, so the formula has 61 letters and 60 operators,
    // the 121 tokens expected below.
    for (int i = 0; i < 60; ++i)
        formula += QStringLiteral("+A");
    EXPECT_EQ(Compiled(formula, kPoint).count(QLatin1Char('+')), 0); // 60 "+" codes as 4
    KZStatEvaluate evaluate(kPoint);
    evaluate.SetFormula(formula);
    ASSERT_TRUE(evaluate.Compile().ok);
    EXPECT_EQ(evaluate.Postfix().size(), 121u);

    QString tooLong = QStringLiteral("A");
    // This gives twice kMaxTokens plus one tokens, well over the limit.
    for (int i = 0; i < KZStatEvaluate::kMaxTokens; ++i)
        tooLong += QStringLiteral("+A");
    evaluate.SetFormula(tooLong);
    const KZStatCompileResult result = evaluate.Compile();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, QStringLiteral("The formula is too long."));
}

TEST(KZStatEvaluateCompile, WholeColumnFormulas)
{
    // True marks a formula that cannot be worked out from the cells of one row, such as a sort, a
    // moving average or a score. One such function is enough, as in A+SORT(B). RAND and TSDGEN
    // belong to this group too, although they read no column here.
    const struct {
        const char *formula;
        bool whole;
    } cases[] = {
        {"2*A+SIN(B)", false}, {"ROUND(A,2)", false}, {"NORMPDF(A)", false},
        {"A+SORT(B)", true},   {"RAND(10)", true},    {"MPA(A,3)", true},
        {"ZSCORE(A)", true},   {"TSDGEN(4,1,1,1,1,1,1,0,20)", true},
    };
    for (const auto &c : cases) {
        KZStatEvaluate evaluate(kPoint);
        evaluate.SetFormula(QString::fromLatin1(c.formula));
        ASSERT_TRUE(evaluate.Compile().ok) << c.formula;
        EXPECT_EQ(evaluate.NeedsWholeColumn(), c.whole) << c.formula;
    }
}

TEST(KZStatEvaluateCompile, ProgramBuiltCallsSplitInEverySetting)
{
    // The number text and the call text must use the same syntax. With kComma the first argument
    // is written with a decimal comma, and joining the arguments with commas as well would split
    // it in two.
    for (const KZStatFormulaSyntax &syntax : {kPoint, kComma}) {
        const QString text = KZStatEvaluate::CallText(
            QStringLiteral("RANDNORMAL"),
            {KZStatEvaluate::NumberText(-2.5, syntax), KZStatEvaluate::NumberText(10, syntax),
             KZStatEvaluate::NumberText(30, syntax)},
            syntax);
        EXPECT_EQ(Compiled(text, syntax), Expected("-2.5 10 30 RANDNORMAL")) << qPrintable(text);
    }
    EXPECT_EQ(KZStatEvaluate::CallText(QStringLiteral("MPA"), {QStringLiteral("B"), QStringLiteral("4")}, kComma),
              QStringLiteral("MPA(B;4)"));
}

// The separators are the maths options' own, read once for each locale decimal separator: a
// change of locale, there and back, gives the options' separators each time.
TEST(KZStatEvaluateCompile, SeparatorsFollowTheLocale)
{
    // Going back to the point after the comma shows that a new locale replaces separators read
    // earlier. The last character, the Arabic decimal separator, is neither point nor comma.
    for (const QChar decimal : {QChar(u'.'), QChar(u','), QChar(u'.'), QChar(u'\u066B')}) {
        SCOPED_TRACE(QString(decimal).toStdString());
        KZLocale::SetForTesting(KZLocale(decimal, true, 44));
        // The options and the syntax are both made after the locale is set, so the two are
        // compared under the same separator.
        const KZSOptions options(2);
        const KZStatFormulaSyntax syntax = KZStatFormulaSyntax::FromOptions();
        EXPECT_EQ(syntax.decimalSeparator, options.DecimalPoint.GetValue().front());
        EXPECT_EQ(syntax.argumentSeparator, options.Separator.GetValue().front());
    }
    // The locale set for testing is shared by the whole process, so leaving it in place would
    // change later tests.
    KZLocale::ResetForTesting();
}
