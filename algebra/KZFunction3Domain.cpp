// The domain of a function, read from a piece of its definition.

#include "algebra/KZFunction3.h"

#include "algebra/KZDomainParser.h"
#include "algebra/KZFunctionPlane.h"
#include "algebra/KZFunctionText.h"
#include "algebra/ProgramQueries.h"

namespace {

// Stands for an end without a bound; such an end keeps its default kind, which the search for
// horizontal asymptotes relies on.
constexpr double kDefaultBound = 100000.0;
// Natural ranges of polar and parametric functions without a domain.
constexpr double kFullTurnRadians = 6.2832;
constexpr double kInverseRadiusRange = 10.0;
constexpr double kParameterRange = 20.0;

double FullTurn(const KZFunctionPlane *plane)
{
    switch (plane ? plane->GetAngleSystem() : KZAS_RADIANS) {
    case KZAS_DEGREES:
        return 360.0;
    case KZAS_GRADS:
        return 400.0;
    default:
        return kFullTurnRadians;
    }
}

} // namespace

// Reads bounds from text over a default range that depends on the form: 0 to 360 for a polar
// function in degrees, 0 to 20 for a parametric one without angle functions. It must run after
// compiling, which settles the flags tested here.
KZDomainBounds KZFunction3::ParseDomainText(const QString &text)
{
    KZDomainBounds bounds;
    bounds.lower = -kDefaultBound;
    bounds.upper = kDefaultBound;
    const bool polar = bits.isPolar && !bits.hasXOfT;
    const bool parametric = bits.hasXOfT && !bits.isPolar;
    if (polar || parametric) {
        bounds.lower = 0.0;
        bounds.lowerKind = KZDE_NATURAL;
        bounds.upperKind = KZDE_NATURAL;
        if (polar)
            bounds.upper = bits.isInverse ? kInverseRadiusRange : FullTurn(data.plane);
        else
            bounds.upper = data.usesAngleFunctions ? FullTurn(data.plane) : kParameterRange;
    }

    ASExecArray program;
    Compile(FunctionTextOf(text, true), program);
    bounds.variable = FindDomainVariable(program);
    const KZDomainParser parser(data.plane, data.constants);
    // -1 rejects the text, 0 means an interval without a variable, and another value names the
    // variable of an inequality.
    if (bounds.variable == -1) {
        bounds.valid = false;
    } else if (bounds.variable == 0) {
        parser.ReadInterval(program, text, bounds);
    } else {
        bool excludedPoint = false;
        parser.ReadInequality(program, bounds.variable, false, bounds, excludedPoint);
    }

    // Only the stored copy loses its end marks below; the returned bounds keep the kinds that were
    // read.
    data.domain = bounds;
    // The ranges of polar and parametric functions show no end marks.
    if (bits.isPolar || bits.hasXOfT) {
        data.domain.lowerKind = KZDE_NATURAL;
        data.domain.upperKind = KZDE_NATURAL;
    }
    return bounds;
}
