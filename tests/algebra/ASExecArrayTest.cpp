/*
 * Exercises the token program ASExecArray as a container: text, copying, insertion, expansion of
 * object tokens, removal of placeholders and zero terms, divisor extraction and range edits, with
 * integer powers at the end. The structural tests append codes, run one operation and compare a
 * Dump string, in which a token shows as its code number, a number token adds its value as in
 * 12(4), and an object token shows as 48. Object tokens hold bare pointers, so a fake algebra
 * object stands in for real terms, and the fixture's pool keeps it and its clones alive until the
 * test ends.
 */
#include "AlgebraTestSupport.h"

#include "algebra/ASExecArray.h"
#include "algebra/ASRoot.h"
#include "algebra/ASTokenCodes.h"
#include "algebra/IntPower.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using algebratest::Dump;

namespace {

// An algebra object that writes a fixed run of codes and counts its clones in a small pool.
class FakeObject : public ASRoot
{
public:
    // The pool is kept by reference, so it must outlive the object and its clones.
    FakeObject(std::vector<std::unique_ptr<FakeObject>> &pool, QString name, std::vector<int> codes,
               bool zeroTerm)
        : m_pool(pool), m_name(std::move(name)), m_codes(std::move(codes)), m_zeroTerm(zeroTerm)
    {
    }

    QString GetName() const override { return m_name; }
    void ToTokens(ASExecArray &program) const override
    {
        for (int code : m_codes)
            program.Append(code);
    }
    ASRoot *Clone() const override
    {
        // The clone belongs to the pool and is returned as a bare pointer. When the vector grows
        // it moves the unique_ptrs, not the objects, so pointers handed out earlier stay valid.
        m_pool.push_back(std::make_unique<FakeObject>(m_pool, m_name, m_codes, m_zeroTerm));
        return m_pool.back().get();
    }
    bool IsZero() const override { return m_zeroTerm; }

private:
    std::vector<std::unique_ptr<FakeObject>> &m_pool;
    QString m_name;
    std::vector<int> m_codes;
    bool m_zeroTerm;
};

class ASExecArrayTest : public ::testing::Test
{
protected:
    FakeObject *MakeObject(const QString &name, std::vector<int> codes, bool zeroTerm = false)
    {
        pool.push_back(std::make_unique<FakeObject>(pool, name, std::move(codes), zeroTerm));
        return pool.back().get();
    }

    // Owns the objects that tokens point to. Programs are locals of a test body, so they are gone
    // before the fixture frees this pool.
    std::vector<std::unique_ptr<FakeObject>> pool;
};

} // namespace

TEST_F(ASExecArrayTest, NewTokensAndProgramsAreEmpty)
{
    const ASExec token;
    EXPECT_EQ(token.opcode, -1);
    EXPECT_EQ(token.number, 0.0);
    EXPECT_EQ(token.object, nullptr);
    const ASExecArray program;
    EXPECT_EQ(program.count(), 0);
    EXPECT_TRUE(program.text().isEmpty());
    // GetText puts one blank before and one after the token texts, which leaves two blanks for no
    // tokens, while the stored text() starts out empty.
    EXPECT_EQ(program.GetText(), QStringLiteral("  "));
}

TEST_F(ASExecArrayTest, TextOfTokensAndPrograms)
{
    ASExecArray program;
    program.Append(AS_X);
    program.Append(AS_MULTIPLY);
    program.Append(AS_NUMBER, 3.0);
    EXPECT_EQ(program.GetText(), QStringLiteral(" x*+3 "));
    program.RefreshText();
    EXPECT_EQ(program.text(), QStringLiteral(" x*+3 "));

    // Positive numbers carry a plus sign, zero and negative ones do not, and eight significant
    // digits are kept: 123456789 becomes +1.2345679e+08. Codes without a text of their own, such
    // as 99, give an empty string.
    const struct
    {
        int code;
        double number;
        QString text;
    } cases[] = {
        {AS_NUMBER, -2.0, "-2"},
        {AS_NUMBER, 0.0, "0"},
        {AS_NUMBER, 0.125, "+0.125"},
        {AS_NUMBER, 123456789.0, "+1.2345679e+08"},
        {AS_DIVIDE, 0, "\\"},
        {AS_THETA, 0, "th"},
        {AS_ASIN, 0, "sin-1"},
        {AS_GREATER_EQUAL, 0, ">="},
        {AS_PLUS_MINUS, 0, QString(QChar(177))},
        {AS_CLOSE_MARK, 0, QString(QChar(187))},
        {AS_PLACEHOLDER, 0, "&"},
        {AS_M, 0, ""},
        {AS_COMMA, 0, ""},
        {AS_OBJECT, 0, ""},
        {99, 0, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ASExec(c.code, c.number, nullptr).GetText(), c.text) << c.code;
    EXPECT_EQ(ASExec(AS_OBJECT, 0, MakeObject("3x^2", {})).GetText(), QStringLiteral("3x^2"));
}

TEST_F(ASExecArrayTest, CopiesCloneObjectsAndInsertionSharesThem)
{
    FakeObject *object = MakeObject("q", {AS_X});
    ASExecArray source;
    source.Append(AS_NUMBER, 2.0);
    source.Append(AS_OBJECT, 0, object);
    source.RefreshText();

    ASExecArray copy;
    copy.CopyFrom(source);
    EXPECT_EQ(Dump(copy), QStringLiteral("12(2) 48"));
    EXPECT_EQ(copy.text(), source.text());
    // A copied program must own separate objects: the pointer differs while the name is the same.
    // InsertAt below keeps the very pointer it was given.
    EXPECT_NE(copy[1].object, object);
    EXPECT_EQ(copy[1].object->GetName(), QStringLiteral("q"));

    ASExecArray inserted;
    inserted.Append(AS_ADD);
    inserted.InsertAt(source[1], 0);
    inserted.InsertAt(ASExec(AS_Y, 0, nullptr), 99); // past the end: appended
    EXPECT_EQ(Dump(inserted), QStringLiteral("48 15 2"));
    EXPECT_EQ(inserted[0].object, object);
}

TEST_F(ASExecArrayTest, AppendToExpandsObjects)
{
    ASExecArray program;
    program.Append(AS_NUMBER, 4.0);
    // The fake writes its codes without values, so its number token arrives in the target as
    // 12(0).
    program.Append(AS_OBJECT, 0, MakeObject("x^2", {AS_X, AS_POWER, AS_NUMBER}));
    program.Append(AS_OBJECT); // an object token without an object writes nothing
    ASExecArray target;
    program.AppendTo(target);
    EXPECT_EQ(Dump(target), QStringLiteral("12(4) 1 17 12(0)"));

    // The three tokens expand to 1 + 3 + 0 = 4 new ones. Tokens appended during the run must not
    // be expanded again, or the program would keep growing.
    program.AppendTo(program); // into itself: each token once
    EXPECT_EQ(program.count(), 3 + 4);
}

TEST_F(ASExecArrayTest, CompactAndRemoveZeroTermsKeepOrder)
{
    ASExecArray program;
    program.Append(AS_PLACEHOLDER);
    program.Append(AS_X);
    program.Append(AS_OBJECT, 0, MakeObject("0", {}, true));
    program.Append(AS_PLACEHOLDER);
    program.Append(AS_OBJECT, 0, MakeObject("y", {}, false));

    ASExecArray compacted = program;
    compacted.Compact();
    // Two of the five tokens are placeholders, and the zero object survives: Compact looks at the
    // code, not at the value. RemoveZeroTerms below does the reverse, dropping the zero object and
    // keeping both placeholders.
    EXPECT_EQ(Dump(compacted), QStringLiteral("1 48 48"));
    EXPECT_NE(compacted[2].object, program[4].object); // fresh clones

    ASExecArray withoutZeros = program;
    withoutZeros.RemoveZeroTerms();
    EXPECT_EQ(Dump(withoutZeros), QStringLiteral("49 1 49 48"));
    EXPECT_EQ(withoutZeros[3].object->GetName(), QStringLiteral("y"));

    ASExecArray placeholders;
    placeholders.Append(AS_PLACEHOLDER);
    placeholders.Append(AS_PLACEHOLDER);
    placeholders.Compact();
    EXPECT_EQ(placeholders.count(), 0);
}

TEST_F(ASExecArrayTest, KeepDivisorsGivesTheProductOfBracketedDivisors)
{
    // x / (x + 1) / (x - 2)
    ASExecArray program;
    // Number tokens get the value 1 here, so both divisors show 12(1). The leading x and the
    // divides go, and a multiply (13) joins the two bracketed groups.
    for (int code : {AS_X, AS_DIVIDE, AS_OPEN, AS_X, AS_ADD, AS_NUMBER, AS_CLOSE, AS_DIVIDE,
                     AS_OPEN, AS_X, AS_SUBTRACT, AS_NUMBER, AS_CLOSE})
        program.Append(code, code == AS_NUMBER ? 1.0 : 0.0);
    EXPECT_TRUE(program.KeepDivisors());
    EXPECT_EQ(Dump(program), QStringLiteral("26 1 15 12(1) 27 13 26 1 16 12(1) 27"));

    // A nested group runs to its own closing bracket; an unclosed one to the end.
    ASExecArray nested;
    for (int code : {AS_NUMBER, AS_DIVIDE, AS_OPEN, AS_OPEN, AS_X, AS_CLOSE, AS_CLOSE, AS_ADD,
                     AS_NUMBER, AS_DIVIDE, AS_OPEN, AS_X})
        nested.Append(code);
    EXPECT_TRUE(nested.KeepDivisors());
    // The first group needs both closing brackets before it ends. The add and the number after it
    // belong to no divisor and are dropped.
    EXPECT_EQ(Dump(nested), QStringLiteral("26 26 1 27 27 13 26 1"));

    ASExecArray none;
    none.Append(AS_X);
    none.Append(AS_DIVIDE); // nothing follows the divide
    EXPECT_FALSE(none.KeepDivisors());
    EXPECT_EQ(none.count(), 0);
}

TEST_F(ASExecArrayTest, RangeSearchAndReplace)
{
    ASExecArray program;
    for (int code : {AS_Y, AS_EQUAL, AS_X, AS_ADD, AS_X})
        program.Append(code);
    ASExecArray range;
    // Both ends of the range are included, and the earlier contents of the target are replaced. An
    // end equal to the count is still accepted, but a reversed range, a negative start or an end
    // beyond the count gives an empty program.
    EXPECT_EQ(Dump(program.CopyRange(range, 2, 4)), QStringLiteral("1 15 1"));
    EXPECT_EQ(Dump(program.CopyRange(range, 3, 5)), QStringLiteral("15 1")); // 5 is the end
    EXPECT_EQ(program.CopyRange(range, 3, 2).count(), 0);
    EXPECT_EQ(program.CopyRange(range, -1, 2).count(), 0);
    EXPECT_EQ(program.CopyRange(range, 0, 6).count(), 0);
    program.CopyRange(program, 2, 3); // into itself
    EXPECT_EQ(Dump(program), QStringLiteral("1 15"));

    EXPECT_EQ(program.IndexOfOpcode(AS_ADD), 1);
    EXPECT_EQ(program.IndexOfOpcode(AS_Y), -1);
    // The return value is the number of tokens replaced.
    EXPECT_EQ(program.ReplaceOpcode(AS_X, AS_Y), 1);
    EXPECT_EQ(Dump(program), QStringLiteral("2 15"));
    EXPECT_FALSE(program.ContainsFunction());
    program.Append(AS_SGN);
    EXPECT_TRUE(program.ContainsFunction());
}

TEST_F(ASExecArrayTest, ProgramsGrowPastAHundredTokens)
{
    ASExecArray program;
    for (int i = 0; i < 500; ++i)
        program.Append(AS_NUMBER, i);
    // Inserting at the front shifts all 500 numbers by one, so the last value, 499, must turn up
    // at index 500.
    program.InsertAt(ASExec(AS_X, 0, nullptr), 0);
    EXPECT_EQ(program.count(), 501);
    EXPECT_EQ(program[500].number, 499.0); // nothing lost at the end
}

TEST(IntPower, RepeatedSquaring)
{
    EXPECT_EQ(IntPower(2.0, -3), 0.125);
    EXPECT_EQ(IntPower(2.0, 10), 1024.0);
    EXPECT_EQ(IntPower(-3.0, 3), -27.0);
    EXPECT_EQ(IntPower(5.0, 0), 1.0);
    // The smallest int has no positive counterpart in int, so the exponent cannot simply be
    // negated in that type. Base 1 still gives 1, and base 2 underflows to 0.
    EXPECT_EQ(IntPower(1.0, std::numeric_limits<int>::min()), 1.0);
    EXPECT_EQ(IntPower(2.0, std::numeric_limits<int>::min()), 0.0);
}
