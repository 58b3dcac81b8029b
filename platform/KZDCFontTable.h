#pragma once

#include "platform/KZDC.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

// A font made from a logical font, with the measures that text metrics and extents read on
// every call. Measures are in font units (one unit a logical y unit).
class KZDCFont
{
public:
    explicit KZDCFont(const QFont &font);

    const QFont &Font() const { return m_font; }
    const QFontMetricsF &Metrics() const { return m_metrics; }
    double Ascent() const { return m_ascent; }
    double Descent() const { return m_descent; }
    double Leading() const { return m_leading; }
    double MaxWidth() const { return m_maxWidth; }
    double AverageWidth() const { return m_averageWidth; }
    // The advance of a text as displayed; kept for the texts measured most.
    double Advance(const QString &shown) const;
    // The glyphs of a text as displayed, shaped as QPainter::drawText shapes them, starting at
    // the origin on its baseline; kept for the texts drawn most, so that drawing one again skips
    // shaping. Empty where drawText is the only way to get the same picture: an underlined or
    // struck-out font, whose lines the runs would draw their own way, or a text that shaping
    // gives no glyphs.
    const QList<QGlyphRun> &GlyphRuns(const QString &shown) const;

    // Weighted over a-z and the blank, as TrueType fonts state their average width.
    static double WeightedAverageWidth(const QFontMetricsF &metrics);

private:
    QFont m_font;
    QFontMetricsF m_metrics;
    double m_ascent;
    double m_descent;
    double m_leading;
    double m_maxWidth;
    double m_averageWidth;
    mutable QHash<QString, double> m_advances;
    mutable QHash<QString, QList<QGlyphRun>> m_glyphRuns;
};

// The fonts device contexts have made, one per logical font and default size, for the calling
// thread. Making a font and its average width costs some thirty glyph lookups, and drawings
// select the same few fonts over and over; a font changed in any field is another entry.
class KZDCFontTable
{
public:
    struct Key
    {
        KZGdiFont font;
        QString defaultFamily;    // the application's family, for a font without a face name
        double defaultCell = 0.0; // the cell height a font of height 0 takes from the mapping
        bool operator==(const Key &) const = default;
    };

    // The font of the key, null when none is made yet.
    static std::shared_ptr<const KZDCFont> Find(const Key &key);
    static std::shared_ptr<const KZDCFont> Add(const Key &key, const QFont &font);
    // Forgets the thread's fonts, so that the next use makes them afresh.
    static void Clear();
    // Counts the clears: fonts made before one may have been made another way.
    static quint64 Generation();
    // Whether fonts keep their shaped texts (on unless a test compares pictures drawn by
    // shaping at every call); switching forgets the thread's fonts.
    static void SetKeepingGlyphRuns(bool keep);
};
