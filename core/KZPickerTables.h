#pragma once

#include "core/KZPickerCombo.h"

// The value tables of the style pickers, built once for the process. Id tables end with
// {0, 0}; text tables with the value -1.
extern const KZIdItem kEndMarkTable[];
// Point marks with "No point" first (centre marks); without it (the angle mark's point type,
// the dots of graph paper).
extern const KZIdItem kPointMarkTable[];
extern const KZIdItem kPointMarkTableWithoutNone[];
extern const KZIdItem kLineStyleTable[];
extern const KZIdItem kFillStyleTable[];
extern const KZTextItem kBreakTypeTable[];
extern const KZTextItem kPointKindTable[];
// Line styles by name, solid first (the tangent line and diagram pickers).
extern const KZTextItem KZLineStyleNames[];

// Enters the pickers' and style toolbars' texts in the string table.
void RegisterPickerStrings();
