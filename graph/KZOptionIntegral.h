#pragma once

#include "core/KZOptionBool.h"
#include "core/KZOptionKZLogBrush.h"
#include "platform/KZObject.h"

#include <QString>

class KZArchive;
class KZPreferenceStore;

// How a new integral starts: its shading colour (integrals always fill solid) and whether it
// shows its area when that differs from the integral.
class KZOptionIntegral : public KZObject
{
    KZ_DECLARE_SERIAL(KZOptionIntegral)

public:
    KZOptionIntegral();

    void SetupOptions();
    // Value, default, flag, key and section of both members.
    void CopyFrom(const KZOptionIntegral &other);
    // The tagged record "KZOptionIntegral", version 1: the brush's four ints, a byte.
    void Serialize(KZArchive &ar) override;

    static void DefinePreferences(KZPreferenceStore &store, const QString &section);
    void ReadFromPreferences(const KZPreferenceStore &store, const QString &section);
    void WriteToPreferences(KZPreferenceStore &store, const QString &section) const;

    KZOptionKZLogBrush Brush;
    KZOptionBool ShowArea;
};
