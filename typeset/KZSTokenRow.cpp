/*
 * Keeps an ordered list of token pointers and searches, edits and walks it; the tokens belong to
 * the factory, so removing one here only drops it from the row. Edits set needsLayout, and changes
 * to a token itself set its needsMeasuring. Reading a kind or text outside the row gives a neutral
 * answer, so callers can look past either end, while At and the positional edits throw. Tokens
 * hold child rows of the same type, which several methods follow recursively.
 */
#include "typeset/KZSTokenRow.h"

#include "typeset/KZSToken.h"
#include "typeset/KZSTokenFactory.h"

#include <algorithm>
#include <stdexcept>

// The last allowed position is Count() - 1 for an existing token and Count() for an insertion. In
// an empty row the former is -1, so every position throws.
void KZSTokenRow::CheckPosition(int i, int last) const
{
    if (i < 0 || i > last)
        throw std::invalid_argument("token row position out of range");
}

KZSToken *KZSTokenRow::At(int i) const
{
    CheckPosition(i, Count() - 1);
    return m_tokens[static_cast<size_t>(i)];
}

int KZSTokenRow::KindAt(int i) const
{
    if (i < 0 || i >= Count())
        return TK_ERROR;
    return m_tokens[static_cast<size_t>(i)]->kind;
}

QString KZSTokenRow::TextAt(int i) const
{
    if (i < 0 || i >= Count())
        return QString();
    return m_tokens[static_cast<size_t>(i)]->text;
}

// A token that is not an opening bracket is its own answer; -1 means outside the row or unmatched.
// For "( ( ) )" from 0 the depth runs 1, 2, 1, 0 and the result is 3.
int KZSTokenRow::FindMatchingClose(int i) const
{
    if (i < 0 || i >= Count())
        return -1;
    if (KindAt(i) != TK_OPEN)
        return i;
    int depth = 0;
    for (int j = i; j < Count(); ++j) {
        const int kind = KindAt(j);
        if (kind == TK_OPEN)
            ++depth;
        else if (kind == TK_CLOSE && --depth == 0)
            return j;
    }
    return -1;
}

// Unlike FindMatchingClose, a token of another kind gives -1 here, and so does a position outside
// the row, through KindAt.
int KZSTokenRow::FindMatchingOpen(int i) const
{
    if (KindAt(i) != TK_CLOSE)
        return -1;
    int depth = 0;
    for (int j = i; j >= 0; --j) {
        const int kind = KindAt(j);
        if (kind == TK_CLOSE)
            ++depth;
        else if (kind == TK_OPEN && --depth == 0)
            return j;
    }
    return -1;
}

void KZSTokenRow::Insert(int i, KZSToken *token)
{
    CheckPosition(i, Count());
    m_tokens.insert(m_tokens.begin() + i, token);
    needsLayout = true;
}

int KZSTokenRow::Append(KZSToken *token)
{
    m_tokens.push_back(token);
    needsLayout = true;
    return Count() - 1;
}

void KZSTokenRow::RemoveAt(int i)
{
    CheckPosition(i, Count() - 1);
    m_tokens.erase(m_tokens.begin() + i);
    needsLayout = true;
}

// Both ends are included: 2 to 4 removes three tokens. An empty range returns before the checks,
// so it is accepted even in an empty row.
void KZSTokenRow::RemoveRange(int from, int to)
{
    if (to < from)
        return;
    CheckPosition(from, Count() - 1);
    CheckPosition(to, Count() - 1);
    m_tokens.erase(m_tokens.begin() + from, m_tokens.begin() + to + 1);
    needsLayout = true;
}

void KZSTokenRow::Clear()
{
    m_tokens.clear();
    needsLayout = true;
}

int KZSTokenRow::AppendNewToken(int kind, KZSTokenFactory &factory)
{
    KZSToken *token = factory.CreateToken(kind);
    if (kind == TK_POWER)
        token->text = QStringLiteral("^");
    else if (kind == TK_ADD)
        token->text = QStringLiteral("+");
    return Append(token);
}

KZSToken *KZSTokenRow::InsertNewToken(int i, int kind, KZSTokenFactory &factory)
{
    CheckPosition(i, Count());
    KZSToken *token = factory.CreateToken(kind);
    Insert(i, token);
    return token;
}

// Start and end are both included. Splitting "2sin3" with 1 and 3 leaves "2", "sin" and "3" at i,
// i + 1 and i + 2. The original token becomes the middle one, so pointers to it stay good. The
// outer two are added even when empty, so the row always grows by two.
void KZSTokenRow::SplitToken(int i, int start, int end, int kind, KZSTokenFactory &factory,
                             const QString &newText, const QString &newAltText)
{
    KZSToken *token = At(i);
    const QString source = token->text;
    if (start < 0 || end < start || end >= source.size())
        throw std::invalid_argument("split outside the token's text");

    // Made before Set below changes the kind, because the outer pieces keep the old one.
    KZSToken *before = factory.CreateToken(token->kind);
    before->text = source.left(start);
    KZSToken *after = factory.CreateToken(token->kind);
    after->text = source.mid(end + 1);

    if (newText.isEmpty())
        token->Set(kind, source.mid(start, end - start + 1), QString(), token->mark);
    else
        token->Set(kind, newText, newAltText, token->mark);

    // The later piece goes in first, while i still points at the original token.
    m_tokens.insert(m_tokens.begin() + i + 1, after);
    m_tokens.insert(m_tokens.begin() + i, before);
    needsLayout = true;
}

void KZSTokenRow::Assign(std::vector<KZSToken *> tokens)
{
    m_tokens = std::move(tokens);
    needsLayout = true;
}

void KZSTokenRow::RemoveEmptyRaw()
{
    const auto removed = std::remove_if(m_tokens.begin(), m_tokens.end(), [](KZSToken *token) {
        return token->kind == TK_RAW && token->text.isEmpty();
    });
    if (removed == m_tokens.end())
        return;
    m_tokens.erase(removed, m_tokens.end());
    needsLayout = true;
}

// TK_ERROR as the kind to replace matches every token, but of this row only; a real kind is also
// replaced in all child rows.
void KZSTokenRow::ReplaceKind(int from, int to)
{
    for (KZSToken *token : m_tokens) {
        if (from == TK_ERROR) {
            token->kind = to;
            token->needsMeasuring = true;
            continue;
        }
        if (token->kind == from) {
            token->kind = to;
            token->needsMeasuring = true;
        }
        token->firstRow.ReplaceKind(from, to);
        token->secondRow.ReplaceKind(from, to);
    }
    needsLayout = true;
}

// An empty row counts as numeric, which lets a plain number with empty child rows pass. Brackets
// pass only if their contents do.
bool KZSTokenRow::IsAllNumeric() const
{
    return std::all_of(m_tokens.begin(), m_tokens.end(), [](const KZSToken *token) {
        return (token->kind == TK_NUMBER || token->kind == TK_BRACKETS) &&
               token->firstRow.IsAllNumeric() && token->secondRow.IsAllNumeric();
    });
}

// Columns are chained through the first token of the second row, and the last link holds the final
// entry. Two chained columns therefore give 3; a token that is no column gives 0.
int KZSTokenRow::ColumnDepth(const KZSToken *token)
{
    int depth = 1;
    while (token && token->kind == TK_COLUMN) {
        ++depth;
        token = token->secondRow.First();
    }
    return depth == 1 ? 0 : depth;
}

// Entries count from 0. With A in a column whose second row starts a column of B and C, 0 to 2
// give A, B and C, and 3 gives null. For entry 0 the token must not be null.
KZSToken *KZSTokenRow::ColumnEntry(KZSToken *token, int n)
{
    if (n == 0)
        return token->firstRow.First();
    for (int k = 0; k < n; ++k) {
        if (!token || token->kind != TK_COLUMN)
            return nullptr;
        token = token->secondRow.First();
    }
    if (!token)
        return nullptr;
    return token->kind == TK_COLUMN ? token->firstRow.First() : token;
}

// Marks the whole tree below this row, for changes such as new options that leave the tokens
// themselves alone.
void KZSTokenRow::MarkForLayout()
{
    needsLayout = true;
    for (KZSToken *token : m_tokens) {
        token->needsMeasuring = true;
        token->firstRow.MarkForLayout();
        token->secondRow.MarkForLayout();
    }
}
