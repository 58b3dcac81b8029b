#pragma once

#include "core/KZOptionKZLogPen.h"
#include "platform/KZObject.h"

#include <QString>

class KZArchive;
class KZPreferenceStore;

// The pen a new tangent line starts with.
class KZOptionDerivative : public KZObject
{
    KZ_DECLARE_SERIAL(KZOptionDerivative)

public:
    KZOptionDerivative();

    void SetupOptions();
    void CopyFrom(const KZOptionDerivative &other);
    // The tagged record "KZOptionDerivative", version 1: the pen's three ints and width.
    void Serialize(KZArchive &ar) override;

    static void DefinePreferences(KZPreferenceStore &store, const QString &section);
    void ReadFromPreferences(const KZPreferenceStore &store, const QString &section);
    void WriteToPreferences(KZPreferenceStore &store, const QString &section) const;

    KZOptionKZLogPen Pen;
};
