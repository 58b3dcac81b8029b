#pragma once

#include "algebra/ASExecArray.h"
#include "algebra/ASTokenCodes.h"
#include "algebra/KZDomainBounds.h"
#include "algebra/KZFunctionConstantRange.h"
#include "algebra/KZOptionFunction3.h"
#include "platform/KZObject.h"

#include <QString>

#include <array>
#include <cstdint>

class KZArchive;
class KZFunctionPlane;

// The programs a definition compiles into.
enum : int {
    KZFP_MAIN = 0,          // the right side with y read as x; the left side of a relation
    KZFP_SECOND = 1,        // the right side with y kept, a minus branch, or y(t)
    KZFP_LEFT = 2,          // the left side, y kept
    KZFP_RIGHT = 3,         // the right side, y kept
    KZFP_DISCONTINUITY = 4, // the product of the bracketed divisors
    KZFP_COUNT = 5,
};

// The stored definition of a graphed function, the only part of it written to drawing files;
// everything else is rebuilt from it by defining and recalculating.
class KZFunctionData3 : public KZObject
{
    KZ_DECLARE_SERIAL(KZFunctionData3)

public:
    KZFunctionData3() = default;

    // Everything a copied function keeps before it is defined again: texts, options, flags,
    // index, the main and second programs, relation, domain, clipped bounds, plane, constants.
    void CopyFrom(const KZFunctionData3 &other);
    // Writes version 3; reads versions 3 and 1.
    void Serialize(KZArchive &ar) override;
    // The graph's reset: binds a plane (null for none) and the options of a function of the
    // graph, or of function 0 when none are given, and clears the definition.
    void Reset(KZFunctionPlane *newPlane, const KZOptionFunction3 *newOptions);

    ASExecArray &CurrentProgram() { return programs[static_cast<size_t>(currentProgram)]; }
    const ASExecArray &CurrentProgram() const
    {
        return programs[static_cast<size_t>(currentProgram)];
    }
    // One of the KZFP_ programs; any other number is ignored.
    void SetCurrentProgram(int which);
    int GetCurrentProgram() const { return currentProgram; }

    QString definitionText; // as the user wrote it, pieces separated by ";" (":")
    QString rightText;      // the text after the first "="
    QString domainText;     // kept for the dialogs
    KZOptionFunction3 options;
    KZFunctionPlane *plane = nullptr; // not owned
    bool familyDrawn = false;
    bool showFirstDerivative = false;
    bool showSecondDerivative = false;
    uint8_t spareFlag = 0; // stored and copied as it stands
    int index = -1;        // the function's number in its graph
    bool valid = false;
    bool usesConstants = false;
    bool usesA = false;
    bool usesB = false;
    bool usesC = false;
    bool usesD = false;
    bool usesM = false;
    bool usesAngleFunctions = false;
    std::array<ASExecArray, KZFP_COUNT> programs;
    int relation = AS_EQUAL;
    KZDomainBounds domain;
    KZFunctionConstantRanges constants;
    double clippedLower = 0.0; // the part of the domain inside the window
    double clippedUpper = 0.0;

private:
    void ReadVersion1(KZArchive &ar);

    int currentProgram = KZFP_MAIN;
};
