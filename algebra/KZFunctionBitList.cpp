/*
 * Stores the pieces of a definition in order and finds or counts them by kind. Adding a piece
 * rebuilds the readable description from the whole list, so the text follows the bits. The
 * definition's kind, error text and flags lie beside the bits and change only through copying or
 * direct assignment by the owner.
 */
#include "algebra/KZFunctionBitList.h"

#include <algorithm>

namespace {

// Indexed by the KZFB_ value, so the order must follow that enum.
const char *const kBitLabels[] = {
    "Unclassified: ", "Operation: ", "Domain: ", "Vector: ",   "Domain OR Point: ",
    "Confused: ",     "Other: ",     "Point: ",  "Execute1: ", "Execute2: ",
};

QString BitLabel(int kind)
{
    if (kind < 0 || kind >= static_cast<int>(std::size(kBitLabels)))
        return QString();
    return QString::fromLatin1(kBitLabels[kind]);
}

} // namespace

void KZFunctionBit::Set(const QString &newText, const QString &newSecondText, int newKind)
{
    text = newText;
    secondText = newSecondText;
    kind = newKind;
}

KZFunctionBitList &KZFunctionBitList::operator=(const KZFunctionBitList &other)
{
    CopyFrom(other);
    return *this;
}

void KZFunctionBitList::AddBit(const QString &text, const QString &secondText, int kind)
{
    if (!text.isEmpty())
        m_bits.emplace_back(text, secondText, kind);
    RebuildDescription();
}

void KZFunctionBitList::Add(const KZFunctionBit &bit)
{
    m_bits.push_back(bit);
    RebuildDescription();
}

KZFunctionBit KZFunctionBitList::GetBitOfKind(int kind, int n) const
{
    int found = 0;
    for (const KZFunctionBit &bit : m_bits) {
        // Counting starts at 1, so an n of 0 or less matches nothing and yields the empty bit.
        if (bit.kind == kind && ++found == n)
            return bit;
    }
    return KZFunctionBit();
}

int KZFunctionBitList::CountOfKind(int kind) const
{
    return static_cast<int>(
        std::count_if(m_bits.begin(), m_bits.end(),
                      [kind](const KZFunctionBit &bit) { return bit.kind == kind; }));
}

void KZFunctionBitList::RebuildDescription()
{
    // An x^2 of kind KZFB_OTHER gives "Other: x^2 & ", with the joining sign after the last bit
    // too.
    description.clear();
    for (const KZFunctionBit &bit : m_bits)
        description += BitLabel(bit.kind) + bit.text + QStringLiteral(" & ");
}

void KZFunctionBitList::RemoveAll()
{
    m_bits.clear();
}

void KZFunctionBitList::CopyFrom(const KZFunctionBitList &other)
{
    // Without this test a self-copy would clear the bits before reading them.
    if (&other == this)
        return;
    RemoveAll();
    for (const KZFunctionBit &bit : other.m_bits)
        AddBit(bit.text, bit.secondText, bit.kind);
    kind = other.kind;
    description = other.description;
    errorText = other.errorText;
    isPolar = other.isPolar;
    isInverse = other.isInverse;
    hasYOfT = other.hasYOfT;
    hasXOfT = other.hasXOfT;
}
