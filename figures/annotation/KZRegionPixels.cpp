/*
 * Answers whether the pixel at a logical position is empty, reading either a device context or a
 * page image. Tables made once by the constructors turn logical coordinates into device columns
 * and rows, and a cache holds a state for each pixel. A Line looks up its row once and then works
 * in that part of the cache. Positions the cache does not cover are read directly.
 */
#include "figures/annotation/KZRegionPixels.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

// Past this many device pixels a context's pixels are read uncached.
constexpr qint64 kMaxCachedPixels = qint64(1) << 25;

bool IsEmptyRgb(QRgb rgb)
{
    return KZRegionPixels::IsEmptyColour(KZRGB(qRed(rgb), qGreen(rgb), qBlue(rgb)));
}

// Fills the table between two known ends by halving, which saves most of the calls to the mapping.
// It depends on the mapping never turning back: if both ends fall on the same device position,
// everything between them must too.
template <class Map>
void FillStretch(std::vector<int> &table, Map &map, int low, int high, int atLow, int atHigh)
{
    if (atLow == atHigh) {
        std::fill(table.begin() + low, table.begin() + high + 1, atLow);
        return;
    }
    table[size_t(low)] = atLow;
    table[size_t(high)] = atHigh;
    // Neighbouring entries have nothing between them, which ends the halving.
    if (high - low < 2)
        return;
    const int middle = low + (high - low) / 2;
    // Table indexes start at 0 but the mapping takes logical coordinates, hence the added kLow.
    // Both halves share this value, so it is worked out once.
    const int atMiddle = map(middle + KZRegionPixels::kLow);
    FillStretch(table, map, low, middle, atLow, atMiddle);
    FillStretch(table, map, middle, high, atMiddle, atHigh);
}

} // namespace

template <class Map> void KZRegionPixels::FillTable(std::vector<int> &table, Map map)
{
    const int last = kHigh - kLow;
    // Both ends of the range are included, so the table has one entry more than their difference.
    table.resize(size_t(last) + 1);
    FillStretch(table, map, 0, last, map(kLow), map(kHigh));
}

KZRegionPixels::KZRegionPixels(const KZDC &dc) : m_dc(dc)
{
    // Columns are mapped with y at 0 and rows with x at 0, which is right only while the two axes
    // do not affect each other.
    FillTable(m_columns, [&](int x) { return dc.LPtoDP(QPoint(x, 0)).x(); });
    FillTable(m_rows, [&](int y) { return dc.LPtoDP(QPoint(0, y)).y(); });
    // An axis may run backwards on the device, so the ends are ordered before the size is taken.
    const auto [left, right] = std::minmax(m_columns.front(), m_columns.back());
    const auto [top, bottom] = std::minmax(m_rows.front(), m_rows.back());
    const qint64 width = qint64(right) - left + 1;
    const qint64 height = qint64(bottom) - top + 1;
    // Leaving here keeps the cache empty, and Line takes that as the sign to work uncached.
    if (width * height > kMaxCachedPixels)
        return;
    m_width = int(width);
    m_height = int(height);
    for (int &column : m_columns)
        column -= left;
    for (int &row : m_rows)
        row -= top;
    m_pixels.assign(size_t(width * height), kUnread);
}

KZRegionPixels::KZRegionPixels(const KZDC &dc, const QImage &page)
    : m_dc(dc), m_page(&page), m_ratio(page.devicePixelRatio()), m_width(page.width()),
      m_height(page.height())
{
    // In these two formats a row can be read directly as QRgb values. Others go through
    // QImage::pixel one at a time. The page is kept by pointer, so it must outlive this object.
    if (page.format() == QImage::Format_RGB32 || page.format() == QImage::Format_ARGB32) {
        m_bits = page.constBits();
        m_bytesPerLine = page.bytesPerLine();
    }
    FillTable(m_columns, [&](int x) { return dc.LPtoDP(QPoint(x, 0)).x(); });
    FillTable(m_rows, [&](int y) { return dc.LPtoDP(QPoint(0, y)).y(); });
    // Unlike the context's tables, these can hold -1 for positions that fall outside the page.
    for (int &column : m_columns)
        column = PixelIndex(column, m_width);
    for (int &row : m_rows)
        row = PixelIndex(row, m_height);
    m_pixels.assign(size_t(m_width) * size_t(m_height), kUnread);
}

KZRegionPixels::Line::Line(KZRegionPixels &owner, int y)
    : m_owner(owner), m_y(y), m_cached(!owner.m_pixels.empty() && y >= kLow && y <= kHigh)
{
    if (!m_cached)
        return;
    m_row = owner.m_rows[size_t(y - kLow)];
    m_columns = owner.m_columns.data();
    // The row lies off the page, so there is no part of the cache to point at.
    if (m_row < 0)
        return;
    m_pixels = owner.m_pixels.data() + size_t(m_row) * size_t(owner.m_width);
    // A row of 32-bit RGB is read whole the first time, in one pass over its line.
    if (owner.m_bits && owner.m_width > 0 && m_pixels[0] == kUnread) {
        // The first pixel stands for the whole row: once it has a state, the rest of the line has
        // been read as well.
        const auto *line =
            reinterpret_cast<const QRgb *>(owner.m_bits + m_row * owner.m_bytesPerLine);
        for (int column = 0; column < owner.m_width; ++column)
            m_pixels[column] = IsEmptyRgb(line[column]) ? kEmpty : kFull;
    }
}

int KZRegionPixels::PixelIndex(int device, int size) const
{
    // Rounds down and not towards zero, so -0.5 becomes -1 and is refused instead of landing on
    // pixel 0. At a ratio of 2, device position 7 is pixel 14.
    const double pixel = std::floor(device * m_ratio);
    return pixel >= 0.0 && pixel < size ? int(pixel) : -1;
}

// A context is read by the logical x and y, a page by column and row; the caller supplies both
// pairs.
bool KZRegionPixels::ReadPixel(int column, int row, int x, int y) const
{
    if (!m_page)
        return IsEmptyColour(m_dc.GetPixel(x, y));
    return IsEmptyRgb(m_bits ? reinterpret_cast<const QRgb *>(m_bits + row * m_bytesPerLine)[column]
                             : m_page->pixel(column, row));
}

bool KZRegionPixels::ReadAt(int x, int y) const
{
    if (!m_page)
        return IsEmptyColour(m_dc.GetPixel(x, y));
    const QPoint device = m_dc.LPtoDP(QPoint(x, y));
    const int column = PixelIndex(device.x(), m_width);
    const int row = PixelIndex(device.y(), m_height);
    // A position off the page answers false, so it does not count as empty.
    return column >= 0 && row >= 0 && ReadPixel(column, row, x, y);
}
