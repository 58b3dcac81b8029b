#pragma once

class KZEditData;

// The drawing attributes of section "Current" (line style and colour, fill style and colour,
// line thickness) into a new figure's record.
void ReadCurrentStyle(KZEditData &data);
