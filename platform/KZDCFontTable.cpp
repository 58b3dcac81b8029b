/*
 * Keeps, for each thread, the fonts already built, together with their measures, text advances and
 * shaped glyph runs. Find looks a key up and gives null on a miss; Add builds the entry from a
 * QFont and stores it. An entry fills its two text caches lazily, as texts are asked for. The
 * table and both text caches stay bounded by being emptied whole at their limit, and emptying the
 * table also raises the thread's generation number. No locks are taken, since each thread has its
 * own table.
 */
#include "platform/KZDCFontTable.h"

#include <QHashFunctions>
#include <QTextLayout>
#include <QTextOption>

#include <array>
#include <unordered_map>

namespace {

// The weights TrueType fonts give a-z and the blank in their average character width.
constexpr std::array<int, 26> kLetterWeights = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3,  6, 35, 20,
                                                56, 56, 17, 4,  49,  56, 71, 31, 10, 18, 3, 18, 2};
// With the 26 letter weights, which add up to 834, this makes 1000.
constexpr int kBlankWeight = 166;

// Bounds that keep the caches small whatever a drawing selects or measures.
constexpr size_t kMostFonts = 256;
constexpr qsizetype kMostAdvances = 1024;
constexpr qsizetype kMostShapedTexts = 1024;

thread_local bool keepGlyphRuns = true;

// The runs of one line without wrapping, its direction taken from the text as a painter's
// drawText takes it, moved so that the text starts at the origin's baseline.
QList<QGlyphRun> ShapedLine(const QFont &font, const QString &shown)
{
    QTextLayout layout(shown, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LayoutDirectionAuto);
    // Without AlignAbsolute, Qt would mirror AlignLeft for right-to-left text.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return {};
    QList<QGlyphRun> runs = line.glyphRuns();
    // Qt places glyphs from the layout's top, so the baseline lies at the ascent: with x 0 and
    // ascent 12, a glyph at (5, 12) moves to (5, 0).
    const QPointF lineOrigin(line.x(), line.ascent());
    for (QGlyphRun &run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF &p : positions)
            p -= lineOrigin;
        run.setPositions(positions);
    }
    return runs;
}

struct KeyHash
{
    size_t operator()(const KZDCFontTable::Key &key) const
    {
        const KZGdiFont &f = key.font;
        return qHashMulti(0, f.height, f.width, f.escapement, f.orientation, f.weight, f.italic,
                          f.underline, f.strikeOut, f.charSet, f.outPrecision, f.clipPrecision,
                          f.quality, f.pitchAndFamily, f.faceName, key.defaultFamily,
                          key.defaultCell);
    }
};

using Table = std::unordered_map<KZDCFontTable::Key, std::shared_ptr<const KZDCFont>, KeyHash>;

// The table, and the few fonts found last: typeset text goes back and forth between a handful
// of fonts, one lookup per piece of text, and comparing a key costs less than hashing it.
struct ThreadFonts
{
    static constexpr size_t kRecent = 4;
    Table table;
    // A ring whose slots share ownership of their fonts, so it must be emptied with the table or
    // Find would still return dropped fonts.
    std::array<std::pair<KZDCFontTable::Key, std::shared_ptr<const KZDCFont>>, kRecent> recent;
    size_t next = 0;
    quint64 generation = 0;

    void ForgetRecent()
    {
        recent.fill({});
        next = 0;
    }
};

ThreadFonts &Fonts()
{
    thread_local ThreadFonts fonts;
    return fonts;
}

} // namespace

// The measures are read from m_metrics, so it must stay declared before them: members initialise
// in declaration order.
KZDCFont::KZDCFont(const QFont &font)
    : m_font(font), m_metrics(font), m_ascent(m_metrics.ascent()), m_descent(m_metrics.descent()),
      m_leading(m_metrics.leading()), m_maxWidth(m_metrics.maxWidth()),
      m_averageWidth(WeightedAverageWidth(m_metrics))
{
}

double KZDCFont::Advance(const QString &shown) const
{
    const auto found = m_advances.constFind(shown);
    if (found != m_advances.constEnd())
        return *found;
    if (m_advances.size() >= kMostAdvances)
        m_advances.clear();
    const double advance = m_metrics.horizontalAdvance(shown);
    m_advances.insert(shown, advance);
    return advance;
}

// The reference points into the cache, so a later call that inserts or clears can invalidate it.
// Fonts with a line under, through or over the text get the shared empty list.
const QList<QGlyphRun> &KZDCFont::GlyphRuns(const QString &shown) const
{
    static const QList<QGlyphRun> none;
    if (!keepGlyphRuns || m_font.underline() || m_font.strikeOut() || m_font.overline())
        return none;
    const auto found = m_glyphRuns.constFind(shown);
    if (found != m_glyphRuns.constEnd())
        return *found;
    if (m_glyphRuns.size() >= kMostShapedTexts)
        m_glyphRuns.clear();
    return *m_glyphRuns.insert(shown, ShapedLine(m_font, shown));
}

// With a blank 5 wide and every letter 10 wide: (166 x 5 + 834 x 10) / 1000 = 9.17.
double KZDCFont::WeightedAverageWidth(const QFontMetricsF &metrics)
{
    double sum = kBlankWeight * metrics.horizontalAdvance(QLatin1Char(' '));
    int total = kBlankWeight;
    for (int i = 0; i < 26; ++i) {
        sum += kLetterWeights[i] * metrics.horizontalAdvance(QLatin1Char(char('a' + i)));
        total += kLetterWeights[i];
    }
    return sum / total;
}

std::shared_ptr<const KZDCFont> KZDCFontTable::Find(const Key &key)
{
    ThreadFonts &fonts = Fonts();
    // Unused slots hold a default key, which a real key might equal; the null check keeps them
    // from matching.
    for (const auto &[recentKey, font] : fonts.recent)
        if (font && recentKey == key)
            return font;
    const auto found = fonts.table.find(key);
    if (found == fonts.table.end())
        return nullptr;
    // Only table hits enter the ring; the fifth overwrites the first.
    fonts.recent[fonts.next] = *found;
    fonts.next = (fonts.next + 1) % ThreadFonts::kRecent;
    return found->second;
}

std::shared_ptr<const KZDCFont> KZDCFontTable::Add(const Key &key, const QFont &font)
{
    ThreadFonts &fonts = Fonts();
    // The 257th font empties the table first; fonts still held elsewhere live on through their
    // shared pointers.
    if (fonts.table.size() >= kMostFonts)
        Clear();
    auto made = std::make_shared<const KZDCFont>(font);
    fonts.table[key] = made;
    return made;
}

void KZDCFontTable::Clear()
{
    ThreadFonts &fonts = Fonts();
    fonts.table.clear();
    fonts.ForgetRecent();
    ++fonts.generation;
}

quint64 KZDCFontTable::Generation()
{
    return Fonts().generation;
}

void KZDCFontTable::SetKeepingGlyphRuns(bool keep)
{
    // Flag and table are both thread-local, so other threads keep their setting and fonts.
    keepGlyphRuns = keep;
    Clear();
}
