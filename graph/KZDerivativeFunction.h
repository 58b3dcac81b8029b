#pragma once

#include "core/KZLogPen.h"
#include "core/KZPoint.h"
#include "platform/KZObject.h"

#include <QString>

#include <cstdint>

class KZArchive;
class KZDC;
class KZFunction3;
class KZFunctionPlane;
class KZGraphData3;
class KZOptionDerivative;
class KZVariableSubstitutions;

// One tangent line of a graphed function at a typed x: the point of contact, slope and
// intercept, the ends where the line leaves the plane's window, and its two texts.
class KZDerivativeFunction : public KZObject
{
    KZ_DECLARE_SERIAL(KZDerivativeFunction)

public:
    KZDerivativeFunction();
    explicit KZDerivativeFunction(const KZOptionDerivative &options);
    KZDerivativeFunction(const KZDerivativeFunction &other);
    // Everything but the ends, the shown x, the plane and Valid, which stay the target's.
    KZDerivativeFunction &operator=(const KZDerivativeFunction &other);

    // The tagged record "KZDerivativeFunction", version 1; reading clears Valid and Selected.
    void Serialize(KZArchive &ar) override;
    // The same; false when a foreign name or a low version left the record as it was.
    bool SerializeRecord(KZArchive &ar);

    // Resolves the function, computes the tangent and, on a plane, its ends. Valid stays
    // clear when the function or the tangent has no value there.
    void Recalculate(const KZGraphData3 &graph, const KZVariableSubstitutions *substitutions);
    // Point, slope, intercept and texts; false when any of them has no value.
    bool ComputeTangent(const KZVariableSubstitutions *substitutions);
    // The line and the circle at the point; a selected tangent is widened on screen only.
    void Draw(KZDC &dc, int outputKind) const;
    // Within 200 device units of the line through the two ends.
    bool IsNear(int x, int y) const;
    // An empty name asks for any of a, b, c, d and m.
    bool UsesConstant(const QString &name) const;

    KZPoint Point;
    KZPoint LineStart;
    KZPoint LineEnd;
    int32_t FunctionIndex = -1; // user function 0-9, -1 none
    double Slope = 0.0;
    double Intercept = 0.0;
    QString EquationText;
    QString LineText;
    QString XText;
    QString XShown;
    const KZFunction3 *FunctionRef = nullptr;
    const KZFunctionPlane *Plane = nullptr;
    KZLogPen Pen;
    bool Valid = false;
    bool Selected = false;

private:
    // The first two of the window-border candidates that the plane holds.
    void FindEnds();
};
