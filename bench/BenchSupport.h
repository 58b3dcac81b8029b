#pragma once

// What the benchmarks share: the run of the benchmarks, and for those of drawings the layers a
// drawing needs and a drawing of scattered figures.

#include "core/CorePreferences.h"
#include "core/CoreRegistration.h"
#include "core/KZPreferenceStore.h"
#include "document/DocumentRegistration.h"
#include "document/KZP3Doc.h"
#include "document/KZP3View.h"
#include "figures/geometry/GeometryRegistration.h"
#include "model/KZFigure.h"
#include "model/ModelRegistration.h"
#include "platform/KZMessageBox.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <random>
#include <vector>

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

// The figure information templates of the geometric figures, as start-up leaves them.
inline void LoadFigureTemplates()
{
    KZPreferenceStore &templates = KZPreferenceStore::International();
    templates.DefineString(QStringLiteral("Figure"), QStringLiteral("Generic"), QString());
    RegisterGeometryFigureTemplates(templates);
    templates.CloseRegistration();
    templates.LoadPreferences();
}

// A figure of the tool made as the mouse makes one: a press at a, then let go at b.
inline KZFigure *DragOut(KZP3Doc &doc, int tool, const KZPoint &a, const KZPoint &b)
{
    KZFigure *figure = doc.CreateFigureForTool(tool);
    GADAttractedPoint point;
    point.position = a;
    figure->PlaceCreationPoint(point);
    figure->NextCreationStep();
    point.position = b;
    figure->PlaceCreationPoint(point);
    figure->NextCreationStep();
    figure->CompleteCreation(QPoint());
    return figure;
}

// One mouse move over the view, then the repaint of what it changed.
inline void MoveAndRepaint(KZP3View &view, QImage &window, const QPoint &at)
{
    view.OnMouseMove(Qt::NoModifier, at);
    KZDC dc(&window);
    view.PaintWindow(dc, view.GetPendingRegion());
}

// What a benchmark keeps on screen between its runs, dropped when the benchmarks end: a widget
// outliving the application crashes its exit.
inline std::vector<std::function<void()>> &OnScreenDroppers()
{
    static std::vector<std::function<void()>> droppers;
    return droppers;
}

template <class Shown> Shown &OnScreen()
{
    static std::unique_ptr<Shown> shown;
    if (!shown) {
        shown = std::make_unique<Shown>();
        OnScreenDroppers().push_back([] { shown.reset(); });
    }
    return *shown;
}

inline int RunBenchmarks(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto &drop : OnScreenDroppers())
        drop();
    OnScreenDroppers().clear();
    return 0;
}

} // namespace BenchSupport

namespace BenchSupport {

// The benchmarks of widgets, off screen, with a private preference folder; the figures' text
// needs fonts. setUp runs once the application is there.
template <typename SetUp> int RunWidgetBenchmarks(int argc, char **argv, SetUp setUp)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    setUp();
    return RunBenchmarks(argc, argv);
}

} // namespace BenchSupport
