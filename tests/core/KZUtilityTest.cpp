/*
 * Checks a set of small helpers that don't depend on one another: label stepping, zero-terminated
 * lists, two stacks, colour tinting, message texts looked up by id, and key:value lists kept in
 * one string. Most tests pin what happens at the edges, such as empty input, a missing key, a full
 * list or a pop from an empty stack, because these helpers answer with a default value instead of
 * reporting an error. Tests that replace global handlers, texts or the locale put them back when
 * they end.
 */
#include "core/CIntStack.h"
#include "core/CLongDoubleStack.h"
#include "core/KZKeyValueList.h"
#include "core/KZLabelSequence.h"
#include "core/KZListMembership.h"
#include "core/KZShellHelpers.h"
#include "core/KZTextHelpers.h"
#include "core/KZTintColour.h"

#include "platform/KZLocale.h"
#include "platform/KZMessageBox.h"
#include "platform/KZString.h"

#include <gtest/gtest.h>

namespace {

TEST(KZLabelSequence, NextLabelCases)
{
    // The last letter or digit is stepped, and anything after it is passed over, as in "(a)". A
    // step past z, Z or 9 wraps and carries to the left: in "A19" the 9 becomes 0 and the 1
    // becomes 2, giving "A20". The carry stops at any other character, so "AB-Z" becomes "AB-A",
    // and it is lost at the start, so "ZZ" becomes "AA" and the label never grows longer.
    const struct
    {
        const char *label;
        const char *next;
    } cases[] = {
        {"A", "B"},
        {"Z", "A"},
        {"a", "b"},
        {"z", "a"},
        {"P9", "Q0"},
        {"Z9", "A0"},
        {"(a)", "(b)"},
        {"x_1", "x_2"},
        {"AB-Z", "AB-A"},
        {"a'", "b'"},
        {"9", "0"},
        {"Az", "Ba"},
        {"A19", "A20"},
        {"  Q  ", "  R  "},
        {"ZZ", "AA"},
        // Nothing to step: the label comes back as it stands.
        {"", ""},
        {"'", "'"},
        {"(-)", "(-)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KZLabelSequence::NextLabel(QString::fromLatin1(c.label)),
                  QString::fromLatin1(c.next))
            << c.label;
    // Letters outside A-Z and a-z are not stepped.
    EXPECT_EQ(KZLabelSequence::NextLabel(QString::fromUtf16(u"\u00C9")),
              QString::fromUtf16(u"\u00C9"));
}

TEST(KZListMembership, ZeroTerminatedLists)
{
    EXPECT_TRUE(CharInSet(u'b', "abc"));
    EXPECT_FALSE(CharInSet(u'd', "abc"));
    EXPECT_FALSE(CharInSet(QChar(0), "abc"));
    // A byte above 127 has to match its Latin-1 character; where char is signed, widening it with
    // its sign would give another value.
    EXPECT_TRUE(CharInSet(QChar(0xB1), "\xB1"));

    // Zero ends the list, so it can never be found itself and nothing behind it is reached.
    // Doubles are compared exactly, without a tolerance.
    const double doubles[] = {0.5, -2.0, 0.0, 7.0};
    EXPECT_TRUE(DoubleInList(-2.0, doubles));
    EXPECT_FALSE(DoubleInList(-2.0000001, doubles));
    EXPECT_FALSE(DoubleInList(0.0, doubles));
    EXPECT_FALSE(DoubleInList(7.0, doubles)); // past the terminator

    const int ints[] = {3, 5, 0, 9};
    EXPECT_TRUE(IntInList(5, ints));
    EXPECT_FALSE(IntInList(0, ints));
    EXPECT_FALSE(IntInList(9, ints));
    const int empty[] = {0};
    EXPECT_FALSE(IntInList(0, empty));
}

TEST(CIntStack, PushPopAndEmptyPops)
{
    CIntStack stack;
    // Popping an empty stack gives 0 and leaves the count at 0. A stored 0 looks the same, so only
    // count() tells them apart.
    EXPECT_EQ(stack.Pop(), 0);
    EXPECT_EQ(stack.count(), 0);
    stack.Push(4);
    stack.Push(-7);
    EXPECT_EQ(stack.count(), 2);
    EXPECT_EQ(stack.Pop(), -7);
    EXPECT_EQ(stack.Pop(), 4);
    EXPECT_EQ(stack.Pop(), 0);
    EXPECT_EQ(stack.count(), 0);
}

TEST(CIntStack, GrowsPastItsFirstSlots)
{
    CIntStack stack;
    // Values start at 1, so the 0 of an empty pop can't pass for one of them.
    for (int i = 1; i <= 1000; ++i)
        stack.Push(i);
    EXPECT_EQ(stack.count(), 1000);
    for (int i = 1000; i >= 1; --i)
        ASSERT_EQ(stack.Pop(), i);
    EXPECT_EQ(stack.Pop(), 0);
}

TEST(CLongDoubleStack, ValuesTagsAndTexts)
{
    CLongDoubleStack stack;
    EXPECT_EQ(stack.Pop(), 0.0);
    EXPECT_EQ(stack.GetTopTag(), 0);
    EXPECT_TRUE(stack.GetTopText().isEmpty());
    stack.SetTopTag(5); // on an empty stack nothing shows
    stack.SetTopText(QStringLiteral("x"));
    EXPECT_EQ(stack.GetTopTag(), 0);
    EXPECT_TRUE(stack.GetTopText().isEmpty());

    stack.Push(1.5);
    EXPECT_EQ(stack.GetTopTag(), -1);
    // Tag and text belong to the entry on top: the next push starts with tag -1, and popping it
    // brings 3 and "col" back.
    stack.SetTopTag(3);
    stack.SetTopText(QStringLiteral("col"));
    stack.Push(2.5);
    EXPECT_EQ(stack.GetTopTag(), -1);
    EXPECT_EQ(stack.Pop(), 2.5);
    EXPECT_EQ(stack.GetTopTag(), 3);
    EXPECT_EQ(stack.GetTopText(), QLatin1String("col"));
    EXPECT_EQ(stack.Pop(), 1.5);
    EXPECT_EQ(stack.count(), 0);

    // A pushed entry keeps the text its slot had.
    stack.Push(9.0);
    EXPECT_EQ(stack.GetTopText(), QLatin1String("col"));
    EXPECT_EQ(stack.GetTopTag(), -1);
}

TEST(CLongDoubleStack, GrowsPastItsFirstEntries)
{
    CLongDoubleStack stack;
    for (int i = 1; i <= 500; ++i) {
        // Each entry gets its own tag, so the loop below would notice tags lost or moved while the
        // stack grows. Multiples of 0.5 are exact in binary, which allows an equality check.
        stack.Push(i * 0.5);
        stack.SetTopTag(i);
    }
    EXPECT_EQ(stack.GetTopTag(), 500);
    for (int i = 500; i >= 1; --i) {
        ASSERT_EQ(stack.GetTopTag(), i);
        ASSERT_EQ(stack.Pop(), i * 0.5);
    }
    EXPECT_EQ(stack.count(), 0);
}

// Packs red into the lowest byte and blue into the third, the order TintColour works with.
uint32_t Rgb(int r, int g, int b)
{
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16;
}

TEST(KZTintColour, PastelsKeepTheHue)
{
    // The factor moves a colour towards white: for pure red at 0.5 the empty channels rise to 0.5
    // * 255 = 127.5, cut to 127. Grey has no hue to keep, so only the factor counts, and 0.8 * 255
    // gives 204 whatever the grey was. Factors outside 0 to 1 are replaced by 0.9, which gives
    // 229.
    const struct
    {
        uint32_t colour;
        double factor;
        uint32_t expected;
    } cases[] = {
        {Rgb(255, 0, 0), 0.5, Rgb(255, 127, 127)},   {Rgb(100, 100, 100), 0.8, Rgb(204, 204, 204)},
        {Rgb(255, 0, 0), 2.0, Rgb(255, 229, 229)}, // out of range: 0.9
        {Rgb(255, 0, 0), -0.1, Rgb(255, 229, 229)},  {Rgb(0, 255, 0), 0.0, Rgb(0, 255, 0)},
        {Rgb(0, 0, 255), 0.5, Rgb(127, 127, 255)},   {Rgb(0, 0, 255), 1.0, Rgb(255, 255, 255)},
        {Rgb(255, 255, 0), 0.0, Rgb(255, 255, 0)},   {Rgb(0, 128, 255), 0.0, Rgb(0, 128, 255)},
        {Rgb(128, 0, 255), 0.5, Rgb(191, 127, 255)}, {Rgb(255, 0, 128), 0.0, Rgb(255, 0, 128)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TintColour(c.colour, c.factor), c.expected)
            << std::hex << c.colour << " with " << c.factor;
}

class KZShellTextsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The handler set by the test refers to the test's local variables, so it must not stay
        // installed once the test is over.
        KZMessageBox::ResetForTesting();
        KZStringTable::ResetForTesting();
    }
};

TEST_F(KZShellTextsTest, MessageBoxFromIdsShowsStringTableTexts)
{
    static const KZStringEntry entries[] = {{61001, "Save changes?"}, {61002, "Plenmark"}};
    KZStringTable::Add(entries);
    QString seen;
    int seenStyle = -1;
    KZMessageBox::SetHandlerForTesting([&](const QString &text, const QString &caption, int style) {
        seen = text + u'|' + caption;
        seenStyle = style;
        return kzIDNO;
    });
    EXPECT_EQ(MessageBoxFromIds(61001, 61002, kzMB_YESNO | kzMB_ICONQUESTION), kzIDNO);
    EXPECT_EQ(seen, QLatin1String("Save changes?|Plenmark"));
    EXPECT_EQ(seenStyle, kzMB_YESNO | kzMB_ICONQUESTION);

    // An unknown id doesn't stop the box: it is shown with an empty text, and the handler's answer
    // is returned as before.
    EXPECT_EQ(MessageBoxFromIds(61999, 61001, kzMB_OK), kzIDNO);
    EXPECT_EQ(seen, QLatin1String("|Save changes?"));

    EXPECT_EQ(LoadResString(61002), QLatin1String("Plenmark"));
    EXPECT_TRUE(LoadResString(61999).isEmpty());
}

TEST(KZTextHelpers, IsLowerCase)
{
    // Characters without case don't count against the text, and neither does an empty one.
    // Capitals outside A to Z do.
    EXPECT_TRUE(IsLowerCase(QStringLiteral("abc 12_")));
    EXPECT_TRUE(IsLowerCase(QString()));
    EXPECT_FALSE(IsLowerCase(QStringLiteral("abC")));
    EXPECT_FALSE(IsLowerCase(QString::fromUtf16(u"\u00C9t\u00E9")));
}

TEST(KZKeyValueList, GetKeyValue)
{
    // Keys are case-sensitive. A missing key and a key without a value both give an empty text, so
    // a caller can't tell them apart.
    const QString list = QStringLiteral("a:1;b:2;");
    EXPECT_EQ(GetKeyValue(list, QStringLiteral("b")), QLatin1String("2"));
    EXPECT_TRUE(GetKeyValue(list, QStringLiteral("c")).isEmpty());
    EXPECT_TRUE(GetKeyValue(list, QStringLiteral("B")).isEmpty());
    // Empty entries and tokens are skipped; a value ends at the next ":".
    EXPECT_EQ(GetKeyValue(QStringLiteral(";;a::1:x;;b:2"), QStringLiteral("a")),
              QLatin1String("1"));
    EXPECT_EQ(GetKeyValue(QStringLiteral("a:1;b:2"), QStringLiteral("b")), QLatin1String("2"));
    EXPECT_TRUE(GetKeyValue(QStringLiteral("a;b:2"), QStringLiteral("a")).isEmpty());
    // The first match wins; the search ends at an entry without a key.
    EXPECT_EQ(GetKeyValue(QStringLiteral("a:1;a:2;"), QStringLiteral("a")), QLatin1String("1"));
    EXPECT_TRUE(GetKeyValue(QStringLiteral("a:1;:;b:2;"), QStringLiteral("b")).isEmpty());
}

TEST(KZKeyValueList, SetKeyValueRewritesTheList)
{
    QString list = QStringLiteral("a:1");
    SetKeyValue(list, QStringLiteral("b"), QStringLiteral("2"));
    EXPECT_EQ(list, QLatin1String("a:1;b:2;"));

    list = QStringLiteral("a:1");
    SetKeyValue(list, QStringLiteral("a"), QStringLiteral("3"));
    EXPECT_EQ(list, QLatin1String("a:3;"));

    // Setting a key rewrites the whole list: both entries for "a" get the new value, the empty
    // entry disappears, and so does the extra ":y".
    list = QStringLiteral("a:1;;b:2;a:x:y;");
    SetKeyValue(list, QStringLiteral("a"), QStringLiteral("5"));
    EXPECT_EQ(list, QLatin1String("a:5;b:2;a:5;"));

    list.clear();
    SetKeyValue(list, QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(list, QLatin1String("k:v;"));
}

TEST(KZKeyValueList, SetKeyValueKeepsItsEntryLimit)
{
    QString list;
    // Both markers take the same number, giving "k0:0;", "k1:1;" and so on up to the limit. A new
    // key is then dropped without any sign to the caller, while an existing one can still change.
    // The "k99" check needs a limit of at least 100.
    for (int i = 0; i < kMaxKeyValueEntries; ++i)
        list += QStringLiteral("k%1:%1;").arg(i);
    const QString full = list;
    SetKeyValue(list, QStringLiteral("new"), QStringLiteral("1"));
    EXPECT_EQ(list, full);
    SetKeyValue(list, QStringLiteral("k99"), QStringLiteral("x"));
    EXPECT_EQ(GetKeyValue(list, QStringLiteral("k99")), QLatin1String("x"));
    EXPECT_EQ(GetKeyValue(list, QStringLiteral("k0")), QLatin1String("0"));
}

TEST(KZKeyValueList, NumbersUseTheUserSeparator)
{
    KZLocale::SetForTesting(KZLocale(u',', true, 49));
    QString list;
    SetKeyNumber(list, QStringLiteral("scale"), 0.5);
    EXPECT_EQ(list, QLatin1String("scale:0,5;"));
    EXPECT_DOUBLE_EQ(GetKeyNumber(list, QStringLiteral("scale")), 0.5);
    // A missing number reads as 1, not 0.
    EXPECT_DOUBLE_EQ(GetKeyNumber(list, QStringLiteral("missing")), 1.0);
    // This test has no fixture to restore the locale, so it does so itself.
    KZLocale::ResetForTesting();
}

} // namespace
