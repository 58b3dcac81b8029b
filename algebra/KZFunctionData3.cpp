/*
 * Copies, resets and stores the definition of a function. Storing writes a version number first,
 * and reading uses it to choose between the current layout and the first one, which is converted
 * into today's fields. Both layouts are plain sequences without field names, so values must be
 * read in exactly the order and width in which they were written. Compiled programs and bounds are
 * copied but not stored.
 */
#include "algebra/KZFunctionData3.h"

#include "core/KZLocaleSeparators.h"
#include "core/KZLogPen.h"
#include "platform/KZArchive.h"

namespace {

constexpr uint16_t kCurrentVersion = 3; // stored: never lower it
constexpr uint16_t kFirstVersion = 1;

void SkipInt32(KZArchive &ar, int count)
{
    for (int i = 0; i < count; ++i) {
        int32_t skipped = 0;
        ar >> skipped;
    }
}

// Only the lowest byte of a stored flag counts: 0x100 reads as false, 0x101 as true.
bool LowByte(int32_t value)
{
    return (value & 0xFF) != 0;
}

} // namespace

KZ_IMPLEMENT_SERIAL(KZFunctionData3, KZObject, 0)

void KZFunctionData3::CopyFrom(const KZFunctionData3 &other)
{
    // The right-hand text, the valid and uses flags, the current program number and the other
    // three programs are not copied; the target keeps its own.
    if (&other == this)
        return;
    definitionText = other.definitionText;
    domainText = other.domainText;
    options.CopyFrom(other.options);
    showFirstDerivative = other.showFirstDerivative;
    showSecondDerivative = other.showSecondDerivative;
    spareFlag = other.spareFlag;
    index = other.index;
    programs[KZFP_MAIN].CopyFrom(other.programs[KZFP_MAIN]);
    programs[KZFP_SECOND].CopyFrom(other.programs[KZFP_SECOND]);
    relation = other.relation;
    domain = other.domain;
    clippedLower = other.clippedLower;
    clippedUpper = other.clippedUpper;
    plane = other.plane;
    constants.CopyFrom(other.constants);
    familyDrawn = other.familyDrawn;
}

void KZFunctionData3::SetCurrentProgram(int which)
{
    // CurrentProgram indexes the array without a check, so this test keeps the number in range.
    if (which >= 0 && which < KZFP_COUNT)
        currentProgram = which;
}

void KZFunctionData3::Serialize(KZArchive &ar)
{
    if (ar.IsStoring()) {
        ar << kCurrentVersion << definitionText << domainText;
        options.Serialize(ar);
        // The casts fix the stored widths at one byte for a flag and 32 bits for the index; the
        // reading half below must mirror any change.
        ar << static_cast<uint8_t>(showFirstDerivative)
           << static_cast<uint8_t>(showSecondDerivative) << spareFlag << static_cast<int32_t>(index)
           << static_cast<uint8_t>(familyDrawn);
        return;
    }
    uint16_t version = 0;
    ar >> version;
    if (version == kFirstVersion) {
        ReadVersion1(ar);
        return;
    }
    // Any other version leaves the fields as they were and reads nothing further.
    if (version != kCurrentVersion)
        return;
    ar >> definitionText >> domainText;
    options.Serialize(ar);
    uint8_t first = 0;
    uint8_t second = 0;
    uint8_t family = 0;
    int32_t storedIndex = 0;
    ar >> first >> second >> spareFlag >> storedIndex >> family;
    showFirstDerivative = first != 0;
    showSecondDerivative = second != 0;
    index = storedIndex;
    familyDrawn = family != 0;
}

void KZFunctionData3::ReadVersion1(KZArchive &ar)
{
    // Values no longer used must still be read, or everything behind them would be taken from the
    // wrong position.
    for (int i = 0; i < 8; ++i) {
        double skipped = 0.0;
        ar >> skipped;
    }
    QString skippedText;
    ar >> definitionText >> skippedText >> domainText;
    // The domain becomes a piece of the definition, where the definition split finds it.
    if (!definitionText.isEmpty()) {
        KZLocaleSeparators separators;
        separators.ReadDecimalSeparator();
        const QChar separator =
            separators.decimalSeparator == QLatin1Char('.') ? QLatin1Char(';') : QLatin1Char(':');
        // With a decimal point, x^2 and x>0 become x^2;x>0, otherwise x^2:x>0. An empty domain
        // leaves a trailing separator, whose empty piece the split drops.
        definitionText += separator + domainText;
    }
    int32_t flags[5] = {};
    for (int32_t &flag : flags)
        ar >> flag;
    options.VAsym.SetValue(LowByte(flags[0]));
    options.HAsym.SetValue(LowByte(flags[1]));
    options.ShowFunctionArrows.SetValue(LowByte(flags[2]));
    options.ShowLow.SetValue(LowByte(flags[3]));
    options.ShowHigh.SetValue(LowByte(flags[4]));
    // The colour is stored well before the pen number, so it is held until both can be turned into
    // a pen.
    uint32_t penColour = 0;
    ar >> penColour;
    options.ShadeColor.Serialize(ar);
    SkipInt32(ar, 2);
    int32_t penNumber = 0;
    ar >> penNumber;
    KZLogPen pen;
    pen.kind = KZPK_CODE;
    pen.style = kSolidPenStyle;
    pen.colour = 0;
    pen.SetFromLegacyPenId(penNumber, penColour);
    options.Pen.SetValue(pen);
    int32_t firstDerivative = 0;
    int32_t spare = 0;
    ar >> firstDerivative >> spare;
    showFirstDerivative = LowByte(firstDerivative);
    spareFlag = static_cast<uint8_t>(spare & 0xFF);
    SkipInt32(ar, 1);
    int32_t storedIndex = 0;
    ar >> storedIndex;
    // The second derivative and family flags have no place in this layout and keep their previous
    // values.
    index = storedIndex;
}

void KZFunctionData3::Reset(KZFunctionPlane *newPlane, const KZOptionFunction3 *newOptions)
{
    plane = newPlane;
    if (newOptions)
        options.CopyFrom(*newOptions);
    else
        options.SetupOptions(0);
    // Compiled programs, the domain and the constants are not cleared here; valid becomes false
    // beside them.
    currentProgram = KZFP_MAIN;
    definitionText.clear();
    domainText.clear();
    showFirstDerivative = false;
    showSecondDerivative = false;
    familyDrawn = false;
    valid = false;
    usesConstants = false;
    spareFlag = 0;
    index = -1;
    relation = -1;
}
