/*
 * Checks how a record of statistics options is stored, read back and copied. Record builds the
 * expected bytes field by field for versions 0 to 3, so the writer can be compared with version 3
 * and the reader tried on all four. Read loads bytes into a record and keeps the objects that the
 * archive created, which the fixture deletes at the end. The class registrations in the fixture
 * have to run before anything is loaded. The remaining tests cover pictures, values out of range,
 * records cut short and what a copy leaves out.
 */
#include "stats/data/KZOptionStat2.h"
#include "core/CoreRegistration.h"
#include "core/KZPreferenceStore.h"
#include "document/DocumentRegistration.h"
#include "document/KZFigGroup.h"
#include "model/ModelRegistration.h"
#include "stats/data/KZStatCompatibility.h"
#include "stats/data/StatDataRegistration.h"
#include "tests/common/TestSupport.h"
#include "tests/model/KZFigureTestBytes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using kztest::Load;
using kztest::RecordBytes;
using kztest::Stored;

// Writes one font as the record holds it. The face name takes exactly 32 bytes, filled up with
// zeros, so the fields behind it do not shift with its length.
RecordBytes &FontItem(RecordBytes &r, const KZLogFont &f)
{
    const KZGdiFont &lf = f.logFont;
    r.Int(0x007CFB2C).Int(lf.height).Int(lf.width).Int(lf.escapement).Int(lf.orientation);
    r.Int(lf.weight).Byte(lf.italic).Byte(lf.underline).Byte(lf.strikeOut).Byte(lf.charSet);
    r.Byte(lf.outPrecision).Byte(lf.clipPrecision).Byte(lf.quality).Byte(lf.pitchAndFamily);
    QByteArray face = lf.faceName.toLatin1();
    face.resize(32, '\0');
    return r.Append(face).Int(int32_t(f.colour)).Int(f.size);
}

RecordBytes &Ints(RecordBytes &r, std::initializer_list<int32_t> values)
{
    for (int32_t v : values)
        r.Int(v);
    return r;
}

RecordBytes &Zeros(RecordBytes &r, int n)
{
    for (int i = 0; i < n; ++i)
        r.Byte(0);
    return r;
}

// Values the hand-built records of every version carry, unlike the factory's.
struct Marked
{
    static constexpr int32_t kGraphType = 9;
    static constexpr int32_t kNumberGroups = 12;
    // Stored only by versions before 3. Its face and size are there to be recognised when the
    // reader moves the font into the axes options.
    static KZLogFont LegacyScaleFont()
    {
        KZLogFont font;
        font.logFont.faceName = QStringLiteral("Courier New");
        font.size = 500;
        return font;
    }
};

// An options record of the given version, written by the layout table: the factory values,
// but graph type 9, 12 classes and the series columns 2, 3, then none; the pictures as given.
QByteArray Record(int version, const KZOptionStat2 &defaults,
                  const QByteArray &pictures = QByteArray(5, '\0'))
{
    RecordBytes r;
    // Version 0 has no marker and begins directly with the title, so a reader has to tell the two
    // beginnings apart.
    if (version > 0)
        r.Text("KZV").Int(version);
    r.Text("Heights").Text("").Text("").Text("None").Text("None");
    r.Int(3).Byte(1);
    // Always ten slots, with -1 for the free ones; the reading test looks for the 3 in the second.
    Ints(r, {2, 3, -1, -1, -1, -1, -1, -1, -1, -1});
    r.Int(Marked::kGraphType);
    FontItem(r, defaults.TitleFont);
    FontItem(r, defaults.LabelFont);
    FontItem(r, defaults.AncillaryFont);
    FontItem(r, defaults.ReservedFont);
    r.Byte(0).Byte(0).Byte(1).Byte(0).Int(0).Int(0);
    for (const auto &set : defaults.BrushSets)
        for (const KZStatBrush &b : set)
            r.Int(b.style).Int(int32_t(b.colour)).Int(b.hatch);
    r.Byte(0).Byte(1);
    for (KZColorRef c : defaults.DefaultColours)
        r.Int(int32_t(c));
    r.Byte(1).Byte(0);
    Zeros(r, 3);
    Ints(r, {3, 4, 5, 6, 1, 3, 4, 5, 6, 1});
    r.Byte(0).Byte(1);
    // The last four are colours of the old grid pens. The reading test finds the second, 0x00FF00,
    // in the minor x grid pen and the fourth, 0x123456, in the minor y grid pen.
    Ints(r, {32800, 32807, 32801, 32809, 0x0000FF, 0x00FF00, 0xFF0000, 0x123456});
    r.Int(Marked::kNumberGroups);
    r.Byte(0).Byte(1);
    Zeros(r, 2);
    r.Int(4).Byte(0).Byte(0);
    Zeros(r, 2);
    Ints(r, {3, 4, 5, 6, 1, 3, 4, 5, 6, 1});
    Ints(r, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    r.Int(0);
    // Versions before 3 keep the scale breaks and the scale font in this place; version 3 has them
    // in the axes record at the end.
    if (version < 3) {
        // Stores the opposite of the factory setting, so a reader that skips the flag and keeps
        // its own value is noticed.
        r.Byte(defaults.AxesOptions.AllowBreakScales.GetValue() ? 0 : 1);
        Zeros(r, 3);
        r.Int(3);
        FontItem(r, Marked::LegacyScaleFont());
    }
    r.Byte(1).Byte(1);
    Zeros(r, 2);
    Ints(r, {3, 4, 5, 6, 1});
    Ints(r, {0, 1, 1, 0, 0});
    r.Byte(1);
    Zeros(r, 3);
    r.Byte(0).Byte(0).Byte(1);
    Zeros(r, 1);
    Ints(r, {3, 4, 5, 6, 1});
    Ints(r, {0, 0, 0, 0, 0});
    // The axis titles, a font and eight pairs of flag and number also stand only in the older
    // versions. A reader of version 3 must not expect them, or everything behind them would be
    // read out of place.
    if (version < 3) {
        r.Text("x axis").Text("y axis");
        FontItem(r, KZLogFont());
        for (int i = 0; i < 8; ++i)
            r.Byte(1).Double(i);
    }
    r.Byte(1);
    // From here on each version only adds to the end: 1 the pictures and the stem settings, 2 a
    // single flag, 3 the triangular titles and the axes. The default pictures are five zero bytes,
    // one for each empty slot.
    if (version >= 1) {
        r.Int(0).Int(0).Append(pictures);
        r.Byte(0).Byte(1).Byte(0).Text("H").Text("L").Int(15);
    }
    if (version >= 2)
        r.Byte(1);
    if (version >= 3) {
        r.Int(0xC0C0C0).Int(2).Text("A").Text("B").Text("C").Byte(0).Byte(0);
        // The axes are written by their own Serialize, so a comparison with these bytes checks
        // where they stand in the record but not their inner layout.
        r.Append(Stored([&](KZArchive &ar) {
            KZOptionAxes2 axes;
            axes.CopyFrom(defaults.AxesOptions);
            axes.Serialize(ar);
        }));
    }
    return r.Data();
}

class KZOptionStat2Test : public ::testing::Test
{
protected:
    KZOptionStat2Test()
    {
        // The archive creates stored objects from their registered classes, so pictures can be
        // read only after these calls.
        RegisterCoreClasses();
        RegisterModelClasses();
        RegisterDocumentClasses();
        RegisterStatDataClasses();
    }
    ~KZOptionStat2Test() override
    {
        KZStatCompatibility::ResetGlobalForTesting();
        // Runs after the test body, when the records that pointed to these figures are gone. A
        // record does not delete its pictures, so each one is deleted once, here.
        for (KZObject *object : m_loaded)
            delete object;
    }

    // Reads the bytes into the record; the figures the archive made are the test's to delete.
    qint64 Read(const QByteArray &bytes, KZOptionStat2 &record)
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        KZArchive ar(&buffer, KZArchive::Load);
        try {
            record.Serialize(ar);
        } catch (...) {
            // A failed read may have created objects already. They are collected before the
            // exception goes on to the test, or they would leak.
            m_loaded.insert(m_loaded.end(), ar.LoadedObjects().begin(), ar.LoadedObjects().end());
            throw;
        }
        m_loaded.insert(m_loaded.end(), ar.LoadedObjects().begin(), ar.LoadedObjects().end());
        // Zero means that the reader took exactly the bytes of the record, neither stopping early
        // nor running past its end.
        return ar.BytesRemaining();
    }

    std::vector<KZObject *> m_loaded;
};

TEST_F(KZOptionStat2Test, TheThreeClassesAreRegisteredWithSchemaZero)
{
    for (const char *name : {"KZStatColumn", "KZStatData", "KZOptionStat2"}) {
        const KZRuntimeClass *runtimeClass = KZRuntimeClass::FromName(QLatin1String(name));
        ASSERT_NE(runtimeClass, nullptr) << name;
        EXPECT_EQ(runtimeClass->m_schema, 0) << name;
        std::unique_ptr<KZObject> object(runtimeClass->CreateObject());
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->GetRuntimeClass(), runtimeClass);
    }
}

TEST_F(KZOptionStat2Test, ANewRecordIsWrittenAsVersionThreeByteForByte)
{
    auto record = std::make_unique<KZOptionStat2>();
    record->Title = QStringLiteral("Heights");
    record->SeriesColumns = {2, 3, -1, -1, -1, -1, -1, -1, -1, -1};
    record->GraphType = Marked::kGraphType;
    record->HistogramNumberGroups = Marked::kNumberGroups;
    // The same eight numbers that Record writes by hand; the two lists must be changed together.
    record->LegacyAxisPens = {32800, 32807, 32801, 32809, 0x0000FF, 0x00FF00, 0xFF0000, 0x123456};
    const QByteArray bytes = Stored([&](KZArchive &ar) { record->Serialize(ar); });
    // The fonts, brushes and colours are taken from the record under test, so this checks order
    // and width of the fields. The factory values themselves are checked in the next test.
    const QByteArray expected = Record(3, *record);
    qsizetype at = 0;
    // Finds the first difference, so that a failure names an offset instead of printing two long
    // arrays.
    while (at < bytes.size() && at < expected.size() && bytes[at] == expected[at])
        ++at;
    EXPECT_EQ(at, expected.size()) << "first difference at byte " << at;
    // The loop stops at the end of the shorter array, so surplus bytes from the writer show only
    // in the sizes.
    EXPECT_EQ(bytes.size(), expected.size());
}

// The values a new record starts with. They also matter for files, because a field that an older
// version does not store keeps what the record held before reading.
TEST_F(KZOptionStat2Test, ANewRecordHoldsTheFactoryValues)
{
    auto r = std::make_unique<KZOptionStat2>();
    EXPECT_EQ(r->GraphType, 4);
    EXPECT_EQ(r->GraphStyle, 3);
    EXPECT_EQ(r->Label1, QStringLiteral("None"));
    EXPECT_EQ(r->SeriesColumns, (std::array<int32_t, 10>{0, 1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(r->DotPointTypes, (std::array<int32_t, 10>{3, 4, 5, 6, 1, 3, 4, 5, 6, 1}));
    EXPECT_EQ(r->ScatterPointTypes, (std::array<int32_t, 5>{3, 4, 5, 6, 1}));
    EXPECT_EQ(r->LineSM, (std::array<int32_t, 10>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(r->TitleFont.logFont.height, -27);
    EXPECT_EQ(r->TitleFont.size, 800);
    EXPECT_EQ(r->StemHigh, QStringLiteral("H"));
    EXPECT_EQ(r->TriangularTitles.TitleB, QStringLiteral("B"));
    EXPECT_EQ(r->TriangularTitles.GridColour, 0xC0C0C0u);
    EXPECT_EQ(r->DrawScale, 1.0);
    for (KZFigure *picture : r->PictogramPictures)
        EXPECT_EQ(picture, nullptr);
    EXPECT_TRUE(r->AxesOptions.xNotate.GetValue().isEmpty());
    EXPECT_TRUE(r->AxesOptions.AutoMaxx.GetValue());
    // The brush sets: hollow, black hatching, greys, the series colours.
    EXPECT_EQ(r->BrushSets[0][4].style, KZStatBrush::kHollow);
    EXPECT_EQ(r->BrushSets[1][6].hatch, 3);
    EXPECT_EQ(r->BrushSets[1][4].hatch, 0);
    EXPECT_EQ(r->BrushSets[2][2].colour, 0xF0F0F0u);
    EXPECT_EQ(r->BrushSets[3][8].colour, 0x0000FFu);
    EXPECT_EQ(r->BrushSets[3][8].style, KZStatBrush::kSolid);
}

// Older records lack the later items, which keep their values; the axes record takes the
// legacy break settings, scale font and grid pens.
TEST_F(KZOptionStat2Test, RecordsOfEveryVersionAreRead)
{
    for (int version = 0; version <= 3; ++version) {
        SCOPED_TRACE(version);
        auto defaults = std::make_unique<KZOptionStat2>();
        auto record = std::make_unique<KZOptionStat2>();
        // These three are set to something the files do not contain, which tells a field that was
        // read from one that was left alone.
        record->StemHigh = QStringLiteral("kept");
        record->PolygonShowEnds = false;
        record->TriangularTitles.TitleA = QStringLiteral("kept");
        EXPECT_EQ(Read(Record(version, *defaults), *record), 0);
        EXPECT_EQ(record->Title, QStringLiteral("Heights"));
        EXPECT_EQ(record->GraphType, Marked::kGraphType);
        EXPECT_EQ(record->HistogramNumberGroups, Marked::kNumberGroups);
        EXPECT_EQ(record->SeriesColumns[1], 3);
        EXPECT_EQ(record->StemHigh, version >= 1 ? QStringLiteral("H") : QStringLiteral("kept"));
        // The flag is stored as 1 from version 2 on; before that the false set above remains.
        EXPECT_EQ(record->PolygonShowEnds, version >= 2);
        EXPECT_EQ(record->TriangularTitles.TitleA,
                  version >= 3 ? QStringLiteral("A") : QStringLiteral("kept"));
        const KZOptionAxes2 &axes = record->AxesOptions;
        // For versions before 3 the file holds the opposite of the factory setting, so the two
        // must differ; in version 3 they must be equal. The comparison with version < 3 covers
        // both.
        EXPECT_EQ(axes.AllowBreakScales.GetValue(),
                  defaults->AxesOptions.AllowBreakScales.GetValue() != (version < 3));
        // Only here do the values come from the old fields: break type 3, the marked font and the
        // grid pens. Version 3 reads its axes record instead.
        if (version < 3) {
            EXPECT_EQ(axes.BreakType.GetValue(), 3);
            EXPECT_EQ(axes.ScaleFont.GetValue().logFont.faceName, QStringLiteral("Courier New"));
            const KZLogPen xMinor = axes.xGridMinorPen.GetValue();
            EXPECT_EQ(xMinor.colour, 0x00FF00u);
            EXPECT_DOUBLE_EQ(xMinor.width, kPenUnitsPerPoint);
            EXPECT_EQ(axes.yGridMajorPen.GetValue().style, KZLogPen().style);
            EXPECT_EQ(axes.yGridMinorPen.GetValue().colour, 0x123456u);
        }
    }
}

TEST_F(KZOptionStat2Test, APictureIsStoredAsAFigureObject)
{
    auto record = std::make_unique<KZOptionStat2>();
    auto picture = std::make_unique<KZFigGroup>();
    // The record holds a plain pointer and the test keeps the ownership, so the figure has to live
    // until the record has been written.
    record->PictogramPictures[2] = picture.get();
    record->StemReverse = true;
    const QByteArray bytes = Stored([&](KZArchive &ar) { record->Serialize(ar); });

    auto read = std::make_unique<KZOptionStat2>();
    EXPECT_EQ(Read(bytes, *read), 0);
    ASSERT_NE(read->PictogramPictures[2], nullptr);
    // Reading makes a new figure, which belongs to the fixture's list, and never finds the old one
    // again by its address.
    EXPECT_NE(read->PictogramPictures[2], picture.get());
    EXPECT_TRUE(read->PictogramPictures[2]->IsKindOf(KZ_RUNTIME_CLASS(KZFigGroup)));
    EXPECT_EQ(read->PictogramPictures[1], nullptr);
    EXPECT_TRUE(read->StemReverse);
    // Writing the loaded record again gives the same length, so no item was dropped or added on
    // the way.
    EXPECT_EQ(Stored([&](KZArchive &ar) { read->Serialize(ar); }).size(), bytes.size());

    // The copy refers to no picture of its own, and the record deletes none.
    auto copy = std::make_unique<KZOptionStat2>();
    // Two records sharing one figure would leave its ownership unclear, so the slot in the copy
    // stays null.
    copy->CopyFrom(*read);
    EXPECT_EQ(copy->PictogramPictures[2], nullptr);
}

TEST_F(KZOptionStat2Test, APictureThatIsNoFigureIsAFormatError)
{
    auto defaults = std::make_unique<KZOptionStat2>();
    KZLogFont notAFigure;
    // A 1 announces an object in the first slot and four zeros leave the others empty. The object
    // is a well-formed font, so reading it works and only the check of its class can refuse it.
    const QByteArray pictures = QByteArray(1, '\1') +
                                Stored([&](KZArchive &ar) { ar.WriteObject(&notAFigure); }) +
                                QByteArray(4, '\0');
    auto read = std::make_unique<KZOptionStat2>();
    // Caught by hand and not with EXPECT_THROW, because the cause matters as well: it must be
    // BadClass and not an early end of the data.
    try {
        Read(Record(3, *defaults, pictures), *read);
        ADD_FAILURE() << "a font was taken as a picture";
    } catch (const KZArchiveException &e) {
        EXPECT_EQ(e.cause(), KZArchiveException::BadClass);
    }
    // The pointer must not be left on the font, which later code would use as a figure.
    EXPECT_EQ(read->PictogramPictures[0], nullptr);
}

// The writer stores whatever the record holds, and mending happens on reading. Counts are moved to
// the nearest limit, so 99 stems become 35 and 0 classes become 1; columns outside the table
// become -1, no column; other choices go back to a usable value, such as style 9 to 3. The graph
// type is left as it is, even at 99.
TEST_F(KZOptionStat2Test, OutOfRangeIndicesFromAFileAreMended)
{
    auto record = std::make_unique<KZOptionStat2>();
    record->GraphStyle = 9;
    record->SeriesColumns[0] = 40;
    record->SeriesColumns[4] = -7;
    record->HistogramNumberGroups = 0;
    record->StemNumStems = 99;
    record->GraphType = 99;
    record->PaneRegType = 12;
    record->PaneCol2 = 27;
    record->DotPointTypes[5] = 8;
    record->LineSM[1] = -1;
    record->PieType = 3;
    record->TriangularTitles.GridStyle = 5;
    record->LineCycleLen = 0;
    record->HistogramShowFreq = 4;
    const QByteArray bytes = Stored([&](KZArchive &ar) { record->Serialize(ar); });
    auto read = std::make_unique<KZOptionStat2>();
    Read(bytes, *read);
    EXPECT_EQ(read->GraphStyle, 3);
    EXPECT_EQ(read->SeriesColumns[0], -1);
    EXPECT_EQ(read->SeriesColumns[4], -1);
    EXPECT_EQ(read->HistogramNumberGroups, 1);
    EXPECT_EQ(read->StemNumStems, 35);
    EXPECT_EQ(read->GraphType, 99);
    EXPECT_EQ(read->PaneRegType, 1);
    EXPECT_EQ(read->PaneCol2, 1);
    EXPECT_EQ(read->DotPointTypes[5], 3);
    EXPECT_EQ(read->LineSM[1], 0);
    EXPECT_EQ(read->PieType, 0);
    EXPECT_EQ(read->TriangularTitles.GridStyle, 2);
    EXPECT_EQ(read->LineCycleLen, 4);
    EXPECT_EQ(read->HistogramShowFreq, 0);

    // The lower limit of the same field: -3 comes back as 1. The bytes are made first, so the
    // record can be read into again.
    read->StemNumStems = -3;
    const QByteArray few = Stored([&](KZArchive &ar) { read->Serialize(ar); });
    Read(few, *read);
    EXPECT_EQ(read->StemNumStems, 1);
}

TEST_F(KZOptionStat2Test, TruncatedRecordsFailAtTheEnd)
{
    auto record = std::make_unique<KZOptionStat2>();
    const QByteArray bytes = Stored([&](KZArchive &ar) { record->Serialize(ar); });
    // Cuts inside the marker, in the early fields, halfway and one byte before the end. Each must
    // throw, so a shortened file is never taken for a complete record.
    for (qsizetype cut : {qsizetype(2), qsizetype(100), bytes.size() / 2, bytes.size() - 1}) {
        // A new record for each cut, since a failed read leaves the fields before the cut already
        // changed.
        auto read = std::make_unique<KZOptionStat2>();
        EXPECT_THROW(Read(bytes.left(cut), *read), KZArchiveException) << cut;
    }
}

// The source gets values unlike the factory's, so a field that CopyFrom forgets shows up as a
// factory value. Label columns, pictures and the drawing scale are left out on purpose, and the
// copy keeps its own.
TEST_F(KZOptionStat2Test, CopyTakesEverythingButLabelColumnsPicturesAndScale)
{
    auto source = std::make_unique<KZOptionStat2>();
    source->Title = QStringLiteral("T");
    source->LabelCol1 = 4;
    source->LabelColActive1 = true;
    source->DrawScale = 2.5;
    source->GraphType = 7;
    source->SeriesColumns[6] = 8;
    source->BrushSets[2][1].colour = 0x010203;
    source->TitleFont.logFont.faceName = QStringLiteral("Times New Roman");
    source->AxesOptions.ShowGrid.SetValue(true);
    source->TriangularTitles.TitleC = QStringLiteral("clay");
    auto picture = std::make_unique<KZFigGroup>();
    source->PictogramPictures[0] = picture.get();

    auto copy = std::make_unique<KZOptionStat2>();
    copy->CopyFrom(*source);
    EXPECT_EQ(copy->Title, QStringLiteral("T"));
    EXPECT_EQ(copy->GraphType, 7);
    EXPECT_EQ(copy->SeriesColumns[6], 8);
    EXPECT_EQ(copy->BrushSets[2][1].colour, 0x010203u);
    EXPECT_EQ(copy->TitleFont.logFont.faceName, QStringLiteral("Times New Roman"));
    EXPECT_TRUE(copy->AxesOptions.ShowGrid.GetValue());
    EXPECT_EQ(copy->TriangularTitles.TitleC, QStringLiteral("clay"));
    // What the new record started with: no label column, inactive, scale 1.0 and an empty picture
    // slot, although the source has all four set.
    EXPECT_EQ(copy->LabelCol1, -1);
    EXPECT_FALSE(copy->LabelColActive1);
    EXPECT_EQ(copy->DrawScale, 1.0);
    EXPECT_EQ(copy->PictogramPictures[0], nullptr);
}

} // namespace
