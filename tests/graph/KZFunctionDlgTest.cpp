/*
 * Drives the function dialog without a user and checks what its controls show, what it stores in
 * its own copy of the graph, and which edits it refuses. A test defines functions in the fixture's
 * graph, copies that graph into the dialog's Data and calls Initialise, which fills the controls
 * from the copy, so the copy has to come first. It then sets controls by id and reads back the
 * controls or Data, with refusals seen through the messages list. The defaults button is tested
 * apart, since it reaches past Data into the graph's options and the preference store.
 */
#include "graph/KZFunctionDlg.h"

#include "core/KZColourButton.h"
#include "core/KZSpecialCombos.h"
#include "core/KZValidation.h"
#include "tests/graph/DialogTestSupport.h"
#include "tests/graph/GraphTestSupport.h"
#include "tests/graph/RecordingTypesetter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// Control ids for graphtest::Find. Ids needed by a single test are written in place there: 20061
// sets the defaults, 20050 deletes, 20220 and 20221 are the previews.
constexpr int kFunction = 20086, kDomain = 20091, kNumber = 20096, kNumberBar = 20158;
constexpr int kStyle = 20151, kWeight = 20139, kColour = 20153;
constexpr int kVAsym = 20101, kHAsym = 20106, kArrows = 20113, kLow = 20116, kHigh = 20119;
constexpr int kFirst = 20122, kSecond = 20125;

class FunctionDlgTest : public ::testing::Test,
                        public graphtest::GraphFixture,
                        public graphtest::DialogFixture
{
protected:
    // Numbers count from 1. GraphOptions points at the graph's own options and not at the copy's,
    // so what is written through it shows in graph.Options while ordinary edits stay in
    // dialog.Data. FunctionNumber is set before Initialise because that call loads the function it
    // names.
    void Open(int number = 1)
    {
        dialog.Data.CopyFrom(graph);
        dialog.FunctionNumber = number;
        dialog.GraphOptions = &graph.Options;
        dialog.Initialise();
    }
    template <class Control> Control *Find(int id) { return graphtest::Find<Control>(dialog, id); }
    QString Text(int id) { return Find<QLineEdit>(id)->text(); }
    void SetText(int id, const char *text)
    {
        Find<QLineEdit>(id)->setText(QString::fromLatin1(text));
    }
    void Check(int id, bool on) { Find<QCheckBox>(id)->setChecked(on); }
    // Goes through the edit text and not the list, so a test can enter a weight such as 1.3pt or a
    // word that is no weight.
    void SetWeight(const char *text)
    {
        Find<QComboBox>(kWeight)->setEditText(QString::fromLatin1(text));
    }
    // Reads the dialog's copy, where edits are stored, and turns a number counted from 1 into an
    // index: Stored(1) is Functions[0].
    const KZFunction3 &Stored(int number) const
    {
        return dialog.Data.Functions[size_t(number - 1)];
    }

    // A member of the derived class is built after the fixture bases and destroyed before them, so
    // what they set up is in place for the dialog's whole life.
    KZFunctionDlg dialog;
};

// A semicolon alone does not make a domain: the parametric pair keeps both halves in the function
// box. A point closes the domain box, and a definition with an unknown name is still shown as it
// was written.
TEST_F(FunctionDlgTest, EachKindOfDefinitionLoadsIntoItsBoxes)
{
    struct Case
    {
        const char *definition, *function, *domain;
        bool domainEnabled;
    };
    for (const Case &c :
         {Case{"y=x^2; -1<x<2", "y=x^2", "-1<x<2", true},
          Case{"x=cos(t); y=sin(t)", "x=cos(t); y=sin(t)", "", true},
          Case{"(1,2)", "(1,2)", "", false}, Case{"y=+-sqrt(x)", "y=+-sqrt(x)", "", true},
          Case{"y=zork(x)", "y=zork(x)", "", true}}) {
        Define(0, QString::fromLatin1(c.definition));
        // A new dialog for each case lets no text or enabled state carry over. FunctionNumber is
        // left as constructed, which shows function 1, the one defined at index 0.
        KZFunctionDlg functions;
        functions.Data.CopyFrom(graph);
        functions.Initialise();
        EXPECT_EQ(graphtest::Find<QLineEdit>(functions, kFunction)->text(),
                  QString::fromLatin1(c.function))
            << c.definition;
        EXPECT_EQ(graphtest::Find<QLineEdit>(functions, kDomain)->text(),
                  QString::fromLatin1(c.domain))
            << c.definition;
        EXPECT_EQ(graphtest::Find<QLineEdit>(functions, kDomain)->isEnabled(), c.domainEnabled)
            << c.definition;
    }
}

TEST_F(FunctionDlgTest, MarksAndLineLoadFromTheFunctionShown)
{
    KZFunction3 &third = Define(2, QStringLiteral("y=x"));
    KZOptionFunction3 &options = third.data.options;
    options.VAsym.SetValue(true);
    options.HAsym.SetValue(false);
    options.ShowFunctionArrows.SetValue(true);
    options.ShowLow.SetValue(false);
    options.ShowHigh.SetValue(true);
    third.data.showSecondDerivative = true;
    KZLogPen pen;
    pen.kind = KZPK_GEOMETRIC;
    pen.SetLineStyle(KZLS_DASHDOT);
    pen.colour = 0x123456;
    // Half a point in pen units, 0.5 x 35.2777755, which the weight box has to show as 0.5pt.
    pen.width = 17.63888775;
    options.Pen.SetValue(pen);
    Open(3);
    EXPECT_EQ(Text(kNumber), QStringLiteral("3"));
    // The bar runs against the numbering, at 11 minus the function number: 3 sits at 8, 2 at 9 and
    // 1 at 10.
    EXPECT_EQ(Find<QScrollBar>(kNumberBar)->value(), 8);
    for (auto [id, on] : {std::pair{kVAsym, true},
                          {kHAsym, false},
                          {kArrows, true},
                          {kLow, false},
                          {kHigh, true},
                          {kFirst, false},
                          {kSecond, true}})
        EXPECT_EQ(Find<QCheckBox>(id)->isChecked(), on) << id;
    EXPECT_EQ(Find<KZLineType2>(kStyle)->GetSelectedData(), KZLS_DASHDOT);
    EXPECT_EQ(Find<QComboBox>(kWeight)->currentText(), QStringLiteral("0.5pt"));
    // Unlike the tangent's and the axes' rows, a function's weight is open for every style.
    EXPECT_TRUE(Find<QComboBox>(kWeight)->isEnabled());
    EXPECT_EQ(Find<KZColourButton>(kColour)->Colour(), KZColorRef(0x123456));
}

// Leaving a function stores its boxes, whether the move comes from the bar or from a typed number.
// Function 1 is therefore stored twice: with 1.3pt when it is left, then with the 1.25pt it was
// reloaded as when OK is pressed.
TEST_F(FunctionDlgTest, MovingToAnotherFunctionKeepsTheEditsOfTheOneLeft)
{
    Define(1, QStringLiteral("y=1"));
    Open();
    SetText(kFunction, "y=2x");
    SetText(kDomain, "x>0");
    Check(kVAsym, true);
    Check(kFirst, true);
    Find<KZLineType2>(kStyle)->SelectByData(KZLS_DOTTED);
    SetWeight("1.3pt");
    Find<KZColourButton>(kColour)->SetColour(0x00AA00);

    Find<QScrollBar>(kNumberBar)->setValue(9); // up: function 2
    EXPECT_EQ(Text(kNumber), QStringLiteral("2"));
    EXPECT_EQ(Text(kFunction), QStringLiteral("y=1"));
    SetText(kFunction, "y=3");
    SetText(kDomain, "x"); // a single character is no domain
    graphtest::Type(dialog, kNumber, QStringLiteral("1"));
    EXPECT_EQ(Text(kFunction), QStringLiteral("y=2x"));
    EXPECT_EQ(Text(kDomain), QStringLiteral("x>0"));
    EXPECT_EQ(Find<QComboBox>(kWeight)->currentText(), QStringLiteral("1.25pt"));
    // OK stores the function on show, which is 1 again. Function 2 was already stored when the
    // number was typed.
    dialog.OnOK();
    EXPECT_TRUE(messages.empty());

    const KZFunction3 &first = Stored(1);
    EXPECT_EQ(first.data.definitionText, QStringLiteral("y=2x; x>0"));
    EXPECT_TRUE(first.data.valid);
    EXPECT_TRUE(first.data.options.VAsym.GetValue());
    EXPECT_TRUE(first.data.showFirstDerivative);
    const KZLogPen pen = first.data.options.Pen.GetValue();
    EXPECT_EQ(pen.kind, KZPK_GEOMETRIC);
    EXPECT_EQ(pen.GetLineStyle(), KZLS_DOTTED);
    EXPECT_EQ(pen.colour, KZColorRef(0x00AA00));
    // Loaded again to the nearest quarter point, and stored as shown.
    EXPECT_DOUBLE_EQ(pen.width, 1.25 * kPenUnitsPerPoint);
    EXPECT_EQ(Stored(2).data.definitionText, QStringLiteral("y=3"));
}

// Nothing is reloaded here, so the weight is not brought to a quarter point: 1.3 x 35.2777755 is
// stored as 45.86110815. The literal factor keeps the expected width independent of
// kPenUnitsPerPoint.
TEST_F(FunctionDlgTest, TypedWeightIsReadInPoints)
{
    Open();
    SetWeight("1.3pt");
    dialog.OnOK();
    EXPECT_DOUBLE_EQ(Stored(1).data.options.Pen.GetValue().width, 1.3 * 35.2777755);
}

// A comma as decimal separator calls for a colon, a point for a semicolon. A domain of fewer than
// two characters is dropped together with its separator, so both "x" and an empty text leave plain
// y=x.
TEST(FunctionDlgDomain, JoinedByTheSeparatorThatSuitsTheDecimalSeparator)
{
    struct Case
    {
        char decimal;
        const char *domain, *joined;
    };
    for (const Case &c : {Case{'.', "-1<x<2", "y=x; -1<x<2"}, Case{',', "-1<x<2", "y=x: -1<x<2"},
                          Case{'.', "x", "y=x"}, Case{',', "", "y=x"}}) {
        graphtest::ScopedLocale locale(44, QLatin1Char(c.decimal));
        EXPECT_EQ(
            KZFunctionDlg::JoinDefinition(QStringLiteral("y=x"), QString::fromLatin1(c.domain)),
            QString::fromLatin1(c.joined))
            << c.decimal << c.domain;
    }
}

class CommaFunctionDlgTest : public ::testing::Test,
                             public graphtest::GraphFixture,
                             public graphtest::DialogFixture
{
protected:
    // The locale is handed to the base constructor, so it is in force before a test creates its
    // dialog.
    CommaFunctionDlgTest() : GraphFixture(49, QLatin1Char(',')) {}
};

TEST_F(CommaFunctionDlgTest, ADomainJoinedWithAColonReadsBack)
{
    KZFunctionDlg dialog;
    dialog.Data.CopyFrom(graph);
    dialog.Initialise();
    graphtest::Find<QLineEdit>(dialog, kFunction)->setText(QStringLiteral("y=x^2"));
    graphtest::Find<QLineEdit>(dialog, kDomain)->setText(QStringLiteral("-1<x<2"));
    dialog.OnOK();
    const KZFunction3 &first = dialog.Data.Functions[0];
    EXPECT_EQ(first.data.definitionText, QStringLiteral("y=x^2: -1<x<2"));
    // The reader has to split at the same colon the dialog wrote; splitting at a semicolon alone
    // would find no domain.
    EXPECT_EQ(KZFunctionDlg::DomainTextOf(first), QStringLiteral("-1<x<2"));
}

// The marks are shared by the ten functions, but the pen belongs to function 3 alone, so the two
// are checked by different rules below.
TEST_F(FunctionDlgTest, SetAsDefaultSetsTheMarksOfAllTenAndThePenOfTheFunctionShown)
{
    Open(3);
    for (auto [id, on] : {std::pair{kVAsym, false},
                          {kHAsym, true},
                          {kArrows, false},
                          {kLow, true},
                          {kHigh, false},
                          {kFirst, true}})
        Check(id, on);
    SetWeight("2pt");
    Find<KZColourButton>(kColour)->SetColour(0x0000AA);
    Find<QPushButton>(20061)->click();
    // Rejecting the dialog does not take the defaults back, because the click had already written
    // them.
    dialog.reject();

    KZOptionGraph3 reread;
    reread.SetupOptions();
    reread.ReadFromPreferences(KZPreferenceStore::Main(), QStringLiteral("Graph"));
    // The live options and a record read back from the store must agree; checking one alone would
    // miss a default that was applied but not saved, or the reverse.
    for (const KZOptionGraph3 *options : {&graph.Options, &reread})
        for (int i = 0; i < 10; ++i) {
            const KZOptionFunction3 &f = options->Functions[size_t(i)];
            EXPECT_FALSE(f.VAsym.GetValue()) << i;
            EXPECT_TRUE(f.HAsym.GetValue()) << i;
            EXPECT_FALSE(f.ShowFunctionArrows.GetValue()) << i;
            EXPECT_TRUE(f.ShowLow.GetValue()) << i;
            EXPECT_FALSE(f.ShowHigh.GetValue()) << i;
            const KZLogPen pen = f.Pen.GetValue();
            // Index 2 is function 3, the one shown. The others must still have the default colour
            // of their own pens.
            if (i == 2) {
                EXPECT_DOUBLE_EQ(pen.width, 2 * kPenUnitsPerPoint);
                EXPECT_EQ(pen.colour, KZColorRef(0x0000AA));
            } else {
                EXPECT_EQ(pen.colour, options->Functions[size_t(i)].Pen.GetDefault().colour) << i;
            }
        }
    // The marks reach the dialog's copy of each function too. The ticked first derivative does
    // not: it is a field of the function's data and not of its options, and the rejected dialog
    // did not store the box.
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(dialog.Data.Functions[size_t(i)].data.options.HAsym.GetValue()) << i;
        EXPECT_FALSE(dialog.Data.Functions[size_t(i)].data.showFirstDerivative) << i;
    }
}

TEST_F(FunctionDlgTest, RefusalsNameTheirFieldAndChangeNothing)
{
    struct Case
    {
        int id;
        const char *typed;
        QString message;
    };
    for (const Case &c : {Case{kFunction, "y=zork(x)", QStringLiteral("Function 1")},
                          Case{kWeight, "thick", QStringLiteral("Line")},
                          Case{kWeight, "-1pt", QStringLiteral("Line")},
                          Case{kNumber, "11", EnterIntegerBetweenMessage(1, 10)}}) {
        messages.clear();
        Define(0, QStringLiteral("y=x"));
        KZFunctionDlg functions;
        functions.Data.CopyFrom(graph);
        functions.Initialise();
        // A good edit goes in first, so a dialog that stored part of its boxes before refusing
        // would be caught with y=4x in Data. In the first case the bad text then replaces it.
        graphtest::Find<QLineEdit>(functions, kFunction)->setText(QStringLiteral("y=4x"));
        if (c.id == kWeight)
            graphtest::Find<QComboBox>(functions, kWeight)
                ->setEditText(QString::fromLatin1(c.typed));
        else
            graphtest::Type(functions, c.id, QString::fromLatin1(c.typed));
        functions.OnOK();
        // Has to stop the test on failure, since back() on an empty vector is undefined.
        ASSERT_FALSE(messages.empty()) << c.typed;
        EXPECT_TRUE(messages.back().contains(c.message)) << messages.back().toStdString();
        EXPECT_EQ(functions.result(), 0) << c.typed;
        EXPECT_EQ(functions.Data.Functions[0].data.definitionText, QStringLiteral("y=x"))
            << c.typed;
    }
}

TEST_F(FunctionDlgTest, AFunctionThatDoesNotDefineIsNotLeft)
{
    Open();
    SetText(kFunction, "y=zork(x)");
    Find<QScrollBar>(kNumberBar)->setValue(9);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(Text(kNumber), QStringLiteral("1"));
    // The refused move puts the bar back to 10, the place of function 1. The single message above
    // also shows that moving it back does not raise a second refusal.
    EXPECT_EQ(Find<QScrollBar>(kNumberBar)->value(), 10);
    EXPECT_EQ(Text(kFunction), QStringLiteral("y=zork(x)"));
}

TEST_F(FunctionDlgTest, DeleteEmptiesTheFunctionShown)
{
    Define(0, QStringLiteral("y=x; x>0"));
    Open();
    Find<QPushButton>(20050)->click();
    EXPECT_TRUE(Text(kFunction).isEmpty());
    EXPECT_TRUE(Text(kDomain).isEmpty());
    // Delete empties the stored definition at once, without waiting for OK.
    EXPECT_TRUE(Stored(1).data.definitionText.isEmpty());
}

TEST_F(FunctionDlgTest, PreviewsShowTheTypedFunctionAndDomain)
{
    graphtest::RecordingTypesetter typesetter;
    Open();
    SetText(kFunction, "y=x^3");
    SetText(kDomain, "x>1");
    // Grabbing a widget makes it paint, which sends its text to the typesetter. Nothing has been
    // stored by now, so the text must come from the boxes. Each paint replaces what was recorded,
    // hence one check after each grab.
    Find<QWidget>(20220)->grab();
    EXPECT_EQ(typesetter.drawn, QStringLiteral("y=x^3"));
    EXPECT_GT(typesetter.size, 0);
    EXPECT_LE(typesetter.size, 700);
    Find<QWidget>(20221)->grab();
    EXPECT_EQ(typesetter.drawn, QStringLiteral("x>1"));
}

} // namespace
