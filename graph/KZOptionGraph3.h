#pragma once

#include "algebra/KZOptionFunction3.h"
#include "axes/KZOptionAxes2.h"
#include "core/KZOptionBool.h"
#include "core/KZOptionColorRef.h"
#include "core/KZOptionInt.h"
#include "core/KZOptionKZLogBrush.h"
#include "core/KZOptionString.h"
#include "graph/KZOptionDerivative.h"
#include "graph/KZOptionIntegral.h"
#include "graph/KZOptionPOI.h"
#include "platform/KZObject.h"

#include <QString>

#include <array>

class KZArchive;
class KZPreferenceStore;

// The base section of the graph's defaults.
inline constexpr char kzGraphSection[] = "Graph";

// The settings of one function graph: the ten user functions' appearance, the plane's axes,
// the calculus and point-of-interest options, the inequality regions and the short texts of
// its labels. Its defaults live under a base section and the sections made from it.
class KZOptionGraph3 : public KZObject
{
    KZ_DECLARE_SERIAL(KZOptionGraph3)

public:
    static constexpr int kFunctionCount = 10;

    KZOptionGraph3();

    // Binds every member; the seven texts' defaults follow the user's country code.
    void SetupOptions();
    // Every member but Scale.
    KZOptionGraph3 &CopyFrom(const KZOptionGraph3 &other);
    // The tagged record "KZOptionGraph3", version 3; a lower version reads nothing more.
    void Serialize(KZArchive &ar) override;

    // The sections are the base and the base followed by " Axes", " Functions", " Derivative",
    // " Integral" and " POI". The texts' defaults are the record's current texts.
    void DefinePreferences(KZPreferenceStore &store, const QString &base) const;
    void ReadFromPreferences(const KZPreferenceStore &store, const QString &base);
    void WriteToPreferences(KZPreferenceStore &store, const QString &base) const;

    KZOptionBool AutoScale;
    std::array<KZOptionFunction3, kFunctionCount> Functions;
    KZOptionAxes2 Axes;
    KZOptionDerivative Derivative;
    KZOptionIntegral Integral;
    KZOptionBool FROnly;
    KZOptionBool FRAgree;
    KZOptionKZLogBrush FRBrush;
    KZOptionInt FRDivisions;
    KZOptionBool FRSolid;
    KZOptionColorRef FRPixel;
    KZOptionBool ReplacePlusMinusOnDisplay;
    KZOptionBool AllowPreferenceChanges;
    KZOptionBool RightClickOnAxes;
    KZOptionPOI POI;
    KZOptionString MsgArea;
    KZOptionInt DPArea;
    KZOptionString MsgyAxis;
    KZOptionString MsgDeriv1;
    KZOptionString MsgDeriv2;
    KZOptionString MsgRightClick;
    KZOptionString MsgNegativeArm;
    KZOptionString MsgPositiveArm;
    // The owning figure's scale, set before every drawing; neither copied nor stored.
    double Scale = 1.0;
};
