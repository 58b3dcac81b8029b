/*
 * Holds the statistics options' defaults, their preference keys, their stored record and the
 * repair of values out of range. ForEachKey is the one table of keys: the constructor walks it to
 * set defaults, and Definer, Reader and Writer walk it to define, read and write preferences. List
 * entries without a key are filled by SetKeylessEntries. Serialize runs one sequence for both
 * directions, with branches for older records. Reading, whether from preferences or from a record,
 * ends in MendRanges.
 */
#include "stats/data/KZOptionStat2.h"

#include "core/KZFontBlock.h"
#include "core/KZPreferenceStore.h"
#include "model/KZFigure.h"
#include "platform/KZArchive.h"
#include "stats/data/KZStatCell.h"
#include "stats/data/KZStatCompatibility.h"

#include <algorithm>
#include <string>
#include <type_traits>

KZ_IMPLEMENT_SERIAL(KZOptionStat2, KZObject, 0)

namespace {

// Also the defaults of the keys Color1 to Color10, so ResetDefaults and newly defined preferences
// agree.
constexpr std::array<KZColorRef, kzStatSeriesSlots> kFactoryColours = {
    0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
    0x808000, 0xC0C0C0, 0xFFFF00, 0x0000FF, 0x00FF00};
constexpr std::array<KZColorRef, kzStatSeriesSlots> kGreys = {
    0x3C3C3C, 0x646464, 0xF0F0F0, 0x828282, 0xC8C8C8,
    0xA0A0A0, 0x3C3C3C, 0x646464, 0xF0F0F0, 0x828282};
// Six hatches serve all the slots in turn: slot 6 takes the first one again.
constexpr std::array<int32_t, 6> kHatches = {3, 4, 5, 2, 0, 1};
// Point marks of the list entries past the three with keys, from the fourth on.
constexpr std::array<int32_t, 7> kKeylessPointTypes = {6, 1, 3, 4, 5, 6, 1};
// These three tables cover slots 0 to 2, the only ones with preference keys of their own.
constexpr std::array<int32_t, 3> kKeyedPointTypes = {3, 4, 5};
constexpr std::array<int32_t, 3> kKeyedSeriesColumns = {0, 1, -1};
constexpr std::array<int32_t, 3> kKeyedSmoothing = {1, 0, 0};

constexpr int kLastColumn = 25;
constexpr int kLastSeriesColumn = 26; // the row-number column may be a series
constexpr int kLastPointType = 6;
constexpr int kLastSmoothing = 3;
constexpr int kMaxStems = 35;

KZLogFont TitleFontDefault()
{
    KZLogFont font;
    font.logFont.height = -27;
    font.size = 800;
    return font;
}

// Every key in the order of the record's table, with its section suffix and its default.
template <class Record, class Visit> void ForEachKey(Record &o, Visit &&v)
{
    // The visitor gets the section suffix, the key, the field and the default, and picks its
    // overload by the field's type. A new option needs its line here and nowhere else to be
    // defined, read, written and given its default.
    const char *g = "General";
    v(g, "GraphStyle", o.GraphStyle, 3);
    v(g, "Label1", o.Label1, QStringLiteral("None"));
    v(g, "Label2", o.Label2, QStringLiteral("None"));
    v(g, "LabelCol1", o.LabelCol1, -1);
    v(g, "LabelCol2", o.LabelCol2, -1);
    v(g, "LabelColActive1", o.LabelColActive1, false);
    v(g, "LabelColActive2", o.LabelColActive2, false);
    v(g, "AutoScale", o.AutoScale, true);
    // The key's text is a temporary that ends with the call, so a visitor must not keep the
    // pointer.
    for (int i = 0; i < 3; ++i)
        v(g, ("DC" + std::to_string(i)).c_str(), o.SeriesColumns[i], kKeyedSeriesColumns[i]);
    v(g, "GraphType", o.GraphType, 4);
    v(g, "TitleFont", o.TitleFont, TitleFontDefault());
    v(g, "LabelFont", o.LabelFont, KZLogFont());
    v(g, "AncillaryFont", o.AncillaryFont, KZLogFont());
    v("Pie", "Type", o.PieType, 0);
    v("BoxWhisker", "Orientate", o.BoxOrientate, 0);
    v("BoxWhisker", "StatType", o.BoxStatType, 0);
    v("Bar", "Legend", o.BarLegend, true);
    v("Bar", "Back2Back", o.BarBack2Back, false);
    v("Column", "Legend", o.ColumnLegend, true);
    v("Scatter", "LineOfReg", o.ScatterLineOfReg, true);
    v("Scatter", "Residuals", o.ScatterResiduals, true);
    // Each list has keys PT0 to PT2 in its own section. Its later entries have none and come from
    // SetKeylessEntries.
    auto pointTypes = [&v](const char *section, auto &list) {
        for (int i = 0; i < 3; ++i)
            v(section, ("PT" + std::to_string(i)).c_str(), list[i], kKeyedPointTypes[i]);
    };
    pointTypes("Scatter", o.ScatterPointTypes);
    v("Dot", "Legend", o.DotLegend, false);
    pointTypes("Dot", o.DotPointTypes);
    v("Histogram", "NumberGroups", o.HistogramNumberGroups, 10);
    v("Cumulative", "Legend", o.CumulativeLegend, false);
    v("Cumulative", "Percentage", o.CumulativePercentage, true);
    v("FrequencyPolygon", "Legend", o.PolygonLegend, false);
    v("FrequencyPolygon", "Percentage", o.PolygonPercentage, true);
    v("Line", "Legend", o.LineLegend, false);
    v("Line", "DataPoints", o.LineDataPoints, true);
    v("Line", "CycleLen", o.LineCycleLen, 4);
    v("Line", "UseLabels", o.LineUseLabels, false);
    v("Line", "FillGaps", o.LineFillGaps, false);
    pointTypes("Line", o.LinePointTypes);
    for (int i = 0; i < 3; ++i)
        v("Line", ("SM" + std::to_string(i)).c_str(), o.LineSM[i], kKeyedSmoothing[i]);
    v("Residuals", "UseLabels", o.ResidualsUseLabels, false);
    v("Residuals", "FillGaps", o.ResidualsFillGaps, false);
    v("Residuals", "JoinPoints", o.ResidualsJoinPoints, true);
    pointTypes("Residuals", o.ResidualsPointTypes);
    const char *pane = "StatisticsPane";
    v(pane, "Col1", o.PaneCol1, 0);
    v(pane, "Col2", o.PaneCol2, 1);
    v(pane, "RegType", o.PaneRegType, 1);
    v(pane, "OVType", o.PaneOVType, 0);
    v(pane, "OVCol", o.PaneOVCol, 0);
    v(pane, "OneVar", o.PaneOneVar, true);
    v("FrequencyPolygon", "ShowFreq", o.PolygonShowFreq, 0);
    v("Cumulative", "ShowFreq", o.CumulativeShowFreq, 0);
    v("Histogram", "ShowFreq", o.HistogramShowFreq, 0);
    v("BoxWhisker", "ShowOutliers", o.BoxShowOutliers, true);
    v("Pictograph", "Orientate", o.PictogramOrientate, 0);
    v("Pictograph", "Legend", o.PictogramLegend, 0);
    v("StemLeaf", "SortData", o.StemSortData, true);
    v("StemLeaf", "RoundLeaf", o.StemRoundLeaf, false);
    v("StemLeaf", "AllowSplit", o.StemAllowSplit, false);
    v("StemLeaf", "High", o.StemHigh, QStringLiteral("H"));
    v("StemLeaf", "Low", o.StemLow, QStringLiteral("L"));
    v("StemLeaf", "NumStems", o.StemNumStems, 15);
    // The triangular titles share the Pictograph section with the pictogram's own keys, so key
    // names have to stay distinct across both.
    v("Pictograph", "GridType", o.TriangularTitles.GridStyle, KZTriangularAxesTitles::kSolidGrid);
    v("Pictograph", "GridColor", o.TriangularTitles.GridColour, KZColorRef(0xC0C0C0));
    v("Pictograph", "A", o.TriangularTitles.TitleA, QStringLiteral("A"));
    v("Pictograph", "B", o.TriangularTitles.TitleB, QStringLiteral("B"));
    v("Pictograph", "C", o.TriangularTitles.TitleC, QStringLiteral("C"));
    // Only the colours of the last brush set are preferences. Keys count from 1, so slot 0 is
    // Color1.
    for (int i = 0; i < kzStatSeriesSlots; ++i)
        v(g, ("Color" + std::to_string(i + 1)).c_str(), o.BrushSets[3][i].colour,
          kFactoryColours[i]);
    v("FrequencyPolygon", "ShowEnds", o.PolygonShowEnds, true);
    v("StemLeaf", "Reverse", o.StemReverse, false);
    v("Bar", "DeleteGap", o.BarDeleteGap, false);
}

// The definition, reading and writing of one key by the type of its field.
struct Definer
{
    // Both members are references, here and in Reader and Writer, so a visitor is made for a
    // single ForEachKey call and must not outlive it.
    KZPreferenceStore &store;
    const QString &prefix;

    QString Section(const char *suffix) const { return prefix + QLatin1String(suffix); }
    void operator()(const char *s, const char *k, const int32_t &, int32_t d) const
    {
        // The box plot's orientation is the only key with a range; its lower bound is 0, so
        // the store never enforces it.
        const bool orientation = QLatin1String(k) == QLatin1String("Orientate") &&
                                 QLatin1String(s) == QLatin1String("BoxWhisker");
        // Pictograph has an Orientate key as well, which is why the section is compared too. The
        // other integers pass 0 for both bounds.
        store.DefineInt(Section(s), QLatin1String(k), d, 0, orientation ? 1 : 0);
    }
    void operator()(const char *s, const char *k, const bool &, bool d) const
    {
        store.DefineBool(Section(s), QLatin1String(k), d);
    }
    void operator()(const char *s, const char *k, const QString &, const QString &d) const
    {
        store.DefineString(Section(s), QLatin1String(k), d);
    }
    void operator()(const char *s, const char *k, const KZLogFont &, const KZLogFont &d) const
    {
        store.DefineFont(Section(s), QLatin1String(k), d);
    }
    void operator()(const char *s, const char *k, const KZColorRef &, KZColorRef d) const
    {
        store.DefineColour(Section(s), QLatin1String(k), d);
    }
};

// The table's default is ignored here: what an unset key yields is left to the store, where
// Definer put the defaults.
struct Reader
{
    const KZPreferenceStore &store;
    const QString &prefix;

    QString Section(const char *suffix) const { return prefix + QLatin1String(suffix); }
    template <class Default>
    void operator()(const char *s, const char *k, int32_t &f, Default) const
    {
        f = store.GetInt(Section(s), QLatin1String(k));
    }
    void operator()(const char *s, const char *k, bool &f, bool) const
    {
        f = store.GetBool(Section(s), QLatin1String(k));
    }
    void operator()(const char *s, const char *k, QString &f, const QString &) const
    {
        f = store.GetString(Section(s), QLatin1String(k));
    }
    void operator()(const char *s, const char *k, KZLogFont &f, const KZLogFont &) const
    {
        f.Copy(store.GetFont(Section(s), QLatin1String(k)));
    }
    void operator()(const char *s, const char *k, KZColorRef &f, KZColorRef) const
    {
        f = store.GetColour(Section(s), QLatin1String(k));
    }
};

// Takes the fields as const, which lets ForEachKey walk a const record in WriteToPreferences.
struct Writer
{
    KZPreferenceStore &store;
    const QString &prefix;

    QString Section(const char *suffix) const { return prefix + QLatin1String(suffix); }
    template <class Default>
    void operator()(const char *s, const char *k, const int32_t &f, Default) const
    {
        store.SetInt(Section(s), QLatin1String(k), f);
    }
    void operator()(const char *s, const char *k, const bool &f, bool) const
    {
        store.SetBool(Section(s), QLatin1String(k), f);
    }
    void operator()(const char *s, const char *k, const QString &f, const QString &) const
    {
        store.SetString(Section(s), QLatin1String(k), f);
    }
    void operator()(const char *s, const char *k, const KZLogFont &f, const KZLogFont &) const
    {
        store.SetFont(Section(s), QLatin1String(k), f);
    }
    void operator()(const char *s, const char *k, const KZColorRef &f, KZColorRef) const
    {
        store.SetColour(Section(s), QLatin1String(k), f);
    }
};

// The 72-byte font item of the record: a word, the 60-byte logical font, colour and size.
void SerializeFontItem(KZArchive &ar, KZLogFont &font)
{
    SerializeFontBlock(ar, font, KZOptionStat2::kFontItemWord);
}

// Writes zero bytes when storing. When loading, it reads the same number and drops them, so the
// fields after them stay in place.
void Pad(KZArchive &ar, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        uint8_t zero = 0;
        if (ar.IsStoring())
            ar << zero;
        else
            ar >> zero;
    }
}

// Fields of the record in their stored form.
void Item(KZArchive &ar, bool &value)
{
    // Stored as one byte; any value but 0 reads as true.
    uint8_t byte = value ? 1 : 0;
    if (ar.IsStoring()) {
        ar << byte;
    } else {
        ar >> byte;
        value = byte != 0;
    }
}
void Item(KZArchive &ar, int32_t &value)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}
void Item(KZArchive &ar, uint32_t &value)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}
void Item(KZArchive &ar, QString &value)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}
// No element count is stored, so an array's size is part of the record's format. Changing it would
// shift everything after it.
template <class T, size_t N> void Item(KZArchive &ar, std::array<T, N> &values)
{
    for (T &value : values)
        Item(ar, value);
}
// The comma fold runs from left to right, so the order of the arguments is the order in the
// record.
template <class... T> void Items(KZArchive &ar, T &...values)
{
    (Item(ar, values), ...);
}

// An index outside [low, high] takes the given value.
void Mend(int32_t &value, int low, int high, int32_t replacement)
{
    if (value < low || value > high)
        value = replacement;
}

} // namespace

KZOptionStat2::KZOptionStat2()
{
    // The preferences' factory values, so that no field is left without one.
    ForEachKey(*this,
               [](const char *, const char *, auto &field, const auto &value) { field = value; });
    // The table reaches only the first three entries of each list; the rest are set here.
    // ResetDefaults then completes the brush sets, of which the table has set no more than the
    // colours of the last one.
    SetKeylessEntries();
    ResetDefaults();
    AxesOptions.xNotate.SetValue(QString());
    AxesOptions.yNotate.SetValue(QString());
    for (KZOptionBool *automatic :
         {&AxesOptions.AutoMaxx, &AxesOptions.AutoMaxy, &AxesOptions.AutoMinx,
          &AxesOptions.AutoMiny, &AxesOptions.AdjustScaleToIncludeData})
        automatic->SetValue(true);
}

// The four sets are hollow, hatched, solid grey and solid coloured; GraphStyle is kept within
// their indices. Hollow and hatched brushes start with colour 0. The pictogram pictures are only
// forgotten: no figure is deleted here.
void KZOptionStat2::ResetDefaults()
{
    DefaultColours = kFactoryColours;
    for (int i = 0; i < kzStatSeriesSlots; ++i) {
        BrushSets[0][i] = KZStatBrush{KZStatBrush::kHollow, 0, 0};
        BrushSets[1][i] = KZStatBrush{KZStatBrush::kHatched, 0, kHatches[i % kHatches.size()]};
        BrushSets[2][i] = KZStatBrush{KZStatBrush::kSolid, kGreys[i], 0};
        // Reads DefaultColours, so the assignment above has to come first.
        BrushSets[3][i] = KZStatBrush{KZStatBrush::kSolid, DefaultColours[i], 0};
    }
    PictogramPictures.fill(nullptr);
}

// Fills the entries from the fourth on, with the table index shifted by three: slot 3 takes mark 6
// and slot 9 takes kKeylessPointTypes[6], which is 1. The scatter and residuals lists end after
// five entries and so use only the first two marks.
void KZOptionStat2::SetKeylessEntries()
{
    for (int i = 3; i < kzStatSeriesSlots; ++i) {
        SeriesColumns[i] = -1;
        LineSM[i] = 0;
        DotPointTypes[i] = kKeylessPointTypes[i - 3];
        LinePointTypes[i] = kKeylessPointTypes[i - 3];
    }
    for (int i = 3; i < 5; ++i) {
        ScatterPointTypes[i] = kKeylessPointTypes[i - 3];
        ResidualsPointTypes[i] = kKeylessPointTypes[i - 3];
    }
}

// The record's own values do not matter here, since Definer uses the fields only for their types
// and registers the table's defaults. DefaultColours has no key and is set directly.
void KZOptionStat2::DefinePreferences(KZPreferenceStore &store, const QString &prefix)
{
    ForEachKey(*this, Definer{store, prefix});
    KZOptionAxes2::DefinePreferences(store, prefix + QLatin1String(kzStatAxesSuffix),
                                     kAxesPreferencesStatistics);
    KZStatCompatibility::DefinePreferences(store, prefix);
    DefaultColours = kFactoryColours;
}

// The order matters at the end: the entries without keys are set first and MendRanges comes last,
// since the values are taken from the store without a range check. The compatibility settings are
// read into the one global object, not into this record.
void KZOptionStat2::ReadFromPreferences(const KZPreferenceStore &store, const QString &prefix)
{
    ForEachKey(*this, Reader{store, prefix});
    AxesOptions.ReadFromPreferences(store, prefix + QLatin1String(kzStatAxesSuffix));
    KZStatCompatibility::Global().ReadFromPreferences(store, prefix);
    SetKeylessEntries();
    MendRanges();
}

// Entries without a key are not written; reading sets them to their fixed values again. The
// compatibility settings come from the global object.
void KZOptionStat2::WriteToPreferences(KZPreferenceStore &store, const QString &prefix) const
{
    ForEachKey(*this, Writer{store, prefix});
    AxesOptions.WriteToPreferences(store, prefix + QLatin1String(kzStatAxesSuffix));
    KZStatCompatibility::Global().WriteToPreferences(store, prefix);
}

// The whole record is assigned and the exceptions are then restored, so a new field is copied
// unless it is also saved and put back here. The pictures keep pointing at this record's own
// figures.
void KZOptionStat2::CopyFrom(const KZOptionStat2 &other)
{
    if (&other == this)
        return;
    // What is not copied, put back afterwards.
    const int32_t labelCol1 = LabelCol1, labelCol2 = LabelCol2;
    const bool active1 = LabelColActive1, active2 = LabelColActive2;
    const auto pictures = PictogramPictures;
    const double drawScale = DrawScale;
    *this = other;
    LabelCol1 = labelCol1;
    LabelCol2 = labelCol2;
    LabelColActive1 = active1;
    LabelColActive2 = active2;
    PictogramPictures = pictures;
    DrawScale = drawScale;
}

// The order of the calls is the file format, for storing and loading alike. Storing writes
// kVersion, which has to be at least 3 because the legacy branch further down only reads. Fields
// added in later versions sit behind version checks; when an older record is loaded they keep
// their values, which on a new object are the constructor's.
void KZOptionStat2::Serialize(KZArchive &ar)
{
    int32_t version = kVersion;
    const QString marker = QString::fromLatin1(kMarker);
    if (ar.IsStoring()) {
        ar << marker << version << Title;
    } else {
        QString first;
        ar >> first;
        // A record without the marker is of version 0 and starts with its title.
        if (first == marker) {
            ar >> version >> Title;
        } else {
            // Version 0 turns on the legacy branches and skips all the versioned parts below. The
            // text already read is the title, so it must not be read again.
            version = 0;
            Title = first;
        }
    }
    // From here to BoxShowOutliers the layout is common to all versions, apart from the two legacy
    // parts.
    Items(ar, ReservedText1, ReservedText2, Label1, Label2, GraphStyle, AutoScale, SeriesColumns,
          GraphType);
    for (KZLogFont *font : {&TitleFont, &LabelFont, &AncillaryFont, &ReservedFont})
        SerializeFontItem(ar, *font);
    Items(ar, ReservedFlag1, ReservedFlag2, BarLegend, BarBack2Back, BoxOrientate, BoxStatType);
    for (auto &set : BrushSets) {
        for (KZStatBrush &brush : set)
            Items(ar, brush.style, brush.colour, brush.hatch);
    }
    Items(ar, CumulativeLegend, CumulativePercentage, DefaultColours, ColumnLegend, DotLegend);
    Pad(ar, 3);
    // LegacyAxisPens is stored in every version, but only SerializeLegacyAxes makes use of it, so
    // it has to be read before that call.
    Items(ar, DotPointTypes, PolygonLegend, PolygonPercentage, LegacyAxisPens,
          HistogramNumberGroups, LineLegend, LineDataPoints);
    Pad(ar, 2);
    Items(ar, LineCycleLen, LineUseLabels, LineFillGaps);
    Pad(ar, 2);
    Items(ar, LinePointTypes, LineSM, PieType);
    const bool legacy = version < 3;
    // Versions 0 to 2 carry this block in the middle of the record. Leaving it out would make
    // every field after it read from the wrong place.
    if (legacy)
        SerializeLegacyAxes(ar);
    Items(ar, ScatterLineOfReg, ScatterResiduals);
    Pad(ar, 2);
    Items(ar, ScatterPointTypes, PaneCol1, PaneCol2, PaneRegType, PaneOVType, PaneOVCol,
          PaneOneVar);
    Pad(ar, 3);
    Items(ar, ResidualsUseLabels, ResidualsFillGaps, ResidualsJoinPoints);
    // Three flags of one byte and one byte of padding fill four bytes; the other paddings round up
    // flags in the same way.
    Pad(ar, 1);
    Items(ar, ResidualsPointTypes, PolygonShowFreq, CumulativeShowFreq, HistogramShowFreq,
          ReservedInt1, ReservedInt2);
    if (legacy) {
        // The axis settings of older files, which the axes record now holds: read past.
        QString title, unit;
        KZLogFont font;
        ar >> title >> unit;
        SerializeFontItem(ar, font);
        // Eight pairs of a flag and a number are read into locals and dropped, just to reach the
        // next field.
        for (int i = 0; i < 8; ++i) {
            uint8_t flag = 0;
            double value = 0;
            ar >> flag >> value;
        }
    }
    Item(ar, BoxShowOutliers);
    if (version >= 1) {
        Items(ar, PictogramOrientate, PictogramLegend);
        for (KZFigure *&picture : PictogramPictures) {
            // A presence byte comes before each picture, so an empty slot costs one byte and no
            // object. When loading, the value set here is replaced by the stored one.
            bool present = picture != nullptr;
            Item(ar, present);
            if (ar.IsStoring()) {
                if (present)
                    ar.WriteObject(picture);
            } else if (present) {
                // A picture that is not a figure is refused by the archive itself.
                auto *figure = static_cast<KZFigure *>(ar.ReadObject(KZ_RUNTIME_CLASS(KZFigure)));
                // A set presence byte promises an object, so a null one ends the load with an
                // exception instead of leaving an empty slot.
                if (!figure)
                    throw KZArchiveException(KZArchiveException::Generic,
                                             QStringLiteral("a pictogram picture is missing"));
                picture = figure;
            }
        }
        Items(ar, StemAllowSplit, StemSortData, StemRoundLeaf, StemHigh, StemLow, StemNumStems);
    }
    if (version >= 2)
        Item(ar, PolygonShowEnds);
    if (version >= 3) {
        Items(ar, TriangularTitles.GridColour, TriangularTitles.GridStyle, TriangularTitles.TitleA,
              TriangularTitles.TitleB, TriangularTitles.TitleC, StemReverse, BarDeleteGap);
        AxesOptions.Serialize(ar);
    }
    // Loaded numbers can be anything, so they are brought into range before use. Storing writes
    // the fields as they stand.
    if (ar.IsLoading())
        MendRanges();
}

// Files before version 3 kept the break settings, the scale font and four grid pens here.
void KZOptionStat2::SerializeLegacyAxes(KZArchive &ar)
{
    // The values pass through locals because the axes options take them through SetValue.
    // Serialize calls this for versions below 3 only, after LegacyAxisPens has been read.
    bool breaks = false;
    int32_t breakType = 0;
    KZLogFont scaleFont;
    Item(ar, breaks);
    Pad(ar, 3);
    Item(ar, breakType);
    SerializeFontItem(ar, scaleFont);
    AxesOptions.AllowBreakScales.SetValue(breaks);
    AxesOptions.BreakType.SetValue(breakType);
    AxesOptions.ScaleFont.SetValue(scaleFont);
    KZOptionKZLogPen *pens[] = {&AxesOptions.xGridMajorPen, &AxesOptions.xGridMinorPen,
                                &AxesOptions.yGridMajorPen, &AxesOptions.yGridMinorPen};
    // The eight legacy entries hold four pen ids followed by four colours. Pen k takes entries k
    // and 4 + k: for k = 2, entries 2 and 6 make the major y grid pen.
    for (int k = 0; k < 4; ++k) {
        KZLogPen pen;
        pen.SetFromLegacyPenId(LegacyAxisPens[k], KZColorRef(LegacyAxisPens[4 + k]));
        pens[k]->SetValue(pen);
    }
}

// Runs after every read from preferences or a record. Most fields out of range fall back to their
// default, while the two counts, HistogramNumberGroups and StemNumStems, move to the nearest
// limit. A new field with a limited range needs its line here.
void KZOptionStat2::MendRanges()
{
    Mend(GraphStyle, 0, kzStatBrushSets - 1, 3);
    // -1 stands for no column and 26 is still allowed for a series, so 27 becomes -1. Label
    // columns stop at 25.
    for (int32_t &column : SeriesColumns)
        Mend(column, -1, kLastSeriesColumn, -1);
    Mend(LabelCol1, -1, kLastColumn, -1);
    Mend(LabelCol2, -1, kLastColumn, -1);
    Mend(PieType, 0, 2, 0);
    Mend(BoxOrientate, 0, 1, 0);
    Mend(BoxStatType, 0, 1, 0);
    auto pointDefault = [](size_t i) {
        // Gives the same marks as the key defaults and SetKeylessEntries: entry 1 falls back to 4
        // and entry 4 to kKeylessPointTypes[1], which is 1. The tables cover ten entries, so a
        // longer list would read past their end.
        return i < kKeyedPointTypes.size() ? kKeyedPointTypes[i] : kKeylessPointTypes[i - 3];
    };
    auto mendPoints = [&](auto &list) {
        for (size_t i = 0; i < list.size(); ++i)
            Mend(list[i], 0, kLastPointType, pointDefault(i));
    };
    mendPoints(ScatterPointTypes);
    mendPoints(DotPointTypes);
    mendPoints(LinePointTypes);
    mendPoints(ResidualsPointTypes);
    for (size_t i = 0; i < LineSM.size(); ++i)
        Mend(LineSM[i], 0, kLastSmoothing, i < kKeyedSmoothing.size() ? kKeyedSmoothing[i] : 0);
    // Only the lower end is limited: 0 and negative counts become 1.
    HistogramNumberGroups = std::max(HistogramNumberGroups, 1);
    Mend(LineCycleLen, 1, kzStatRows, 4);
    // Unlike the series columns, the pane's columns have no -1 for none, so a negative value goes
    // back to its default column.
    Mend(PaneCol1, 0, kLastSeriesColumn, 0);
    Mend(PaneCol2, 0, kLastSeriesColumn, 1);
    Mend(PaneRegType, 1, 7, 1);
    Mend(PaneOVType, 0, 8, 0);
    Mend(PaneOVCol, 0, kLastColumn, 0);
    Mend(PolygonShowFreq, 0, 2, 0);
    Mend(CumulativeShowFreq, 0, 2, 0);
    Mend(HistogramShowFreq, 0, 3, 0);
    // Clamped, not reset: 50 becomes 35 and 0 becomes 1, not the default of 15.
    StemNumStems = std::clamp(StemNumStems, 1, kMaxStems);
    // Relies on kNoGrid being the lowest grid style value and kSolidGrid the highest.
    Mend(TriangularTitles.GridStyle, KZTriangularAxesTitles::kNoGrid,
         KZTriangularAxesTitles::kSolidGrid, KZTriangularAxesTitles::kSolidGrid);
}
