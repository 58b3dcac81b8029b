/*
 * Runs the dialog kit on real Qt widgets: translated texts, a dialog that folds away its lower
 * part, the return of activation after a modal dialog, and keyboard markers in labels.
 * Translations sit in a shared store that a dialog consults when Initialise runs, so entries have
 * to be added before that call. The expander finds its widgets by number, through object names,
 * and keeps its state between toggles. Label markers are handled when a dialog is shown, which is
 * why the label test looks at them both before and after show.
 */
#include "core/KZDialogEx.h"
#include "core/KZDialogExpander.h"
#include "core/KZDialogLabels.h"
#include "core/KZLocalization1.h"
#include "platform/KZLocale.h"
#include "platform/KZMessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class KZLocalizationTest : public ::testing::Test
{
protected:
    // The store and the locale are shared by the whole process, so entries or a country code left
    // by one test would change the dialogs of the next.
    void TearDown() override
    {
        KZLocalization1::ResetForTesting();
        KZLocale::ResetForTesting();
    }
};

// Blanks are dropped and each equals sign turns into two underscores, so "Save As = Default" is
// looked up as "SaveAs__Default", the form stored here.
TEST_F(KZLocalizationTest, KeysLoseBlanksAndDoubleTheirEqualsSigns)
{
    KZLocalization1 &store = KZLocalization1::Instance();
    store.AddEntry(0, {QStringLiteral("SaveAs__Default"), QStringLiteral("one%CR%two"), 7});
    // The same key and text go into tables 0 and 3 with different numbers, so 7 or 9 tells which
    // table answered. Table 0 turns %CR% into a newline, table 3 returns it as it stands.
    store.AddEntry(3, {QStringLiteral("SaveAs__Default"), QStringLiteral("one%CR%two"), 9});
    int value = 0;
    EXPECT_EQ(store.Lookup(0, QStringLiteral("Save As = Default"), value),
              QStringLiteral("one\ntwo"));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(store.Lookup(3, QStringLiteral("Save As=Default"), value),
              QStringLiteral("one%CR%two"));
    EXPECT_EQ(value, 9);
    // A marker value: a lookup that finds nothing must return an empty string and leave the
    // caller's number at 5.
    value = 5;
    EXPECT_EQ(store.Lookup(1, QStringLiteral("SaveAs__Default"), value), QString());
    EXPECT_EQ(store.Lookup(4, QStringLiteral("SaveAs__Default"), value), QString());
    EXPECT_EQ(value, 5);
}

// A dialog with a title, a label and a check box, opened through the translated base.
class TranslatedDialog : public KZDialogEx
{
public:
    // The name given to the base is the part before the colon in the entry keys, as in
    // "KZTestDlg:Title".
    TranslatedDialog() : KZDialogEx(QStringLiteral("KZTestDlg"))
    {
        setWindowTitle(QStringLiteral("Original"));
        auto *layout = new QVBoxLayout(this);
        label = new QLabel(QStringLiteral("Size"));
        box = new QCheckBox(QStringLiteral("Show Grid"));
        layout->addWidget(label);
        layout->addWidget(box);
    }
    QLabel *label;
    QCheckBox *box;
};

TEST_F(KZLocalizationTest, EmptyTablesLeaveDialogsAsTheyAreAndEntriesRetitleThem)
{
    {
        // This dialog has to be initialised before the first AddEntry below, while the store is
        // still empty.
        TranslatedDialog dialog;
        dialog.Initialise();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Original"));
        EXPECT_EQ(dialog.box->text(), QStringLiteral("Show Grid"));
    }
    KZLocalization1 &store = KZLocalization1::Instance();
    store.AddEntry(3, {QStringLiteral("KZTestDlg:Title"), QStringLiteral("Titel"), 0});
    // A control's key is built from its original text without blanks: "Show Grid" gives
    // "KZTestDlg:ShowGrid". The window title uses the fixed word Title instead of its text.
    store.AddEntry(3, {QStringLiteral("KZTestDlg:ShowGrid"), QStringLiteral("Gitter"), 0});
    store.AddEntry(3, {QStringLiteral("KZTestDlg:Size"), QString(), 0});
    TranslatedDialog dialog;
    dialog.Initialise();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Titel"));
    EXPECT_EQ(dialog.box->text(), QStringLiteral("Gitter"));
    EXPECT_EQ(dialog.label->text(), QStringLiteral("Size")); // an empty translation keeps it
}

TEST_F(KZLocalizationTest, TheCountryCodeIsTheLocalesAsText)
{
    // Codes of up to five digits come back whole, such as 358 as "358"; a longer one is cut to its
    // first five, so 12345678 gives "12345".
    for (int code : {39, 358, 1, 12345678}) {
        KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, code));
        EXPECT_EQ(GetCountryCode(), QString::number(code).left(5));
    }
}

TEST(KZDialogExpanderTest, CollapsesBelowTheMarkerAndSwapsTheCaptions)
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *toggle = new QPushButton(QStringLiteral("More >>"));
    // Attach takes plain numbers; 1100 there matches the object name "1100" here.
    toggle->setObjectName(QStringLiteral("1100"));
    auto *holder = new QLabel(QStringLiteral("<< Less"));
    holder->setObjectName(QStringLiteral("1101"));
    auto *marker = new QWidget;
    marker->setObjectName(QStringLiteral("1102"));
    marker->setFixedHeight(2);
    auto *lower = new QCheckBox(QStringLiteral("Below"));
    layout->addWidget(toggle);
    layout->addWidget(holder);
    layout->addWidget(marker);
    layout->addWidget(lower);
    for (int i = 0; i < 6; ++i)
        layout->addWidget(new QCheckBox(QStringLiteral("More %1").arg(i)));
    // The dialog is shown first so that its layout has settled the height. The full height must be
    // read before Attach, which shrinks the dialog.
    dialog.show();
    const int fullHeight = dialog.height();

    KZDialogExpander expander;
    // The numbers are toggle button, marker and caption holder, in that order; false starts the
    // dialog collapsed.
    ASSERT_TRUE(expander.Attach(&dialog, false, 1100, 1102, 1101));
    EXPECT_FALSE(expander.IsExpanded());
    EXPECT_EQ(toggle->text(), QStringLiteral("More >>"));
    EXPECT_TRUE(holder->isHidden());
    EXPECT_TRUE(lower->isHidden());
    EXPECT_FALSE(toggle->isHidden());
    EXPECT_LT(dialog.height(), fullHeight);

    expander.Toggle();
    EXPECT_TRUE(expander.IsExpanded());
    // The holder is just a store for the other caption: the button takes its text on expanding,
    // while the label itself stays hidden.
    EXPECT_EQ(toggle->text(), QStringLiteral("<< Less"));
    EXPECT_FALSE(lower->isHidden());

    KZDialogExpander missing;
    EXPECT_FALSE(missing.Attach(&dialog, true, 1100, 9999, 1101));
}

TEST(KZDialogExpanderTest, TheCaptionHolderMarkerAndControlsHiddenAtAttachStayHidden)
{
    // The checks run before each toggle, so the first round sees what Attach left. Starting
    // collapsed, the four rounds see collapsed, expanded, collapsed, expanded; starting expanded,
    // the reverse.
    for (const bool startExpanded : {false, true}) {
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *toggle = new QPushButton(QStringLiteral("More >>"));
        toggle->setObjectName(QStringLiteral("1100"));
        auto *marker = new QWidget;
        marker->setObjectName(QStringLiteral("1102"));
        marker->setFixedHeight(2);
        // Below the marker: the caption holder shown, a control the dialog keeps hidden.
        auto *holder = new QLabel(QStringLiteral("<< Less"));
        holder->setObjectName(QStringLiteral("1101"));
        auto *lower = new QCheckBox(QStringLiteral("Below"));
        auto *unused = new QCheckBox(QStringLiteral("Not offered"));
        // Hidden before Attach, so expanding must not bring it up along with the other controls
        // below the marker.
        unused->hide();
        for (QWidget *w : std::initializer_list<QWidget *>{toggle, marker, holder, lower, unused})
            layout->addWidget(w);
        dialog.show();

        KZDialogExpander expander;
        ASSERT_TRUE(expander.Attach(&dialog, startExpanded, 1100, 1102, 1101));
        for (int toggles = 0; toggles < 4; ++toggles) {
            EXPECT_TRUE(holder->isHidden()) << startExpanded << toggles;
            EXPECT_TRUE(marker->isHidden()) << startExpanded << toggles;
            EXPECT_TRUE(unused->isHidden()) << startExpanded << toggles;
            EXPECT_EQ(lower->isHidden(), !expander.IsExpanded()) << startExpanded << toggles;
            expander.Toggle();
        }
    }
}

} // namespace

TEST(KZDialogExTest, TheWindowUnderAModalDialogHasTheKeyboardAgainAfterIt)
{
    QWidget owner;
    owner.show();
    owner.activateWindow();
    // Activation arrives through events, so the loop gives it up to 100 rounds and the assertion
    // below ends the test if it never comes.
    for (int i = 0; i < 100 && QApplication::activeWindow() != &owner; ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &owner);
    KZDialogEx dialog(QStringLiteral("KZDialogEx"));
    // DoModal blocks, so the closing is queued beforehand and runs inside its event loop.
    QTimer::singleShot(0, &dialog, [&dialog] {
        // Something else took the keyboard while the dialog ran, as no window manager gives it back.
        QWidget other;
        other.show();
        other.activateWindow();
        QCoreApplication::processEvents();
        dialog.reject();
    });
    EXPECT_EQ(dialog.DoModal(), kzIDCANCEL);
    // One more round of events lets a pending activation arrive before the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &owner);
}

namespace {

// A caption's marker names the control after it, as the dialog texts have always meant it.
TEST(KZDialogLabelsTest, MarkersBecomeKeysOfTheNextControlOrGo)
{
    KZDialogLabels::InstallForApplication();
    struct Dialog : QDialog
    {
        // The member initialisers below run before this body, so the widgets already exist when
        // they are laid out.
        Dialog()
        {
            auto *layout = new QVBoxLayout(this);
            for (QLabel *label : {title, plain, named, last})
                label->setTextFormat(Qt::AutoText);
            named->setObjectName(QStringLiteral("1137"));
            layout->addWidget(title);
            layout->addWidget(edit);
            layout->addWidget(plain);
            layout->addWidget(named);
            layout->addWidget(hidden);
            hidden->hide();
            layout->addWidget(last);
        }
        QLabel *title = new QLabel(QStringLiteral("Gallery &title:"));
        QLineEdit *edit = new QLineEdit;
        QLabel *plain = new QLabel(QStringLiteral("Tom & Jerry"));
        QLabel *named = new QLabel(QStringLiteral("R&D"));
        QLineEdit *hidden = new QLineEdit;
        QLabel *last = new QLabel(QStringLiteral("Bits && &pieces"));
    } dialog;
    const struct
    {
        QLabel *label;
        QWidget *buddy;
        const char *text;
    } cases[] = {
        {dialog.title, dialog.edit, "Gallery &title:"},
        {dialog.plain, nullptr, "Tom & Jerry"},  // no marker: "& " is no key
        {dialog.named, nullptr, "R&D"},          // a control's text is the code's, as it stands
        {dialog.last, nullptr, "Bits & pieces"}, // nothing after it takes the focus
    };
    EXPECT_TRUE(KZDialogLabels::ShowsMarker(*dialog.title));
    dialog.show();
    for (const auto &c : cases) {
        EXPECT_EQ(c.label->buddy(), c.buddy) << c.text;
        EXPECT_EQ(c.label->text(), QLatin1String(c.text));
        // After showing, title has its buddy and "Bits && &pieces" has lost its marker, the
        // doubled sign becoming one. The label with an object name keeps its raw text, so it alone
        // still shows a marker.
        EXPECT_EQ(KZDialogLabels::ShowsMarker(*c.label), c.label == dialog.named) << c.text;
    }
    // Shown again, nothing changes twice.
    dialog.hide();
    dialog.show();
    EXPECT_EQ(dialog.last->text(), QStringLiteral("Bits & pieces"));
}

} // namespace
