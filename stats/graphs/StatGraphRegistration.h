#pragma once

// The statistics graphs' entry points, called by app/, the test mains and the fuzz targets.

// Enters the figure and its record in the archive's class registry.
void RegisterStatGraphClasses();
// Enters the statistics graph tool in the factory's tool table and the finished graph kinds
// in the graph factory's table.
void RegisterStatGraphKinds();
// Enters the status text, the tool's prompt and the graph kinds' names in the string table.
void RegisterStatGraphStrings();
