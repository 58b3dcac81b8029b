#pragma once

// Registers the archive classes of the record options (KZOptionKZLogPen, KZOptionKZLogFont,
// KZOptionKZLogBrush).
void RegisterCoreOptionClasses();
