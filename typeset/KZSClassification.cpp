/*
 * Rewrites the tokens of a row in place once their neighbours show what they mean. The passes test
 * the kinds and texts around a position, then change a token, remove it or move it into another
 * token's row, and several go on into firstRow and secondRow. They build on each other:
 * PairAbsoluteBars makes the TK_OPEN and TK_CLOSE that other passes treat as brackets, and a
 * letter turned into a vector no longer matches tests for TK_VARIABLE. Kinds are also asked for
 * just outside the row, so KindAt must answer there.
 */
#include "typeset/KZSClassification.h"

#include "typeset/KZSOptions.h"
#include "typeset/KZSRowEdits.h"
#include "typeset/KZSToken.h"
#include "typeset/KZSTokenRow.h"

#include "core/KZNumberFormat.h"

#include <cmath>

namespace {

const QLatin1String kCapitals("ABCDEFGHIJKLMNOPQRTSUVWXYZ");
const QLatin1String kCoordinateLetters("xyzZ");
const QLatin1String kUnitVectorLetters("ijk");
const QLatin1String kLowerCaseLetters("abcdefghijklmnopqrstuvwxyz");

enum LowerCaseRule { kNoLowerCaseVectors = 0, kBestGuess = 1, kChosenLetters = 2 };

// This is a substring search, which would find an empty text in any set, so empty is ruled out
// first.
bool InSet(const QString &text, QLatin1String set)
{
    return !text.isEmpty() && set.contains(text);
}

bool IsCapitalVariable(const KZSTokenRow &row, int i)
{
    return row.KindAt(i) == TK_VARIABLE && InSet(row.TextAt(i), kCapitals);
}

bool IsLowerCaseVariable(const KZSTokenRow &row, int i)
{
    if (row.KindAt(i) != TK_VARIABLE)
        return false;
    const QString text = row.TextAt(i);
    return text == text.toLower();
}

void MakeLowerCaseVector(KZSToken *token)
{
    token->Set(TK_LCVECTOR, token->text, QString(), token->mark);
}

// Makes vectors only when i, j or k occurs, none of x, y, z and Z does, and no other variable
// follows an equals sign. In "a = 2i + 3j" the a stands before the sign, so a, i and j all become
// vectors; in "a = bi" the b prevents it. Nested rows are judged on their own. The change needs a
// second loop because the answer is known only at the row's end.
void GuessLowerCaseVectors(KZSTokenRow &row)
{
    bool equalsSeen = false;
    bool unitLetters = false;
    bool stillClear = true;
    for (KZSToken *token : row) {
        if (token->kind == TK_EQUAL) {
            equalsSeen = true;
        } else if (token->kind == TK_VARIABLE) {
            const bool unitLetter = InSet(token->text, kUnitVectorLetters);
            if (InSet(token->text, kCoordinateLetters))
                stillClear = false;
            if (unitLetter)
                unitLetters = true;
            if (equalsSeen && !unitLetter)
                stillClear = false;
        }
        GuessLowerCaseVectors(token->firstRow);
        GuessLowerCaseVectors(token->secondRow);
    }
    if (!unitLetters || !stillClear)
        return;
    for (KZSToken *token : row) {
        if (token->kind == TK_VARIABLE && InSet(token->text, kLowerCaseLetters))
            MakeLowerCaseVector(token);
    }
}

void MarkChosenLetters(KZSTokenRow &row, const KZSOptions &options)
{
    for (KZSToken *token : row) {
        if (token->kind == TK_VARIABLE && InSet(token->text, kLowerCaseLetters)) {
            // InSet has limited the text to lower-case letters, so "a" gives 0, "c" gives 2 and
            // "z" gives 25.
            const int letter = token->text.at(0).unicode() - 'a';
            if (options.Letters[size_t(letter)].GetValue())
                MakeLowerCaseVector(token);
        }
        MarkChosenLetters(token->firstRow, options);
        MarkChosenLetters(token->secondRow, options);
    }
}

bool IsMixedNumberAt(const KZSTokenRow &row, int i)
{
    if (row.KindAt(i) != TK_NUMBER || !KindIn(row.KindAt(i + 1), {TK_SPACE, TK_NOSPACE}) ||
        row.KindAt(i + 2) != TK_FRACTION)
        return false;
    const double value = ParseNumber(KZNumberFormat(), row.TextAt(i));
    const KZSToken *fraction = row.At(i + 2);
    // The floor makes the tolerance one-sided: 2.000000001 passes as whole, while 1.999999999
    // leaves nearly 1 and fails.
    return std::fabs(value - std::floor(value)) <= 1e-8 && fraction->firstRow.IsAllNumeric() &&
           fraction->secondRow.IsAllNumeric();
}

// With mixedNumberTokens the number changes kind and the fraction is left alone; without it the
// fraction becomes a small one, together with the fractions in its two rows.
void ShowAsMixedNumber(KZSToken *token, bool mixedNumberTokens)
{
    if (mixedNumberTokens) {
        if (token->kind == TK_NUMBER)
            token->Set(TK_WHOLENUMBER, token->text, QString(), token->mark);
    } else if (token->kind == TK_FRACTION) {
        token->kind = TK_SMALLFRACTION;
        token->needsMeasuring = true;
        token->firstRow.ReplaceKind(TK_FRACTION, TK_SMALLFRACTION);
        token->secondRow.ReplaceKind(TK_FRACTION, TK_SMALLFRACTION);
    }
}

} // namespace

void PairAbsoluteBars(KZSTokenRow &root)
{
    int depth = 0;
    bool openAllowed = true;
    int previous = TK_RAW;
    for (KZSToken *token : root) {
        // Read before Set changes it, so that previous still says TK_ABS for a bar already made
        // into a bracket. In "||x||" the second bar opens because openAllowed is false; the third
        // closes and sets it, so the fourth closes too.
        const int kind = token->kind;
        if (kind == TK_ABS) {
            // Two bars in a row open a nested pair unless a pair has just been closed.
            const bool opens = depth == 0 || (previous == TK_ABS && !openAllowed);
            if (opens) {
                token->Set(TK_OPEN, QStringLiteral("|"), QString(), 0);
                if (depth == 0)
                    openAllowed = false;
                ++depth;
            } else {
                token->Set(TK_CLOSE, QStringLiteral("|"), QString(), 0);
                openAllowed = true;
                --depth;
            }
        }
        previous = kind;
    }
}

void MarkPermComb(KZSTokenRow &row)
{
    if (row.Count() < 3)
        return;
    for (int i = row.Count() - 2; i >= 1; --i) {
        KZSToken *token = row.At(i);
        if (token->kind == TK_VARIABLE &&
            (token->text == QLatin1String("C") || token->text == QLatin1String("P"))) {
            const bool rightFits =
                KindIn(row.KindAt(i + 1), {TK_NUMBER, TK_OPEN}) || IsLowerCaseVariable(row, i + 1);
            const bool leftFits =
                KindIn(row.KindAt(i - 1), {TK_NUMBER, TK_CLOSE}) || IsLowerCaseVariable(row, i - 1);
            if (rightFits && leftFits) {
                token->kind = token->text == QLatin1String("C") ? TK_COMBINATION : TK_PERMUTATION;
                token->needsMeasuring = true;
            }
        }
        MarkPermComb(token->firstRow);
        MarkPermComb(token->secondRow);
    }
}

void JoinNegativeNumbers(KZSTokenRow &row)
{
    auto joinMinus = [&row](int minus) {
        KZSToken *number = row.At(minus + 1);
        number->SetText(QLatin1Char('-') + number->text);
        row.RemoveAt(minus);
    };
    if (row.Count() >= 2 && row.KindAt(0) == TK_SUBTRACT && row.KindAt(1) == TK_NUMBER)
        joinMinus(0);
    // Runs backwards so that removing a minus shifts only positions already handled. Spaces before
    // the minus are skipped: "= -2" is joined, while "5 - 2" stays a subtraction.
    for (int p = row.Count() - 2; p >= 1; --p) {
        int before = p - 1;
        while (before >= 0 && KindIn(row.KindAt(before), {TK_SPACE, TK_NOSPACE}))
            --before;
        const int k = row.KindAt(before);
        // A number that already has its sign is left alone: in "= - - 3" the second minus is
        // joined first, and without this test the first would then make "--3".
        if (row.KindAt(p) == TK_SUBTRACT && row.KindAt(p + 1) == TK_NUMBER &&
            !row.TextAt(p + 1).startsWith(QLatin1Char('-')) &&
            KindIn(k, {TK_ADD, TK_EQUAL, TK_MULTIPLY, TK_OPEN, TK_DIVIDE, TK_SUBTRACT}))
            joinMinus(p);
        // After a join this is the number, which has moved into the place of the minus.
        KZSToken *token = row.At(p);
        JoinNegativeNumbers(token->firstRow);
        JoinNegativeNumbers(token->secondRow);
    }
}

void MarkCapitalVectors(KZSTokenRow &root)
{
    // Count is read again on each round because a join shortens the row. "ABC" stays three
    // letters, since either pair in it has another capital beside it.
    for (int n = 2; n <= root.Count(); ++n) {
        const int first = n - 2;
        if (IsCapitalVariable(root, first) && IsCapitalVariable(root, first + 1) &&
            !IsCapitalVariable(root, first + 2) && !IsCapitalVariable(root, first - 1)) {
            KZSToken *vector = root.At(first);
            vector->kind = TK_ABVECTOR;
            vector->SetText(vector->text + root.TextAt(first + 1));
            root.RemoveAt(first + 1);
        }
    }
}

void MarkLowerCaseVectors(KZSTokenRow &row, const KZSOptions &options)
{
    switch (options.LowerCase.GetValue()) {
    case kBestGuess:
        GuessLowerCaseVectors(row);
        break;
    case kChosenLetters:
        MarkChosenLetters(row, options);
        break;
    // Any other stored option value also leaves the row unchanged.
    default:
        break;
    }
}

void AttachArrows(KZSTokenRow &row)
{
    if (row.Count() < 2)
        return;
    // Right to left, so the tokens an arrow takes lie after i and the positions still to come stay
    // valid.
    for (int i = row.Count() - 1; i >= 0; --i) {
        KZSToken *arrow = row.At(i);
        if (KindIn(arrow->kind, {TK_IVRIGHT, TK_IVLEFT, TK_IVBOTH})) {
            const int next = row.KindAt(i + 1);
            if (KindIn(next, {TK_NUMBER, TK_GREEK, TK_VARIABLE})) {
                arrow->firstRow.Clear();
                MoveTokens(row, i + 1, i + 1, arrow->firstRow);
            } else if (next == TK_OPEN) {
                // Without a matching bracket, the group runs to the end of the row.
                int close = row.FindMatchingClose(i + 1);
                if (close < 0)
                    close = row.Count() - 1;
                row.At(i + 1)->SetText(QString());
                if (row.KindAt(close) == TK_CLOSE)
                    row.At(close)->SetText(QString());
                arrow->firstRow.Clear();
                MoveTokens(row, i + 1, close, arrow->firstRow);
            }
        }
        AttachArrows(arrow->firstRow);
        AttachArrows(arrow->secondRow);
    }
}

void MarkMixedNumbers(KZSTokenRow &row, const KZSOptions &options)
{
    if (row.Count() < 3)
        return;
    const bool mixedNumberTokens = options.MixedNumberTokens;
    bool holdsMixedNumber = false;
    for (int i = row.Count() - 3; i >= 0; --i) {
        if (IsMixedNumberAt(row, i)) {
            ShowAsMixedNumber(mixedNumberTokens ? row.At(i) : row.At(i + 2), mixedNumberTokens);
            row.At(i + 1)->Set(TK_ERROR, QString(), QString(), row.At(i + 1)->mark);
            holdsMixedNumber = true;
        }
        KZSToken *token = row.At(i);
        MarkMixedNumbers(token->firstRow, options);
        MarkMixedNumbers(token->secondRow, options);
    }
    // One mixed number changes the whole row, so that its other numbers or fractions are shown the
    // same way.
    if (holdsMixedNumber) {
        for (KZSToken *token : row)
            ShowAsMixedNumber(token, mixedNumberTokens);
    }
}
