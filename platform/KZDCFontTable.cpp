#include "platform/KZDCFontTable.h"

#include <QHashFunctions>

#include <array>
#include <unordered_map>

namespace {

// The weights TrueType fonts give a-z and the blank in their average character width.
constexpr std::array<int, 26> kLetterWeights = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3,  6, 35, 20,
                                                56, 56, 17, 4,  49,  56, 71, 31, 10, 18, 3, 18, 2};
constexpr int kBlankWeight = 166;

// Bounds that keep the caches small whatever a drawing selects or measures.
constexpr size_t kMostFonts = 256;
constexpr qsizetype kMostAdvances = 1024;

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

Table &ThreadTable()
{
    thread_local Table table;
    return table;
}

} // namespace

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
    const Table &table = ThreadTable();
    const auto found = table.find(key);
    return found == table.end() ? nullptr : found->second;
}

std::shared_ptr<const KZDCFont> KZDCFontTable::Add(const Key &key, const QFont &font)
{
    Table &table = ThreadTable();
    if (table.size() >= kMostFonts)
        table.clear();
    auto made = std::make_shared<const KZDCFont>(font);
    table[key] = made;
    return made;
}

void KZDCFontTable::Clear()
{
    ThreadTable().clear();
}
