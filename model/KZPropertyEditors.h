#pragma once

#include "core/KZPoint.h"

#include <functional>
#include <unordered_map>

class KZFigure;
struct KZRuntimeClass;

// The property dialogs of the figure kinds, entered at start-up by the dialog layers. An
// editor fills its kind's dialog from the figure, runs it and writes the values back after OK;
// it gets the page point at which the user asked for properties and returns what
// KZFigure::EditProperties returns. A class without an entry of its own uses its base's;
// a class entered with an empty editor has none, whatever its base has.
class KZPropertyEditors
{
public:
    using Editor = std::function<int(KZFigure &figure, const KZPoint &pagePoint)>;

    static KZPropertyEditors &Instance();
    // Empties the table, for tests.
    static void ResetForTesting();

    // A later entry for the same class replaces the earlier one.
    void Register(const KZRuntimeClass *figureClass, Editor editor);
    // The editor that serves the class; null when there is none.
    const Editor *Find(const KZRuntimeClass *figureClass) const;

private:
    std::unordered_map<const KZRuntimeClass *, Editor> m_editors;
};
