/*
 * Drives the option pages through their controls, found by numeric id, and checks how values
 * travel from the statistics data to the controls and back. A page is built on the data, shown,
 * edited and then stored; several checks depend on whether it was shown, because an unshown page
 * can leave stored values alone. Fonts go another way and are written as soon as they are chosen.
 * The last test runs the whole sheet from the dialog's button and answers it from a timer. The
 * shell services and the font chooser are shared statics, so the fixture resets both after each
 * test.
 */
#include "core/KZColourButton.h"
#include "core/KZShellServices.h"
#include "core/KZSpecialCombos.h"
#include "stats/data/KZStatData.h"
#include "stats/graphs/CGOptPages.h"
#include "stats/graphs/KZPropStat.h"
#include "stats/graphs/KZStatOptionsSheet.h"
#include "tests/stats/graphs/FindControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Converts a plain number to the text form of the id. Radio buttons sharing a number carry a
// suffix, as in "21122-1", and are looked up by text directly.
template <class Control> Control *Find(QWidget &parent, int id)
{
    return Find<Control>(parent, QString::number(id));
}

class OptionPagesTest : public ::testing::Test
{
protected:
    OptionPagesTest() { KZShellServices::SetInstance(&shell); }
    ~OptionPagesTest() override
    {
        // The destructor body runs before the members are destroyed, so the static pointer is
        // cleared while shell still exists and the next test cannot reach a dead object.
        KZShellServices::SetInstance(nullptr);
        CGOptFonts::SetChooserForTesting(nullptr);
    }

    KZOptionStat2 &Options() { return data->Options(); }
    KZOptionAxes2 &Axes() { return data->Options().AxesOptions; }

    KZDefaultShellServices shell;
    std::unique_ptr<KZStatData> data = std::make_unique<KZStatData>();
};

} // namespace

TEST_F(OptionPagesTest, GeneralPageWithoutLabelColumns)
{
    Options().Label1 = QStringLiteral("Fruit");
    // Column 4 is named as the label column but never given the label type, so the page finds no
    // column to offer.
    Options().LabelCol1 = 4;
    Options().LabelColActive1 = true;
    Options().Title = QStringLiteral("Sales");
    Options().GraphStyle = 1;
    Axes().yNotateMid.SetValue(QStringLiteral("kg"));
    CGOptGeneral page(*data);
    page.LoadFromData(*data);

    // A page never shown keeps the stored label.
    page.StoreToData(*data);
    EXPECT_EQ(Options().Label1, QStringLiteral("Fruit"));
    EXPECT_EQ(Options().LabelCol1, 4);

    page.show();
    auto *labels = Find<QComboBox>(page, 21121);
    EXPECT_FALSE(labels->isEnabled());
    EXPECT_EQ(labels->currentText(), QStringLiteral("Fruit"));
    EXPECT_FALSE(Options().LabelColActive1);
    EXPECT_EQ(shell.KeyboardEnableCount(), 1);
    EXPECT_EQ(Find<QLineEdit>(page, 21120)->text(), QStringLiteral("Sales"));
    // The suffix of the radio button is the stored value: style 1 checks "21122-1", and checking
    // "21122-3" below stores 3.
    EXPECT_TRUE(Find<QRadioButton>(page, QStringLiteral("21122-1"))->isChecked());
    EXPECT_EQ(Find<QLineEdit>(page, 21130)->text(), QStringLiteral("kg"));

    Find<QLineEdit>(page, 21125)->setText(QStringLiteral("time"));
    Find<QRadioButton>(page, QStringLiteral("21122-3"))->setChecked(true);
    page.StoreToData(*data);
    // Once shown, the page replaces the column with -1 but keeps the text; the same call before
    // show() left column 4 in place.
    EXPECT_EQ(Options().LabelCol1, -1);
    EXPECT_EQ(Options().Label1, QStringLiteral("Fruit"));
    EXPECT_EQ(Axes().xNotate.GetValue(), QStringLiteral("time"));
    EXPECT_EQ(Options().GraphStyle, 3);
}

TEST_F(OptionPagesTest, GeneralPageChoosesALabelColumn)
{
    for (int column : {2, 4}) {
        data->Column(column).SetColumnType(kzColumnLabel);
        data->Column(column).SetShortTitle(QString(QChar(u'A' + column)));
    }
    // The lower-case letter still selects "C", so stored labels are matched to short titles
    // regardless of case.
    Options().Label1 = QStringLiteral("c");
    CGOptGeneral page(*data);
    page.LoadFromData(*data);
    page.show();
    auto *labels = Find<QComboBox>(page, 21121);
    EXPECT_TRUE(labels->isEnabled());
    // Two label columns plus the "None" entry.
    ASSERT_EQ(labels->count(), 3);
    EXPECT_EQ(labels->itemText(0), QStringLiteral("None"));
    EXPECT_EQ(labels->currentText(), QStringLiteral("C"));
    EXPECT_TRUE(Options().LabelColActive1);

    // Text that names no label column, like "x" or an empty string, gives column -1 but is still
    // stored as typed.
    const struct
    {
        const char *text;
        int column;
    } cases[] = {{"C", 2}, {"E", 4}, {"None", -1}, {"x", -1}, {"", -1}};
    for (const auto &c : cases) {
        labels->setEditText(QString::fromLatin1(c.text));
        page.StoreToData(*data);
        EXPECT_EQ(Options().LabelCol1, c.column) << c.text;
        EXPECT_EQ(Options().Label1, c.text);
    }

    Options().Label1 = QStringLiteral("Q");
    CGOptGeneral unmatched(*data);
    unmatched.show();
    // With label columns present, an unknown stored label leaves the list blank, whereas the
    // disabled list of a page without label columns goes on showing it.
    EXPECT_EQ(Find<QComboBox>(unmatched, 21121)->currentIndex(), -1);
    EXPECT_EQ(Find<QComboBox>(unmatched, 21121)->currentText(), QString());
}

TEST_F(OptionPagesTest, DataColumnsPageShowsAndReadsSeries)
{
    Options().SeriesColumns.fill(-1);
    Options().SeriesColumns[0] = 3;
    Options().SeriesColumns[9] = 26;
    Options().BrushSets[3][1].colour = 0x00123456;
    CGOptDataCol page(*data);
    EXPECT_FALSE(page.WasShown());
    page.show();
    EXPECT_TRUE(page.WasShown());
    // The first series offers one entry fewer than the others, 27 against 28. Its entry indexes
    // therefore match column numbers, which the sheet test relies on when it picks index 4 for
    // column E.
    EXPECT_EQ(Find<QComboBox>(page, 21140)->count(), 27);
    EXPECT_EQ(Find<QComboBox>(page, 21140)->currentText(), QStringLiteral("D"));
    EXPECT_EQ(Find<QComboBox>(page, 21108)->count(), 28);
    EXPECT_EQ(Find<QComboBox>(page, 21108)->currentText(), QStringLiteral("None"));
    // Control ids do not follow the slots evenly: slots 2 and 3 are 21109 and 21110, but slot 9 is
    // 21118.
    EXPECT_EQ(Find<QComboBox>(page, 21118)->currentText(), QStringLiteral("Row"));
    EXPECT_EQ(Find<KZColourButton>(page, 21251)->Colour(), 0x00123456u);

    // Typed names are matched regardless of case: "none" gives -1, "row" the row-number column 26
    // and "b" column 1.
    Find<QComboBox>(page, 21140)->setEditText(QStringLiteral("none"));
    Find<QComboBox>(page, 21109)->setEditText(QStringLiteral("row"));
    Find<QComboBox>(page, 21110)->setEditText(QStringLiteral("b"));
    EXPECT_EQ(page.SeriesColumn(0), -1);
    EXPECT_EQ(page.SeriesColumn(2), 26);
    EXPECT_EQ(page.SeriesColumn(3), 1);

    Find<KZColourButton>(page, 21267)->SetColour(0x00ABCDEF);
    page.OnPageOK();
    EXPECT_EQ(Options().BrushSets[3][9].colour, 0x00ABCDEFu);
    EXPECT_EQ(Options().BrushSets[3][1].colour, 0x00123456u);
}

TEST_F(OptionPagesTest, GridPageWeightsAndStyles)
{
    KZLogPen pen;
    // Just off the exact half point of 17.63888775, so the test can tell a width that was left
    // alone from one that was rewritten from the list.
    pen.width = 17.638888;
    pen.SetLineStyle(KZLS_DASHDOT);
    pen.colour = 0x000000FF;
    Axes().xGridMajorPen.SetValue(pen);
    pen.width = 3 * kPenUnitsPerPoint / 8; // between entries: 0.375 rounds to 0.5
    pen.SetLineStyle(KZLS_NOLINE);
    Axes().yGridMinorPen.SetValue(pen);
    Axes().ShowGrid.SetValue(true);

    // This page is never shown, so OK must leave the width at 17.638888 instead of rounding it to
    // an entry.
    CGOptGrid untouched(*data);
    untouched.OnPageOK();
    EXPECT_DOUBLE_EQ(Axes().xGridMajorPen.GetValue().width, 17.638888);

    CGOptGrid page(*data);
    page.show();
    auto *weight = Find<QComboBox>(page, 21702);
    EXPECT_EQ(weight->count(), 16);
    EXPECT_EQ(weight->itemText(4), QStringLiteral("1.25pt"));
    EXPECT_EQ(weight->currentText(), QStringLiteral("0.5pt"));
    EXPECT_EQ(Find<KZLineType2>(page, 21701)->GetSelectedData(), KZLS_DASHDOT);
    EXPECT_EQ(Find<KZLineType2>(page, 21710)->GetSelectedData(), KZLS_NOLINE);
    EXPECT_EQ(Find<QComboBox>(page, 21711)->currentText(), QStringLiteral("0.5pt"));
    EXPECT_EQ(Find<KZColourButton>(page, 21703)->Colour(), 0x000000FFu);
    EXPECT_TRUE(Find<QCheckBox>(page, 21061)->isChecked());

    // An empty weight and a negative one both end up as one point, while a space before "pt" is
    // accepted.
    Find<QComboBox>(page, 21708)->setEditText(QStringLiteral(""));
    Find<QComboBox>(page, 21705)->setEditText(QStringLiteral("-3pt"));
    Find<QComboBox>(page, 21711)->setEditText(QStringLiteral("2.5 pt"));
    Find<KZLineType2>(page, 21707)->SelectByData(KZLS_DOTTED);
    Find<QCheckBox>(page, 21061)->setChecked(false);
    page.OnPageOK();
    // This weight was not edited, yet a shown page writes back its "0.5pt" entry, so the width
    // becomes exactly half of kPenUnitsPerPoint.
    EXPECT_DOUBLE_EQ(Axes().xGridMajorPen.GetValue().width, 17.63888775);
    EXPECT_EQ(Axes().xGridMajorPen.GetValue().style, PS_GEOMETRIC | PS_DASHDOT);
    EXPECT_EQ(Axes().xGridMajorPen.GetValue().kind, KZPK_GEOMETRIC);
    EXPECT_DOUBLE_EQ(Axes().xGridMinorPen.GetValue().width, kPenUnitsPerPoint);
    EXPECT_EQ(Axes().xGridMinorPen.GetValue().style, PS_GEOMETRIC | PS_DOT);
    EXPECT_DOUBLE_EQ(Axes().yGridMajorPen.GetValue().width, kPenUnitsPerPoint);
    EXPECT_DOUBLE_EQ(Axes().yGridMinorPen.GetValue().width, 2.5 * kPenUnitsPerPoint);
    // Choosing a weight does not switch the line on: the pen takes the 2.5 point width and remains
    // a no-line pen.
    EXPECT_EQ(Axes().yGridMinorPen.GetValue().kind, KZPK_NOLINE);
    EXPECT_FALSE(Axes().ShowGrid.GetValue());
}

TEST_F(OptionPagesTest, FontsAreWrittenAtOnce)
{
    QFont offered;
    CGOptFonts::SetChooserForTesting([&](const QFont &current, QWidget *) {
        offered = current;
        QFont chosen(QStringLiteral("DejaVu Serif"));
        chosen.setPointSizeF(12);
        chosen.setItalic(true);
        return std::optional<QFont>(chosen);
    });
    Options().TitleFont.colour = 0x00FF0000;
    // 423 divided by the 35.28 units in a point is about 11.99, which is why the chooser is
    // offered roughly 12 points and why a chosen 12 is stored as 423 again.
    Options().TitleFont.size = 423;
    CGOptFonts page(*data);
    Find<QPushButton>(page, 21057)->click();
    EXPECT_NEAR(offered.pointSizeF(), 12, 0.01);
    EXPECT_EQ(Options().TitleFont.logFont.faceName, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(Options().TitleFont.size, 423);
    EXPECT_TRUE(Options().TitleFont.logFont.italic);
    // A QFont carries no colour, so the stored one has to survive the change of font.
    EXPECT_EQ(Options().TitleFont.colour, 0x00FF0000u);

    Find<QPushButton>(page, 21256)->click();
    EXPECT_EQ(Axes().ScaleFont.GetValue().logFont.faceName, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(Axes().ScaleFont.GetValue().size, 423);

    // An empty optional stands for a cancelled chooser, after which the axis font must not change.
    CGOptFonts::SetChooserForTesting([](const QFont &, QWidget *) { return std::optional<QFont>(); });
    Find<QPushButton>(page, 21254)->click();
    EXPECT_NE(Axes().AxisFont.GetValue().logFont.faceName, QStringLiteral("DejaVu Serif"));
    // The page was clicked without being shown, and the keyboard count stays at 0; the general
    // page brings it to 1 when shown.
    EXPECT_EQ(shell.KeyboardEnableCount(), 0);
}

TEST_F(OptionPagesTest, ScalesPageAutoBoxesAndBreaks)
{
    Axes().AutoMaxx.SetValue(true);
    Axes().AutoyMinor.SetValue(false);
    Axes().yMinorS.SetValue(QStringLiteral("0.5"));
    Axes().BreakType.SetValue(1);
    Axes().yLogScale.SetValue(true);
    CGOptScales page(*data);
    page.LoadFromData(*data);
    page.show();
    auto *xMax = Find<QLineEdit>(page, 21302);
    auto *autoXMax = Find<QCheckBox>(page, 21304);
    // An automatic limit disables its edit box. The x maximum is automatic here and the y minor
    // step is not, so only the second can be edited.
    EXPECT_FALSE(xMax->isEnabled());
    EXPECT_TRUE(Find<QLineEdit>(page, 21269)->isEnabled());
    EXPECT_EQ(Find<QLineEdit>(page, 21269)->text(), QStringLiteral("0.5"));
    EXPECT_TRUE(Find<QRadioButton>(page, QStringLiteral("21274-1"))->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(page, 21273)->isChecked());

    // click() is used where the edit box has to follow, because it also emits clicked(), which
    // setChecked() does not.
    autoXMax->click();
    EXPECT_TRUE(xMax->isEnabled());
    xMax->setText(QStringLiteral("40"));
    Find<QCheckBox>(page, 21075)->click();
    EXPECT_FALSE(Find<QLineEdit>(page, 21269)->isEnabled());
    // The id without a suffix is the button for break type 0.
    Find<QRadioButton>(page, QStringLiteral("21274"))->setChecked(true);
    Find<QCheckBox>(page, 21138)->setChecked(true);
    page.StoreToData(*data);
    EXPECT_FALSE(Axes().AutoMaxx.GetValue());
    EXPECT_EQ(Axes().xMaxShowS.GetValue(), QStringLiteral("40"));
    EXPECT_TRUE(Axes().AutoyMinor.GetValue());
    EXPECT_EQ(Axes().BreakType.GetValue(), 0);
    EXPECT_TRUE(Axes().AllowBreakScales.GetValue());

    // A break kind the page has no button for is kept.
    Axes().BreakType.SetValue(3);
    CGOptScales other(*data);
    other.LoadFromData(*data);
    other.StoreToData(*data);
    EXPECT_EQ(Axes().BreakType.GetValue(), 3);
}

TEST_F(OptionPagesTest, TheSheetRunsFromTheOptionsButton)
{
    Options().GraphType = 13; // no kind page
    Options().SeriesColumns.fill(-1);
    Options().SeriesColumns[0] = 1;
    CGOptFonts::SetChooserForTesting([](const QFont &, QWidget *) {
        return std::optional<QFont>(QFont(QStringLiteral("DejaVu Sans"), 20));
    });
    KZPropStat dialog;
    dialog.SetData(data.get());
    dialog.Initialise();
    auto *options = Find<QPushButton>(dialog, 1068);
    // A disabled button ignores click(), so no sheet would open and the steps below would have
    // nothing to act on.
    ASSERT_TRUE(options->isEnabled());

    // Has to be called before options->click(), which does not return until the modal sheet
    // closes. The timer fires inside the sheet's own event loop and finds it as the active modal
    // widget. The action is captured by value because this lambda has returned by then.
    const auto answer = [](std::function<void(KZStatOptionsSheet &)> act) {
        QTimer::singleShot(0, [act] {
            auto *sheet = qobject_cast<KZStatOptionsSheet *>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            act(*sheet);
            // Closes a sheet that the action left open, also when one of its assertions ended it
            // early; otherwise the click would never return. After OK the sheet is already hidden
            // and is not rejected.
            if (sheet->isVisible())
                sheet->reject();
        });
    };

    // Cancel keeps a chosen font and stores nothing else.
    answer([](KZStatOptionsSheet &sheet) {
        QTabWidget *tabs = sheet.Tabs();
        ASSERT_EQ(tabs->count(), 5);
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Graph Options"));
        const char *captions[] = {"General", "Data Columns", "Grid", "Fonts", "Scales"};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(tabs->tabText(i), captions[i]);
        EXPECT_EQ(tabs->currentIndex(), 0);
        Find<QLineEdit>(sheet, 21120)->setText(QStringLiteral("Not kept"));
        tabs->setCurrentIndex(3);
        // The font goes straight into the data, so it outlives the cancel that discards the title
        // typed above.
        Find<QPushButton>(sheet, 21057)->click();
    });
    options->click();
    EXPECT_EQ(Options().TitleFont.logFont.faceName, QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(Options().Title.isEmpty());

    // OK without opening Data Columns leaves the series alone.
    answer([](KZStatOptionsSheet &sheet) {
        Find<QLineEdit>(sheet, 21120)->setText(QStringLiteral("Kept"));
        Find<QPushButton>(sheet, 1)->click();
    });
    options->click();
    EXPECT_EQ(Options().Title, QStringLiteral("Kept"));
    EXPECT_EQ(Options().SeriesColumns[0], 1);

    // Series chosen on the page reach the dialog's lists.
    answer([](KZStatOptionsSheet &sheet) {
        sheet.Tabs()->setCurrentIndex(1);
        Find<QComboBox>(sheet, 21140)->setCurrentIndex(4);
        Find<QComboBox>(sheet, 21108)->setEditText(QStringLiteral("Row"));
        Find<QPushButton>(sheet, 1)->click();
    });
    options->click();
    EXPECT_EQ(Options().SeriesColumns[0], 4);
    EXPECT_EQ(Options().SeriesColumns[1], 26);
    // The dialog's own lists must be refreshed after OK, since they show the same series as the
    // options.
    EXPECT_EQ(Find<QComboBox>(dialog, 1055)->currentText(), QStringLiteral("E"));
    EXPECT_EQ(Find<QComboBox>(dialog, 1056)->currentText(), QStringLiteral("Row"));
}
