#pragma once

// The algebra layer's entry points, called by app/, the test mains and the fuzz targets.

// Enters the function engine's archive classes in the run-time class registry.
void RegisterAlgebraClasses();
// Enters the texts of the function engine's messages in the string table.
void RegisterAlgebraStrings();
