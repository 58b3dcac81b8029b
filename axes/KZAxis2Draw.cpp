/*
 * Draws a laid-out axis and collects the grid lines across it, reading ranges, end points and step
 * texts the object already holds and changing none of them. Draw goes from the break and the axis
 * line through titles and arrowheads to the ticks with their numbers, taking the log or the linear
 * route by isLog and rangeMin. AddGridLines makes the same choice, and both log routes share the
 * ForEachLog visitors. ValueToPixel turns values into coordinates, and Inside then drops those
 * outside the tick limits. The layout, the steps and the grid extent must therefore be settled
 * first.
 */
#include "axes/KZAxis2.h"

#include "axes/KZAxesDrawing.h"

#include "core/KZNumberFormat.h"
#include "core/KZNumeric.h"
#include "platform/KZDC.h"
#include "typeset/KZMathStrDisplay.h"

#include <cmath>

namespace {

constexpr double kNotMultiple = 1e-9; // of the major step, for minor ticks
constexpr double kGridNotMultiple = 0.00001;
constexpr int kMidTitleTurn = 2700;
constexpr QChar kDegreeMark = QChar(96);

void Line(KZDC &dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

} // namespace

// Each limit applies only where the range passes zero on that side: with rangeMin >= 0 nothing is
// cut off at the low end, with rangeMax <= 0 nothing at the high end. Because kNoPosition is the
// smallest int, it can pass the high test and, with rangeMin >= 0, the low one too, so callers on
// a log axis test for it separately.
bool KZAxis2::Inside(int p, bool major) const
{
    const bool verticalLog = !isHorizontal && isLog;
    const bool reachDown = !isHorizontal && (major || isLog);
    const int arrow = SaturateToInt(options.ArrowSize.GetValue() * options.SizeFactor);
    const bool low = reachDown ? (p >= axisStart.y() - 1.5 * arrow || isBroken || rangeMin >= 0)
                               : (p >= firstTickPos || rangeMin >= 0);
    const bool high = p <= lastTickPos || rangeMax <= 0 || (verticalLog && isBroken);
    return low && high;
}

void KZAxis2::Draw(KZDC &dc)
{
    const double f = options.SizeFactor;
    const int pip = SaturateToInt(options.AxisPipSize.GetValue() * f);
    const int arrow = SaturateToInt(options.ArrowSize.GetValue() * f);
    const int gap = SaturateToInt(options.StandardGap.GetValue() * f);
    dc.SetBkMode(TRANSPARENT);
    KZSelectedPen pen(dc, (isHorizontal ? options.xAxisPen : options.yAxisPen).GetValue(), f);
    const bool showAxis = (isHorizontal ? options.ShowxAxis : options.ShowyAxis).GetValue();
    if (showAxis) {
        DrawBreak(dc);
        Line(dc, axisStart.x(), axisStart.y(), axisEnd.x(), axisEnd.y());
    }
    DrawTitles(dc, gap);
    if (showAxis)
        DrawArrowheads(dc, arrow);
    // The font has to be set before either tick routine runs, since DrawScaleNumber draws through
    // m_numbers.
    m_numbers.Use(options.ScaleFont.GetValue(), f, options.BlankUnderScale.GetValue());
    // A log axis with a rangeMin other than 0 is drawn with linear ticks; AddGridLines uses the
    // same condition, so ticks and grid stay of one kind.
    if (isLog && rangeMin == 0)
        DrawLogTicks(dc, pip);
    else
        DrawLinearTicks(dc, pip);
}

void KZAxis2::DrawTitles(KZDC &dc, int gap)
{
    const double f = options.SizeFactor;
    const KZLogFont axisFont = options.AxisFont.GetValue();
    if (isHorizontal) {
        const QString title = options.xNotate.GetValue();
        // The title stands at the positive end, or at the start when the axis shows nothing above
        // zero.
        const bool atEnd = niceMax > 0;
        const int x = atEnd ? axisEnd.x() + gap : axisStart.x() - gap;
        const unsigned align = (atEnd ? TA_LEFT : TA_RIGHT) | TA_TOP;
        if (title == QLatin1String("th")) {
            m_typesetTitle.Use(axisFont, f, false);
            m_typesetTitle.Draw(dc, x, axisEnd.y(), align, title);
        } else {
            KZAxesText::Draw(dc, axisFont, f, x, axisEnd.y(), align, title);
        }
    } else {
        const QString title = options.yNotate.GetValue();
        if (niceMax > 0)
            KZAxesText::Draw(dc, axisFont, f, axisEnd.x(), axisEnd.y() + gap, TA_CENTER | TA_BOTTOM,
                             title);
        else
            KZAxesText::Draw(dc, axisFont, f, axisStart.x(), axisStart.y() - gap,
                             TA_CENTER | TA_TOP, title);
    }
    // A height of zero means there is no middle title.
    if (midTitleSize.height() <= 0)
        return;
    const KZLogFont midFont = options.MidAxisFont.GetValue();
    // The sum is taken in 64 bits because two large int coordinates could overflow; their mean
    // fits an int again.
    if (isHorizontal)
        KZAxesText::Draw(dc, midFont, f, int((int64_t(axisStart.x()) + axisEnd.x()) / 2),
                         SaturateToInt(double(axisStart.y()) - midTitleSize.height() - gap),
                         TA_CENTER | TA_TOP, options.xNotateMid.GetValue());
    else
        KZAxesText::Draw(dc, KZAxesText::Turned(midFont, kMidTitleTurn), f,
                         SaturateToInt(double(axisStart.x()) - labelBlockWidth),
                         int((int64_t(axisStart.y()) + axisEnd.y()) / 2), TA_CENTER | TA_BOTTOM,
                         options.yNotateMid.GetValue());
}

void KZAxis2::DrawArrowheads(KZDC &dc, int a)
{
    const int length = SaturateToInt(a * options.ArrowRatio.GetValue());
    // The two strokes run from the tip back along the axis and a to each side. A negative back
    // turns the head round for the start: with a = 10 and length = 20, they end 20 units below
    // axisEnd but 20 above axisStart.
    auto head = [&](const QPoint &tip, int back) {
        if (isHorizontal) {
            Line(dc, tip.x(), tip.y(), tip.x() - back, tip.y() + a);
            Line(dc, tip.x(), tip.y(), tip.x() - back, tip.y() - a);
        } else {
            Line(dc, tip.x(), tip.y(), tip.x() + a, tip.y() - back);
            Line(dc, tip.x(), tip.y(), tip.x() - a, tip.y() - back);
        }
    };
    if (rangeMax > 0 && options.ShowPositiveArrows.GetValue())
        head(axisEnd, length);
    if (rangeMin < 0 && options.ShowNegativeArrows.GetValue())
        head(axisStart, -length);
}

void KZAxis2::DrawTick(KZDC &dc, int p, bool major, int pip)
{
    const int style = options.TickStyle.GetValue();
    // Upper (right) and lower (left) extents of the tick.
    int first = pip;
    int second = pip;
    // Styles 1 to 4 keep one side only: 1 is up and right, 2 up and left, 3 down and right, 4 down
    // and left, for the horizontal and the vertical axis in turn. Other values leave the tick on
    // both sides.
    if (isHorizontal) {
        if (style == 1 || style == 2)
            second = 0;
        if (style == 3 || style == 4)
            first = 0;
    } else {
        if (style == 1 || style == 3)
            second = 0;
        if (style == 2 || style == 4)
            first = 0;
    }
    if (!major) {
        first /= 2;
        second /= 2;
    }
    if (isHorizontal)
        Line(dc, p, axisStart.y() + first, p, axisStart.y() - second);
    else
        Line(dc, axisStart.x() + first, p, axisStart.x() - second, p);
}

void KZAxis2::DrawScaleNumber(KZDC &dc, int p, const QString &text, int pip)
{
    if (isHorizontal) {
        m_numbers.Draw(dc, p, axisStart.y() - pip, TA_CENTER | TA_TOP, text);
        return;
    }
    // The height of a fixed sample centres each number on its tick, whatever its own glyphs: a
    // height of 20 gives k = 22, so the top lies 11 above p.
    const int k = KZAxesText::Extent(dc, options.ScaleFont.GetValue(), options.SizeFactor,
                                     QStringLiteral("Hg"))
                      .height() +
                  2;
    m_numbers.Draw(dc, axisStart.x() - pip, SaturateToInt(p + k / 2.0), TA_RIGHT | TA_TOP, text);
}

void KZAxis2::DrawLinearTicks(KZDC &dc, int pip)
{
    const bool showTicks = (isHorizontal ? options.ShowxTicks : options.ShowyTicks).GetValue();
    const bool showScale = (isHorizontal ? options.ShowxScale : options.ShowyScale).GetValue();
    const double s = MathStrToValue(minorText);
    const double m = MathStrToValue(majorText);
    if (s > 0 && showTicks) {
        int count = 0;
        // Counting multiples in n and computing n * s afresh keeps rounding errors from adding up.
        // With s = 0.5 and m = 2, the ticks at 0.5, 1 and 1.5 are drawn and 2 is left to the major
        // loop. A major step of 0 makes fmod NaN, so no minor tick appears.
        for (double n = std::ceil(rangeMin / s); n * s <= rangeMax && count < kMaxTicks;
             ++n, ++count) {
            const double v = n * s;
            const int p = ValueToPixel(v);
            if (Inside(p) && std::fabs(std::fmod(v, m)) > kNotMultiple)
                DrawTick(dc, p, false, pip);
        }
    }
    if (!(m > 0))
        return;
    // The number text starts one step before the first tick, because the loop adds a step before
    // using it. For rangeMin = -3 and m = 2, n0 is -1, the text starts at -4 and the first
    // addition gives -2, the value of n0 * m.
    const double n0 = std::ceil(rangeMin / m);
    KZMathStrDisplay number;
    number.SetText(majorText);
    if (!MultiplyMathStr(number, SaturateToInt(n0 - 1)))
        number.SetText(FormatNumber(KZNumberFormat(), (n0 - 1) * m, -1));
    int count = 0;
    for (double n = n0; n * m <= rangeMax && count < kMaxTicks; ++n, ++count) {
        // This must run for every multiple, also one that Inside rejects below; otherwise the
        // later numbers would lag behind their ticks.
        AddMathStr(number, majorText);
        QString text = number.GetText();
        if (degreeSteps)
            text += kDegreeMark;
        const int p = ValueToPixel(n * m);
        if (!Inside(p, true))
            continue;
        if (showTicks)
            DrawTick(dc, p, true, pip);
        if (showScale && (n != 0 || labelZero))
            DrawScaleNumber(dc, p, text, pip);
    }
}

template <class Visit> void KZAxis2::ForEachLogMinor(double limit, Visit &&visit) const
{
    // The top decade runs on to 1e19: the limit bounds it on a huge range.
    double count = 0;
    // Each decade gives k = 1, 2, 3 and so on times its power, up to the next power or rangeMax:
    // for the power 10 and rangeMax 25 that is 10 and 20. The count includes positions that are
    // not visited, so limit bounds the work as well as the visits. Reading d + 1 needs topDecade
    // to be at most kLogPowerCount - 1.
    for (int d = bottomDecade; d <= topDecade; ++d)
        for (double k = 1; k * kLogPowerValues[d] <= rangeMax &&
                           k * kLogPowerValues[d] < kLogPowerValues[d + 1] && count < limit;
             ++k, ++count) {
            const int p = ValueToPixel(k * kLogPowerValues[d]);
            if (p != kNoPosition && Inside(p))
                visit(p);
        }
}

template <class Visit> void KZAxis2::ForEachLogMajor(Visit &&visit) const
{
    // The visited index is i + 1 and runs from the larger of bottomDecade and 1 to topDecade;
    // decades 2 to 5 give 0.1, 1, 10 and 100.
    for (int i = std::max(bottomDecade - 1, 0); i <= topDecade - 1; ++i) {
        const int p = ValueToPixel(kLogPowerValues[i + 1]);
        if (p != kNoPosition && Inside(p, true))
            visit(p, i + 1);
    }
}

void KZAxis2::DrawLogTicks(KZDC &dc, int pip)
{
    const bool showTicks = (isHorizontal ? options.ShowxTicks : options.ShowyTicks).GetValue();
    const bool showScale = (isHorizontal ? options.ShowxScale : options.ShowyScale).GetValue();
    // The minor visits include the powers themselves, whose short ticks the longer major ones then
    // cover.
    if (showTicks)
        ForEachLogMinor(kMaxTicks, [&](int p) { DrawTick(dc, p, false, pip); });
    ForEachLogMajor([&](int p, int power) {
        if (showTicks)
            DrawTick(dc, p, true, pip);
        if (showScale)
            DrawScaleNumber(dc, p, QString::fromLatin1(kLogPowerTexts[power]), pip);
    });
}

void KZAxis2::DrawBreak(KZDC &dc)
{
    if (!isBroken)
        return;
    const double f = options.SizeFactor;
    // The layout left nine scaled units: the symbol is scaled to fill them.
    int u = SaturateToInt(options.BreakWidth.GetValue() * f);
    // On an all-negative range the symbol runs from the break point towards the negative end.
    if (rangeMax < 0)
        u = -u;
    const int r = SaturateToInt(options.BreakHeight.GetValue() * f);
    const int pip = SaturateToInt(options.AxisPipSize.GetValue() * f);
    const int bx = breakPoint.x();
    const int by = breakPoint.y();
    // A point a along the axis and c across it from the break point.
    auto at = [&](int a, int c) {
        return isHorizontal ? QPoint(bx + a, by + c) : QPoint(bx - c, by + a);
    };
    auto stroke = [&](QPoint p, QPoint q) { Line(dc, p.x(), p.y(), q.x(), q.y()); };
    auto tick = [&] { stroke(at(0, pip), at(0, -pip)); };
    switch (breakType) {
    case 0: {
        tick();
        // The line is flat for two units, swings to r and -r, and is back on the axis at six; like
        // the other drawn forms it ends at nine.
        const QPoint zigzag[] = {at(0, 0),      at(2 * u, 0), at(3 * u, r),
                                 at(5 * u, -r), at(6 * u, 0), at(9 * u, 0)};
        dc.Polyline(zigzag, 6);
        break;
    }
    case 1:
        tick();
        stroke(at(0, 0), at(3 * u, 0));
        stroke(at(2 * u, -r), at(4 * u, r));
        stroke(at(4 * u, -r), at(6 * u, r));
        stroke(at(5 * u, 0), at(9 * u, 0));
        break;
    case 2:
        stroke(at(0, 0), at(9 * u, 0));
        break;
    case 4:
        tick();
        stroke(at(0, 0), at(3 * u, 0));
        stroke(at(5 * u, 0), at(9 * u, 0));
        break;
    default: // the big gap leaves the break empty
        break;
    }
}

QLine KZAxis2::GridLine(int p) const
{
    return isHorizontal ? QLine(p, gridFrom, p, gridTo) : QLine(gridTo, p, gridFrom, p);
}

void KZAxis2::DrawGridLines(KZDC &dc)
{
    KZGridPicture picture;
    AddGridLines(picture);
    DrawGridPicture(dc, picture);
}

void KZAxis2::AddGridLines(KZGridPicture &picture) const
{
    if (!options.ShowGrid.GetValue())
        return;
    const double f = options.SizeFactor;
    const KZNumberFormat format;
    // The option only switches its family on or off by being nonzero; the spacing comes from
    // minorText and majorText.
    const bool minorOn =
        ParseNumber(format, (isHorizontal ? options.xMinorS : options.yMinorS).GetValue()) != 0;
    const bool majorOn =
        ParseNumber(format, (isHorizontal ? options.xMajorS : options.yMajorS).GetValue()) != 0;
    const KZLogPen minorPen =
        (isHorizontal ? options.xGridMinorPen : options.yGridMinorPen).GetValue();
    const KZLogPen majorPen =
        (isHorizontal ? options.xGridMajorPen : options.yGridMajorPen).GetValue();
    // Each family of lines in its pen is one batch.
    const auto family = [&](const KZLogPen &pen) -> QList<QLine> & {
        // The returned reference is filled before the next family is added, as a further push_back
        // may move the elements.
        picture.push_back(KZGridFamily::LinesIn(pen, f));
        return picture.back().lines;
    };
    if (isLog && rangeMin == 0) {
        if (minorOn) {
            QList<QLine> &lines = family(minorPen);
            ForEachLogMinor(kMaxGridLines, [&](int p) { lines.append(GridLine(p)); });
        }
        if (majorOn) {
            QList<QLine> &lines = family(majorPen);
            ForEachLogMajor([&](int p, int) { lines.append(GridLine(p)); });
        }
        return;
    }
    const double s = MathStrToValue(minorText);
    const double m = MathStrToValue(majorText);
    if (s > 0 && minorOn) {
        QList<QLine> &lines = family(minorPen);
        const KZMultiples range(rangeMin, rangeMax, s, kMaxGridLines);
        for (int64_t k = 0; k < range.count; ++k) {
            const double n = range.first + k;
            const double v = n * s;
            const int p = ValueToPixel(v);
            // Zero gets no grid line, and multiples of the major step are left to the major family
            // so that no line is laid twice.
            if (n != 0 && Inside(p) && std::fabs(std::fmod(v, m)) > kGridNotMultiple)
                lines.append(GridLine(p));
        }
    }
    if (m > 0 && majorOn) {
        QList<QLine> &lines = family(majorPen);
        const KZMultiples range(rangeMin, rangeMax, m, kMaxGridLines);
        for (int64_t k = 0; k < range.count; ++k) {
            const double n = range.first + k;
            const int p = ValueToPixel(n * m);
            if (n != 0 && Inside(p))
                lines.append(GridLine(p));
        }
    }
}
