#pragma once

#include "platform/KZDC.h"
#include "platform/KZObject.h"

#include <QString>

#include <cstdint>

class KZArchive;

// A figure's drawing attributes: what the style toolbars and property dialogs change. Kinds
// derive from it for their own attributes; a kind writes its own part after the common one,
// headed by a WORD version of that part, and reads older versions by it.
class KZEditData : public KZObject
{
    KZ_DECLARE_SERIAL(KZEditData)

public:
    KZEditData() = default;

    // Line and fill colours and styles, thickness and locked. Never overridden: the format
    // painter and the base figure's snapshots rely on it copying exactly these.
    void CopyCommon(const KZEditData &source);
    // The common attributes except locked, then the kind's own fields. A source of another
    // kind gives only what both kinds have, so no field is read past the source's record.
    virtual void CopyFrom(const KZEditData &source);

    // INT line colour, fill colour, line style, fill style, TEXT thickness, BYTE locked. The
    // previous file generation stores the first four only, as its own pen, brush and palette
    // codes, which are converted on reading.
    void Serialize(KZArchive &ar) override;

    KZColorRef lineColour = 0;
    KZColorRef fillColour = 0;
    int lineStyle = 0;     // line-style code (KZLS_...)
    int fillStyle = 0;     // fill-style code (KZFS_...)
    QString lineThickness; // a length text, points when it has no unit ("0.5pt")
    bool locked = false;   // not moved, not dragged, grey handles

protected:
    // The WORD version that heads a kind's own part: writes current and returns it, or reads
    // and returns the stored one.
    static uint16_t SerializeVersion(KZArchive &ar, uint16_t current);

private:
    void ConvertPreviousGeneration();
};
