#pragma once

#include "axes/KZAxis2.h"
#include "core/KZNumberFormat.h"
#include "platform/KZDC.h"

#include <QSize>
#include <QString>

#include <vector>

class KZLogFont;
class KZOptionAxes2;
class KZStatData;

// What both category label planes share: the categories collected from the data set, the value
// range of the series, the value axis and the text measures. A plane whose setup stopped early
// (no series) is not laid out: it draws nothing and maps nothing.
class KZLabelPlaneBase
{
public:
    virtual ~KZLabelPlaneBase() = default;

    int LabelCount() const { return int(m_labels.size()); }
    const QString &Label(int i) const { return m_labels[size_t(i)]; }
    bool IsLaidOut() const { return m_laidOut; }
    // The value axis's position of the value; kNoPosition when the plane is not laid out.
    int ValueToPixel(double value) const;
    const KZAxis2 &ValueAxis() const { return m_valueAxis; }
    // The value axis's maximum as laid out; a new maximum moves every value position, the
    // grid and the scale with it.
    double ValueMaximum() const { return m_valueAxis.rangeMax; }
    void SetValueMaximum(double maximum) { m_valueAxis.rangeMax = maximum; }
    // Where bars start: the position of 0, or the axis's start where 0 has none (a
    // logarithmic axis).
    int BarBase() const;

protected:
    // Common steps: the rectangle, the categories (rows holding data in a series column and
    // the first forcedRows rows) with their labels, and the value range. False when no series
    // slot names a column.
    bool Collect(const KZRect &rect, KZStatData &data, int forcedRows);

    const KZOptionAxes2 &AxesOptions() const;
    int Pip() const;
    // The text's extent in the font at scale 1.
    static QSize Measure(KZDC &dc, const KZLogFont &font, const QString &text);
    // The text drawn in the font at scale 1 with the alignment; escapement in tenths of a
    // degree.
    static void DrawText(KZDC &dc, const KZLogFont &font, int x, int y, const QString &text,
                         unsigned align, int escapement = 0);
    // A category's slot centre along an axis from start to end, for slot i of n (1-based).
    static int SlotCentreAlong(int start, int end, int i, int n);

    KZRect m_given;
    KZRect m_working;
    KZStatData *m_data = nullptr;
    KZAxis2 m_valueAxis;
    double m_low = 0;
    double m_high = 0;
    bool m_laidOut = false;

private:
    std::vector<QString> m_labels;
    KZNumberFormat m_format;
};
