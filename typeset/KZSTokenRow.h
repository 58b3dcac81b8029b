#pragma once

#include "typeset/KZSMetrics.h"
#include "typeset/KZSTokenKind.h"

#include <QString>

#include <vector>

class KZDC;
class KZSOptions;
struct KZSToken;
class KZSTokenFactory;

// Brackets nested deeper than this stay plain text, so that no pass, layout or drawing
// recurses without bound on pasted text.
constexpr int KZS_MAX_NESTING = 256;

// An ordered row of tokens: the root of an equation and the two child rows of every token.
// The row refers to its tokens; the equation's factory owns them. Positions are 0-based; an
// operation given a position outside the row throws std::invalid_argument, except the four
// queries that answer for any position.
class KZSTokenRow
{
public:
    int Count() const { return static_cast<int>(m_tokens.size()); }
    bool IsEmpty() const { return m_tokens.empty(); }
    KZSToken *At(int i) const;
    KZSToken *First() const { return m_tokens.empty() ? nullptr : m_tokens.front(); }
    auto begin() const { return m_tokens.begin(); }
    auto end() const { return m_tokens.end(); }

    // Queries that answer for any position.
    int KindAt(int i) const;     // TK_ERROR outside the row
    QString TextAt(int i) const; // empty outside the row
    int FindMatchingClose(int i) const;
    int FindMatchingOpen(int i) const;

    void Insert(int i, KZSToken *token);
    int Append(KZSToken *token);
    void RemoveAt(int i);
    void RemoveRange(int from, int to); // from..to inclusive; nothing when to < from
    void Clear();                       // forgets the tokens; the factory still owns them

    int AppendNewToken(int kind, KZSTokenFactory &factory);
    KZSToken *InsertNewToken(int i, int kind, KZSTokenFactory &factory);
    // Cuts characters start..end (inclusive) of the raw token at i into a token of its own;
    // the text before and after stays raw on either side. An empty newText keeps the cut
    // characters as the token's text.
    void SplitToken(int i, int start, int end, int kind, KZSTokenFactory &factory,
                    const QString &newText, const QString &newAltText);
    // Puts the tokens in place of the row's, in one go.
    void Assign(std::vector<KZSToken *> tokens);
    void RemoveEmptyRaw();

    // from 0 changes every token of this row only; any other kind is replaced throughout the
    // subtree.
    void ReplaceKind(int from, int to);
    bool IsAllNumeric() const;

    // A column holds its first entry in its first row, and its last entry or a further column
    // with the remaining entries in its second row.
    static int ColumnDepth(const KZSToken *token);
    static KZSToken *ColumnEntry(KZSToken *token, int n);

    void MarkForLayout();

    // The row's box, laid out once after each change (KZSLayout.cpp).
    KZSMetrics Layout(KZDC &dc, const KZSOptions &options, KZSTokenFactory &factory);
    // Drawing (KZSDraw.cpp): the tokens from the row's bottom-left corner, left to right; the
    // vertical place of every token in this row and in the rows inside it, set before drawing.
    void Draw(KZDC &dc, int x, int y, KZSOptions &options, KZSTokenFactory &factory);
    void ComputeAdjust();

    // Set by layout (and every change), read by drawing.
    KZSMetrics metrics;
    bool needsLayout = true;
    int lastMargin = 0; // margin of the last token laid out in the row

private:
    void CheckPosition(int i, int last) const;

    std::vector<KZSToken *> m_tokens;
};
