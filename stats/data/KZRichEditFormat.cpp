#include "stats/data/KZRichEditFormat.h"

#include <QTextCursor>
#include <QTextDocument>

#include <cmath>
#include <vector>

namespace {

constexpr int kOffsetProperty = QTextFormat::UserProperty + 1;

enum class RunKind { None, Subscript, Superscript, Symbol, Small };

struct Run
{
    qsizetype start;
    qsizetype end;
    RunKind kind;
};

RunKind KindOfMarker(QChar letter)
{
    switch (letter.unicode()) {
    case u'D':
        return RunKind::Subscript;
    case u'U':
        return RunKind::Superscript;
    case u'C':
        return RunKind::Symbol;
    case u'L':
        return RunKind::Small;
    default:
        return RunKind::None;
    }
}

// The Symbol font's letters as the Unicode characters it draws.
QChar FromSymbolFont(QChar c)
{
    static const char16_t kUpper[26] = {u'Α', u'Β', u'Χ', u'Δ', u'Ε', u'Φ', u'Γ', u'Η', u'Ι',
                                        u'ϑ', u'Κ', u'Λ', u'Μ', u'Ν', u'Ο', u'Π', u'Θ', u'Ρ',
                                        u'Σ', u'Τ', u'Υ', u'ς', u'Ω', u'Ξ', u'Ψ', u'Ζ'};
    static const char16_t kLower[26] = {u'α', u'β', u'χ', u'δ', u'ε', u'φ', u'γ', u'η', u'ι',
                                        u'ϕ', u'κ', u'λ', u'μ', u'ν', u'ο', u'π', u'θ', u'ρ',
                                        u'σ', u'τ', u'υ', u'ϖ', u'ω', u'ξ', u'ψ', u'ζ'};
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return QChar(kUpper[u - u'A']);
    if (u >= u'a' && u <= u'z')
        return QChar(kLower[u - u'a']);
    switch (u) {
    case 0xA3:
        return QChar(u'≤');
    case 0xB3:
        return QChar(u'≥');
    case 0xB9:
        return QChar(u'≠');
    case 0xB1:
        return QChar(u'±');
    default:
        return c;
    }
}

// One forward pass over the marked-up text: the text without markers and the runs in it.
// Inside and outside runs "##" and "#~" stand for a literal "#" and "~"; a "~" outside any
// run and a "#" followed by another letter inside a run are kept as text.
QString Parse(const QString &marked, std::vector<Run> &runs)
{
    QString plain;
    plain.reserve(marked.size());
    bool inRun = false;
    for (qsizetype i = 0; i < marked.size(); ++i) {
        const QChar c = marked[i];
        if (c == u'#') {
            if (i + 1 == marked.size())
                break;
            const QChar next = marked[++i];
            if (next == u'#' || next == u'~') {
                plain += next;
            } else if (inRun) {
                plain += c;
                plain += next;
            } else {
                runs.push_back({plain.size(), -1, KindOfMarker(next)});
                inRun = true;
            }
        } else if (c == u'~' && inRun) {
            runs.back().end = plain.size();
            inRun = false;
        } else {
            plain += c;
        }
    }
    if (inRun)
        runs.back().end = plain.size();
    return plain;
}

int Twips(double height, double factor)
{
    return int(std::trunc(height * factor));
}

QTextCharFormat FormatOfRun(RunKind kind, const QFont &base, int baseHeight)
{
    int height = baseHeight;
    int offset = 0;
    QString face = base.family();
    switch (kind) {
    case RunKind::Subscript:
        offset = Twips(baseHeight, -0.2);
        height = Twips(baseHeight, 0.65);
        break;
    case RunKind::Superscript:
        offset = Twips(baseHeight, 0.45);
        height = Twips(baseHeight, 0.65);
        break;
    case RunKind::Symbol:
        // The run already holds the Unicode letters the Symbol font would draw; the Symbol
        // face of Linux desktops has no glyphs at those code points.
        height = Twips(baseHeight, 1.2);
        break;
    case RunKind::Small:
        height = Twips(baseHeight, 0.75);
        break;
    case RunKind::None:
        break;
    }
    QTextCharFormat format;
    format.setFontFamilies({face});
    format.setFontPointSize(height / 20.0);
    format.setProperty(kOffsetProperty, offset);
    // Qt takes the baseline shift as a percentage of the run's own height.
    format.setBaselineOffset(height > 0 ? 100.0 * offset / height : 0.0);
    return format;
}

} // namespace

QString KZRichEditFormat::Wrap(char16_t kind, const QString &text)
{
    return QStringLiteral("#") + QChar(kind) + text + u'~';
}

QString KZRichEditFormat::SymbolChar(unsigned char code)
{
    return Wrap(u'C', QString(QChar(code)));
}

QString KZRichEditFormat::Literal(const QString &text)
{
    QString escaped = text;
    escaped.replace(u'#', QLatin1String("##"));
    return escaped.replace(u'~', QLatin1String("#~"));
}

void KZRichEditFormat::ApplyMarkup(QTextDocument &document)
{
    const QFont base = document.defaultFont();
    const int baseHeight = int(std::lround(base.pointSizeF() * 20));
    std::vector<Run> runs;
    QString plain = Parse(document.toPlainText(), runs);
    for (const Run &run : runs)
        if (run.kind == RunKind::Symbol)
            for (qsizetype i = run.start; i < run.end; ++i)
                plain[i] = FromSymbolFont(plain[i]);

    // Written afresh piece by piece: formatting runs of text already laid out costs a
    // relayout each.
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    qsizetype done = 0;
    for (const Run &run : runs) {
        cursor.insertText(plain.mid(done, run.start - done), QTextCharFormat());
        cursor.insertText(plain.mid(run.start, run.end - run.start),
                          FormatOfRun(run.kind, base, baseHeight));
        done = run.end;
    }
    cursor.insertText(plain.mid(done), QTextCharFormat());
    cursor.endEditBlock();
}

int KZRichEditFormat::HeightTwips(const QTextCharFormat &format)
{
    return int(std::lround(format.fontPointSize() * 20));
}

int KZRichEditFormat::OffsetTwips(const QTextCharFormat &format)
{
    return format.property(kOffsetProperty).toInt();
}
