#pragma once

#include "axes/KZOptionAxes2.h"
#include "axes/KZTriangularAxes.h"
#include "core/KZLogFont.h"
#include "platform/KZObject.h"

#include <QString>

#include <array>
#include <cstdint>

class KZArchive;
class KZFigure;
class KZPreferenceStore;

// The axes keys of the statistics options live in the section named by the prefix followed by
// this suffix.
inline constexpr char kzStatAxesSuffix[] = "";

// One fill of a series: the Windows brush record (style, colour, hatch).
struct KZStatBrush
{
    // Brush styles. Stored in files: never renumber.
    static constexpr int32_t kSolid = 0;
    static constexpr int32_t kHollow = 1;
    static constexpr int32_t kHatched = 2;

    int32_t style = kSolid;
    KZColorRef colour = 0;
    int32_t hatch = 0;
};

inline constexpr int kzStatSeriesSlots = 10;
inline constexpr int kzStatBrushSets = 4;
inline constexpr int kzStatPictures = 5;

// Every choice that shapes a statistics graph: type, titles and fonts, series columns and
// fills, the options of each graph kind, the results pane's choices and the axes. Embedded in
// each data set and stored with it; the defaults live in the preference sections that start
// with a prefix. A new record holds the factory defaults in every field.
class KZOptionStat2 : public KZObject
{
    KZ_DECLARE_SERIAL(KZOptionStat2)

public:
    KZOptionStat2();
    KZOptionStat2(const KZOptionStat2 &) = delete;

    // The factory series colours, the four brush sets and no pictures; nothing else.
    void ResetDefaults();
    // Registers every key with its default, the axes keys and the calculation conventions'.
    void DefinePreferences(KZPreferenceStore &store, const QString &prefix);
    // Reads every key, sets the keyless list entries and loads the process-wide conventions;
    // values outside their ranges are mended as a file's are.
    void ReadFromPreferences(const KZPreferenceStore &store, const QString &prefix);
    // Writes every key, the axes keys and the process-wide conventions; the caller saves.
    void WriteToPreferences(KZPreferenceStore &store, const QString &prefix) const;
    // All but the label columns and their switches, the pictures and the drawing scale.
    void CopyFrom(const KZOptionStat2 &other);
    // Written as version 3, read in versions 0 to 3 (older axes settings converted).
    void Serialize(KZArchive &ar) override;

    QString Title;
    int32_t GraphStyle = 3; // which brush set fills the graphs
    QString Label1;
    QString Label2;
    int32_t LabelCol1 = -1; // column labelling the categories, -1 none
    int32_t LabelCol2 = -1;
    bool LabelColActive1 = false;
    bool LabelColActive2 = false;
    QString ReservedText1;
    QString ReservedText2;
    bool AutoScale = true;
    std::array<int32_t, kzStatSeriesSlots> SeriesColumns{}; // -1 for none
    int32_t GraphType = 4;
    KZLogFont TitleFont;
    KZLogFont LabelFont;
    KZLogFont AncillaryFont;
    KZLogFont ReservedFont;
    bool ReservedFlag1 = false;
    bool ReservedFlag2 = false;
    int32_t PieType = 0;
    int32_t BoxOrientate = 0;
    int32_t BoxStatType = 0;
    KZOptionAxes2 AxesOptions;
    bool BarLegend = true;
    bool BarBack2Back = false;
    bool ColumnLegend = true;
    bool ScatterLineOfReg = true;
    bool ScatterResiduals = true;
    std::array<int32_t, 5> ScatterPointTypes{};
    bool DotLegend = false;
    std::array<int32_t, kzStatSeriesSlots> DotPointTypes{};
    int32_t HistogramNumberGroups = 10;
    bool CumulativeLegend = false;
    bool CumulativePercentage = true;
    bool PolygonLegend = false;
    bool PolygonPercentage = true;
    bool LineLegend = false;
    bool LineDataPoints = true;
    int32_t LineCycleLen = 4;
    bool LineUseLabels = false;
    bool LineFillGaps = false;
    std::array<int32_t, kzStatSeriesSlots> LinePointTypes{};
    std::array<int32_t, kzStatSeriesSlots> LineSM{};
    bool ResidualsUseLabels = false;
    bool ResidualsFillGaps = false;
    bool ResidualsJoinPoints = true;
    std::array<int32_t, 5> ResidualsPointTypes{};
    int32_t PaneCol1 = 0;
    int32_t PaneCol2 = 1;
    int32_t PaneRegType = 1;
    int32_t PaneOVType = 0;
    int32_t PaneOVCol = 0;
    bool PaneOneVar = true;
    std::array<int32_t, 8> LegacyAxisPens{}; // pen ids, then colours, of older files
    int32_t PolygonShowFreq = 0;
    int32_t CumulativeShowFreq = 0;
    int32_t HistogramShowFreq = 0;
    int32_t ReservedInt1 = 0;
    int32_t ReservedInt2 = 0;
    bool BoxShowOutliers = true;
    int32_t PictogramOrientate = 0;
    int32_t PictogramLegend = 0;
    // The pictogram's pictures: owned by the figure factory, like every figure, and referred
    // to here; null for none.
    std::array<KZFigure *, kzStatPictures> PictogramPictures{};
    bool StemSortData = true;
    bool StemRoundLeaf = false;
    bool StemAllowSplit = false;
    QString StemHigh;
    QString StemLow;
    int32_t StemNumStems = 15;
    KZTriangularAxesTitles TriangularTitles;
    std::array<std::array<KZStatBrush, kzStatSeriesSlots>, kzStatBrushSets> BrushSets{};
    std::array<KZColorRef, kzStatSeriesSlots> DefaultColours{};
    bool PolygonShowEnds = true;
    bool StemReverse = false;
    bool BarDeleteGap = false;
    // Set by the statistics figure before each draw; neither stored nor copied.
    double DrawScale = 1.0;

    // The record tag and the version written.
    static constexpr char kMarker[] = "KZV";
    static constexpr int32_t kVersion = 3;
    // The first word of every font item written.
    static constexpr uint32_t kFontItemWord = 0x007CFB2C;

private:
    // Every field; CopyFrom puts back what it does not copy.
    KZOptionStat2 &operator=(const KZOptionStat2 &) = default;
    void SetKeylessEntries();
    // Indices and counts that a file or the preferences carry out of range.
    void MendRanges();
    void SerializeLegacyAxes(KZArchive &ar);
};
