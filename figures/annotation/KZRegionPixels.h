#pragma once

#include "platform/KZDC.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class QImage;

// Whether the pixel under a logical point of a page shows an empty colour, for a trace that
// asks millions of times about a million pixels. The mapping is tabled per axis over the
// traced range and each pixel is read once: through the context's GetPixel, which honours
// any clip, or straight from the lines of an image that the context draws on unclipped.
// Both answer as GetPixel does.
class KZRegionPixels
{
public:
    // The logical range tabled on both axes; points beyond it are mapped one by one.
    static constexpr int kLow = -16;
    static constexpr int kHigh = 30016;

    explicit KZRegionPixels(const KZDC &dc);
    KZRegionPixels(const KZDC &dc, const QImage &page);

    // White, or the grid dots' grey: the colours a shading goes over.
    static bool IsEmptyColour(KZColorRef colour)
    {
        return colour == kWhite || colour == kGridDotGrey;
    }

    // The look-ups along one logical row, which a scan makes by the thousand.
    class Line
    {
    public:
        bool IsEmptyAt(int x)
        {
            if (!m_cached || x < kLow || x > kHigh)
                return m_owner.ReadAt(x, m_y);
            const int column = m_columns[x - kLow];
            if (column < 0 || !m_pixels)
                return false;
            uint8_t &pixel = m_pixels[column];
            if (pixel == kUnread)
                pixel = m_owner.ReadPixel(column, m_row, x, m_y) ? kEmpty : kFull;
            return pixel == kEmpty;
        }

        // How many of the points x + step, x + 2 step, ... x + count step are empty before
        // the first that is not: count when all are.
        int EmptyRun(int x, int step, int count)
        {
            const long long last = x + static_cast<long long>(step) * count;
            if (!m_cached || !m_pixels || std::min<long long>(x, last) < kLow ||
                std::max<long long>(x, last) > kHigh) {
                int k = 0;
                while (k < count && IsEmptyAt(x + (k + 1) * step))
                    ++k;
                return k;
            }
            const int *columns = m_columns - kLow;
            for (int k = 0; k < count; ++k) {
                const int at = x + (k + 1) * step;
                const int column = columns[at];
                if (column < 0)
                    return k;
                uint8_t &pixel = m_pixels[column];
                if (pixel == kUnread)
                    pixel = m_owner.ReadPixel(column, m_row, at, m_y) ? kEmpty : kFull;
                if (pixel != kEmpty)
                    return k;
            }
            return count;
        }

    private:
        friend class KZRegionPixels;
        Line(KZRegionPixels &owner, int y);

        KZRegionPixels &m_owner;
        int m_y;
        bool m_cached;
        int m_row = -1;
        const int *m_columns = nullptr;
        uint8_t *m_pixels = nullptr; // the row's cached pixels; null off them
    };

    Line Along(int y) { return Line(*this, y); }
    bool IsEmptyAt(int x, int y) { return Along(y).IsEmptyAt(x); }

private:
    enum : uint8_t { kUnread, kEmpty, kFull };
    static constexpr KZColorRef kWhite = 0xFFFFFF;
    static constexpr KZColorRef kGridDotGrey = 0x656565;

    // The device coordinate of every tabled logical one, found by halving the range: the
    // mapping never runs backwards, so a stretch whose ends agree agrees throughout.
    template <class Map> static void FillTable(std::vector<int> &table, Map map);
    // The image's pixel index of a device coordinate, as GetPixel finds it; -1 off the image.
    int PixelIndex(int device, int size) const;
    // The pixel at the indices, which the logical point maps to.
    bool ReadPixel(int column, int row, int x, int y) const;
    // Mapped on its own: a point beyond the tables, or nothing cached.
    bool ReadAt(int x, int y) const;

    const KZDC &m_dc;
    const QImage *m_page = nullptr;
    const uchar *m_bits = nullptr; // the page's lines when they hold 32-bit RGB
    qsizetype m_bytesPerLine = 0;
    double m_ratio = 1.0;
    int m_width = 0;
    int m_height = 0;
    std::vector<int> m_columns;    // by logical x - kLow: the cached pixel's column, -1 off them
    std::vector<int> m_rows;       // by logical y - kLow
    std::vector<uint8_t> m_pixels; // m_width by m_height; empty when too many to cache
};
