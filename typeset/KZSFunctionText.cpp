/*
 * Turns a token tree into linear text by recursion between two overloads: the row version joins
 * its tokens and inserts products, and the token version writes one token around the texts of its
 * two rows. EquationFunctionText starts this at the root, then rewrites the finished string for
 * trigonometric powers and logarithm bases, and expands minus signs last. Those rewrites work on
 * characters and find their groups with FindClosingParenthesis, so they depend on the exact
 * brackets and "*" that the recursion writes.
 */
#include "typeset/KZSFunctionText.h"

#include "typeset/KZSRowEdits.h"
#include "typeset/KZSToken.h"
#include "typeset/KZSTokenRow.h"

#include "core/KZLocaleSeparators.h"

namespace {

bool MultipliesWith(int previous, int kind)
{
    // A power may be followed by a product but never starts one, since its "^" must directly
    // follow its base: x, power 2, y gives x^(2)*y.
    if (KindIn(previous, {TK_NUMBER, TK_VARIABLE, TK_BRACKETS, TK_GREEK, TK_POWER}))
        return KindIn(kind, {TK_NUMBER, TK_VARIABLE, TK_BRACKETS, TK_GREEK});
    // After a fraction, a product is written before a variable or Greek letter, but not before a
    // number or bracket.
    return previous == TK_FRACTION && KindIn(kind, {TK_VARIABLE, TK_GREEK});
}

QString ListSeparator()
{
    KZLocaleSeparators separators;
    separators.ReadListSeparator();
    // A null character would otherwise end up inside the text, so a missing separator gives an
    // empty string.
    return separators.listSeparator.isNull() ? QString() : QString(separators.listSeparator);
}

QString BracketsText(const KZSToken &token, const QString &first)
{
    // The token's text names the bracket pair, opening and closing side around a comma. Pairs not
    // tested here become round brackets, and the outer brackets keep a call together as one
    // factor.
    if (token.text == QLatin1String("|,|") || token.text == QLatin1String("|[,]|"))
        return QLatin1String("(abs(") + first + QLatin1String("))");
    if (token.text == QLatin1String("[|,|]"))
        return QLatin1String("(gint(") + first + QLatin1String("))");
    return QLatin1Char('(') + first + QLatin1Char(')');
}

// permutation(n,r) and combination(n,r): the second row is n, the first r.
QString SelectionText(const char *name, const KZSToken &token, const QString &first,
                      const QString &second)
{
    QString text = QLatin1String(name);
    // Without a second row the bare name is written, even if the first row has content.
    if (!token.secondRow.IsEmpty()) {
        text += QLatin1Char('(') + second;
        if (!token.firstRow.IsEmpty())
            text += QLatin1Char(',') + first;
        text += QLatin1Char(')');
    }
    return text;
}

// (sin^(n)*(x)) becomes ((sin(x))^(n)) for sin, cos, tan, cot, sec and cosec.
void MoveTrigPowers(QString &s)
{
    static const char *const kNames[] = {"(sin^(", "(cos^(", "(tan^(",
                                         "(cot^(", "(sec^(", "(cosec^("};
    for (int i = 0; i < s.size(); ++i) {
        int p = -1;
        for (const char *name : kNames) {
            const QLatin1String prefix(name);
            if (QStringView(s).mid(i).startsWith(prefix)) {
                // The index of "^": the prefix ends in "^(", so it is two characters back from the
                // prefix's end.
                p = i + int(prefix.size()) - 2;
                break;
            }
        }
        if (p < 0 || FindClosingParenthesis(s, i) < 0)
            continue;
        const int e = FindClosingParenthesis(s, p + 1);
        if (e < 0)
            continue;
        // Skips the ")" of the exponent and the "*" that the row rule puts between a power and a
        // bracket.
        const int r = FindClosingParenthesis(s, e + 2);
        if (r < 0)
            continue;
        // For (sin^(2)*(x)), p is 4, e is 7 and r is 11, and the pieces join to ((sin(x))^(2)).
        // The scan then goes on inside the rewritten text, so powers nested in the argument are
        // handled too.
        s = s.left(i) + QLatin1Char('(') + s.mid(i, p - i) + s.mid(e + 2, r - (e + 2)) +
            QLatin1String("))") + s.mid(p, e - p) + s.mid(r);
    }
}

// (log\(b)(x)) becomes (log(x))/(log(b)).
void ExpandLogBases(QString &s)
{
    const QLatin1String prefix("(log\\(");
    for (int i = 0; i < s.size(); ++i) {
        if (!QStringView(s).mid(i).startsWith(prefix) || FindClosingParenthesis(s, i) < 0)
            continue;
        // The index of the backslash; the base's opening bracket comes right after it.
        const int k = i + 4;
        const int e = FindClosingParenthesis(s, k + 1);
        if (e < 0)
            continue;
        // Where the subscript pass is off, the base stays a bracket group beside its empty
        // marker and the row rule writes "*" before the argument: (log\(b)*(x)).
        const int argument = e + 1 < s.size() && s[e + 1] == QLatin1Char('*') ? e + 2 : e + 1;
        const int r = FindClosingParenthesis(s, argument);
        if (r < 0)
            continue;
        // For (log\(2)(x)), k is 4, e is 7 and r is 10, giving (log(x))/(log(2)). The closing
        // brackets of the original group now close the denominator.
        s = s.left(i) + s.mid(i, k - i) + s.mid(argument, r - argument) +
            QLatin1String("))/(log(") + s.mid(k + 2, e - (k + 2)) + s.mid(r);
    }
}

} // namespace

int FindClosingParenthesis(const QString &text, int i)
{
    if (i < 0 || i >= text.size())
        return -1;
    if (text[i] != QLatin1Char('('))
        return i;
    // Counts nesting from i: in "(a(b)c)" the bracket at 0 matches position 6 and the one at 2
    // matches position 4.
    int depth = 0;
    for (int j = i; j < text.size(); ++j) {
        if (text[j] == QLatin1Char('('))
            ++depth;
        else if (text[j] == QLatin1Char(')') && --depth == 0)
            return j;
    }
    return -1;
}

QString EquationFunctionText(const KZSTokenRow &root, bool expandMinus)
{
    QString s = ToFunctionText(root, true);
    MoveTrigPowers(s);
    ExpandLogBases(s);
    // Runs after the rewrites and does not rescan what it inserts, so each original "-" is
    // expanded once: "-x" becomes "-1*x".
    if (expandMinus)
        s.replace(QLatin1Char('-'), QLatin1String("-1*"));
    return s;
}

QString ToFunctionText(const KZSTokenRow &row, bool topLevel)
{
    QString text;
    // A kind that never multiplies, so no "*" precedes the first token.
    int previous = TK_ERROR;
    for (const KZSToken *token : row) {
        // Spaces are skipped before previous is updated, so x, space, y still gives x*y.
        if (KindIn(token->kind, {TK_SPACE, TK_NOSPACE}))
            continue;
        if (MultipliesWith(previous, token->kind))
            text += QLatin1Char('*');
        text += ToFunctionText(*token, topLevel);
        previous = token->kind;
    }
    return text;
}

QString ToFunctionText(const KZSToken &token, bool topLevel)
{
    // Nested rows are never top level, whatever the token itself is; the flag matters for spaced
    // symbols and quoted text.
    const QString first = ToFunctionText(token.firstRow, false);
    const QString second = ToFunctionText(token.secondRow, false);
    switch (token.kind) {
    // These kinds write nothing, yet a tab, matrix or delta still becomes the row's previous
    // token, so its neighbours are not joined by "*".
    case TK_ERROR:
    case TK_SPACE:
    case TK_NOSPACE:
    case TK_TAB:
    case TK_MATRIX:
    case TK_DELTA:
        return QString();
    case TK_NUMBER:
    case TK_FUNCTION:
    case TK_UNIT:
    case TK_RAW:
    case TK_VARIABLE:
    case TK_ABVECTOR:
    case TK_LCVECTOR:
    case TK_IVRIGHT:
    case TK_IVLEFT:
    case TK_IVBOTH:
    case TK_WHOLENUMBER:
        return token.text;
    case TK_POWER:
        return QLatin1Char('^') + first;
    case TK_ARCSINCOSTAN:
        return QLatin1Char('a') + token.text.left(3);
    case TK_SQRT:
        return QLatin1String("sqrt") + first;
    case TK_ROOT: {
        // An absent or empty index means a square root: (x) gives (x)^((1)/(2)), and with index
        // (3) it gives (x)^((1)/(3)).
        const QString index =
            second.isEmpty() || second == QLatin1String("()") ? QStringLiteral("(2)") : second;
        return first + QLatin1String("^((1)/") + index + QLatin1Char(')');
    }
    case TK_ROOTBASE:
        return QStringLiteral("TK_ROOTBASE");
    case TK_CODEDRAW2: {
        QString text = token.text;
        if (!token.firstRow.IsEmpty()) {
            text += QLatin1Char('(') + first;
            // A limit drops its second row and keeps the first as its sole argument.
            if (!token.secondRow.IsEmpty() && token.text != QLatin1String("lim"))
                text += QLatin1Char(',') + second;
            text += QLatin1Char(')');
        }
        return text;
    }
    case TK_SEPARATOR:
        return ListSeparator();
    case TK_SYMBOL:
    case TK_DEGREE:
    case TK_WDSYMBOL:
    case TK_UNBOLDSYMBOL:
        return token.altText;
    case TK_SPACEDSYMBOL:
        return topLevel ? token.text : token.altText;
    case TK_GREEK:
        return token.text == QLatin1String("p") ? QString(kFunctionTextPi) : token.text;
    case TK_MODIFIER:
        return QStringLiteral("TK_MODIFIER");
    case TK_ADD:
        return QStringLiteral("+");
    case TK_SUBTRACT:
        return QStringLiteral("-");
    case TK_DIVIDE:
        return QStringLiteral("/");
    case TK_MULTIPLY:
        return QStringLiteral("*");
    case TK_QUOTED:
        // Quoted text in the root row is left out, while inside another token it is kept with its
        // quotes.
        return topLevel ? QString() : QLatin1Char('"') + token.text + QLatin1Char('"');
    case TK_OPEN:
    case TK_OPENLOGICAL:
        return QStringLiteral("(");
    case TK_CLOSE:
    case TK_CLOSELOGICAL:
        return QStringLiteral(")");
    case TK_SUBSCRIPT:
        return QLatin1Char('\\') + first;
    case TK_EQUAL:
        return QStringLiteral("=");
    case TK_GREATER:
        return QStringLiteral(">");
    case TK_LESS:
        return QStringLiteral("<");
    case TK_ABS:
        return QStringLiteral("|");
    case TK_BRACKETS:
        return BracketsText(token, first);
    case TK_FRACTION:
    case TK_SMALLFRACTION:
        // With an empty numerator the whole fraction disappears, denominator included.
        if (token.firstRow.IsEmpty())
            return QString();
        return QLatin1Char('(') + first + QLatin1Char('/') + second + QLatin1Char(')');
    case TK_COLUMN:
        return QLatin1Char('(') + first + QLatin1Char(')');
    case TK_PARAMETER:
        return first;
    case TK_ARC:
        return QLatin1String("arc") + first;
    case TK_LONGDIV:
        return first + QLatin1Char('/') + second;
    case TK_PERMUTATION:
        return SelectionText("permutation", token, first, second);
    case TK_COMBINATION:
        return SelectionText("combination", token, first, second);
    default:
        // A kind without a case leaves this word in the text rather than vanishing.
        return QStringLiteral("TK_CONFUSED");
    }
}
