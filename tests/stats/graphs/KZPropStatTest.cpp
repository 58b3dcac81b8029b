/*
 * Drives the statistics properties dialog and its data generators through their widgets, which are
 * looked up by control number, and checks what reaches the options, the columns and the preference
 * store. The fixture owns one KZStatData, and Open puts a dialog on that same object, so tests
 * change options before or after opening and read results straight from the data. A generator
 * dialog is handled by a callback that Answer must receive before the click that opens it. Locale,
 * message handler and preference store are shared by the whole process, so the fixture sets them
 * up and resets them around each test.
 */
#include "core/CoreRegistration.h"
#include "core/KZPreferenceStore.h"
#include "document/DocumentRegistration.h"
#include "figures/geometry/GeometryRegistration.h"
#include "model/GADFactory.h"
#include "model/GADFigureKind.h"
#include "model/KZModelSettings.h"
#include "model/KZPropertyEditors.h"
#include "model/ModelRegistration.h"
#include "platform/KZLocale.h"
#include "platform/KZMessageBox.h"
#include "stats/data/KZDataGenerators.h"
#include "stats/data/KZEditGrid.h"
#include "stats/data/KZGeneratorFields.h"
#include "stats/data/KZRandomPages.h"
#include "stats/data/KZStatData.h"
#include "stats/data/KZStatEvaluate.h"
#include "stats/data/StatDataRegistration.h"
#include "stats/graphs/KZFigStat.h"
#include "stats/graphs/KZPropStat.h"
#include "stats/graphs/StatGraphRegistration.h"
#include "tests/common/DialogAnswers.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QRegularExpression>

#include <functional>
#include <memory>

namespace {

// Zero-based column numbers by letter. In the options 26 stands for "Row" and -1 for "None", so Z
// is the last real column.
constexpr int A = 0, B = 1, C = 2, Z = 25;

using kztest::Answer;
using kztest::Find;

// Picks an entry as a user would. Qt emits activated only for a user's choice, not for
// setCurrentIndex, so the signal is sent by hand for handlers that listen to it.
void Choose(QComboBox *list, const QString &text)
{
    const int entry = list->findText(text);
    // A fatal assertion leaves only this helper, not the calling test: with an unknown text the
    // test runs on with the option unchanged.
    ASSERT_GE(entry, 0) << text.toStdString();
    list->setCurrentIndex(entry);
    Q_EMIT list->activated(entry);
}

class KZPropStatTest : public ::testing::Test
{
protected:
    // Runs after the members are built, so the scoped home directory is already in place when the
    // preferences are registered.
    KZPropStatTest()
    {
        SetDecimal(u'.');
        // Collects the message texts and answers OK at once, so an error report can be counted and
        // does not wait for a user.
        KZMessageBox::SetHandlerForTesting([this](const QString &text, const QString &, int) {
            messages << text;
            return kzIDOK;
        });
        // Starts from an empty store, so values saved by an earlier test cannot leak in. Both
        // groups must be registered before CloseRegistration.
        KZPreferenceStore::ResetMainForTesting();
        RegisterCurrentPreferences(KZPreferenceStore::Main());
        RegisterStatDataPreferences(KZPreferenceStore::Main());
        KZPreferenceStore::Main().CloseRegistration();
    }
    ~KZPropStatTest() override
    {
        // The handler holds a pointer to this fixture and must be gone before the fixture is.
        KZMessageBox::ResetForTesting();
        KZLocale::ResetForTesting();
        KZPreferenceStore::ResetMainForTesting();
    }

    // Replaces the locale of the whole process; formulas written afterwards follow it, including
    // the separator between arguments.
    static void SetDecimal(QChar decimal) { KZLocale::SetForTesting(KZLocale(decimal, true, 44)); }

    // The dialog on the data set, opened as it is before it is shown.
    KZPropStat &Open()
    {
        // Destroys the dialog of an earlier call, so references obtained from that one are dead.
        // The dialog gets a plain pointer to the data, which the fixture goes on owning, and needs
        // it before Initialise.
        dialog = std::make_unique<KZPropStat>();
        dialog->SetData(data.get());
        dialog->Initialise();
        return *dialog;
    }

    // Member order matters: the dialog is declared after the data it points to, so it is destroyed
    // first, and the home directory outlives both.
    kztest::ScopedConfigHome home;
    std::unique_ptr<KZStatData> data = std::make_unique<KZStatData>();
    std::unique_ptr<KZPropStat> dialog;
    QStringList messages;
};

TEST_F(KZPropStatTest, OpeningShowsTheOptions)
{
    // Set before Open, because the lists take their entries from the options when the dialog is
    // initialised.
    KZOptionStat2 &options = data->Options();
    options.PaneRegType = 3;
    options.PaneOneVar = false;
    options.PaneCol2 = 26;
    options.GraphType = 5;
    options.SeriesColumns[0] = C;
    options.SeriesColumns[1] = -1;
    options.SeriesColumns[2] = 26;
    KZPropStat &d = Open();

    EXPECT_EQ(Find<QComboBox>(d, 1121)->currentText(), QStringLiteral("Power Regression"));
    EXPECT_EQ(Find<QComboBox>(d, 1118)->currentText(), QStringLiteral("Row"));
    EXPECT_EQ(Find<QComboBox>(d, 1057)->currentText(), QStringLiteral("Scatter Graph"));
    EXPECT_EQ(Find<QComboBox>(d, 1055)->currentText(), QStringLiteral("C"));
    EXPECT_EQ(Find<QComboBox>(d, 1056)->currentText(), QStringLiteral("None"));
    EXPECT_EQ(Find<QComboBox>(d, 1058)->currentText(), QStringLiteral("Row"));
    EXPECT_EQ(Find<QComboBox>(d, 1123)->count(), 9);
    QComboBox *kinds = Find<QComboBox>(d, 1057);
    ASSERT_EQ(kinds->count(), 14);
    EXPECT_EQ(kinds->itemText(0), QStringLiteral("Bar Graph"));
    EXPECT_EQ(kinds->itemText(13), QStringLiteral("Triangular Graph"));

    // Tab 0 is the one-variable pane and tab 1 the two-variable pane, so PaneOneVar = false
    // selects tab 1 and swaps the groups of controls below it.
    EXPECT_EQ(Find<QTabBar>(d, 1115)->currentIndex(), 1);
    // isHidden looks at the widget's own flag. isVisible would be false for all of them here,
    // since the dialog is never shown.
    for (int id : {1116, 1119, 1120, 1126})
        EXPECT_FALSE(Find<QWidget>(d, id)->isHidden()) << id;
    for (int id : {1122, 1124, 1128, 1123})
        EXPECT_TRUE(Find<QWidget>(d, id)->isHidden()) << id;
    EXPECT_TRUE(Find<QTextEdit>(d, 1129)->isReadOnly());
    EXPECT_TRUE(Find<QPushButton>(d, 1068)->isEnabled());
    EXPECT_EQ(d.Grid()->objectName(), QStringLiteral("1109"));
    EXPECT_EQ(d.Grid()->Data(), data.get());

    // A graph type without a name selects no kind.
    data->Options().GraphType = 13;
    // Open replaces the dialog, so d must not be used from here on.
    EXPECT_EQ(Find<QComboBox>(Open(), 1057)->currentIndex(), -1);
}

// Each choice must reach the options at once, without OK. The list entries and the stored numbers
// are checked as pairs, since the numbers are what gets saved.
TEST_F(KZPropStatTest, TheListsWriteTheOptions)
{
    KZPropStat &d = Open();
    KZOptionStat2 &options = data->Options();
    Choose(Find<QComboBox>(d, 1056), QStringLiteral("None"));
    EXPECT_EQ(options.SeriesColumns[1], -1);
    Choose(Find<QComboBox>(d, 1055), QStringLiteral("Row"));
    EXPECT_EQ(options.SeriesColumns[0], 26);
    Choose(Find<QComboBox>(d, 1058), QStringLiteral("D"));
    EXPECT_EQ(options.SeriesColumns[2], 3);
    Choose(Find<QComboBox>(d, 1057), QStringLiteral("Histogram"));
    EXPECT_EQ(options.GraphType, 8);
    Choose(Find<QComboBox>(d, 1121), QStringLiteral("Median Line"));
    EXPECT_EQ(options.PaneRegType, 6);
    Choose(Find<QComboBox>(d, 1121), QStringLiteral("Reciprocal Regression"));
    EXPECT_EQ(options.PaneRegType, 7);
    Choose(Find<QComboBox>(d, 1128), QStringLiteral("E"));
    EXPECT_EQ(options.PaneOVCol, 4);
    Choose(Find<QComboBox>(d, 1123), QStringLiteral("Stanines"));
    EXPECT_EQ(options.PaneOVType, 5);
    Choose(Find<QComboBox>(d, 1117), QStringLiteral("Row"));
    EXPECT_EQ(options.PaneCol1, 26);
    Choose(Find<QComboBox>(d, 1118), QStringLiteral("Z"));
    EXPECT_EQ(options.PaneCol2, 25);

    // The series columns colour the grid's type row at once.
    options.BrushSets[3][2].colour = 0x0000FF00;
    // The first two series are on Row and None by now, so B takes its colour from the third, index
    // 2. Pure green reads the same in either byte order: 0x0000FF00 gives (0, 255, 0).
    Choose(Find<QComboBox>(d, 1058), QStringLiteral("B"));
    EXPECT_EQ(d.Grid()->TypeRowBackground(B), QColor(0, 255, 0));

    Find<QTabBar>(d, 1115)->setCurrentIndex(1);
    EXPECT_FALSE(options.PaneOneVar);
    EXPECT_TRUE(Find<QWidget>(d, 1128)->isHidden());
    EXPECT_FALSE(Find<QWidget>(d, 1126)->isHidden());
    Find<QTabBar>(d, 1115)->setCurrentIndex(0);
    EXPECT_TRUE(options.PaneOneVar);
}

TEST_F(KZPropStatTest, SwapColumnsExchangesThePairsOfSeries)
{
    KZOptionStat2 &options = data->Options();
    // Clears the default series, so that only the three set below take part.
    options.SeriesColumns.fill(-1);
    options.SeriesColumns[0] = A;
    options.SeriesColumns[1] = B;
    options.SeriesColumns[2] = C;
    options.PaneCol1 = 0;
    options.PaneCol2 = 4;
    KZPropStat &d = Open();
    // Series are exchanged in pairs, 0 with 1 and 2 with 3. A and B change places, but C stays
    // first in its pair because a swap would put None before it. The two pane columns are
    // exchanged as well, 0 and 4 becoming 4 and 0.
    Find<QPushButton>(d, 1126)->click();
    EXPECT_EQ(options.SeriesColumns[0], B);
    EXPECT_EQ(options.SeriesColumns[1], A);
    EXPECT_EQ(options.SeriesColumns[2], C); // its partner is none
    EXPECT_EQ(options.SeriesColumns[3], -1);
    EXPECT_EQ(options.PaneCol1, 4);
    EXPECT_EQ(options.PaneCol2, 0);
    EXPECT_EQ(Find<QComboBox>(d, 1117)->currentText(), QStringLiteral("E"));
}

TEST_F(KZPropStatTest, SetDefaultWritesThePreferencesAndStaysOpen)
{
    KZPropStat &d = Open();
    d.show();
    // Changed after opening, so the saved 8 shows that the button reads the options at the click
    // and not as they were when the dialog opened.
    data->Options().GraphType = 8;
    Find<QPushButton>(d, 2)->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(KZPreferenceStore::Main().GetInt(QStringLiteral("StatGeneral"),
                                               QStringLiteral("GraphType")),
              8);
    // The file is on disk right after the click, below the scoped home, so the user's own settings
    // are not touched.
    EXPECT_TRUE(QFile::exists(home.path() + QStringLiteral("/Orvanta/kzp3.ini")));
}

TEST_F(KZPropStatTest, EscapeAndTheCloseBoxEndAsOkWithoutWritingDefaults)
{
    // The formula gives 12 while the cell is set to 99 in each round, so finding 12 at the end
    // proves that the column was recalculated.
    data->Column(A).SetColumnType(kzColumnFormula);
    data->Column(A).SetFormula(QStringLiteral("3*4"));
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "close box");
        data->Column(A).SetCell(0, 99, 1);
        KZPropStat &d = Open();
        // A value the store does not hold: if closing saved the defaults, the 9 would show up
        // there and the file would exist.
        data->Options().GraphType = 9;
        d.show();
        if (escape)
            kztest::Press(d.Grid(), Qt::Key_Escape, QStringLiteral("\x1b"));
        else
            d.close();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(data->Column(A).Cell(0).value, 12);
        EXPECT_NE(KZPreferenceStore::Main().GetInt(QStringLiteral("StatGeneral"),
                                                   QStringLiteral("GraphType")),
                  9);
        EXPECT_FALSE(QFile::exists(home.path() + QStringLiteral("/Orvanta/kzp3.ini")));
    }
}

TEST_F(KZPropStatTest, TheEditMenuWorksOnTheGrid)
{
    KZPropStat &d = Open();
    KZEditGrid *grid = d.Grid();
    // Tabs part columns and line breaks part rows: A gets 1 and 3, B gets 2 and 4.
    grid->PasteText(0, A, QStringLiteral("1\t2\n3\t4"));
    grid->setCurrentIndex(grid->model()->index(0, A));
    // Must follow setCurrentIndex, which reduces the selection to the one current cell.
    grid->selectionModel()->select(
        QItemSelection(grid->model()->index(0, A), grid->model()->index(1, B)),
        QItemSelectionModel::ClearAndSelect);
    const auto trigger = [&d](int id) { Find<QAction>(d, id)->trigger(); };
    trigger(KZPropStat::kCopyAsRowsCommand);
    // Copying as rows transposes the block: column A becomes the first line, "1 3", and column B
    // the second, "2 4".
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1\t3\n2\t4"));
    trigger(KZPropStat::kCutCommand);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1\t2\n3\t4"));
    EXPECT_EQ(data->Column(B).Cell(1).value, kEmptyValue);
    // Pasting starts at the current cell. With the 2 by 2 block placed at row 5 of C, its last
    // value, 4, lands at row 6 of column 3.
    grid->setCurrentIndex(grid->model()->index(5, C));
    trigger(KZPropStat::kPasteCommand);
    EXPECT_EQ(data->Column(3).Cell(6).value, 4);
    EXPECT_EQ(Find<QAction>(d, KZPropStat::kCopyCommand)->shortcut(),
              QKeySequence(QKeySequence::Copy));
}

TEST_F(KZPropStatTest, ColumnNamesGiveIndices)
{
    // Letters count from A in either case. The edge cases are the neighbours of the alphabet in
    // ASCII: "@" comes just before A and gives none, "[" comes just after Z and gives 26 like Row,
    // and the backslash after that gives none again.
    const std::pair<const char *, int> cases[] = {
        {"A", 0}, {"z", 25}, {"Row", 26}, {"none", -1}, {"@", -1}, {"[", 26}, {"\\", -1}, {"", -1}};
    for (const auto &[name, index] : cases)
        EXPECT_EQ(KZPropStat::ColumnIndexFromName(QString::fromLatin1(name)), index) << name;
}

// One page of the random sheet with the formula its default fields give. Where the comma is the
// decimal sign, arguments are parted by semicolons, or "0,5" would read as two arguments.
struct FormulaCase
{
    int page;
    const char *point; // in a "." locale
    const char *comma; // in a "," locale
};

TEST_F(KZPropStatTest, EachRandomPageWritesItsFormulaInTheLocale)
{
    const FormulaCase cases[] = {
        {0, "randbetween(1,10,50)", "randbetween(1;10;50)"},
        {1, "rand(50)", "rand(50)"},
        {2, "randnormal(50,10,50)", "randnormal(50;10;50)"},
        {3, "randbernoulli(0.5,50)", "randbernoulli(0,5;50)"},
        {4, "randbinomial(10,0.5,50)", "randbinomial(10;0,5;50)"},
        {5, "randhypergeometric(5,10,5,50)", "randhypergeometric(5;10;5;50)"},
        {6, "randgeometric(0.5,50)", "randgeometric(0,5;50)"},
        {7, "randnegbinomial(5,0.5,50)", "randnegbinomial(5;0,5;50)"},
    };
    for (QChar decimal : {QChar(u'.'), QChar(u',')}) {
        SetDecimal(decimal);
        // Made anew for each locale, so that the default field texts and the formula syntax both
        // follow the same decimal sign.
        CRandomSheet sheet;
        for (const FormulaCase &c : cases)
            EXPECT_EQ(sheet.Page(c.page)->Formula(KZStatFormulaSyntax::FromOptions()),
                      QString::fromLatin1(decimal == u'.' ? c.point : c.comma));
    }
}

TEST_F(KZPropStatTest, RandomFillsTheColumnOfThePageShownLast)
{
    KZPropStat &d = Open();
    // The current cell's column is the target that the generator pages start with.
    d.Grid()->setCurrentIndex(d.Grid()->model()->index(0, C));
    Answer<CRandomSheet>([](CRandomSheet &sheet) {
        EXPECT_EQ(sheet.Page(4)->Column(), C);
        EXPECT_EQ(sheet.Tabs()->tabText(0), QStringLiteral("Integers"));
        // Field 0 is the count, although the formula puts it last. The Normal page gets 7 and the
        // Integers page 5; as Integers is in front at OK, exactly 5 rows are filled with whole
        // numbers from 1 to 10 and row 5 stays empty.
        sheet.Page(2)->SetFieldText(0, QStringLiteral("7")); // Normal, then back
        sheet.Tabs()->setCurrentIndex(2);
        sheet.Tabs()->setCurrentIndex(0);
        sheet.Page(0)->SetFieldText(0, QStringLiteral("5"));
        Find<QPushButton>(sheet, 1)->click();
    });
    Find<QPushButton>(d, 1131)->click();
    for (int row = 0; row < 5; ++row) {
        const double value = data->Column(C).Cell(row).value;
        EXPECT_TRUE(value >= 1 && value <= 10 && value == std::floor(value)) << value;
    }
    EXPECT_EQ(data->Column(C).Cell(5).value, kEmptyValue);
    EXPECT_EQ(d.Grid()->CellText(0, C), QString::number(data->Column(C).Cell(0).value));
}

TEST_F(KZPropStatTest, AGeneratorFieldThatIsNoNumberKeepsTheDialogOpen)
{
    KZPropStat &d = Open();
    Answer<CRandomSheet>([this](CRandomSheet &sheet) {
        sheet.Tabs()->setCurrentIndex(2);
        // Field 2 is the standard deviation. The text is no number, so OK must report that field
        // by name, leave the sheet open and write nothing to the column.
        sheet.Page(2)->SetFieldText(2, QStringLiteral("ten"));
        Find<QPushButton>(sheet, 1)->click();
        EXPECT_TRUE(sheet.isVisible());
        // Stops the callback when no message came, since messages[0] below needs one.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QStringLiteral("the standard deviation")));
        // The formula's decimal form only: a point is no decimal where the comma is one.
        EXPECT_TRUE(IsGeneratorNumber(QStringLiteral("0,5"), u','));
        EXPECT_FALSE(IsGeneratorNumber(QStringLiteral("0.5"), u','));
        EXPECT_TRUE(IsGeneratorNumber(QStringLiteral("-2"), u'.'));
    });
    Find<QPushButton>(d, 1131)->click();
    EXPECT_EQ(data->Column(A).Cell(0).value, kEmptyValue);
}

TEST_F(KZPropStatTest, BivariateFillsTheXAndYColumns)
{
    // Preselects the linear model in the generator, whose kind follows the pane's regression type.
    data->Options().PaneRegType = 1;
    KZPropStat &d = Open();
    // The current column becomes x and the one after it y: B and C.
    d.Grid()->setCurrentIndex(d.Grid()->model()->index(0, B));
    Answer<CBiDataGen>([](CBiDataGen &generator) {
        EXPECT_EQ(Find<QLineEdit>(generator, 21295)->text(), QStringLiteral("0.9"));
        EXPECT_EQ(Find<QComboBox>(generator, 21296)->currentText(), QStringLiteral("B"));
        EXPECT_EQ(Find<QComboBox>(generator, 21297)->currentText(), QStringLiteral("C"));
        // This field is the coefficient c, which only the quadratic model uses, so it is enabled
        // and disabled with the choice of model.
        EXPECT_FALSE(Find<QLineEdit>(generator, 21294)->isEnabled());
        Choose(Find<QComboBox>(generator, 21298), QStringLiteral("y = a + bx + cx^2 (Quadratic)"));
        EXPECT_TRUE(Find<QLineEdit>(generator, 21294)->isEnabled());
        // The list text is matched exactly, so the run of spaces has to be kept.
        Choose(Find<QComboBox>(generator, 21298), QStringLiteral("y = a + bx             (Linear)"));
        Find<QPushButton>(generator, 1)->click();
    });
    Find<QPushButton>(d, 1061)->click();
    for (int row = 0; row < 30; ++row) {
        ASSERT_NE(data->Column(B).Cell(row).value, kEmptyValue) << row;
        ASSERT_NE(data->Column(C).Cell(row).value, kEmptyValue) << row;
    }
    EXPECT_EQ(data->Column(B).Cell(30).value, kEmptyValue);
    // The grid shows up to 8 decimals without trailing zeros: 12.50000000 becomes 12.5 and
    // 3.00000000 becomes 3, the point going too when no decimals remain.
    EXPECT_EQ(d.Grid()->CellText(29, C), QString::number(data->Column(C).Cell(29).value, 'f', 8)
                                               .remove(QRegularExpression("\\.?0+$")));
}

TEST_F(KZPropStatTest, BivariateWantsAColumnForTheYData)
{
    CBiDataGen generator;
    // Row has no entry in the x list, so Z is shown instead, and with no column after Z the y list
    // stays without a choice.
    generator.xColumn = 26;
    generator.kind = 3;
    // Fills the number fields with valid text, so that the missing y column is the only thing left
    // to complain about.
    for (QString *field : {&generator.lowX, &generator.highX, &generator.a, &generator.b,
                           &generator.c, &generator.count, &generator.targetR})
        *field = QStringLiteral("1");
    generator.Initialise();
    EXPECT_EQ(Find<QComboBox>(generator, 21296)->currentIndex(), Z);
    EXPECT_EQ(Find<QComboBox>(generator, 21297)->currentIndex(), -1);
    EXPECT_EQ(Find<QComboBox>(generator, 21298)->currentText(),
              QStringLiteral("y = a.x^b              (Power)"));
    // Refused: one message and no accepted result. The same generator can then be completed and
    // accepted below.
    generator.OnOK();
    EXPECT_EQ(generator.result(), 0);
    ASSERT_EQ(messages.size(), 1);
    Find<QComboBox>(generator, 21297)->setCurrentIndex(A);
    generator.OnOK();
    EXPECT_EQ(generator.result(), QDialog::Accepted);
    // The formula names the y column only. After it come the x bounds, a, b, c, the kind (3), the
    // target r and the count.
    EXPECT_EQ(generator.Formula(KZStatFormulaSyntax::FromOptions()),
              QStringLiteral("bidatagen(A,1,1,1,1,1,3,1,1)"));
}

TEST_F(KZPropStatTest, GeneratorFormulasFollowTheLocale)
{
    // Set before the dialogs are made, as the default 0,9 has to appear with a comma.
    SetDecimal(u',');
    KZPropStat &d = Open();
    QString bivariate;
    Answer<CBiDataGen>([&bivariate](CBiDataGen &generator) {
        Find<QPushButton>(generator, 1)->click();
        // Read inside the callback, while the generator is certain to exist.
        bivariate = generator.Formula(KZStatFormulaSyntax::FromOptions());
    });
    Find<QPushButton>(d, 1061)->click();
    EXPECT_EQ(bivariate, QStringLiteral("bidatagen(B;0;50;1;1;0;1;0,9;30)"));

    QString series;
    Answer<CTimeSeriesGen>([&series](CTimeSeriesGen &generator) {
        // The sliders count in hundredths: position 1 becomes 0,01 in the formula and position 100
        // becomes 1.
        Find<QSlider>(generator, 21308)->setValue(1);
        Find<QSlider>(generator, 21309)->setValue(100);
        Find<QPushButton>(generator, 1)->click();
        series = generator.Formula(KZStatFormulaSyntax::FromOptions());
    });
    Find<QPushButton>(d, 1062)->click();
    EXPECT_EQ(series, QStringLiteral("tsdgen(4;10;0,1;0;1;0,01;1;") + QString(38, u'0') +
                          QStringLiteral(";30)"));
    EXPECT_NE(data->Column(A).Cell(29).value, kEmptyValue);
    EXPECT_EQ(data->Column(A).Cell(30).value, kEmptyValue);
}

TEST_F(KZPropStatTest, TheFigureOpensTheDialogOnItsLiveData)
{
    RegisterCoreClasses();
    RegisterModelClasses();
    RegisterGeometryClasses();
    RegisterStatDataClasses();
    RegisterStatGraphClasses();
    // The tables are shared by the process and are emptied before the graph kinds are registered,
    // so the test does not depend on what ran earlier.
    GADFigureKindTable::ResetGlobalForTesting();
    KZPropertyEditors::ResetForTesting();
    RegisterStatGraphKinds();
    ResetModelSettings();

    GADFactory factory;
    // The cast gives null both when the factory makes nothing and when it makes another type.
    auto *figure = dynamic_cast<KZFigStat *>(factory.CreateFigure(KZFigStat::kTypeId));
    ASSERT_NE(figure, nullptr);
    Answer<KZPropStat>([](KZPropStat &d) {
        // Ends a cell edit as typing would. The value is then found in the figure's own data, so
        // the dialog worked on that and not on a copy.
        d.Grid()->OnEndCellEdit(2, B, QStringLiteral("42"));
        Find<QPushButton>(d, 1)->click();
    });
    EXPECT_EQ(figure->EditProperties(KZPoint()), 0);
    EXPECT_EQ(figure->Data().Column(B).Cell(2).value, 42);
    KZPropertyEditors::ResetForTesting();
}

} // namespace

TEST_F(KZPropStatTest, ThePaneIsRewrittenOncePerTurnOfTheEventLoop)
{
    // A is 1, 2, 3 and B is 3, 5, 7, so B = 1 + 2A exactly. The means are 2 and 5, the variance of
    // A is 2/3 and the sum of products is 3 + 10 + 21 = 34, the figures expected below.
    for (int row = 0; row < 3; ++row) {
        data->Column(A).SetCell(row, row + 1, 1);
        data->Column(B).SetCell(row, 2 * row + 3, 1);
    }
    data->Column(A).SetShortTitle(QStringLiteral("A"));
    data->Column(B).SetShortTitle(QStringLiteral("B"));
    KZPropStat &d = Open();
    auto *pane = Find<QTextEdit>(d, 1129);
    // The pane is written from the event loop, not during Open, so it has no text to check before
    // this.
    QCoreApplication::processEvents();
    EXPECT_TRUE(pane->toPlainText().startsWith("n\t=\t3\nMean\t=\t2\n")) << pane->toPlainText().toStdString();

    // Asking again and again rewrites the text once, after the handlers return.
    int rewrites = 0;
    QObject::connect(pane, &QTextEdit::textChanged, [&] { ++rewrites; });
    Choose(Find<QComboBox>(d, 1123), QStringLiteral("Measures of Central Tendency"));
    Choose(Find<QComboBox>(d, 1128), QStringLiteral("B"));
    // Two choices have been made, yet the old text still stands until events are processed.
    EXPECT_TRUE(pane->toPlainText().startsWith("n\t=\t3\nMean\t=\t2\n"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(pane->toPlainText().startsWith("n\t\t=\t3\nMean\t\t=\t5\n"));
    // One rewrite may emit textChanged more than once, so the number is measured here instead of
    // being taken as 1.
    const int perRewrite = rewrites;
    EXPECT_GT(perRewrite, 0);
    Choose(Find<QComboBox>(d, 1128), QStringLiteral("A"));
    Choose(Find<QComboBox>(d, 1128), QStringLiteral("B"));
    QCoreApplication::processEvents();
    // Two further choices add one rewrite, which makes twice the measured number. A rewrite for
    // each choice would make it three times.
    EXPECT_EQ(rewrites, 2 * perRewrite);

    // The regression list follows the options without running its own handler.
    data->Options().PaneRegType = 7;
    QComboBox *regression = Find<QComboBox>(d, 1121);
    int handled = 0;
    // Qt emits currentIndexChanged for changes made by code too, so a count of 0 shows that the
    // dialog silences the list while updating it.
    QObject::connect(regression, &QComboBox::currentIndexChanged, [&] { ++handled; });
    Find<QTabBar>(d, 1115)->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(regression->currentText(), QStringLiteral("Reciprocal Regression"));
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(data->Options().PaneRegType, 7);

    // The copied statistics read as shown, the Symbol runs as Greek letters.
    Choose(regression, QStringLiteral("Linear Regression"));
    // Lets the pane catch up with the new regression first, as the copy is to match what is shown.
    QCoreApplication::processEvents();
    Find<QPushButton>(d, 1127)->click();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QString::fromUtf16(u"B'\t=\t1 +2A\n"))) << copied.toStdString();
    // The variance divides by n, not n - 1: (1 + 0 + 1) / 3 = 0.66666667.
    EXPECT_TRUE(copied.contains(QString::fromUtf16(u"σ2A\t=\t0.66666667 (Variance)")));
    EXPECT_TRUE(copied.contains(QString::fromUtf16(u"ΣAB\t=\t34 (Sum of products)")));
}
