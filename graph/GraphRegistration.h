#pragma once

class KZPreferenceStore;

// The graph layer's entry points, called by app/, the test mains and the fuzz targets.

// Enters the graph records' archive classes in the run-time class registry.
void RegisterGraphClasses();
// Enters the function graph in the figure factory, which enables its tool.
void RegisterGraphKinds();
// Enters the graph's English label texts in the string table.
void RegisterGraphStrings();
// Fills the document's dialog seam with Graph Preferences, which enables its command.
void RegisterGraphDialogs();
// Registers the keys of a fresh graph option record under the base section "Graph".
void RegisterGraphPreferences(KZPreferenceStore &store);
