#pragma once

// The core layer's entry point, called by app/, the test mains and the fuzz targets.

// Enters the layer's archive classes in the run-time class registry: the geometry values, the
// pen, brush and font records and the option values.
void RegisterCoreClasses();
