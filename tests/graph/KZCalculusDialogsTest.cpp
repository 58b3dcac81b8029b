/*
 * Tests the integral and tangent dialogs of a graph, opened directly and through the graph's own
 * commands. In the direct tests Open wires a dialog to the engine, the test works its controls by
 * id, and the preview, result, messages or options are read back. For the commands a handler is
 * queued with Answer first, because the dialog runs inside the call. Message boxes are answered by
 * the fixture, which keeps their texts so that refusals can be counted.
 */
#include "tests/graph/GraphViewSupport.h"

#include "core/KZColourButton.h"
#include "core/KZSpecialCombos.h"
#include "document/KZVariableSubstitutions.h"
#include "graph/KZDerivativeDlg.h"
#include "graph/KZIntegralDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <utility>

namespace {

using graphtest::Answer;
using graphtest::Find;

// The integral and tangent dialogs on a graph of explicit functions and of functions they do
// not list.
class CalculusDialogsTest : public graphtest::GraphToolsTest
{
protected:
    void SetUp() override
    {
        GraphToolsTest::SetUp();
        KZMessageBox::SetHandlerForTesting([this](const QString &text, const QString &, int) {
            messages.push_back(text);
            return kzIDOK;
        });
        // Functions 0 and 3 are the ones the dialogs list, so a list row is not a function index:
        // row 1 of the function list is function 3.
        Define(0, "y=x*x");
        Define(1, "r=2");
        Define(2, "x=y*y");
        Define(3, "y=2x");
    }

    void Open(KZIntegralDlg &dialog)
    {
        // The dialog gets pointers into the live engine, not copies, and needs them before
        // Initialise fills its controls.
        dialog.Graph = &graph->Engine();
        dialog.Options = &graph->Engine().Data.Options.Integral;
        dialog.Initialise();
    }
    void Open(KZDerivativeDlg &dialog)
    {
        dialog.Graph = &graph->Engine();
        dialog.Options = &graph->Engine().Data.Options.Derivative;
        // The tangent dialog also takes a line style and a weight, which its boxes show when it
        // opens.
        dialog.LineStyle = KZLS_SOLID;
        dialog.Weight = QStringLiteral("0.25pt");
        dialog.Initialise();
    }
    static QStringList Items(QComboBox *list)
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        return items;
    }
    static void Type(QWidget &dialog, int id, const QString &text)
    {
        // setText emits textChanged but not textEdited, so whatever depends on the latter does not
        // run.
        Find<QLineEdit>(dialog, id)->setText(text);
    }
    // The preferences as the next start reads them from the file.
    void Reload()
    {
        kztest::LoadDocumentPreferences(
            {RegisterLinePreferences, RegisterCirclePreferences, RegisterGraphPreferences});
    }
};

TEST_F(CalculusDialogsTest, IntegralDialogListsExplicitFunctionsAndPreviewsTheIntegral)
{
    KZIntegralDlg dialog;
    Open(dialog);
    QComboBox *first = Find<QComboBox>(dialog, 20169);
    QComboBox *second = Find<QComboBox>(dialog, 20172);
    EXPECT_EQ(Items(first), QStringList({"x*x", "2x"}));
    // Two axis rows come first here, so a function sits two rows lower than in the first list: 2x
    // is row 1 there and row 3 here.
    EXPECT_EQ(Items(second), QStringList({"x Axis", "y Axis", "x*x", "2x"}));
    QPushButton *swap = Find<QPushButton>(dialog, 20058);

    Type(dialog, 20179, QStringLiteral("0"));
    Type(dialog, 20186, QStringLiteral("1"));
    struct Case
    {
        int second;
        const char *preview;
        // -1 is the x axis and -2 the y axis; otherwise it is the function's index.
        int function2;
        // Swapping needs a function on both sides, since the first list has no axes.
        bool swapEnabled;
    };
    for (const Case &c : {Case{0, "int(0,1) x*x dx", -1, false},
                          Case{1, "int(0,1) x*x dx (y Axis)", -2, false},
                          Case{3, "int(0,1) x*x- [2x] dx", 3, true}}) {
        second->setCurrentIndex(c.second);
        EXPECT_EQ(dialog.PreviewText(), QString::fromLatin1(c.preview));
        EXPECT_EQ(dialog.Function2, c.function2);
        EXPECT_EQ(swap->isEnabled(), c.swapEnabled);
    }
    // The last case left functions 0 and 3 chosen, which is what makes the button usable here.
    swap->click();
    EXPECT_EQ(dialog.Function1, 3);
    EXPECT_EQ(dialog.Function2, 0);
    // Exchanges the bounds and leaves the swapped functions alone: 0 to 1 becomes 1 to 0.
    Find<QPushButton>(dialog, 20064)->click();
    EXPECT_EQ(dialog.PreviewText(), QStringLiteral("int(1,0) 2x- [x*x] dx"));
}

TEST_F(CalculusDialogsTest, BoundsAndTheTangentsXMustHaveAValue)
{
    struct Case
    {
        const char *text;
        bool accepted;
    };
    // Blank text, division by zero and anything containing x are refused. A constant such as a is
    // accepted even when the dialog is given no substitutions, and so is a comma within a number.
    const Case cases[] = {{"ten", false}, {"", false}, {"  ", false}, {"1/0", false},
                          {"2x", false},  {"pi/2", true}, {"a", true},   {"-1,5", true}};
    KZVariableSubstitutions constants;
    constants.Add(QStringLiteral("a"), 2.0);
    // The two bounds and the x, each with and without the document's constants.
    const KZVariableSubstitutions *const documents[] = {nullptr, &constants};
    for (const KZVariableSubstitutions *substitutions : documents) {
        // Box 0 stands for the tangent dialog, whose x box shares the id 20179 with the integral's
        // lower bound. The second value is the label that the refusal must quote.
        for (const auto &[box, field] : {std::pair{20179, "from"}, std::pair{20186, "to"},
                                         std::pair{0, "at"}}) {
            for (const Case &c : cases) {
                SCOPED_TRACE(std::string(field) + " \"" + c.text + "\"");
                messages.clear();
                // New dialogs for each case, because a QDialog keeps its last result and a new one
                // starts as rejected. Only the one under test is opened.
                KZIntegralDlg integral;
                KZDerivativeDlg tangent;
                QDialog *dialog = box != 0 ? static_cast<QDialog *>(&integral) : &tangent;
                integral.Substitutions = tangent.Substitutions = substitutions;
                if (box != 0)
                    Open(integral);
                else
                    Open(tangent);
                // The other bound keeps what Initialise gave it. The accepted cases therefore also
                // show that the starting bounds have values, and a refusal can only be about this
                // box.
                Type(*dialog, box != 0 ? box : 20179, QLatin1String(c.text));
                if (box != 0)
                    integral.OnOK();
                else
                    tangent.OnOK();
                EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted);
                if (c.accepted) {
                    EXPECT_TRUE(messages.empty());
                } else {
                    // Exactly one message, so a bad value is not reported twice.
                    ASSERT_EQ(messages.size(), 1u);
                    EXPECT_TRUE(messages[0].contains(QLatin1Char('"') + QLatin1String(field) +
                                                     QLatin1Char('"')));
                }
            }
        }
    }
    // What the dialog took is what the tangent is drawn at.
    Answer<KZDerivativeDlg>([](KZDerivativeDlg &dialog) {
        Find<QLineEdit>(dialog, 20179)->setText(QStringLiteral("ten"));
        dialog.OnOK();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    });
    // The dialog ends without being accepted, so no tangent may be added.
    graph->EditTangent();
    EXPECT_EQ(graph->Engine().Data.Derivatives.GetCount(), 0);
}

TEST_F(CalculusDialogsTest, IntegralSetAsDefaultStaysAfterCancel)
{
    KZIntegralDlg dialog;
    Open(dialog);
    Find<KZColourButton>(dialog, 20055)->SetColour(0x00FF00);
    Find<QCheckBox>(dialog, 20044)->setChecked(false);
    // A bound that OK would refuse. With no message afterwards, setting the default is shown not
    // to check the bounds.
    Type(dialog, 20179, QStringLiteral("not read"));
    Find<QPushButton>(dialog, 20061)->click();
    // Cancelling must not take back the default, neither in the live options nor in the stored
    // ones.
    dialog.reject();
    EXPECT_TRUE(messages.empty());
    const KZOptionIntegral &live = graph->Engine().Data.Options.Integral;
    EXPECT_EQ(live.Brush.GetValue().colour, 0x00FF00u);
    EXPECT_FALSE(live.ShowArea.GetValue());
    Reload();
    // Read into a new object after the reload, so the values can't come from the dialog or the
    // engine.
    KZOptionIntegral stored;
    stored.ReadFromPreferences(KZPreferenceStore::Main(), QStringLiteral("Graph Integral"));
    EXPECT_EQ(stored.Brush.GetValue().colour, 0x00FF00u);
    EXPECT_FALSE(stored.ShowArea.GetValue());
}

TEST_F(CalculusDialogsTest, TangentDialogEnablesTheWeightAndRefusesBadValues)
{
    KZDerivativeDlg dialog;
    Open(dialog);
    QComboBox *functions = Find<QComboBox>(dialog, 20169);
    EXPECT_EQ(Items(functions), QStringList({"x*x", "2x"}));
    functions->setCurrentIndex(1);
    EXPECT_EQ(dialog.FunctionIndex, 3);
    // A valid x, so the refusals in the loop below can only be due to the weight.
    Type(dialog, 20179, QStringLiteral("1"));
    EXPECT_EQ(dialog.PreviewText(), QStringLiteral("d/dx 2x at x = 1"));

    auto *style = Find<KZLineType2>(dialog, 20151);
    QComboBox *weight = Find<QComboBox>(dialog, 20139);
    // A dotted line locks the weight box and a solid one frees it again, which the weight checks
    // below rely on.
    style->SelectByData(KZLS_DOTTED);
    EXPECT_FALSE(weight->isEnabled());
    style->SelectByData(KZLS_SOLID);
    EXPECT_TRUE(weight->isEnabled());

    for (const char *bad : {"-1pt", "pt", "thick"}) {
        weight->setCurrentText(QLatin1String(bad));
        dialog.OnOK();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << bad;
    }
    // A good weight again, so the next refusal is about x.
    weight->setCurrentText(QStringLiteral("1pt"));
    Type(dialog, 20179, QStringLiteral("1/0"));
    dialog.OnOK();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // Three weights and one x were refused with one message each, 3 + 1 = 4, so the message about
    // x is at index 3.
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_TRUE(messages[0].contains(QLatin1String("\"Weight\"")));
    EXPECT_TRUE(messages[3].contains(QLatin1String("\"at\"")));
}

TEST_F(CalculusDialogsTest, TangentSetAsDefaultWritesThePenAtOnce)
{
    KZDerivativeDlg dialog;
    Open(dialog);
    Find<KZLineType2>(dialog, 20151)->SelectByData(KZLS_DASHED);
    Find<QComboBox>(dialog, 20139)->setCurrentText(QStringLiteral("1.50pt"));
    Find<KZColourButton>(dialog, 20153)->SetColour(0x123456);
    Find<QPushButton>(dialog, 20061)->click();
    // Closed without OK: the pen must already have been written by the button.
    dialog.reject();
    Reload();
    KZOptionDerivative stored;
    stored.ReadFromPreferences(KZPreferenceStore::Main(), QStringLiteral("Graph Derivative"));
    const KZLogPen pen = stored.Pen.GetValue();
    // 1.50 points at 35.2777755 units to the point make 52.91666325. The value read back from the
    // preferences gets a wider tolerance than the live one below.
    EXPECT_NEAR(pen.width, 52.91666325, 1e-6);
    EXPECT_EQ(pen.GetLineStyle(), KZLS_DASHED);
    EXPECT_EQ(pen.colour, 0x123456u);
    EXPECT_NEAR(graph->Engine().Data.Options.Derivative.Pen.GetValue().width, 52.91666325, 1e-9);
}

TEST_F(CalculusDialogsTest, EditIntegralAddsReplacesAndDeletesTheCurrentIntegral)
{
    Answer<KZIntegralDlg>([](KZIntegralDlg &dialog) {
        // Row 1 is the y axis, so the result must be marked as against that axis and not as
        // between two functions.
        Find<QComboBox>(dialog, 20172)->setCurrentIndex(1);
        Find<QLineEdit>(dialog, 20179)->setText(QStringLiteral("0"));
        Find<QLineEdit>(dialog, 20186)->setText(QStringLiteral("2"));
        dialog.OnOK();
    });
    graph->EditIntegral();
    // A reference to the engine's list, so it follows the two later edits without being fetched
    // again.
    KZIntegralList &list = graph->Engine().Data.Integrals;
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_TRUE(list.At(0).AgainstYAxis);
    EXPECT_FALSE(list.At(0).BetweenFunctions);

    // Reopened on it, the y axis stays; a second function replaces it.
    list.Current = 0;
    Answer<KZIntegralDlg>([](KZIntegralDlg &dialog) {
        EXPECT_EQ(Find<QComboBox>(dialog, 20172)->currentIndex(), 1);
        Find<QComboBox>(dialog, 20172)->setCurrentIndex(3);
        dialog.OnOK();
    });
    graph->EditIntegral();
    // Still one integral: the edit replaced the current one. Choosing a function must also clear
    // the y axis mark, as the two exclude each other here.
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.At(0).Function2, 3);
    EXPECT_TRUE(list.At(0).BetweenFunctions);
    EXPECT_FALSE(list.At(0).AgainstYAxis);

    // Current picks the integral the dialog opens on, and the delete button removes that one.
    list.Current = 0;
    Answer<KZIntegralDlg>([](KZIntegralDlg &dialog) { Find<QPushButton>(dialog, 20050)->click(); });
    graph->EditIntegral();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(CalculusDialogsTest, EditTangentShowsThePenAndDeleteRemovesTheCurrentTangent)
{
    Answer<KZDerivativeDlg>([](KZDerivativeDlg &dialog) {
        EXPECT_EQ(Find<QComboBox>(dialog, 20139)->currentText(), QStringLiteral("0.25pt"));
        Find<QComboBox>(dialog, 20169)->setCurrentIndex(0);
        Find<QLineEdit>(dialog, 20179)->setText(QStringLiteral("pi/2"));
        Find<QComboBox>(dialog, 20139)->setCurrentText(QStringLiteral("2pt"));
        dialog.OnOK();
    });
    graph->EditTangent();
    KZDerivativeList &list = graph->Engine().Data.Derivatives;
    ASSERT_EQ(list.GetCount(), 1);
    // The typed text is kept next to its value, so the dialog can show pi/2 again while the
    // tangent is placed at 1.5707963.
    EXPECT_EQ(list.At(0).XText, QStringLiteral("pi/2"));
    EXPECT_NEAR(list.At(0).Point.x, 1.5707963, 1e-6);
    EXPECT_NEAR(list.At(0).Pen.width, 2 * kPenUnitsPerPoint, 1e-9);
    EXPECT_EQ(list.At(0).Pen.kind, KZPK_GEOMETRIC);

    Answer<KZDerivativeDlg>([](KZDerivativeDlg &dialog) {
        Find<QComboBox>(dialog, 20169)->setCurrentIndex(1);
        Find<QLineEdit>(dialog, 20179)->setText(QStringLiteral("1"));
        dialog.OnOK();
    });
    // Current is not set before this call, so a second tangent is added and the first stays.
    graph->EditTangent();
    ASSERT_EQ(list.GetCount(), 2);
    Redraw();

    // Delete takes the tangent away rather than leaving one of no function in the list.
    list.Current = 0;
    Answer<KZDerivativeDlg>([](KZDerivativeDlg &dialog) {
        // The tangent's own 2pt must show, not the 0.25pt that a new tangent starts with.
        EXPECT_EQ(Find<QComboBox>(dialog, 20139)->currentText(), QStringLiteral("2pt"));
        Find<QPushButton>(dialog, 20050)->click();
    });
    graph->EditTangent();
    ASSERT_EQ(list.GetCount(), 1);
    // The second tangent, on row 1 and so function 3, is the one left, which proves the right one
    // was removed.
    EXPECT_EQ(list.At(0).FunctionIndex, 3);
}

} // namespace

namespace {

TEST_F(CalculusDialogsTest, PropertiesOverAnIntegralOrATangentOpenItsDialog)
{
    // No second function is set, so the area lies between y = 2x and the x axis, from 1 to 4.
    KZIntegralFunction integral(graph->Engine().Data.Options.Integral);
    integral.Function1 = 3;
    integral.LowerText = QStringLiteral("1");
    integral.UpperText = QStringLiteral("4");
    graph->Engine().AddIntegral(integral, true);
    KZDerivativeFunction tangent(graph->Engine().Data.Options.Derivative);
    tangent.FunctionIndex = 0;
    tangent.XText = QStringLiteral("-2");
    graph->Engine().AddTangent(tangent, true);
    // Paints with both curves added, before the mouse has to find them.
    Redraw();

    // Inside the region under y = 2x, and on the tangent y = -4x - 4 away from the curve.
    bool integralOpened = false;
    Mode(kzCmdViewMode2);
    // At x = 3 the line is at 6, so y = 2 is inside the area, and 3 lies between the bounds.
    Hover(3, 2);
    Answer<KZIntegralDlg>([&](KZIntegralDlg &dialog) {
        // The flag turns true only if the dialog opens and shows this integral's upper bound, so a
        // dialog that stays closed fails as well.
        integralOpened = Find<QLineEdit>(dialog, 20186)->text() == QLatin1String("4");
    });
    view->OnCommand(kzCmdEditProperties);
    EXPECT_TRUE(integralOpened);

    bool tangentOpened = false;
    Mode(kzCmdViewMode3);
    // The tangent passes through -4 * -3 - 4 = 8 here, while the curve is at 9.
    Hover(-3, 8);
    Answer<KZDerivativeDlg>([&](KZDerivativeDlg &dialog) {
        tangentOpened = Find<QLineEdit>(dialog, 20179)->text() == QLatin1String("-2");
    });
    view->OnCommand(kzCmdEditProperties);
    EXPECT_TRUE(tangentOpened);
}

} // namespace
