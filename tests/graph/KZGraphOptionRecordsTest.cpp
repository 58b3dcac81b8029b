/*
 * Checks the graph option records in three forms: their archive bytes, their defaults for a
 * country code, and their values in the preference store. Archive tests compare Store with bytes
 * assembled by hand or with a second record after Load or CopyFrom. Preference tests go through
 * Registered, which rebuilds the main store from the registered defaults and the settings file, so
 * a value has to pass through the file to be seen again. The fixture keeps the locale and the
 * configuration folder under the tests' control for all of this.
 */
#include "core/KZPreferenceStore.h"
#include "graph/KZOptionGraph3.h"
#include "tests/common/TestSupport.h"
#include "tests/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

namespace {

using graphtest::Bytes;
using graphtest::Load;
using graphtest::Store;

// Spells out a brush as four 32-bit values in the order kind, style, colour, hatch. It does not
// use the brush's own writer, so a changed order or width in that writer makes the comparison
// fail.
QByteArray BrushBytes(int kind, int style, uint32_t colour, int hatch)
{
    return Bytes(int32_t(kind), int32_t(style), colour, int32_t(hatch));
}

class GraphOptionRecordsTest : public ::testing::Test
{
protected:
    // The members are constructed before this body runs, so the test locale is already in force
    // when the strings are registered.
    GraphOptionRecordsTest() { RegisterGraphStrings(); }
    // The body runs before the members are destroyed, so the main store is reset while the test's
    // configuration folder is still in place.
    ~GraphOptionRecordsTest() override { KZPreferenceStore::ResetMainForTesting(); }

    // A fresh main store with the graph's keys, loaded from the test's own folder.
    KZPreferenceStore &Registered(const KZOptionGraph3 &defaults)
    {
        // The main store is shared by the whole process, so it is reset before each registration.
        // The keys are defined first, then registration is closed, and the file is loaded last. A
        // second call in one test therefore drops what was in memory and shows what the file
        // holds.
        KZPreferenceStore::ResetMainForTesting();
        KZPreferenceStore &store = KZPreferenceStore::Main();
        defaults.DefinePreferences(store, QStringLiteral("Graph"));
        store.CloseRegistration();
        store.LoadPreferences();
        return store;
    }

    graphtest::ScopedLocale m_locale;
    kztest::ScopedConfigHome m_home;
};

TEST_F(GraphOptionRecordsTest, CalculusRecordsStoreTheirValuesBetweenNameAndEndTag)
{
    KZOptionIntegral integral;
    EXPECT_EQ(Store(integral), Bytes(QStringLiteral("KZOptionIntegral"), uint16_t(1)) +
                                   BrushBytes(0, 1, 0xC8C8C8, 0) + Bytes(uint8_t(1)) +
                                   Bytes(QStringLiteral("/KZOptionIntegral/")));

    KZOptionDerivative derivative;
    // The pen's colour 0xFF comes third and its width last, as a double. The end tag follows
    // directly, with no further option in this record.
    EXPECT_EQ(Store(derivative),
              Bytes(QStringLiteral("KZOptionDerivative"), uint16_t(1), int32_t(1),
                    int32_t(0x10006), uint32_t(0xFF), 8.819443875,
                    QStringLiteral("/KZOptionDerivative/")));

    // The hatch travels although integrals never use it.
    KZLogBrush brush = integral.Brush.GetValue();
    brush.hatch = 5;
    brush.colour = 0x123456;
    // The brush above is a copy, so its changes reach the option only through SetValue.
    integral.Brush.SetValue(brush);
    integral.ShowArea.SetValue(false);
    KZOptionIntegral read;
    EXPECT_EQ(Load(read, Store(integral)), 0);
    EXPECT_EQ(read.Brush.GetValue().hatch, 5);
    EXPECT_EQ(read.Brush.GetValue().colour, 0x123456u);
    EXPECT_FALSE(read.ShowArea.GetValue());
    // The stored bytes contain no preference key, so loading has to leave the option's key as it
    // was.
    EXPECT_EQ(read.Brush.GetKey(), QStringLiteral("Brush"));
}

TEST_F(GraphOptionRecordsTest, MessageTextsFollowTheWholeCountryCode)
{
    // One country code with four texts picked from different groups: two messages, one arm label
    // and one point of interest label.
    struct Case
    {
        int country;
        const char *area;
        const char *yAxis;
        const char *positiveArm;
        const char *localMax;
    };
    // Codes 31 and 32 share the Dutch texts. The codes without texts of their own get the English
    // ones, including those that are merely the first digits of a translated code.
    const Case cases[] = {
        {46, "Area  =  ", " (y-axeln)", " (Positiv Arm)", "Lokalt maximum"},
        {39, "Area  =  ", " (Asse y)", " (ramo positivo)", "Massimo relativo"},
        {358, "Ala = ", " (y-akseli)", " (Plusmerkillä)", "Paikallinen maksimi"},
        {31, "Oppervlakte = ", " (Y-as)", " (Positief Deel)", "Lokaal Maximum"},
        {32, "Oppervlakte = ", " (Y-as)", " (Positief Deel)", "Lokaal Maximum"},
        {1, "Area = ", " (y Axis)", " (Positive Arm)", "Local Maximum"},
        {3, "Area = ", " (y Axis)", " (Positive Arm)", "Local Maximum"},   // not "39"
        {4, "Area = ", " (y Axis)", " (Positive Arm)", "Local Maximum"},   // not "46"
        {35, "Area = ", " (y Axis)", " (Positive Arm)", "Local Maximum"},  // not "358"
        {44, "Area = ", " (y Axis)", " (Positive Arm)", "Local Maximum"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.country);
        graphtest::ScopedLocale locale(c.country);
        // The options are built after the locale is set, because the texts are defaults chosen
        // during construction.
        const KZOptionGraph3 options;
        EXPECT_EQ(options.MsgArea.GetValue(), QString::fromUtf8(c.area));
        EXPECT_EQ(options.MsgyAxis.GetValue(), QString::fromUtf8(c.yAxis));
        EXPECT_EQ(options.MsgPositiveArm.GetValue(), QString::fromUtf8(c.positiveArm));
        EXPECT_EQ(options.POI.Labels[KZPOIL_LOCALMAX].GetValue(), QString::fromUtf8(c.localMax));
        // Section and key are the same for each country, so a change of language does not lose the
        // settings saved under them.
        EXPECT_EQ(options.POI.Labels[KZPOIL_LOCALMAX].GetSection(),
                  QStringLiteral("Point Of Interest"));
        EXPECT_EQ(options.POI.Labels[KZPOIL_LOCALMAX].GetKey(), QStringLiteral("LocalMax"));
        EXPECT_EQ(options.MsgArea.GetSection(), QStringLiteral("Message"));
    }
}

// The record's fields in archive order, with the nested records cut out by their own stored
// forms: everything between them is checked byte for byte.
TEST_F(GraphOptionRecordsTest, GraphOptionsStoreTheirMembersInArchiveOrder)
{
    KZOptionGraph3 options;
    // Values such as 321, 0x010203 and 7 are easy to recognise in the bytes, so two members stored
    // in swapped places cannot pass for each other.
    options.AutoScale.SetValue(true);
    options.FROnly.SetValue(false);
    options.FRDivisions.SetValue(321);
    options.FRPixel.SetValue(0x010203);
    options.RightClickOnAxes.SetValue(false);
    options.MsgRightClick.SetValue(QStringLiteral("rc"));
    options.DPArea.SetValue(7);
    QByteArray expected = Bytes(QStringLiteral("KZOptionGraph3"), uint16_t(3), uint8_t(1));
    expected += Store(options.Axes);
    for (KZOptionFunction3 &function : options.Functions)
        expected += Store(function);
    expected += Store(options.Derivative) + Store(options.Integral);
    // The two zero bytes belong to the two flags switched off above. The remaining flags and the
    // brush still have their defaults.
    expected += Bytes(uint8_t(0), uint8_t(1)) + BrushBytes(0, 1, 0xC8C8C8, 0) +
                Bytes(int32_t(321), uint8_t(1), uint32_t(0x010203), uint8_t(1), uint8_t(0),
                      uint8_t(1));
    expected += Store(options.POI);
    // The texts follow an order of their own: the right-click text stands after the derivatives,
    // and the negative arm comes before the positive one. DPArea, with its 7, closes the record.
    expected += Bytes(QStringLiteral(" (y Axis)"), QStringLiteral("Area = "),
                      QStringLiteral("1st Derivative of"), QStringLiteral("2nd Derivative of"),
                      QStringLiteral("rc"), QStringLiteral(" (Negative Arm)"),
                      QStringLiteral(" (Positive Arm)"), int32_t(7),
                      QStringLiteral("/KZOptionGraph3/"));
    EXPECT_EQ(Store(options), expected);
}

TEST_F(GraphOptionRecordsTest, GraphOptionsRoundTripAndCopyAllButTheScale)
{
    KZOptionGraph3 options;
    options.Functions[3].HatchType.SetValue(1);
    options.Axes.xNotate.SetValue(QStringLiteral("t"));
    options.POI.Labels[KZPOIL_VASYM].SetValue(QString::fromUtf8("Asymptote é"));
    options.POI.DecimalPlaces[KZPOIL_VASYM].SetValue(9);
    options.MsgNegativeArm.SetValue(QString::fromUtf8("Négatif"));
    options.Derivative.Pen.SetValue(KZLogPen());
    // The scale is set to 3 so the two ways of transfer can be checked: a loaded record still has
    // its initial 1.0, and a copy keeps the 2.0 it had before.
    options.Scale = 3.0;

    KZOptionGraph3 read;
    EXPECT_EQ(Load(read, Store(options)), 0);
    EXPECT_EQ(Store(read), Store(options));
    EXPECT_EQ(read.Scale, 1.0);

    KZOptionGraph3 copy;
    copy.Scale = 2.0;
    copy.CopyFrom(options);
    EXPECT_EQ(Store(copy), Store(options));
    EXPECT_EQ(copy.Scale, 2.0);
    EXPECT_EQ(copy.MsgNegativeArm.GetKey(), QStringLiteral("MsgNegativeArm"));
}

TEST_F(GraphOptionRecordsTest, PreferencesKeepEachTextInItsOwnMemberThroughTheFile)
{
    KZOptionGraph3 written;
    // Pointers to members let one loop write, and another compare, the same seven texts.
    const KZOptionString KZOptionGraph3::*texts[] = {
        &KZOptionGraph3::MsgyAxis,      &KZOptionGraph3::MsgArea,
        &KZOptionGraph3::MsgDeriv1,     &KZOptionGraph3::MsgDeriv2,
        &KZOptionGraph3::MsgRightClick, &KZOptionGraph3::MsgNegativeArm,
        &KZOptionGraph3::MsgPositiveArm};
    int n = 0;
    // The table points to const members, so the cast is needed to set them. It is allowed because
    // the record itself is not const. The texts run from 0 to 6, and a text read into the wrong
    // member would show the wrong number.
    for (auto member : texts)
        const_cast<KZOptionString &>(written.*member)
            .SetValue(QString::fromUtf8("Text é %1").arg(n++));
    written.POI.Labels[KZPOIL_YINT].SetValue(QString::fromUtf8("Skärning"));
    written.Integral.ShowArea.SetValue(false);
    KZLogPen wide;
    wide.width = 40.0;
    written.Derivative.Pen.SetValue(wide);
    written.Functions[9].ShadeColor.SetValue(0xABCDEF);
    written.Axes.xNotate.SetValue(QStringLiteral("time"));
    written.FRSolid.SetValue(false);
    // Registration uses a new record's defaults, not the changed one, so a value that was never
    // saved would come back as its default.
    KZPreferenceStore &store = Registered(KZOptionGraph3());
    written.WriteToPreferences(store, QStringLiteral("Graph"));
    ASSERT_TRUE(store.SavePreferences());

    KZOptionGraph3 read;
    // Registered builds a new main store here, so the values compared below come from the file
    // just saved and not from the store that wrote it.
    read.ReadFromPreferences(Registered(KZOptionGraph3()), QStringLiteral("Graph"));
    for (auto member : texts)
        EXPECT_EQ((read.*member).GetValue(), (written.*member).GetValue());
    EXPECT_EQ(read.POI.Labels[KZPOIL_YINT].GetValue(), QString::fromUtf8("Skärning"));
    EXPECT_FALSE(read.Integral.ShowArea.GetValue());
    EXPECT_DOUBLE_EQ(read.Derivative.Pen.GetValue().width, 40.0);
    EXPECT_EQ(read.Functions[9].ShadeColor.GetValue(), 0xABCDEFu);
    EXPECT_EQ(read.Axes.xNotate.GetValue(), QStringLiteral("time"));
    EXPECT_FALSE(read.FRSolid.GetValue());
}

TEST_F(GraphOptionRecordsTest, OutOfRangeNumbersFromTheFileTakeTheMiddle)
{
    // The file has to exist before Registered is called, since that is where the store loads it.
    graphtest::WriteFile(m_home.path() + QStringLiteral("/Orvanta/kzp3.ini"),
                      "[Graph]\nFRDivisions=10\nDPArea=12\n[Graph POI]\nDPLocalMax=12\n"
                      "DPyInt=-1\n");
    KZOptionGraph3 read;
    read.ReadFromPreferences(Registered(KZOptionGraph3()), QStringLiteral("Graph"));
    // The result is neither the 10 in the file nor the registered default of 200: a number outside
    // the range is replaced by the middle of the range.
    EXPECT_EQ(read.FRDivisions.GetValue(), 275);
    EXPECT_EQ(read.DPArea.GetValue(), 5);
    EXPECT_EQ(read.POI.DecimalPlaces[KZPOIL_LOCALMAX].GetValue(), 5);
    EXPECT_EQ(read.POI.DecimalPlaces[KZPOIL_XINT].GetValue(), 6);
}

TEST_F(GraphOptionRecordsTest, RegistrationDefaultsAreTheRecordsOwn)
{
    graphtest::ScopedLocale finnish(358);
    // The defaults are built while the Finnish locale is active, so the registered texts are
    // Finnish too.
    KZPreferenceStore &store = Registered(KZOptionGraph3());
    const QString graph = QStringLiteral("Graph");
    EXPECT_EQ(store.GetString(graph, QStringLiteral("MsgArea")), QStringLiteral("Ala = "));
    EXPECT_EQ(store.GetInt(graph, QStringLiteral("FRDivisions")), 200);
    EXPECT_TRUE(store.GetBool(graph, QStringLiteral("ReplacePlusMinusOnDisplay")));
    EXPECT_EQ(store.GetColour(graph, QStringLiteral("FRPixel")), 0x323232u);
    EXPECT_EQ(store.GetBrush(graph, QStringLiteral("FRBrush")).colour, 0xC8C8C8u);
    EXPECT_EQ(store.GetPen(QStringLiteral("Graph Derivative"), QStringLiteral("Pen")).colour,
              0xFFu);
    EXPECT_TRUE(store.GetBool(QStringLiteral("Graph Integral"), QStringLiteral("ShowArea")));
    EXPECT_EQ(store.GetString(QStringLiteral("Graph POI"), QStringLiteral("MsgInterSect")),
              QStringLiteral("Leikkauspiste"));
    EXPECT_EQ(store.GetInt(QStringLiteral("Graph POI"), QStringLiteral("DPyInt")), 8);
    // Functions share one section for settings such as the end circle size, while the shade colour
    // is kept in a section numbered for each function.
    EXPECT_EQ(store.GetInt(QStringLiteral("Graph Functions"), QStringLiteral("EndCircleSize")),
              150);
    EXPECT_EQ(store.GetColour(QStringLiteral("Graph Functions7"), QStringLiteral("ShadeColor")),
              0xAA7FAAu);
    EXPECT_EQ(store.GetString(QStringLiteral("Graph Axes"), QStringLiteral("xNotate")),
              QStringLiteral("x"));
}

} // namespace
