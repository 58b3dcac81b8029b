#pragma once

class KZDC;
class KZPoint;

// The circular arc about centre from the direction of start to that of stop, on the side of
// mid, with the radius |start - centre|: drawn with the current pen as a polyline of a step
// per 5 units of radius, at most 1990 steps.
void DrawArcPolyline(KZDC &dc, const KZPoint &centre, const KZPoint &start, const KZPoint &stop,
                     const KZPoint &mid);
// The same arc closed through the centre, drawn with the current pen and brush.
void DrawArcSector(KZDC &dc, const KZPoint &centre, const KZPoint &start, const KZPoint &stop,
                   const KZPoint &mid);
