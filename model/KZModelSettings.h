#pragma once

#include "platform/KZDC.h"

// Drawing-file generations that records tell apart while reading.
inline constexpr int kzCurrentFileGeneration = 3;
inline constexpr int kzPreviousFileGeneration = 2;

// Process-wide settings that the shapes and figures read; the view, the document and start-up
// write them ("Global" preferences are copied in once they are loaded).
struct KZModelSettings
{
    // "Global"/"SelectTolerance" over the current zoom, in drawing units.
    int selectTolerance = 500;
    // Graphics that take only 16-bit device coordinates; never so on this platform, but the
    // routines that honour it stay testable.
    bool legacyWindows = false;

    // "Global"/"GADLevel": 0 none, 1 grid, 2 limited, 3 unlimited attraction.
    int gadLevel = 2;
    // "Global"/"UseDependencies": when off, no control point is ever linked.
    bool useDependencies = true;
    // The drawing-file generation being read: 3 current, 2 previous, 0 once the previous
    // generation's text sizes were corrected. Records convert older layouts by it.
    int fileGeneration = kzCurrentFileGeneration;
    // Set only while the document asks the factory for a new figure: constructors then take
    // their attributes from the "Current" and kind sections.
    bool newFigureDefaults = false;

    // "Global"/"CPSize": divisor of the drawn handle size.
    int cpSize = 100;
    // Half size of a drawn handle in device pixels; -1 makes the next handle drawing work it
    // out again (start-up and the General Preferences dialog reset it).
    int handleHalfSize = -1;
    // Radius of the snap marker in device pixels; -1 makes the next relation hint work it out
    // again (start-up and every change of "CPSize" reset it).
    int markerRadius = -1;
    // "Global" colours: single-colour drawing and the snap marker; the attraction hints.
    KZColorRef attractedColour = KZRGB(255, 0, 0);
    KZColorRef workingLineColour = KZRGB(200, 200, 200);
    KZColorRef darkWorkingLineColour = KZRGB(150, 150, 150);
    // "Global"/"ZoomAdjust": the zoom that "100%" in the zoom box stands for.
    double zoomAdjust = 1.0;
    // "Global"/"DrawBoundingRect": the view frames the bounds of the drawing.
    bool drawBoundingRect = true;
};

KZModelSettings &ModelSettings();
// Back to the start values, for tests.
void ResetModelSettings();
