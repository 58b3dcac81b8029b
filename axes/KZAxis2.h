#pragma once

#include "axes/KZAxesText.h"
#include "axes/KZAxisSteps.h"
#include "axes/KZGridPicture.h"
#include "axes/KZOptionAxes2.h"
#include "axes/KZPlotClip.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <vector>

class KZDC;

// One straight axis between two device points: it decides the range it shows (shown or data
// bounds, zero included or the scale broken, margins at the open ends), chooses its steps,
// measures the room its numbers and titles need, maps values to device coordinates and back,
// and draws itself.
class KZAxis2
{
public:
    virtual ~KZAxis2() = default;

    // lo and hi are the data bounds; the options decide which bounds apply. Returns the room
    // the scale needs beside the axis.
    int Layout(int startX, int startY, int endX, int endY, double lo, double hi, bool labelZero,
               bool isLog, KZDC &dc, const KZOptionAxes2 &options);
    // majorText, minorText and the table flags for the current range.
    void ChooseSteps();
    // Makes the axis map target x factor device units per unit: the range changes when bias is
    // set or the axis is too short, else the ends move in. shift receives the movement of zero
    // (or of the fixed end) along the axis.
    void FitToScale(double target, bool bias, int &shift, double factor);

    // kNoPosition when the value has none; values past a linear range give the given ends.
    int ValueToPixel(double value) const;
    // The position ValueToPixel rounds, not stopped at the ends: what a line leaving the plot
    // is cut by. NaN when the value has no position.
    double ExactPixel(double value) const;
    // The device coordinates from the axis's start to its end.
    KZPixelSpan Span() const;
    double PixelToValue(int coordinate) const;
    QPoint PointOnAxis(double value) const;
    void SetGridExtent(int from, int to);
    // Whether a tick or grid position lies within the requested range; the major ticks of a
    // vertical axis and every tick of a vertical log axis reach down to the arrowhead.
    bool Inside(int position, bool major = false) const;

    // A bound as the options have it: the shown one, or the data bound when the automatic
    // flag is set or, with adjust, when the data lie beyond the shown bound.
    static double EffectiveBound(bool automatic, bool adjust, double data, const QString &shown,
                                 bool lower);

    // The values at which a function is sampled along this axis, between lo and hi: about one
    // per device pixel, never more than kMaxSamplePositions.
    void BuildSamplePositions(std::vector<double> &positions, double lo, double hi) const;

    // The label space of a temporary axis for the range.
    static int MeasureHorizontalLabelSpace(double lo, double hi, KZDC &dc,
                                           const KZOptionAxes2 &options);
    static int MeasureVerticalLabelSpace(double lo, double hi, KZDC &dc,
                                         const KZOptionAxes2 &options);

    // Drawing (KZAxis2Draw.cpp): line, break, arrowheads, ticks, scale numbers and titles.
    void Draw(KZDC &dc);
    void DrawBreak(KZDC &dc);
    // The rectangular grid lines across this axis, when the options show the grid.
    void DrawGridLines(KZDC &dc);
    // Those lines as families of the grid's picture.
    void AddGridLines(KZGridPicture &picture) const;

    static constexpr int kMaxSamplePositions = 1602;
    static constexpr int kMaxTicks = 200;
    // Grid families beyond these are left out rather than drawn for ever.
    static constexpr double kMaxGridLines = 10000;

    KZOptionAxes2 options;
    int labelBlockWidth = 0;
    double logLower = 1.0;
    double logUpper = 1.0;
    int topDecade = 0;
    int bottomDecade = 0;
    double dataMin = 0.0;
    bool isLog = false;
    double requestedMin = 0.0;
    double requestedMax = 0.0;
    int gridFrom = 0;
    int gridTo = 0;
    bool labelZero = false;
    bool degreeSteps = false;
    int breakType = 0;
    QString majorText;
    QString minorText;
    QString shownMaxText;
    double minorValue = 0.0;
    double rangeMin = 0.0;
    double rangeMax = 0.0;
    double niceMin = 0.0;
    double niceMax = 0.0;
    QPoint givenStart;
    QPoint givenEnd;
    QPoint axisStart;
    QPoint axisEnd;
    int firstTickPos = 0;
    int lastTickPos = 0;
    QPoint breakPoint;
    QPoint deviceStart;
    QPoint deviceEnd;
    bool isBroken = false;
    bool isHorizontal = false;
    bool piSteps = false;
    QSize titleSize;
    QSize midTitleSize;

private:
    // The coordinate along the axis of a point.
    int Along(const QPoint &p) const { return isHorizontal ? p.x() : p.y(); }
    void SetAlong(QPoint &p, int value) const;
    // The steps of the layout.
    void DecideBreak(double lower, double upper, bool autoMin);
    void PlaceEnds(double upper, int gap, KZDC &dc); // titles and the break's room
    void SetDecades(double upper);
    int MeasureLabelSpace(KZDC &dc, int pip, int gap);
    void UpdateLogBounds();
    void UpdateTickLimits();
    // The inside positions of the first limit minor values of a log axis, and of its labelled
    // powers with their index in kLogPowerTexts; none where a value has no position.
    template <class Visit> void ForEachLogMinor(double limit, Visit &&visit) const;
    template <class Visit> void ForEachLogMajor(Visit &&visit) const;
    void DrawLinearTicks(KZDC &dc, int pip);
    void DrawLogTicks(KZDC &dc, int pip);
    void DrawTick(KZDC &dc, int position, bool major, int pip);
    void DrawScaleNumber(KZDC &dc, int position, const QString &text, int pip);
    void DrawTitles(KZDC &dc, int gap);
    void DrawArrowheads(KZDC &dc, int arrow);
    // The grid line across the axis at the position.
    QLine GridLine(int position) const;

    KZTypesetTexts m_numbers{4};      // the scale numbers, typeset once
    KZTypesetTexts m_typesetTitle{3}; // the title "th"
};
