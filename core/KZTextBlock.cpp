#include "core/KZTextBlock.h"

#include "core/KZFont.h"
#include "core/KZLogFont.h"
#include "core/KZNumeric.h"
#include "platform/KZDC.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Tenths of a degree per radian, as text directions have always been worked out.
constexpr double kTenthsPerRadian = 572.96;
// Half the side of the square a centred text is measured in.
constexpr double kMeasureHalfSide = 1000000.0;
constexpr char16_t kDegreeSign = 176;

bool IsBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

} // namespace

int VectorAngleTenths(const KZTextCorners &corners)
{
    const double dx = corners[1].x - corners[0].x;
    // 0 - dy rather than -dy: a level side must not read as -0, which atan2 turns to -180.
    const double e = 0.0 - (corners[1].y - corners[0].y);
    if (dx == 0.0)
        return e > 0 ? 900 : 2700;
    return SaturateToInt(std::floor(std::atan2(e, dx) * kTenthsPerRadian + 0.5));
}

namespace {

// Widths of single characters in the selected font, to guess where a line overflows before
// the guess is checked with the exact extents of whole prefixes.
class CharWidths
{
public:
    explicit CharWidths(const KZDC &dc) : m_dc(dc) {}
    int Of(QChar c)
    {
        const auto found = m_widths.constFind(c.unicode());
        if (found != m_widths.cend())
            return *found;
        const int width = m_dc.GetTextExtent(QString(c)).width();
        m_widths.insert(c.unicode(), width);
        return width;
    }

private:
    const KZDC &m_dc;
    QHash<char16_t, int> m_widths;
};

// The first count of characters whose extent exceeds the width, among 0 to last; last + 1
// when none does. Extents grow with the prefix, so the guess from single widths is moved
// to the exact answer in a few measurements.
qsizetype FirstOverflow(const KZDC &dc, QStringView rest, qsizetype last, int width,
                        CharWidths &widths)
{
    const auto exceeds = [&](qsizetype d) {
        return dc.GetTextExtent(rest.left(d).toString()).width() > width;
    };
    if (width < 0)
        return 0;
    qsizetype d = 1;
    for (long long sum = 0; d <= last; ++d) {
        sum += widths.Of(rest[d - 1]);
        if (sum > width)
            break;
    }
    d = std::min(d, last);
    if (d < 1)
        return last + 1;
    if (exceeds(d)) {
        while (d > 1 && exceeds(d - 1))
            --d;
        return d;
    }
    while (d < last && !exceeds(d + 1))
        ++d;
    return d < last ? d + 1 : last + 1;
}

qsizetype Wrap(const KZDC &dc, QString &text, qsizetype start, int width, CharWidths &widths)
{
    const QStringView rest = QStringView(text).mid(start);
    qsizetype breakAt = 0;
    while (breakAt < rest.size() && !IsBreak(rest[breakAt]))
        ++breakAt;
    const qsizetype last = std::min(breakAt, rest.size() - 1);
    const qsizetype overflow = last >= 0 ? FirstOverflow(dc, rest, last, width, widths) : 0;
    qsizetype d = std::min(overflow, breakAt);
    if (d == rest.size()) {
        text = rest.toString();
        return start + d + 1;
    }
    if (IsBreak(rest[d])) {
        const bool pair = rest[d] == QLatin1Char('\r') && d + 1 < rest.size() &&
                          rest[d + 1] == QLatin1Char('\n');
        text = rest.left(d).toString();
        return start + d + (pair ? 2 : 1);
    }
    const qsizetype lastBlank = rest.left(d).lastIndexOf(QLatin1Char(' '));
    if (lastBlank >= 0)
        d = lastBlank;
    else if (d > 2)
        d -= 2;
    text = rest.left(d + 1).toString();
    return start + d + 1;
}

} // namespace

qsizetype WrapTextToWidth(const KZDC &dc, QString &text, qsizetype start, int width)
{
    CharWidths widths(dc);
    return Wrap(dc, text, start, width, widths);
}

QSize DrawTextBlock(KZDC &dc, const QString &text, const KZTextCorners &corners,
                    unsigned alignment, const KZLogFont &font, bool draw)
{
    QSize size(0, 0);
    KZTextCorners c = corners;
    const double width = std::hypot(c[1].x - c[0].x, c[1].y - c[0].y);
    // Never mirrored: the first side runs left to right with the lines going down.
    if (c[1].x < c[0].x && c[0].y > c[3].y) {
        std::swap(c[0], c[1]);
        std::swap(c[3], c[2]);
    }
    if (c[0].x < c[1].x && c[3].y > c[0].y) {
        std::swap(c[0], c[3]);
        std::swap(c[1], c[2]);
    }
    KZVector down = c[3] - c[0];
    const double downLength = std::hypot(down.dx, down.dy);
    if (downLength > 0)
        down = down * (1.0 / downLength);
    const int escapement = VectorAngleTenths(c);

    // The turned font's extents are those of the upright one, so it gives the line height.
    KZLogFont turned;
    turned.Copy(font);
    turned.logFont.escapement = escapement;
    turned.logFont.orientation = escapement;
    KZFont drawingFont(turned, 1.0);
    drawingFont.Select(dc, true);
    const int lineHeight = dc.GetTextExtent(text).height();

    QString working = text;
    working.replace(QLatin1Char('`'), QChar(kDegreeSign));
    dc.SetTextAlign(alignment);
    KZPoint origin = c[0];
    if (alignment == TA_RIGHT)
        origin = c[1];
    else if (alignment == TA_CENTER)
        origin = c[0] + (c[1] - c[0]) * 0.5;

    if (!working.isEmpty()) {
        double offset = 0.0;
        qsizetype position = 0;
        const int available = SaturateToInt(width);
        CharWidths widths(dc);
        do {
            QString line = working;
            position = Wrap(dc, line, position, available, widths);
            const KZPoint at = origin + down * offset;
            size.setWidth(std::max(size.width(), dc.GetTextExtent(line).width()));
            if (draw)
                dc.TextOut(SaturateToInt(at.x), SaturateToInt(at.y), line);
            offset += lineHeight;
            size.setHeight(std::max(size.height(), SaturateToInt(offset)));
        } while (position < working.size());
    }
    drawingFont.Release(dc);
    return size;
}

QSize DrawTextInRect(KZDC &dc, const QString &text, const KZTextCorners &corners,
                     unsigned alignment, const KZLogFont &font)
{
    return DrawTextBlock(dc, text, corners, alignment, font, true);
}

QSize MeasureTextInRect(KZDC &dc, const QString &text, const KZTextCorners &corners,
                        unsigned alignment, const KZLogFont &font)
{
    return DrawTextBlock(dc, text, corners, alignment, font, false);
}

QSize DrawTextCentredAt(KZDC &dc, const QString &text, const KZPoint &centre, unsigned alignment,
                        const KZLogFont &font)
{
    const double x = centre.x;
    const double y = centre.y;
    const double r = kMeasureHalfSide;
    const QSize measured =
        MeasureTextInRect(dc, text, {KZPoint(x - r, y + r), KZPoint(x + r, y + r),
                                     KZPoint(x + r, y - r), KZPoint(x - r, y - r)},
                          alignment, font);
    const int hw = measured.width() / 2;
    const int hh = measured.height() / 2;
    return DrawTextBlock(dc, text,
                         {KZPoint(x - hw, y + hh), KZPoint(x + hw, y + hh),
                          KZPoint(x + hw, y - hh), KZPoint(x - hw, y - hh)},
                         alignment, font, true);
}
