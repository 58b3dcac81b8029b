#pragma once

class KZPreferenceStore;

// The typesetting layer's entry points, called by app/, the test mains and the fuzz targets.

// Enters the layer's archive classes in the run-time class registry: the equation list. The
// option set is never created by name.
void RegisterTypesetClasses();
// Installs the services the lower layers ask of this one: the maths-string arithmetic that
// angle texts reduce through, and the typesetting of the maths lines of figure tips.
void RegisterTypesetServices();
// Enters the layer's texts in the string table.
void RegisterTypesetStrings();
// Defines the maths-text keys of section "Main Equation" through a temporary set of preset 0,
// while the store still accepts definitions.
void RegisterTypesetPreferences(KZPreferenceStore &store);
