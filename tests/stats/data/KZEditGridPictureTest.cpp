// The data grid copies the cells it has drawn before. Whatever changed since, its picture must
// be the one it draws when it lays out every cell afresh, pixel for pixel; and a block pasted
// through the clipboard must store, show and undo exactly.
#include "core/KZNumberFormat.h"
#include "platform/KZLocale.h"
#include "platform/KZMessageBox.h"
#include "stats/data/KZEditGrid.h"
#include "stats/data/KZEditGridCellPictures.h"
#include "stats/data/KZStatData.h"
#include "tests/common/PictureTolerance.h"
#include "tests/stats/data/GridUndoSteps.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <QScrollBar>

#include <bit>
#include <charconv>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The last four columns hold formulas. The value is also the number of data columns, and so the
// width of a pasted row.
constexpr int kFirstFormula = kzStatDataColumns - 4;

// Shows a grid filled from a fixed seed and offers the drawing and comparing that the tests share.
// The members are public because the lambdas in kPictureCases reach them from outside the class.
class GridPictureTest : public ::testing::Test
{
public:
    GridPictureTest()
    {
        KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44));
        KZMessageBox::SetHandlerForTesting([](const QString &, const QString &, int) {
            return kzIDOK;
        });
        // The fixed seed repeats the same numbers on each run, so a failing picture can be drawn
        // again.
        std::mt19937 random(5);
        std::uniform_real_distribution<double> value(1, 1000);
        // Columns 0, 3, 6 and so on get whole numbers and the other data columns fractions, which
        // gives both short and long texts.
        for (int column = 0; column < kFirstFormula; ++column)
            for (int row = 0; row < kzStatRows; ++row)
                data->Column(column).SetCell(row, column % 3 ? value(random) : int(value(random)),
                                             1);
        for (int column = kFirstFormula; column < kzStatDataColumns; ++column) {
            data->Column(column).SetColumnType(kzColumnFormula);
            data->Column(column).SetFormula(QStringLiteral("2*a+b*%1").arg(column));
        }
        grid.resize(900, 600);
        grid.Attach(data.get());
        grid.RecalculateFormulaColumns();
        grid.show();
    }
    ~GridPictureTest() override
    {
        // Keeping is a global switch that the tests turn off, and the next test counts on finding
        // it on.
        KZEditGridCellPictures::SetKeeping(true);
        KZMessageBox::ResetForTesting();
        KZLocale::ResetForTesting();
    }

    // The fill gives a known colour to pixels the grid leaves alone or blends with; a new QImage
    // starts with uninitialised pixels, which would differ between two drawings.
    static QImage Render(QWidget &widget, QImage::Format format = QImage::Format_ARGB32_Premultiplied)
    {
        QImage image(widget.size(), format);
        image.fill(0xFF808080);
        widget.render(&image);
        return image;
    }

    // Takes the reference picture first and the one that may hold copied cells second. The check
    // on inked keeps two blank pictures from passing as equal.
    static void ExpectSame(const QImage &drawn, const QImage &kept)
    {
        const kztest::PictureChange d =
            kztest::PictureChangeBetween(drawn, kept, drawn.pixel(0, 0));
        EXPECT_GT(d.inked, 0) << "nothing was drawn";
        EXPECT_EQ(d.changed, 0) << d.changed << " of " << d.pixels << " pixels changed, by up to "
                                << d.largest;
    }


    // The order of these members matters: the grid is attached to the data by raw pointer and
    // steps refers to the grid, so destruction in reverse order takes steps first, then the grid,
    // then the data.
    std::unique_ptr<KZStatData> data = std::make_unique<KZStatData>();
    KZEditGrid grid;
    stattest::GridUndoSteps steps{grid};
};

// One situation to draw. A null change leaves the grid as it is, and a null render falls back to
// GridPictureTest::Render. The text in what also becomes the test's name.
struct PictureCase
{
    const char *what;
    std::function<void(GridPictureTest &, KZEditGrid &)> change;
    // How the picture is drawn; the whole grid on a fresh image unless a case says otherwise.
    std::function<QImage(KZEditGrid &)> render;
};

// Draws the grid through a painter that set has prepared. The image grows with the ratio so that
// the whole grid fits: 900 by 600 at 2.0 takes 1800 by 1200 pixels.
QImage OnPainter(KZEditGrid &grid, const std::function<void(QPainter &)> &set, qreal ratio = 1.0)
{
    QImage image(grid.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(0xFF808080);
    QPainter painter(&image);
    set(painter);
    grid.render(&painter);
    return image;
}

// A change acts on the grid after its cells are kept and may make them stale. A render alters the
// painter or the image instead, where a copied cell could come out differently from one drawn
// directly.
const PictureCase kPictureCases[] = {
    {"nothing changed", nullptr, nullptr},
    {"scrolled a page",
     [](GridPictureTest &, KZEditGrid &g) {
         g.verticalScrollBar()->setValue(g.verticalScrollBar()->pageStep());
     },
     nullptr},
    {"cells edited",
     [](GridPictureTest &, KZEditGrid &g) {
         g.OnEndCellEdit(0, 0, QStringLiteral("123456"));
         g.OnEndCellEdit(1, 1, QStringLiteral("word"));
         g.OnEndCellEdit(2, 2, QString());
     },
     nullptr},
    {"columns resized",
     [](GridPictureTest &, KZEditGrid &g) {
         g.setColumnWidth(0, 90);
         g.setColumnWidth(1, 20);
     },
     nullptr},
    {"font changed",
     [](GridPictureTest &, KZEditGrid &g) {
         QFont font = g.font();
         font.setPixelSize(13);
         g.setFont(font);
     },
     nullptr},
    {"background changed",
     [](GridPictureTest &, KZEditGrid &g) {
         QPalette palette = g.palette();
         palette.setColor(QPalette::Base, QColor(250, 240, 200));
         g.setPalette(palette);
     },
     nullptr},
    {"block selected with a current cell",
     [](GridPictureTest &, KZEditGrid &g) {
         g.setFocus();
         g.setCurrentIndex(g.model()->index(3, 2));
         // The block is selected after setCurrentIndex, which changes the selection itself. Rows 1
         // to 6 and columns 1 to 4 make 24 cells around the current one.
         g.selectionModel()->select(QItemSelection(g.model()->index(1, 1), g.model()->index(6, 4)),
                                    QItemSelectionModel::ClearAndSelect);
     },
     nullptr},
    {"numbers shown with a decimal comma",
     [](GridPictureTest &, KZEditGrid &g) {
         KZLocale::SetForTesting(KZLocale(QLatin1Char(','), true, 44));
         g.RefreshAllCells();
     },
     nullptr},
    {"a column made classes",
     [](GridPictureTest &, KZEditGrid &g) { g.SetColumnType(1, kzColumnGroup, true); }, nullptr},
    {"a paste undone",
     [](GridPictureTest &t, KZEditGrid &g) {
         // The paste and the recalculation are separate undo steps, which is why two are taken
         // back.
         g.PasteText(0, 0, QStringLiteral("1\t2\t3\n4\t5\t6"));
         g.RecalculateFormulaColumns();
         t.steps.Undo(2);
     },
     nullptr},
    {"alternating rows",
     [](GridPictureTest &, KZEditGrid &g) { g.setAlternatingRowColors(true); }, nullptr},
    {"ink beyond a cell",
     [](GridPictureTest &, KZEditGrid &g) {
         // Double breves under the last letter reach into the next cell, which is drawn later.
         g.OnEndCellEdit(0, 1, QStringLiteral("x\u035C\u035C"));
         g.OnEndCellEdit(2, 3, QStringLiteral("x\u035C\u035C"));
     },
     nullptr},
    {"two device pixels a unit", nullptr,
     [](KZEditGrid &g) { return OnPainter(g, [](QPainter &) {}, 2.0); }},
    {"a scaled painter", nullptr,
     [](KZEditGrid &g) { return OnPainter(g, [](QPainter &p) { p.scale(1.25, 1.25); }); }},
    {"a half-pixel offset", nullptr,
     [](KZEditGrid &g) { return OnPainter(g, [](QPainter &p) { p.translate(0.5, 0.25); }); }},
    {"a multiplying painter", nullptr,
     [](KZEditGrid &g) {
         // Multiplying blends with the gray underneath, so copying a cell's finished pixels must
         // still give what direct drawing gives.
         return OnPainter(g, [](QPainter &p) {
             p.setCompositionMode(QPainter::CompositionMode_Multiply);
         });
     }},
    {"a header held down",
     [](GridPictureTest &, KZEditGrid &g) {
         QHeaderView *header = g.horizontalHeader();
         // Ten pixels into the third section keeps away from its edge, where a press could start a
         // resize. No release is sent, so the section stays pressed while the pictures are drawn.
         const QPointF at(header->sectionViewportPosition(2) + 10, 5);
         QMouseEvent press(QEvent::MouseButtonPress, at, header->viewport()->mapToGlobal(at),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(header->viewport(), &press);
     },
     nullptr},
    {"a translucent painter", nullptr,
     [](KZEditGrid &g) { return OnPainter(g, [](QPainter &p) { p.setOpacity(0.5); }); }},
    {"an opaque image", nullptr,
     [](KZEditGrid &g) { return GridPictureTest::Render(g, QImage::Format_RGB32); }},
    {"part of the grid painted first",
     [](GridPictureTest &, KZEditGrid &g) {
         // The decimal comma changes the texts of the fractions, so the partial drawing meets
         // cells whose kept pictures are out of date. If it kept the cut cells as whole ones, the
         // full drawings that follow would copy the gaps.
         KZLocale::SetForTesting(KZLocale(QLatin1Char(','), true, 44));
         g.RefreshAllCells();
         QImage part(g.size(), QImage::Format_ARGB32_Premultiplied);
         part.fill(0xFF808080);
         KZEditGridCellPictures::SetKeeping(true);
         // The region cuts through cells, whose pixels outside it are never drawn.
         for (int twice = 0; twice < 2; ++twice)
             g.render(&part, QPoint(), QRegion(QRect(0, 0, 431, 309)) + QRegion(500, 400, 37, 11));
     },
     nullptr},
    {"a scroll bar's arrow held down",
     [](GridPictureTest &, KZEditGrid &g) {
         // At the top the arrow up moves nothing: only the pressed arrow looks different.
         QScrollBar *bar = g.verticalScrollBar();
         bar->setValue(0);
         const QPointF arrow(bar->width() / 2.0, 3.0);
         QMouseEvent press(QEvent::MouseButtonPress, arrow, bar->mapToGlobal(arrow),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(bar, &press);
     },
     nullptr},
    {"a clipped painter first",
     [](GridPictureTest &, KZEditGrid &g) {
         // Sets the same trap as the partial region, but through the painter's clip instead of an
         // argument to render.
         KZLocale::SetForTesting(KZLocale(QLatin1Char(','), true, 44));
         g.RefreshAllCells();
         KZEditGridCellPictures::SetKeeping(true);
         for (int twice = 0; twice < 2; ++twice)
             OnPainter(g, [](QPainter &p) { p.setClipRect(QRect(0, 0, 431, 309)); });
     },
     nullptr},
};

class GridPictureCaseTest : public GridPictureTest,
                            public ::testing::WithParamInterface<PictureCase>
{
};

// The picture is drawn until its cells are kept, changed, drawn twice with kept cells (the
// first of the two may copy what the change made stale) and once laying out every cell: all
// three must agree.
TEST_P(GridPictureCaseTest, KeptCellsDrawTheFreshPicture)
{
    const PictureCase &c = GetParam();
    // The case's own render makes all the drawings, so kept and fresh pictures go through the same
    // painter settings.
    const auto render = [&] { return c.render ? c.render(grid) : Render(grid); };
    KZEditGridCellPictures::SetKeeping(true);
    // The first drawing keeps the cells, the second copies them.
    render();
    render();
    if (c.change)
        c.change(*this, grid);
    const QImage first = render();
    const QImage second = render();
    // The reference comes from the same changed grid, now without copying, so a difference can be
    // put down to the kept cells.
    KZEditGridCellPictures::SetKeeping(false);
    const QImage drawn = render();
    ExpectSame(drawn, first);
    ExpectSame(drawn, second);
}

INSTANTIATE_TEST_SUITE_P(Changes, GridPictureCaseTest, ::testing::ValuesIn(kPictureCases),
                         [](const ::testing::TestParamInfo<PictureCase> &info) {
                             std::string name;
                             // Google Test takes only letters, digits and underscores in these
                             // names: "nothing changed" becomes nothingchanged. Names must stay
                             // unique after this, so two cases may not differ by spaces or
                             // punctuation alone.
                             for (const char *p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

// Metafiles and printers record every cell's text as before.
TEST_F(GridPictureTest, RecordedPicturesHoldEveryText)
{
    // QPicture stores drawing commands, so a text drawn as text and a copied image give different
    // bytes. The painter must end before the data is read, and QByteArray copies the bytes before
    // the picture is destroyed.
    const auto record = [&] {
        QPicture picture;
        QPainter painter(&picture);
        grid.render(&painter);
        painter.end();
        return QByteArray(picture.data(), int(picture.size()));
    };
    // Two drawings fill the kept cells first, so the recording has pictures it could wrongly use.
    Render(grid);
    Render(grid);
    const QByteArray kept = record();
    KZEditGridCellPictures::SetKeeping(false);
    EXPECT_EQ(record(), kept);
}

// Works out the expected value without the grid's parsing or the locale. The sign is taken off and
// put back: "-12.5" is read as 12.5 and returned as -12.5, and "-0.0" gives negative zero.
double Plain(std::string text)
{
    const bool negative = text[0] == '-';
    if (negative)
        text.erase(0, 1);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return negative ? -value : value;
}

// A block of every column and row pasted from the clipboard at the current cell: stored to
// the bit, shown from the stored values, drawn as a fresh grid draws it, and undone and redone
// cell by cell.
TEST_F(GridPictureTest, APastedBlockIsStoredShownDrawnAndUndone)
{
    // The old texts must be drawn and kept before the paste, or no stale picture could show up
    // later.
    Render(grid);
    Render(grid);
    std::vector<QString> textsBefore;
    std::vector<uint64_t> valuesBefore;
    for (int row = 0; row < kzStatRows; ++row)
        for (int column = 0; column < kzStatDataColumns; ++column) {
            textsBefore.push_back(grid.CellText(row, column));
            // Bit patterns tell apart values that == treats as equal, such as zero and negative
            // zero.
            valuesBefore.push_back(std::bit_cast<uint64_t>(data->Column(column).Cell(row).value));
        }

    std::mt19937 random(3);
    std::vector<std::string> fields;
    QStringList lines;
    for (int row = 0; row < kzStatRows; ++row) {
        QStringList line;
        for (int column = 0; column < kFirstFormula; ++column) {
            std::string field;
            // Whole numbers, negative fractions, words, 0.1, which has no exact binary form, and
            // numbers of up to 21 digits, more than a double can hold. The last two need correct
            // rounding to match to the bit.
            switch (random() % 5) {
            case 0:
                field = std::to_string(random() % 100000);
                break;
            case 1:
                field = "-" + std::to_string(random() % 1000) + "." + std::to_string(random() % 1000);
                break;
            case 2:
                field = "word" + std::to_string(random() % 10);
                break;
            case 3:
                field = "0.1";
                break;
            default:
                field = std::to_string(random()) + std::to_string(random()) + "7"; // many digits
            }
            // Holds the data columns only, so a cell is found at row * kFirstFormula + column,
            // while the text lists also span the formula columns.
            fields.push_back(field);
            line << QString::fromStdString(field);
        }
        lines << line.join(QLatin1Char('\t'));
    }
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    grid.setCurrentIndex(grid.model()->index(0, 0));
    grid.PasteClipboard();

    for (int row = 0; row < kzStatRows; ++row)
        for (int column = 0; column < kFirstFormula; ++column) {
            const std::string &field = fields[size_t(row * kFirstFormula + column)];
            SCOPED_TRACE(field);
            const KZStatCell &cell = data->Column(column).Cell(row);
            if (field.rfind("word", 0) == 0) {
                EXPECT_EQ(cell.value, kEmptyValue);
                EXPECT_EQ(grid.CellText(row, column), QString::fromStdString(field));
            } else {
                EXPECT_EQ(std::bit_cast<uint64_t>(cell.value),
                          std::bit_cast<uint64_t>(Plain(field)));
                // The expected text is made from the stored value, so a field of 21 digits need
                // not show as it was pasted.
                EXPECT_EQ(grid.CellText(row, column), FormatNumber(KZNumberFormat(), cell.value, 8));
            }
        }
    // A grid that never drew the old texts draws the same picture.
    KZEditGrid fresh;
    fresh.resize(grid.size());
    fresh.Attach(data.get());
    fresh.show();
    fresh.setCurrentIndex(fresh.model()->index(0, 0));
    fresh.selectionModel()->select(grid.selectionModel()->selection(),
                                   QItemSelectionModel::ClearAndSelect);
    // These drawings keep the pasted cells, so the one compared below can copy them.
    Render(grid);
    Render(grid);
    ExpectSame(Render(fresh), Render(grid));

    std::vector<QString> textsPasted;
    for (int row = 0; row < kzStatRows; ++row)
        for (int column = 0; column < kzStatDataColumns; ++column)
            textsPasted.push_back(grid.CellText(row, column));
    steps.Undo(2); // the formula columns' refresh, then the paste
    for (int row = 0; row < kzStatRows; ++row)
        for (int column = 0; column < kzStatDataColumns; ++column) {
            const size_t i = size_t(row * kzStatDataColumns + column);
            ASSERT_EQ(grid.CellText(row, column), textsBefore[i]) << row << " " << column;
            // Formula columns are compared by text alone. ASSERT stops at the first wrong cell
            // instead of reporting thousands that share one cause.
            if (column < kFirstFormula) {
                ASSERT_EQ(std::bit_cast<uint64_t>(data->Column(column).Cell(row).value),
                          valuesBefore[i]);
            }
        }
    // Undo saved the texts it replaced, and Redo enters them again with the oldest edit first.
    steps.Redo();
    for (int row = 0; row < kzStatRows; ++row)
        for (int column = 0; column < kzStatDataColumns; ++column)
            ASSERT_EQ(grid.CellText(row, column),
                      textsPasted[size_t(row * kzStatDataColumns + column)]);
}

} // namespace
