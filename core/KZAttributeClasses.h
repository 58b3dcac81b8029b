#pragma once

// Registers the archive classes of the drawing attribute records (KZLogPen, KZLogBrush,
// KZLogFont).
void RegisterCoreAttributeClasses();
