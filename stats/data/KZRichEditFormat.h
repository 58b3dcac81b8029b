#pragma once

#include <QString>

class QTextCharFormat;
class QTextDocument;

// The markup of the statistics results pane. Texts are built as one plain string in which
// runs needing another character format are wrapped as "#D" (subscript), "#U" (superscript),
// "#C" (Symbol face) or "#L" (small) ... "~"; ApplyMarkup then removes the markers from a
// document holding that string and formats the runs. Every run is derived from the document's
// default font, never from its neighbours, so formats do not combine and runs do not nest.
class KZRichEditFormat
{
public:
    static QString Subscript(const QString &text) { return Wrap(u'D', text); }
    static QString Superscript(const QString &text) { return Wrap(u'U', text); }
    static QString SymbolText(const QString &text) { return Wrap(u'C', text); }
    static QString SmallText(const QString &text) { return Wrap(u'L', text); }
    // One character of the Symbol font by its 8-bit code (163 is the less-or-equal sign).
    static QString SymbolChar(unsigned char code);
    // User text (a column title) escaped so that its "#" and "~" show as typed: "##" and "#~".
    static QString Literal(const QString &text);

    // Removes every marker and "~" from the document's text and formats the runs. A marker
    // without a closing "~" formats to the end of the text; an unknown marker leaves its run
    // in the base format; a final "#" is dropped. Symbol runs are stored, in the base face,
    // as the Unicode characters the Symbol font shows (σ, Σ, ≤, ...), so that copied text
    // stays readable.
    static void ApplyMarkup(QTextDocument &document);

    // A run's height and baseline offset in twips as ApplyMarkup set them (positive raises).
    static int HeightTwips(const QTextCharFormat &format);
    static int OffsetTwips(const QTextCharFormat &format);

private:
    static QString Wrap(char16_t kind, const QString &text);
};
