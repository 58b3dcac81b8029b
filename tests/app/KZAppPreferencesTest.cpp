/*
 * Checks the preferences that the application object registers: their defaults, their types, and
 * what becomes of values read from an ini file. Two tests walk the whole kRows table, one without
 * a file and one with a generated file that pushes numeric rows past their maximum. The fixture
 * supplies a private folder and a fixed locale, and its Load writes the file, resets the main
 * store and registers, in that order. Stores and locale are shared by the process, so the fixture
 * resets them after each test. Pens, brushes and figure templates do not fit a row and are tested
 * separately.
 */
#include "app/KZP3App.h"
#include "core/KZLogBrush.h"
#include "core/KZLogFont.h"
#include "core/KZLogPen.h"
#include "core/KZPreferenceStore.h"
#include "platform/KZLocale.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Chooses the getter a row is checked with. The type matters because a getter of another type does
// not convert: GetInt gives 0 for a bool or a text.
enum Kind { Int, Double, Bool, Colour, Text, Font };

// One expected preference. The columns that apply depend on kind: a Text row uses text and leaves
// value at 0, a Font row uses neither, and the bounds matter to Int and Double rows.
struct Row
{
    const char *section;
    const char *key;
    Kind kind;
    // A double holds whole numbers up to 2^53 exactly, so ints and 24-bit colours come back from
    // it without loss.
    double value; // int, double, bool (0/1) or colour
    const char *text;
    // The bounds as registered. Both 0 means no range; a range with one bound at 0, such as 0 to 5
    // for Measurement/Length, is listed here although it has no effect on reading.
    double minimum;
    double maximum;
};

// Packs a colour with red in the lowest byte, as a double so that it fits the value column. RGB(0,
// 0, 255), pure blue, is 255 << 16 = 16711680.
constexpr double RGB(int r, int g, int b)
{
    return double(r | (g << 8) | (b << 16));
}

// The default list as the program registers it, with a metric locale. Pens and brushes are
// checked on their own.
const Row kRows[] = {
    {"Measurement", "Length", Int, 1, nullptr, 0, 5},
    {"Measurement", "Angle", Int, 0, nullptr, 0, 2},
    {"Current", "LineColor", Colour, RGB(0, 0, 0), nullptr, 0, 0},
    {"Current", "FillColor", Colour, RGB(120, 120, 120), nullptr, 0, 0},
    {"Current", "LineStyle", Int, 13, nullptr, 0, 0},
    {"Current", "FillStyle", Int, 1, nullptr, 0, 0},
    {"Current", "LineThickness", Text, 0, "0.5pt", 0, 0},
    {"Current", "Zoom", Text, 0, "100%", 0, 0},
    {"Line", "Start", Int, 0, nullptr, 0, 0},
    {"Line", "Start_Size", Int, 12, nullptr, 0, 0},
    {"Line", "Stop", Int, 2, nullptr, 0, 0},
    {"Line", "Stop_Size", Int, 12, nullptr, 0, 0},
    {"Line", "Mid", Int, 0, nullptr, 0, 0},
    {"Line", "Mid_Size", Int, 12, nullptr, 0, 0},
    {"Line", "Mid_Pos", Double, 0.5, nullptr, 0, 1},
    {"Line", "Info", Text, 0, "", 0, 0},
    {"Line", "Font", Font, 0, nullptr, 0, 0},
    {"Line", "TextHorizontal", Double, 0.5, nullptr, 0, 1},
    {"Line", "TextVertical", Double, -0.5, nullptr, -1, 1},
    {"Line", "Info_Type", Int, 0, nullptr, 0, 0},
    {"Line", "ClearBackground", Bool, 0, nullptr, 0, 0},
    {"Line", "ShowMeasurement", Bool, 0, nullptr, 0, 0},
    {"Line", "WithUnits", Bool, 0, nullptr, 0, 0},
    {"Line", "DecimalPlaces", Int, 2, nullptr, 0, 6},
    {"Ruler", "RulerWidth", Double, 1500, nullptr, 200, 3000},
    {"Ruler", "Offset", Double, 100, nullptr, 0, 1000},
    {"Ruler", "BaseScale", Double, 100, nullptr, 25, 2540},
    {"Ruler", "NumberModulus", Int, 10, nullptr, 1, 10000000},
    {"Ruler", "Level1Modulus", Int, 10000000, nullptr, 1, 10000000},
    {"Ruler", "Level2Modulus", Int, 5, nullptr, 1, 10000000},
    {"Ruler", "Margin", Int, 200, nullptr, 0, 1000},
    {"Ruler", "DivideBase", Int, 1, nullptr, 0, 100},
    {"Ruler", "ShowScale", Bool, 1, nullptr, 0, 0},
    {"Ruler", "ScaleType", Int, 0, nullptr, 0, 5},
    {"Ruler", "ReverseScale", Bool, 0, nullptr, 0, 0},
    {"Ruler", "StartAt", Double, 0, nullptr, 0, 0},
    {"Ruler", "ScaleAtTop", Bool, 1, nullptr, 0, 0},
    {"Ruler", "Font", Font, 0, nullptr, 0, 0},
    {"Circle", "Centre", Int, 2, nullptr, 0, 8},
    {"Circle", "Size", Int, 35, nullptr, 0, 500},
    {"Point", "Centre", Int, 3, nullptr, 0, 8},
    {"Point", "Size", Int, 35, nullptr, 0, 500},
    {"RegPoly", "Sides", Int, 5, nullptr, 3, 30},
    {"RoundRect", "Radius", Int, 1000, nullptr, 0, 6000},
    {"Ellipse", "Centre", Int, 0, nullptr, 0, 8},
    {"Ellipse", "Size", Int, 35, nullptr, 0, 500},
    {"Text", "Justify", Int, 0, nullptr, 0, 2},
    {"Text", "VertJustify", Int, 0, nullptr, 0, 2},
    {"Text", "Margin", Int, 100, nullptr, 0, 2500},
    {"Text", "Rotatable", Bool, 1, nullptr, 0, 0},
    {"Text", "Font", Font, 0, nullptr, 0, 0},
    {"AnnotatedPoint", "Centre", Int, 2, nullptr, 0, 8},
    {"AnnotatedPoint", "Size", Int, 35, nullptr, 0, 500},
    {"AnnotatedPoint", "Font", Font, 0, nullptr, 0, 0},
    {"AnnotatedPoint", "Text", Text, 0, "A", 0, 0},
    {"Smoothline", "VLen", Int, 500, nullptr, 0, 0},
    {"Smoothline", "Start", Int, 0, nullptr, 0, 0},
    {"Smoothline", "Start_Size", Int, 12, nullptr, 0, 0},
    {"Smoothline", "Stop", Int, 0, nullptr, 0, 0},
    {"Smoothline", "Stop_Size", Int, 12, nullptr, 0, 0},
    {"Smoothline", "Mid", Int, 0, nullptr, 0, 0},
    {"Smoothline", "Mid_Size", Int, 12, nullptr, 0, 0},
    {"Smoothline", "Mid_Pos", Double, 0.5, nullptr, 0, 1},
    {"Smoothline", "Closed", Bool, 0, nullptr, 0, 0},
    {"Smoothline", "LineType", Int, 0, nullptr, 0, 2},
    {"Smoothline", "Width", Int, 250, nullptr, 0, 2000},
    {"Freehand", "VLen", Int, 150, nullptr, 0, 0},
    {"Bezier", "VLen", Int, 500, nullptr, 0, 0},
    {"Bezier", "Start", Int, 0, nullptr, 0, 0},
    {"Bezier", "Start_Size", Int, 12, nullptr, 0, 0},
    {"Bezier", "Stop", Int, 0, nullptr, 0, 0},
    {"Bezier", "Stop_Size", Int, 12, nullptr, 0, 0},
    {"Bezier", "Mid", Int, 0, nullptr, 0, 0},
    {"Bezier", "Mid_Size", Int, 12, nullptr, 0, 0},
    {"Bezier", "Mid_Pos", Double, 0.5, nullptr, 0, 1},
    {"Bezier", "Closed", Bool, 0, nullptr, 0, 0},
    {"Bezier", "LineType", Int, 0, nullptr, 0, 2},
    {"Bezier", "Width", Int, 250, nullptr, 0, 2000},
    {"Arc", "Centre", Int, 0, nullptr, 0, 0},
    {"Arc", "Size", Int, 35, nullptr, 0, 500},
    {"Arc", "Start", Int, 0, nullptr, 0, 0},
    {"Arc", "Start_Size", Int, 12, nullptr, 0, 0},
    {"Arc", "Stop", Int, 0, nullptr, 0, 0},
    {"Arc", "Stop_Size", Int, 12, nullptr, 0, 0},
    {"Arc", "Mid", Int, 0, nullptr, 0, 0},
    {"Arc", "Mid_Size", Int, 12, nullptr, 0, 0},
    {"Arc", "Mid_Pos", Double, 0.5, nullptr, 0, 1},
    {"Arc", "Close_Type", Int, 0, nullptr, 0, 0},
    {"Arc", "Major", Bool, 0, nullptr, 0, 0},
    {"Angle", "Style", Int, 6, nullptr, 0, 8},
    {"Angle", "PointType", Int, 3, nullptr, 0, 0},
    {"Angle", "TextType", Int, 0, nullptr, 0, 2},
    {"Angle", "AutoPerp", Bool, 1, nullptr, 0, 0},
    {"Angle", "Angled", Bool, 0, nullptr, 0, 0},
    {"Angle", "Text", Text, 0, "x`", 0, 0},
    {"Angle", "Font", Font, 0, nullptr, 0, 0},
    {"Angle", "DecimalPlaces", Int, 0, nullptr, 0, 4},
    {"NormDist", "Inverse", Bool, 0, nullptr, 0, 0},
    {"NormDist", "Shade", Bool, 1, nullptr, 0, 0},
    {"NormDist", "ShowxScale", Bool, 1, nullptr, 0, 0},
    {"NormDist", "ShowyScale", Bool, 1, nullptr, 0, 0},
    {"NormDist", "ShowxAxis", Bool, 1, nullptr, 0, 0},
    {"NormDist", "ShowyAxis", Bool, 1, nullptr, 0, 0},
    {"NormDist", "xMaxShowS", Text, 0, "4", 0, 0},
    {"NormDist", "xMinShowS", Text, 0, "-4", 0, 0},
    {"NormDist", "yMaxShowS", Text, 0, "0.45", 0, 0},
    {"NormDist", "yMinShowS", Text, 0, "0", 0, 0},
    {"NormDist", "xMajorS", Text, 0, "2", 0, 0},
    {"NormDist", "xMinorS", Text, 0, "0.5", 0, 0},
    {"NormDist", "yMajorS", Text, 0, "0.2", 0, 0},
    {"NormDist", "yMinorS", Text, 0, "0.05", 0, 0},
    {"NormDist", "Font", Font, 0, nullptr, 0, 0},
    {"Venn", "Font", Font, 0, nullptr, 0, 0},
    {"Annotation", "Font", Font, 0, nullptr, 0, 0},
    {"Annotation", "AnchorPenColor", Colour, RGB(0, 0, 0), nullptr, 0, 0},
    {"Annotation", "AnchorPenStyle", Int, 13, nullptr, 0, 0},
    {"Annotation", "AnchorPenWidth", Text, 0, "0.5pt", 0, 0},
    {"Annotation", "Justify", Int, 0, nullptr, 0, 0},
    {"Annotation", "AnchorGap", Int, 200, nullptr, 0, 0},
    {"Annotation", "RectCornerOffset", Int, 200, nullptr, 0, 0},
    {"Annotation", "BorderGap", Int, 150, nullptr, 0, 0},
    {"Annotation", "ArrowSize", Int, 200, nullptr, 0, 0},
    {"Annotation", "PointSize", Int, 20, nullptr, 0, 0},
    {"Annotation", "AnchorType", Int, 0, nullptr, 0, 0},
    {"NumberLine", "Max", Text, 0, "5", 0, 0},
    {"NumberLine", "Min", Text, 0, "-5", 0, 0},
    {"NumberLine", "Minor", Text, 0, "0.5", 0, 0},
    {"NumberLine", "Major", Text, 0, "1", 0, 0},
    {"NumberLine", "ShowScale", Bool, 1, nullptr, 0, 0},
    {"NumberLine", "ShowTicks", Bool, 1, nullptr, 0, 0},
    {"NumberLine", "ShowAxis", Bool, 1, nullptr, 0, 0},
    {"NumberLine", "Font", Font, 0, nullptr, 0, 0},
    {"NumberLine", "Fixed", Bool, 0, nullptr, 0, 0},
    {"NumberLine", "Scale", Text, 0, "10mm", 0, 0},
    {"NumberLine", "ArrowSize", Int, 300, nullptr, 0, 0},
    {"NumberLine", "CircleSize", Int, 150, nullptr, 0, 0},
    {"GridDot", "Style", Int, 1, nullptr, 0, 1},
    {"GridDot", "Coord", Int, 0, nullptr, 0, 3},
    {"GridDot", "xLog", Bool, 0, nullptr, 0, 0},
    {"GridDot", "yLog", Bool, 0, nullptr, 0, 0},
    {"GridDot", "MajorSize", Text, 0, "20mm", 0, 0},
    {"GridDot", "MinorSize", Text, 0, "2mm", 0, 0},
    {"GridDot", "MajorAngle", Int, 45, nullptr, 0, 0},
    {"GridDot", "MinorAngle", Int, 10, nullptr, 0, 0},
    {"GridDot", "PointType", Int, 2, nullptr, 0, 0},
    {"UnitCircle", "ShowScale", Bool, 1, nullptr, 0, 0},
    {"UnitCircle", "ShowAxes", Bool, 1, nullptr, 0, 0},
    {"UnitCircle", "ShowSin", Bool, 1, nullptr, 0, 0},
    {"UnitCircle", "ShowCos", Bool, 1, nullptr, 0, 0},
    {"UnitCircle", "ShowTan", Bool, 1, nullptr, 0, 0},
    {"UnitCircle", "ShowCot", Bool, 0, nullptr, 0, 0},
    {"UnitCircle", "ArcType", Int, 2, nullptr, 0, 2},
    {"UnitCircle", "AxisPenStyle", Int, 13, nullptr, 0, 0},
    {"UnitCircle", "AxisPenWidth", Text, 0, "0.25pt", 0, 0},
    {"UnitCircle", "AxisPenColor", Colour, RGB(0, 0, 0), nullptr, 0, 0},
    {"UnitCircle", "LinePenStyle", Int, 13, nullptr, 0, 0},
    {"UnitCircle", "LinePenWidth", Text, 0, "1.5pt", 0, 0},
    {"UnitCircle", "LinePenColor", Colour, RGB(0, 0, 255), nullptr, 0, 0},
    {"UnitCircle", "SinPenStyle", Int, 13, nullptr, 0, 0},
    {"UnitCircle", "SinPenWidth", Text, 0, "0.75pt", 0, 0},
    {"UnitCircle", "SinPenColor", Colour, RGB(255, 0, 0), nullptr, 0, 0},
    {"UnitCircle", "CosPenStyle", Int, 13, nullptr, 0, 0},
    {"UnitCircle", "CosPenWidth", Text, 0, "0.75pt", 0, 0},
    {"UnitCircle", "CosPenColor", Colour, RGB(0, 255, 0), nullptr, 0, 0},
    {"UnitCircle", "TanPenStyle", Int, 13, nullptr, 0, 0},
    {"UnitCircle", "TanPenWidth", Text, 0, "0.75pt", 0, 0},
    {"UnitCircle", "TanPenColor", Colour, RGB(100, 100, 100), nullptr, 0, 0},
    {"UnitCircle", "CotPenStyle", Int, 13, nullptr, 0, 0},
    {"UnitCircle", "CotPenWidth", Text, 0, "0.75pt", 0, 0},
    {"UnitCircle", "CotPenColor", Colour, RGB(100, 100, 100), nullptr, 0, 0},
    {"Tree", "Start", Int, 0, nullptr, 0, 0},
    {"Tree", "Start_Size", Int, 12, nullptr, 0, 0},
    {"Tree", "Stop", Int, 0, nullptr, 0, 0},
    {"Tree", "Stop_Size", Int, 12, nullptr, 0, 0},
    {"Tree", "Mid", Int, 0, nullptr, 0, 0},
    {"Tree", "Mid_Size", Int, 12, nullptr, 0, 0},
    {"Tree", "Font", Font, 0, nullptr, 0, 0},
    {"Global", "UseDependencies", Bool, 1, nullptr, 0, 0},
    {"Global", "SelectTolerance", Int, 500, nullptr, 0, 0},
    {"Global", "WorkingLineColor", Colour, RGB(200, 200, 200), nullptr, 0, 0},
    {"Global", "DarkWorkingLineColor", Colour, RGB(150, 150, 150), nullptr, 0, 0},
    {"Global", "AttractedColor", Colour, RGB(255, 0, 0), nullptr, 0, 0},
    {"Global", "GADLevel", Int, 2, nullptr, 0, 3},
    {"Global", "CPSize", Int, 100, nullptr, 20, 300},
    {"Global", "DrawBoundingRect", Bool, 1, nullptr, 0, 0},
    {"Global", "ZoomAdjust", Double, 1, nullptr, 0.1, 3},
    {"BackgroundGrid", "Isometric", Bool, 0, nullptr, 0, 0},
    {"BackgroundGrid", "ShowGrid", Bool, 1, nullptr, 0, 0},
    {"BackgroundGrid", "BigDots", Bool, 0, nullptr, 0, 0},
    {"BackgroundGrid", "Size", Text, 0, "5mm", 0, 0},
    {"Galleries", "Location", Text, 0, "", 0, 0},
    {"Default", "Location", Text, 0, "", 0, 0},
    {"Bitmap", "DPI", Int, 100, nullptr, 10, 1000},
    {"Bitmap", "Transparency", Bool, 0, nullptr, 0, 0},
    {"Bitmap", "TransColor", Colour, RGB(255, 255, 255), nullptr, 0, 0},
    {"IWB", "xLoc", Int, -1, nullptr, 0, 2000},
    {"IWB", "yLoc", Int, -1, nullptr, 0, 2000},
    {"IWB", "MoveToolbars", Bool, 0, nullptr, 0, 0},
    {"IWB", "ShowKeyboard", Bool, 1, nullptr, 0, 0},
    {"IWB", "StartKeyboard", Int, 1, nullptr, 0, 3},
    {"Protractor360", "AntiClockWise", Int, 0, nullptr, 0, 1},
};

// Gives a label such as "Line/Mid_Pos" for failure messages; the key alone would be ambiguous,
// since names like Font and Start occur in several sections.
QString Name(const Row &row)
{
    return QStringLiteral("%1/%2").arg(QLatin1String(row.section), QLatin1String(row.key));
}

// Tells whether a stored value is checked against the bounds at all. Global/CPSize with 20 to 300
// is, and so is Line/TextVertical with -1 to 1, but Line/Mid_Pos with 0 to 1 is not, because its
// minimum is 0.
bool RangeInForce(const Row &row)
{
    return row.minimum != 0 && row.maximum != 0;
}

// The main store registered by the application object, loaded from a private folder.
class KZAppPreferencesTest : public ::testing::Test
{
protected:
    // The locale has to be set before registration, since the default unit of length is chosen
    // from it. The true here asks for the metric system.
    KZAppPreferencesTest() { KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44)); }
    ~KZAppPreferencesTest() override
    {
        // This body runs before m_home is destroyed, so the stores are dropped while their private
        // folder is still in force. The international store is reset too, for the sake of the
        // figure template test.
        KZPreferenceStore::ResetMainForTesting();
        KZPreferenceStore::ResetInternationalForTesting();
        KZLocale::ResetForTesting();
    }

    // Creates the folder as well as the file, so a test can call it first in an empty home. Each
    // call replaces the previous content. The file is closed by its destructor on return, which
    // makes the text complete on disk before a store reads it.
    static void WriteFile(const QString &path, const QByteArray &ini)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // A fatal assertion leaves this function only. The calling test goes on, with the failure
        // recorded.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }

    // Builds the main store anew and returns it. The application object is needed for the
    // registration alone and is gone on return, while the store remains. Take the reference again
    // after another Load, as that resets the main store.
    KZPreferenceStore &Load(const QByteArray &ini = {})
    {
        // Without text no file is created, which is a different case from an empty file: the test
        // of the defaults expects FileWasRead to be false.
        if (!ini.isEmpty())
            WriteFile(m_home.path() + QStringLiteral("/Orvanta/kzp3.ini"), ini);
        KZPreferenceStore::ResetMainForTesting();
        KZP3App app;
        // Both registers the defaults and reads the file, so the file has to exist by now and the
        // store must already have been reset.
        app.RegisterDefaultPreferences();
        return KZPreferenceStore::Main();
    }

    kztest::ScopedConfigHome m_home;
};

TEST_F(KZAppPreferencesTest, EveryRowHasItsDefaultWithoutAFile)
{
    KZPreferenceStore &store = Load();
    // Fatal, because the checks on the rows say little if registration did not run to its end.
    ASSERT_TRUE(store.IsRegistrationClosed());
    EXPECT_FALSE(store.FileWasRead());
    // Size and colour of the registered fonts are compared with those of a default font rather
    // than with fixed numbers, so they follow a change of that default. Height, weight and face
    // name are fixed below.
    const KZLogFont defaultFont;
    for (const Row &row : kRows) {
        const QString s = QLatin1String(row.section), k = QLatin1String(row.key);
        // The rows share the same assertions, so without this a failure would not tell which row
        // it belongs to.
        SCOPED_TRACE(Name(row).toStdString());
        switch (row.kind) {
        case Int:
            EXPECT_EQ(store.GetInt(s, k), int(row.value));
            break;
        case Double:
            EXPECT_DOUBLE_EQ(store.GetDouble(s, k), row.value);
            break;
        case Bool:
            // Registered as a bool, not merely false: the true ones prove the type.
            EXPECT_EQ(store.GetBool(s, k), row.value != 0);
            EXPECT_EQ(store.GetInt(s, k), 0);
            break;
        case Colour:
            // Converting back from double is exact, as a colour needs 24 bits at most.
            EXPECT_EQ(store.GetColour(s, k), KZColorRef(row.value));
            break;
        case Text:
            EXPECT_EQ(store.GetString(s, k), QString::fromLatin1(row.text));
            // Text that looks like a number stays text: NumberLine/Max holds "5" and still gives 0
            // as an int.
            EXPECT_EQ(store.GetInt(s, k), 0);
            break;
        case Font: {
            const KZLogFont font = store.GetFont(s, k);
            EXPECT_EQ(font.size, defaultFont.size);
            EXPECT_EQ(font.colour, defaultFont.colour);
            EXPECT_EQ(font.logFont.height, -14);
            EXPECT_EQ(font.logFont.weight, 400);
            EXPECT_EQ(font.logFont.faceName, QStringLiteral("Arial"));
            break;
        }
        }
    }
}

// Every int and double row read back from a file with a value beyond its maximum: the middle
// of the range where both bounds are non-zero, the value itself otherwise.
TEST_F(KZAppPreferencesTest, RangesApplyOnlyWhereBothBoundsAreNonZero)
{
    QByteArray ini;
    QString section;
    for (const Row &row : kRows) {
        // The test is about numeric bounds, so rows of the other kinds get no line in the file and
        // keep their defaults.
        if (row.kind != Int && row.kind != Double)
            continue;
        // A heading is written when the section changes, so rows of one section must stay together
        // in the table, or its heading would appear twice. Sections without numeric rows, such as
        // Venn, get no heading.
        if (section != QLatin1String(row.section)) {
            section = QLatin1String(row.section);
            ini += "[" + QByteArray(row.section) + "]\n";
        }
        // The value lies 1000 above the maximum: 1300 for Global/CPSize, and 1000 for rows whose
        // bounds are both 0. It is a whole number for Double rows too, which keeps the comparison
        // below simple.
        ini += QByteArray(row.key) + "=" + QByteArray::number(int(row.maximum) + 1000) + "\n";
    }
    KZPreferenceStore &store = Load(ini);
    // If the file were not found, the loop would compare defaults and fail row after row; this
    // stops the test with the real cause.
    ASSERT_TRUE(store.FileWasRead());
    for (const Row &row : kRows) {
        const QString s = QLatin1String(row.section), k = QLatin1String(row.key);
        SCOPED_TRACE(Name(row).toStdString());
        // Must stay the same formula as in the loop that writes the file.
        const double written = int(row.maximum) + 1000;
        // A value out of range is replaced by the middle, not by the nearest bound: 1300 for
        // Global/CPSize becomes (20 + 300) / 2 = 160.
        const double middle = (row.minimum + row.maximum) * 0.5;
        if (row.kind == Int) {
            // The middle is cut to a whole number: RegPoly/Sides with 3 to 30 has the middle 16.5
            // and reads as 16.
            EXPECT_EQ(store.GetInt(s, k), RangeInForce(row) ? int(middle) : int(written));
        } else if (row.kind == Double) {
            // Double rows keep the fraction: Global/ZoomAdjust with 0.1 to 3 reads as 1.55.
            EXPECT_DOUBLE_EQ(store.GetDouble(s, k), RangeInForce(row) ? middle : written);
        }
    }
}

// Picks single cases from both sides of the range rule, with expected values written out rather
// than computed from the table, so a mistake in RangeInForce would not hide here.
TEST_F(KZAppPreferencesTest, StoredValuesReplaceTheDefaults)
{
    KZPreferenceStore &store =
        Load("[Global]\nCPSize=500\nGADLevel=3\n[Measurement]\nLength=9\n[Ruler]\n"
             "RulerWidth=100\n[Annotation]\nBorderGap=77\n[NumberLine]\nScale=12mm\n");
    // 500 is above the maximum of 300, hence the middle, 160.
    EXPECT_EQ(store.GetInt(QStringLiteral("Global"), QStringLiteral("CPSize")), 160);
    EXPECT_EQ(store.GetInt(QStringLiteral("Global"), QStringLiteral("GADLevel")), 3);
    // 9 is kept although the maximum is 5, because the minimum is 0 and the range is therefore not
    // in force.
    EXPECT_EQ(store.GetInt(QStringLiteral("Measurement"), QStringLiteral("Length")), 9);
    // 100 lies below the minimum of 200 and also leads to the middle, (200 + 3000) / 2, so the
    // rule works the same at the lower end.
    EXPECT_DOUBLE_EQ(store.GetDouble(QStringLiteral("Ruler"), QStringLiteral("RulerWidth")), 1600);
    EXPECT_EQ(store.GetInt(QStringLiteral("Annotation"), QStringLiteral("BorderGap")), 77);
    EXPECT_EQ(store.GetString(QStringLiteral("NumberLine"), QStringLiteral("Scale")),
              QStringLiteral("12mm"));
    // A file without the whiteboard section leaves its defaults.
    EXPECT_FALSE(store.GetBool(QStringLiteral("IWB"), QStringLiteral("MoveToolbars")));
    EXPECT_TRUE(store.GetBool(QStringLiteral("IWB"), QStringLiteral("ShowKeyboard")));
    EXPECT_EQ(store.GetInt(QStringLiteral("IWB"), QStringLiteral("StartKeyboard")), 1);
}

TEST_F(KZAppPreferencesTest, TheUsMeasurementSystemDefaultsToInches)
{
    // Replaces the metric locale set by the constructor, and must come before Load, where the
    // default is picked. The expected 4 stands against the 1 that the table has for a metric
    // locale.
    KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), false, 1));
    EXPECT_EQ(Load().GetInt(QStringLiteral("Measurement"), QStringLiteral("Length")), 4);
}

// A pen has a kind, a style, a colour and a width, more than a row of the main table can hold, so
// these rows have a table of their own.
TEST_F(KZAppPreferencesTest, PenAndBrushRowsHoldTheirColoursAndWidths)
{
    struct PenRow
    {
        const char *section;
        const char *key;
        KZColorRef colour;
        double width;
    };
    // Three widths occur, in the proportion 1 to 3 to 12: 8.819443875 times 3 is 26.458331625, and
    // times 12 it is 105.8333265.
    const PenRow pens[] = {
        {"Annotation", "RectPen", KZRGB(0, 0, 0), 8.819443875},
        {"NumberLine", "Pen1", KZRGB(128, 128, 255), 105.8333265},
        {"NumberLine", "Pen2", KZRGB(255, 128, 128), 105.8333265},
        {"NumberLine", "Pen3", KZRGB(128, 255, 128), 105.8333265},
        {"GridDot", "xGridMajorPen", KZRGB(100, 100, 255), 26.458331625},
        {"GridDot", "yGridMajorPen", KZRGB(100, 100, 255), 26.458331625},
        {"GridDot", "xGridMinorPen", KZRGB(200, 200, 255), 8.819443875},
        {"GridDot", "yGridMinorPen", KZRGB(200, 200, 255), 8.819443875},
    };
    KZPreferenceStore &store = Load();
    for (const PenRow &row : pens) {
        // The key is enough to identify the row here, as no key occurs twice in this table.
        SCOPED_TRACE(row.key);
        const KZLogPen pen = store.GetPen(QLatin1String(row.section), QLatin1String(row.key));
        // Kind and style are the same for all these pens, so they are checked here instead of
        // taking up columns.
        EXPECT_EQ(pen.kind, KZPK_GEOMETRIC);
        EXPECT_EQ(pen.style, 0x10006);
        EXPECT_EQ(pen.colour, row.colour);
        EXPECT_DOUBLE_EQ(pen.width, row.width);
    }
    const KZLogBrush brush =
        store.GetBrush(QStringLiteral("Annotation"), QStringLiteral("RectBrush"));
    EXPECT_EQ(brush.kind, KZBK_CODE);
    EXPECT_EQ(brush.style, KZFS_SOLID);
    EXPECT_EQ(brush.colour, KZRGB(255, 255, 200));
}

TEST_F(KZAppPreferencesTest, TheMathsTextKeysAreRegisteredBeforeTheFileIsRead)
{
    // The file names one key of the section and omits another. 250 shows that SqrtGap was known
    // when the file was read, and 100 that BoxGap kept its default beside it.
    KZPreferenceStore &store = Load("[Main Equation]\nSqrtGap=250\n");
    const QString s = QStringLiteral("Main Equation");
    EXPECT_EQ(store.GetInt(s, QStringLiteral("SqrtGap")), 250);
    EXPECT_EQ(store.GetInt(s, QStringLiteral("BoxGap")), 100);
}

TEST_F(KZAppPreferencesTest, FigureTemplatesComeFromTheInternationalStoreAndItsFile)
{
    // The templates have a file of their own beside kzp3.ini. It is written directly because Load
    // serves the main store, and it must exist before the templates are registered.
    WriteFile(m_home.path() + QStringLiteral("/Orvanta/kzp3international.ini"),
              "[Figure]\nGeneric=Figure $x\nText=$font\n");
    // A store left by an earlier test would belong to another folder, so it is dropped before this
    // one is filled.
    KZPreferenceStore::ResetInternationalForTesting();
    KZP3App app;
    app.RegisterFigureInfoTemplates();
    KZPreferenceStore &store = KZPreferenceStore::International();
    const QString s = QStringLiteral("Figure");
    EXPECT_EQ(store.GetString(s, QStringLiteral("Generic")), QStringLiteral("Figure $x"));
    EXPECT_EQ(store.GetString(s, QStringLiteral("Text")), QStringLiteral("$font"));
    // This key is not in the file, so the built-in template shows through, with its line break and
    // its $ marks unexpanded; the two keys above come from the file.
    EXPECT_EQ(store.GetString(s, QStringLiteral("Regular Polygon")),
              QStringLiteral("Perimeter = $perimeter$u\nArea = $area$su"));
    EXPECT_EQ(store.GetString(s, QStringLiteral("NumberLine")), QStringLiteral("#$f1\n#$f2\n#$f3"));
    // For the remaining figures it is enough that a template is registered; their wording may
    // change without touching this test.
    for (const char *key : {"Line", "Circle", "NormDist", "NormDistInverse", "Triangle", "Polygon",
                            "Rectangle", "RoundRectangle", "Bitmap", "Smoothline", "Bezier",
                            "Ellipse", "Arc", "Elliptical Arc", "UnitCircle"})
        EXPECT_FALSE(store.GetString(s, QLatin1String(key)).isEmpty()) << key;
}

} // namespace
