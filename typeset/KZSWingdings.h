#pragma once

#include <QString>

class KZDC;

// The words of the Wingdings list name the circled digits, codes 128 (zero) to 137 (nine). No
// Wingdings face is installed here: its fallback face draws one to nine as U+2460-U+2468 and
// lacks the circled zero, which is drawn as a circle round a 0.
class KZSWingdings
{
public:
    // The text to measure and draw in place of the Wingdings codes; the zero measures as the
    // other circled digits do.
    static QString DisplayText(const QString &text);
    static bool IsCircledZero(const QString &text);
    // In the selected font and the text colour, the cell's bottom-left corner at (x, y).
    static void DrawCircledZero(KZDC &dc, int x, int y);
};
