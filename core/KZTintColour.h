#pragma once

#include <cstdint>

// A pastel of the colour's hue (0x00BBGGRR): full brightness, saturation 1 - factor, so 0 gives
// the pure hue and 1 white. A factor outside [0, 1] is taken as 0.9.
uint32_t TintColour(uint32_t colour, double factor);
