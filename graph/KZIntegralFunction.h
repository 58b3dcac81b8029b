#pragma once

#include "platform/KZObject.h"

#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class KZArchive;
class KZDC;
class KZFunction3;
class KZFunctionPlane;
class KZGraphData3;
class KZOptionIntegral;
class KZVariableSubstitutions;

// Second functions that are not functions: the region reaches the x or the y axis.
inline constexpr int kzIntegralXAxis = -1;
inline constexpr int kzIntegralYAxis = -2;

// One integral of a graphed function: a region under the curve between two typed bounds,
// against the x axis, a second function or the y axis, with its value, area, outline and
// label texts.
class KZIntegralFunction : public KZObject
{
    KZ_DECLARE_SERIAL(KZIntegralFunction)

public:
    static constexpr int kOutlinePoints = 2000;
    static constexpr int kSteps = 999; // from the lower to the upper bound

    KZIntegralFunction();
    explicit KZIntegralFunction(const KZOptionIntegral &options);
    KZIntegralFunction(const KZIntegralFunction &other);
    // Everything but the shown bounds, the plane and Valid, which stay the target's.
    KZIntegralFunction &operator=(const KZIntegralFunction &other);

    // The tagged record "KZIntegralFunction", version 1.
    void Serialize(KZArchive &ar) override;
    // The same; false when a foreign name or a low version left the record as it was.
    bool SerializeRecord(KZArchive &ar);

    // Value, area, outline and texts from the graph's user functions, the constants in the
    // bounds taking their values from the substitutions (none: the letters count as 1).
    // Steps where a boundary has no value add nothing; without a plane the outline stays.
    void Calculate(const KZGraphData3 &graph, const KZVariableSubstitutions *substitutions);
    // Fills the outline when valid; highlight is the dashed, hatched look of a preview.
    void DrawShading(KZDC &dc, int outputKind, bool highlight) const;
    // Inside the outline of a valid integral, device units.
    bool ContainsPoint(int x, int y) const;
    // An empty name asks for any of a, b, c, d and m.
    bool UsesConstant(const QString &name) const;
    // BetweenFunctions with a second function resolved and not against the y axis; stored
    // records may set the flag without a second function.
    bool IsBetweenFunctions() const
    {
        return BetweenFunctions && Function2Ref != nullptr && !AgainstYAxis;
    }

    const std::array<QPoint, kOutlinePoints> &Outline() const { return *m_outline; }

    int32_t Reserved = 0;
    bool BetweenFunctions = false;
    QString LowerText = QStringLiteral("-1");
    QString UpperText = QStringLiteral("1");
    QString LowerShown;
    QString UpperShown;
    int32_t Function1 = -1;                // user function 0-9, -1 none
    int32_t Function2 = kzIntegralYAxis; // user function 0-9, or an axis
    QString LabelText;
    QString AreaText;
    double Integral = 0.0;
    double Area = 0.0;
    const KZFunctionPlane *Plane = nullptr;
    bool AreaDiffers = false;
    bool ShowArea = true;
    uint32_t ShadeColor = 0xC8C8C8;
    bool AgainstYAxis = false;
    const KZFunction3 *Function1Ref = nullptr;
    const KZFunction3 *Function2Ref = nullptr;
    bool Valid = false;
    bool Selected = false;

private:
    // The boundary sums, outline and texts once both bounds have values.
    void Integrate(double a, double b);
    void BuildTexts(const KZGraphData3 &graph, double a, double b);

    std::unique_ptr<std::array<QPoint, kOutlinePoints>> m_outline;
};
