/*
 * Checks that the equation preferences sheet and the option set it edits agree in both directions.
 * A test puts values into an option set, opens the sheet on a page, reads or changes the controls
 * by number, and has the sheet write back to the set and to the main preference store. A page
 * loads its controls when it is first shown, and a page that was not loaded leaves its options
 * alone, so tests switch to a tab before they use its controls. The locale, the message box
 * handler, the store and the default options are process-wide, so the fixture sets them up for
 * each test and resets them afterwards.
 */
#include "typeset/KZSEquationPrefsSheet.h"
#include "typeset/KZSMacroEdit.h"
#include "typeset/KZSOptions.h"
#include "typeset/KZSPropPage.h"
#include "typeset/KZSPropPageText.h"
#include "typeset/TypesetRegistration.h"

#include "core/KZLogPen.h"
#include "core/KZPreferenceStore.h"
#include "platform/KZLocale.h"
#include "platform/KZMessageBox.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <memory>

namespace {

const QString kSection = QString::fromLatin1(kzMainEquationSection);

// The values are tab indexes and also what LastPreferencePage holds, so their order must follow
// the sheet's tabs.
enum Page { Fonts, Vectors, Styles, Units, Matrix, Shortcuts };

// Gives each test a freshly loaded store and an option set of its own, and collects the message
// texts the sheet raises instead of showing them.
class EquationPrefsTest : public ::testing::Test
{
protected:
    EquationPrefsTest()
    {
        KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44));
        KZPreferenceStore::ResetMainForTesting();
        RegisterTypesetPreferences(Store());
        Store().CloseRegistration();
        Store().LoadPreferences();
        // The handler answers OK at once, so a refused entry doesn't leave the test waiting on a
        // modal box. It captures this, which is why the destructor must unhook it.
        KZMessageBox::SetHandlerForTesting([this](const QString &text, const QString &, int) {
            m_messages << text;
            return kzIDOK;
        });
        ResetDefaultMathsOptions();
        m_options = std::make_unique<KZSOptions>(0);
    }
    ~EquationPrefsTest() override
    {
        KZMessageBox::ResetForTesting();
        KZPreferenceStore::ResetMainForTesting();
        ResetDefaultMathsOptions();
        KZLocale::ResetForTesting();
    }

    // Fetched anew on each call because ResetMainForTesting() replaces the store's state in the
    // middle of a test; a kept reference might not follow it.
    static KZPreferenceStore &Store() { return KZPreferenceStore::Main(); }

    // A shown sheet on the page; the page is loaded once it shows.
    std::unique_ptr<KZSEquationPrefsSheet> Open(int page)
    {
        // Set before the sheet is built, since the constructor picks its first tab from this
        // field. The sheet edits m_options itself, not a copy made here.
        m_options->LastPreferencePage = page;
        auto sheet = std::make_unique<KZSEquationPrefsSheet>(*m_options);
        sheet->show();
        return sheet;
    }
    // Controls carry their number as object name. The search is limited to one page because
    // numbers repeat: 1013 is the list box on both Units and Shortcuts. A missing control fails
    // the test but still returns null, as ASSERT macros can't be used in a function that returns a
    // value.
    template <class Control>
    static Control *Find(const KZSEquationPrefsSheet &sheet, int page, int id)
    {
        Control *control = sheet.Page(page)->findChild<Control *>(QString::number(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    // As a member it is constructed before the constructor body loads the preferences, and it is
    // destroyed only after the destructor body has reset the store.
    kztest::ScopedConfigHome m_home;
    std::unique_ptr<KZSOptions> m_options;
    QStringList m_messages;
};

// The page is remembered by painting, not by OK: reject() doesn't put the earlier value back.
// grab() renders the page synchronously, so no event loop has to run first.
TEST_F(EquationPrefsTest, OpensOnThePagePaintedLast)
{
    {
        auto sheet = Open(Units);
        EXPECT_EQ(sheet->Tabs()->currentIndex(), Units);
        sheet->Tabs()->setCurrentIndex(Matrix);
        sheet->Page(Matrix)->grab(); // paints it
        sheet->reject();
    }
    EXPECT_EQ(m_options->LastPreferencePage, Matrix);
    KZSEquationPrefsSheet again(*m_options);
    EXPECT_EQ(again.Tabs()->currentIndex(), Matrix);
    m_options->LastPreferencePage = 9; // not a page: the first one
    KZSEquationPrefsSheet first(*m_options);
    EXPECT_EQ(first.Tabs()->currentIndex(), Fonts);
}

// The sheet is never shown here, so the title and tab texts must be in place once it is
// constructed.
TEST_F(EquationPrefsTest, SheetShowsItsCaptionAndPagesInOrder)
{
    RegisterTypesetStrings();
    KZSEquationPrefsSheet sheet(*m_options);
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Equation Preferences"));
    QStringList captions;
    for (int i = 0; i < sheet.Tabs()->count(); ++i)
        captions << sheet.Tabs()->tabText(i);
    EXPECT_EQ(captions, QStringList({QStringLiteral("Fonts"), QStringLiteral("Vectors"),
                                     QStringLiteral("Styles"), QStringLiteral("Units"),
                                     QStringLiteral("Matrix"), QStringLiteral("Shortcuts")}));
}

// 250 is chosen because a loaded Styles page would show it as 2 and write back 200; finding 250
// afterwards proves that the page wrote nothing.
TEST_F(EquationPrefsTest, PagesNeverShownWriteNothing)
{
    m_options->TabWidth.SetValue(250);
    m_options->MacroList.SetValue(QStringLiteral("ab%cd"));
    auto sheet = Open(Fonts);
    Find<QCheckBox>(*sheet, Fonts, 1000)->setChecked(false);
    sheet->ApplyAndSave(Store());
    EXPECT_FALSE(m_options->UseOneFont.GetValue());
    EXPECT_EQ(m_options->TabWidth.GetValue(), 250);
    EXPECT_EQ(m_options->MacroList.GetValue(), QStringLiteral("ab%cd"));
    // The whole set goes into the preferences.
    EXPECT_FALSE(Store().GetBool(kSection, QStringLiteral("UseOneFont")));
    EXPECT_EQ(Store().GetInt(kSection, QStringLiteral("TabWidth")), 250);
}

// Options hold hundredths of a millimetre. The box shows 250 as 2, and applying the untouched page
// stores 200; likewise 1230 shows as 12 and becomes 1200. A typed fraction is kept, so 7.5 gives
// 750.
TEST_F(EquationPrefsTest, LengthsShowInWholeMillimetres)
{
    m_options->TabWidth.SetValue(250);
    m_options->MatrixVerticalSpacing.SetValue(1230);
    auto sheet = Open(Styles);
    EXPECT_EQ(Find<QLineEdit>(*sheet, Styles, 1039)->text(), QStringLiteral("2"));
    sheet->Tabs()->setCurrentIndex(Matrix);
    EXPECT_EQ(Find<QLineEdit>(*sheet, Matrix, 1022)->text(), QStringLiteral("12"));
    Find<QLineEdit>(*sheet, Matrix, 1178)->setText(QStringLiteral("7.5"));
    sheet->ApplyAndSave(Store());
    EXPECT_EQ(m_options->TabWidth.GetValue(), 200);
    EXPECT_EQ(m_options->MatrixVerticalSpacing.GetValue(), 1200);
    EXPECT_EQ(m_options->MatrixHorizontalSpacing.GetValue(), 750);
}

// A bad entry blocks both leaving the tab and accepting, with one message each time. result()
// starts out as Rejected, so that value after accept() means the dialog did not close. The limit
// 100 itself passes, as do spaces around the number.
TEST_F(EquationPrefsTest, NumberBoxesRefuseWhatIsNoNumberFromZeroToHundred)
{
    auto sheet = Open(Styles);
    QLineEdit *tab = Find<QLineEdit>(*sheet, Styles, 1039);
    tab->setText(QStringLiteral("two"));
    sheet->Tabs()->setCurrentIndex(Units);
    EXPECT_EQ(sheet->Tabs()->currentIndex(), Styles);
    tab->setText(QStringLiteral("150"));
    sheet->accept();
    EXPECT_EQ(sheet->result(), QDialog::Rejected); // still open
    EXPECT_EQ(m_messages, QStringList({QStringLiteral("Enter a number."),
                                       QStringLiteral("Enter a number between 0 and 100.")}));
    tab->setText(QStringLiteral(" 100 "));
    sheet->Tabs()->setCurrentIndex(Units);
    EXPECT_EQ(sheet->Tabs()->currentIndex(), Units);
    sheet->accept();
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
}

// The option is a flat list, name%text%name%text, while the box puts each pair on a line with
// character 187 between the halves. Blank lines pad the box to 25 lines: two pairs bring 24 line
// breaks. Writing back drops that padding and the closing percent sign.
TEST_F(EquationPrefsTest, ShortcutsShowOneALine)
{
    m_options->MacroList.SetValue(QStringLiteral("qf%x=(-b+-sr(b2-4ac))/2a%pv7%3.1415927%"));
    auto sheet = Open(Shortcuts);
    auto *box = Find<QPlainTextEdit>(*sheet, Shortcuts, 1013);
    const QString arrow(QChar(187));
    EXPECT_EQ(box->toPlainText(),
              QStringLiteral("qf") + arrow + QStringLiteral("x=(-b+-sr(b2-4ac))/2a\npv7") + arrow +
                  QStringLiteral("3.1415927\n") + QString(22, QLatin1Char('\n')));
    sheet->ApplyAndSave(Store());
    EXPECT_EQ(m_options->MacroList.GetValue(),
              QStringLiteral("qf%x=(-b+-sr(b2-4ac))/2a%pv7%3.1415927"));
}

// Tab inserts the arrow before "ab", leaving the cursor in column 1. Enter adds no line break but
// moves to the same column below, after the "c", where Ctrl+Space puts a no-break space. The text
// is read through ListBoxText because toPlainText() would turn that character into an ordinary
// space.
TEST_F(EquationPrefsTest, ShortcutBoxTypesTheArrowAndMovesDownOnEnter)
{
    KZSMacroEdit box;
    box.setPlainText(QStringLiteral("ab\ncd"));
    box.moveCursor(QTextCursor::Start);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(&box, &tab);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&box, &enter);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::ControlModifier);
    QApplication::sendEvent(&box, &space);
    EXPECT_EQ(ListBoxText(&box),
              QString(QChar(187)) + QStringLiteral("ab\nc") + QChar(160) + QStringLiteral("d"));
}

TEST_F(EquationPrefsTest, UnitsShowOneALine)
{
    m_options->UnitsList.SetValue(QStringLiteral("cm,km,mm"));
    auto sheet = Open(Units);
    auto *box = Find<QPlainTextEdit>(*sheet, Units, 1013);
    EXPECT_TRUE(box->toPlainText().startsWith(QStringLiteral("cm\nkm\nmm\n\n")));
    box->setPlainText(box->toPlainText() + QStringLiteral("kg\n"));
    sheet->ApplyAndSave(Store());
    EXPECT_EQ(m_options->UnitsList.GetValue(),
              QStringLiteral("cm,km,mm") + QString(22, QLatin1Char(',')) + QStringLiteral("kg"));
}

// 30 hundredths of a millimetre are about 0.85 pt, which the box shows as 0.75pt. Applying also
// sets the pen's kind and style, not just its width.
TEST_F(EquationPrefsTest, GeneralPenInQuarterPoints)
{
    auto sheet = Open(Styles);
    auto *pen = Find<QComboBox>(*sheet, Styles, 1132);
    EXPECT_EQ(pen->currentText(), QStringLiteral("0.75pt")); // 30 hundredths of a millimetre
    pen->setEditText(QStringLiteral("1.25pt"));
    sheet->ApplyAndSave(Store());
    const KZLogPen written = m_options->GeneralPen.GetValue();
    EXPECT_DOUBLE_EQ(written.width, 1.25 * kPenUnitsPerPoint);
    EXPECT_EQ(written.kind, KZPK_GEOMETRIC);
    EXPECT_EQ(written.style, kSolidPenStyle);

    // Half a point is 2540 / 72 / 2, about 17.63889 hundredths of a millimetre. This width is a
    // trace smaller and must still show as 0.5pt, not as the quarter below.
    KZLogPen half = written;
    half.width = 17.63888775;
    m_options->GeneralPen.SetValue(half);
    auto again = Open(Styles);
    EXPECT_EQ(Find<QComboBox>(*again, Styles, 1132)->currentText(), QStringLiteral("0.5pt"));
}

TEST_F(EquationPrefsTest, OneFontDisablesTheOtherFontsButNotTheirStyles)
{
    m_options->UseOneFont.SetValue(true);
    auto sheet = Open(Fonts);
    for (int id : {1060, 1061, 1062, 1063, 1064, 1065, 1066, 1067, 1068, 1069})
        EXPECT_FALSE(sheet->Page(Fonts)->findChild<QWidget *>(QString::number(id))->isEnabled())
            << id;
    for (int id : {1001, 1003, 1008, 1010, 1056, 1057, 1058})
        EXPECT_TRUE(sheet->Page(Fonts)->findChild<QWidget *>(QString::number(id))->isEnabled())
            << id;
    // click() also emits clicked(), as a user's click does; setChecked() would not.
    Find<QCheckBox>(*sheet, Fonts, 1000)->click();
    EXPECT_TRUE(Find<QWidget>(*sheet, Fonts, 1065)->isEnabled());
}

// The letter boxes need two things: recognition switched on, and LowerCase at 2. The option starts
// at 2, so switching recognition on enables them at once; button 1028 then selects 1 and disables
// them again.
TEST_F(EquationPrefsTest, LetterBoxesNeedRecognitionAndSelectedLetters)
{
    m_options->UseAutomaticVectors.SetValue(false);
    m_options->LowerCase.SetValue(2);
    auto sheet = Open(Vectors);
    EXPECT_FALSE(Find<QRadioButton>(*sheet, Vectors, 1028)->isEnabled());
    EXPECT_FALSE(Find<QCheckBox>(*sheet, Vectors, 1007)->isEnabled());
    Find<QCheckBox>(*sheet, Vectors, 1037)->click();
    EXPECT_TRUE(Find<QRadioButton>(*sheet, Vectors, 1038)->isEnabled());
    EXPECT_TRUE(Find<QCheckBox>(*sheet, Vectors, 1035)->isEnabled());
    Find<QRadioButton>(*sheet, Vectors, 1028)->click();
    EXPECT_FALSE(Find<QCheckBox>(*sheet, Vectors, 1035)->isEnabled());
    sheet->ApplyAndSave(Store());
    EXPECT_EQ(m_options->LowerCase.GetValue(), 1);
    EXPECT_TRUE(m_options->UseAutomaticVectors.GetValue());
}

// The lengths are whole millimetres, so they survive the boxes unchanged. The font size does not:
// 14 points are 493.9 units, set here as 494, shown as 14 and written back as 493.
TEST_F(EquationPrefsTest, EveryPageRoundTripsThroughMainEquation)
{
    KZSOptions &o = *m_options;
    KZLogFont font = o.Font.GetValue();
    font.logFont.faceName = QStringLiteral("Times New Roman");
    font.size = 494; // 14 pt
    font.colour = 0x000080FF;
    o.Font.SetValue(font);
    o.UseOneFont.SetValue(false);
    o.GreekItalic.SetValue(true);
    o.FunctionFont.SetValue(QStringLiteral("Courier New"));
    o.UnitColor.SetValue(0x00123456);
    o.UseWordFont.SetValue(true);
    o.DoubleCaps.SetValue(3);
    o.DisplayVect.SetValue(2);
    o.Letters[25].SetValue(true);
    o.DetectColumnVectors.SetValue(false);
    o.TabWidth.SetValue(1500);
    o.MultiplyStyle.SetValue(1);
    o.NegativeNumberStyle.SetValue(2);
    o.IntegralStyle.SetValue(1);
    o.RaiseDecimal.SetValue(true);
    o.UnitsList.SetValue(QStringLiteral("m,s"));
    o.MatrixHorizontalSpacing.SetValue(300);
    o.MatrixAlign.SetValue(2);
    o.MacroList.SetValue(QStringLiteral("a%b"));

    auto sheet = Open(Fonts);
    // Visiting each tab loads its page, so that the values written back have passed through the
    // controls and not merely stayed in the set.
    for (int page = Vectors; page <= Shortcuts; ++page)
        sheet->Tabs()->setCurrentIndex(page);
    sheet->ApplyAndSave(Store());

    // A new set filled only from the store, so a value that was never saved can't be mistaken for
    // one that was.
    KZSOptions read(0);
    read.ReadFromPreferences(Store(), kSection);
    const KZLogFont readFont = read.Font.GetValue();
    EXPECT_EQ(readFont.logFont.faceName, QStringLiteral("Times New Roman"));
    EXPECT_EQ(readFont.size, 493); // 14 points, the fraction dropped
    EXPECT_EQ(readFont.colour, 0x000080FFu);
    EXPECT_FALSE(read.UseOneFont.GetValue());
    EXPECT_TRUE(read.GreekItalic.GetValue());
    EXPECT_EQ(read.FunctionFont.GetValue(), QStringLiteral("Courier New"));
    EXPECT_EQ(read.UnitColor.GetValue(), 0x00123456u);
    EXPECT_TRUE(read.UseWordFont.GetValue());
    EXPECT_TRUE(read.Letters[25].GetValue());
    EXPECT_FALSE(read.DetectColumnVectors.GetValue());
    EXPECT_EQ(read.TabWidth.GetValue(), 1500);
    EXPECT_EQ(read.MultiplyStyle.GetValue(), 1);
    EXPECT_EQ(read.NegativeNumberStyle.GetValue(), 2);
    EXPECT_EQ(read.IntegralStyle.GetValue(), 1);
    EXPECT_EQ(read.UnitsList.GetValue(), QStringLiteral("m,s"));
    EXPECT_EQ(read.MatrixHorizontalSpacing.GetValue(), 300);
    EXPECT_EQ(read.MatrixAlign.GetValue(), 2);
    EXPECT_EQ(read.MacroList.GetValue(), QStringLiteral("a%b"));
    EXPECT_EQ(read.DoubleCaps.GetValue(), 3);
    EXPECT_EQ(read.DisplayVect.GetValue(), 2);
    EXPECT_TRUE(o.RaiseDecimal.GetValue()); // the one option of the pages without a key

    // And the file holds them.
    KZPreferenceStore::ResetMainForTesting();
    // After the reset the keys must be registered again and registration closed before loading, as
    // in the fixture's constructor.
    RegisterTypesetPreferences(Store());
    Store().CloseRegistration();
    Store().LoadPreferences();
    EXPECT_TRUE(Store().FileWasRead());
    EXPECT_EQ(Store().GetString(kSection, QStringLiteral("MacroList")), QStringLiteral("a%b"));
}

// 388 units are 11 points with the fraction dropped. Text that gives no size must leave this value
// alone.
TEST_F(EquationPrefsTest, SizeBoxWithoutASizeKeepsTheFontSize)
{
    auto sheet = Open(Fonts);
    Find<QComboBox>(*sheet, Fonts, 1057)->setEditText(QStringLiteral("big"));
    sheet->ApplyAndSave(Store());
    EXPECT_EQ(m_options->Font.GetValue().size, 388);
}

TEST_F(EquationPrefsTest, EquationsCommandWritesTheDefaultSetOnlyOnOk)
{
    // The timer's callback looks for box 1039 on the current tab, so the sheet has to open on
    // Styles.
    DefaultMathsOptions().LastPreferencePage = Styles;
    auto closeWith = [](bool ok) {
        // EditEquationPreferences() blocks in the dialog's own event loop. The callback is queued
        // beforehand and runs inside that loop, where the sheet is the active modal widget.
        QTimer::singleShot(0, [ok] {
            auto *sheet = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            auto *page = sheet->findChild<QTabWidget *>()->currentWidget();
            page->findChild<QLineEdit *>(QStringLiteral("1039"))->setText(QStringLiteral("3"));
            ok ? sheet->accept() : sheet->reject();
        });
    };
    // Cancelling comes first, so that the default of 1000 can be seen untouched in both the set
    // and the store; OK then turns the typed 3 into 300 in both.
    closeWith(false);
    EXPECT_FALSE(EditEquationPreferences(nullptr));
    EXPECT_EQ(DefaultMathsOptions().TabWidth.GetValue(), 1000);
    EXPECT_EQ(Store().GetInt(kSection, QStringLiteral("TabWidth")), 1000);
    closeWith(true);
    EXPECT_TRUE(EditEquationPreferences(nullptr));
    EXPECT_EQ(DefaultMathsOptions().TabWidth.GetValue(), 300);
    EXPECT_EQ(Store().GetInt(kSection, QStringLiteral("TabWidth")), 300);
}

} // namespace
