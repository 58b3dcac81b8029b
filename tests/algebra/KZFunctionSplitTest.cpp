/*
 * Tests how a typed definition is cut into pieces, classified and judged as a whole. Split puts
 * the text into a KZFunction3 and runs SplitDefinition, after which the tests read the bit list:
 * the kind of the bits, the kind of the whole, the error text and the domain that was parsed. The
 * last test works on a KZFunctionBitList alone, for its copying and counting rules. Separators
 * depend on the locale, so tests that split text hold a ScopedLocale for their whole body.
 */
#include "AlgebraTestSupport.h"

#include "algebra/KZFunction3.h"
#include "algebra/KZFunctionText.h"

#include <gtest/gtest.h>

#include <QStringList>

using algebratest::ScopedLocale;

namespace {

// The kinds of the bits, in order, as "8 2".
QString Kinds(const KZFunctionBitList &bits)
{
    // Joining puts the spaces between the numbers only, so an empty list gives "", as the empty
    // definition in the table expects.
    QStringList kinds;
    for (int i = 0; i < bits.count(); ++i)
        kinds << QString::number(bits.at(i).kind);
    return kinds.join(QLatin1Char(' '));
}

// Stops after the split, with nothing defined or sampled. The caller's object is reused rather
// than replaced, so a second call on it also shows whether results of the first are left behind.
KZFunction3 &Split(KZFunction3 &function, const char *definition)
{
    function.data.definitionText = QString::fromLatin1(definition);
    function.SplitDefinition();
    return function;
}

} // namespace

// In the kinds column 8 and 9 are the two executable functions and 2 is a domain. The order
// follows the text: "0 <= t <= pi; x = cos t; y = sin t" gives "2 8 9".
TEST(KZFunctionSplit, PiecesAreClassified)
{
    const ScopedLocale locale;
    const struct
    {
        const char *definition;
        const char *kinds;
        // The kind of the whole definition, apart from the kinds of its bits: "y = x; x > 0; x <
        // 5" still has an executable bit 8, yet the whole is KZFK_INVALID because it names two
        // domains.
        int kind;
        const char *error;
    } cases[] = {
        {"y = x^2", "8", KZFK_IMPLICIT, ""},
        {"y = x^2; x > 0", "8 2", KZFK_IMPLICIT, ""},
        {"y = x^2; (0, 5)", "8 2", KZFK_IMPLICIT, ""},
        {"y = x^2; [0, 5)", "8 2", KZFK_IMPLICIT, ""},
        {"y = x^2; [ln(0), 5)", "8 2", KZFK_INVALID, "Not a valid domain"},
        {"y = x^2; (ln(0), 5)", "8 2", KZFK_INVALID, "Not a valid domain"},
        // A second piece that is no domain is the second function of a pair.
        {"y = x^2; x > ln(0)", "8 9", KZFK_PARAMETRIC, ""},
        {"x = cos t; y = sin t", "8 9", KZFK_PARAMETRIC, ""},
        {"x = cos t; y = sin t; 0 <= t <= pi", "8 9 2", KZFK_PARAMETRIC, ""},
        {"0 <= t <= pi; x = cos t; y = sin t", "2 8 9", KZFK_PARAMETRIC, ""},
        {"y = x; x > 0; x < 5", "8 2 6", KZFK_INVALID, "Too many domains"},
        {"y = x; x > 0; (0, 1)", "8 6 2", KZFK_INVALID, "Too many domains"},
        {"x = t; y = t; (0, 1)", "8 9 2", KZFK_PARAMETRIC, ""},
        {"(1, 2)", "4", KZFK_POINTS, ""},
        {"(1, 2); p", "4 6", KZFK_POINTS_MARKED, ""},
        {"(1, 2) + <3, 4>", "4 1 3", KZFK_POINTS, ""},
        {"(1, 2), (3, 4)", "4 5", KZFK_INVALID, "Cannot interpret equation"},
        {"y = x; [0, 1]; [2, 3]", "6 2 2", KZFK_INVALID, "Cannot interpret equation"},
        {"", "", KZFK_INVALID, ""},
        {"a; b; c; d", "6 6 6 6", KZFK_INVALID, "Cannot interpret equation"},
    };
    for (const auto &c : cases) {
        // A new object per row, so that no row can pass on what the row before it left.
        KZFunction3 function;
        Split(function, c.definition);
        EXPECT_EQ(Kinds(function.bits), QString::fromLatin1(c.kinds)) << c.definition;
        EXPECT_EQ(function.bits.kind, c.kind) << c.definition;
        EXPECT_EQ(function.bits.errorText, QString::fromLatin1(c.error)) << c.definition;
    }
}

TEST(KZFunctionSplit, ExecutableBitsHoldTheFunctionText)
{
    const ScopedLocale locale;
    KZFunction3 function;
    Split(function, "y = x - 1; x > 0");
    // The second argument counts from 1 among the bits of that kind. The bit keeps the source as
    // typed in secondText and the converted function text in text.
    const KZFunctionBit execute = function.bits.GetBitOfKind(KZFB_EXECUTE1, 1);
    EXPECT_EQ(execute.secondText, QStringLiteral("y = x - 1"));
    EXPECT_EQ(execute.text, FunctionTextOf("y = x - 1", true));
    EXPECT_EQ(function.bits.GetBitOfKind(KZFB_DOMAIN, 1).text, QStringLiteral("x > 0"));
    // Asking for a kind that was not found is allowed and gives a bit with empty text.
    EXPECT_TRUE(function.bits.GetBitOfKind(KZFB_EXECUTE2, 1).text.isEmpty());
    EXPECT_EQ(function.bits.description,
              QStringLiteral("Execute1: ") + execute.text + " & Domain: x > 0 & ");
    // The last domain parsed stays the function's.
    EXPECT_EQ(function.data.domain.lower, 0.0);
    // "x > 0" excludes its bound, so the lower end is open at 0.
    EXPECT_EQ(function.data.domain.lowerKind, KZDE_OPEN);

    // Beside a bracketed domain the function keeps its minus signs.
    Split(function, "y = x - 1; (0, 5)");
    // The flag is false here but true beside "x > 0" above: the form of the domain decides how the
    // minus signs of the function are written.
    EXPECT_EQ(function.bits.GetBitOfKind(KZFB_EXECUTE1, 1).text,
              FunctionTextOf("y = x - 1", false));
    EXPECT_EQ(function.bits.GetBitOfKind(KZFB_DOMAIN, 1).text, QStringLiteral("(0, 5)"));

    KZFunction3 pair;
    Split(pair, "x = t - 1; y = t");
    EXPECT_EQ(pair.bits.GetBitOfKind(KZFB_EXECUTE1, 1).text, FunctionTextOf("x = t - 1", true));
    EXPECT_EQ(pair.bits.GetBitOfKind(KZFB_EXECUTE2, 1).secondText, QStringLiteral("y = t"));
}

TEST(KZFunctionSplit, ANewSplitForgetsThePreviousProblem)
{
    const ScopedLocale locale;
    KZFunction3 function;
    // Two points joined by a comma are refused, which leaves an error text for the next split to
    // clear.
    Split(function, "(1, 2), (3, 4)");
    EXPECT_EQ(function.bits.kind, KZFK_INVALID);
    Split(function, "y = x");
    EXPECT_EQ(function.bits.kind, KZFK_IMPLICIT);
    EXPECT_TRUE(function.bits.errorText.isEmpty());
}

TEST(KZFunctionSplit, SeparatorsFollowTheLocale)
{
    const ScopedLocale locale(QLatin1Char(','));
    KZFunction3 function;
    // With a decimal comma the pieces are parted by ":" and the ends of a domain by ";", so (0; 5)
    // is one domain with upper end 5.
    Split(function, "y = x: (0; 5)");
    EXPECT_EQ(Kinds(function.bits), QStringLiteral("8 2"));
    EXPECT_EQ(function.data.domain.upper, 5.0);
    Split(function, "y = x; x > 0"); // ";" separates items here, not pieces
    EXPECT_EQ(function.bits.kind, KZFK_INVALID);
}

TEST(KZFunctionBitList, CopiesSkipEmptyBits)
{
    KZFunctionBitList list;
    // AddBit drops a bit whose first text is empty, whereas Add below takes it. That is how the
    // list comes to hold an empty bit at all.
    list.AddBit("", "ignored", KZFB_OTHER);
    EXPECT_EQ(list.count(), 0);
    list.Add(KZFunctionBit("", "kept", KZFB_OTHER));
    list.AddBit("x > 0", "x > 0", KZFB_DOMAIN);
    list.kind = KZFK_EXPLICIT;
    list.errorText = "problem";
    list.isPolar = true;
    EXPECT_EQ(list.count(), 2);
    // The empty bit adds its label too, hence the two spaces after "Other:".
    EXPECT_EQ(list.description, QStringLiteral("Other:  & Domain: x > 0 & "));
    EXPECT_EQ(list.GetBitOfKind(KZFB_DOMAIN, 1).text, QStringLiteral("x > 0"));
    EXPECT_EQ(list.GetBitOfKind(KZFB_DOMAIN, 2).kind, KZFB_UNCLASSIFIED);

    KZFunctionBitList copy;
    copy.CopyFrom(list);
    // The copy has one bit where the list has two, but its description is taken over whole and
    // still names the empty one.
    EXPECT_EQ(copy.count(), 1);
    EXPECT_EQ(copy.kind, KZFK_EXPLICIT);
    EXPECT_EQ(copy.errorText, QStringLiteral("problem"));
    EXPECT_TRUE(copy.isPolar);
    EXPECT_EQ(copy.description, list.description);
    copy.RemoveAll();
    EXPECT_EQ(copy.count(), 0);
}
