/*
 * Checks how keyword lists become table entries and how the start of a text is matched against
 * them. Set and AddList split a list into keys, with or without values; Sort then fixes the order
 * in which MatchLength and Lookup see the keys. Since the first matching entry wins, that order
 * decides between keys that begin alike. Entries turns a table into one string, so that contents
 * and order are compared together.
 */
#include "typeset/KZSKeywordTable.h"
#include "tests/typeset/TokenDump.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Writes the table as "key=value" parts in table order. Value characters from code 127 up appear
// as their number in braces, so 177 shows as {177} and stays readable in a failure message.
QString Entries(const KZSKeywordTable &table)
{
    QStringList parts;
    for (int i = 0; i < table.Count(); ++i) {
        const KZSKeywordEntry &entry = table.Entry(i);
        QString value;
        for (QChar c : entry.value)
            value += c.unicode() < 127 ? QString(c) : QStringLiteral("{%1}").arg(c.unicode());
        parts << entry.key + QLatin1Char('=') + value;
    }
    return parts.join(QLatin1Char(' '));
}

struct ListCase
{
    const char *list;
    bool pairs;
    const char *entries;
};

class KeywordListTest : public ::testing::TestWithParam<ListCase>
{
};

TEST_P(KeywordListTest, AddsTheEntriesOfTheList)
{
    KZSKeywordTable table;
    table.Set(QString::fromLatin1(GetParam().list), TK_SYMBOL, GetParam().pairs, QLatin1Char(','));
    EXPECT_EQ(Entries(table), QString::fromLatin1(GetParam().entries)) << GetParam().list;
}

// In the long pair list, 177 becomes one character and -1 wraps to character 255, while 300, 0 and
// 2.5 stay as text.
INSTANTIATE_TEST_SUITE_P(
    Lists, KeywordListTest,
    ::testing::Values(
        // A lone key without a value is dropped; a key and a final separator has no value.
        ListCase{"a,b,c", true, "a=b"}, ListCase{"a,", true, "a="},
        ListCase{"a,b,c,", true, "a=b c="}, ListCase{"a,b,c,d,e", true, "a=b c=d"},
        // Values below 256 name a character; any other value is text.
        ListCase{"pm,177,tri,D,x,x2,big,300,neg,-1,z,0,h,2.5", true,
                 "pm={177} tri=D x=x2 big=300 neg={255} z=0 h=2.5"},
        // Plain lists keep an empty last key, which never matches.
        ListCase{"sin,cos", false, "sin= cos="}, ListCase{"sin,", false, "sin= ="},
        ListCase{"", false, "="}));

TEST(KeywordTableTest, SortPutsLongestFirstAndTheLaterOfEqualKeys)
{
    KZSKeywordTable table;
    table.Set(QStringLiteral("cos,ln,cosec"), TK_FUNCTION, false, QLatin1Char(','));
    table.AddList(QStringLiteral("ln,mm"), TK_UNIT, false, QLatin1Char(','));
    table.Sort();
    EXPECT_EQ(Entries(table), QStringLiteral("cosec= cos= mm= ln= ln="));
    // Of the two "ln" entries, at 3 and 4, the unit added later stands first and therefore hides
    // the function.
    EXPECT_EQ(table.Entry(3).kind, TK_UNIT);

    QString tail = QStringLiteral("cosecx");
    // The result is the key's length less one: 4 for the five letters of "cosec", 0 for a key of
    // one character, and -1 for no match.
    EXPECT_EQ(table.MatchLength(tail), 4);
    // Lookup also cuts the passed string down to the matched key; after a miss it leaves the
    // string alone.
    const KZSKeywordEntry found = table.Lookup(tail);
    EXPECT_EQ(found.key, QStringLiteral("cosec"));
    EXPECT_EQ(tail, QStringLiteral("cosec"));

    // A key counts only at the very start of the tail, so the "cos" further in is not found.
    QString miss = QStringLiteral("xcos");
    EXPECT_EQ(table.MatchLength(miss), -1);
    EXPECT_EQ(table.Lookup(miss).kind, TK_ERROR);
    EXPECT_EQ(miss, QStringLiteral("xcos"));
}

TEST(KeywordTableTest, EntriesBeyondTheCapacityGoToTheUnsearchedLastSlot)
{
    QStringList keys;
    // Padding to three digits gives keys of equal length, so none is the beginning of another and
    // each match is unambiguous.
    for (int i = 0; i < 200; ++i)
        keys << QStringLiteral("k%1").arg(i, 3, 10, QLatin1Char('0'));
    KZSKeywordTable table;
    EXPECT_EQ(table.AddList(keys.join(QLatin1Char(',')), TK_UNIT, false, QLatin1Char(',')),
              KZSKeywordTable::kMaxInUse - 1);
    EXPECT_EQ(table.Count(), KZSKeywordTable::kMaxInUse);
    // Keys k000 to k158 fill the searched slots; from k159 on nothing is found, although AddList
    // accepted the whole list.
    EXPECT_EQ(table.MatchLength(QStringLiteral("k158")), 3);
    EXPECT_EQ(table.MatchLength(QStringLiteral("k159")), -1);
    EXPECT_EQ(table.MatchLength(QStringLiteral("k199")), -1);
}

// Every tail finds the first entry in table order whose key begins it, whatever the first
// character: ASCII, beyond it, or after the table is cleared and filled again.
TEST(KeywordTableTest, LookupFindsTheFirstEntryThatBeginsTheTail)
{
    const QString degree(QChar(0xB0));
    const QString alpha(QChar(0x3B1));
    KZSKeywordTable table;
    // The one-alpha key precedes the two-alpha key, so a tail of two alphas matches one character
    // until Sort puts the longer key first. The doubled comma adds an empty key.
    table.Set(QStringLiteral("ab,a,b%1C,%1,%2,%2%2,,sin").arg(degree, alpha), TK_SYMBOL, false,
              QLatin1Char(','));
    // Plain scan used as the reference, with the same length-less-one result. It skips empty keys,
    // which would otherwise begin every tail, and it reads the table by reference, so it follows
    // the sorting.
    const auto linearMatch = [&table](const QString &tail) {
        for (int i = 0; i < table.Count(); ++i) {
            const QString &key = table.Entry(i).key;
            if (!key.isEmpty() && tail.startsWith(key))
                return int(key.size()) - 1;
        }
        return -1;
    };
    const QStringList tails = {QStringLiteral("abc"),
                               QStringLiteral("a"),
                               QStringLiteral("b"),
                               degree + QStringLiteral("C"),
                               degree,
                               alpha + alpha,
                               alpha,
                               QStringLiteral("sinx"),
                               QStringLiteral("x"),
                               QString()};
    // The unsorted pass has to come first, because Sort reorders the table for good.
    for (bool sorted : {false, true}) {
        if (sorted)
            table.Sort();
        for (const QString &tail : tails)
            EXPECT_EQ(table.MatchLength(tail), linearMatch(tail)) << tail.toStdString();
    }
    EXPECT_EQ(table.MatchLength(QStringLiteral("abc")), 1);
    EXPECT_EQ(table.MatchLength(alpha + alpha), 1);

    table.Clear();
    EXPECT_EQ(table.MatchLength(QStringLiteral("abc")), -1);
    table.Set(QStringLiteral("x"), TK_SYMBOL, false, QLatin1Char(','));
    EXPECT_EQ(table.MatchLength(QStringLiteral("xy")), 0);
    // Refilling must not bring back anything from before Clear.
    EXPECT_EQ(table.MatchLength(QStringLiteral("abc")), -1);
}

} // namespace
