#pragma once

#include "platform/KZDC.h"

#include <QString>

class KZPreferenceStore;

// The current format, one for all documents: what the style toolbars show and what new
// figures and the format commands take. Loaded from the preference section "Current" and
// from the selection.
struct KZCurrentFormat
{
    // Line-style codes the format commands compare: no line, and the solid line that
    // replaces it as a default.
    static constexpr int kNoLine = 12;
    static constexpr int kSolidLine = 13;

    // All five values from section "Current".
    void LoadFromPreferences(const KZPreferenceStore &store);

    int lineStyle = kSolidLine;
    KZColorRef lineColour = KZRGB(0, 0, 0);
    QString lineThickness = QStringLiteral("0.5pt"); // a length text, as the edit data holds it
    int fillStyle = 1;
    KZColorRef fillColour = KZRGB(120, 120, 120);
};

KZCurrentFormat &CurrentFormat();
// Back to the start values, for tests.
void ResetCurrentFormat();
