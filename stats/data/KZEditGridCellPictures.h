#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

// The pixels of grid cells as their painting left them on a raster image, kept by what a cell
// shows (its text, size and colours), so that a cell showing the same again is copied instead
// of laid out and drawn. The kept cells share a few large images, so keeping one is a copy of
// its rows and forgetting them all costs nothing. A cell is kept only when its pixels are its
// own: drawn on a known background, by a whole-pixel translation at one device pixel a unit
// and a plain composition, in characters whose ink stays inside the cell. A cell reaching out
// of the painted area is kept as far as it is painted, when that is one rectangle. Any other
// cell, and every cell painted after one whose ink may reach beyond it, is drawn as before.
class KZEditGridCellPictures
{
public:
    struct Look
    {
        QString text;
        QSize size;
        QRgb background = 0; // what the cell's pixels hold before it is drawn
        QRgb foreground = 0;
        bool operator==(const Look &) const = default;
    };

    // A new paint pass: the painter of the next cell is the pass's own.
    void BeginPass();
    // Draws the kept picture of the look at the cell; false when none is kept or the cell
    // cannot take one, and the caller draws it.
    bool Draw(QPainter &painter, const QRect &cell, const Look &look);
    // After the caller drew the cell: keeps its pixels where they are the look's alone.
    void Keep(QPainter &painter, const QRect &cell, const Look &look);
    // The look's text may draw ink outside the cell: later cells of the pass are drawn.
    void Spill() { m_spilled = true; }

    // Whether the grid keeps its cells and scroll bars (on unless a test compares with drawing
    // everything).
    static void SetKeeping(bool keep);
    static bool IsKeeping();
    // The raster image a painter paints on plainly (source-over, a whole-pixel translation,
    // one device pixel a unit) and the painter's offset on it; none when its pixels cannot be
    // copied as they are.
    static const QImage *PlainRasterImage(const QPainter &painter, QPoint &offset);

private:
    // What every pixel of a pass depends on besides the look.
    struct Device
    {
        QImage::Format format = QImage::Format_Invalid;
        QFont font;
        int hints = 0;
        int direction = 0;
        int dpiX = 0;
        int dpiY = 0;
        bool operator==(const Device &) const = default;
    };

    // A look as far as the pass paints its cell: the part in the cell's own coordinates, all
    // of it unless the cell reaches out of the painted area.
    struct Shown
    {
        Look look;
        QRect part;
        bool operator==(const Shown &) const = default;
    };
    friend size_t qHash(const Shown &shown, size_t seed);

    // Where a kept cell's pixels are.
    struct Kept
    {
        int page = 0;
        QRect area;
    };

    // The device image of the pass's painter and its whole-pixel offset, when cells may be
    // copied to and from it.
    const QImage *Target(QPainter &painter);
    bool InkStaysInside(const QString &text) const;
    // The part of the cell the pass paints, in the cell's own coordinates; none when it is
    // not one rectangle or nothing.
    std::optional<QRect> PaintedPart(const QRect &cell) const;
    // Room for a cell: shelves of cells left to right, on pages filled in turn; when every
    // page is full, all kept cells are forgotten and the first page is filled again.
    std::optional<Kept> Place(QSize size);
    void Clear();

    QHash<Shown, Kept> m_pictures;
    std::vector<QImage> m_pages;
    int m_page = 0;
    QPoint m_shelf; // the free room's top left on the page's open shelf
    int m_shelfHeight = 0;
    Device m_device;
    std::vector<bool> m_safeCharacters; // Latin-1 characters whose ink stays in its box
    int m_minimumHeight = 0;            // of a cell whose line has room above and below
    const QPainter *m_passPainter = nullptr;
    const QImage *m_passTarget = nullptr;
    QRegion m_painted; // the pass's painted area on the device, empty for all of it
    QPoint m_offset;
    bool m_spilled = false;
};

size_t qHash(const KZEditGridCellPictures::Look &look, size_t seed = 0);
