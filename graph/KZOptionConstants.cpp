/*
 * Sets up, copies and stores the five options of the constant controls. The constructor runs
 * SetupOptions, so each option has its section and key before it is copied or serialized. A new
 * option needs its line in SetupOptions, CopyFrom and Serialize alike.
 */
#include "graph/KZOptionConstants.h"

#include "graph/KZTaggedRecord.h"

namespace {

constexpr uint16_t kRecordVersion = 1; // stored: never lower it

} // namespace

KZ_IMPLEMENT_SERIAL(KZOptionConstants, KZObject, 0)

KZOptionConstants::KZOptionConstants()
{
    SetupOptions();
}

void KZOptionConstants::SetupOptions()
{
    const QString section = QStringLiteral("Constants");
    FamilyFactor.Setup(section, QStringLiteral("FamilyFactor"), false, 0.5, 0.05, 1.0);
    AnimateSpeed.Setup(section, QStringLiteral("AnimateSpeed"), false, 4, 1, 8);
    // Both keys have always carried the semicolon; stored preferences depend on it.
    NumberOfSteps.Setup(section, QStringLiteral("NumberOfSteps;"), false, 5, 1, 20);
    Reverse.Setup(section, QStringLiteral("Reverse;"), false, true);
    GradeCurves.Setup(section, QStringLiteral("GradeCurves"), false, true);
}

void KZOptionConstants::CopyFrom(const KZOptionConstants &other)
{
    FamilyFactor = other.FamilyFactor;
    AnimateSpeed = other.AnimateSpeed;
    NumberOfSteps = other.NumberOfSteps;
    Reverse = other.Reverse;
    GradeCurves = other.GradeCurves;
}

void KZOptionConstants::Serialize(KZArchive &ar)
{
    // When Begin refuses the record, the options keep their present values and End is not called.
    if (!KZTaggedRecord::Begin(ar, classKZOptionConstants.m_className, kRecordVersion))
        return;
    // The values carry no names of their own at this level, so their order is the stored format.
    FamilyFactor.Serialize(ar);
    AnimateSpeed.Serialize(ar);
    NumberOfSteps.Serialize(ar);
    Reverse.Serialize(ar);
    GradeCurves.Serialize(ar);
    KZTaggedRecord::End(ar, classKZOptionConstants.m_className);
}
