#pragma once

#include "algebra/ASExecArray.h"
#include "algebra/ASExpression.h"
#include "algebra/ASExpressionFactory.h"

#include <QString>

#include <vector>

// A value that solving a relation records for the function: kind 3 is a denominator, whose
// zeros the function must avoid.
struct ASPOIEntry
{
    static constexpr int kDenominator = 3;

    ASExpression *expression = nullptr; // in the equation's pool
    int kind = 0;
};
using ASPOIList = std::vector<ASPOIEntry>;

// A relation between two rational expressions (x^2 + y^2 = 9, 2y + 3 > x), loaded from the
// infix program of a definition and rearranged into y = ... or x = ..., possibly with a
// plus-or-minus and a square or n-th root. The equation owns the pool of every algebra object
// it makes, so each function's equation lives and dies with its own objects.
class ASEquation
{
public:
    ASEquation() = default;
    ASEquation(const ASEquation &) = delete;
    ASEquation &operator=(const ASEquation &) = delete;

    // " left=right ", each side written by its own GetName.
    QString GetName() const;
    // The infix program left, relation, right.
    void ToTokens(ASExecArray &program) const;

    // Builds the two sides; false when a side holds a function or anything else the algebra
    // cannot represent, or does not convert. Throws ASNoRelationException when a program of
    // three tokens or more holds no relation.
    bool LoadFromTokens(const ASExecArray &program);
    // Multiplies out both denominators, recording each one that is not 1 at the head of the
    // list; false when nothing is loaded. Throws ASRequireFailureException when a coefficient
    // overflows.
    bool ClearDenominators(ASPOIList &list);
    // left - right (zero when nothing is loaded); the equation is unchanged.
    ASExpression Difference() const;
    // Rearranges the loaded relation so that the left side is y, or else x; false when it
    // cannot, a coefficient overflows or nothing is loaded. The relation stays as it was.
    bool Solve(ASPOIList &list);
    // The relation as for swapped sides (> becomes <); throws ASUnclassifiedException for an
    // equality or when no relation is loaded.
    int MirrorRelation();

    // Forgets the relation and deletes every object of the pool; a list of recorded values
    // points into the pool and must be emptied with it.
    void Clear();

    // The last load succeeded; the sides exist only then.
    bool isLoaded() const { return m_loaded; }
    ASExpression &left() const { return Side(0); }
    int relation() const { return m_program[1].opcode; }
    ASExpression &right() const { return Side(2); }
    ASExpressionFactory &pool() { return m_pool; }

private:
    ASExpression &Side(int index) const;
    // The side made from prepared tokens; false when it does not convert into a sum of
    // terms over a denominator that is not empty.
    bool ConvertSide(const ASExecArray &tokens, ASExpression *&side);
    bool SolveConic(ASExpression &left, ASExpression &right);
    // v alone on the left side; false when v cannot be isolated.
    bool Isolate(int v, const ASExpression &difference, ASExpression &isolated,
                 ASExpression &solution);

    // Declared first: destroyed after the program that refers to it. Mutable, since queries
    // such as Difference make their results in it.
    mutable ASExpressionFactory m_pool;
    ASExecArray m_program; // left side, relation, right side
    bool m_loaded = false;
};
