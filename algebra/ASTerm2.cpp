/*
 * Keeps a monomial in two forms, as a coefficient with exponents and as a program of factor
 * objects. Operations on the values finish with RebuildTokens, which writes the factors anew.
 * AppendFactor goes the other way: it adds a factor and marks the values as out of date until
 * Normalise reads them back. ToTokens and IsLike allow for such a term by way of NormalisedValues,
 * but IsZero, Equals, Assign and the arithmetic read the stored values, so Normalise has to come
 * first.
 */
#include "algebra/ASTerm2.h"

#include "algebra/ASConversionPasses.h"
#include "algebra/ASExpressionFactory.h"
#include "algebra/ASTokenCodes.h"
#include "algebra/ASVariable.h"
#include "algebra/KZEntered.h"
#include "core/KZNumeric.h"

#include <algorithm>
#include <cmath>

namespace {

// The tolerance also lets a decimal that was cut short, such as 999999999/1000000000, count as 1.
bool IsNearlyOne(double value)
{
    return std::fabs(value - 1.0) <= 1e-8;
}

} // namespace

ASTerm2::ASTerm2(ASExpressionFactory &pool) : ASExecRoot(pool)
{
    kind = kKind;
}

void ASTerm2::ToTokens(ASExecArray &program) const
{
    ASRational coefficient;
    Exponents exponents;
    NormalisedValues(coefficient, exponents);
    const bool variables = std::any_of(exponents.begin(), exponents.end(),
                                       [](const ASRational &e) { return !e.IsZero(); });
    // A term without variables always writes its coefficient, even a 1, so that the program gets
    // an operand.
    if (!variables) {
        coefficient.ToTokens(program);
        return;
    }
    bool written = false;
    // A coefficient of 1 is left out before variables; written then stays false and no multiply
    // sign leads the term.
    if (!IsNearlyOne(coefficient.ToDouble())) {
        coefficient.ToTokens(program);
        written = true;
    }
    // Starts at AS_X because slot 0 belongs to AS_END, which is no variable.
    for (int code = AS_X; code < kSlots; ++code) {
        if (exponents[code].IsZero())
            continue;
        if (written)
            program.Append(AS_MULTIPLY);
        program.Append(code);
        if (!IsNearlyOne(exponents[code].ToDouble())) {
            program.Append(AS_POWER);
            exponents[code].ToTokens(program);
        }
        written = true;
    }
}

ASTerm2 *ASTerm2::Clone() const
{
    ASTerm2 *copy = pool().Create<ASTerm2>();
    copy->Assign(*this);
    return copy;
}

bool ASTerm2::IsZero() const
{
    // Both conditions are needed, which is why the arithmetic clears the exponents as soon as a
    // coefficient becomes zero.
    return m_coefficient.IsZero() && !hasVariables();
}

void ASTerm2::AppendFactor(ASRoot *object)
{
    m_program.Append(AS_OBJECT, 0.0, object);
    m_normalised = false;
}

bool ASTerm2::SetFromTokens(const ASExecArray &program)
{
    // The copied tokens serve only as input: Normalise replaces them with factors made from the
    // collected values.
    m_program.CopyFrom(program);
    return Normalise();
}

bool ASTerm2::SetFromText(const QString &text)
{
    ASExecArray program;
    KZEntered(text).Tokenize(program);
    MakeAlgebraObjects(program, pool());
    if (!program.isEmpty() && program[0].opcode == AS_OBJECT && program[0].object &&
        program[0].object->kind == kKind)
        Assign(*static_cast<const ASTerm2 *>(program[0].object));
    return Normalise();
}

void ASTerm2::SetConstant(const ASRational &value)
{
    m_coefficient = value;
    for (ASRational &exponent : m_exponents)
        exponent.Set(0, 1);
    RebuildTokens();
}

void ASTerm2::Assign(const ASTerm2 &other)
{
    // Takes the stored values, not the factors, so anything appended to the other term since it
    // was last normalised is not carried over. Clone works through here as well.
    m_coefficient = other.m_coefficient;
    m_exponents = other.m_exponents;
    RebuildTokens();
}

ASTerm2 ASTerm2::Plus(const ASTerm2 &other) const
{
    // The copy shares factor objects with this term, but AddLike ends in RebuildTokens, which
    // points it to new ones and leaves the shared ones unchanged.
    ASTerm2 result(*this);
    result.AddLike(other);
    return result;
}

ASTerm2 ASTerm2::Minus(const ASTerm2 &other) const
{
    ASTerm2 result(*this);
    result.SubtractLike(other);
    return result;
}

ASTerm2 ASTerm2::Negated() const
{
    ASTerm2 result(*this);
    result.m_coefficient = m_coefficient.Times(ASRational(-1, 1));
    result.RebuildTokens();
    return result;
}

ASTerm2 ASTerm2::Times(const ASTerm2 &other) const
{
    ASTerm2 result(*this);
    result.MultiplyBy(other);
    return result;
}

ASTerm2 ASTerm2::Over(const ASTerm2 &other) const
{
    ASTerm2 result(*this);
    result.DivideBy(other);
    return result;
}

// 3x and 4x give 7x, while adding 4y to 3x leaves 3x. A caller that must know whether the sum took
// place has to ask IsLike itself.
void ASTerm2::AddLike(const ASTerm2 &other)
{
    if (IsLike(other)) {
        m_coefficient = m_coefficient.Plus(other.m_coefficient);
        // 3x plus -3x would otherwise remain 0 * x, which IsZero does not accept.
        if (m_coefficient.IsZero())
            ZeroValues();
    }
    RebuildTokens();
}

void ASTerm2::SubtractLike(const ASTerm2 &other)
{
    if (IsLike(other)) {
        m_coefficient = m_coefficient.Minus(other.m_coefficient);
        if (m_coefficient.IsZero())
            ZeroValues();
    }
    RebuildTokens();
}

// Coefficients multiply and exponents add: 2x^2 times 3x gives 6x^3.
void ASTerm2::MultiplyBy(const ASTerm2 &other)
{
    m_coefficient = m_coefficient.Times(other.m_coefficient);
    for (int i = 0; i < kSlots; ++i)
        m_exponents[i] = m_exponents[i].Plus(other.m_exponents[i]);
    if (m_coefficient.IsZero())
        ZeroValues();
    RebuildTokens();
}

// Coefficients divide and exponents subtract: 6x^3 over 2x gives 3x^2. A variable found only in
// the divisor ends up with a negative power.
void ASTerm2::DivideBy(const ASTerm2 &other)
{
    if (!other.m_coefficient.IsZero())
        m_coefficient = m_coefficient.Over(other.m_coefficient);
    for (int i = 0; i < kSlots; ++i)
        m_exponents[i] = m_exponents[i].Minus(other.m_exponents[i]);
    if (m_coefficient.IsZero())
        ZeroValues();
    RebuildTokens();
}

// For 4x^2 and 6x the coefficients share 2 and the smaller power of x is 1, which gives 2x. A
// variable missing from one term counts as power 0, so a positive power in the other is dropped.
// The resulting coefficient is positive whatever the signs.
ASTerm2 ASTerm2::CommonFactor(const ASTerm2 &other) const
{
    ASTerm2 result(pool());
    result.m_coefficient.FromDouble(CommonPrimeFactor(
        SaturateToInt(m_coefficient.ToDouble()), SaturateToInt(other.m_coefficient.ToDouble())));
    for (int i = 0; i < kSlots; ++i)
        result.m_exponents[i].FromDouble(
            std::min(m_exponents[i].ToDouble(), other.m_exponents[i].ToDouble()));
    result.RebuildTokens();
    return result;
}

bool ASTerm2::Collect()
{
    return CollectInto(m_coefficient, m_exponents);
}

// Makes new objects on every call; the program only refers to them and the pool owns them. The
// coefficient is written even when it is 1, so the program is never empty. 3x^2y becomes the
// objects 3, x^2 and y.
void ASTerm2::RebuildTokens()
{
    m_program.Clear();
    ASRational *coefficient = pool().Create<ASRational>();
    coefficient->Assign(m_coefficient);
    m_program.Append(AS_OBJECT, 0.0, coefficient);
    for (int code = 0; code < kSlots; ++code) {
        if (m_exponents[code].IsZero())
            continue;
        ASVariable *variable = pool().Create<ASVariable>();
        variable->code = code;
        variable->exponent = m_exponents[code];
        m_program.Append(AS_OBJECT, 0.0, variable);
    }
    // The one place where the flag is set, so every change to the values has to end here.
    m_normalised = true;
}

bool ASTerm2::Normalise()
{
    // Collecting has to come first, since RebuildTokens clears the factors it reads.
    const bool collected = Collect();
    RebuildTokens();
    return collected;
}

void ASTerm2::SetZero()
{
    ZeroValues();
    RebuildTokens();
}

bool ASTerm2::IsLike(const ASTerm2 &other) const
{
    // Every slot counts: terms in a and in b are not like terms.
    ASRational coefficient;
    Exponents mine;
    Exponents theirs;
    NormalisedValues(coefficient, mine);
    other.NormalisedValues(coefficient, theirs);
    for (int i = 0; i < kSlots; ++i) {
        if (!mine[i].Equals(theirs[i]))
            return false;
    }
    return true;
}

// An exact comparison of the stored fractions, without the tolerance that ToTokens uses.
bool ASTerm2::Equals(const ASTerm2 &other) const
{
    for (int i = 0; i < kSlots; ++i) {
        if (!m_exponents[i].Equals(other.m_exponents[i]))
            return false;
    }
    return m_coefficient.Equals(other.m_coefficient);
}

bool ASTerm2::EqualsText(const QString &text) const
{
    ASTerm2 other(pool());
    other.SetFromText(text);
    return Equals(other);
}

// The exponents stay even for a value of 0; SetZero is the call that clears both.
void ASTerm2::SetCoefficient(const ASRational &value)
{
    m_coefficient = value;
    RebuildTokens();
}

// The code is used as an index without a check, so it must lie between 0 and kSlots - 1.
void ASTerm2::SetExponent(int code, const ASRational &value)
{
    m_exponents[code] = value;
    RebuildTokens();
}

bool ASTerm2::hasVariables() const
{
    return std::any_of(m_exponents.begin(), m_exponents.end(),
                       [](const ASRational &e) { return !e.IsZero(); });
}

// Starts from the term 1 and multiplies the factors in, so repeated variables merge: 2, x, 3 and
// x^2 give 6x^3. An empty program gives 1.
bool ASTerm2::CollectInto(ASRational &coefficient, Exponents &exponents) const
{
    coefficient.Set(1, 1);
    for (ASRational &exponent : exponents)
        exponent.Set(0, 1);
    bool collected = true;
    for (const ASExec &token : m_program) {
        // The result is reported as incomplete, but the remaining factors are still collected.
        if (!token.object) {
            collected = false;
        } else if (token.object->kind == ASRational::kKind) {
            coefficient = coefficient.Times(*static_cast<const ASRational *>(token.object));
        } else if (token.object->kind == ASVariable::kKind) {
            const auto *variable = static_cast<const ASVariable *>(token.object);
            // A code outside the slots is passed over without affecting the return value, as is an
            // object of another kind.
            if (variable->code >= 0 && variable->code < kSlots)
                exponents[variable->code] = exponents[variable->code].Plus(variable->exponent);
        }
    }
    return collected;
}

void ASTerm2::ZeroValues()
{
    m_coefficient.Set(0, 1);
    for (ASRational &exponent : m_exponents)
        exponent.Set(0, 1);
}

// Leaves the term itself unchanged, so const methods can read a term whose factors are newer than
// its values.
void ASTerm2::NormalisedValues(ASRational &coefficient, Exponents &exponents) const
{
    if (m_normalised) {
        coefficient = m_coefficient;
        exponents = m_exponents;
    } else {
        CollectInto(coefficient, exponents);
    }
}
