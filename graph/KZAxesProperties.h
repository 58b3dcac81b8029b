#pragma once

class KZOptionAxes2;
class KZOptionGraph3;
struct KZSubstitutionValues;

// Writes a graph's option record into the preferences under "Graph" and saves the file at
// once: what "Set As Default" of the graph dialogs ends with.
void SaveGraphDefaults(const KZOptionGraph3 &options);

// Axes Properties on the axes record; its "Set As Default" stores into the axes of the graph's
// live options and saves them, and is disabled without them. True, with the result in axes,
// on OK.
bool RunAxesProperties(KZOptionAxes2 &axes, KZOptionGraph3 *graphOptions,
                       const KZSubstitutionValues *constants = nullptr);
