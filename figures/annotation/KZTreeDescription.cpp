/*
 * Turns a typed list of branch counts into a tree's shape, and that shape into line positions in a
 * box. Parse reads the counts, derives each level's node total from the level above, and from
 * those totals the depth and the line count. ForEachBranch only reads the result and relies on
 * Parse having cut off empty levels, since it divides the height by a level's node total.
 */
#include "figures/annotation/KZTreeDescription.h"

#include <algorithm>

namespace {

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

KZTreeDescription KZTreeDescription::Parse(const QString &text)
{
    KZTreeDescription tree;
    tree.m_branches[0] = 1;
    int stored = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (IsDigit(text[i])) {
            // Saturating, so no run of digits overflows.
            int count = 0;
            for (; i < n && IsDigit(text[i]); ++i)
                count = std::min(count * 10 + (text[i].unicode() - '0'), kMaxBranches + 1);
            if (stored < kMaxLevels)
                tree.m_branches[size_t(stored++)] = std::min(count, kMaxBranches);
        }
        while (i < n && !IsDigit(text[i]))
            ++i;
    }

    constexpr int64_t kCeiling = kMaxLines + 1;
    tree.m_nodes[0] = 1;
    for (int k = 1; k <= kMaxLevels; ++k)
        tree.m_nodes[size_t(k)] =
            std::min(tree.m_nodes[size_t(k - 1)] * tree.m_branches[size_t(k - 1)], kCeiling);
    // A zero count ends the tree: "2,0,5" gives 1, 2, 0, 0 nodes and a depth of 2.
    while (tree.m_depth <= kMaxLevels && tree.m_nodes[size_t(tree.m_depth)] != 0)
        ++tree.m_depth;
    for (int k = 1; k < tree.m_depth; ++k)
        tree.m_lines = std::min(tree.m_lines + 2 * tree.m_nodes[size_t(k)], kCeiling);
    return tree;
}

void KZTreeDescription::ForEachBranch(double width, double height, double spacing,
                                      const std::function<void(const Branch &)> &visit) const
{
    if (m_depth < 2 || IsTooLarge())
        return;
    const int columns = m_depth - 1;
    // Truncated to whole units: a width of 100 over 3 columns gives 33, and the last column runs
    // from 66 to 100.
    const double columnWidth = double(int64_t(width) / columns);
    const auto columnStart = [&](int k) { return k == columns ? width : k * columnWidth; };
    for (int k = m_depth - 2; k >= 0; --k) {
        const double a = columnStart(k);
        const double c = columnStart(k + 1);
        const double span = (c - a) * (1.0 - spacing);
        const int64_t nodes = m_nodes[size_t(k)];
        const int b = m_branches[size_t(k)];
        const double band = height / double(nodes);
        for (int64_t j = 0; j < nodes; ++j) {
            const double y0 = double(j) * band;
            const double step = band / b;
            for (int i = 0; i < b; ++i) {
                const double yc = y0 + step * (i + 0.5);
                visit({KZPoint(a, y0 + band / 2), KZPoint(a + span, yc), KZPoint(c, yc), b, nodes});
            }
        }
    }
}
