#pragma once

#include "core/KZNumberFormat.h"

#include <QString>

#include <algorithm>
#include <array>

// A document's variable substitutions as maths-string evaluation reads them: up to five names,
// each with a value. The document's substitution table fills it.
struct KZSubstitutionValues
{
    static constexpr int kMaxNames = 5;

    // The value of the first listed name equal to name (whole text, case-sensitive), or
    // kEmptyValue when none is.
    double GetValue(const QString &name) const
    {
        const int listed = std::clamp(count, 0, kMaxNames);
        for (int i = 0; i < listed; ++i) {
            if (names[size_t(i)] == name)
                return values[size_t(i)];
        }
        return kEmptyValue;
    }

    int count = 0; // names in use
    std::array<QString, kMaxNames> names;
    std::array<double, kMaxNames> values{};
};
