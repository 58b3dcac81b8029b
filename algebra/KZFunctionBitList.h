#pragma once

#include <QString>

#include <vector>

// Kinds of definition bits: the pieces and items a definition text is cut into. The
// description text writes each kind's label; never renumber.
enum : int {
    KZFB_UNCLASSIFIED = 0, // just cut; also the empty bit of a search that finds nothing
    KZFB_OPERATION = 1,    // a lone "+", "-" or "*" between bracket groups
    KZFB_DOMAIN = 2,
    KZFB_VECTOR = 3,          // a group in angle brackets: <1, 2>
    KZFB_DOMAIN_OR_POINT = 4, // a group in parentheses with a separator: (1, 2)
    KZFB_CONFUSED = 5,        // a separator inside brackets of no known pairing
    KZFB_OTHER = 6,           // a function, a relation, a domain, the letter p
    KZFB_POINT = 7,
    KZFB_EXECUTE1 = 8, // the function to compile, or the first of a parametric pair
    KZFB_EXECUTE2 = 9, // the second function of a parametric pair
};

// Kinds of a whole definition. The graph and its dialogs compare them: never renumber.
enum : int {
    KZFK_EXPLICIT = 1,
    KZFK_POINTS = 2,        // points and vectors
    KZFK_POINTS_MARKED = 3, // points and vectors with the marker piece p
    KZFK_PARAMETRIC = 4,
    KZFK_INVALID = 5, // not interpretable
    KZFK_IMPLICIT = 6,
    KZFK_RELATION = 7, // a relation the algebra did not solve
};

// One piece of a definition: its kind, its text (for executable pieces the function text made
// from it) and the piece as the user wrote it.
class KZFunctionBit
{
public:
    KZFunctionBit() = default;
    KZFunctionBit(const QString &text, const QString &secondText, int kind)
        : kind(kind), text(text), secondText(secondText)
    {
    }

    void CopyFrom(const KZFunctionBit &other) { *this = other; }
    void Set(const QString &newText, const QString &newSecondText, int newKind);
    QString GetText() const { return text; }
    QString GetSecondText() const { return secondText; }

    int kind = KZFB_UNCLASSIFIED;
    QString text;
    QString secondText;
};

// The classified pieces of a definition, with the definition's kind, a description, the
// latest problem found and the form flags that compiling sets.
class KZFunctionBitList
{
public:
    KZFunctionBitList() = default;
    // Copies leave out the bits without a text, as CopyFrom does.
    KZFunctionBitList(const KZFunctionBitList &other) { CopyFrom(other); }
    KZFunctionBitList &operator=(const KZFunctionBitList &other);

    // Appends a bit unless the text is empty; the description is rebuilt either way.
    void AddBit(const QString &text, const QString &secondText, int kind);
    // Appends a copy of the bit, empty or not.
    void Add(const KZFunctionBit &bit);
    // A copy of the n-th bit of the kind, counting from 1, or an empty bit.
    KZFunctionBit GetBitOfKind(int kind, int n) const;
    // For each bit its label, its text and " & ".
    void RebuildDescription();
    void RemoveAll();
    // The bits with a text, then kind, description, error text and form flags.
    void CopyFrom(const KZFunctionBitList &other);

    int count() const { return static_cast<int>(m_bits.size()); }
    const KZFunctionBit &at(int index) const { return m_bits[static_cast<size_t>(index)]; }
    int CountOfKind(int kind) const;

    int kind = KZFK_INVALID;
    QString description;
    QString errorText; // the latest problem; never cleared by defining
    bool isPolar = false;
    bool isInverse = false; // x = f(y), or theta = f(r) for a polar definition
    bool hasYOfT = false;
    bool hasXOfT = false;

private:
    std::vector<KZFunctionBit> m_bits;
};
