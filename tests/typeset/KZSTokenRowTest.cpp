/*
 * Checks how a token row finds brackets, guards positions, splits and replaces tokens, reads
 * nested columns and passes layout marks down. Tests build rows from factory-made tokens, act on
 * them, then compare indexes, token pointers or the text form given by TokenDump. Tokens can hold
 * rows of their own, so several tests check whether an operation stays in the outer row or
 * descends.
 */
#include "typeset/KZSTokenRow.h"
#include "tests/typeset/TokenDump.h"
#include "typeset/KZSToken.h"
#include "typeset/KZSTokenFactory.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using kztest::TokenDump;

class TokenRowTest : public ::testing::Test
{
protected:
    KZSToken *Make(int kind, const char *text = "")
    {
        // The text is overwritten even when left at its default, so a token made without text has
        // an empty one, whatever the factory put there.
        KZSToken *token = m_factory.CreateToken(kind);
        token->text = QString::fromLatin1(text);
        return token;
    }
    // One token per character: ( ) and the rest raw.
    void Fill(KZSTokenRow &row, const char *pattern)
    {
        // One token per character makes an offset in the pattern equal to an index in the row.
        for (const char *c = pattern; *c; ++c) {
            const char text[2] = {*c, 0};
            row.Append(Make(*c == '(' ? TK_OPEN : *c == ')' ? TK_CLOSE : TK_NUMBER, text));
        }
    }

    // Lives in the fixture, so it outlasts the rows declared inside each test body.
    KZSTokenFactory m_factory;
};

TEST_F(TokenRowTest, MatchingBrackets)
{
    KZSTokenRow row;
    Fill(row, "(1(2))(3");
    // Nesting is counted: from 0, the close at 4 belongs to the open at 2, so the match is 5.
    EXPECT_EQ(row.FindMatchingClose(0), 5);
    EXPECT_EQ(row.FindMatchingClose(2), 4);
    EXPECT_EQ(row.FindMatchingClose(6), -1);
    // A token that is not an opening bracket is its own match, whereas FindMatchingOpen gives -1
    // for a token that is not a closing one.
    EXPECT_EQ(row.FindMatchingClose(1), 1);
    EXPECT_EQ(row.FindMatchingClose(8), -1);
    EXPECT_EQ(row.FindMatchingClose(-1), -1);
    EXPECT_EQ(row.FindMatchingOpen(5), 0);
    EXPECT_EQ(row.FindMatchingOpen(4), 2);
    EXPECT_EQ(row.FindMatchingOpen(3), -1);
    EXPECT_EQ(row.FindMatchingOpen(-1), -1);
    // Unlike At, KindAt and TextAt accept positions outside the row and return TK_ERROR or an
    // empty string.
    EXPECT_EQ(row.KindAt(8), TK_ERROR);
    EXPECT_EQ(row.TextAt(-3), QString());
}

TEST_F(TokenRowTest, PositionsOutsideTheRowThrow)
{
    KZSTokenRow row;
    Fill(row, "12");
    EXPECT_THROW(row.At(2), std::invalid_argument);
    EXPECT_THROW(row.RemoveAt(-1), std::invalid_argument);
    EXPECT_THROW(row.Insert(3, Make(TK_RAW)), std::invalid_argument);
    EXPECT_THROW(row.SplitToken(2, 0, 0, TK_NUMBER, m_factory, {}, {}), std::invalid_argument);
    // A position equal to the count is valid for Insert and appends, though At rejects it.
    EXPECT_NO_THROW(row.Insert(2, Make(TK_RAW, "x")));
    // Two tokens plus one insertion: the calls that threw left the row's length unchanged.
    EXPECT_EQ(row.Count(), 3);
}

TEST_F(TokenRowTest, SplitTokenLeavesRawTextOnBothSides)
{
    KZSTokenRow row;
    KZSToken *raw = Make(TK_RAW, "a+-b");
    row.Append(raw);
    // Start 1 and length 2 cut "a+-b" into "a", "+-" and "b"; the middle piece shows the
    // replacement character and keeps "+-" as its alternative text.
    row.SplitToken(0, 1, 2, TK_RAW, m_factory, QString(QChar(177)), QStringLiteral("+-"));
    EXPECT_EQ(TokenDump(row), QStringLiteral("RAW:a RAW:{177} RAW:b"));
    // The original token object becomes the middle piece, so pointers to it stay valid but its
    // index moves from 0 to 1.
    EXPECT_EQ(row.At(1), raw);
    EXPECT_EQ(raw->altText, QStringLiteral("+-"));

    // Length 0 takes the whole text "a", not an empty piece, and leaves an empty raw token on each
    // side until RemoveEmptyRaw drops them.
    row.SplitToken(0, 0, 0, TK_VARIABLE, m_factory, QString(), QStringLiteral("ignored"));
    EXPECT_EQ(TokenDump(row), QStringLiteral("RAW: VARIABLE:a RAW: RAW:{177} RAW:b"));
    EXPECT_TRUE(row.At(1)->altText.isEmpty());
    row.RemoveEmptyRaw();
    EXPECT_EQ(TokenDump(row), QStringLiteral("VARIABLE:a RAW:{177} RAW:b"));
}

TEST_F(TokenRowTest, NewTokensTakeTheirOperatorText)
{
    KZSTokenRow row;
    row.AppendNewToken(TK_POWER, m_factory);
    row.AppendNewToken(TK_ADD, m_factory);
    row.AppendNewToken(TK_SUBTRACT, m_factory);
    row.InsertNewToken(0, TK_OPEN, m_factory);
    EXPECT_EQ(TokenDump(row), QStringLiteral("OPEN: POWER:^ ADD:+ SUBTRACT:"));
}

TEST_F(TokenRowTest, ReplaceKindAndNumericRows)
{
    KZSTokenRow row;
    KZSToken *fraction = Make(TK_FRACTION);
    fraction->firstRow.Append(Make(TK_NUMBER, "1"));
    KZSToken *inner = Make(TK_VARIABLE, "x");
    fraction->secondRow.Append(inner);
    row.Append(fraction);
    row.Append(Make(TK_VARIABLE, "y"));

    EXPECT_FALSE(fraction->firstRow.IsAllNumeric() && fraction->secondRow.IsAllNumeric());
    // Replacing a specific kind descends into nested rows, so the x under the fraction changes
    // along with the y beside it.
    row.ReplaceKind(TK_VARIABLE, TK_NUMBER);
    EXPECT_EQ(inner->kind, TK_NUMBER);
    EXPECT_EQ(row.KindAt(1), TK_NUMBER);
    EXPECT_FALSE(row.IsAllNumeric()); // a fraction token itself is not numeric

    // TK_ERROR as the kind to replace also matches the fraction, whose kind is different.
    row.ReplaceKind(TK_ERROR, TK_BRACKETS); // this row only
    EXPECT_EQ(row.KindAt(0), TK_BRACKETS);
    EXPECT_EQ(fraction->firstRow.KindAt(0), TK_NUMBER);
    EXPECT_TRUE(row.IsAllNumeric());
    EXPECT_TRUE(KZSTokenRow().IsAllNumeric());
}

TEST_F(TokenRowTest, ColumnEntries)
{
    // A column of three entries: e0 | (e1 | e2).
    KZSToken *e0 = Make(TK_NUMBER, "0");
    KZSToken *e1 = Make(TK_NUMBER, "1");
    KZSToken *e2 = Make(TK_NUMBER, "2");
    KZSToken *inner = Make(TK_COLUMN);
    inner->firstRow.Append(e1);
    inner->secondRow.Append(e2);
    KZSToken *outer = Make(TK_COLUMN);
    outer->firstRow.Append(e0);
    outer->secondRow.Append(inner);

    // Depth counts entries, not nesting levels: two nested column tokens hold three entries, and a
    // token that is not a column gives 0.
    EXPECT_EQ(KZSTokenRow::ColumnDepth(outer), 3);
    EXPECT_EQ(KZSTokenRow::ColumnDepth(inner), 2);
    EXPECT_EQ(KZSTokenRow::ColumnDepth(e0), 0);
    EXPECT_EQ(KZSTokenRow::ColumnEntry(outer, 0), e0);
    EXPECT_EQ(KZSTokenRow::ColumnEntry(outer, 1), e1);
    EXPECT_EQ(KZSTokenRow::ColumnEntry(outer, 2), e2);
    EXPECT_EQ(KZSTokenRow::ColumnEntry(outer, 3), nullptr);
}

TEST_F(TokenRowTest, MarkForLayoutReachesEveryRow)
{
    KZSTokenRow row;
    KZSToken *power = Make(TK_POWER, "^");
    KZSToken *exponent = Make(TK_NUMBER, "2");
    power->firstRow.Append(exponent);
    row.Append(power);
    // Flags are cleared first so that the checks below can only pass if MarkForLayout sets them,
    // even on the empty second row.
    row.needsLayout = power->firstRow.needsLayout = power->secondRow.needsLayout = false;
    power->needsMeasuring = exponent->needsMeasuring = false;

    row.MarkForLayout();
    EXPECT_TRUE(row.needsLayout);
    EXPECT_TRUE(power->firstRow.needsLayout);
    EXPECT_TRUE(power->secondRow.needsLayout);
    EXPECT_TRUE(power->needsMeasuring);
    EXPECT_TRUE(exponent->needsMeasuring);
}

} // namespace
