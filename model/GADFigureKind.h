#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

class KZFigure;
struct KZRuntimeClass;

// How the view builds the figure of a tool from clicks and drags. The view compares these.
enum GADCreationKind : int {
    kzCreateDragTwoPoints = 0,
    kzCreateSelectionRect = 1,
    kzCreateClickPoint = 2,
    kzCreateShadeRegion = 3,
    kzCreateAngleMarkAtIntersection = 4,
    kzCreateFreehand = 5,
    kzCreateEraser = 6,
    kzCreateThreeClicks = 8,
    kzCreateBezier = 9,
    kzCreatePolygon = 10,
    kzCreateDefault = 11, // every tool without a kind of its own
    kzCreateTextBox = 12,
    kzCreateLabelledPoint = 13,
};

// One row of the factory's tool table: what a tool id makes. Each figure subsystem enters
// the rows of its kinds from its Register...Kinds().
struct GADFigureKind
{
    uint32_t typeId = 0;       // the tool's command id
    uint32_t storedTypeId = 0; // what the figure's type id reads: the tool id or its twin
    const KZRuntimeClass *figureClass = nullptr; // class name and creator; a KZFigure kind
    int creationKind = kzCreateDefault;
    bool noFill = false; // fill style 0 after construction
    bool noLine = false; // line style 12 after construction
    // The row's other settings (a mode flag, a type filter ...), applied after those two.
    std::function<void(KZFigure &)> setUp;
};

// The tool table, one for the whole process: every factory, the temporary ones included,
// creates from it.
class GADFigureKindTable
{
public:
    static GADFigureKindTable &Global();
    // An empty table, for tests.
    static void ResetGlobalForTesting();

    // A row for a tool id already held replaces it. A class that is not a KZFigure kind, or
    // no class, throws std::logic_error.
    void Register(GADFigureKind kind);
    // The row of a tool id, or null when no subsystem entered one.
    const GADFigureKind *Find(uint32_t typeId) const;

private:
    std::unordered_map<uint32_t, GADFigureKind> m_kinds;
};
