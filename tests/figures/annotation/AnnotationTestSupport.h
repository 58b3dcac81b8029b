/*
 * Prepares two things before each test that derives from its fixture: the annotation registrations
 * and a newly filled main preference store. The base set-up runs first, then the classes, kinds
 * and strings are registered. The store is reset, filled by the Register functions, closed and
 * finally loaded, in that order.
 */
#pragma once

#include "core/CorePreferences.h"
#include "figures/annotation/AnnotationRegistration.h"
#include "figures/annotation/CurveRegistration.h"
#include "figures/annotation/DiagramRegistration.h"
#include "graph/GraphRegistration.h"
#include "figures/annotation/TextRegistration.h"
#include "tests/figures/geometry/GeometryTestSupport.h"

namespace kztest {

// The geometric figures' start-up state, with the annotation kinds and their rows too.
class AnnotationTest : public GeometryTest
{
protected:
    void SetUp() override
    {
        GeometryTest::SetUp();
        RegisterAnnotationClasses();
        RegisterAnnotationKinds();
        RegisterAnnotationStrings();
        KZPreferenceStore::ResetMainForTesting();
        KZPreferenceStore &store = KZPreferenceStore::Main();
        RegisterCorePreferences(store);
        const QString current = QStringLiteral("Current");
        // These five Current entries are defined by hand, with black for both colours; the other
        // entries come from the Register functions.
        store.DefineColour(current, QStringLiteral("LineColor"), KZRGB(0, 0, 0));
        store.DefineColour(current, QStringLiteral("FillColor"), KZRGB(0, 0, 0));
        store.DefineInt(current, QStringLiteral("LineStyle"), 13, 0, 0);
        store.DefineInt(current, QStringLiteral("FillStyle"), 1, 0, 0);
        store.DefineString(current, QStringLiteral("LineThickness"), QStringLiteral("0.5pt"));
        RegisterLinePreferences(store);
        RegisterAngleMarkPreferences(store);
        RegisterNormalCurvePreferences(store);
        RegisterDiagramPreferences(store);
        RegisterTextPreferences(store);
        RegisterAnnotatedPointPreferences(store);
        RegisterAnnotationBoxPreferences(store);
        RegisterSmoothLinePreferences(store);
        RegisterBezierPreferences(store);
        RegisterGraphPreferences(store);
        // A new preference registration belongs above this call, since the values are loaded
        // straight after registration is closed.
        store.CloseRegistration();
        store.LoadPreferences();
    }
};

} // namespace kztest
