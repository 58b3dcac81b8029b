/*
 * Drives the gallery commands and the browser dialog from outside: a test fills a gallery through
 * the document's own collection, issues a command or works a control, then checks the document,
 * the shell, the dialog and the files on disk. Commands with a modal dialog return only after it
 * closes, so the answer is queued with WhenShown before OnCommand is called. The browser tests
 * show KZPropGallery without a modal loop and call it directly. Saved items are read back through
 * a second collection, which proves what reached the file.
 */
#include "document/KZGalleryDialogs.h"
#include "document/KZPropGallery.h"
#include "tests/document/GalleryTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <unistd.h>

using namespace kzdoctest;

namespace {

// Answers the next modal dialog of kind D once it shows.
template <typename D> void WhenShown(std::function<void(D &)> answer)
{
    // The poll timer has no parent and ends itself: it keeps firing while no modal dialog of kind
    // D is active, and on the first match it stops before answering. The answer may run an event
    // loop of its own, as clicking 1133 in the add dialog does, and a running timer could fire
    // into it a second time. deleteLater keeps the lambda and its captures alive until the answer
    // has returned.
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(*dialog);
        }
    });
    timer->start(5);
}

template <typename W> W *Control(QWidget &dialog, int id)
{
    return dialog.findChild<W *>(QString::number(id));
}

class KZGalleryCommandsTest : public GalleryTest
{
protected:
    void SetUp() override
    {
        // The settings must be on disk before LoadPreferences runs, because they are what points
        // the document's galleries at the test folder. The old document is dropped so that none
        // set up with other settings stays in use.
        QFile ini(IniPath());
        QDir().mkpath(QFileInfo(IniPath()).path());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Galleries]\nLocation=" + Folder().toUtf8() + "\n");
        ini.close();
        doc.reset();
        LoadPreferences();
    }

    KZGalleryCollection &Galleries() { return doc->GetGalleries(); }

    // A gallery of count items, items i having aspect ratio aspects[i] where given.
    void FillGallery(int count, std::vector<double> aspects = {})
    {
        const int index = Galleries().NewGallery(QStringLiteral("Filled"));
        ASSERT_GE(index, 0);
        for (int i = 0; i < count; ++i) {
            const double aspect = size_t(i) < aspects.size() ? aspects[size_t(i)] : 1.0;
            ASSERT_TRUE(Galleries().AddFigure(MakeItem({{{0, 0}, {1000, 1000}}}, aspect), index));
        }
    }
};

TEST_F(KZGalleryCommandsTest, SaveToGalleryFramesTheSelectionAndBeepsOnceItIsInTheFile)
{
    ASSERT_EQ(Galleries().GetFolder(), Folder());
    ASSERT_EQ(Galleries().NewGallery(QStringLiteral("Target")), 0);
    TestLine *a = AddLine({1000, 1000}, {5000, 3000});
    TestLine *b = AddLine({2000, 1500}, {3000, 2500});
    KZCommandState state;
    ASSERT_TRUE(doc->OnUpdateCommand(kzCmdSaveToGallery, state));
    EXPECT_FALSE(state.enabled);
    Select({a, b});
    state = {};
    doc->OnUpdateCommand(kzCmdSaveToGallery, state);
    EXPECT_TRUE(state.enabled);
    // The expected points are worked out from the real bounds, which need not match the line ends
    // exactly. The mapping stretches the frame to 1000 by 1000 and turns y over: with bounds of
    // exactly 1000 to 5000 by 1000 to 3000, w is 4000 and h 2000, the ratio is 0.5, (1000, 1000)
    // becomes (0, 1000) and (5000, 3000) becomes (1000, 0).
    const KZRect r = doc->GetSelectionBounds();
    const double w = r.right - r.left;
    const double h = r.bottom - r.top;

    // Cancelled: nothing is added and nothing beeps.
    const int beeps = KZMessageBox::BeepCountForTesting();
    const QByteArray before = ReadFile(QStringLiteral("Target.gal"));
    WhenShown<KZGalAddFigure>([](KZGalAddFigure &dialog) { dialog.reject(); });
    doc->OnCommand(kzCmdSaveToGallery);
    EXPECT_EQ(KZMessageBox::BeepCountForTesting(), beeps);
    EXPECT_EQ(ReadFile(QStringLiteral("Target.gal")), before);
    EXPECT_EQ(doc->GetFigureCount(), 2);

    WhenShown<KZGalAddFigure>([](KZGalAddFigure &dialog) {
        EXPECT_EQ(Control<QListWidget>(dialog, 1132)->count(), 1);
        EXPECT_FALSE(Control<QPushButton>(dialog, 1133)->isVisible());
        Control<QPushButton>(dialog, 1)->click();
    });
    doc->OnCommand(kzCmdSaveToGallery);
    EXPECT_EQ(KZMessageBox::BeepCountForTesting(), beeps + 1);
    auto reread = Collection();
    ASSERT_EQ(reread->GetFigureCount(0), 1);
    KZFigGallery *item = reread->GetFigure(0, 0);
    EXPECT_DOUBLE_EQ(item->GetAspectRatio(), h / w);
    ASSERT_EQ(item->GetMemberCount(), 2);
    const KZControlPointArray &points = item->GetMembers()[0]->GetControlPoints();
    ExpectPoint(points.At(0).GetStoredPoint(), (1000 - r.left) / w * 1000,
                1000 - (1000 - r.top) / h * 1000);
    ExpectPoint(points.At(1).GetStoredPoint(), (5000 - r.left) / w * 1000,
                1000 - (3000 - r.top) / h * 1000);
    EXPECT_EQ(item->GetMembers()[0]->GetGroupCount(), 1);
    // The drawing keeps its own figures.
    EXPECT_EQ(doc->GetFigureCount(), 2);
    ExpectPoint(a->End(0), 1000, 1000);
}

TEST_F(KZGalleryCommandsTest, AZeroSizedSelectionAndFiguresThatCannotBeMadeAgainAreSaved)
{
    // A figure with no extent: the frame counts 1 each way and maps to finite coordinates.
    auto *dot = static_cast<TestEllipse *>(doc->CreateFigureForTool(kEllipseTool));
    doc->AddFigure(dot);
    TestLine *unknown = AddLine({0, 0}, {10, 10});
    unknown->SetTypeId(12345);
    Select({dot, unknown});
    KZFigGallery *item = doc->MakeGalleryFigureFromSelection();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetAspectRatio(), 1.0);
    // The figure of an unknown kind is left out, as Copy leaves it.
    ASSERT_EQ(item->GetMemberCount(), 1);
    const KZControlPointArray &points = item->GetMembers()[0]->GetControlPoints();
    // Dividing by a frame width or height of zero would give infinity or NaN here, so finite
    // coordinates show that the frame was kept from collapsing.
    for (int i = 0; i < points.GetCount(); ++i) {
        EXPECT_TRUE(std::isfinite(points.At(i).GetStoredPoint().x));
        EXPECT_TRUE(std::isfinite(points.At(i).GetStoredPoint().y));
    }
}

TEST_F(KZGalleryCommandsTest, WithNoGalleryTheAddDialogCreatesOneAndAddsTheFigure)
{
    Select({AddLine({1000, 1000}, {2000, 2000})});
    WhenShown<KZGalAddFigure>([](KZGalAddFigure &dialog) {
        EXPECT_EQ(Control<QListWidget>(dialog, 1132)->count(), 0);
        EXPECT_FALSE(Control<QPushButton>(dialog, 1)->isEnabled());
        // The answer for the inner dialog is queued before the click, because the click returns
        // only after that dialog is closed. Nothing presses OK in the add dialog afterwards: the
        // command can return only because making a gallery there also finishes the add.
        WhenShown<KZGalCreate>([](KZGalCreate &create) {
            Control<QLineEdit>(create, 1139)->setText(QStringLiteral("My/First"));
            create.accept();
        });
        Control<QPushButton>(dialog, 1133)->click();
    });
    const int beeps = KZMessageBox::BeepCountForTesting();
    doc->OnCommand(kzCmdSaveToGallery);
    EXPECT_EQ(KZMessageBox::BeepCountForTesting(), beeps + 1);
    auto reread = Collection();
    ASSERT_EQ(reread->GetGalleryCount(), 1);
    EXPECT_EQ(reread->GetGallery(0)->GetPath(), PathOf(QStringLiteral("My_First.gal")));
    EXPECT_EQ(reread->GetGalleryTitle(0), QStringLiteral("My/First"));
    EXPECT_EQ(reread->GetFigureCount(0), 1);
}

TEST_F(KZGalleryCommandsTest, SelectFromGalleryMakesTheGalleryFigureTheToolUntilAnotherTool)
{
    FillGallery(2);
    auto &shell = static_cast<KZDefaultShellServices &>(KZShellServices::Instance());
    KZCommandState state;
    ASSERT_TRUE(doc->OnUpdateCommand(kzToolGalleryFigure, state));
    EXPECT_FALSE(state.enabled);
    EXPECT_EQ(doc->CreateFigureForTool(kzToolGalleryFigure), nullptr);

    // Closed without a choice: nothing changes.
    WhenShown<KZPropGallery>([](KZPropGallery &browser) { browser.reject(); });
    doc->OnCommand(kzToolSelectFromGallery);
    EXPECT_EQ(shell.CurrentTool(), kzToolSelect);

    Select({AddLine({0, 0}, {10, 10})});
    WhenShown<KZPropGallery>([](KZPropGallery &browser) {
        browser.MoveChoice(1);
        // Esc after choosing keeps the choice.
        browser.reject();
    });
    doc->OnCommand(kzToolSelectFromGallery);
    EXPECT_EQ(Galleries().GetCurrentFigureIndex(), 0);
    EXPECT_EQ(shell.CurrentTool(), kzToolGalleryFigure);
    EXPECT_TRUE(shell.IsGalleryFigureButtonShown());
    EXPECT_EQ(doc->GetSelectedCount(), 0);
    state = {};
    doc->OnUpdateCommand(kzToolGalleryFigure, state);
    EXPECT_TRUE(state.enabled);
    EXPECT_TRUE(state.checked);
    KZFigure *placed = doc->CreateFigureForTool(kzToolGalleryFigure);
    ASSERT_NE(placed, nullptr);
    // The tool hands out a copy, so placing and reshaping it in the drawing leaves the gallery's
    // own figure alone.
    EXPECT_NE(placed, Galleries().GetFigure(0, 0));
    EXPECT_EQ(doc->GetCreationKind(kzToolGalleryFigure), kzCreateDragTwoPoints);

    doc->OnCommand(kLineTool);
    EXPECT_EQ(shell.CurrentTool(), kLineTool);
    EXPECT_FALSE(shell.IsGalleryFigureButtonShown());
}

TEST_F(KZGalleryCommandsTest, PlacingDragsTheFrameAndShiftKeepsTheSavedAspectRatio)
{
    QWindow window;
    window.show();
    // With Shift the frame is the largest one of height to width 0.5 that fits in the drag, with
    // the drag's signs kept. A drag to (1000, 100) would need a height of 500 for its full width,
    // so the width is cut to 100 / 0.5 = 200; a drag to (100, 1000) keeps its width and gets a
    // height of 100 * 0.5 = 50.
    struct Case
    {
        bool shift;
        KZPoint to;
        KZPoint corner2;
    } const cases[] = {
        {false, {1000, 100}, {1000, 100}},
        {true, {1000, 100}, {200, 100}},
        {true, {100, 1000}, {100, 50}},
        {true, {-1000, -100}, {-200, -100}},
    };
    for (const Case &test : cases) {
        auto *figure =
            static_cast<KZFigGallery *>(MakeItem({{{0, 0}, {1000, 1000}}, {{0, 1000}, {500, 0}}}));
        GADAttractedPoint at;
        at.position = KZPoint(0, 0);
        figure->PlaceCreationPoint(at);
        EXPECT_FALSE(figure->NextCreationStep());
        // The attracted point is given only a position here, so Shift has to reach the figure
        // through the application's keyboard state, which a key press on a real window sets. The
        // release below clears it before the next case.
        if (test.shift)
            QTest::keyPress(&window, Qt::Key_Shift, Qt::ShiftModifier);
        at.position = test.to;
        figure->PlaceCreationPoint(at);
        if (test.shift)
            QTest::keyRelease(&window, Qt::Key_Shift, Qt::NoModifier);
        EXPECT_TRUE(figure->NextCreationStep());
        const KZControlPointArray &corners = figure->GetControlPoints();
        // Corner 0 stays at the first point and corner 2 is the dragged one; corner 1 shares its x
        // and corner 3 its y. In the second case they are (200, 0), (200, 100) and (0, 100).
        ExpectPoint(corners.GetPoint(2), test.corner2.x, test.corner2.y);
        ExpectPoint(corners.GetPoint(1), test.corner2.x, 0);
        ExpectPoint(corners.GetPoint(3), 0, test.corner2.y);
        // The members follow the frame, counted from corner 0.
        auto *line = static_cast<TestLine *>(figure->GetMembers()[0]);
        ExpectPoint(line->End(1), test.corner2.x, test.corner2.y);
        ExpectPoint(static_cast<TestLine *>(figure->GetMembers()[1])->End(1), test.corner2.x / 2,
                    0);
    }
}

TEST_F(KZGalleryCommandsTest, DrawingsHoldingGalleryFiguresSaveAndOpen)
{
    FillGallery(1, {0.25});
    Galleries().SetCurrent(0, 0);
    KZFigure *placed = doc->CreateFigureForTool(kzToolGalleryFigure);
    ASSERT_NE(placed, nullptr);
    doc->AddFigure(placed);
    const QByteArray contents = doc->WriteContents();
    KZP3Doc other;
    // gtest evaluates the streamed text only when the assertion fails, so messages may be empty on
    // success.
    ASSERT_TRUE(other.ReadContents(contents, QStringLiteral("drawing")))
        << messages.back().toStdString();
    ASSERT_EQ(other.GetFigureCount(), 1);
    auto *read = dynamic_cast<KZFigGallery *>(other.GetFigureAt(0));
    ASSERT_NE(read, nullptr);
    EXPECT_DOUBLE_EQ(read->GetAspectRatio(), 0.25);
    EXPECT_EQ(read->GetMemberCount(), 1);
}

class KZPropGalleryTest : public KZGalleryCommandsTest
{
protected:
    void Open()
    {
        // The collection is set before the dialog is shown, since it is what the dialog lists. The
        // dialog only borrows it from the document, and as a member of the derived fixture it is
        // destroyed before the members of the base.
        browser = std::make_unique<KZPropGallery>();
        browser->collection = &Galleries();
        browser->show();
    }
    QPushButton *Button(int id) { return Control<QPushButton>(*browser, id); }

    std::unique_ptr<KZPropGallery> browser;
};

TEST_F(KZPropGalleryTest, ThirteenFiguresScrollOneRowAndClicksChooseTheCellUnderThem)
{
    FillGallery(13);
    Open();
    // The grid shows four rows of three, so 12 of the 13 figures fit and the fifth row needs one
    // step. Scrolling moves by whole rows: step 1 makes index 3 the first visible.
    EXPECT_EQ(browser->GetScrollLimit(), 1);
    browser->ScrollTo(1);
    EXPECT_EQ(browser->GetFirstVisibleIndex(), 3);
    const int height = 10000;
    // A cell is a thumbnail with a margin on both sides: 2100 + 2 * 200 = 2500, so four rows fill
    // the height of 10000. y grows upwards, which puts the top row at 3.5 * d. The point (6250,
    // 6250) is column 2 of the second row, so the index is 3 + 1 * 3 + 2 = 8.
    const int d = int(height * 0.21) + 2 * int(height * 0.02);
    // Top left cell, then the middle of the second row's last cell.
    browser->ChooseAt(KZPoint(d / 2, 3.5 * d), height);
    EXPECT_EQ(Galleries().GetCurrentFigureIndex(), 3);
    browser->ChooseAt(KZPoint(2.5 * d, 2.5 * d), height);
    EXPECT_EQ(Galleries().GetCurrentFigureIndex(), 8);
    // Past the last figure, and off the grid: no change.
    browser->ChooseAt(KZPoint(1.5 * d, 0.5 * d), height);
    browser->ChooseAt(KZPoint(3.5 * d, 0.5 * d), height);
    browser->ChooseAt(KZPoint(0.5 * d, -10), height);
    EXPECT_EQ(Galleries().GetCurrentFigureIndex(), 8);

    // The keys move the choice and scroll to it; Enter closes.
    auto *grid = browser->findChild<KZGalleryThumbnails *>(QStringLiteral("1076"));
    ASSERT_NE(grid, nullptr);
    browser->ScrollTo(0);
    // Down adds a row of three: 8 becomes 11, still in the fourth visible row, so nothing scrolls.
    // Index 12 starts the fifth row and scrolls by one; a further Right stops at the last figure.
    kztest::Press(grid, Qt::Key_Down);
    EXPECT_EQ(Galleries().GetCurrentFigureIndex(), 11);
    EXPECT_EQ(browser->GetFirstVisibleIndex(), 0);
    kztest::Press(grid, Qt::Key_Right);
    EXPECT_EQ(Galleries().GetCurrentFigureIndex(), 12);
    EXPECT_EQ(browser->GetFirstVisibleIndex(), 3);
    kztest::Press(grid, Qt::Key_Right);
    EXPECT_EQ(Galleries().GetCurrentFigureIndex(), 12);
    kztest::Press(grid, Qt::Key_Return);
    EXPECT_EQ(browser->result(), QDialog::Accepted);
}

TEST_F(KZPropGalleryTest, ButtonsFollowTheChoiceAndTheListedGallery)
{
    FillGallery(3);
    ASSERT_EQ(Galleries().NewGallery(QStringLiteral("Another")), 1);
    Open();
    // No current gallery: the first title is listed.
    auto *list = Control<QComboBox>(*browser, 1132);
    EXPECT_EQ(list->currentText(), QStringLiteral("Another"));
    EXPECT_EQ(Control<QPlainTextEdit>(*browser, 1178)->toPlainText(),
              QStringLiteral("No image selected in this gallery"));
    struct Rule
    {
        int figure; // chosen in "Filled", or -1
        bool deleteOn, upOn, downOn, editFigureOn;
    } const rules[] = {
        {-1, false, false, false, false},
        {0, true, false, true, true},
        {1, true, true, true, true},
        {2, true, true, false, true},
    };
    list->setCurrentIndex(list->findText(QStringLiteral("Filled")));
    for (const Rule &rule : rules) {
        // MoveChoice takes a step, not an index. With no choice the step is counted from 0, so the
        // rule for figure 0 asks for a step of 0. The -1 rule has to come first, since nothing in
        // this loop clears a choice once made.
        if (rule.figure >= 0)
            browser->MoveChoice(rule.figure - std::max(Galleries().GetCurrentFigureIndex(), 0));
        EXPECT_EQ(Button(1134)->isEnabled(), rule.deleteOn) << rule.figure;
        EXPECT_EQ(Button(1137)->isEnabled(), rule.upOn) << rule.figure;
        EXPECT_EQ(Button(1138)->isEnabled(), rule.downOn) << rule.figure;
        EXPECT_EQ(Button(1181)->isEnabled(), rule.editFigureOn) << rule.figure;
        EXPECT_TRUE(Button(1133)->isEnabled());
        EXPECT_TRUE(Button(1135)->isEnabled());
    }
    // Moving the chosen figure keeps it chosen; deleting leaves none.
    KZFigGallery *chosen = Galleries().GetFigure(0, 2);
    Button(1137)->click();
    EXPECT_EQ(Galleries().GetFigure(0, 1), chosen);
    EXPECT_EQ(Galleries().GetCurrentFigureIndex(), 1);
    WhenShown<KZGalDeleteFig>([](KZGalDeleteFig &dialog) {
        EXPECT_NE(dialog.figure, nullptr);
        dialog.accept();
    });
    Button(1134)->click();
    EXPECT_EQ(Galleries().GetFigureCount(0), 2);
    EXPECT_EQ(Galleries().GetCurrentFigureIndex(), -1);
    EXPECT_FALSE(Button(1134)->isEnabled());

    // A new title is listed and written.
    WhenShown<KZGalChangeTitle>([](KZGalChangeTitle &dialog) {
        EXPECT_EQ(dialog.currentTitle, QStringLiteral("Filled"));
        // Ids are unique only within one dialog: 1138 is the title's edit field here and a button
        // in the browser.
        Control<QLineEdit>(dialog, 1138)->setText(QStringLiteral("Renamed"));
        dialog.accept();
    });
    Button(1135)->click();
    EXPECT_EQ(list->currentText(), QStringLiteral("Renamed"));
    // "Another.gal" comes first by file name.
    EXPECT_EQ(Collection()->GetGalleryTitle(1), QStringLiteral("Renamed"));
}

TEST_F(KZPropGalleryTest, ThumbnailsFitByAspectRatioAndTheChoiceIsFramed)
{
    FillGallery(2, {2.0, 0.5});
    Galleries().SetCurrent(0, 1);
    Open();
    QImage image(400, 500, QImage::Format_RGB32);
    image.fill(Qt::gray);
    const int height = 10000;
    {
        KZDC dc(&image);
        dc.SetMapMode(MM_HIMETRIC);
        dc.SetViewportOrg(0, image.height());
        browser->PaintThumbnails(dc, height);
    }
    const int t = int(height * 0.21);
    const KZControlPointArray &tall = Galleries().GetFigure(0, 0)->GetControlPoints();
    // Painting leaves each figure's corners at its thumbnail frame, in units three times finer
    // than the logical ones. With t = 2100, the ratio 2.0 gives 1050 by 2100 and 0.5 gives 2100 by
    // 1050: the longer side fills the thumbnail.
    EXPECT_NEAR((tall.GetPoint(1).x - tall.GetPoint(0).x) / 3, t / 2.0, 1e-6);
    EXPECT_NEAR((tall.GetPoint(0).y - tall.GetPoint(3).y) / 3, t, 1e-6);
    const KZControlPointArray &wide = Galleries().GetFigure(0, 1)->GetControlPoints();
    EXPECT_NEAR((wide.GetPoint(1).x - wide.GetPoint(0).x) / 3, t, 1e-6);
    EXPECT_NEAR((wide.GetPoint(0).y - wide.GetPoint(3).y) / 3, t / 2.0, 1e-6);

    // The chosen second cell of the top row is framed in red, the first is not.
    KZDC probe(&image);
    probe.SetMapMode(MM_HIMETRIC);
    probe.SetViewportOrg(0, image.height());
    const int d = t + 2 * int(height * 0.02);
    const QPoint onFrame = probe.LPtoDP(QPoint(d + d / 2, 4 * d));
    // The sample lies at x 3750, the middle of the second cell, one pixel below the grid's upper
    // edge. The first cell is probed the same way at 1250 and judged by green, which is low in the
    // red frame but above 150 in the gray fill.
    const QColor frame = image.pixelColor(onFrame.x(), onFrame.y() + 1);
    EXPECT_GT(frame.red(), 200);
    EXPECT_LT(frame.green(), 80);
    const QPoint firstCell = probe.LPtoDP(QPoint(d / 2, 4 * d));
    EXPECT_GT(image.pixelColor(firstCell.x(), firstCell.y() + 1).green(), 150);
}

TEST_F(KZPropGalleryTest, AReadOnlyGalleryIsBrowsedAndChosenButNeverEdited)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not hold for root";
    FillGallery(3);
    // Permission is taken away only after the gallery is filled, and a rescan is asked for because
    // the collection has already looked at the folder while the file was writable.
    QFile::setPermissions(Galleries().GetGallery(0)->GetPath(), QFile::ReadOwner);
    Galleries().MarkForRescan();
    Open();
    browser->MoveChoice(1);
    EXPECT_EQ(Galleries().GetCurrentFigureIndex(), 1);
    for (int id : {1134, 1135, 1137, 1138, 1179, 1181})
        EXPECT_FALSE(Button(id)->isEnabled()) << id;
    EXPECT_NE(Galleries().CreateFigureFromSelection(), nullptr);
}

} // namespace
