#pragma once

#include "core/KZOptionBool.h"
#include "core/KZOptionColorRef.h"
#include "core/KZOptionDouble.h"
#include "core/KZOptionInt.h"
#include "core/KZOptionKZLogFont.h"
#include "core/KZOptionKZLogPen.h"
#include "core/KZOptionString.h"

#include <QString>

class KZArchive;
class KZPreferenceStore;

// Sections the members are bound to by SetupOptions.
inline constexpr char kzAxesSection[] = "Axes";
inline constexpr char kzAxesOptionsSection[] = "Axes Options";

// Registration variants of DefinePreferences: the function graph's (titles "x" and "y", shown
// bounds) and the statistics graphs' (no titles, bounds from the data).
inline constexpr int kAxesPreferencesGraph = 0;
inline constexpr int kAxesPreferencesStatistics = 1;

// Scale restrictions. Stored in drawings and preferences: never renumber.
inline constexpr int KZSR_FREE = 0;
inline constexpr int KZSR_EQUAL_ASPECT = 1;
inline constexpr int KZSR_FIXED_SCALE = 2;

// Every setting of a coordinate plane and its two axes: titles and fonts, grid, dots and polar
// grid, shown bounds and steps, arrows, ticks, breaks, log axes, the angle system, the axis
// pens and scale restrictions. Each member is named after its preference key.
class KZOptionAxes2
{
public:
    KZOptionAxes2();
    virtual ~KZOptionAxes2() = default;

    // Binds every member with its default and range; SizeFactor becomes 1.
    void SetupOptions();
    // Every member whole, then RadiansOnlyAspect and SizeFactor.
    KZOptionAxes2 &CopyFrom(const KZOptionAxes2 &other);
    // The tagged record "KZOptionAxes2", version 3; versions 0 to 3 are read, and another
    // tag is the only thing read.
    virtual void Serialize(KZArchive &ar);

    // All keys but the dot sizes in the one section, by variant (kAxesPreferencesGraph,
    // kAxesPreferencesStatistics; any other variant leaves out the titles and bound flags).
    static void DefinePreferences(KZPreferenceStore &store, const QString &section, int mode);
    // Every member but the two dot sizes.
    void ReadFromPreferences(const KZPreferenceStore &store, const QString &section);
    void WriteToPreferences(KZPreferenceStore &store, const QString &section) const;

    KZOptionString xNotate;
    KZOptionString yNotate;
    KZOptionString xNotateMid;
    KZOptionString yNotateMid;
    KZOptionKZLogFont MidAxisFont;
    KZOptionKZLogFont ScaleFont;
    KZOptionKZLogFont AxisFont;
    KZOptionBool ShowGrid;
    KZOptionBool ShowGridDots;
    KZOptionBool UsePolarGrid;
    KZOptionInt PolarRays;
    KZOptionKZLogPen xGridMajorPen;
    KZOptionKZLogPen xGridMinorPen;
    KZOptionKZLogPen yGridMajorPen;
    KZOptionKZLogPen yGridMinorPen;
    KZOptionInt MinorDot;
    KZOptionInt MajorDot;
    KZOptionColorRef MinorDotColor;
    KZOptionColorRef MajorDotColor;
    KZOptionInt MinorDotSize; // hundredths of a millimetre, as are the other sizes
    KZOptionInt MajorDotSize;
    KZOptionBool AutoMaxx;
    KZOptionBool AutoMaxy;
    KZOptionBool AutoMinx;
    KZOptionBool AutoMiny;
    KZOptionString xMaxShowS;
    KZOptionString yMaxShowS;
    KZOptionString xMinShowS;
    KZOptionString yMinShowS;
    KZOptionBool AutoxMajor;
    KZOptionBool AutoxMinor;
    KZOptionBool AutoyMajor;
    KZOptionBool AutoyMinor;
    KZOptionString xMajorS;
    KZOptionString yMajorS;
    KZOptionString xMinorS;
    KZOptionString yMinorS;
    KZOptionBool ShowOrigin;
    KZOptionInt ShowOriginRadius;
    KZOptionKZLogPen ShowOriginPen;
    KZOptionBool ShowNegativeArrows;
    KZOptionBool ShowPositiveArrows;
    KZOptionBool AllowBreakScales;
    KZOptionInt BreakType;
    KZOptionInt BreakWidth;
    KZOptionInt BreakHeight;
    KZOptionInt TickStyle;
    KZOptionInt AxisPipSize;
    KZOptionInt ArrowSize;
    KZOptionDouble ArrowRatio;
    KZOptionInt StandardGap;
    KZOptionBool AdjustScaleToIncludeData;
    KZOptionBool xLogScale;
    KZOptionBool yLogScale;
    KZOptionBool ShowxAxis;
    KZOptionBool ShowyAxis;
    KZOptionBool ShowxTicks;
    KZOptionBool ShowyTicks;
    KZOptionBool ShowxScale;
    KZOptionBool ShowyScale;
    KZOptionInt AngleSystem;
    KZOptionKZLogPen xAxisPen;
    KZOptionKZLogPen yAxisPen;
    KZOptionInt ScaleRestriction;
    KZOptionBool RectBias;
    KZOptionDouble xScaleMeasurement; // hundredths of a millimetre per unit
    KZOptionDouble yScaleMeasurement;
    KZOptionBool BlankUnderScale;
    KZOptionDouble KeyZoomRatio;

    // Neither stored nor a preference. Equal aspect then holds only in radians; the graph
    // sets it when one of its functions uses trigonometry.
    bool RadiansOnlyAspect = false;
    // Multiplies the sizes, pen widths and fonts of drawing; the graph sets its scale here.
    double SizeFactor = 1.0;

    // The class name of the tag.
    static constexpr char kClassName[] = "KZOptionAxes2";
    static constexpr uint16_t kRecordVersion = 3; // stored: never lower it
};
