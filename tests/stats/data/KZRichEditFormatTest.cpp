/*
 * Checks the small markup in which "#", a letter and a closing "~" format a run of text. The
 * wrapper functions build marked strings, and Apply puts such a string into a QTextDocument, lets
 * ApplyMarkup strip the markers and set character formats, then hands back the plain text along
 * with the document. FormatAt reads one character's format so that the tests can compare its
 * height, offset and face with figures derived from the base point size.
 */
#include "stats/data/KZRichEditFormat.h"

#include <gtest/gtest.h>

#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace {

using F = KZRichEditFormat;

struct Applied
{
    QString text;
    std::unique_ptr<QTextDocument> document;
};

Applied Apply(const QString &marked, double pointSize = 10)
{
    // The QFont constructor takes only a whole point size, so the real size, such as 9.5, is set
    // afterwards through setPointSizeF. The default font must be in place before ApplyMarkup,
    // because run heights derive from it.
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(QFont(QStringLiteral("Arial"), 1));
    QFont font = document->defaultFont();
    font.setPointSizeF(pointSize);
    document->setDefaultFont(font);
    document->setPlainText(marked);
    F::ApplyMarkup(*document);
    // A braced list is evaluated from left to right, so the text is read before the pointer is
    // moved away.
    return {document->toPlainText(), std::move(document)};
}

// The format of the character at position.
QTextCharFormat FormatAt(const QTextDocument &document, int position)
{
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    // QTextCursor::charFormat describes the character before the cursor, hence the step past the
    // wanted one.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

struct RunFormat
{
    // Counts characters in the shown text, after the markers are gone.
    int position;
    int height; // 0: untouched by the markup
    int offset;
    const char *face;
};

struct MarkupCase
{
    const char *marked;
    double pointSize;
    const char16_t *shown;
    std::vector<RunFormat> runs;
};

} // namespace

TEST(KZRichEditFormat, WrapsTextInMarkers)
{
    EXPECT_EQ(F::Subscript("AB"), "#DAB~");
    EXPECT_EQ(F::Superscript("2"), "#U2~");
    EXPECT_EQ(F::SymbolText("s"), "#Cs~");
    EXPECT_EQ(F::SmallText(" (x)\r\n"), "#L (x)\r\n~");
    EXPECT_EQ(F::SymbolChar(163), QString::fromUtf16(u"#C\u00a3~"));
}

TEST(KZRichEditFormat, FormatsEachRunFromTheBaseFormat)
{
    // Heights and offsets are in twips, 20 to a point. At 10 points the base is 200, so a
    // subscript gets 130 (65%) and -40 (20% down); at 9.5 points the base is 190, and 123.5 is cut
    // to 123. An unknown letter such as X or 5 is still swallowed and sets the base height
    // explicitly.
    const std::vector<MarkupCase> cases = {
        {"x#D1~ y", 10, u"x1 y", {{0, 0, 0, ""}, {1, 130, -40, "Arial"}, {2, 0, 0, ""}}},
        {"a#U2~", 10, u"a2", {{1, 130, 90, "Arial"}}},
        {"#C~", 10, u"", {}},
        {"#Cs~", 10, u"σ", {{0, 240, 0, "Arial"}}},
        {"#L (c)\n~", 10, u" (c)\n", {{0, 150, 0, "Arial"}, {3, 150, 0, "Arial"}}},
        {"#D1~", 9.5, u"1", {{0, 123, -38, "Arial"}}},
        {"#Xab~c", 10, u"abc", {{0, 200, 0, "Arial"}, {2, 0, 0, ""}}},
        {"#5 total~", 10, u" total", {{0, 200, 0, "Arial"}}},
        {"#Da~#Ub~", 10, u"ab", {{0, 130, -40, "Arial"}, {1, 130, 90, "Arial"}}},
        {"#CS~ #C\u00a3~", 10, u"Σ ≤", {{0, 240, 0, "Arial"}, {1, 0, 0, ""}, {2, 240, 0, "Arial"}}},
    };
    for (const MarkupCase &c : cases) {
        SCOPED_TRACE(c.marked);
        const Applied applied = Apply(QString::fromUtf8(c.marked), c.pointSize);
        EXPECT_EQ(applied.text, QString::fromUtf16(c.shown));
        for (const RunFormat &run : c.runs) {
            SCOPED_TRACE(run.position);
            const QTextCharFormat format = FormatAt(*applied.document, run.position);
            // Text outside a run must carry no size of its own, so its offset and face are not
            // compared.
            if (run.height == 0) {
                EXPECT_FALSE(format.hasProperty(QTextFormat::FontPointSize));
                continue;
            }
            EXPECT_EQ(F::HeightTwips(format), run.height);
            EXPECT_EQ(F::OffsetTwips(format), run.offset);
            EXPECT_EQ(format.fontFamilies().toStringList().value(0), run.face);
        }
    }
}

TEST(KZRichEditFormat, SurvivesHostileMarkup)
{
    const struct
    {
        const char *marked;
        // Inside a run "#" is plain text, so runs do not nest and the first "~" closes. A doubled
        // "#" shows one "#" and opens nothing, which leaves "D~" as it stands.
        const char *shown;
    } cases[] = {
        {"plain text", "plain text"}, {"ab#Dcd", "abcd"}, {"end#", "end"}, {"#", ""},
        {"~a~", "~a~"},               {"#Da#Ub~c~", "a#Ubc~"}, {"##D~", "#D~"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Apply(QString::fromLatin1(c.marked)).text, c.shown) << c.marked;

    // A run without "~" goes on to the end of the text, even over a line break: the shown text is
    // "abcd", a break and "ef", and position 6 is the "f".
    const Applied unclosed = Apply(QStringLiteral("ab#Ucd\nef"));
    EXPECT_EQ(F::OffsetTwips(FormatAt(*unclosed.document, 6)), 90);

    // With 5000 runs, a position that slipped by even one character per removed marker would show
    // at the last character.
    QString many;
    for (int i = 0; i < 5000; ++i)
        many += F::Subscript(QString::number(i % 10));
    const Applied applied = Apply(many);
    EXPECT_EQ(applied.text.size(), 5000);
    EXPECT_EQ(F::OffsetTwips(FormatAt(*applied.document, 4999)), -40);
}

// Column titles are user text: their "#" and "~" show as typed and never end a run.
TEST(KZRichEditFormat, LiteralTextShowsAsTyped)
{
    const QString title = QStringLiteral("Test #2 ~x #D~");
    const Applied applied =
        Apply(F::Literal(title) + F::Subscript(F::Literal(title)) + F::Superscript("2"));
    EXPECT_EQ(applied.text, title + title + "2");
    EXPECT_FALSE(FormatAt(*applied.document, 5).hasProperty(QTextFormat::FontPointSize));
    // The title has 14 characters, so 20 is the "2" after "#" in the subscripted copy, 27 is that
    // copy's final "~" and 28 is the superscript.
    EXPECT_EQ(F::OffsetTwips(FormatAt(*applied.document, int(title.size()) + 6)), -40);
    EXPECT_EQ(F::OffsetTwips(FormatAt(*applied.document, 2 * int(title.size()) - 1)), -40);
    EXPECT_EQ(F::OffsetTwips(FormatAt(*applied.document, 2 * int(title.size()))), 90);
}
