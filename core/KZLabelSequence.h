#pragma once

#include <QString>

// Names the next labelled point after the last one.
class KZLabelSequence
{
public:
    // Steps the letters and digits from the right with carries (A->B, Z9->A0, x_1->x_2),
    // keeping the characters around them; a label without a letter or digit comes back as it
    // stands.
    static QString NextLabel(const QString &label);
};
