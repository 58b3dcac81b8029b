#pragma once

// The measured box of a token, a row or a whole equation, in the device context's logical
// units.
struct KZSMetrics
{
    int width = 0;  // advance width
    int height = 0; // total height
    int align = 0;  // the part of the box below the baseline
    int adjust = 0; // offset of the box bottom above the bottom of its row, set before drawing
    int raise = 0;  // raise of a raised box such as a power
    bool raised = false;
    int margin = 0; // a third of the average character width of the token's font

    bool operator==(const KZSMetrics &) const = default;
};
