#pragma once

// The figure model's entry points, called by app/, the test mains and the fuzz targets.

// Enters the layer's archive classes in the run-time class registry: the figure base, the
// edit-data records, the tip record and the control-point records. Figure kinds of later
// subsystems enter their classes and their rows of the factory's tool table themselves.
void RegisterModelClasses();

// Enters the layer's texts in the string table: the attraction options' and candidates'
// names.
void RegisterModelStrings();
