#pragma once

#include "platform/KZDC.h"
#include "platform/KZObject.h"

#include <QString>

#include <array>
#include <memory>

class KZArchive;
class KZSEquation;

// A stored record of twenty maths texts, each with four display flags and a colour. Nothing in
// the program makes or reads one: it exists so that stored data holding the class keeps
// loading and saving unchanged.
class KZEquationList : public KZObject
{
    KZ_DECLARE_SERIAL(KZEquationList)

public:
    static constexpr int kCount = 20;
    static constexpr uint16_t kVersion = 1;

    KZEquationList();
    ~KZEquationList() override;

    // Version, then per entry its text, the flags in the order first, third, second, fourth
    // (one byte each, any non-zero byte reads as set) and the colour. Version 0 holds nothing
    // more. After reading every equation must be measured again.
    void Serialize(KZArchive &ar) override;

private:
    struct Entry
    {
        std::array<bool, 4> flags{};
        KZColorRef colour = 0x00FF0000;
    };

    std::array<QString, kCount> m_texts;
    std::array<std::unique_ptr<KZSEquation>, kCount> m_equations; // the equation of each text
    std::array<Entry, kCount> m_entries;
};
