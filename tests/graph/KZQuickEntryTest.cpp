/*
 * Drives the quick-entry dialog through its controls' numeric ids and checks what ends up in the
 * dialog's own record, the live graph and the stored preferences. A typical test adjusts graph,
 * calls Open to copy it into the dialog, types or clicks, then calls OnOK and reads the outcome
 * through Axes() or dialog.Data. Refusals are read from the messages list, and a child dialog is
 * answered by a callback that has to be queued before the click that opens it. Since the dialog
 * works on a copy, several tests also check that graph keeps its old values after OK, while Set As
 * Default has to reach it at once.
 */
#include "graph/KZQuickEntry.h"

#include "axes/KZAxesDlg.h"
#include "core/KZColourButton.h"
#include "core/KZPreferenceStore.h"
#include "core/KZValidation.h"
#include "graph/KZFunctionDlg.h"
#include "graph/KZGridDlg.h"
#include "tests/graph/DialogTestSupport.h"
#include "graph/GraphRegistration.h"
#include "platform/KZMessageBox.h"
#include "tests/common/TestSupport.h"
#include "tests/graph/GraphTestSupport.h"
#include "tests/graph/RecordingTypesetter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QImage>
#include <QTextCursor>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// The major step expected for a window end of 1000000000000000. It is compared as text, so each
// digit counts, and it is far larger than the window itself.
constexpr char kSentinelText[] = "100000000000000000000000000000000000000000";

// Keeps the dialog beside the graph it is opened on, so a test can tell a change in the dialog's
// copy from a change in the live record.
class QuickEntryTest : public ::testing::Test, public graphtest::GraphFixture, public graphtest::DialogFixture
{
protected:
    QuickEntryTest()
    {
        // Steps of 5 and 1 are also what the dialog picks for a window end of 10, so tests that
        // retype 10 expect these same steps again.
        KZOptionAxes2 &axes = graph.Options.Axes;
        axes.xMajorS.SetValue(QStringLiteral("5"));
        axes.xMinorS.SetValue(QStringLiteral("1"));
        axes.yMajorS.SetValue(QStringLiteral("5"));
        axes.yMinorS.SetValue(QStringLiteral("1"));
    }
    // A test must finish setting up graph before calling this, because the dialog receives a copy
    // and later changes to graph would not show in it.
    void Open()
    {
        dialog.Data.CopyFrom(graph);
        // Points at the live options, not at the copy in Data; the Set As Default tests read their
        // result from graph.
        dialog.GraphOptions = &graph.Options;
        dialog.Initialise();
    }
    template <class Control> Control *Find(int id) { return graphtest::Find<Control>(dialog, id); }
    void Type(int id, const QString &text) { graphtest::Type(dialog, id, text); }
    // Reads the dialog's copy. Use graph.Options.Axes to look at the live record instead.
    const KZOptionAxes2 &Axes() const { return dialog.Data.Options.Axes; }

    KZQuickEntry dialog;
};

TEST(QuickEntryLines, DefinitionsJoinAndSplit)
{
    const QString joined = KZQuickEntry::JoinFunctionLines({"y=x", "y=2x"});
    // Two definitions still fill ten slots: the missing eight become empty lines, which gives nine
    // separators between ten entries.
    EXPECT_EQ(joined.count(QStringLiteral("\r\n")), 9);
    EXPECT_TRUE(joined.startsWith(QStringLiteral("y=x\r\ny=2x\r\n\r\n")));

    const QStringList upper = KZQuickEntry::SplitFunctionLines(QStringLiteral("Y=X^2\nY=SIN(X)\ny=1"));
    ASSERT_EQ(upper.size(), 10);
    EXPECT_EQ(upper[0], QStringLiteral("y=x^2"));
    EXPECT_EQ(upper[1], QStringLiteral("y=sin(x)"));
    // Starts at 3 because slots 0 to 2 hold the three typed lines; the rest must be padded with
    // empty strings.
    for (int i = 3; i < 10; ++i)
        EXPECT_TRUE(upper[i].isEmpty()) << i;

    const QStringList twelve = KZQuickEntry::SplitFunctionLines(
        QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12"));
    ASSERT_EQ(twelve.size(), 10);
    EXPECT_EQ(twelve[8], QStringLiteral("9"));
    EXPECT_EQ(twelve[9], QStringLiteral("10\n11\n12"));
    // The joined text separates slots with \r\n while the last slot has bare \n inside it;
    // splitting must still give back the same ten entries.
    EXPECT_EQ(KZQuickEntry::SplitFunctionLines(KZQuickEntry::JoinFunctionLines(twelve)), twelve);
}

TEST_F(QuickEntryTest, NewWindowEndChoosesStepsFromItsTable)
{
    struct Case
    {
        const char *typed, *min, *major, *minor;
    };
    // Each typed end must yield its negative as the other end, plus a pair of steps. For 2pi that
    // is -2pi, pi and pi/3: two major and six minor steps from zero to the end, kept as multiples
    // of pi and not turned into decimals.
    for (const Case &c : {Case{"10", "-10", "5", "1"}, Case{"360", "-360", "180", "60"},
                          Case{"2pi", "-2pi", "pi", "pi/3"}, Case{"1", "-1", "0.5", "0.1"},
                          Case{"1000000000000000", "-1000000000000000", kSentinelText, "5000000000"}}) {
        // A new dialog for each case keeps the steps chosen for one end from carrying over into
        // the next.
        KZQuickEntry entry;
        entry.Data.CopyFrom(graph);
        entry.Initialise();
        QLineEdit *edit = entry.findChild<QLineEdit *>(QStringLiteral("20130"));
        edit->setText(QString::fromLatin1(c.typed));
        // QLineEdit emits textEdited for user typing but not for setText, so the signal is raised
        // by hand to make the dialog see an edit.
        Q_EMIT edit->textEdited(edit->text());
        entry.OnOK();
        const KZOptionAxes2 &axes = entry.Data.Options.Axes;
        EXPECT_EQ(axes.xMinShowS.GetValue(), QString::fromLatin1(c.min)) << c.typed;
        EXPECT_EQ(axes.xMajorS.GetValue(), QString::fromLatin1(c.major)) << c.typed;
        EXPECT_EQ(axes.xMinorS.GetValue(), QString::fromLatin1(c.minor)) << c.typed;
    }
}

TEST_F(QuickEntryTest, AWindowBeyondTheScrollRangeStaysInRange)
{
    graph.Options.Axes.xMinShowS.SetValue(QStringLiteral("-1"));
    // From -1 to 100000000000000 at a minor step of 1 is about 10^14 steps, far more than the int
    // range of a QScrollBar. An overflow could show up as a negative maximum or a value past the
    // end.
    graph.Options.Axes.xMaxShowS.SetValue(QStringLiteral("100000000000000"));
    // Equal ends give a span of 0. Typing 8 as the top must then give -8 as the bottom, with
    // nothing taken over from the old 5.
    graph.Options.Axes.yMinShowS.SetValue(QStringLiteral("5"));
    graph.Options.Axes.yMaxShowS.SetValue(QStringLiteral("5"));
    Open();
    QScrollBar *x = Find<QScrollBar>(20134);
    EXPECT_EQ(x->minimum(), 0);
    EXPECT_GT(x->maximum(), 0);
    EXPECT_LE(x->value(), x->maximum());
    // A window of no height keeps the centred origin.
    Type(20128, QStringLiteral("8"));
    dialog.OnOK();
    EXPECT_EQ(Axes().yMinShowS.GetValue(), QStringLiteral("-8"));
}

TEST_F(QuickEntryTest, PanningMovesBothEndsByExactSteps)
{
    graph.Options.Axes.xMinShowS.SetValue(QStringLiteral("-pi"));
    graph.Options.Axes.xMaxShowS.SetValue(QStringLiteral("pi"));
    graph.Options.Axes.xMinorS.SetValue(QStringLiteral("pi/6"));
    graph.Options.Axes.xMajorS.SetValue(QStringLiteral("pi/2"));
    Open();
    QScrollBar *x = Find<QScrollBar>(20134);
    // The span of 2pi divided by the minor step pi/6 gives 12 positions, and zero lies 6 steps
    // from the left end.
    EXPECT_EQ(x->maximum(), 12);
    EXPECT_EQ(x->value(), 6);
    // The value counts minor steps from the left end to zero, so 7 puts the ends at -7pi/6 and
    // 5pi/6: the origin moves right while both ends go down by pi/6.
    x->setValue(7); // one step right
    EXPECT_EQ(Find<QLineEdit>(20130)->text(), QStringLiteral("5pi/6"));
    QScrollBar *y = Find<QScrollBar>(20132);
    // On the vertical bar a higher value raises the window: two steps of 1 take the ends from -10
    // and 10 to -8 and 12.
    y->setValue(y->value() + 2);
    EXPECT_EQ(Find<QLineEdit>(20128)->text(), QStringLiteral("12"));
    dialog.OnOK();
    EXPECT_EQ(Axes().xMinShowS.GetValue(), QStringLiteral("-7pi/6"));
    EXPECT_EQ(Axes().yMinShowS.GetValue(), QStringLiteral("-8"));
}

TEST_F(QuickEntryTest, CentringButtonsCentreTheirWindowOnZero)
{
    graph.Options.Axes.xMinShowS.SetValue(QStringLiteral("0"));
    graph.Options.Axes.xMaxShowS.SetValue(QStringLiteral("20"));
    graph.Options.Axes.yMinShowS.SetValue(QStringLiteral("2"));
    graph.Options.Axes.yMaxShowS.SetValue(QStringLiteral("5"));
    Open();
    // Centring keeps the span and halves it around zero: 0 to 20 becomes -10 to 10, and 2 to 5, a
    // span of 3, becomes -1.5 to 1.5.
    Find<QPushButton>(20141)->click();
    Find<QPushButton>(20144)->click();
    EXPECT_EQ(Find<QLineEdit>(20130)->text(), QStringLiteral("10"));
    EXPECT_EQ(Find<QLineEdit>(20128)->text(), QStringLiteral("1.5"));
    dialog.OnOK();
    EXPECT_EQ(Axes().xMinShowS.GetValue(), QStringLiteral("-10"));
    EXPECT_EQ(Axes().yMinShowS.GetValue(), QStringLiteral("-1.5"));
}

TEST_F(QuickEntryTest, ShadingAndAutoScaleEnableTheirControls)
{
    // Both options are set before Open, so the first checks cover the enabled states the dialog
    // starts with, before a control is touched.
    graph.Options.AutoScale.SetValue(true);
    graph.Options.FROnly.SetValue(false);
    Open();
    for (int id : {20130, 20128, 20134, 20132})
        EXPECT_FALSE(Find<QWidget>(id)->isEnabled()) << id;
    EXPECT_FALSE(Find<QWidget>(20147)->isEnabled());
    EXPECT_FALSE(Find<QWidget>(20044)->isEnabled());
    Find<QRadioButton>(20115)->setChecked(true);
    EXPECT_TRUE(Find<QWidget>(20147)->isEnabled());
    EXPECT_TRUE(Find<QWidget>(20044)->isEnabled());
    // Turning automatic scaling off must release the window ends again without reopening the
    // dialog.
    Find<QCheckBox>(20085)->setChecked(false);
    EXPECT_TRUE(Find<QWidget>(20130)->isEnabled());
}

TEST_F(QuickEntryTest, ExpanderStartsCollapsed)
{
    Open();
    // isVisible is false for children of a window that was not shown, so without this the
    // collapsed check would pass for the wrong reason.
    dialog.show();
    auto *more = Find<QPushButton>(20155);
    EXPECT_EQ(more->text(), QStringLiteral("More >>"));
    EXPECT_FALSE(Find<QWidget>(20115)->isVisible());
    EXPECT_TRUE(Find<QWidget>(20208)->isVisible()); // OK, Cancel and Set As Default stay
    more->click();
    EXPECT_EQ(more->text(), QStringLiteral("<< Less"));
    EXPECT_TRUE(Find<QWidget>(20115)->isVisible());
}

TEST_F(QuickEntryTest, OkStoresEveryField)
{
    Define(0, QStringLiteral("y=x"));
    graph.Options.Axes.AngleSystem.SetValue(99);
    Open();
    // The editor returns plain \n breaks, unlike the \r\n that JoinFunctionLines writes.
    EXPECT_TRUE(Find<QPlainTextEdit>(20030)->toPlainText().startsWith(QStringLiteral("y=x\n\n")));
    EXPECT_EQ(Find<QComboBox>(20049)->currentIndex(), 1); // out of range: the middle
    // The blank middle line keeps its slot: y=3 must land in Functions[2] and Functions[1] stays
    // empty, while the capitals are lowered.
    Find<QPlainTextEdit>(20030)->setPlainText(QStringLiteral("Y=X^2\n\ny=3"));
    Find<QComboBox>(20049)->setCurrentIndex(0);
    Find<QCheckBox>(20081)->setChecked(!graph.Options.Axes.ShowGrid.GetValue());
    Type(20063, QStringLiteral("time"));
    // Forty characters are typed to pass the length limit; the stored label must be cut to 35.
    Type(20060, QString(40, QLatin1Char('d')));
    Find<QRadioButton>(20115)->setChecked(true);
    Find<QCheckBox>(20044)->setChecked(true);
    Find<KZColourButton>(20147)->SetColour(0x123456);
    // Cleared here so that the 2 checked at the end can only come from OnOK and not from filling
    // or editing the controls.
    dialog.Data.RecalcPending = 0;
    dialog.OnOK();
    EXPECT_TRUE(messages.empty());
    const KZGraphData3 &data = dialog.Data;
    EXPECT_EQ(data.Functions[0].data.definitionText, QStringLiteral("y=x^2"));
    EXPECT_EQ(data.Functions[1].data.definitionText, QString());
    EXPECT_EQ(data.Functions[2].data.definitionText, QStringLiteral("y=3"));
    EXPECT_EQ(Axes().AngleSystem.GetValue(), 0);
    // Compares with the live record, which OK must leave alone; had OK written there too, both
    // sides would agree and this would fail.
    EXPECT_EQ(Axes().ShowGrid.GetValue(), !graph.Options.Axes.ShowGrid.GetValue());
    EXPECT_EQ(Axes().xNotate.GetValue(), QStringLiteral("time"));
    EXPECT_EQ(Axes().yNotate.GetValue(), QString(35, QLatin1Char('d')));
    EXPECT_TRUE(data.Options.FROnly.GetValue());
    EXPECT_TRUE(data.Options.FRSolid.GetValue());
    EXPECT_EQ(data.Options.FRBrush.GetValue().kind, 0);
    EXPECT_EQ(data.Options.FRBrush.GetValue().style, 1);
    // One colour button feeds two fields: the brush colour and the separate pixel colour must both
    // follow it.
    EXPECT_EQ(data.Options.FRBrush.GetValue().colour, KZColorRef(0x123456));
    EXPECT_EQ(data.Options.FRPixel.GetValue(), KZColorRef(0x123456));
    EXPECT_EQ(data.RecalcPending, 2);
}

TEST_F(QuickEntryTest, BadInputIsRefusedAndNothingStored)
{
    Open();
    Find<QPlainTextEdit>(20030)->setPlainText(QStringLiteral("y=x\ny=zork(x)"));
    dialog.OnOK();
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().contains(QStringLiteral("Function 2"))) << messages.back().toStdString();
    // The first line is valid, but it must not be stored when the second is refused: OK takes all
    // the definitions or none.
    EXPECT_TRUE(dialog.Data.Functions[0].data.definitionText.isEmpty());

    messages.clear();
    Find<QPlainTextEdit>(20030)->setPlainText(QStringLiteral("y=x"));
    // Division by zero is well formed as an expression but has no numeric value, so it must be
    // refused like plain text.
    Type(20130, QStringLiteral("5/0"));
    dialog.OnOK();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("x Max: ") + EnterNumberMessage());
    EXPECT_EQ(Axes().xMaxShowS.GetValue(), QStringLiteral("10"));
}

TEST_F(QuickEntryTest, SetAsDefaultWritesTheLiveOptionsAtOnce)
{
    Open();
    Type(20063, QStringLiteral("t"));
    Find<QRadioButton>(20115)->setChecked(true);
    Type(20130, QStringLiteral("50"));
    Find<QPushButton>(20208)->click();
    EXPECT_EQ(graph.Options.Axes.xNotate.GetValue(), QStringLiteral("t"));
    EXPECT_TRUE(graph.Options.FROnly.GetValue());
    // The typed window end of 50 is left out of the defaults: the label and the shading are
    // written through, the window stays at 10.
    EXPECT_EQ(graph.Options.Axes.xMaxShowS.GetValue(), QStringLiteral("10"));
    // A fresh record read from the store shows that the defaults were saved there and not merely
    // changed in memory.
    KZOptionGraph3 reread;
    reread.SetupOptions();
    reread.ReadFromPreferences(KZPreferenceStore::Main(), QStringLiteral("Graph"));
    EXPECT_EQ(reread.Axes.xNotate.GetValue(), QStringLiteral("t"));
    EXPECT_TRUE(reread.FROnly.GetValue());
    // Cancelling afterwards must not take the defaults back.
    dialog.reject();
    EXPECT_EQ(graph.Options.Axes.xNotate.GetValue(), QStringLiteral("t"));
}

TEST_F(QuickEntryTest, PreviewFollowsTheCaretLineWithoutTyping)
{
    // Installs itself as the typesetter on construction and resets it on destruction, so it has to
    // exist before the preview is painted.
    graphtest::RecordingTypesetter typesetter;
    Open();
    Find<QPlainTextEdit>(20030)->setPlainText(QStringLiteral("y=1\ny=x^2+2x+1\ny=3"));
    QWidget *preview = Find<QWidget>(20220);
    // Grabbing the widget paints it at once, which fills typesetter.drawn without waiting for a
    // paint event.
    preview->grab();
    EXPECT_EQ(typesetter.drawn, QStringLiteral("y=1"));

    QPlainTextEdit *functions = Find<QPlainTextEdit>(20030);
    // textCursor returns a copy, so moving it has no effect on the editor until setTextCursor puts
    // it back.
    QTextCursor cursor = functions->textCursor();
    cursor.movePosition(QTextCursor::Down);
    functions->setTextCursor(cursor);
    QElapsedTimer clock;
    clock.start();
    // Keeps the event loop running for 150 ms so that a delayed refresh can happen. One
    // processEvents call would not do, as it may return as soon as no events are pending.
    while (clock.elapsed() < 150)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    preview->grab();
    EXPECT_EQ(typesetter.drawn, QStringLiteral("y=x^2+2x+1"));
    // Fitted to the box, never above the largest size.
    EXPECT_GT(typesetter.size, 0);
    // The recorder measures text as its length times size / 10, so this ten-character definition
    // at size 700 would be 700 wide and 70 high.
    EXPECT_LE(typesetter.size, 700);
    // In hundredths of a millimetre the box is far wider than its width in pixels.
    EXPECT_GT(typesetter.size, preview->height() / 10 + 1);
}

TEST_F(QuickEntryTest, WindowTextsThatAreNotNumbersAreRefused)
{
    // A word, an empty text, a division by zero and digits split by a space: four ways for the
    // text to have no value.
    for (const char *typed : {"ten", "", "5/0", "1 0"}) {
        messages.clear();
        KZQuickEntry entry;
        entry.Data.CopyFrom(graph);
        entry.Initialise();
        graphtest::Type(entry, 20130, QString::fromLatin1(typed));
        // A reference into the entry's data, so the checks after the second OnOK see the newly
        // stored values.
        const KZOptionAxes2 &axes = entry.Data.Options.Axes;
        entry.OnOK();
        ASSERT_EQ(messages.size(), 1u) << typed;
        EXPECT_EQ(messages[0], QStringLiteral("x Max: ") + EnterNumberMessage());
        EXPECT_EQ(axes.xMaxShowS.GetValue(), QStringLiteral("10")) << typed;
        // The typing changed nothing either: a good end brings back the steps of before.
        graphtest::Type(entry, 20130, QStringLiteral("10"));
        entry.OnOK();
        EXPECT_EQ(axes.xMinShowS.GetValue(), QStringLiteral("-10")) << typed;
        EXPECT_EQ(axes.xMinorS.GetValue(), QStringLiteral("1")) << typed;
    }
}

TEST_F(QuickEntryTest, WindowTextsTakeTheDocumentsConstants)
{
    KZSubstitutionValues constants;
    constants.count = 1;
    constants.names[0] = QStringLiteral("a");
    constants.values[0] = 5;
    dialog.Constants = constants;
    Open();
    // With a = 5 this is worth 10. The typed end is stored as written, 2a, while the opposite end
    // is worked out as the number -10.
    Type(20130, QStringLiteral("2a")); // 10: the steps of a window of 20
    Type(20128, QStringLiteral("2b")); // no such constant in the document
    dialog.OnOK();
    // Just one message: the x end was accepted, and only the unknown constant in the y end is
    // refused.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("y Max: ") + EnterNumberMessage());
    Type(20128, QStringLiteral("a"));
    dialog.OnOK();
    EXPECT_EQ(Axes().xMaxShowS.GetValue(), QStringLiteral("2a"));
    EXPECT_EQ(Axes().xMinShowS.GetValue(), QStringLiteral("-10"));
    EXPECT_EQ(Axes().xMajorS.GetValue(), QStringLiteral("5"));
    EXPECT_EQ(Axes().xMinorS.GetValue(), QStringLiteral("1"));
    EXPECT_EQ(Axes().yMinShowS.GetValue(), QStringLiteral("-5"));
}

TEST_F(QuickEntryTest, FunctionsButtonEditsTheTypedDefinitionsFromTheFirst)
{
    Define(0, QStringLiteral("y=1"));
    Open();
    Find<QPlainTextEdit>(20030)->setPlainText(QStringLiteral("y=x\ny=2x"));
    graphtest::Answer<KZFunctionDlg>([](KZFunctionDlg &functions) {
        // FunctionNumber counts from 1, whereas Data.Functions is indexed from 0.
        EXPECT_EQ(functions.FunctionNumber, 1);
        EXPECT_EQ(graphtest::Find<QLineEdit>(functions, 20086)->text(), QStringLiteral("y=x"));
        graphtest::Find<QLineEdit>(functions, 20086)->setText(QStringLiteral("y=5x"));
        functions.OnOK();
    });
    Find<QPushButton>(20035)->click();
    EXPECT_TRUE(Find<QPlainTextEdit>(20030)->toPlainText().startsWith(QStringLiteral("y=5x\ny=2x\n")));
    EXPECT_EQ(Find<QPlainTextEdit>(20030)->textCursor().position(), 0);

    // The text is changed but OnOK is not called, so y=7 must be dropped and y=5x from the first
    // round must survive.
    graphtest::Answer<KZFunctionDlg>([](KZFunctionDlg &functions) {
        graphtest::Find<QLineEdit>(functions, 20086)->setText(QStringLiteral("y=7"));
    });
    Find<QPushButton>(20035)->click();
    dialog.OnOK();
    EXPECT_EQ(dialog.Data.Functions[0].data.definitionText, QStringLiteral("y=5x"));
    EXPECT_EQ(dialog.Data.Functions[1].data.definitionText, QStringLiteral("y=2x"));
}

TEST_F(QuickEntryTest, GridButtonReplacesTheAxesOnOkOnly)
{
    graph.Options.Axes.ShowGridDots.SetValue(false);
    Open();
    // Clicks the option without OnOK, so the choice must be discarded; the next callback checks
    // that the grid dialog opens with the old value again.
    graphtest::Answer<KZGridDlg>([](KZGridDlg &grid) { graphtest::Find<QRadioButton>(grid, 20112)->click(); });
    Find<QPushButton>(20054)->click();
    EXPECT_FALSE(Axes().ShowGridDots.GetValue());
    graphtest::Answer<KZGridDlg>([](KZGridDlg &grid) {
        EXPECT_FALSE(grid.Axes.ShowGridDots.GetValue());
        graphtest::Find<QRadioButton>(grid, 20112)->click();
        grid.OnOK();
    });
    Find<QPushButton>(20054)->click();
    dialog.OnOK();
    EXPECT_TRUE(Axes().ShowGridDots.GetValue());
    EXPECT_FALSE(graph.Options.Axes.ShowGridDots.GetValue());
}

// Answers the Axes Properties dialog that the "&Axes" button opens.
void AnswerAxes(const std::function<void(KZAxesDlg &)> &action)
{
    // The action is captured by value because it runs after AnswerAxes has returned. Whatever a
    // caller's lambda captures by reference must still be alive when the dialog opens.
    kztest::AnswerNextDialog([action](QWidget &shown) {
        auto *axes = qobject_cast<KZAxesDlg *>(&shown);
        // ASSERT_NE returns from this lambda alone: a dialog of another type fails the test and
        // the action is skipped.
        ASSERT_NE(axes, nullptr);
        action(*axes);
    });
}

void SetText(KZAxesDlg &axes, int id, const char *text)
{
    axes.findChild<QLineEdit *>(QString::number(id))->setText(QLatin1String(text));
}

TEST_F(QuickEntryTest, AxesEditsTheWindowAsTypedAndOkBringsItBack)
{
    Open();
    Type(20130, QStringLiteral("360"));
    QString shownMax, shownMin;
    // The 360 typed before has not been confirmed by OK, yet the Axes dialog must already show it
    // along with its derived -360. Both texts are copied out here to be checked after the dialog
    // closes.
    AnswerAxes([&](KZAxesDlg &axes) {
        shownMax = axes.findChild<QLineEdit *>(QStringLiteral("20069"))->text();
        shownMin = axes.findChild<QLineEdit *>(QStringLiteral("20071"))->text();
        SetText(axes, 20092, "4");
        SetText(axes, 20097, "-2");
        axes.findChild<QCheckBox *>(QStringLiteral("20110"))->setChecked(false);
        axes.OnOK();
    });
    Find<QPushButton>(20038)->click();
    EXPECT_EQ(shownMax, QStringLiteral("360"));
    EXPECT_EQ(shownMin, QStringLiteral("-360"));
    EXPECT_EQ(Find<QLineEdit>(20128)->text(), QStringLiteral("4"));
    EXPECT_EQ(Axes().yMinShowS.GetValue(), QStringLiteral("-2"));
    EXPECT_FALSE(Axes().ShowyScale.GetValue());
    // Already 2 when the Axes dialog is accepted, before OK is given in the quick entry itself.
    EXPECT_EQ(dialog.Data.RecalcPending, 2);
    dialog.OnOK();
    EXPECT_EQ(Axes().yMaxShowS.GetValue(), QStringLiteral("4"));
    EXPECT_EQ(Axes().xMaxShowS.GetValue(), QStringLiteral("360"));
    EXPECT_TRUE(graph.Options.Axes.ShowyScale.GetValue()); // the live record waits for OK

    // Cancelled, the Axes dialog changes nothing.
    KZQuickEntry second;
    second.Data.CopyFrom(graph);
    second.Initialise();
    AnswerAxes([](KZAxesDlg &axes) {
        SetText(axes, 20092, "99");
        axes.reject();
    });
    second.OnAxes();
    EXPECT_EQ(second.findChild<QLineEdit *>(QStringLiteral("20128"))->text(), QStringLiteral("10"));
}

TEST_F(QuickEntryTest, AxesSetAsDefaultReachesTheLiveRecordEvenWhenCancelled)
{
    Open();
    AnswerAxes([](KZAxesDlg &axes) {
        SetText(axes, 20071, "-4");
        // Presses the default button and then rejects both dialogs, so the -4 found later can only
        // have come through the default path.
        axes.findChild<QPushButton *>(QStringLiteral("20061"))->click();
        axes.reject();
    });
    dialog.OnAxes();
    dialog.reject();
    EXPECT_EQ(graph.Options.Axes.xMinShowS.GetValue(), QStringLiteral("-4"));
    KZOptionGraph3 reread;
    reread.ReadFromPreferences(KZPreferenceStore::Main(), QStringLiteral("Graph"));
    EXPECT_EQ(reread.Axes.xMinShowS.GetValue(), QStringLiteral("-4"));
}

// The column of the preview with the most ink: where its vertical axis stands.
int AxisColumn(QWidget *preview)
{
    const QImage image = preview->grab().toImage();
    int best = -1, bestInk = 0;
    for (int x = 0; x < image.width(); ++x) {
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        if (ink > bestInk) {
            bestInk = ink;
            best = x;
        }
    }
    return best;
}

TEST_F(QuickEntryTest, AxesPreviewShowsTheWindowAsTyped)
{
    Open();
    QWidget *preview = Find<QWidget>(20218);
    // A fixed width of 140 puts the middle at column 70; the tolerance of 12 leaves room for
    // margins around the plot.
    preview->resize(140, 140);
    const int centred = AxisColumn(preview);
    EXPECT_NEAR(centred, 70, 12);
    Find<QScrollBar>(20134)->setValue(0); // x = 0 at the left end of the window
    const int left = AxisColumn(preview);
    EXPECT_GE(left, 0);
    EXPECT_LT(left, 30);
}

} // namespace
