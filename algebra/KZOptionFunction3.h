#pragma once

#include "core/KZOptionBool.h"
#include "core/KZOptionColorRef.h"
#include "core/KZOptionInt.h"
#include "core/KZOptionKZLogPen.h"
#include "platform/KZObject.h"

#include <QString>

class KZArchive;
class KZPreferenceStore;

// Section of the shared keys bound by SetupOptions; the per-function keys go to this name
// followed by "-" and the function number.
inline constexpr char kzFunctionOptionSection[] = "KZFunction3";

// The display options of one graphed function: asymptotes, edge arrows and domain-end marks,
// mark sizes, the curve's pen and its inequality shading. Stored inside the function's
// definition and, for the ten user functions, in the graph's option record.
class KZOptionFunction3 : public KZObject
{
    KZ_DECLARE_SERIAL(KZOptionFunction3)

public:
    // Binds every option to its key with the defaults of function number n (0 to 9) and sets
    // the drawing scale to 1.
    void SetupOptions(int n);
    // Every option whole; the drawing scale stays.
    void CopyFrom(const KZOptionFunction3 &other);
    // The tagged record "KZOptionFunction3", version 4.
    void Serialize(KZArchive &ar) override;

    // The shared keys live in the base section itself, the per-function keys in the base
    // section followed by n in decimal. Only n = 0 defines the shared keys.
    static void DefinePreferences(KZPreferenceStore &store, const QString &baseSection, int n);
    void ReadFromPreferences(const KZPreferenceStore &store, const QString &baseSection, int n);
    // Also rewrites the shared keys with this function's values.
    void WriteToPreferences(KZPreferenceStore &store, const QString &baseSection, int n) const;

    KZOptionBool VAsym;
    KZOptionBool HAsym;
    KZOptionBool ShowFunctionArrows;
    KZOptionBool ShowLow;
    KZOptionBool ShowHigh;
    KZOptionColorRef ShadeColor;
    KZOptionInt ShadeStyle;
    KZOptionInt HatchType;
    KZOptionKZLogPen Pen;
    KZOptionInt EndCircleSize; // hundredths of a millimetre, as are the other sizes
    KZOptionInt PointDiscontinuitySize;
    KZOptionInt PointSize;
    // Multiplies every size and pen width when drawing; the graph sets it before drawing.
    // Neither stored, copied nor a preference.
    double drawingScale = 1.0;
};
