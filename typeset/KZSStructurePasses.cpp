/*
 * Turns a flat row of tokens into a tree, one structure at a time: operands move out of the row
 * into the firstRow and secondRow of the token that governs them. Most passes run from right to
 * left, so removing tokens behind the current position doesn't disturb those still to be visited.
 * Operands are recognised by their opening and closing bracket tokens, so these passes belong
 * before BuildBracketGroups, which folds the pairs into single tokens. CollectMatrices works on
 * the columns that BuildFractions makes.
 */
#include "typeset/KZSStructurePasses.h"

#include "typeset/KZSRowEdits.h"
#include "typeset/KZSToken.h"
#include "typeset/KZSTokenFactory.h"
#include "typeset/KZSTokenRow.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Hides the brackets of the operand i + 1 .. end when it is a bracket group.
void HideOperandBrackets(KZSTokenRow &row, int i, int end)
{
    if (row.KindAt(i + 1) != TK_OPEN)
        return;
    // Only the text is emptied. The tokens stay in the row with their kinds, so they still count
    // as brackets for later passes.
    row.At(i + 1)->SetText(QString());
    // For a group that isn't closed, end is the row's last token, which may be ordinary content
    // and must then keep its text.
    if (end > i + 1 && row.KindAt(end) == TK_CLOSE)
        row.At(end)->SetText(QString());
}

// A new token of the kind that takes the operand after i into its first row and the place of
// the keyword at i.
KZSToken *TakeOperandAfter(KZSTokenRow &row, int i, int kind, bool hideBrackets,
                           KZSTokenFactory &factory)
{
    // The end is found while the row is still whole. For "sqrt ( x )" it is 3: positions 1 to 3
    // move into the new token, which then replaces the keyword at 0.
    const int end = OperandEnd(row, i);
    if (hideBrackets)
        HideOperandBrackets(row, i, end);
    KZSToken *token = factory.CreateToken(kind);
    // A keyword with nothing after it gets a token with an empty first row.
    if (end > i)
        MoveTokens(row, i + 1, end, token->firstRow);
    ReplaceToken(row, i, token);
    return token;
}

// Moves a bracket group ending at i - 1, with both brackets hidden, into destination;
// returns the position where it began, or i when there is no group.
int TakeGroupBefore(KZSTokenRow &row, int i, KZSTokenRow &destination)
{
    // At i = 0 this asks for position -1, so the passes depend on KindAt answering for positions
    // outside the row.
    if (row.KindAt(i - 1) != TK_CLOSE)
        return i;
    const int open = row.FindMatchingOpen(i - 1);
    if (open < 0)
        return i;
    row.At(open)->SetText(QString());
    row.At(i - 1)->SetText(QString());
    MoveTokens(row, open, i - 1, destination);
    // The tokens before the operator are gone, so the operator itself now stands here. With "( a )
    // op" and i = 3 the group began at 0, and the operator has moved from 3 to 0.
    return open;
}

// The argument pass brackets the argument of "sqrt x" and "arc AB" after the spaces: they
// go, so that the sign stands over the argument and not over a space.
void DropSpacesBeforeArgument(KZSTokenRow &row, int i)
{
    int argument = i + 1;
    while (KindIn(row.KindAt(argument), {TK_SPACE, TK_NOSPACE}))
        ++argument;
    // Spaces go only when a bracket follows them; otherwise the row is left as it was.
    if (argument > i + 1 && row.KindAt(argument) == TK_OPEN)
        row.RemoveRange(i + 1, argument - 1);
}

// Square roots and arcs hide the brackets of their argument; subscripts keep them.
void BuildPrefix(KZSTokenRow &row, int kind, bool hideBrackets, KZSTokenFactory &factory)
{
    // Going from the right builds the inner of two nested signs first: in "sqrt sqrt x" the second
    // takes x, then the first takes the finished second as its single operand.
    for (int i = row.Count() - 1; i >= 0; --i) {
        KZSToken *token = row.At(i);
        BuildPrefix(token->firstRow, kind, hideBrackets, factory);
        BuildPrefix(token->secondRow, kind, hideBrackets, factory);
        if (token->kind != kind)
            continue;
        if (hideBrackets)
            DropSpacesBeforeArgument(row, i);
        TakeOperandAfter(row, i, kind, hideBrackets, factory);
    }
}

// A bracket group of open .. close (none: not closed) holding the tokens first .. last, or
// a space when there are none.
KZSToken *NewBracketGroup(KZSToken *open, KZSToken *close,
                          std::vector<KZSToken *>::const_iterator first,
                          std::vector<KZSToken *>::const_iterator last, KZSTokenFactory &factory)
{
    KZSToken *group = factory.CreateToken(TK_BRACKETS);
    // Both bracket texts are kept in one string parted by a comma: "(,)" for a closed pair, "(,"
    // for one that isn't closed.
    group->text = open->text + QLatin1Char(',') + (close ? close->text : QString());
    // An empty pair still gets one token, so its row isn't empty.
    if (first == last)
        group->firstRow.Append(NewSpaceToken(factory));
    for (auto it = first; it != last; ++it)
        group->firstRow.Append(*it);
    return group;
}

// Whether the operator at i stands in the structure that BracketOperands makes:
// ( (left) op (right) ), each side a bracket group or one structure token built before.
bool HasOperandStructure(const KZSTokenRow &row, int i, int &l, int &r)
{
    // In "( ( a ) / ( b ) )" the operator is at 4, l becomes 1 and r becomes 7; the outer pair at
    // 0 and 8 must enclose exactly these two sides. The values of l and r mean something only when
    // the result is true.
    r = row.FindMatchingClose(i + 1);
    l = row.KindAt(i - 1) == TK_CLOSE ? row.FindMatchingOpen(i - 1) : -1;
    return r > i && l >= 1 && row.KindAt(l - 1) == TK_OPEN && row.FindMatchingClose(l - 1) == r + 1;
}

} // namespace

void AttachModifiers(KZSTokenRow &row, KZSTokenFactory &factory)
{
    if (row.Count() < 2)
        return;
    // Position 0 is left out because a modifier there has nothing before it to take.
    for (int c = row.Count() - 1; c >= 1; --c) {
        KZSToken *token = row.At(c);
        // This is the position whose rows are visited below and from which the loop goes on. It
        // follows the modifier when the token before it is taken out of the row.
        int examined = c;
        if (token->kind == TK_MODIFIER) {
            const int before = row.KindAt(c - 1);
            if (before == TK_VARIABLE || before == TK_GREEK) {
                token->firstRow.Clear();
                MoveTokens(row, c - 1, c - 1, token->firstRow);
                // Taking the token at c - 1 shifts the modifier down to that place.
                examined = c - 1;
            } else if (token->text == QLatin1String("_") &&
                       (before == TK_NUMBER ||
                        (before == TK_QUOTED && row.TextAt(c - 1) == QLatin1String("."))) &&
                       row.KindAt(c + 1) == TK_NUMBER) {
                // Here the modifier takes the number after it, and the number or point before it
                // stays in the row.
                token->firstRow.Clear();
                MoveTokens(row, c + 1, c + 1, token->firstRow);
                examined = c - 1;
            } else if (before == TK_NUMBER) {
                // Only the last digit belongs under the modifier: "25" becomes the number "2" and
                // a new token "5". A single digit leaves an empty number token behind, so the
                // positions don't change.
                KZSToken *number = row.At(c - 1);
                token->firstRow.Clear();
                KZSToken *digit = factory.CreateToken(TK_NUMBER);
                digit->text = number->text.right(1);
                token->firstRow.Append(digit);
                number->SetText(number->text.left(std::max<qsizetype>(number->text.size() - 1, 0)));
            } else if (before == TK_MODIFIER) {
                token->firstRow.Clear();
                // Of two modifiers in a row, the right one stands over a space, since the left one
                // is not a base for it.
                token->firstRow.Append(NewSpaceToken(factory));
            }
        }
        KZSToken *current = row.At(examined);
        AttachModifiers(current->firstRow, factory);
        AttachModifiers(current->secondRow, factory);
        c = examined;
    }
}

// Looks only at this row and not into the rows of its tokens, so power signs must not have been
// moved into other structures yet. The brackets of an exponent stay visible. "x ^ 2 ^ 3" gives x
// followed by two separate powers, 2 and 3, because the first sign takes just the one token after
// it.
void BuildPowers(KZSTokenRow &root, KZSTokenFactory &factory)
{
    for (int j = root.Count() - 1; j >= 0; --j) {
        if (root.KindAt(j) == TK_POWER)
            TakeOperandAfter(root, j, TK_POWER, false, factory);
    }
}

void BuildSubscripts(KZSTokenRow &row, KZSTokenFactory &factory)
{
    BuildPrefix(row, TK_SUBSCRIPT, false, factory);
}

void BuildSquareRoots(KZSTokenRow &row, KZSTokenFactory &factory)
{
    BuildPrefix(row, TK_SQRT, true, factory);
}

void BuildPrefixOperator(KZSTokenRow &row, int kind, KZSTokenFactory &factory)
{
    BuildPrefix(row, kind, true, factory);
}

void BuildRoots(KZSTokenRow &row, KZSTokenFactory &factory)
{
    for (int i = row.Count() - 1; i >= 0; --i) {
        KZSToken *token = row.At(i);
        BuildRoots(token->firstRow, factory);
        BuildRoots(token->secondRow, factory);
        if (token->kind != TK_ROOT)
            continue;
        // The radicand after the keyword goes into the first row, the bracketed index before it
        // into the second. For "( 3 ) root ( x )" the row shrinks to the one root token.
        KZSToken *root = TakeOperandAfter(row, i, TK_ROOT, true, factory);
        // The loop must go on from the root's new place, or i could point past the end of the
        // shortened row.
        i = TakeGroupBefore(row, i, root->secondRow);
    }
}

void BuildInfixOperator(KZSTokenRow &row, int kind, KZSTokenFactory &factory)
{
    for (int i = row.Count() - 1; i >= 0; --i) {
        KZSToken *token = row.At(i);
        BuildInfixOperator(token->firstRow, kind, factory);
        BuildInfixOperator(token->secondRow, kind, factory);
        if (token->kind != kind)
            continue;
        KZSToken *built = TakeOperandAfter(row, i, kind, true, factory);
        i = TakeGroupBefore(row, i, built->secondRow);
        // The first row holds the operand after the operator and the second row the one before it,
        // the reverse of reading order.
        KZSTokenRow &first = built->firstRow;
        if (first.Count() == 2 && first.KindAt(0) == TK_OPEN && first.KindAt(1) == TK_CLOSE)
            first.Insert(1, NewSpaceToken(factory));
        // A missing left operand is replaced by a space, so the second row is never empty.
        if (built->secondRow.IsEmpty())
            built->secondRow.Append(NewSpaceToken(factory));
    }
}

void BuildBigOperators(KZSTokenRow &row, KZSTokenFactory &factory)
{
    for (KZSToken *token : row) {
        BuildBigOperators(token->firstRow, factory);
        BuildBigOperators(token->secondRow, factory);
    }
    for (int j = row.Count() - 1; j >= 0; --j) {
        KZSToken *token = row.At(j);
        if (token->kind != TK_CODEDRAW2)
            continue;
        // A bracket with empty text is an invisible one from an earlier pass and doesn't enclose
        // limits.
        if (row.KindAt(j + 1) == TK_OPEN && !row.TextAt(j + 1).isEmpty()) {
            // In "sum ( 1 , 5 )" with the sign at 0, close is 5, last is 4 and the separator is
            // found at 3: the lower row gets the 1, the upper row the 5. Without a closing bracket
            // the limits reach to the end of the row.
            const int close = row.FindMatchingClose(j + 1);
            const int last = close >= 0 ? close - 1 : row.Count() - 1;
            int separator = -1;
            // The search runs from the right, so the last separator parts the limits: "i , j , 5"
            // gives the lower limit "i , j" and the upper limit "5".
            for (int p = last; p >= j + 1 && separator < 0; --p) {
                if (row.KindAt(p) == TK_SEPARATOR)
                    separator = p;
            }
            const int lowerEnd = separator >= 0 ? separator - 1 : last;
            token->firstRow.Clear();
            token->secondRow.Clear();
            // Starting at j + 2 leaves out the opening bracket; neither bracket is taken into the
            // limits.
            for (int p = j + 2; p <= lowerEnd; ++p)
                token->firstRow.Append(row.At(p));
            if (separator >= 0) {
                for (int p = separator + 1; p <= last; ++p)
                    token->secondRow.Append(row.At(p));
            }
            KZSTokenRow &lower = token->firstRow;
            const int sign = lower.KindAt(lower.Count() - 1);
            // A sign at the end of the lower limit of "lim" means approach from one side, as in
            // "0+", so it is raised as a power and not set as an operator without a right operand.
            if (token->text == QLatin1String("lim") && (sign == TK_ADD || sign == TK_SUBTRACT)) {
                KZSToken *power = factory.CreateToken(TK_POWER);
                KZSToken *raised = factory.CreateToken(sign);
                if (sign == TK_ADD)
                    raised->text = QStringLiteral("+");
                power->firstRow.Append(raised);
                ReplaceToken(lower, lower.Count() - 1, power);
            }
            BuildBigOperators(token->firstRow, factory);
            BuildBigOperators(token->secondRow, factory);
            // The limits are removed only now, since the loops above read them by their positions
            // in this row.
            row.RemoveRange(j + 1, close >= 0 ? close : last);
        }
        // A box without contents gets a space to enclose.
        if (token->text == QLatin1String("box") && token->firstRow.IsEmpty())
            token->firstRow.Insert(0, NewSpaceToken(factory));
    }
}

void BuildFractions(KZSTokenRow &row, int operatorKind, KZSTokenFactory &factory)
{
    // Any operator kind other than TK_DIVIDE builds a column.
    const int newKind = operatorKind == TK_DIVIDE ? TK_FRACTION : TK_COLUMN;
    for (int i = row.Count() - 1; i >= 0; --i) {
        int l = 0;
        int r = 0;
        if (row.KindAt(i) == operatorKind && HasOperandStructure(row, i, l, r)) {
            KZSToken *built = factory.CreateToken(newKind);
            for (int p = l; p <= i - 1; ++p)
                built->firstRow.Append(row.At(p));
            for (int p = i + 1; p <= r; ++p)
                built->secondRow.Append(row.At(p));
            // The left side lies before i and hasn't been visited by the loop yet, so structures
            // nested in it are built here.
            BuildFractions(built->firstRow, operatorKind, factory);
            BuildFractions(built->secondRow, operatorKind, factory);
            // The outer pair at l - 1 and r + 1 disappears: everything after the outer opening
            // bracket is removed, and the new token takes that bracket's place. Each side keeps
            // its own brackets.
            row.RemoveRange(l, r + 1);
            ReplaceToken(row, l - 1, built);
            i = l - 1;
            continue; // its rows are done: a second visit would double the work per level
        }
        KZSToken *token = row.At(i);
        BuildFractions(token->firstRow, operatorKind, factory);
        BuildFractions(token->secondRow, operatorKind, factory);
    }
}

void BuildBracketGroups(KZSTokenRow &row, KZSTokenFactory &factory)
{
    bool hasOpen = false;
    for (KZSToken *token : row) {
        BuildBracketGroups(token->firstRow, factory);
        BuildBracketGroups(token->secondRow, factory);
        hasOpen = hasOpen || token->kind == TK_OPEN;
    }
    // A row without an opening bracket stays as it is, including any stray closing brackets.
    if (!hasOpen)
        return;

    // One pass with a stack of open brackets pairs each closing bracket with the innermost
    // open one, as repeated scans for the innermost pair would.
    std::vector<KZSToken *> result;
    // Positions in result, not in row: finished groups shorten result, and the positions below
    // them stay valid.
    std::vector<size_t> opens;
    for (KZSToken *token : row) {
        if (token->kind == TK_OPEN) {
            opens.push_back(result.size());
            result.push_back(token);
        } else if (token->kind == TK_CLOSE && !opens.empty()) {
            const size_t open = opens.back();
            opens.pop_back();
            // For "( a ( b ) )" the first closing bracket finds opens at 0 and 2 and folds b;
            // result is then "(", "a" and the group. The second one folds those into the outer
            // group. The group has to be made before the resize, which drops the tokens it is made
            // from.
            KZSToken *group = NewBracketGroup(result[open], token, result.cbegin() + open + 1,
                                              result.cend(), factory);
            result.resize(open);
            result.push_back(group);
        } else {
            result.push_back(token);
        }
    }
    // Brackets never closed reach to the end of the row. The innermost is folded first, so it
    // becomes a member of the next one out.
    while (!opens.empty()) {
        const size_t open = opens.back();
        opens.pop_back();
        KZSToken *group = NewBracketGroup(result[open], nullptr, result.cbegin() + open + 1,
                                          result.cend(), factory);
        result.resize(open);
        result.push_back(group);
    }
    row.Assign(std::move(result));
}

void CollectMatrices(KZSTokenRow &row, int minimum, KZSTokenFactory &factory)
{
    // 0 lets a single column become a matrix; 1 asks for at least one more token in the run.
    minimum = std::clamp(minimum, 0, 1);
    for (int i = 0; i < row.Count(); ++i) {
        KZSToken *token = row.At(i);
        CollectMatrices(token->firstRow, minimum, factory);
        CollectMatrices(token->secondRow, minimum, factory);
        if (token->kind != TK_COLUMN)
            continue;

        int e = i;
        // Spaces between columns belong to the run, and any other token ends it.
        while (KindIn(row.KindAt(e + 1), {TK_COLUMN, TK_SPACE, TK_NOSPACE}))
            ++e;
        int height = 0;
        int columns = 0;
        for (int p = i; p <= e; ++p) {
            // The deepest column sets the number of rows for the whole matrix.
            height = std::max(height, KZSTokenRow::ColumnDepth(row.At(p)));
            columns += row.KindAt(p) == TK_COLUMN;
        }
        if (e - i < minimum)
            continue;
        // Layout has room for kMaxMatrixSize rows and columns: a larger run stays columns,
        // all of it.
        if (height > kMaxMatrixSize || columns > kMaxMatrixSize) {
            // Skipping the whole run keeps the next column from starting a shorter run that might
            // fit the limit.
            i = e;
            continue;
        }

        KZSToken *matrix = factory.CreateToken(TK_MATRIX);
        for (int p = i; p <= e; ++p) {
            KZSToken *member = row.At(p);
            if (member->kind != TK_COLUMN) {
                // Spaces go into the same row as the cells, at their place between the columns.
                matrix->firstRow.Append(member);
                continue;
            }
            const int depth = KZSTokenRow::ColumnDepth(member);
            // A missing entry (a column with an empty row) is an empty cell, so that the
            // cells stay column after column.
            for (int n = 0; n < height; ++n) {
                // Columns of depth 3 and 2 give height 3 and six cells: three from the first, two
                // from the second and one empty. A reader can thus find a column's cells by
                // counting height cells at a time, spaces aside.
                KZSToken *entry = n < depth ? KZSTokenRow::ColumnEntry(member, n) : nullptr;
                matrix->firstRow.Append(entry ? entry : factory.CreateToken(TK_BRACKETS));
            }
        }
        // The members are already in the matrix. For a run of one column the range i + 1 to i is
        // empty, and only the replacement changes the row.
        row.RemoveRange(i + 1, e);
        ReplaceToken(row, i, matrix);
    }
}
