#pragma once

#include <QString>

class KZDC;
class KZSOptions;

// The lines, polygons and arcs of typeset text, drawn with the context's pen and brush. Sizes
// come from the options and from the font selected in the context.

// The sign before a radicand of the width and height; gives the sign's width.
int DrawRadicalSign(KZDC &dc, int x, int y, int width, int height, const KZSOptions &options);
// A polyline along the ellipse in the rectangle from the first angle to the second (radians,
// either order). At most kMaxArcPoints points however large the ellipse.
void DrawEllipseArc(KZDC &dc, int left, int bottom, int right, int top, double angle1,
                    double angle2);
inline constexpr int kMaxArcPoints = 2000;
// The curve and bar of long division over a dividend of the width and height; gives the
// curve's width.
int DrawLongDivisionBracket(KZDC &dc, int x, int y, int width, int height);
// A mark over (or under) a box: "_", "AB", "arc", "IVRIGHT", "IVLEFT", "IVBOTH", ":", "::",
// "^^", "LC"; any other name draws nothing. The descender flag says the box holds a letter that
// reaches below the baseline.
void DrawOverMark(KZDC &dc, int x, int y, int width, int height, const QString &mark,
                  bool descender, const KZSOptions &options);
