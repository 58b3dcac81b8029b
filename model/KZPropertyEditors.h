#pragma once

#include "core/KZPoint.h"

#include <functional>
#include <map>
#include <unordered_map>
#include <utility>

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

    // Dialogs entered by the type id of the kind that runs them: the one that asks for a new
    // figure's make-up while it is created, and the property dialog of a kind that shares its
    // class with other kinds (a tree is kept as a plain group). A dialog fills itself from the
    // figure, writes back into it on OK and returns its result (kzIDOK ...).
    enum class KindDialog { Creation, Properties };
    using Dialog = std::function<int(KZFigure &figure)>;
    void RegisterKindDialog(int typeId, KindDialog which, Dialog dialog);
    // Null when none was entered.
    const Dialog *FindKindDialog(int typeId, KindDialog which) const;

private:
    std::unordered_map<const KZRuntimeClass *, Editor> m_editors;
    std::map<std::pair<int, KindDialog>, Dialog> m_kindDialogs;
};
