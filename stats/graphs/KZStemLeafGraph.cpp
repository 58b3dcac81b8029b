/*
 * Lays out one or two data columns as rows of stems with leaf digits beside them and paints them
 * through the device context. Draw takes the data range, lets ChooseWidth pick a stem width and
 * leaf decimal place, and has BuildStems fill the stem arrays. CollectLeaves then assigns a stem
 * to each value through FindStem, so it needs both the width and the stems in place. Leaf widths
 * are measured before anything is painted, because the block is centred by its widest rows.
 */
#include "stats/graphs/KZStemLeafGraph.h"

#include "core/KZFont.h"
#include "core/KZNumberFormat.h"
#include "platform/KZLocale.h"
#include "typeset/KZSOptions.h"

#include <algorithm>
#include <cmath>

namespace {

// Draw's stem widths come from these tables. The exponent is the decimal place of the leaf digit:
// width 10 has exponent 0, so 23 is stem 2 with leaf 3.
struct WidthEntry
{
    double width;
    int exponent;
};

// Must stay in ascending order, since ChooseWidth takes the first width that is large enough. The
// huge last entry catches ranges beyond the ordinary steps.
constexpr WidthEntry kSplitWidths[] = {
    {0.0001, -5}, {0.0005, -4}, {0.001, -4}, {0.005, -3}, {0.01, -3}, {0.05, -2}, {0.1, -2},
    {0.5, -1},    {1, -1},      {5, 0},      {10, 0},     {50, 0},    {100, 0},   {9e99, 0},
};
constexpr WidthEntry kWholeWidths[] = {
    {0.0001, -5}, {0.001, -4}, {0.01, -3}, {0.1, -2}, {1, -1}, {10, 0}, {100, 0}, {9e99, 0},
};
// Widths at which two stems share the same leading digits and need a low or high mark. They are
// compared exactly, so each must be written as in the split table.
constexpr double kSplitMarked[] = {0.0005, 0.005, 0.05, 0.5, 5, 50, 9e99};

// Room between the stems and their edge lines, and between the lines and the leaves.
constexpr int kLineGap = 200;
constexpr int kLeafGap = 400;

} // namespace

// Works on the written number rather than by arithmetic, cutting the text at a distance from the
// decimal point. For 234.5 and k = -2 the point is at index 3, so five characters remain: "234.5".
QString KZStemLeafGraph::StemText(double x, int k, QChar point)
{
    QString t = FormatNumber(KZNumberFormat(), x, k < 0 ? -k : 25);
    // The number is written with the locale's separator, while the cut below looks for the
    // caller's point.
    const QChar written = KZLocale::Current().DecimalSeparator().isNull()
                              ? QChar(u'.')
                              : KZLocale::Current().DecimalSeparator();
    if (written != point)
        t.replace(written, point);
    if (!t.contains(point))
        t += point;
    // Truncating can only shorten, so zeros are added first: 234.5 with k = -3 needs "234.50".
    t += QString(24, u'0');
    const qsizetype o = t.indexOf(point);
    t.truncate(std::max<qsizetype>(0, k < 0 ? o - k : o - k - 1));
    // A number with no digits above the leaf place still needs a visible stem: 5 with k = 0 leaves
    // nothing and becomes "0".
    if (t.isEmpty()) {
        t = QStringLiteral("0");
        if (k == -1)
            t += point;
    }
    return t;
}

// Divides the range by the wanted stems plus one and rounds up to a table width. For 12 to 58 with
// 10 stems, 46 / 11 is about 4.18: width 5 with splitting, 10 without.
KZStemLeafGraph::Width KZStemLeafGraph::ChooseWidth(double low, double high, int wantedStems,
                                                    bool allowSplit)
{
    Width chosen;
    const double d = (high - low) / (std::clamp(wantedStems, kMinWantedStems, kMaxWantedStems) + 1);
    // Equal ends, or a range that is not a number, keep the default width of 1.
    if (!(d > 0))
        return chosen;
    const WidthEntry *first = allowSplit ? std::begin(kSplitWidths) : std::begin(kWholeWidths);
    const WidthEntry *last = allowSplit ? std::end(kSplitWidths) : std::end(kWholeWidths);
    const WidthEntry *entry =
        std::find_if(first, last, [&](const WidthEntry &e) { return e.width >= d; });
    if (entry == last)
        --entry;
    chosen.w = entry->width;
    chosen.split = allowSplit && std::find(std::begin(kSplitMarked), std::end(kSplitMarked),
                                           entry->width) != std::end(kSplitMarked);
    // At these widths a leaf is two digits, tens then units: 345 at width 100 is stem 3 with leaf
    // 45.
    if (entry->width == 100 || (allowSplit && entry->width == 50)) {
        chosen.leafMode = 2;
        chosen.e = 1;
        chosen.e2 = entry->exponent;
    } else {
        chosen.e = entry->exponent;
    }
    return chosen;
}

// Fills the stems in ascending order, which FindStem depends on. Negative stems are cut towards
// zero, so with width 10 the value -23 belongs to -20, not -30.
void KZStemLeafGraph::BuildStems(double low, double high, QChar point)
{
    const double w = m_width.w;
    const int e = m_width.e;
    const bool spansZero = low < 0 && high > 0;
    double s0 = std::floor(low / w) * w;
    // The tolerance keeps a low end that is already a multiple in place: -0.3 / 0.1 comes out
    // slightly above -3 and must still start at -0.3.
    if (low < 0 && std::abs(low / w - std::floor(low / w)) > 1e-6)
        s0 += w;
    m_count = 0;
    const auto add = [&](double b, const QString &text) {
        if (m_count == kMaxStems)
            return;
        m_values[size_t(m_count)] = b;
        m_texts[size_t(m_count)] = text;
        m_marks[size_t(m_count)].clear();
        // Even multiples of the width are low halves and odd ones high: with width 5, 10 is low
        // and 15 is high. The small offset stops a rounding error from dropping b into the step
        // below.
        if (m_width.split)
            m_marks[size_t(m_count)] = std::fmod(std::floor((b + 1e-8) / w), 2) == 0
                                           ? Options().StemLow
                                           : Options().StemHigh;
        ++m_count;
    };
    double b = s0;
    for (int i = 1; b <= high + 1e-9 && m_count < kMaxStems; ++i) {
        // Data on both sides of zero needs two zero stems, "-0" for values such as -5 and "0" for
        // 5. Both have the value 0, and "-0" must come first for FindStem to tell them apart.
        if (spansZero && std::abs(b) < 1e-7) {
            add(0, QStringLiteral("-") + StemText(0, e, point));
            b = 0;
        }
        add(b, StemText(b, e, point));
        // Computed from the start each time so that rounding errors do not add up.
        b = s0 + i * w;
    }
    // With only negative data the top values belong to the next stem up: at width 10, -12 sits on
    // -10, which the loop has not reached.
    if (high < 0)
        add(b, StemText(b, e, point));
}

// Searches from the largest stem down. A positive value takes the highest stem not above it; a
// negative one takes the stem just above the first lower one, so with stems -20 and -10, -17 lands
// on -10. Values below every stem fall to stem 0.
int KZStemLeafGraph::FindStem(double v) const
{
    for (int k = m_count - 1; k >= 0; --k) {
        const double b = m_values[size_t(k)];
        if (b >= 0 && v >= b)
            return k;
        if (b < 0 && v > b)
            return std::min(k + 1, m_count - 1);
    }
    return 0;
}

void KZStemLeafGraph::CollectLeaves(const KZStatColumn &column, Side side,
                                    std::vector<Leaf> &leaves) const
{
    std::vector<double> values;
    if (Options().StemSortData) {
        for (const KZStatSortedEntry &entry : column.Sorted())
            if (entry.value != kzSortedFree && IsStatNumber(entry.value))
                values.push_back(entry.value);
    } else {
        for (const KZStatCell &cell : column.Cells())
            if (IsStatNumber(cell.value))
                values.push_back(cell.value);
    }
    std::array<bool, kMaxStems> started{};
    for (double v : values) {
        // Rounding comes before the stem is chosen, since it can move a value on: at width 10,
        // 29.7 becomes 30 and belongs to stem 3 with leaf 0.
        if (Options().StemRoundLeaf && m_width.w <= 10)
            v = RoundToPlaces(v, -m_width.e);
        const int k = FindStem(v);
        QString text = DigitAt(v, m_width.e);
        if (m_width.leafMode == 2) {
            text = QString(DigitAt(v, 1)) + DigitAt(v, m_width.e2);
            // Two-digit leaves need a separator. Left leaves grow outwards from the stem, so their
            // comma goes on the inner side, after the digits.
            if (started[size_t(k)])
                text = side == Right ? QStringLiteral(",") + text : text + QStringLiteral(",");
        }
        started[size_t(k)] = true;
        leaves.push_back({k, side, text});
    }
}

// Row 0 is the top one, so the largest stem is at the top unless StemReverse is set.
int KZStemLeafGraph::Row(int stem) const
{
    return Options().StemReverse ? stem : m_count - 1 - stem;
}

void KZStemLeafGraph::Draw(KZDC &dc, const KZRect &given)
{
    KZRect rect = given;
    DrawTitle(dc, rect);
    const int first = SeriesColumn(1);
    if (first < 0)
        return;
    const int second = SeriesColumn(2);
    KZStatColumn &a = Data().Column(first);
    a.Recalculate();
    double low = a.Results().Minimum;
    double high = a.Results().Maximum;
    const bool aHolds = a.Results().NonEmptyCount > 0;
    bool bHolds = false;
    if (second >= 0) {
        KZStatColumn &b = Data().Column(second);
        b.Recalculate();
        bHolds = b.Results().NonEmptyCount > 0;
        // The extremes of a column without values must not widen the range.
        if (bHolds) {
            low = aHolds ? std::min(low, b.Results().Minimum) : b.Results().Minimum;
            high = aHolds ? std::max(high, b.Results().Maximum) : b.Results().Maximum;
        }
    }
    // Without a value there is no stem to show.
    if (!aHolds && !bHolds) {
        m_count = 0;
        return;
    }
    m_right.fill(0);
    m_left.fill(0);
    const unsigned align = dc.SetTextAlign(TA_LEFT | TA_TOP);
    const int background = dc.SetBkMode(TRANSPARENT);

    m_width = ChooseWidth(low, high, Options().StemNumStems, Options().StemAllowSplit);
    // The ends are rounded as the leaves will be, so that a value rounded up, such as 29.7 to 30,
    // finds its stem built. The width has to be known first, as it sets the places.
    if (Options().StemRoundLeaf) {
        const int places = m_width.leafMode == 1 ? -m_width.e : 1;
        low = RoundToPlaces(low, places);
        high = RoundToPlaces(high, places);
    }
    KZFont font(Options().AxesOptions.ScaleFont.GetValue(), Options().DrawScale);
    font.Select(dc, true);
    const int h = int(1.2 * dc.GetTextExtent(QStringLiteral("Hg")).height());
    const QString decimal = DefaultMathsOptions().DecimalPoint.GetValue();
    BuildStems(low, high, decimal.isEmpty() ? QChar(u'.') : decimal[0]);

    int s = 0;
    for (int k = 0; k < m_count; ++k) {
        int width = dc.GetTextExtent(m_texts[size_t(k)]).width();
        if (m_width.split)
            width += dc.GetTextExtent(m_marks[size_t(k)]).width();
        s = std::max(s, width);
    }

    std::vector<Leaf> leaves;
    CollectLeaves(a, second >= 0 ? Left : Right, leaves);
    if (second >= 0)
        CollectLeaves(Data().Column(second), Right, leaves);
    // Runs parallel to the leaves, so the painting loop can advance by widths already measured.
    std::vector<int> widths;
    for (const Leaf &leaf : leaves) {
        widths.push_back(dc.GetTextExtent(leaf.text).width());
        (leaf.side == Right ? m_right : m_left)[size_t(leaf.stem)] += widths.back();
    }
    const int widestRight = *std::max_element(m_right.begin(), m_right.end());
    const int widestLeft = *std::max_element(m_left.begin(), m_left.end());
    const int span = rect.right - rect.left;
    // The left edge of the stem labels, with the whole block centred. For a span of 10000, labels
    // 600 wide and leaves 2000 left and 3000 right, the block is 6400 wide, starts at 1800 and
    // puts the labels at 4200.
    const int x0 = second < 0
                       ? rect.left + (span - (widestRight + kLeafGap + s)) / 2
                       : rect.left + (span - (widestRight + widestLeft + 2 * kLeafGap + s)) / 2 +
                             kLeafGap + widestLeft;
    // The row totals have served their purpose; from here the same arrays hold how far each row
    // has been filled.
    m_right.fill(0);
    m_left.fill(0);

    const auto rowY = [&](int stem) { return rect.top - (Row(stem) * h + kLeafGap); };
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    for (int k = 0; k < m_count; ++k)
        dc.TextOut(x0 + s / 2, rowY(k), m_texts[size_t(k)] + m_marks[size_t(k)]);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    const int lineBottom = rect.top - (m_count * h + kLeafGap);
    dc.MoveTo(x0 + s + kLineGap, rect.top - kLeafGap);
    dc.LineTo(x0 + s + kLineGap, lineBottom);
    if (second >= 0) {
        dc.MoveTo(x0 - kLineGap, rect.top - kLeafGap);
        dc.LineTo(x0 - kLineGap, lineBottom);
    }
    for (size_t i = 0; i < leaves.size(); ++i) {
        const Leaf &leaf = leaves[i];
        if (leaf.side == Right) {
            dc.TextOut(x0 + s + kLeafGap + m_right[size_t(leaf.stem)], rowY(leaf.stem), leaf.text);
            m_right[size_t(leaf.stem)] += widths[i];
        } else {
            dc.SetTextAlign(TA_RIGHT | TA_TOP);
            dc.TextOut(x0 - kLeafGap - m_left[size_t(leaf.stem)], rowY(leaf.stem), leaf.text);
            dc.SetTextAlign(TA_LEFT | TA_TOP);
            m_left[size_t(leaf.stem)] += widths[i];
        }
    }
    font.Release(dc);
    dc.SetBkMode(background);
    dc.SetTextAlign(align);
}
