/*
 * Tests an editable grid of 500 rows and 26 columns against the table of numbers, texts and
 * frequencies that it is attached to. Text goes in through OnEndCellEdit, PasteText or simulated
 * keys, is parsed by the kind of its column into the data, and is checked on both sides: Cell
 * reads the data, CellText what the grid shows. Tests that write to the data directly must attach
 * or refresh the grid before they look at its text. Commands that open a modal dialog need their
 * answer queued on a timer beforehand, because the call returns only once the dialog is closed.
 */
#include "platform/KZLocale.h"
#include "platform/KZMessageBox.h"
#include "stats/data/CColFormula.h"
#include "stats/data/CColTitle.h"
#include "stats/data/CGridUndoRec.h"
#include "stats/data/KZEditGrid.h"
#include "stats/data/KZStatData.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

// Zero-based column indices: the first five columns, and Y and Z as the last two, where pastes run
// out of room. Messages and headers show the letters, the grid's methods take these numbers.
constexpr int A = 0, B = 1, C = 2, D = 3, E = 4, Y = 24, Z = 25;

// Each test gets a new table, a grid already attached to it and a list of the message texts shown.
// Tests that replace data have to call Attach again, since the grid was given only the raw
// pointer.
class EditGridTest : public ::testing::Test
{
protected:
    EditGridTest()
    {
        // Pins the decimal separator to a point, so that texts such as "2.5" parse and print alike
        // whatever the machine's settings are.
        KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44));
        // Message boxes are answered with OK at once and their text is kept. A real box would wait
        // for a user and hang the run.
        KZMessageBox::SetHandlerForTesting([this](const QString &text, const QString &, int) {
            messages << text;
            return kzIDOK;
        });
        grid.Attach(data.get());
    }
    ~EditGridTest() override
    {
        // The handler holds a pointer to this fixture, so it must be taken out before the members
        // go; the locale is reset so that the next test does not inherit it.
        KZMessageBox::ResetForTesting();
        KZLocale::ResetForTesting();
    }

    // Looks through data at every call, so it follows a table that a test has swapped in. The
    // reference it returns ends with that table.
    const KZStatCell &Cell(int row, int column) const { return data->Column(column).Cell(row); }
    void Select(int top, int left, int bottom, int right)
    {
        // The current cell is set first because that changes the selection by itself;
        // ClearAndSelect then replaces it with the whole block. Both corners are included, so (0,
        // A, 2, B) selects six cells.
        grid.setCurrentIndex(grid.model()->index(top, left));
        grid.selectionModel()->select(
            QItemSelection(grid.model()->index(top, left), grid.model()->index(bottom, right)),
            QItemSelectionModel::ClearAndSelect);
    }

    // Declared before the grid, so it is destroyed after it and the attached pointer stays valid
    // for the grid's whole life.
    std::unique_ptr<KZStatData> data = std::make_unique<KZStatData>();
    KZEditGrid grid;
    QStringList messages;
};

// One typed text and what must be in the data afterwards: the number, the count and the remaining
// text of the cell, and the count handed to the cell on its left.
struct StoreCase
{
    const char *what;
    int type;      // of the typed column
    int leftType;  // of the column on its left, 0 for the typed column being A
    const char *text;
    double value;
    int frequency;
    const char *stored;
    int leftFrequency; // the left cell's frequency afterwards, -1 when there is none
};

// A class splits at the dash after its first number: "10-20" becomes value 10 with text "20", and
// in "-5-5" the leading minus belongs to the number, giving -5 and "5". A frequency passes its
// whole part to the left, so 2.7 counts 2. 4294967 is the last one accepted; 4294968, negative
// numbers and words are kept as plain text with no value and leave the left cell with frequency 0.
constexpr StoreCase kStoreCases[] = {
    {"number in data", kzColumnData, 0, "5", 5, 1, "5", -1},
    {"word in data", kzColumnData, 0, "abc", kEmptyValue, 0, "abc", -1},
    {"number in label", kzColumnLabel, 0, "2", 2, 1, "2", -1},
    {"class", kzColumnGroup, 0, "10-20", 10, 0, "20", -1},
    {"class from below zero", kzColumnGroup, 0, "-5-5", -5, 0, "5", -1},
    {"word in group", kzColumnGroup, 0, "low", kEmptyValue, 0, "low", -1},
    {"frequency", kzColumnFrequency, kzColumnData, "3", 3, 1, "", 3},
    {"fractional frequency", kzColumnFrequency, kzColumnData, "2.7", 2.7, 1, "", 2},
    {"frequency of a group", kzColumnFrequency, kzColumnGroup, "4", 4, 1, "", 4},
    {"largest frequency", kzColumnFrequency, kzColumnData, "4294967", 4294967, 1, "", 4294967},
    {"negative frequency", kzColumnFrequency, kzColumnData, "-3", kEmptyValue, 0, "-3", 0},
    {"frequency past the largest", kzColumnFrequency, kzColumnData, "4294968", kEmptyValue, 0,
     "4294968", 0},
    {"huge frequency", kzColumnFrequency, kzColumnData, "99999999999", kEmptyValue, 0,
     "99999999999", 0},
    {"word as frequency", kzColumnFrequency, kzColumnData, "x", kEmptyValue, 0, "x", 0},
};

// Runs the table of cases above. Each case starts from an empty table, so no weight or text from
// the one before can make it pass.
TEST_F(EditGridTest, TypedCellsAreStoredByTheColumnType)
{
    for (const StoreCase &c : kStoreCases) {
        SCOPED_TRACE(c.what);
        data = std::make_unique<KZStatData>();
        // A frequency column needs a neighbour to weigh, so those cases type into B with the
        // weighed column in A; the other cases type straight into A.
        const int column = c.leftType ? B : A;
        if (c.leftType)
            data->Column(A).SetColumnType(c.leftType);
        // The kinds are set on the data before Attach, so the grid already knows them when the
        // first text arrives.
        data->Column(column).SetColumnType(c.type);
        grid.Attach(data.get());
        // The left cell needs a number before the frequency is typed, because a cell without one
        // takes no weight.
        if (c.leftType)
            grid.OnEndCellEdit(4, A, QStringLiteral("10"));
        grid.OnEndCellEdit(4, column, QString::fromLatin1(c.text));

        EXPECT_EQ(Cell(4, column).value, c.value);
        EXPECT_EQ(Cell(4, column).frequency, c.frequency);
        EXPECT_EQ(Cell(4, column).text, QString::fromLatin1(c.stored));
        if (c.leftFrequency >= 0) {
            EXPECT_EQ(Cell(4, A).frequency, c.leftFrequency);
        }
        // Written again from the data, the cell shows what was typed.
        grid.RefreshAllCells();
        // The text has to be rebuilt from the parts: the class joins 10 and "20" to "10-20" again,
        // and an accepted frequency, whose stored text is empty, is printed from its value.
        EXPECT_EQ(grid.CellText(4, column), QString::fromLatin1(c.text));
    }
}

// The weight lives in the left cell's frequency field, so typing in either of the two columns has
// to update it. The rows used here cover both orders of typing.
TEST_F(EditGridTest, AFrequencyColumnWeighsTheColumnOnItsLeft)
{
    grid.SetColumnType(B, kzColumnFrequency, true);
    grid.OnEndCellEdit(4, B, QStringLiteral("3"));
    EXPECT_EQ(Cell(4, A).frequency, 0); // no number yet, so no weight
    // B already holds 3, so the number typed into A must fetch its weight from the right instead
    // of starting at 1.
    grid.OnEndCellEdit(4, A, QStringLiteral("7"));
    EXPECT_EQ(Cell(4, A).value, 7);
    EXPECT_EQ(Cell(4, A).frequency, 3);
    grid.OnEndCellEdit(4, B, QStringLiteral("5"));
    EXPECT_EQ(Cell(4, A).frequency, 5);
    // An empty frequency cell counts none.
    grid.OnEndCellEdit(5, A, QStringLiteral("8"));
    EXPECT_EQ(Cell(5, A).frequency, 0);
    // A word keeps no weight whichever of the two cells is typed first.
    grid.OnEndCellEdit(6, A, QStringLiteral("x"));
    grid.OnEndCellEdit(6, B, QStringLiteral("4"));
    EXPECT_EQ(Cell(6, A).frequency, 0);

    // Back to data, B no longer weighs A: storing the columns again gives A frequency 1.
    grid.OnColumnCommand(B, KZEditGrid::kSetToDataCommand);
    // The count falls back from 5 to 1, the weight of a plain number with no frequency column
    // beside it, while the 5 in B stays as an ordinary value.
    EXPECT_EQ(Cell(4, A).frequency, 1);
    EXPECT_EQ(Cell(4, B).value, 5);
}

// Attach writes each filled cell as text and stores that text back, so the data afterwards holds
// what the grid shows and not what was put in. Counts are worked out anew as well: the 9 given
// here becomes 1.
TEST_F(EditGridTest, AttachingStoresEveryCellBack)
{
    data = std::make_unique<KZStatData>();
    data->Column(A).SetCell(0, 2.5, 9);
    data->Column(A).SetTitle(QStringLiteral("Sales"));
    data->Column(C).SetCell(0, 1.0 / 3, 1);
    grid.Attach(data.get());

    EXPECT_EQ(grid.HeaderText(A), QStringLiteral("Sales - A"));
    EXPECT_EQ(grid.HeaderText(B), QStringLiteral("B"));
    // A column without a title answers with its letter. Column numbers count from 1, so D, index
    // 3, is number 4.
    EXPECT_EQ(data->Column(Z).ShortTitle(), QStringLiteral("Z"));
    EXPECT_EQ(data->Column(D).ColumnNumber(), 4);
    EXPECT_EQ(grid.CellText(0, A), QStringLiteral("2.5"));
    EXPECT_EQ(Cell(0, A).frequency, 1); // no frequency column: every value counts once
    EXPECT_EQ(grid.CellText(0, C), QStringLiteral("0.33333333"));
    // An exact comparison on purpose: one third was printed with eight decimals and parsed again,
    // so the stored value is the shortened number and no longer 1.0 / 3.
    EXPECT_EQ(Cell(0, C).value, 0.33333333);
    // Only a column whose cells were written shows its type.
    EXPECT_EQ(grid.TypeRowText(A), QStringLiteral("data"));
    EXPECT_EQ(grid.TypeRowText(B), QString());
}

// Each click moves a column on by one kind. The fifth click on A shows that the cycle closes: data
// is followed by label again.
TEST_F(EditGridTest, TheTypeRowCyclesThroughTheKinds)
{
    QStringList seen;
    for (int i = 0; i < 5; ++i) {
        grid.OnTitleRowClick(A);
        seen << grid.TypeRowText(A);
    }
    // A has no column on its left to count, so frequency is skipped.
    EXPECT_EQ(seen, QStringList({"label", "group", "formula", "data", "label"}));

    // B goes on to frequency; turning A into a label then gives B back as data.
    grid.OnColumnCommand(A, KZEditGrid::kSetToDataCommand);
    // Four clicks take B from data through label, group and formula to frequency. A had to be made
    // data first, because a frequency column needs data or groups on its left.
    for (int i = 0; i < 4; ++i)
        grid.OnTitleRowClick(B);
    EXPECT_EQ(data->Column(B).ColumnType(), kzColumnFrequency);
    // This click turns A from data into a label, which leaves B nothing to count, so B must change
    // kind although nobody clicked on it.
    grid.OnTitleRowClick(A);
    EXPECT_EQ(data->Column(A).ColumnType(), kzColumnLabel);
    EXPECT_EQ(data->Column(B).ColumnType(), kzColumnData);
    EXPECT_EQ(grid.TypeRowText(B), QStringLiteral("data"));
}

// Goes through a real mouse event rather than OnTitleRowClick, to check that the header finds both
// the column and its row of kinds from the position.
TEST_F(EditGridTest, ClickingTheTypeRowCyclesTheColumn)
{
    grid.resize(600, 300);
    // The grid is shown so that its header sections are laid out before their positions are asked
    // for.
    grid.show();
    QHeaderView *header = grid.horizontalHeader();
    // Ten pixels into column C, at a height that falls in the type row of the header.
    const QPoint typeRow(header->sectionViewportPosition(C) + 10, 27);
    QMouseEvent press(QEvent::MouseButtonPress, typeRow, header->mapToGlobal(typeRow),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The event goes to the viewport, the widget of a scroll area that receives the mouse.
    // sendEvent handles it before returning, so the result can be checked at once.
    QApplication::sendEvent(header->viewport(), &press);
    EXPECT_EQ(data->Column(C).ColumnType(), kzColumnLabel);
}

TEST_F(EditGridTest, TheColumnMenuOffersFrequencyOnlyBesideDataOrGroups)
{
    // Lists the menu as object names with "-" for separators, which fixes both the entries and
    // their order. The names are copied out, because the actions go when the menu is deleted here.
    const auto ids = [this](int column) {
        QStringList names;
        const std::unique_ptr<QMenu> menu = grid.CreateColumnMenu(column);
        for (QAction *action : menu->actions())
            names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
        return names;
    };
    EXPECT_EQ(ids(A), QStringList({"21325", "-", "21326", "21327", "21329", "21328", "-", "21324"}));
    // B has one entry more than A, 21323 in fifth place. It is gone again below once A is a label
    // column.
    EXPECT_EQ(ids(B), QStringList({"21325", "-", "21326", "21327", "21323", "21329", "21328", "-",
                                   "21324"}));
    grid.OnColumnCommand(A, KZEditGrid::kSetToLabelCommand);
    EXPECT_FALSE(ids(B).contains(QStringLiteral("21323")));
}

// The options remember one label column by index and name. -1 and "None" stand for no label
// column, and the two fields must change together.
TEST_F(EditGridTest, ALabelColumnBecomesTheCategoryLabels)
{
    grid.OnColumnCommand(C, KZEditGrid::kSetToLabelCommand);
    EXPECT_EQ(data->Options().LabelCol1, C);
    EXPECT_EQ(data->Options().Label1, QStringLiteral("C"));
    // A second label column leaves the first in place.
    grid.OnColumnCommand(D, KZEditGrid::kSetToLabelCommand);
    EXPECT_EQ(data->Options().LabelCol1, C);
    // Taking the label kind from C clears the choice; D, still a label column, does not move up
    // into its place.
    grid.OnColumnCommand(C, KZEditGrid::kSetToDataCommand);
    EXPECT_EQ(data->Options().LabelCol1, -1);
    EXPECT_EQ(data->Options().Label1, QStringLiteral("None"));
}

TEST_F(EditGridTest, TheTitleDialogNamesTheColumn)
{
    // Queued before the command, since OnColumnCommand blocks in the dialog. The timer fires
    // inside the dialog's own event loop, finds it as the active modal window, types the title and
    // presses the button that accepts it.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<CColTitle *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit *>(QStringLiteral("21057"))->setText(QStringLiteral("Age"));
        dialog->findChild<QPushButton *>(QStringLiteral("1"))->click();
    });
    grid.OnColumnCommand(B, KZEditGrid::kTitleCommand);
    EXPECT_EQ(data->Column(B).Title(), QStringLiteral("Age"));
    EXPECT_EQ(grid.HeaderText(B), QStringLiteral("Age - B"));
}

// One text to paste at A1 under a given decimal separator, with the cells to look at afterwards.
// Cell names are one letter and one digit, so only rows 1 to 9 can be named.
struct PasteCase
{
    const char *what;
    QChar decimal;
    const char *text;
    std::vector<std::pair<const char *, const char *>> cells; // "A1" and its text afterwards
};

TEST_F(EditGridTest, PastedTextFillsTheGridFromTheCurrentCell)
{
    // A comma separates fields only while the decimal separator is a point; with a decimal comma
    // "1,5" stays one number. A closing line break adds no row, so the cell below keeps "old". An
    // empty field still takes up its column, which puts the 7 of "\t7" into B1.
    const PasteCase cases[] = {
        {"commas and tabs", u'.', "1,2\n3\t4", {{"A1", "1"}, {"B1", "2"}, {"A2", "3"}, {"B2", "4"}}},
        {"spreadsheet rows", u'.', " 1\t2\r\n3\t4\r\n", {{"A1", "1"}, {"B2", "4"}, {"A3", "old"}}},
        {"closing line break", u'.', "5\n", {{"A1", "5"}, {"A2", "old"}}},
        {"empty field clears", u'.', "\t7", {{"A1", ""}, {"B1", "7"}}},
        {"decimal comma", u',', "1,5\t2", {{"A1", "1,5"}, {"B1", "2"}}},
    };
    for (const PasteCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Set before Attach and the paste, so that parsing and printing both use the separator of
        // this case.
        KZLocale::SetForTesting(KZLocale(c.decimal, true, 44));
        data = std::make_unique<KZStatData>();
        grid.Attach(data.get());
        // Marks A2 and A3, so a paste that writes one row too many shows up as a lost "old".
        grid.OnEndCellEdit(1, A, QStringLiteral("old"));
        grid.OnEndCellEdit(2, A, QStringLiteral("old"));
        EXPECT_TRUE(grid.PasteText(0, A, QString::fromLatin1(c.text)));
        for (const auto &[name, text] : c.cells) {
            // "B2" gives column 1 and row 1, both counted from zero.
            const int column = name[0] - 'A';
            const int row = name[1] - '1';
            EXPECT_EQ(grid.CellText(row, column), QString::fromLatin1(text)) << name;
        }
    }
    // Looks at what the last case left behind, where "1,5" was pasted with a decimal comma. A case
    // added at the end of the table would change this number.
    EXPECT_EQ(Cell(0, A).value, 1.5);
    EXPECT_TRUE(grid.NeedsRecalculation());
}

// From row 498 and column Y only two rows and two columns remain. A block that is too large is
// refused as a whole, with no cell written, instead of being cut to fit.
TEST_F(EditGridTest, APasteThatDoesNotFitIsRefused)
{
    grid.OnEndCellEdit(498, Y, QStringLiteral("keep"));
    // The size is taken from the widest line: three lines, of which the first has three fields,
    // count as 3 by 3 although the others have one field.
    EXPECT_FALSE(grid.PasteText(498, Y, QStringLiteral("1\t2\t3\n4\n5")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("3 rows and 3 columns")));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("2 rows and 2 columns")));
    EXPECT_EQ(grid.CellText(498, Y), QStringLiteral("keep"));
    EXPECT_EQ(grid.CellText(499, Y), QString());
    // Exactly to the last cell fits.
    EXPECT_TRUE(grid.PasteText(498, Y, QStringLiteral("1\t2\n3\t4")));
    EXPECT_EQ(grid.CellText(499, Z), QStringLiteral("4"));
}

// Pastes random characters at random places and then checks rules that hold for any input: no
// count is negative, a cell without a number counts nothing, and a text that is no number is kept
// as shown.
TEST_F(EditGridTest, PastedBytesNeverLoseText)
{
    grid.SetColumnType(B, kzColumnFrequency, false);
    grid.SetColumnType(C, kzColumnGroup, false);
    // The fixed seed gives the same random sequence on every run, so a failure can be repeated.
    QRandomGenerator random(7);
    for (int i = 0; i < 200; ++i) {
        QByteArray bytes(int(random.bounded(40)), '\0');
        for (char &byte : bytes)
            byte = char(random.bounded(256));
        // Latin-1 turns each byte into one character, so control characters, tabs, line breaks and
        // separators all turn up in the text.
        const QString text = QString::fromLatin1(bytes);
        // The result is ignored: blocks that run over the edge are refused, and the fixture's
        // handler answers their messages.
        grid.PasteText(int(random.bounded(500)), int(random.bounded(26)), text);
    }
    for (int row = 0; row < kzStatRows; ++row) {
        for (int column : {A, B, C}) {
            const KZStatCell &cell = Cell(row, column);
            ASSERT_GE(cell.frequency, 0);
            if (cell.value == kEmptyValue) {
                ASSERT_EQ(cell.frequency, 0);
            }
        }
        // A cell without a number keeps its text.
        if (Cell(row, A).value == kEmptyValue) {
            ASSERT_EQ(Cell(row, A).text, grid.CellText(row, A));
        }
    }
}

// Copying has two layouts, line by line as shown or turned, so that column A, 1 to 3, becomes the
// first line. With nothing selected the turned text is empty.
TEST_F(EditGridTest, CopyGivesTheSelectionAsRowsOrAsColumns)
{
    grid.PasteText(0, A, QStringLiteral("1\t4\n2\t5\n3\t6"));
    Select(0, A, 2, B);
    EXPECT_EQ(grid.SelectionText(), QStringLiteral("1\t4\n2\t5\n3\t6"));
    EXPECT_EQ(grid.CopyTextAsRows(), QStringLiteral("1\t2\t3\n4\t5\t6"));
    grid.CopySelectionAsRows();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1\t2\t3\n4\t5\t6"));

    grid.clearSelection();
    EXPECT_EQ(grid.CopyTextAsRows(), QString());

    // Cut empties the cells and their data; paste puts them back.
    Select(0, A, 2, B);
    // Cut replaces the turned text still on the clipboard. The 6 arriving in D3 below shows that
    // it went there row by row; the turned text pasted at C1 would have put it in E2.
    grid.CutSelection();
    EXPECT_EQ(grid.CellText(1, B), QString());
    EXPECT_EQ(Cell(1, B).value, kEmptyValue);
    grid.setCurrentIndex(grid.model()->index(0, C));
    grid.PasteClipboard();
    EXPECT_EQ(grid.CellText(2, D), QStringLiteral("6"));
    EXPECT_EQ(Cell(2, D).value, 6);
}

// Columns in the type row take the brush colour of the series they belong to. Which columns make
// up a series depends on the graph type passed in.
TEST_F(EditGridTest, TheTypeRowTakesTheSeriesColours)
{
    KZOptionStat2 &options = data->Options();
    // Empties the slots first, since a new record already has columns in its first two; -1 marks a
    // free slot.
    options.SeriesColumns.fill(-1);
    options.SeriesColumns[0] = A;
    options.SeriesColumns[1] = B;
    options.SeriesColumns[2] = C;
    options.SeriesColumns[3] = D;
    options.BrushSets[3][0].colour = 0x000000FF; // red: white text
    options.BrushSets[3][1].colour = 0x00FFFFFF; // white: default text

    grid.ColourColumnsBySeries(5); // scatter: x and y make one series
    EXPECT_EQ(grid.TypeRowBackground(A), QColor(255, 0, 0));
    EXPECT_EQ(grid.TypeRowBackground(B), QColor(255, 0, 0));
    EXPECT_EQ(grid.TypeRowBackground(C), QColor(255, 255, 255));
    EXPECT_EQ(grid.TypeRowBackground(D), QColor(255, 255, 255));
    // Column E is in no slot, so it gets an invalid colour, which stands for no colouring.
    EXPECT_FALSE(grid.TypeRowBackground(4).isValid());
    // This role carries the text colour of the type row: white on the dark red, and an invalid
    // colour, meaning the default, on the white of column C.
    EXPECT_EQ(grid.model()->headerData(A, Qt::Horizontal, Qt::UserRole + 3).value<QColor>(),
              QColor(Qt::white));
    EXPECT_FALSE(
        grid.model()->headerData(C, Qt::Horizontal, Qt::UserRole + 3).value<QColor>().isValid());

    // One series a column; a frequency column takes its data column's colour; -1 keeps the
    // graph type given last.
    options.SeriesColumns[1] = -1;
    // B no longer has a slot of its own, so its red can only come from A, the column it counts.
    grid.SetColumnType(B, kzColumnFrequency, false);
    grid.ColourColumnsBySeries(1);
    grid.ColourColumnsBySeries(-1);
    EXPECT_EQ(grid.TypeRowBackground(B), QColor(255, 0, 0));
    // C sits in slot 2 and the empty slot 1 still counts, so it takes the third brush. Colours
    // keep red in the lowest byte: 0x000000FF is QColor(255, 0, 0).
    const KZColorRef third = options.BrushSets[3][2].colour;
    EXPECT_EQ(grid.TypeRowBackground(C),
              QColor(int(third & 0xFF), int((third >> 8) & 0xFF), int((third >> 16) & 0xFF)));
}

// A step is recorded only when the text really changes, so three edits give two steps. A record
// holds the text from before the edit, here "1" for the change from "1" to "2".
TEST_F(EditGridTest, EveryTextChangeIsRecordedForUndo)
{
    grid.OnEndCellEdit(0, B, QStringLiteral("1"));
    grid.OnEndCellEdit(0, B, QStringLiteral("2"));
    grid.OnEndCellEdit(0, B, QStringLiteral("2")); // no change, no record
    CUndo &undo = grid.Undo();
    EXPECT_EQ(undo.GetTransactionCounter(), 2);
    ASSERT_EQ(undo.BeginUndo(), CUndo::kUndoOk);
    auto *record = dynamic_cast<CGridUndoRec *>(undo.PopUndoRecord());
    ASSERT_NE(record, nullptr);
    // Records count rows from 2 and columns from 1, so the cell at row 0 and column 1 is stored as
    // 2 and 2. Code that puts a record back must subtract the same amounts.
    EXPECT_EQ(record->row, 2);
    EXPECT_EQ(record->column, 2);
    EXPECT_EQ(record->text, QStringLiteral("1"));
    undo.EndUndo();
}

// A pasted block is one undo step whose records hold the text every changed cell had.
TEST_F(EditGridTest, APasteIsOneUndoStepThatKnowsEveryReplacedText)
{
    // Gives the block some texts to replace, a "2" that the paste will not change, and a cell just
    // below the block that must stay as it is.
    grid.OnEndCellEdit(0, A, QStringLiteral("old"));
    grid.OnEndCellEdit(1, B, QStringLiteral("2"));
    grid.OnEndCellEdit(3, C, QStringLiteral("kept"));
    QStringList before;
    for (int row = 0; row < 3; ++row)
        for (int column = A; column <= C; ++column)
            before << grid.CellText(row, column);
    CUndo &undo = grid.Undo();
    const int steps = undo.GetTransactionCounter();
    ASSERT_TRUE(grid.PasteText(0, A, QStringLiteral("1\t2\t3\n4,2,6\n7\t8\t9.5")));
    EXPECT_EQ(undo.GetTransactionCounter(), steps + 1);
    // The block has nine cells, but B2 gets the "2" it already shows, and an unchanged text makes
    // no record.
    EXPECT_EQ(undo.GetRecordsInTransaction(), 8) << "B2 already held 2";

    // Putting every record's text back gives the grid as it was.
    ASSERT_EQ(undo.BeginUndo(), CUndo::kUndoOk);
    // PopUndoRecord hands out the records of the opened step until it returns null, which ends the
    // loop. The subtractions turn record positions into grid indices.
    while (auto *record = dynamic_cast<CGridUndoRec *>(undo.PopUndoRecord()))
        grid.OnEndCellEdit(record->row - 2, record->column - 1, record->text);
    undo.EndUndo();
    QStringList after;
    for (int row = 0; row < 3; ++row)
        for (int column = A; column <= C; ++column)
            after << grid.CellText(row, column);
    EXPECT_EQ(after, before);
    EXPECT_EQ(grid.CellText(3, C), QStringLiteral("kept"));
}

// Pastes past the level limit: the grid keeps the last 60 steps, each one restoring every
// cell it changed, and nothing older.
TEST_F(EditGridTest, ALongPasteHistoryUndoesTheLastSixtySteps)
{
    constexpr int kRows = 12, kColumns = 6, kPastes = 72; // trimmed twice, 60 steps left
    // Takes both the text and the number of every cell in the block, so a restore that repairs
    // only what is shown would be noticed.
    const auto snapshot = [&] {
        QStringList cells;
        for (int row = 0; row < kRows; ++row)
            for (int column = A; column < kColumns; ++column)
                cells << grid.CellText(row, column)
                      << QString::number(Cell(row, column).value);
        return cells;
    };
    std::vector<QStringList> before;
    for (int paste = 0; paste < kPastes; ++paste) {
        // Entry n is the grid just before paste n, which is the state that undoing paste n must
        // bring back.
        before.push_back(snapshot());
        // Blocks of changing place and size, so each step covers cells the others do not.
        QStringList lines;
        for (int i = 0; i < 3 + paste % 4; ++i) {
            QStringList fields;
            for (int j = 0; j < 2 + paste % 3; ++j)
                fields << QString::number(paste * 100 + i * 10 + j);
            lines << fields.join(QLatin1Char('\t'));
        }
        // Starting rows go up to 6 and blocks up to six lines, so the last row written is 11, the
        // last one in the snapshot.
        ASSERT_TRUE(grid.PasteText(paste % 7, paste % 4, lines.join(QLatin1Char('\n'))));
    }
    CUndo &undo = grid.Undo();
    ASSERT_EQ(undo.GetTransactionCounter(), CUndo::kGridLevelLimit);

    // Goes back from paste 71 to paste 12, newest first. Each comparison depends on the later
    // steps having been undone completely.
    for (int paste = kPastes - 1; paste >= kPastes - CUndo::kGridLevelLimit; --paste) {
        SCOPED_TRACE(paste);
        ASSERT_EQ(undo.BeginUndo(), CUndo::kUndoOk);
        int records = 0;
        while (auto *record = dynamic_cast<CGridUndoRec *>(undo.PopUndoRecord())) {
            // Writes through the same method that records typed edits, while the undo is open. The
            // loop relies on this adding no new step, or the next BeginUndo would take back the
            // restore rather than the paste before it.
            grid.OnEndCellEdit(record->row - 2, record->column - 1, record->text);
            ++records;
        }
        undo.EndUndo();
        EXPECT_GT(records, 0);
        ASSERT_EQ(snapshot(), before[size_t(paste)]);
    }
    // Pastes 0 to 11 were dropped at the limit. An undo with nothing left gives no record, and it
    // is still closed with EndUndo.
    EXPECT_EQ(undo.BeginUndo(), CUndo::kUndoNothing);
    EXPECT_EQ(undo.PopUndoRecord(), nullptr);
    undo.EndUndo();
}

// The grid in a dialog with a default button, as the statistics dialog holds it.
class GridKeysTest : public EditGridTest
{
protected:
    // Enter and Escape mean something to a dialog too, so these tests need a real one around the
    // grid. The default button counts its presses, which reveals an Enter that the grid let
    // through.
    GridKeysTest()
    {
        auto *layout = new QVBoxLayout(&dialog);
        grid.setParent(&dialog);
        layout->addWidget(&grid);
        auto *ok = new QPushButton(QStringLiteral("OK"));
        ok->setDefault(true);
        layout->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++defaultPresses; });
        dialog.resize(600, 400);
        dialog.show();
        // Focus and the current cell are set last, once the dialog is shown, so that every test
        // starts with the keys going to A1.
        grid.setFocus();
        grid.setCurrentIndex(grid.model()->index(0, A));
    }
    // A dialog deletes its child widgets, and this one is destroyed before the base class that
    // holds the grid as a member. Without letting go of the grid here it would be deleted twice.
    ~GridKeysTest() override { grid.setParent(nullptr); }

    // Finds the line edit on the current cell, or null when none is open there. Ask again after
    // every move, since the current cell changes.
    QLineEdit *Editor() { return qobject_cast<QLineEdit *>(grid.indexWidget(grid.currentIndex())); }
    int Row() { return grid.currentIndex().row(); }
    int Column() { return grid.currentIndex().column(); }

    QDialog dialog;
    int defaultPresses = 0;
};

TEST_F(GridKeysTest, TypingReplacesAndEnterMovesDown)
{
    grid.OnEndCellEdit(0, A, QStringLiteral("5"));
    // The first key opens the editor and replaces the old text, so 7 gives "7" and not "57".
    kztest::Press(&grid, Qt::Key_7, QStringLiteral("7"));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->text(), QStringLiteral("7"));
    // Sent to the editor, which has the keyboard during an edit. Enter must store the text, move
    // down and go no further, or the dialog would press OK.
    kztest::Press(Editor(), Qt::Key_Return);
    EXPECT_EQ(Cell(0, A).value, 7);
    EXPECT_EQ(Row(), 1);
    EXPECT_EQ(defaultPresses, 0);
    // Enter without an edit moves down too.
    kztest::Press(&grid, Qt::Key_Return);
    EXPECT_EQ(Row(), 2);
    EXPECT_EQ(defaultPresses, 0);
}

TEST_F(GridKeysTest, F2EditsTabMovesRightEscapeRestores)
{
    grid.OnEndCellEdit(0, A, QStringLiteral("12"));
    kztest::Press(&grid, Qt::Key_F2);
    ASSERT_NE(Editor(), nullptr);
    // F2 keeps the text and puts the cursor behind it, so 3 turns "12" into "123", where plain
    // typing would have replaced it.
    kztest::Press(Editor(), Qt::Key_3, QStringLiteral("3"));
    EXPECT_EQ(Editor()->text(), QStringLiteral("123"));
    kztest::Press(Editor(), Qt::Key_Tab);
    EXPECT_EQ(grid.CellText(0, A), QStringLiteral("123"));
    EXPECT_EQ(Column(), B);
    // Looks at B1, now the current cell: Tab stores and moves on without opening the next cell for
    // editing.
    EXPECT_EQ(Editor(), nullptr);

    grid.OnEndCellEdit(0, B, QStringLiteral("8"));
    kztest::Press(&grid, Qt::Key_9, QStringLiteral("9"));
    ASSERT_NE(Editor(), nullptr);
    // Leaves the edit without storing, so neither the text nor the number takes the 9.
    kztest::Press(Editor(), Qt::Key_Escape);
    EXPECT_EQ(grid.CellText(0, B), QStringLiteral("8"));
    EXPECT_EQ(Cell(0, B).value, 8);
}

TEST_F(GridKeysTest, DeleteClearsTheSelection)
{
    grid.PasteText(0, A, QStringLiteral("1\t2\n3\t4"));
    // Only column A is selected, so the 4 beside it must outlive the Delete key.
    Select(0, A, 1, A);
    kztest::Press(&grid, Qt::Key_Delete);
    EXPECT_EQ(grid.CellText(0, A), QString());
    EXPECT_EQ(grid.CellText(1, A), QString());
    EXPECT_EQ(Cell(1, A).value, kEmptyValue);
    EXPECT_EQ(grid.CellText(1, B), QStringLiteral("4"));
}

TEST_F(GridKeysTest, TheEqualsKeyOpensTheColumnFormula)
{
    grid.setCurrentIndex(grid.model()->index(3, C));
    QString label;
    // The label is filled by reference while the key press below is still blocked in the dialog,
    // so the local variable is alive when the timer runs.
    QTimer::singleShot(0, [&label] {
        auto *dialog = qobject_cast<CColFormula *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        label = dialog->label;
        dialog->reject();
    });
    kztest::Press(&grid, Qt::Key_Equal, QStringLiteral("="));
    EXPECT_EQ(label, QStringLiteral("C ="));
    // The equals sign is a printable key, but it must open the dialog instead of starting an edit
    // with "=" in the cell.
    EXPECT_EQ(Editor(), nullptr);
}

} // namespace

namespace {

// Answers the Column Formula dialog that the grid opens with the formula and the check box.
void AnswerFormula(const QString &formula, bool formulaColumn, QString *label = nullptr)
{
    // Call this before the command that opens the dialog. The lambda takes copies because it runs
    // after this function has returned; the label it points to must live until the dialog is
    // closed.
    QTimer::singleShot(0, [=] {
        auto *dialog = qobject_cast<CColFormula *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (label)
            *label = dialog->findChild<QLabel *>(QStringLiteral("21060"))->text();
        dialog->findChild<QLineEdit *>(QStringLiteral("21059"))->setText(formula);
        dialog->findChild<QCheckBox *>(QStringLiteral("21061"))->setChecked(formulaColumn);
        dialog->findChild<QPushButton *>(QStringLiteral("1"))->click();
        // An accepted formula closes the dialog on the click. A refused one leaves it open, and
        // without the reject the caller would wait in it for ever.
        if (dialog->isVisible()) // refused: leave it
            dialog->reject();
    });
}

// A formula column is kept up to date in two ways: a single edit recomputes the rows near it at
// once, while a paste only marks the columns until RecalculateFormulaColumns is called.
TEST_F(EditGridTest, AFormulaColumnFollowsItsData)
{
    grid.PasteText(0, A, QStringLiteral("1\n2\n3"));
    QString label;
    AnswerFormula(QStringLiteral("2*A"), true, &label);
    grid.OnColumnCommand(B, KZEditGrid::kFormulaCommand);
    EXPECT_EQ(label, QStringLiteral("B ="));
    EXPECT_EQ(data->Column(B).ColumnType(), kzColumnFormula);
    EXPECT_EQ(grid.TypeRowText(B), QStringLiteral("formula"));
    EXPECT_EQ(grid.CellText(2, B), QStringLiteral("6"));
    EXPECT_EQ(Cell(2, B).value, 6);

    // An edit recomputes the seven rows around it only.
    for (int row : {5, 6, 12, 13})
        data->Column(A).SetCell(row, 10, 1);
    // Recomputes rows 6 to 12, three on each side. Rows 6 and 12 get 2 * 10 = 20, while 5 and 13
    // stay empty although A has a number there.
    grid.OnEndCellEdit(9, A, QStringLiteral("4"));
    EXPECT_EQ(Cell(9, B).value, 8);
    EXPECT_EQ(Cell(6, B).value, 20);
    EXPECT_EQ(Cell(12, B).value, 20);
    EXPECT_EQ(Cell(5, B).value, kEmptyValue);
    EXPECT_EQ(Cell(13, B).value, kEmptyValue);
    EXPECT_FALSE(grid.NeedsRecalculation());

    // A paste marks the columns for a whole recalculation, run when asked for.
    grid.PasteText(20, A, QStringLiteral("7"));
    EXPECT_EQ(Cell(20, B).value, kEmptyValue);
    grid.RecalculateFormulaColumns();
    EXPECT_EQ(Cell(20, B).value, 14);
    // The whole recalculation also reaches row 13, which the edit had left out.
    EXPECT_EQ(Cell(13, B).value, 20);
}

// A sorted column can change anywhere after one edit. The 1 typed in row 20 has to appear in row
// 0, far outside the seven rows that a row-by-row formula recomputes.
TEST_F(EditGridTest, AWholeColumnFormulaIsRecomputedFromTheTop)
{
    grid.PasteText(0, A, QStringLiteral("5\n4\n3"));
    AnswerFormula(QStringLiteral("sortcol(A)"), true);
    grid.OnColumnCommand(B, KZEditGrid::kFormulaCommand);
    ASSERT_EQ(Cell(0, B).value, 3);
    grid.OnEndCellEdit(20, A, QStringLiteral("1"));
    EXPECT_EQ(Cell(0, B).value, 1);
    EXPECT_EQ(grid.CellText(0, B), QStringLiteral("1"));
}

// However its cells were written, a refresh leaves every cell showing the text its data
// gives: pasted and typed texts written back differently, cells and kinds changed outside
// the grid, a new decimal separator, a formula that reorders every column.
TEST_F(EditGridTest, ARefreshLeavesEveryCellShowingItsData)
{
    // Reads each text, has that one cell written again from the data and compares. Differences are
    // collected first, so that a failure names every stale cell, such as A1, with both texts.
    const auto expectCurrent = [&](const char *step) {
        SCOPED_TRACE(step);
        QStringList stale;
        for (int row = 0; row < kzStatRows; ++row) {
            for (int column = A; column <= Z; ++column) {
                const QString shown = grid.CellText(row, column);
                grid.RefreshCell(row, column);
                if (grid.CellText(row, column) != shown)
                    stale << QStringLiteral("%1%2 showed '%3', its data '%4'")
                                 .arg(QChar(u'A' + column))
                                 .arg(row + 1)
                                 .arg(shown, grid.CellText(row, column));
            }
        }
        EXPECT_TRUE(stale.isEmpty()) << stale.join(QLatin1Char('\n')).toStdString();
    };
    grid.SetColumnType(B, kzColumnLabel, true);
    grid.SetColumnType(D, kzColumnFrequency, true);
    grid.SetColumnType(E, kzColumnGroup, true);
    // Set in the data and not through the grid, which learns of the formula column only with the
    // RefreshAllCells that follows.
    data->Column(Z).SetColumnType(kzColumnFormula);
    data->Column(Z).SetFormula(QStringLiteral("2*a"));
    grid.RefreshAllCells();
    // Six lines of four fields for A to D, the literals joined into one text. Many are written
    // otherwise than a number prints, such as "007", "5.0", "-0" and "1e2", or lie on the edge of
    // being a number, such as "1/4", "12 " and a digit that is not ASCII.
    ASSERT_TRUE(grid.PasteText(0, A, QStringLiteral("5\t5.0\t1\t-0\n"
                                                    "007\t-05\t2\t00\n"
                                                    "-0\t123456789012345\t1234567890123456\t1/4\n"
                                                    "+3\t\t2.50\t-0.0\n"
                                                    "00\t0.1\t\u0663\t12 \n"
                                                    "1e2\t-12\t1.\t3")));
    ASSERT_TRUE(grid.PasteText(0, E, QStringLiteral("10-20\n5-7.50\n007-8\n3")));
    grid.RecalculateFormulaColumns();
    ASSERT_EQ(grid.CellText(0, Z), QStringLiteral("10"));
    expectCurrent("pasted and computed");

    // One cell is changed by typing and another behind the grid's back, so the refresh has to cope
    // with both kinds at once.
    grid.OnEndCellEdit(2, A, QStringLiteral("0008"));
    data->Column(A).SetCell(1, 42.5, 1);
    grid.RefreshAllCells();
    EXPECT_EQ(grid.CellText(1, A), QStringLiteral("42.5"));
    expectCurrent("typed, and written outside the grid");

    data->Column(C).SetColumnType(kzColumnGroup);
    grid.RefreshAllCells();
    expectCurrent("a kind changed outside the grid");

    // The numbers stay the same and only their texts change, 42.5 from "42.5" to "42,5", so every
    // text kept from before is out of date.
    KZLocale::SetForTesting(KZLocale(QLatin1Char(','), true, 49));
    grid.RefreshAllCells();
    EXPECT_EQ(grid.CellText(1, A), QStringLiteral("42,5"));
    expectCurrent("a new decimal separator");

    data->Column(Y).SetColumnType(kzColumnFormula);
    data->Column(Y).SetFormula(QStringLiteral("sortd(A)"));
    // The largest number is put far down at row 30. Sorting brings it to the first row and moves
    // the other cells along, so each text must follow its data to a new row.
    ASSERT_TRUE(grid.PasteText(30, A, QStringLiteral("1000")));
    grid.RecalculateFormulaColumns();
    EXPECT_EQ(Cell(0, A).value, 1000);
    expectCurrent("every column reordered by a formula");
}

// A refusal must leave the column as it was, both its kind and its cells. The message comes while
// the dialog is still open, and AnswerFormula then cancels it.
TEST_F(EditGridTest, AFormulaThatDoesNotCompileIsRefusedInItsDialog)
{
    grid.PasteText(0, A, QStringLiteral("1\n2"));
    grid.OnEndCellEdit(0, B, QStringLiteral("keep"));
    AnswerFormula(QStringLiteral("A+"), true);
    grid.OnColumnCommand(B, KZEditGrid::kFormulaCommand);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("needs 2 values")));
    EXPECT_EQ(data->Column(B).ColumnType(), kzColumnData);
    EXPECT_EQ(grid.CellText(0, B), QStringLiteral("keep"));
}

// With the box unchecked the results become ordinary data: C2 is 2 + 1 = 3 and stays 3 after A2
// changes to 10, where a formula column would show 11.
TEST_F(EditGridTest, AnUncheckedFormulaFillsOnce)
{
    grid.PasteText(0, A, QStringLiteral("1\n2"));
    AnswerFormula(QStringLiteral("A+1"), false);
    grid.OnColumnCommand(C, KZEditGrid::kFormulaCommand);
    EXPECT_EQ(data->Column(C).ColumnType(), kzColumnData);
    EXPECT_EQ(grid.CellText(1, C), QStringLiteral("3"));
    grid.OnEndCellEdit(1, A, QStringLiteral("10"));
    EXPECT_EQ(Cell(1, C).value, 3);
}

TEST_F(EditGridTest, AFormulaBesideAFrequencyColumnTakesItsFrequencies)
{
    // The empty middle fields leave B free for the formula, between its source in A and the counts
    // 2 and 3 in C.
    grid.PasteText(0, A, QStringLiteral("1\t\t2\n2\t\t3"));
    grid.OnColumnCommand(C, KZEditGrid::kSetToFrequencyCommand);
    AnswerFormula(QStringLiteral("A*10"), true);
    grid.OnColumnCommand(B, KZEditGrid::kFormulaCommand);
    EXPECT_EQ(Cell(1, B).value, 20);
    // The computed 20 takes its weight from C2, just as a typed number would.
    EXPECT_EQ(Cell(1, B).frequency, 3);
}

// A fill started in code writes the results but leaves the kind of the column alone, here a label
// column. The third argument is the number of values, so rows 0 to 39 are filled and row 40 stays
// empty.
TEST_F(EditGridTest, AGeneratorFillKeepsTheColumnType)
{
    grid.SetColumnType(D, kzColumnLabel, false);
    ASSERT_TRUE(grid.FillColumnFromFormula(D, QStringLiteral("randbetween(1,6,40)")));
    EXPECT_EQ(data->Column(D).ColumnType(), kzColumnLabel);
    for (int row = 0; row < 40; ++row) {
        ASSERT_GE(Cell(row, D).value, 1);
        ASSERT_LE(Cell(row, D).value, 6);
        ASSERT_EQ(Cell(row, D).frequency, 1);
        ASSERT_EQ(grid.CellText(row, D), QString::number(Cell(row, D).value));
    }
    EXPECT_EQ(Cell(40, D).value, kEmptyValue);

    // An empty formula fails silently and the one without its closing bracket reports an error,
    // which makes one message for two refusals. Neither touches the values filled before.
    EXPECT_FALSE(grid.FillColumnFromFormula(D, QString()));
    EXPECT_FALSE(grid.FillColumnFromFormula(D, QStringLiteral("randbetween(1,6")));
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(Cell(0, D).frequency, 1);
}

} // namespace
