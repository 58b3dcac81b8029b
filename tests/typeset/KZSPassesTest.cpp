/*
 * Tests the token passes that turn a flat row into a tree, first one at a time and then in whole
 * parses. PassTest writes a row in a small notation, runs one pass on it and compares the text
 * dump of the result, so a case shows what that pass expects and leaves behind. ParseTreeTest
 * starts from typed text and compares the tree after SetText, where the passes act on each other's
 * output. The last tests check the levels given to nested tokens and that long repeated input
 * gives a tree of bounded depth.
 */
#include "tests/typeset/TreeDump.h"
#include "typeset/KZSClassification.h"
#include "typeset/KZSEquation.h"
#include "typeset/KZSImplicitBrackets.h"
#include "typeset/KZSOperandBrackets.h"
#include "typeset/KZSOptions.h"
#include "typeset/KZSStructurePasses.h"
#include "typeset/KZSTokenFactory.h"

#include "platform/KZLocale.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using kztest::TreeDump;

int KindNamed(const QString &name)
{
    // A search over all kinds by exact name, so "POWER" finds TK_POWER. The result -1 tells Token
    // to try the short forms instead.
    for (int kind = 0; kind < KZS_TOKEN_KIND_COUNT; ++kind) {
        if (KZSTokenKindName(kind) == QLatin1String("TK_") + name)
            return kind;
    }
    return -1;
}

// Rows for the passes, written as items separated by spaces: KIND or KIND:text, or a short
// form: a letter, a number, ^ ( ) / + - * = , > < | and _ for a space. OPEN and CLOSE alone
// are invisible brackets.
class PassTest : public ::testing::Test
{
protected:
    PassTest() { KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44)); }
    ~PassTest() override { KZLocale::ResetForTesting(); }

    KZSTokenRow Row(const char *spec)
    {
        KZSTokenRow row;
        const QString items = QString::fromLatin1(spec);
        // Empty parts are skipped, so extra blanks in a spec mean nothing; a space token has to be
        // written as _ or SPACE.
        for (const QString &item : items.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            row.Append(Token(item));
        return row;
    }

    KZSToken *Token(const QString &item)
    {
        // The item is split at its first colon and the rest is text, so "MODIFIER:::" is a
        // MODIFIER with the text "::". A colon in first place does not count as a divider.
        const qsizetype colon = item.indexOf(QLatin1Char(':'));
        const int named = KindNamed(colon > 0 ? item.left(colon) : item);
        if (named >= 0) {
            KZSToken *token = m_factory.CreateToken(named);
            // A named kind without a colon gets empty text. That is how "OPEN" becomes an
            // invisible bracket while "(" gives a visible one.
            token->text = colon > 0 ? item.mid(colon + 1) : QString();
            if (named == TK_SPACE && token->text.isEmpty())
                token->text = QStringLiteral(" ");
            return token;
        }
        // The two tables run in parallel: the position of a character in the string picks its kind
        // in the array. A new short form must go into both at the same place.
        static const QString shortForms = QStringLiteral("^()/+-*=,><|_");
        static const int shortKinds[] = {
            TK_POWER, TK_OPEN,      TK_CLOSE,   TK_DIVIDE, TK_ADD, TK_SUBTRACT, TK_MULTIPLY,
            TK_EQUAL, TK_SEPARATOR, TK_GREATER, TK_LESS,   TK_ABS, TK_SPACE};
        // Whatever matches nothing else becomes a number. This serves "0.3", but a misspelt kind
        // name also ends up as a number token with that name as its text.
        int kind = TK_NUMBER;
        QString text = item;
        // The size is tested first because contains() looks for a substring and would accept "+-"
        // as well.
        if (item.size() == 1 && shortForms.contains(item)) {
            kind = shortKinds[shortForms.indexOf(item)];
            if (kind == TK_SPACE)
                text = QStringLiteral(" ");
        } else if (item.size() == 1 && item[0].isLetter()) {
            kind = TK_VARIABLE;
        }
        KZSToken *token = m_factory.CreateToken(kind);
        token->text = text;
        return token;
    }

    // Runs the pass on the row made from spec and dumps the result.
    QString After(const char *spec, const std::function<void(KZSTokenRow &)> &pass)
    {
        KZSTokenRow row = Row(spec);
        pass(row);
        return TreeDump(row);
    }

    KZSTokenFactory m_factory;
};

// An input and its expected dump. PassTest puts a row in its notation in the first field, and
// ParseTreeTest puts typed text there. In the dump, braces hold the first and second child rows,
// and #32 is the text of a space.
struct PassCase
{
    const char *row;
    const char *result;
};

// Each operand gets an invisible pair and the whole operation another, which is the shape
// BuildFractions needs later. Visible brackets that enclose a whole operand turn into the
// invisible pair. A missing operand becomes an empty pair, so "/ b" still has two sides. A minus
// after the operator goes into the right operand, but one before the left operand stays outside.
TEST_F(PassTest, OperandBracketsOfDivision)
{
    const PassCase cases[] = {
        {"a / b", "OPEN OPEN VARIABLE:a CLOSE DIVIDE:/ OPEN VARIABLE:b CLOSE CLOSE"},
        {"( x + 1 ) / 2", "OPEN OPEN VARIABLE:x ADD:+ NUMBER:1 CLOSE DIVIDE:/ OPEN NUMBER:2 "
                          "CLOSE CLOSE"},
        {"/ b", "OPEN OPEN CLOSE DIVIDE:/ OPEN VARIABLE:b CLOSE CLOSE"},
        {"a / - b", "OPEN OPEN VARIABLE:a CLOSE DIVIDE:/ OPEN SUBTRACT:- VARIABLE:b CLOSE "
                    "CLOSE"},
        {"- a / b", "SUBTRACT:- OPEN OPEN VARIABLE:a CLOSE DIVIDE:/ OPEN VARIABLE:b CLOSE "
                    "CLOSE"},
        // A bracket group with a power keeps its brackets and takes the power along.
        {"a / ( b ) ^ OPEN 2 CLOSE", "OPEN OPEN VARIABLE:a CLOSE DIVIDE:/ OPEN OPEN:( "
                                     "VARIABLE:b CLOSE:) POWER:^ OPEN NUMBER:2 CLOSE CLOSE "
                                     "CLOSE"},
        // The exponent group belongs to the operand: 1/x^2 keeps x^2 in the denominator.
        {"1 / x ^ OPEN 2 CLOSE", "OPEN OPEN NUMBER:1 CLOSE DIVIDE:/ OPEN VARIABLE:x POWER:^ "
                                 "OPEN NUMBER:2 CLOSE CLOSE CLOSE"},
        // An unclosed group after the operator is closed at the end of the row.
        {"a / ( b", "OPEN OPEN VARIABLE:a CLOSE DIVIDE:/ OPEN VARIABLE:b CLOSE CLOSE"},
        // Separators are left alone by the division pass; spaces end operands.
        {"1 , 2 _ 3", "NUMBER:1 SEPARATOR:, NUMBER:2 SPACE:#32 NUMBER:3"},
        {"1 _ / _ 2", "NUMBER:1 SPACE:#32 OPEN OPEN CLOSE DIVIDE:/ OPEN CLOSE CLOSE SPACE:#32 "
                      "NUMBER:2"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(
            After(c.row, [&](KZSTokenRow &row) { BracketOperands(row, TK_DIVIDE, m_factory); }),
            QString::fromLatin1(c.result))
            << c.row;
    }
}

// Entries of a list differ from division here: the leading minus of "- 1" goes inside the left
// operand's brackets, where "- a / b" leaves it out. A finished FRACTION token is taken as one
// operand.
TEST_F(PassTest, OperandBracketsOfSeparatorsTakeSignsAndFractions)
{
    EXPECT_EQ(After("- 1 , - 2",
                    [&](KZSTokenRow &row) { BracketOperands(row, TK_SEPARATOR, m_factory); }),
              QLatin1String("OPEN OPEN SUBTRACT:- NUMBER:1 CLOSE SEPARATOR:, OPEN SUBTRACT:- "
                            "NUMBER:2 CLOSE CLOSE"));
    EXPECT_EQ(After("FRACTION , FRACTION",
                    [&](KZSTokenRow &row) { BracketOperands(row, TK_SEPARATOR, m_factory); }),
              QLatin1String("OPEN OPEN FRACTION CLOSE SEPARATOR:, OPEN FRACTION CLOSE CLOSE"));
}

TEST_F(PassTest, OperandBracketsBalanceAndReachChildRows)
{
    // A chain, a nested division, a power and a sign in one row, to stress the bracket placing.
    // The division hung below the first bracket shows that child rows are handled too.
    KZSTokenRow row = Row("( a / b / c ) / ( d ^ OPEN 2 CLOSE ) / - e");
    row.At(0)->firstRow.Append(Token(QStringLiteral("x")));
    row.At(0)->firstRow.Append(Token(QStringLiteral("/")));
    row.At(0)->firstRow.Append(Token(QStringLiteral("y")));
    BracketOperands(row, TK_DIVIDE, m_factory);
    // The depth must not fall below zero at any token and must end at zero. The check after the
    // loop adds that the first bracket is closed by the last token, so one pair spans the row.
    int depth = 0;
    for (const KZSToken *token : row) {
        depth += token->kind == TK_OPEN ? 1 : token->kind == TK_CLOSE ? -1 : 0;
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(row.FindMatchingClose(0), row.Count() - 1);
    // The token that carried the child row has moved from index 0 to 1, because the pass put the
    // bracket of the whole operation in front of it.
    EXPECT_EQ(TreeDump(row.At(1)->firstRow),
              QLatin1String("OPEN OPEN VARIABLE:x CLOSE DIVIDE:/ OPEN VARIABLE:y CLOSE CLOSE"));
}

// Builds on the output of BracketOperands. The outer pair is used up, while the operands keep
// their own pairs and become the first and second child rows. The same function makes a COLUMN
// when it is given the separator kind.
TEST_F(PassTest, FractionsAndColumnsFromTheOperandStructure)
{
    auto fractions = [&](KZSTokenRow &row) { BuildFractions(row, TK_DIVIDE, m_factory); };
    EXPECT_EQ(After("OPEN OPEN a CLOSE / OPEN b CLOSE CLOSE", fractions),
              QLatin1String("FRACTION{OPEN VARIABLE:a CLOSE}{OPEN VARIABLE:b CLOSE}"));
    // An operator without that structure is skipped, not taken apart.
    const char *const unstructured[] = {"a / b",
                                        "/",
                                        "OPEN a CLOSE / OPEN b CLOSE",
                                        "( OPEN a CLOSE / OPEN b CLOSE",
                                        "a / OPEN b CLOSE )",
                                        "OPEN OPEN a CLOSE / OPEN b CLOSE"};
    // Each row lacks some part of the full structure, such as the outer pair, an operand's
    // brackets or the last close. The expected value is the dump of the same row untouched.
    for (const char *spec : unstructured) {
        KZSTokenRow before = Row(spec);
        EXPECT_EQ(After(spec, fractions), TreeDump(before)) << spec;
    }
    // (1,2,3): the inner column is the whole second row of the outer one.
    EXPECT_EQ(After("( OPEN OPEN 1 CLOSE , OPEN OPEN 2 CLOSE , OPEN 3 CLOSE CLOSE CLOSE )",
                    [&](KZSTokenRow &row) { BuildFractions(row, TK_SEPARATOR, m_factory); }),
              QLatin1String("OPEN:( COLUMN{OPEN NUMBER:1 CLOSE}{COLUMN{OPEN NUMBER:2 CLOSE}"
                            "{OPEN NUMBER:3 CLOSE}} CLOSE:)"));
}

TEST_F(PassTest, BracketGroups)
{
    // Opening and closing text are joined with a comma as the text of the BRACKETS token, so "(,)"
    // is a closed pair and "(," an unclosed one that runs to the end of the row. An empty group
    // receives a space, so it has some content. A close without an open stays an ordinary token,
    // and grouping goes on after it.
    auto groups = [&](KZSTokenRow &row) { BuildBracketGroups(row, m_factory); };
    const PassCase cases[] = {
        {"( )", "BRACKETS:(,){SPACE:#32}"},
        {"( x", "BRACKETS:(,{VARIABLE:x}"},
        {"( x (", "BRACKETS:(,{VARIABLE:x BRACKETS:(,{SPACE:#32}}"},
        {") x", "CLOSE:) VARIABLE:x"},
        {"OPEN ( a ) OPEN b CLOSE CLOSE",
         "BRACKETS:,{BRACKETS:(,){VARIABLE:a} BRACKETS:,{VARIABLE:b}}"},
        {"OPEN:|[ a CLOSE:]|", "BRACKETS:|[,]|{VARIABLE:a}"},
        {"( a ) ) ( b", "BRACKETS:(,){VARIABLE:a} CLOSE:) BRACKETS:(,{VARIABLE:b}"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(After(c.row, groups), QString::fromLatin1(c.result)) << c.row;

    // The brackets sit in the child row of a POWER and not in the row itself, so this case passes
    // only if the pass goes down into child rows.
    KZSTokenRow row = Row("POWER");
    row.At(0)->firstRow.Append(Token(QStringLiteral("(")));
    row.At(0)->firstRow.Append(Token(QStringLiteral(")")));
    BuildBracketGroups(row, m_factory);
    EXPECT_EQ(TreeDump(row), QLatin1String("POWER{BRACKETS:(,){SPACE:#32}}"));
}

TEST_F(PassTest, KeywordStructures)
{
    // Each case carries its own pass, because the keywords are handled by different functions.
    // Prefix operators take the next token or group. Infix ones put the right operand in the first
    // child row and the left one in the second, so "( 3 ) root ( 8 )" gives 8 first and then 3.
    // Roots, arcs and long division turn the brackets of an operand invisible, whereas powers and
    // subscripts keep them visible.
    const struct
    {
        const char *row;
        std::function<void(KZSTokenRow &)> pass;
        // A pair of empty braces is a first row without tokens, shown because a second row
        // follows. A side that was filled for lack of an operand shows a space instead.
        const char *result;
    } cases[] = {
        {"x POWER:^ 2", [&](KZSTokenRow &r) { BuildPowers(r, m_factory); },
         "VARIABLE:x POWER{NUMBER:2}"},
        {"x POWER:^", [&](KZSTokenRow &r) { BuildPowers(r, m_factory); }, "VARIABLE:x POWER"},
        {"x ^ ( 2 ^ ( 3 ) )", [&](KZSTokenRow &r) { BuildPowers(r, m_factory); },
         "VARIABLE:x POWER{OPEN:( NUMBER:2 POWER{OPEN:( NUMBER:3 CLOSE:)} CLOSE:)}"},
        {"SQRT:sqrt ( x + 1 )", [&](KZSTokenRow &r) { BuildSquareRoots(r, m_factory); },
         "SQRT{OPEN VARIABLE:x ADD:+ NUMBER:1 CLOSE}"},
        {"SQRT:sqrt x y", [&](KZSTokenRow &r) { BuildSquareRoots(r, m_factory); },
         "SQRT{VARIABLE:x} VARIABLE:y"},
        {"SQRT:sqrt", [&](KZSTokenRow &r) { BuildSquareRoots(r, m_factory); }, "SQRT"},
        // The sign stands over the bracketed argument, not over the space before it.
        {"SQRT:sqrt _ NOSPACE ( x )", [&](KZSTokenRow &r) { BuildSquareRoots(r, m_factory); },
         "SQRT{OPEN VARIABLE:x CLOSE}"},
        {"SQRT:sqrt _ x", [&](KZSTokenRow &r) { BuildSquareRoots(r, m_factory); },
         "SQRT{SPACE:#32} VARIABLE:x"},
        {"x SUBSCRIPT:\\ ( 1 )", [&](KZSTokenRow &r) { BuildSubscripts(r, m_factory); },
         "VARIABLE:x SUBSCRIPT{OPEN:( NUMBER:1 CLOSE:)}"},
        {"( 3 ) ROOT:root ( 8 )", [&](KZSTokenRow &r) { BuildRoots(r, m_factory); },
         "ROOT{OPEN NUMBER:8 CLOSE}{OPEN NUMBER:3 CLOSE}"},
        {"ROOT:root ( 8 )", [&](KZSTokenRow &r) { BuildRoots(r, m_factory); },
         "ROOT{OPEN NUMBER:8 CLOSE}"},
        {"ARC:arc ( A B )", [&](KZSTokenRow &r) { BuildPrefixOperator(r, TK_ARC, m_factory); },
         "ARC{OPEN VARIABLE:A VARIABLE:B CLOSE}"},
        {"( 3 ) LONGDIV:div ( 1 2 )",
         [&](KZSTokenRow &r) { BuildInfixOperator(r, TK_LONGDIV, m_factory); },
         "LONGDIV{OPEN NUMBER:1 NUMBER:2 CLOSE}{OPEN NUMBER:3 CLOSE}"},
        // Only a bracketed group is taken from the left.
        {"x LONGDIV:div", [&](KZSTokenRow &r) { BuildInfixOperator(r, TK_LONGDIV, m_factory); },
         "VARIABLE:x LONGDIV{}{SPACE:#32}"},
        {"COMBINATION:C OPEN CLOSE",
         [&](KZSTokenRow &r) { BuildInfixOperator(r, TK_COMBINATION, m_factory); },
         "COMBINATION{OPEN SPACE:#32 CLOSE}{SPACE:#32}"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(After(c.row, c.pass), QString::fromLatin1(c.result)) << c.row;
}

TEST_F(PassTest, BigOperators)
{
    // The argument brackets and the comma are used up, and the two arguments become the child
    // rows: "int ( 0 , 1 )" gives 0 in the first and 1 in the second. A plus or minus just before
    // the close becomes a power, for one-sided limits. An operator without arguments gets a space,
    // and an unclosed bracket is accepted.
    auto big = [&](KZSTokenRow &row) { BuildBigOperators(row, m_factory); };
    const PassCase cases[] = {
        {"CODEDRAW2:int ( 0 , 1 ) x", "CODEDRAW2:int{NUMBER:0}{NUMBER:1} VARIABLE:x"},
        {"CODEDRAW2:sigma ( i = 1 , n", "CODEDRAW2:sigma{VARIABLE:i EQUAL:= NUMBER:1}"
                                        "{VARIABLE:n}"},
        {"CODEDRAW2:lim ( x SPACEDSYMBOL:-> 0 + )",
         "CODEDRAW2:lim{VARIABLE:x SPACEDSYMBOL:-> NUMBER:0 POWER{ADD:+}}"},
        {"CODEDRAW2:lim ( x - )", "CODEDRAW2:lim{VARIABLE:x POWER{SUBTRACT}}"},
        {"CODEDRAW2:box", "CODEDRAW2:box{SPACE:#32}"},
        {"CODEDRAW2:box ( x )", "CODEDRAW2:box{VARIABLE:x}"},
        // Only a visible bracket opens the arguments.
        {"CODEDRAW2:int OPEN x CLOSE", "CODEDRAW2:int OPEN VARIABLE:x CLOSE"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(After(c.row, big), QString::fromLatin1(c.result)) << c.row;
}

TEST_F(PassTest, Modifiers)
{
    // A modifier takes the token on its left as its child. From a number it takes the last digit
    // alone: "0.3" is split into "0." and 3, and "7" leaves a number with empty text behind. After
    // a quoted point it takes the digit on its right. At the start of a row or after an opening
    // bracket it stays as it is, and a second modifier in succession gets a space.
    auto modifiers = [&](KZSTokenRow &row) { AttachModifiers(row, m_factory); };
    const PassCase cases[] = {
        {"x MODIFIER::", "MODIFIER::{VARIABLE:x}"},
        {"0.3 MODIFIER:_", "NUMBER:0. MODIFIER:_{NUMBER:3}"},
        {"7 MODIFIER::", "NUMBER MODIFIER::{NUMBER:7}"},
        {"0 QUOTED:. MODIFIER:_ 3", "NUMBER:0 QUOTED:. MODIFIER:_{NUMBER:3}"},
        {"x MODIFIER::: MODIFIER::", "MODIFIER:::{VARIABLE:x} MODIFIER::{SPACE:#32}"},
        {"MODIFIER:: x", "MODIFIER:: VARIABLE:x"},
        {"( MODIFIER::", "OPEN:( MODIFIER::"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(After(c.row, modifiers), QString::fromLatin1(c.result)) << c.row;
}

TEST_F(PassTest, MatricesUpToTwentyByTwenty)
{
    auto collect = [&](KZSTokenRow &row) { CollectMatrices(row, 1, m_factory); };
    // Index 1 is the space between the two columns, so the second column is at index 2. Its own
    // second row holds another column, which gives the three entries 3, 4 and 5.
    KZSTokenRow row = Row("COLUMN _ COLUMN");
    row.At(0)->firstRow.Append(Token(QStringLiteral("1")));
    row.At(0)->secondRow.Append(Token(QStringLiteral("2")));
    KZSToken *inner = Token(QStringLiteral("COLUMN"));
    inner->firstRow.Append(Token(QStringLiteral("4")));
    inner->secondRow.Append(Token(QStringLiteral("5")));
    row.At(2)->firstRow.Append(Token(QStringLiteral("3")));
    row.At(2)->secondRow.Append(inner);
    collect(row);
    // The cells are listed column by column with the space kept between columns. The first column
    // has two entries against three, so an empty BRACKETS token fills its last cell.
    EXPECT_EQ(TreeDump(row), QLatin1String("MATRIX{NUMBER:1 NUMBER:2 BRACKETS SPACE:#32 "
                                           "NUMBER:3 NUMBER:4 NUMBER:5}"));

    // A single column is not a matrix and stays as it is.
    EXPECT_EQ(After("COLUMN", collect), QLatin1String("COLUMN"));

    // A column of depth n: entries 1 .. n in a chain of n - 1 columns.
    auto column = [&](int depth) {
        KZSToken *top = Token(QStringLiteral("COLUMN"));
        KZSToken *link = top;
        // For depth 3, the first link gets entry 1 and a new column, and the second link gets 2
        // and then 3. The depth must be at least 2, since for 1 the loop does not run and the
        // column stays empty.
        for (int n = 1; n < depth; ++n) {
            link->firstRow.Append(Token(QString::number(n)));
            if (n == depth - 1) {
                link->secondRow.Append(Token(QString::number(depth)));
            } else {
                KZSToken *next = Token(QStringLiteral("COLUMN"));
                link->secondRow.Append(next);
                link = next;
            }
        }
        return top;
    };
    auto matrixOf = [&](int columns, int depth) {
        KZSTokenRow matrix;
        for (int c = 0; c < columns; ++c)
            matrix.Append(column(depth));
        collect(matrix);
        return matrix;
    };
    // Both limits at once: 20 columns of 20 entries give 400 cells. There are no spaces between
    // these columns and no cells to fill, so the last cell, at index 399, is entry 20 of the last
    // column.
    const KZSTokenRow largest = matrixOf(20, 20);
    ASSERT_EQ(largest.Count(), 1);
    EXPECT_EQ(largest.KindAt(0), TK_MATRIX);
    EXPECT_EQ(largest.At(0)->firstRow.Count(), 400);
    EXPECT_EQ(largest.At(0)->firstRow.TextAt(399), QLatin1String("20"));
    // Layout keeps room for 20 rows and 20 columns: larger runs stay columns.
    const KZSTokenRow wide = matrixOf(21, 2);
    // One column too many leaves the whole run alone: 21 separate tokens remain, not a matrix of
    // 20 and a rest.
    EXPECT_EQ(wide.Count(), 21);
    EXPECT_EQ(wide.KindAt(20), TK_COLUMN);
    // The depth is limited in the same way: two columns are few enough, but 21 entries are too
    // many.
    const KZSTokenRow tall = matrixOf(2, 21);
    EXPECT_EQ(tall.Count(), 2);
    EXPECT_EQ(tall.KindAt(0), TK_COLUMN);
}

TEST_F(PassTest, ImplicitBrackets)
{
    // The script cases come first. An exponent runs on until a space or a sign, so "x ^ 2 y" takes
    // both 2 and y, while "x ^ - 2" gets an empty pair and leaves the minus outside. Next, a
    // number right after a variable, unit or closing bracket becomes a power, but after log it
    // becomes a subscript. A number in front of a letter is a factor and stays.
    const struct
    {
        const char *row;
        // The function cases put one pair around the argument and one around the function with its
        // argument. A single space after the name is passed over, and the next space or plus ends
        // the argument. The operands of root and div do not reach over spaces: "3 _ root _ 8"
        // leaves both numbers outside.
        std::function<void(KZSTokenRow &)> pass;
        // The E-notation cases expect a product with a power of ten. They need a capital E with a
        // number on each side, the right one possibly signed; "2 e 5" and a leading or trailing E
        // stay as they were.
        const char *result;
    } cases[] = {
        {"x ^ 2 y", [&](KZSTokenRow &r) { BracketScripts(r, m_factory); },
         "VARIABLE:x POWER:^ OPEN NUMBER:2 VARIABLE:y CLOSE"},
        {"x ^ 2 _ y", [&](KZSTokenRow &r) { BracketScripts(r, m_factory); },
         "VARIABLE:x POWER:^ OPEN NUMBER:2 CLOSE SPACE:#32 VARIABLE:y"},
        {"x ^ - 2", [&](KZSTokenRow &r) { BracketScripts(r, m_factory); },
         "VARIABLE:x POWER:^ OPEN CLOSE SUBTRACT:- NUMBER:2"},
        {"x ^ ( - 2 )", [&](KZSTokenRow &r) { BracketScripts(r, m_factory); },
         "VARIABLE:x POWER:^ OPEN SUBTRACT:- NUMBER:2 CLOSE"},
        {"x ^ 2 ^ 3", [&](KZSTokenRow &r) { BracketScripts(r, m_factory); },
         "VARIABLE:x POWER:^ OPEN NUMBER:2 POWER:^ OPEN NUMBER:3 CLOSE CLOSE"},
        {"x SUBSCRIPT:\\ 1 y", [&](KZSTokenRow &r) { BracketScripts(r, m_factory); },
         "VARIABLE:x SUBSCRIPT:\\ OPEN NUMBER:1 VARIABLE:y CLOSE"},
        {"x 2", [&](KZSTokenRow &r) { InsertImplicitPowers(r, m_factory); },
         "VARIABLE:x POWER:^ OPEN NUMBER:2 CLOSE"},
        {"2 x", [&](KZSTokenRow &r) { InsertImplicitPowers(r, m_factory); }, "NUMBER:2 VARIABLE:x"},
        {"( a ) 2 UNIT:cm 3", [&](KZSTokenRow &r) { InsertImplicitPowers(r, m_factory); },
         "OPEN:( VARIABLE:a CLOSE:) POWER:^ OPEN NUMBER:2 CLOSE UNIT:cm POWER:^ OPEN NUMBER:3 "
         "CLOSE"},
        {"FUNCTION:log 2 _ x", [&](KZSTokenRow &r) { InsertImplicitPowers(r, m_factory); },
         "FUNCTION:log SUBSCRIPT OPEN NUMBER:2 CLOSE SPACE:#32 VARIABLE:x"},
        {"FUNCTION:ln 2 _ x", [&](KZSTokenRow &r) { InsertImplicitPowers(r, m_factory); },
         "FUNCTION:ln POWER:^ OPEN NUMBER:2 CLOSE SPACE:#32 VARIABLE:x"},
        {"FUNCTION:sin _ x _ y", [&](KZSTokenRow &r) { BracketFunctionArguments(r, m_factory); },
         "OPEN FUNCTION:sin SPACE:#32 OPEN VARIABLE:x CLOSE CLOSE SPACE:#32 VARIABLE:y"},
        {"FUNCTION:sin _ x y", [&](KZSTokenRow &r) { BracketFunctionArguments(r, m_factory); },
         "OPEN FUNCTION:sin SPACE:#32 OPEN VARIABLE:x VARIABLE:y CLOSE CLOSE"},
        {"FUNCTION:sin ( x + 1 ) + 2",
         [&](KZSTokenRow &r) { BracketFunctionArguments(r, m_factory); },
         "OPEN FUNCTION:sin OPEN:( VARIABLE:x ADD:+ NUMBER:1 CLOSE:) CLOSE ADD:+ NUMBER:2"},
        {"FUNCTION:sin x ^ OPEN 2 CLOSE + 1",
         [&](KZSTokenRow &r) { BracketFunctionArguments(r, m_factory); },
         "OPEN FUNCTION:sin OPEN VARIABLE:x POWER:^ OPEN NUMBER:2 CLOSE CLOSE CLOSE ADD:+ "
         "NUMBER:1"},
        {"FUNCTION:sin POWER:^ OPEN 2 CLOSE _ x",
         [&](KZSTokenRow &r) { BracketFunctionArguments(r, m_factory); },
         "OPEN FUNCTION:sin POWER:^ OPEN NUMBER:2 CLOSE SPACE:#32 OPEN VARIABLE:x CLOSE CLOSE"},
        {"SQRT:sqrt", [&](KZSTokenRow &r) { BracketFunctionArguments(r, m_factory); },
         "OPEN SQRT:sqrt OPEN CLOSE CLOSE"},
        {"SQRT:sqrt POWER:^ OPEN 2 CLOSE",
         [&](KZSTokenRow &r) { BracketFunctionArguments(r, m_factory); },
         "SQRT:sqrt POWER:^ OPEN NUMBER:2 CLOSE"},
        {"3 ROOT:root 8", [&](KZSTokenRow &r) { BracketKeywordOperands(r, m_factory); },
         "OPEN OPEN NUMBER:3 CLOSE ROOT:root OPEN NUMBER:8 CLOSE CLOSE"},
        {"ROOT:root 8", [&](KZSTokenRow &r) { BracketKeywordOperands(r, m_factory); },
         "OPEN OPEN CLOSE ROOT:root OPEN NUMBER:8 CLOSE CLOSE"},
        {"3 _ ROOT:root _ 8", [&](KZSTokenRow &r) { BracketKeywordOperands(r, m_factory); },
         "NUMBER:3 SPACE:#32 OPEN ROOT:root OPEN CLOSE CLOSE SPACE:#32 NUMBER:8"},
        {"( n + 1 ) ROOT:root ( x )", [&](KZSTokenRow &r) { BracketKeywordOperands(r, m_factory); },
         "OPEN OPEN:( VARIABLE:n ADD:+ NUMBER:1 CLOSE:) ROOT:root OPEN:( VARIABLE:x CLOSE:) "
         "CLOSE"},
        {"1 / LONGDIV:div 2", [&](KZSTokenRow &r) { BracketKeywordOperands(r, m_factory); },
         "NUMBER:1 DIVIDE:/ OPEN OPEN CLOSE LONGDIV:div OPEN NUMBER:2 CLOSE CLOSE"},
        {"6.67 E - 11", [&](KZSTokenRow &r) { ExpandENotation(r, m_factory); },
         "NUMBER:6.67 MULTIPLY:* NUMBER:10 POWER:^ OPEN SUBTRACT:- NUMBER:11 CLOSE"},
        {"2 E 5 + 1", [&](KZSTokenRow &r) { ExpandENotation(r, m_factory); },
         "NUMBER:2 MULTIPLY:* NUMBER:10 POWER:^ OPEN NUMBER:5 CLOSE ADD:+ NUMBER:1"},
        {"E 5 + 1", [&](KZSTokenRow &r) { ExpandENotation(r, m_factory); },
         "VARIABLE:E NUMBER:5 ADD:+ NUMBER:1"},
        {"1 + 2 E", [&](KZSTokenRow &r) { ExpandENotation(r, m_factory); },
         "NUMBER:1 ADD:+ NUMBER:2 VARIABLE:E"},
        {"2 e 5", [&](KZSTokenRow &r) { ExpandENotation(r, m_factory); },
         "NUMBER:2 VARIABLE:e NUMBER:5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(After(c.row, c.pass), QString::fromLatin1(c.result)) << c.row;
}

TEST_F(PassTest, Classification)
{
    // Preset 0 sets LowerCase to 1, the mode in which the table's vector cases are meant to run.
    KZSOptions options(0);
    const struct
    {
        // A bar opens or closes by its place: at the start of a row two bars in succession both
        // open, and after an operand a bar closes the one still open. In "| a | b | c |" the third
        // bar therefore opens a new pair.
        const char *row;
        // A minus joins its number at the start of a row and after =, * or another minus, but not
        // after an operand or >. In "1 - - 5" the first minus stays an operator and the second
        // goes into the number.
        std::function<void(KZSTokenRow &)> pass;
        // Two capitals in a row make a vector, three do not. C and P become operators between
        // suitable operands, such as "5 C 2" or "n P r", but not after a capital A or without a
        // left operand. An arrow takes the next token or group and makes its brackets invisible,
        // but leaves an ABVECTOR beside it.
        const char *result;
    } cases[] = {
        {"| x |", [](KZSTokenRow &r) { PairAbsoluteBars(r); }, "OPEN:| VARIABLE:x CLOSE:|"},
        {"| | x | |", [](KZSTokenRow &r) { PairAbsoluteBars(r); },
         "OPEN:| OPEN:| VARIABLE:x CLOSE:| CLOSE:|"},
        {"| a | b | c |", [](KZSTokenRow &r) { PairAbsoluteBars(r); },
         "OPEN:| VARIABLE:a CLOSE:| VARIABLE:b OPEN:| VARIABLE:c CLOSE:|"},
        {"| a | + | b |", [](KZSTokenRow &r) { PairAbsoluteBars(r); },
         "OPEN:| VARIABLE:a CLOSE:| ADD:+ OPEN:| VARIABLE:b CLOSE:|"},
        {"| x", [](KZSTokenRow &r) { PairAbsoluteBars(r); }, "OPEN:| VARIABLE:x"},
        {"x = - 3", [](KZSTokenRow &r) { JoinNegativeNumbers(r); }, "VARIABLE:x EQUAL:= NUMBER:-3"},
        {"x - 3", [](KZSTokenRow &r) { JoinNegativeNumbers(r); }, "VARIABLE:x SUBTRACT:- NUMBER:3"},
        {"x > - 3", [](KZSTokenRow &r) { JoinNegativeNumbers(r); },
         "VARIABLE:x GREATER:> SUBTRACT:- NUMBER:3"},
        {"- 5", [](KZSTokenRow &r) { JoinNegativeNumbers(r); }, "NUMBER:-5"},
        {"2 * _ - 5 + 1", [](KZSTokenRow &r) { JoinNegativeNumbers(r); },
         "NUMBER:2 MULTIPLY:* SPACE:#32 NUMBER:-5 ADD:+ NUMBER:1"},
        {"1 - - 5 + 1", [](KZSTokenRow &r) { JoinNegativeNumbers(r); },
         "NUMBER:1 SUBTRACT:- NUMBER:-5 ADD:+ NUMBER:1"},
        {"A B", [](KZSTokenRow &r) { MarkCapitalVectors(r); }, "ABVECTOR:AB"},
        {"A B + C D", [](KZSTokenRow &r) { MarkCapitalVectors(r); },
         "ABVECTOR:AB ADD:+ ABVECTOR:CD"},
        {"A B C", [](KZSTokenRow &r) { MarkCapitalVectors(r); },
         "VARIABLE:A VARIABLE:B VARIABLE:C"},
        {"a B", [](KZSTokenRow &r) { MarkCapitalVectors(r); }, "VARIABLE:a VARIABLE:B"},
        {"5 C 2", [](KZSTokenRow &r) { MarkPermComb(r); }, "NUMBER:5 COMBINATION:C NUMBER:2"},
        {"n P r", [](KZSTokenRow &r) { MarkPermComb(r); }, "VARIABLE:n PERMUTATION:P VARIABLE:r"},
        {"( n ) C ( r )", [](KZSTokenRow &r) { MarkPermComb(r); },
         "OPEN:( VARIABLE:n CLOSE:) COMBINATION:C OPEN:( VARIABLE:r CLOSE:)"},
        {"A C 2", [](KZSTokenRow &r) { MarkPermComb(r); }, "VARIABLE:A VARIABLE:C NUMBER:2"},
        {"C 2 x", [](KZSTokenRow &r) { MarkPermComb(r); }, "VARIABLE:C NUMBER:2 VARIABLE:x"},
        {"IVRIGHT:--> v", [](KZSTokenRow &r) { AttachArrows(r); }, "IVRIGHT:-->{VARIABLE:v}"},
        {"IVBOTH:<-> ( a b ) c", [](KZSTokenRow &r) { AttachArrows(r); },
         "IVBOTH:<->{OPEN VARIABLE:a VARIABLE:b CLOSE} VARIABLE:c"},
        {"IVLEFT:<-- ( a", [](KZSTokenRow &r) { AttachArrows(r); }, "IVLEFT:<--{OPEN VARIABLE:a}"},
        {"IVRIGHT:--> ABVECTOR:AB", [](KZSTokenRow &r) { AttachArrows(r); },
         "IVRIGHT:--> ABVECTOR:AB"},
        {"v = 2 i + 3 j", [&](KZSTokenRow &r) { MarkLowerCaseVectors(r, options); },
         "LCVECTOR:v EQUAL:= NUMBER:2 LCVECTOR:i ADD:+ NUMBER:3 LCVECTOR:j"},
        {"x = 2 i", [&](KZSTokenRow &r) { MarkLowerCaseVectors(r, options); },
         "VARIABLE:x EQUAL:= NUMBER:2 VARIABLE:i"},
        {"a = 2 i + b", [&](KZSTokenRow &r) { MarkLowerCaseVectors(r, options); },
         "VARIABLE:a EQUAL:= NUMBER:2 VARIABLE:i ADD:+ VARIABLE:b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(After(c.row, c.pass), QString::fromLatin1(c.result)) << c.row;

    // This has to follow the loop, because the table's lambdas hold the options by reference and
    // would see the new mode. With 2, the letters chosen in Letters (i, j, k and r by default) are
    // marked wherever they stand, without an equation. With 1, the row as a whole decides, so the
    // unmarked b in "a = 2 i + b" leaves even i plain.
    options.LowerCase.SetValue(2);
    EXPECT_EQ(
        After("a + i + j + k + r + A", [&](KZSTokenRow &r) { MarkLowerCaseVectors(r, options); }),
        QLatin1String("VARIABLE:a ADD:+ LCVECTOR:i ADD:+ LCVECTOR:j ADD:+ LCVECTOR:k "
                      "ADD:+ LCVECTOR:r ADD:+ VARIABLE:A"));
    // With 0 nothing is marked, not even in "v = i", which has the form of a vector equation.
    options.LowerCase.SetValue(0);
    EXPECT_EQ(After("v = i", [&](KZSTokenRow &r) { MarkLowerCaseVectors(r, options); }),
              QLatin1String("VARIABLE:v EQUAL:= VARIABLE:i"));
}

// Whole parses: the tree that SetText leaves, with the label options unless said otherwise.
class ParseTreeTest : public ::testing::Test
{
protected:
    ParseTreeTest() { KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44)); }
    ~ParseTreeTest() override { KZLocale::ResetForTesting(); }

    // The equation ends with this call, so the tree is returned as text and not as tokens.
    QString Tree(const char *text, const KZSOptions &options)
    {
        KZSEquation equation;
        equation.SetText(QString::fromLatin1(text), options);
        return TreeDump(equation.Root());
    }

    void ExpectTrees(std::initializer_list<PassCase> cases, int preset = 0)
    {
        // One set serves the whole list, since SetText receives it as const and the cases cannot
        // affect each other through it.
        const KZSOptions options(preset);
        for (const PassCase &c : cases)
            EXPECT_EQ(Tree(c.row, options), QString::fromLatin1(c.result)) << c.row;
    }
};

TEST_F(ParseTreeTest, Powers)
{
    // "x2" and "x^2" must end in the same tree, as the implicit power is filled in before the tree
    // is built. "x^-2" and "x^(-2)" differ: the first has an exponent that holds just a space,
    // with the minus and 2 after it, and the second holds the single number -2. In "6.67E-11" the
    // expansion leaves the sign and 11 apart, and the parse then joins them into one number.
    ExpectTrees({
        {"x^2", "VARIABLE:x POWER{BRACKETS:,{NUMBER:2}}"},
        {"x2", "VARIABLE:x POWER{BRACKETS:,{NUMBER:2}}"},
        {"x^2y", "VARIABLE:x POWER{BRACKETS:,{NUMBER:2 VARIABLE:y}}"},
        {"x^2 y", "VARIABLE:x POWER{BRACKETS:,{NUMBER:2}} SPACE:#32 VARIABLE:y"},
        {"x^(n+1)", "VARIABLE:x POWER{BRACKETS:,{VARIABLE:n ADD:+ NUMBER:1}}"},
        {"x^-2", "VARIABLE:x POWER{BRACKETS:,{SPACE:#32}} SUBTRACT:- NUMBER:2"},
        {"x^(-2)", "VARIABLE:x POWER{BRACKETS:,{NUMBER:-2}}"},
        {"x^2^3", "VARIABLE:x POWER{BRACKETS:,{NUMBER:2 POWER{BRACKETS:,{NUMBER:3}}}}"},
        {"2x", "NUMBER:2 VARIABLE:x"},
        {"cm2", "UNIT:cm POWER{BRACKETS:,{NUMBER:2}}"},
        {"(a+b)^2", "BRACKETS:,{BRACKETS:(,){VARIABLE:a ADD:+ VARIABLE:b} "
                    "POWER{BRACKETS:,{NUMBER:2}}}"},
        {"(a+b)2", "BRACKETS:,{BRACKETS:(,){VARIABLE:a ADD:+ VARIABLE:b} "
                   "POWER{BRACKETS:,{NUMBER:2}}}"},
        {"6.67E-11", "NUMBER:6.67 MULTIPLY:* NUMBER:10 POWER{BRACKETS:,{NUMBER:-11}}"},
        {"2e5", "NUMBER:2 VARIABLE:e POWER{BRACKETS:,{NUMBER:5}}"},
        {"sin^2 x", "BRACKETS:,{FUNCTION:sin POWER{BRACKETS:,{NUMBER:2}} SPACE:#32 "
                    "BRACKETS:,{VARIABLE:x}}"},
        {"sin2x", "BRACKETS:,{FUNCTION:sin POWER{BRACKETS:,{NUMBER:2}} BRACKETS:,{VARIABLE:x}}"},
        {"log2 x", "BRACKETS:,{FUNCTION:log SUBSCRIPT{BRACKETS:,{NUMBER:2}} SPACE:#32 "
                   "BRACKETS:,{VARIABLE:x}}"},
        // The ratio sign is a number token, but not an exponent.
        {"x :y", "VARIABLE:x NUMBER:#32: VARIABLE:y"},
    });
}

TEST_F(ParseTreeTest, Roots)
{
    // The group around each root comes from the invisible pair placed by the bracket passes. The
    // second child row is the index, and "root8" fills it with a space. With spaces on both sides,
    // as in "3 root 8", the root takes neither number and keeps a space as its content.
    ExpectTrees({
        {"sqrt x", "BRACKETS:,{SQRT{BRACKETS:,{VARIABLE:x}}}"},
        {"sqrt x+1", "BRACKETS:,{SQRT{BRACKETS:,{VARIABLE:x}}} ADD:+ NUMBER:1"},
        {"sr(x^2+1)", "BRACKETS:,{SQRT{BRACKETS:,{VARIABLE:x POWER{BRACKETS:,{NUMBER:2}} "
                      "ADD:+ NUMBER:1}}}"},
        {"3root8", "BRACKETS:,{ROOT{BRACKETS:,{NUMBER:8}}{BRACKETS:,{NUMBER:3}}}"},
        {"root8", "BRACKETS:,{ROOT{BRACKETS:,{NUMBER:8}}{BRACKETS:,{SPACE:#32}}}"},
        {"(n+1)root(x)", "BRACKETS:,{ROOT{BRACKETS:,{VARIABLE:x}}{BRACKETS:,{VARIABLE:n ADD:+ "
                         "NUMBER:1}}}"},
        {"3 root 8", "NUMBER:3 SPACE:#32 BRACKETS:,{ROOT{BRACKETS:,{SPACE:#32}}} SPACE:#32 "
                     "NUMBER:8"},
    });
}

TEST_F(ParseTreeTest, Fractions)
{
    // A chain nests to the right, so "a/b/c" is a over b/c. The denominator runs on to the next
    // space or sign, which makes "1/2x" one over 2x, while "3/4 x" leaves the x outside. "x^2/3"
    // puts the whole fraction in the exponent. In "a/(b)^2" the brackets stay visible, because the
    // power belongs to the group.
    ExpectTrees({
        {"a/b", "FRACTION{BRACKETS:,{VARIABLE:a}}{BRACKETS:,{VARIABLE:b}}"},
        {"1/2x", "FRACTION{BRACKETS:,{NUMBER:1}}{BRACKETS:,{NUMBER:2 VARIABLE:x}}"},
        {"(x+1)/2", "FRACTION{BRACKETS:,{VARIABLE:x ADD:+ NUMBER:1}}{BRACKETS:,{NUMBER:2}}"},
        {"1/x^2", "FRACTION{BRACKETS:,{NUMBER:1}}{BRACKETS:,{VARIABLE:x "
                  "POWER{BRACKETS:,{NUMBER:2}}}}"},
        {"a/(b)^2", "FRACTION{BRACKETS:,{VARIABLE:a}}{BRACKETS:,{BRACKETS:(,){VARIABLE:b} "
                    "POWER{BRACKETS:,{NUMBER:2}}}}"},
        {"x^2/3", "VARIABLE:x POWER{FRACTION{BRACKETS:,{NUMBER:2}}{BRACKETS:,{NUMBER:3}}}"},
        {"a/b/c", "FRACTION{BRACKETS:,{VARIABLE:a}}{FRACTION{BRACKETS:,{VARIABLE:b}}"
                  "{BRACKETS:,{VARIABLE:c}}}"},
        {"-x/2", "SUBTRACT:- FRACTION{BRACKETS:,{VARIABLE:x}}{BRACKETS:,{NUMBER:2}}"},
        {"3/4 x", "FRACTION{BRACKETS:,{NUMBER:3}}{BRACKETS:,{NUMBER:4}} SPACE:#32 VARIABLE:x"},
    });
    // Without the division-sign keyword, operands do not reach over spaces.
    ExpectTrees({{"1 / 2", "NUMBER:1 SPACE:#32 FRACTION{BRACKETS:,{SPACE:#32}}"
                           "{BRACKETS:,{SPACE:#32}} SPACE:#32 NUMBER:2"}},
                3);
}

TEST_F(ParseTreeTest, ColumnsAndMatrices)
{
    // Commas part the entries of a column and spaces part the columns, so "(1,2 3,4)" has 1 and 2
    // in its first column. For "[x^2]0,1" the second child row lists 1 before 0, the reverse of
    // the typed order.
    ExpectTrees({
        {"(1,2)", "BRACKETS:(,){COLUMN{BRACKETS:,{NUMBER:1}}{BRACKETS:,{NUMBER:2}}}"},
        {"(1,2 3,4)", "BRACKETS:(,){MATRIX{BRACKETS:,{NUMBER:1} BRACKETS:,{NUMBER:2} SPACE:#32 "
                      "BRACKETS:,{NUMBER:3} BRACKETS:,{NUMBER:4}}}"},
        // Columns are padded to the tallest with empty cells.
        {"(1,2,3 4,5)", "BRACKETS:(,){MATRIX{BRACKETS:,{NUMBER:1} BRACKETS:,{NUMBER:2} "
                        "BRACKETS:,{NUMBER:3} SPACE:#32 BRACKETS:,{NUMBER:4} BRACKETS:,{NUMBER:5} "
                        "BRACKETS}}"},
        // Two entries after a bracket group are its limits.
        {"[x^2]0,1", "BRACKETS:[,]{VARIABLE:x POWER{BRACKETS:,{NUMBER:2}}}{BRACKETS:,{NUMBER:1} "
                     "BRACKETS:,{NUMBER:0}}"},
    });
    // A run wider than the twenty columns layout has room for stays columns.
    QString wide = QStringLiteral("(");
    // Each round adds a column of two entries and a space, which makes 21 columns.
    for (int c = 0; c < 21; ++c)
        wide += QStringLiteral("1,2 ");
    wide += QLatin1Char(')');
    KZSEquation equation;
    const KZSOptions options(0);
    equation.SetText(wide, options);
    // The text is a single bracket group, so its columns are in the first row of the only root
    // token. With a space between neighbours, the 21st column is at index 2 * 20 = 40.
    const KZSTokenRow &contents = equation.Root().At(0)->firstRow;
    EXPECT_EQ(contents.KindAt(0), TK_COLUMN);
    EXPECT_EQ(contents.KindAt(40), TK_COLUMN);
}

TEST_F(ParseTreeTest, AbsoluteValueBars)
{
    // Bars that touch another bracket are read as one: "|[a]|" has the opening text "|[" and not
    // two nested groups. The minus in "|-3|" joins its number, because the first bar counts as an
    // opening bracket. A bar without a partner gives a group with no closing text.
    ExpectTrees({
        {"|x|", "BRACKETS:|,|{VARIABLE:x}"},
        {"||x||", "BRACKETS:|,|{BRACKETS:|,|{VARIABLE:x}}"},
        {"|a|+|b|", "BRACKETS:|,|{VARIABLE:a} ADD:+ BRACKETS:|,|{VARIABLE:b}"},
        {"|-3|", "BRACKETS:|,|{NUMBER:-3}"},
        {"|x|^2", "BRACKETS:,{BRACKETS:|,|{VARIABLE:x} POWER{BRACKETS:,{NUMBER:2}}}"},
        {"|x", "BRACKETS:|,{VARIABLE:x}"},
        {"|[a]|", "BRACKETS:|[,]|{VARIABLE:a}"},
    });
}

TEST_F(ParseTreeTest, Vectors)
{
    // Pairs of capitals are marked before arrows take their operand, so "-->AB" stays an arrow
    // beside a finished vector, while "-->v" takes the letter as its child. For lower-case letters
    // the whole equation counts: "a=3i+4j" is marked, and "x=2i" is not.
    ExpectTrees({
        {"AB", "ABVECTOR:AB"},
        {"ABC", "VARIABLE:A VARIABLE:B VARIABLE:C"},
        {"-->v", "IVRIGHT:-->{VARIABLE:v}"},
        {"-->(ab)", "IVRIGHT:-->{BRACKETS:,{VARIABLE:a VARIABLE:b}}"},
        {"-->AB", "IVRIGHT:--> ABVECTOR:AB"},
        {"a=3i+4j", "LCVECTOR:a EQUAL:= NUMBER:3 LCVECTOR:i ADD:+ NUMBER:4 LCVECTOR:j"},
        {"x=2i", "VARIABLE:x EQUAL:= NUMBER:2 VARIABLE:i"},
    });
}

TEST_F(ParseTreeTest, MixedNumbers)
{
    // The space between a whole number and a fraction of numbers becomes an ERROR token, and the
    // fraction becomes a small one. A decimal such as 2.5, a letter in front, or a letter inside
    // the fraction keeps the ordinary space and FRACTION.
    ExpectTrees({
        {"2 1/2", "NUMBER:2 ERROR SMALLFRACTION{BRACKETS:,{NUMBER:1}}{BRACKETS:,{NUMBER:2}}"},
        {"2 1/2+3 1/4", "NUMBER:2 ERROR SMALLFRACTION{BRACKETS:,{NUMBER:1}}"
                        "{BRACKETS:,{NUMBER:2}} ADD:+ NUMBER:3 ERROR "
                        "SMALLFRACTION{BRACKETS:,{NUMBER:1}}{BRACKETS:,{NUMBER:4}}"},
        {"x 1/2", "VARIABLE:x SPACE:#32 FRACTION{BRACKETS:,{NUMBER:1}}{BRACKETS:,{NUMBER:2}}"},
        {"2.5 1/2", "NUMBER:2.5 SPACE:#32 FRACTION{BRACKETS:,{NUMBER:1}}"
                    "{BRACKETS:,{NUMBER:2}}"},
        {"2 x/2", "NUMBER:2 SPACE:#32 FRACTION{BRACKETS:,{VARIABLE:x}}{BRACKETS:,{NUMBER:2}}"},
    });
    KZSOptions tokens(0);
    // With this switch the number becomes a WHOLENUMBER and the fraction stays an ordinary
    // FRACTION, although UseSmallFractions is still on in preset 0. The lone 3 at the end is
    // changed as well, without a fraction after it.
    tokens.MixedNumberTokens = true;
    EXPECT_EQ(Tree("2 1/2 3", tokens), QLatin1String("WHOLENUMBER:2 ERROR "
                                                     "FRACTION{BRACKETS:,{NUMBER:1}}"
                                                     "{BRACKETS:,{NUMBER:2}} SPACE:#32 "
                                                     "WHOLENUMBER:3"));
}

TEST_F(ParseTreeTest, OtherNotations)
{
    // Infix results list the right operand first: "3div126" gives 126 and then 3, and "5C2" gives
    // 2 and then 5. In "2cos 3x" the factor 2 stays outside the function's group, and the argument
    // takes both 3 and x. A modifier after a closing bracket leaves no token of its own; the dump
    // marks the group instead.
    ExpectTrees({
        {"(123)_", "BRACKETS@4{NUMBER:123}"},
        {"0.3_", "NUMBER:0. MODIFIER:_{NUMBER:3}"},
        {"x:", "MODIFIER::{VARIABLE:x}"},
        {"5C2", "BRACKETS:,{COMBINATION{BRACKETS:,{NUMBER:2}}{BRACKETS:,{NUMBER:5}}}"},
        {"nCr", "BRACKETS:,{COMBINATION{BRACKETS:,{VARIABLE:r}}{BRACKETS:,{VARIABLE:n}}}"},
        {"3div126", "BRACKETS:,{LONGDIV{BRACKETS:,{NUMBER:126}}{BRACKETS:,{NUMBER:3}}}"},
        {"arc AB", "BRACKETS:,{ARC{BRACKETS:,{ABVECTOR:AB}}}"},
        {"lim(x->0+)", "CODEDRAW2:lim{VARIABLE:x SPACEDSYMBOL:#174 NUMBER:0 POWER{ADD:+}}"},
        {"2cos 3x", "NUMBER:2 BRACKETS:,{FUNCTION:cos SPACE:#32 BRACKETS:,{NUMBER:3 "
                    "VARIABLE:x}}"},
        {"x=-3", "VARIABLE:x EQUAL:= NUMBER:-3"},
        {"x>-3", "VARIABLE:x GREATER:> SUBTRACT:- NUMBER:3"},
    });
}

TEST_F(ParseTreeTest, LevelsFollowTheTree)
{
    KZSEquation equation;
    const KZSOptions options(0);
    // The typed text is x\2^3, a subscript that itself contains a power. The level is read from
    // the bracket group inside the subscript, where a value between whole levels is expected.
    equation.SetText(QStringLiteral("x\\2^3"), options);
    const KZSToken *subscript = equation.Root().At(1);
    ASSERT_EQ(subscript->kind, TK_SUBSCRIPT);
    const KZSToken *group = subscript->firstRow.At(0);
    EXPECT_EQ(group->powerLevel, 1.5);
    // The same equation is used again, and this call replaces its tree, so the pointers into the
    // first tree must be finished with by now. The small fraction is at index 2, after the number
    // and the ERROR token.
    equation.SetText(QStringLiteral("2 1/2"), options);
    const KZSToken *small = equation.Root().At(2);
    ASSERT_EQ(small->kind, TK_SMALLFRACTION);
    EXPECT_EQ(small->firstRow.At(0)->fractionLevel, 1);
}

// The depth of the deepest token below the row.
int TreeDepth(const KZSTokenRow &row)
{
    // An empty row has depth 0 and a row of childless tokens has depth 1. For "x^2" the result is
    // 3: the POWER, the group inside it and the number. The function calls itself once per level,
    // so it depends on the bounded depth that the next test checks.
    int depth = 0;
    for (const KZSToken *token : row)
        depth =
            std::max(depth, 1 + std::max(TreeDepth(token->firstRow), TreeDepth(token->secondRow)));
    return depth;
}

TEST_F(ParseTreeTest, NestingBeyondTheCapIsBounded)
{
    // Each of these nests one level deeper per repetition: the passes add their invisible
    // brackets, and beyond the cap the text stays flat.
    const char *const repeated[] = {"x^",  "a/",   "3root", "sr(", "1,",   "|",
                                    "-->", "int(", "a/(",   "(1,", "sin ", "x2"};
    // The presets switch on different passes and keywords, so the same text can nest through one
    // path in one preset and stay flat in another.
    for (int preset : {0, 3, 4}) {
        const KZSOptions options(preset);
        for (const char *unit : repeated) {
            QString text;
            // 1500 repetitions make a text such as "x^x^x^...x", with a last x so that the final
            // operator has an operand.
            for (int i = 0; i < 1500; ++i)
                text += QString::fromLatin1(unit);
            text += QLatin1Char('x');
            KZSEquation equation;
            equation.SetText(text, options);
            // A level of nesting can add both a structure and an invisible bracket group to the
            // tree, so the bound is twice the cap, with a few levels to spare for the ends.
            EXPECT_LE(TreeDepth(equation.Root()), 2 * KZS_MAX_NESTING + 8)
                << unit << " in preset " << preset;
            // Turning the tree back into text must also cope with the deepest tree that the parser
            // builds, and must give some output for it.
            EXPECT_FALSE(equation.ToFunctionText(true).isEmpty()) << unit;
        }
    }
}

} // namespace
