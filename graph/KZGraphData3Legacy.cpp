// The previous file generation's graph layout: no tag, axes settings spread through the
// record, one integral and one tangent, and pens as old pen command ids.
#include "graph/KZGraphData3.h"

#include "core/KZLogFont.h"
#include "platform/KZArchive.h"

namespace {

// Reads 32 bits but tests only the lowest byte: 1 gives true, while 256 (0x100) gives false.
bool ReadFlagWord(KZArchive &ar)
{
    uint32_t word = 0;
    ar >> word;
    return (word & 0xFF) != 0;
}

// Takes a single byte from the archive, so it cannot stand in for ReadFlagWord, which takes four.
bool ReadFlagByte(KZArchive &ar)
{
    uint8_t byte = 0;
    ar >> byte;
    return byte != 0;
}

QString ReadText(KZArchive &ar)
{
    QString text;
    ar >> text;
    return text;
}

int32_t ReadInt(KZArchive &ar)
{
    int32_t value = 0;
    ar >> value;
    return value;
}

// The solid half-point pen is set up before the id is applied, so whatever SetFromLegacyPenId
// leaves alone keeps these values.
KZLogPen LegacyPen(int32_t id, int32_t colour)
{
    KZLogPen pen;
    pen.kind = KZPK_CODE;
    pen.style = kSolidPenStyle;
    pen.colour = 0;
    pen.width = 0.5 * kPenUnitsPerPoint;
    pen.SetFromLegacyPenId(id, KZColorRef(colour));
    return pen;
}

} // namespace

// Fields are known by position alone, so values without a use are still read and dropped to keep
// the later reads aligned. The lists of texts and flags below are in stored order; reordering one
// would give values to the wrong options.
void KZGraphData3::ReadPreviousGeneration(KZArchive &ar)
{
    uint16_t version = 0;
    ar >> version;
    if (version < 1)
        return;
    for (int i = 0; i < 8; ++i) {
        double ignored = 0;
        ar >> ignored;
    }
    KZOptionAxes2 &axes = Options.Axes;
    for (KZOptionString *text : {&axes.xMaxShowS, &axes.yMaxShowS, &axes.xMinShowS,
                                 &axes.yMinShowS, &axes.xMajorS, &axes.yMajorS, &axes.xMinorS,
                                 &axes.yMinorS})
        text->SetValue(ReadText(ar));
    // The spacings have just been read as texts, so automatic spacing is switched off for all
    // four.
    for (KZOptionBool *automatic :
         {&axes.AutoxMajor, &axes.AutoxMinor, &axes.AutoyMajor, &axes.AutoyMinor})
        automatic->SetValue(false);
    axes.AngleSystem.SetValue(ReadInt(ar));
    axes.xNotate.SetValue(ReadText(ar));
    axes.yNotate.SetValue(ReadText(ar));

    axes.ShowGrid.SetValue(ReadFlagWord(ar));
    Options.AutoScale.SetValue(ReadFlagWord(ar));
    // The y axis flag comes before the x axis flag here, while ticks and scales have x first.
    for (KZOptionBool *flag : {&axes.ShowyAxis, &axes.ShowxAxis, &axes.ShowxTicks,
                               &axes.ShowyTicks, &axes.ShowxScale, &axes.ShowyScale})
        flag->SetValue(ReadFlagWord(ar));
    ReadFlagWord(ar);
    ShowSamples = ReadFlagWord(ar);
    ReadFlagWord(ar);

    axes.ScaleFont.Serialize(ar);
    axes.AxisFont.Serialize(ar);
    KZLogFont ignoredFont;
    ignoredFont.Serialize(ar);
    char ignoredBytes[32];
    ar.Read(ignoredBytes, sizeof ignoredBytes);

    KZIntegralFunction integral;
    integral.LowerText = ReadText(ar);
    integral.UpperText = ReadText(ar);
    integral.Function1 = ReadInt(ar);
    integral.Function2 = ReadInt(ar);
    integral.Function1 = ReadInt(ar);
    integral.LabelText = ReadText(ar);
    Integrals.Add(integral, false);

    KZDerivativeFunction tangent;
    tangent.EquationText = ReadText(ar);
    ReadInt(ar);
    tangent.FunctionIndex = ReadInt(ar);
    tangent.LineText = ReadText(ar);
    Derivatives.Add(tangent, false);
    ReadInt(ar);

    for (int i = 0; i < kUserFunctions; ++i)
        Functions[size_t(i)].Serialize(ar);

    // Colours and ids are stored as two separate groups and joined by index: colours[1] with
    // ids[1] makes the x minor pen.
    int32_t colours[4], ids[4];
    for (int32_t &colour : colours)
        colour = ReadInt(ar);
    for (int32_t &id : ids)
        id = ReadInt(ar);
    KZOptionKZLogPen *gridPens[4] = {&axes.xGridMajorPen, &axes.xGridMinorPen,
                                     &axes.yGridMajorPen, &axes.yGridMinorPen};
    for (int i = 0; i < 4; ++i)
        gridPens[i]->SetValue(LegacyPen(ids[i], colours[i]));
    int32_t axisWords[4];
    for (int32_t &word : axisWords)
        word = ReadInt(ar);
    // The four words are x colour, y colour, x id, y id, so the x pen takes words 2 and 0.
    axes.xAxisPen.SetValue(LegacyPen(axisWords[2], axisWords[0]));
    axes.yAxisPen.SetValue(LegacyPen(axisWords[3], axisWords[1]));

    axes.ShowOrigin.SetValue(ReadFlagByte(ar));
    axes.ShowNegativeArrows.SetValue(ReadFlagByte(ar));
    // A version 1 record has no such byte; the option then keeps its earlier value.
    if (version >= 2)
        axes.ShowPositiveArrows.SetValue(ReadFlagByte(ar));
}
