#pragma once

#include "document/KZVariableSubstitutions.h"
#include "graph/KZGraph3.h"
#include "tests/graph/GraphTestSupport.h"

namespace graphtest {

// An engine laid out in a 150 x 100 mm rectangle of an image, with the document's five
// constants m, a, b, c, d.
class EngineFixture
{
public:
    EngineFixture() : fixture()
    {
        for (const char *name : {"m", "a", "b", "c", "d"})
            substitutions.Add(QLatin1String(name), 1.0);
    }

    void SetWindow(const char *xmin, const char *xmax, const char *ymin, const char *ymax)
    {
        KZOptionAxes2 &axes = engine.Data.Options.Axes;
        axes.xMinShowS.SetValue(QLatin1String(xmin));
        axes.xMaxShowS.SetValue(QLatin1String(xmax));
        axes.yMinShowS.SetValue(QLatin1String(ymin));
        axes.yMaxShowS.SetValue(QLatin1String(ymax));
        axes.AngleSystem.SetValue(KZAS_RADIANS);
    }

    void SetText(int i, const QString &text)
    {
        engine.Data.Functions[size_t(i)].data.definitionText = text;
    }

    // The figure's calling order, without the constants.
    void Update()
    {
        engine.Data.RecalcPending = 2;
        engine.RecompileFunctions();
        engine.SetPixelRect(0, 10000, 15000, 0);
        engine.LayoutPlane(&fixture.dc);
        engine.Recalculate(&substitutions);
    }

    GraphFixture fixture;
    KZVariableSubstitutions substitutions;
    KZGraph3 engine;
};

} // namespace graphtest
