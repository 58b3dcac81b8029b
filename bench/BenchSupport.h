#pragma once

// What the benchmarks share: the run of the benchmarks, and for those of drawings the layers a
// drawing needs and a drawing of scattered figures.

#include "core/CorePreferences.h"
#include "core/CoreRegistration.h"
#include "core/KZPreferenceStore.h"
#include "document/DocumentRegistration.h"
#include "document/KZP3Doc.h"
#include "figures/geometry/GeometryRegistration.h"
#include "model/KZFigure.h"
#include "model/ModelRegistration.h"
#include "platform/KZMessageBox.h"

#include <benchmark/benchmark.h>

#include <random>

namespace BenchSupport {

// The classes and kinds up to the geometric figures and the preferences their drawing reads;
// `more` defines a bench's own before the store is closed. Message boxes answer at once.
inline void RegisterDrawingLayers(void (*more)(KZPreferenceStore &) = nullptr)
{
    RegisterCoreClasses();
    RegisterModelClasses();
    RegisterDocumentClasses();
    RegisterDocumentKinds();
    RegisterGeometryClasses();
    RegisterGeometryKinds();
    KZPreferenceStore &store = KZPreferenceStore::Main();
    RegisterCorePreferences(store);
    RegisterCurrentPreferences(store);
    RegisterLinePreferences(store);
    RegisterCirclePreferences(store);
    RegisterDocumentPreferences(store);
    if (more)
        more(store);
    store.CloseRegistration();
    KZMessageBox::SetHandlerForTesting([](const QString &, const QString &, int) { return 0; });
}

// Appends n figures to doc, each made and placed by make(doc, i, random) from one seeded
// generator, so that every run draws the same drawing.
template <typename Make> void ScatterFigures(KZP3Doc &doc, int n, Make make)
{
    std::mt19937 random(7);
    for (int i = 0; i < n; ++i) {
        KZFigure *figure = make(doc, i, random);
        figure->Recalculate();
        // Appended directly: adding rebuilds the candidates for every figure.
        doc.AppendToFigures(figure);
    }
}

inline int RunBenchmarks(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchSupport
