/*
 * Starts, copies and stores the record of one graph. ApplyOptions sets it up from a set of
 * options, CopyFrom takes over another record, and Serialize writes or reads it. The four
 * functions after the user functions take part only in ApplyOptions; neither copying nor storing
 * touches them. Integrals and tangents hold both a function index and a pointer into the Functions
 * array, so CopyFrom ends by deriving the pointers again from the indices.
 */
#include "graph/KZGraphData3.h"

#include "platform/KZArchive.h"

namespace {

constexpr char kClassName[] = "KZGraphData3";
constexpr uint16_t kRecordVersion = 4; // stored: never lower it

} // namespace

KZ_IMPLEMENT_SERIAL(KZGraphData3, KZObject, 0)

KZGraphData3 &KZGraphData3::ApplyOptions(KZFunctionPlane *plane, const KZOptionGraph3 *options)
{
    // Options must be filled first, since the loop below hands out addresses of its entries.
    if (options != nullptr)
        Options.CopyFrom(*options);
    else
        Options.SetupOptions();
    for (int i = 0; i < kAllFunctions; ++i) {
        // Indices 0 to 9 get their own option entry; 10 to 13, the boundary functions, get a null
        // pointer.
        const KZOptionFunction3 *own = i < kUserFunctions ? &Options.Functions[size_t(i)] : nullptr;
        Functions[size_t(i)].data.Reset(plane, own);
    }
    RecalcPending = 0;
    ShowSamples = false;
    FamilyMode = false;
    return *this;
}

KZGraphData3 &KZGraphData3::CopyFrom(const KZGraphData3 &other)
{
    if (this == &other)
        return *this;
    Options.CopyFrom(other.Options);
    for (int i = 0; i < kUserFunctions; ++i)
        Functions[size_t(i)].CopyFrom(other.Functions[size_t(i)]);
    ShowSamples = other.ShowSamples;
    Integrals.CopyFrom(other.Integrals);
    Derivatives.CopyFrom(other.Derivatives);
    RecalcPending = other.RecalcPending;
    FamilyMode = other.FamilyMode;
    RebindReferences();
    return *this;
}

// Copied elements would otherwise point into the source's functions, which may be gone by the
// time a tip asks for a function's text.
void KZGraphData3::RebindReferences()
{
    for (int i = 0; i < Integrals.GetCount(); ++i) {
        KZIntegralFunction &integral = Integrals.At(i);
        // A null reference stays null; for the others an index outside 0 to 9 gives null through
        // UserFunction.
        if (integral.Function1Ref != nullptr)
            integral.Function1Ref = UserFunction(integral.Function1);
        if (integral.Function2Ref != nullptr)
            integral.Function2Ref = UserFunction(integral.Function2);
    }
    for (int i = 0; i < Derivatives.GetCount(); ++i) {
        KZDerivativeFunction &tangent = Derivatives.At(i);
        if (tangent.FunctionRef != nullptr)
            tangent.FunctionRef = UserFunction(tangent.FunctionIndex);
    }
}

const KZFunction3 *KZGraphData3::UserFunction(int index) const
{
    return index >= 0 && index < kUserFunctions ? &Functions[size_t(index)] : nullptr;
}

void KZGraphData3::Serialize(KZArchive &ar)
{
    if (ar.IsLoading() && ReadOldFormat) {
        ReadPreviousGeneration(ar);
        return;
    }
    const QString tag = QString::fromLatin1(kClassName);
    uint16_t version = kRecordVersion;
    if (ar.IsStoring()) {
        ar << tag << version << uint8_t(ShowSamples ? 1 : 0);
    } else {
        QString readTag;
        ar >> readTag;
        // The name is checked before any member is assigned, so a foreign record leaves this one
        // as it was.
        if (readTag != tag)
            throw KZArchiveException(KZArchiveException::Generic,
                                     QStringLiteral("not a graph data record"));
        ar >> version;
        if (version < kRecordVersion)
            return;
        uint8_t showSamples = 0;
        ar >> showSamples;
        ShowSamples = showSamples != 0;
    }
    // Storing and loading share these calls, so tangents come before integrals in both directions;
    // changing the order changes the stored format.
    Options.Serialize(ar);
    for (int i = 0; i < kUserFunctions; ++i)
        Functions[size_t(i)].Serialize(ar);
    Derivatives.Serialize(ar);
    Integrals.Serialize(ar);
    if (ar.IsStoring()) {
        ar << (QLatin1Char('/') + tag + QLatin1Char('/'));
    } else {
        QString endTag;
        ar >> endTag;
        RecalcPending = 2;
    }
}
