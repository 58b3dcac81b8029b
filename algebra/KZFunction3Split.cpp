// Cutting a definition text into classified pieces.

#include "algebra/KZFunction3.h"

#include "algebra/KZFunctionText.h"
#include "core/KZLocaleSeparators.h"
#include "platform/KZString.h"

namespace {

// The bracket walks in AddItems only ask whether a character opens or closes, never whether the
// two shapes match. That is what lets a half-open interval such as [1, 2) come out as one group.
bool IsOpening(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('<');
}

bool IsClosing(QChar c)
{
    return c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('>');
}

// The kind of a bracket group by its first and last characters; later rules win.
int GroupKind(const QString &group)
{
    // The group must not be empty, since both its ends are read. [1, 2) and (1, 2] are domains,
    // (1, 2) stays undecided between interval and point, and <1, 2] meets no rule and remains
    // confused.
    const QChar first = group.front();
    const QChar last = group.back();
    int kind = KZFB_CONFUSED;
    if (first == QLatin1Char('<') && last == QLatin1Char('>'))
        kind = KZFB_VECTOR;
    if ((first == QLatin1Char('[') && last != QLatin1Char('>') && last != QLatin1Char('}')) ||
        (last == QLatin1Char(']') && first != QLatin1Char('<') && first != QLatin1Char('{')))
        kind = KZFB_DOMAIN;
    if (first == QLatin1Char('(') && last == QLatin1Char(')'))
        kind = KZFB_DOMAIN_OR_POINT;
    return kind;
}

// Cuts one piece into the bracket groups around its item separators and the text between.
void AddItems(const QString &piece, QChar itemSeparator, KZFunctionBitList &items)
{
    // With a comma as item separator, (1,2)+(3,4) gives the group (1,2) and leaves +(3,4); the
    // second pass finds the prefix + and the group (3,4), and nothing remains. A piece without the
    // separator skips the loop and becomes a single KZFB_OTHER bit.
    QString t = piece;
    for (qsizetype p = t.indexOf(itemSeparator); p >= 0; p = t.indexOf(itemSeparator)) {
        qsizetype start = 0;
        // The walk to the left starts one level deep, inside the bracket it looks for. In
        // f(g(1),2) the inner brackets raise the depth to 2 and lower it to 1, and the outer one
        // brings it to 0, so the group starts at index 1.
        for (qsizetype i = p - 1, depth = 1; i >= 0; --i) {
            depth += IsClosing(t[i]) ? 1 : IsOpening(t[i]) ? -1 : 0;
            if (depth == 0) {
                start = i;
                break;
            }
        }
        // Where no bracket encloses the separator, start and end keep the limits of the whole
        // text. A bare 1,2 is thus one group, which GroupKind calls confused.
        qsizetype end = t.size() - 1;
        for (qsizetype i = p + 1, depth = 1; i < t.size(); ++i) {
            depth += IsOpening(t[i]) ? 1 : IsClosing(t[i]) ? -1 : 0;
            if (depth == 0) {
                end = i;
                break;
            }
        }
        const QString prefix = t.left(start).trimmed();
        const bool operation = prefix == QLatin1String("+") || prefix == QLatin1String("-") ||
                               prefix == QLatin1String("*");
        // A group at the very start has an empty prefix, which AddBit drops.
        items.AddBit(prefix, prefix, operation ? KZFB_OPERATION : KZFB_OTHER);
        const QString group = t.mid(start, end - start + 1).trimmed();
        items.AddBit(group, group, GroupKind(group));
        // The cut lies at or behind the separator just handled, so the text shrinks in each pass
        // and the loop ends. Further separators of the same group go with it: (1,2,3) is one bit.
        t = t.mid(end + 1);
    }
    const QString rest = t.trimmed();
    items.AddBit(rest, rest, KZFB_OTHER);
}

// Replaces the bits of a list and keeps its kind, error text and flags.
void ReplaceBits(KZFunctionBitList &list, const KZFunctionBitList &bitsFrom)
{
    list.RemoveAll();
    for (int i = 0; i < bitsFrom.count(); ++i)
        list.AddBit(bitsFrom.at(i).text, bitsFrom.at(i).secondText, bitsFrom.at(i).kind);
}

} // namespace

void KZFunction3::SplitDefinition()
{
    KZLocaleSeparators separators;
    separators.ReadListSeparator();
    // The two separators must differ, or intervals would be torn apart as pieces. With a comma in
    // lists the text reads x^2;[0,3], with a semicolon x^2:[0;3].
    const QChar pieceSeparator =
        separators.listSeparator == QLatin1Char(';') ? QLatin1Char(':') : QLatin1Char(';');
    const QChar itemSeparator = separators.listSeparator;
    bits.RemoveAll();

    for (const QString &piece : data.definitionText.split(pieceSeparator))
        bits.AddBit(piece, piece, KZFB_UNCLASSIFIED);

    // The items need a list of their own because the loop still reads the pieces from bits.
    KZFunctionBitList items;
    for (int i = 0; i < bits.count(); ++i)
        AddItems(bits.at(i).text, itemSeparator, items);
    // The fresh list's state replaces the previous definition's kind and error.
    bits.CopyFrom(items);

    const int operations = bits.CountOfKind(KZFB_OPERATION);
    const int domains = bits.CountOfKind(KZFB_DOMAIN);
    const int vectors = bits.CountOfKind(KZFB_VECTOR);
    const int domainsOrPoints = bits.CountOfKind(KZFB_DOMAIN_OR_POINT);
    const int confused = bits.CountOfKind(KZFB_CONFUSED);
    const int others = bits.CountOfKind(KZFB_OTHER);

    // Reporting a problem does not end the split, and the kind assigned last stands. The branch
    // for a single function therefore sets KZFK_IMPLICIT before keepDomains can report an invalid
    // domain.
    const auto problem = [this](int stringId) {
        bits.kind = KZFK_INVALID;
        bits.errorText = KZString(stringId);
    };
    if (domains > 1 || confused > 0 || others > 3 ||
        ((vectors > 0 || operations > 0) && (others > 0 || domains > 0)))
        problem(kzIDS_CANNOT_INTERPRET);

    // The result is gathered apart from bits, because keepDomains still searches bits by the kinds
    // found while cutting.
    KZFunctionBitList classified;
    const auto executable = [&classified](const KZFunctionBit &bit, int kind, bool expandMinus) {
        classified.Add(
            KZFunctionBit(FunctionTextOf(bit.secondText, expandMinus), bit.secondText, kind));
    };
    const auto isDomain = [this](const KZFunctionBit &bit) {
        return ParseDomainText(bit.text).valid;
    };
    const auto asDomain = [&classified](const KZFunctionBit &bit) {
        classified.Add(KZFunctionBit(bit.text, bit.secondText, KZFB_DOMAIN));
    };
    // The first domain bit, and then the first interval-or-point bit, each parsed and kept.
    const auto keepDomains = [&]() {
        if (domains > 0) {
            const KZFunctionBit domain = bits.GetBitOfKind(KZFB_DOMAIN, 1);
            if (!isDomain(domain))
                problem(kzIDS_INVALID_DOMAIN);
            classified.Add(domain);
        }
        if (domainsOrPoints > 0) {
            const KZFunctionBit interval = bits.GetBitOfKind(KZFB_DOMAIN_OR_POINT, 1);
            if (isDomain(interval)) {
                asDomain(interval);
            } else {
                // The refused bit is handed back rather than added, since one caller keeps it as a
                // domain and the other with its own kind. Callers recognise it by its kind; the
                // empty bit returned otherwise is KZFB_UNCLASSIFIED.
                problem(kzIDS_INVALID_DOMAIN);
                return interval;
            }
        }
        return KZFunctionBit();
    };

    bool classifiedAll = false;
    const KZFunctionBit other1 = bits.GetBitOfKind(KZFB_OTHER, 1);
    const KZFunctionBit other2 = bits.GetBitOfKind(KZFB_OTHER, 2);
    const KZFunctionBit other3 = bits.GetBitOfKind(KZFB_OTHER, 3);
    if (others == 1 && domainsOrPoints + domains <= 1 && operations + confused + vectors == 0) {
        bits.kind = KZFK_IMPLICIT;
        // A lone p is a marker and not a function. The bits then stay as cut, and (1,2);p ends as
        // KZFK_POINTS_MARKED further down.
        if (other1.secondText != QLatin1String("p") && other1.secondText != QLatin1String("P")) {
            classifiedAll = true;
            executable(other1, KZFB_EXECUTE1, false);
            // A point that is no interval still counts as the domain piece here.
            const KZFunctionBit rejected = keepDomains();
            if (rejected.kind == KZFB_DOMAIN_OR_POINT)
                asDomain(rejected);
        }
    } else if (others == 2 && domainsOrPoints + domains == 0) {
        bits.kind = KZFK_IMPLICIT;
        classifiedAll = true;
        executable(other1, KZFB_EXECUTE1, true);
        // Without brackets only parsing tells a domain from a second function: if the second piece
        // reads as a domain the definition stays implicit, otherwise the two form a parametric
        // pair.
        if (isDomain(other2)) {
            asDomain(other2);
        } else {
            executable(other2, KZFB_EXECUTE2, true);
            bits.kind = KZFK_PARAMETRIC;
        }
    } else if (others == 2 && domainsOrPoints + domains == 1) {
        // For cos(t);sin(t);[0,6] the bracketed piece is the domain, so the other two must both be
        // functions. They become KZFB_EXECUTE1 and KZFB_EXECUTE2, followed by the domain.
        bits.kind = KZFK_IMPLICIT;
        classifiedAll = true;
        executable(other1, KZFB_EXECUTE1, true);
        if (!isDomain(other2)) {
            executable(other2, KZFB_EXECUTE2, true);
            bits.kind = KZFK_PARAMETRIC;
        } else {
            problem(kzIDS_TOO_MANY_DOMAINS);
            classified.Add(other2);
        }
        const KZFunctionBit rejected = keepDomains();
        if (rejected.kind == KZFB_DOMAIN_OR_POINT)
            classified.Add(rejected);
    } else if (others == 3 && domainsOrPoints + domains == 0) {
        bits.kind = KZFK_IMPLICIT;
        classifiedAll = true;
        bool domainFound = false;
        if (isDomain(other1)) {
            asDomain(other1);
            domainFound = true;
        } else {
            executable(other1, KZFB_EXECUTE1, true);
        }
        if (isDomain(other2)) {
            if (!domainFound) {
                asDomain(other2);
                domainFound = true;
            } else {
                problem(kzIDS_TOO_MANY_DOMAINS);
                classified.Add(other2);
            }
        } else {
            // The slot depends on where the domain stood. After a leading domain this piece is the
            // first function of the pair and the third piece the second; after a leading function
            // it is already the second.
            executable(other2, domainFound ? KZFB_EXECUTE1 : KZFB_EXECUTE2, true);
            bits.kind = KZFK_PARAMETRIC;
        }
        const bool thirdIsDomain = isDomain(other3);
        if (!domainFound) {
            asDomain(other3);
        } else if (!thirdIsDomain) {
            executable(other3, KZFB_EXECUTE2, true);
            bits.kind = KZFK_PARAMETRIC;
        } else {
            problem(kzIDS_TOO_MANY_DOMAINS);
            classified.Add(other3);
        }
    }

    // Point lists such as (1,2)+(3,4) have no KZFB_OTHER bit and so took none of the branches
    // above; they get their kind here and keep their bits as cut.
    if (domainsOrPoints > 0 || operations > 0 || vectors > 0) {
        if (confused + others + domains == 0)
            bits.kind = KZFK_POINTS;
        if (others == 1 && confused + domains == 0 && other1.text.toUpper() == QLatin1String("P"))
            bits.kind = KZFK_POINTS_MARKED;
    }

    // Only the bits are taken over. Copying the whole list would replace the kind and error text
    // just set with those of the fresh list.
    if (classifiedAll)
        ReplaceBits(bits, classified);
}
