#pragma once

#include "core/KZLogFont.h"
#include "core/KZLogPen.h"
#include "model/KZEditData.h"

#include <QString>

#include <array>

// The number line's attributes: the axis range and tick steps as number texts, what the axis
// shows, the scale font, the fixed scale, and up to three sets with their pens.
class KZEditDataNumberLine : public KZEditData
{
    KZ_DECLARE_SERIAL(KZEditDataNumberLine)

public:
    static constexpr uint16_t kVersion = 2;
    static constexpr int kSetCount = 3;

    KZEditDataNumberLine();

    void CopyFrom(const KZEditData &source) override;
    // Version 2; a version-1 record holds the previous generation's font image and ten set
    // records with pen ids, of which the first three become the sets.
    void Serialize(KZArchive &ar) override;

    QString max = QStringLiteral("5");
    QString min = QStringLiteral("-5");
    QString minor = QStringLiteral("0.5");
    QString major = QStringLiteral("1");
    bool showScale = true;
    bool showTicks = true;
    bool showAxis = true;
    KZLogFont font;
    bool fixed = false;
    QString scale = QStringLiteral("10mm");
    std::array<QString, kSetCount> sets;
    std::array<KZLogPen, kSetCount> pens;

private:
    void ReadPreviousGeneration(KZArchive &ar);
};
