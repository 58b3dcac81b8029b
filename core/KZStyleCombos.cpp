/*
 * Paints the items of four pickers and reports the user's choice from two of them. The mark
 * pickers draw in colours handed to SetMarkColours, which asks for a repaint so that the box
 * follows the current style. The line and fill pickers signal the chosen code, and their tables
 * are loaded by separate Fill calls, not by the constructors.
 */
#include "core/KZStyleCombos.h"

#include "core/KZArrowMark1.h"
#include "core/KZBrush.h"
#include "core/KZPen.h"
#include "core/KZPickerTables.h"
#include "core/KZPoint.h"
#include "core/KZPointMark1.h"

namespace {

constexpr int kMarkComboItemHeight = 20;
constexpr int kStyleComboItemHeight = 19;
constexpr int kArrowMarkSize = 250;
constexpr int kPointMarkSize = 30;
constexpr int kLineInset = 6;

const QString kNoneText = QStringLiteral("None");

// Solid 0.5 pt in the line colour, and a solid brush in the fill colour.
KZLogPen MarkPickerPen(KZColorRef lineColour)
{
    // Only the colour is set here; kind and width come from KZLogPen's defaults, so changing those
    // changes the samples.
    KZLogPen pen;
    pen.colour = lineColour;
    return pen;
}

KZLogBrush MarkPickerBrush(KZColorRef fillColour)
{
    KZLogBrush brush;
    brush.colour = fillColour;
    return brush;
}

int Middle(const KZRect &rect)
{
    return (rect.top + rect.bottom) / 2;
}

} // namespace

KZArrowCombo::KZArrowCombo(QWidget *parent) : CIDCombo(kMarkComboItemHeight, parent) {}

void KZArrowCombo::SetMarkColours(KZColorRef lineColour, KZColorRef fillColour)
{
    m_lineColour = lineColour;
    m_fillColour = fillColour;
    update();
}

void KZArrowCombo::DrawSample(KZDC &dc, const KZComboDrawItem &item, const KZRect &content) const
{
    const int y = Middle(content);
    const int left = content.left + kLineInset;
    const int right = content.right - kLineInset;
    // The line is drawn before the mark's pen is made, so it takes the pen dc already holds and
    // not m_lineColour.
    dc.MoveTo(left, y);
    dc.LineTo(right, y);

    KZArrowMark1 mark;
    mark.SetPen(MarkPickerPen(m_lineColour));
    mark.SetBrush(MarkPickerBrush(m_fillColour));
    // The first point places the mark and the second is the one it points away from. With content
    // from 0 to 60, kStart puts it at 6 pointing away from 54, and kMiddle at 30 pointing away
    // from 6. Any other value counts as the right end.
    switch (m_endPosition) {
    case kStart:
        mark.DrawArrowMark(dc, KZPoint(left, y), KZPoint(right, y), item.value, kArrowMarkSize,
                           false);
        break;
    case kMiddle:
        mark.DrawArrowMark(dc, KZPoint((left + right) / 2, y), KZPoint(left, y), item.value,
                           kArrowMarkSize, true);
        break;
    default:
        mark.DrawArrowMark(dc, KZPoint(right, y), KZPoint(left, y), item.value, kArrowMarkSize,
                           false);
        break;
    }
}

KZPointCombo::KZPointCombo(QWidget *parent) : CIDCombo(kMarkComboItemHeight, parent) {}

void KZPointCombo::SetMarkColours(KZColorRef lineColour, KZColorRef fillColour)
{
    m_lineColour = lineColour;
    m_fillColour = fillColour;
    update();
}

void KZPointCombo::DrawSample(KZDC &dc, const KZComboDrawItem &item, const KZRect &content) const
{
    KZPointMark1 mark;
    mark.SetPen(MarkPickerPen(m_lineColour));
    mark.SetBrush(MarkPickerBrush(m_fillColour));
    mark.DrawPointMark(dc, KZPoint((content.left + content.right) / 2, Middle(content)), item.value,
                       kPointMarkSize);
}

KZLineStyleCombo::KZLineStyleCombo(QWidget *parent) : CIDCombo(kStyleComboItemHeight, parent)
{
    // Activation is the completed choice; browsing the list only highlights.
    connect(this, &QComboBox::activated, this,
            [this](int) { Q_EMIT LineStyleChosen(GetSelectedData()); });
}

void KZLineStyleCombo::FillLineStyles()
{
    FillFromIdTable(kLineStyleTable);
}

void KZLineStyleCombo::DrawSample(KZDC &dc, const KZComboDrawItem &item, const KZRect &) const
{
    if (item.value == KZLS_NOLINE) {
        DrawItemText(dc, item, 5, 3, kNoneText);
        return;
    }
    DrawSampleLine(dc, item, item.value, false);
}

KZFillStyleCombo::KZFillStyleCombo(QWidget *parent) : CIDCombo(kStyleComboItemHeight, parent)
{
    // Qt sends activated for a user's pick, even of the item already current, but not for a
    // selection made in code, so setting the box to match a style does not signal back.
    connect(this, &QComboBox::activated, this,
            [this](int) { Q_EMIT FillStyleChosen(GetSelectedData()); });
}

void KZFillStyleCombo::FillFillStyles()
{
    FillFromIdTable(kFillStyleTable);
}

void KZFillStyleCombo::SetFillColour(KZColorRef colour)
{
    // An equal colour returns early and spares a repaint.
    if (colour == m_fillColour)
        return;
    m_fillColour = colour;
    update();
}

void KZFillStyleCombo::DrawSample(KZDC &dc, const KZComboDrawItem &item,
                                  const KZRect &content) const
{
    if (item.value == KZFS_NONE) {
        DrawItemText(dc, item, 5, 3, kNoneText);
        return;
    }
    // The braces matter: with round brackets this line would declare a function.
    KZPen pen{KZLogPen()};
    KZLogBrush logBrush;
    logBrush.style = item.value;
    logBrush.colour = m_fillColour;
    KZBrush brush(logBrush);
    pen.Select(dc);
    brush.Select(dc);
    dc.Rectangle(content.left, content.top, content.right, content.bottom);
    // Both are released before they go out of scope, the last selected first.
    brush.Release(dc);
    pen.Release(dc);
}
