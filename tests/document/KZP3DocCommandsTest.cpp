/*
 * The tests drive the document by command number, as a menu or key would: OnUpdateCommand tells
 * whether a command is enabled or checked, and OnCommand runs it. They then look at the figures,
 * the undo history, the preferences or the saved file. Many commands read shared state, such as
 * the selection, the current format or the model settings, so a test sets that up before it sends
 * the command. Dialogs are replaced by callbacks whose result stands for OK or Cancel, so the flow
 * around a dialog runs without a user.
 */
#include "tests/document/KZP3DocTestSupport.h"

#include "core/KZIniFile.h"
#include "document/KZImageExport.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace kzdoctest {
namespace {

class KZP3DocCommandsTest : public DocumentTest
{
protected:
    KZP3DocCommandsTest()
    {
        a = AddLine({1000, 1000}, {2000, 1000});
        b = AddLine({1000, 2000}, {2000, 2000});
        c = AddLine({1000, 3000}, {2000, 3000});
        // Adding the lines must not count as a change, or the checks that a command leaves the
        // drawing unmodified would fail.
        doc->SetModifiedFlag(false);
    }
    // The count keeps growing, so tests take its value beforehand and compare the difference.
    int Beeps() const { return KZMessageBox::BeepCountForTesting(); }

    TestLine *a;
    TestLine *b;
    TestLine *c;
};

TEST_F(KZP3DocCommandsTest, ToolCommandsChooseTheToolAndClearTheSelection)
{
    Select({a});
    EXPECT_TRUE(doc->OnCommand(32799));
    // The command number doubles as the tool number. Changing tool drops the selection but is no
    // change to the drawing, so the modified flag stays clear.
    EXPECT_EQ(KZShellServices::Instance().CurrentTool(), 32799);
    EXPECT_EQ(doc->GetSelectedCount(), 0);
    EXPECT_FALSE(doc->IsModified());

    KZCommandState state;
    ASSERT_TRUE(doc->OnUpdateCommand(32799, state));
    EXPECT_TRUE(state.checked);
    // Cleared so that the tick set by the previous call cannot pass for this answer.
    state = {};
    doc->OnUpdateCommand(32702, state);
    EXPECT_FALSE(state.checked);

    doc->OnCommand(kzToolWebGraphic);
    // This command is an exception: the tool that becomes current has another number than the
    // command.
    EXPECT_EQ(KZShellServices::Instance().CurrentTool(), kzToolSelectForWeb);
}

TEST_F(KZP3DocCommandsTest, ToolsThatCannotWorkYetAreDisabledAndNotRun)
{
    // The angle mark depends on the attraction level: it is refused at 1 and allowed at 2. The
    // snap grid command is off here because no dialog callback is installed for it.
    struct Case
    {
        int id;
        int gadLevel;
        bool enabled;
    } const cases[] = {
        {kzToolAngleMark, 1, false},
        {kzToolAngleMark, 2, true},
        {kzToolAngleMarkAtIntersection, 0, false},
        {kzToolGalleryFigure, 3, false},
        {kzCmdSnapGrid, 2, false},
        {kzCmdGeneralPreferences, 2, false},
        {kzCmdGraphPreferences, 2, false},
        {kzCmdScreenAdjust, 2, false},
        {kzCmdEquationPreferences, 2, false},
    };
    for (const Case &test : cases) {
        ModelSettings().gadLevel = test.gadLevel;
        KZCommandState state;
        EXPECT_TRUE(doc->OnUpdateCommand(test.id, state)) << test.id;
        EXPECT_EQ(state.enabled, test.enabled) << test.id;
        // Starting each row from the select tool keeps a tool chosen by an earlier row from
        // counting as this row's result.
        KZShellServices::Instance().SetCurrentTool(kzToolSelect);
        doc->OnCommand(test.id);
        // Compares two truth values: the tool must change when the command is enabled and must
        // stay when it is not, even though OnCommand is called either way.
        EXPECT_EQ(KZShellServices::Instance().CurrentTool() == test.id, test.enabled) << test.id;
    }
}

TEST_F(KZP3DocCommandsTest, NudgesMoveTheSelectionInOneUndoStep)
{
    // A normal nudge moves 100 units and a small one 5. The y axis points up, so Up adds to y.
    struct Case
    {
        int id;
        double dx, dy;
    } const cases[] = {
        {kzCmdNudgeRight, 100, 0}, {kzCmdNudgeLeft, -100, 0},    {kzCmdNudgeUp, 0, 100},
        {kzCmdNudgeDown, 0, -100}, {kzCmdNudgeRightSmall, 5, 0}, {kzCmdNudgeLeftSmall, -5, 0},
        {kzCmdNudgeUpSmall, 0, 5}, {kzCmdNudgeDownSmall, 0, -5},
    };
    for (const Case &test : cases) {
        Select({a, b});
        doc->OnCommand(test.id);
        ExpectPoint(a->End(0), 1000 + test.dx, 1000 + test.dy);
        ExpectPoint(b->End(1), 2000 + test.dx, 2000 + test.dy);
        ExpectPoint(c->End(0), 1000, 3000);
        EXPECT_TRUE(doc->IsModified());
        // One undo must bring back both lines, though the nudge moved two figures. The unselected
        // c checks that nothing else moved.
        doc->OnUndo();
        ExpectPoint(a->End(0), 1000, 1000);
        ExpectPoint(b->End(1), 2000, 2000);
    }
    // Nudge, Undo, Redo, Undo: back where it started.
    Select({a});
    // Redo must leave the step undoable again; otherwise the last undo would not bring the line
    // back to 1000.
    doc->OnCommand(kzCmdNudgeRight);
    doc->OnUndo();
    doc->OnRedo();
    ExpectPoint(a->End(0), 1100, 1000);
    doc->OnUndo();
    ExpectPoint(a->End(0), 1000, 1000);
}

TEST_F(KZP3DocCommandsTest, ReflectionOverYEqualsXMirrorsThroughTheBoundsCentreAndMarksModified)
{
    TestLine *line = AddLine({1000, 1000}, {2000, 1400});
    Select({line});
    doc->SetModifiedFlag(false);
    // Bounds (1000, 1000)-(2001, 1401): centre (1500, 1200).
    doc->OnCommand(kzCmdReflectYEqualsX);
    // Mirroring swaps the offsets from the centre: (1000, 1000) lies at (-500, -200), which
    // becomes (-200, -500) and so (1300, 700). The other end lies at (500, 200) and goes to (1700,
    // 1700).
    ExpectPoint(line->End(0), 1300, 700);
    ExpectPoint(line->End(1), 1700, 1700);
    EXPECT_TRUE(doc->IsModified());
    doc->OnUndo();
    ExpectPoint(line->End(0), 1000, 1000);

    Select({line});
    doc->OnCommand(kzCmdReflectHorizontal);
    // The horizontal reflection turns y over and leaves x: 1000 lies 200 below the centre height
    // of 1200, so it goes to 1400.
    ExpectPoint(line->End(0), 1000, 1400);
}

TEST_F(KZP3DocCommandsTest, ZOrderCommandsKeepTheOrderOfSeveralSelectedFigures)
{
    TestLine *d = AddLine({0, 0}, {1, 1});
    Select({a, b});
    // The list runs from bottom to top. Both lines pass c and keep their order. Moving a first
    // would only swap it with b, and moving b next would swap them back, leaving the drawing as it
    // was.
    doc->OnCommand(kzCmdBringForward);
    EXPECT_EQ(Figures(), (std::vector<KZFigure *>{c, a, b, d}));
    doc->OnCommand(kzCmdBringToFront);
    // The first selected ends on top.
    EXPECT_EQ(Figures(), (std::vector<KZFigure *>{c, d, b, a}));
    // Selecting in the other order reverses the outcome: b is now first selected and ends on top.
    // Sent to the back, the first selected likewise ends lowest of all, which gives b, a, c, d
    // before d is moved.
    Select({b, a});
    doc->OnCommand(kzCmdBringToFront);
    EXPECT_EQ(Figures().back(), b);
    doc->OnCommand(kzCmdSendToBack);
    EXPECT_EQ(Figures().front(), b);
    Select({d});
    doc->OnCommand(kzCmdSendBackward);
    EXPECT_EQ(Figures(), (std::vector<KZFigure *>{b, a, d, c}));
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(KZP3DocCommandsTest, LockLocksAMixedSelectionAndUnlocksALockedOne)
{
    a->GetEditData().locked = true;
    Select({a, b});
    // The lock state is -1 when the selected figures differ, 1 when all are locked and 0 when none
    // is. A mixed selection is locked as a whole first, so it takes a second command to unlock it.
    EXPECT_EQ(doc->GetSelectionLockState(), -1);
    doc->OnCommand(kzCmdLock);
    EXPECT_EQ(doc->GetSelectionLockState(), 1);
    KZCommandState state;
    doc->OnUpdateCommand(kzCmdLock, state);
    EXPECT_TRUE(state.checked);
    doc->OnCommand(kzCmdLock);
    EXPECT_EQ(doc->GetSelectionLockState(), 0);
}

TEST_F(KZP3DocCommandsTest, LineStyleNoLineBecomesTheSolidDefaultButReachesASelectedFigure)
{
    CurrentFormat().lineStyle = KZCurrentFormat::kNoLine;
    // Nothing is selected, so the style would become the default for new figures. No line is not
    // kept as a default: both the current format and the stored preference end up solid.
    doc->OnCommand(kzCmdLineStyle);
    EXPECT_EQ(CurrentFormat().lineStyle, KZCurrentFormat::kSolidLine);
    EXPECT_EQ(
        KZPreferenceStore::Main().GetInt(QStringLiteral("Current"), QStringLiteral("LineStyle")),
        KZCurrentFormat::kSolidLine);

    a->GetEditData().lineStyle = 13;
    b->GetEditData().lineStyle = 13;
    Select({a, b});
    CurrentFormat().lineStyle = KZCurrentFormat::kNoLine;
    doc->OnCommand(kzCmdLineStyle);
    EXPECT_EQ(a->GetEditData().lineStyle, KZCurrentFormat::kNoLine);
    EXPECT_EQ(b->GetEditData().lineStyle, KZCurrentFormat::kNoLine);
    // There is one record for each figure, but both belong to the same transaction, so the single
    // undo below restores the two of them.
    EXPECT_EQ(doc->GetUndo().GetUndoRecordCount(), 2);
    doc->OnUndo();
    EXPECT_EQ(a->GetEditData().lineStyle, 13);
    EXPECT_EQ(b->GetEditData().lineStyle, 13);
}

TEST_F(KZP3DocCommandsTest, FormatCommandsReachEachAttribute)
{
    // Format commands carry no value of their own; each takes its attribute from the current
    // format and gives it to the selected figures. The values are therefore set before the
    // commands run.
    CurrentFormat().lineColour = 0x123456;
    CurrentFormat().lineThickness = QStringLiteral("3pt");
    CurrentFormat().fillColour = 0x654321;
    CurrentFormat().fillStyle = 4;
    Select({a});
    for (const int id : {kzCmdLineColour, kzCmdLineThickness, kzCmdFillColour, kzCmdFillStyle})
        doc->OnCommand(id);
    EXPECT_EQ(a->GetEditData().lineColour, 0x123456u);
    EXPECT_EQ(a->GetEditData().lineThickness, QStringLiteral("3pt"));
    EXPECT_EQ(a->GetEditData().fillColour, 0x654321u);
    EXPECT_EQ(a->GetEditData().fillStyle, 4);
    // Four commands make four separate undo steps, and undoing them all returns the line colour to
    // its starting value, 0.
    EXPECT_EQ(UndoAll(), 4);
    EXPECT_EQ(a->GetEditData().lineColour, 0u);
}

TEST_F(KZP3DocCommandsTest, AttractionLevelIsSavedAtOnceWithoutMarkingTheDrawing)
{
    for (const auto &[id, level] : {std::pair{kzCmdNoGridOrGad, 0},
                                    {kzCmdUseGrid, 1},
                                    {kzCmdUseUnlimitedGad, 3},
                                    {kzCmdUseGad, 2}}) {
        doc->OnCommand(id);
        EXPECT_EQ(ModelSettings().gadLevel, level);
        KZCommandState state;
        doc->OnUpdateCommand(id, state);
        EXPECT_TRUE(state.checked);
        // The file is read afresh in each round, so the level must have reached the disk during
        // the command and not at some later save.
        KZIniFile saved;
        saved.SetPath(IniPath());
        ASSERT_TRUE(saved.ReadFile());
        EXPECT_EQ(saved.GetValue(QStringLiteral("Global"), QStringLiteral("GADLevel")),
                  QString::number(level));
    }
    EXPECT_FALSE(doc->IsModified());

    // Unlike the attraction level, this setting marks the drawing as modified as well as changing
    // the preference.
    doc->OnCommand(kzCmdUseGadLinks);
    EXPECT_FALSE(ModelSettings().useDependencies);
    EXPECT_FALSE(KZPreferenceStore::Main().GetBool(QStringLiteral("Global"),
                                                   QStringLiteral("UseDependencies")));
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(KZP3DocCommandsTest, DeleteAndItsUndoMoveFiguresBetweenTheLists)
{
    Select({a, c});
    // Deleting must also let go of the snapped figure, or the document would go on snapping to a
    // line that is no longer in the drawing.
    doc->SetSnappedFigure(a);
    doc->DeleteSelection();
    EXPECT_EQ(Figures(), (std::vector<KZFigure *>{b}));
    // The latest deletion comes first in this list: a was deleted before c, so c is at 0.
    EXPECT_EQ(doc->GetDeletedAt(0), c);
    EXPECT_EQ(doc->GetDeletedAt(1), a);
    EXPECT_EQ(doc->GetSelectedCount(), 0);
    EXPECT_EQ(doc->GetSnappedFigure(), nullptr);

    doc->OnUndo();
    // Back on top, whatever their old place; the newest record is undone first.
    EXPECT_EQ(Figures(), (std::vector<KZFigure *>{b, c, a}));
    EXPECT_EQ(doc->GetDeletedCount(), 0);
    doc->OnRedo();
    EXPECT_EQ(Figures(), (std::vector<KZFigure *>{b}));

    // The redo above used up the only undone step, so another one just beeps.
    const int beeps = Beeps();
    doc->OnRedo();
    EXPECT_EQ(Beeps(), beeps + 1);
}

TEST_F(KZP3DocCommandsTest, TheHistoryKeepsTwoHundredTransactionsAndTrimsFifty)
{
    Select({a});
    for (int i = 0; i < 201; ++i)
        doc->NudgeSelection({1, 0});
    ExpectPoint(a->End(0), 1201, 1000);
    // The 201st nudge passes the limit of 200, and the 50 oldest steps are dropped: 201 - 50 =
    // 151. Undoing those takes x from 1201 back to 1050, not to the original 1000.
    EXPECT_EQ(UndoAll(), 151);
    ExpectPoint(a->End(0), 1050, 1000);
}

TEST_F(KZP3DocCommandsTest, AnEmptyNudgeLeavesNoUndoStepButMarksTheDrawing)
{
    // Nothing is selected, so the nudge has no figure to record. The transaction counter stays at
    // 0, which spares the user an undo that does nothing, but the modified flag is set all the
    // same.
    doc->NudgeSelection({100, 0});
    EXPECT_EQ(doc->GetUndo().GetTransactionCounter(), 0);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(KZP3DocCommandsTest, DuplicatesLieOneGridStepRightAndDownAndKeepTheirLinks)
{
    // c's first point hangs on a's end.
    KZPointLink link;
    link.kind = KZLL_LOCKEDTOPOINT;
    link.firstId = a->GetId();
    link.ownerId = c->GetId();
    // Only c's side of the link is set here; a is not told of its dependent. The dependent found
    // on the copy of a further down was therefore entered by the duplication.
    c->GetControlPoints().SetLink(0, link);
    const int step = doc->GetGrid().GetSpacing();

    Select({a, c});
    doc->OnCommand(kzCmdDuplicate);
    ASSERT_EQ(doc->GetFigureCount(), 5);
    ASSERT_EQ(doc->GetSelectedCount(), 2);
    // Copies are added in the reverse order of selection, so the copy of c comes before that of a.
    auto *copyOfC = static_cast<TestLine *>(doc->GetFigureAt(3));
    auto *copyOfA = static_cast<TestLine *>(doc->GetFigureAt(4));
    EXPECT_EQ(doc->GetSelectedAt(0), copyOfC);
    ExpectPoint(copyOfA->End(0), 1000 + step, 1000 - step);
    ExpectPoint(copyOfC->End(1), 2000 + step, 3000 - step);
    const KZPointLink &copied = copyOfC->GetControlPoints().At(0).GetLink();
    EXPECT_EQ(copied.kind, KZLL_LOCKEDTOPOINT);
    // The link leads to a copy that lies later in the list, so translating ids must not depend on
    // the target coming first.
    EXPECT_EQ(copied.firstId, copyOfA->GetId());
    EXPECT_EQ(copyOfA->GetDependentCount(), 1);

    doc->OnCommand(kzCmdDuplicate);
    ASSERT_EQ(doc->GetFigureCount(), 7);
    // The first copies are now the selection, so they are the ones duplicated, and the shift adds
    // up to two steps. The order turns round again, which puts the copy of a at 5.
    ExpectPoint(static_cast<TestLine *>(doc->GetFigureAt(5))->End(0), 1000 + 2 * step,
                1000 - 2 * step);

    // One undo step per duplicate.
    doc->OnUndo();
    doc->OnUndo();
    EXPECT_EQ(Figures(), (std::vector<KZFigure *>{a, b, c}));
}

TEST_F(KZP3DocCommandsTest, GroupAndUngroupKeepEveryPointWhereItWas)
{
    TestLine *top = AddLine({5000, 5000}, {6000, 6000});
    Select({a, b});
    doc->OnCommand(kzCmdGroup);
    ASSERT_EQ(doc->GetFigureCount(), 3);
    auto *group = dynamic_cast<KZFigGroup *>(doc->GetFigureAt(2));
    ASSERT_NE(group, nullptr);
    // The group goes on top, above a line that was above its members, and the members leave the
    // document's own list.
    EXPECT_EQ(Figures(), (std::vector<KZFigure *>{c, top, group}));
    EXPECT_EQ(doc->GetFirstSelected(), group);
    EXPECT_EQ(group->GetMembers(), (std::vector<KZFigure *>{a, b}));
    EXPECT_EQ(a->GetGroupCount(), 1);
    ExpectPoint(a->End(0), 1000, 1000);
    ExpectPoint(b->End(1), 2000, 2000);
    EXPECT_TRUE(doc->IsModified());
    const int beeps = Beeps();
    doc->OnUndo();
    EXPECT_EQ(Beeps(), beeps + 1); // grouping cleared the history

    // Ungrouping puts the members on top, above figures that were above the group.
    Select({group});
    // The group is moved to the bottom first, so that members merely left in the group's place
    // would end up below c and top and fail the check.
    doc->OnCommand(kzCmdSendToBack);
    doc->OnCommand(kzCmdUngroup);
    EXPECT_EQ(Figures(), (std::vector<KZFigure *>{c, top, a, b}));
    EXPECT_EQ(doc->GetSelectedCount(), 2);
    EXPECT_EQ(a->GetGroupCount(), 0);
    // The group's frame has to come off the members without moving them. Left in place, it would
    // still tie their points to a group that is gone.
    EXPECT_TRUE(a->GetControlPoints().GetFrame().IsNull());
    ExpectPoint(a->End(0), 1000, 1000);
    ExpectPoint(b->End(1), 2000, 2000);
    // The emptied group must not keep listing figures that the document holds again.
    EXPECT_EQ(group->GetMemberCount(), 0);
}

TEST_F(KZP3DocCommandsTest, GroupingASelectionWithoutExtentKeepsItsPoints)
{
    // Plain figures have empty bounds, so the selection's bounds have no width or height.
    std::vector<KZFigure *> plain;
    for (const KZPoint &p : {KZPoint(3000, 1000), KZPoint(-500, 4000)}) {
        // These figures do not come from a drawing tool, so the test registers them with the
        // factory and sets up their single point before adding them.
        auto *figure = new KZFigure;
        GADFactory::Global().RegisterFigure(figure);
        figure->SetPointCount(1);
        figure->GetControlPoints().SetCount(1);
        figure->GetControlPoints().GetPointRef(0) = p;
        doc->AddFigure(figure);
        plain.push_back(figure);
    }
    Select({plain[0], plain[1]});
    EXPECT_EQ(doc->GetSelectionBounds(), KZRect());
    doc->GroupSelection();
    auto *group = dynamic_cast<KZFigGroup *>(doc->GetFirstSelected());
    ASSERT_NE(group, nullptr);
    // Recalculating makes the group work out its members again. A width or height of zero is the
    // hard case, because dividing by it gives infinite or undefined coordinates; the stored point
    // must stay finite as well.
    group->Recalculate();
    ExpectPoint(plain[0]->GetControlPoints().GetPoint(0), 3000, 1000);
    ExpectPoint(plain[1]->GetControlPoints().GetPoint(0), -500, 4000);
    EXPECT_TRUE(std::isfinite(plain[0]->GetControlPoints().At(0).GetStoredPoint().x));
}

TEST_F(KZP3DocCommandsTest, UngroupNeedsOneSelectedGroup)
{
    // A single selected line is no group, so running the command must leave the drawing as it was.
    Select({a});
    doc->OnCommand(kzCmdUngroup);
    EXPECT_EQ(Figures(), (std::vector<KZFigure *>{a, b, c}));
    KZCommandState state;
    Select({a, b});
    doc->OnUpdateCommand(kzCmdUngroup, state);
    EXPECT_FALSE(state.enabled);
    doc->OnUpdateCommand(kzCmdGroup, state);
    EXPECT_TRUE(state.enabled);
}

TEST_F(KZP3DocCommandsTest, SaveUsesTheDefaultFolderUnderTheTitle)
{
    const QString folder = home.path() + QStringLiteral("/Work");
    QDir().mkpath(folder);
    doc->SetTitle(QStringLiteral("Drawing1"));
    QString proposed;
    // Stands for the dialog: it notes the path it was offered and answers with the extension
    // added, as a user accepting the name would get.
    KZDocumentDialogs::Instance().saveAs = [&](const QString &path) {
        proposed = path;
        return path + QStringLiteral(".kzp");
    };
    // The folder is tried with and without a closing slash; both must lead to the same path, with
    // exactly one slash before the title.
    for (const QString &location : {folder + QLatin1Char('/'), folder}) {
        KZPreferenceStore::Main().SetString(QStringLiteral("Default"), QStringLiteral("Location"),
                                            location);
        proposed.clear();
        // Not there yet: the Save As dialog is asked, proposing that path.
        EXPECT_TRUE(doc->OnCommand(kzCmdFileSave));
        EXPECT_EQ(proposed, folder + QStringLiteral("/Drawing1"));
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Drawing1.kzp")));
        EXPECT_FALSE(doc->IsModified());
        // Only Drawing1.kzp is on disk, so this title again names no existing file and the second
        // round has to ask as well.
        doc->SetTitle(QStringLiteral("Drawing1"));
    }

    // Once the file is there, Save writes it without asking.
    doc->SetTitle(QStringLiteral("Drawing1.kzp"));
    // Cleared so that an empty text afterwards shows that the dialog was not called.
    proposed.clear();
    doc->SetModifiedFlag();
    EXPECT_TRUE(doc->OnFileSave());
    EXPECT_TRUE(proposed.isEmpty());
    EXPECT_EQ(doc->GetPathName(), folder + QStringLiteral("/Drawing1.kzp"));

    // Cancelling the dialog saves nothing.
    KZDocumentDialogs::Instance().saveAs = [](const QString &) { return QString(); };
    // An empty path from the dialog means Cancel, and the save reports failure.
    EXPECT_FALSE(doc->OnFileSaveAs());
}

TEST_F(KZP3DocCommandsTest, TheSnapGridDialogEditsTheGridOnOk)
{
    bool ok = false;
    int updates = 0;
    QObject::connect(doc.get(), &KZP3Doc::ViewsNeedUpdate, [&] { ++updates; });
    // The callback edits the values whatever it returns, so the Cancel round shows that the
    // document takes them over only on OK.
    KZDocumentDialogs::Instance().snapGrid = [&](KZGridDialogValues &values) {
        EXPECT_EQ(values.sizeText, doc->GetGrid().GetSizeText());
        values.sizeText = QStringLiteral("1cm");
        values.isometric = true;
        values.shown = false;
        return ok;
    };
    KZCommandState state;
    doc->OnUpdateCommand(kzCmdSnapGrid, state);
    EXPECT_TRUE(state.enabled);

    doc->OnCommand(kzCmdSnapGrid);
    EXPECT_EQ(doc->GetGrid().GetSpacing(), 500);
    EXPECT_FALSE(doc->IsModified());
    // The views are told to update even after Cancel, so this count does not show whether the grid
    // changed.
    EXPECT_EQ(updates, 1);
    ok = true;
    doc->OnCommand(kzCmdSnapGrid);
    EXPECT_EQ(doc->GetGrid().GetSpacing(), 1000);
    EXPECT_EQ(doc->GetGrid().GetKind(), kzGridIsometric);
    EXPECT_FALSE(doc->GetGrid().IsShown());
    EXPECT_TRUE(doc->IsModified());
    // Changing the grid marks the drawing as modified but leaves no undo step.
    EXPECT_EQ(doc->GetUndo().GetTransactionCounter(), 0);
}

TEST_F(KZP3DocCommandsTest, PreferenceDialogsSaveThePreferencesOnOk)
{
    // The callback writes to the store itself, as the dialog would. After OK the document has to
    // write the store to disk, which is why 42 is looked for in the file and not in the store.
    KZDocumentDialogs::Instance().equationPreferences = [] {
        KZPreferenceStore::Main().SetInt(QStringLiteral("Global"), QStringLiteral("CPSize"), 42);
        return true;
    };
    KZDocumentDialogs::Instance().screenAdjust = [] { return true; };
    doc->OnCommand(kzCmdEquationPreferences);
    EXPECT_TRUE(doc->IsModified());
    KZIniFile saved;
    saved.SetPath(IniPath());
    ASSERT_TRUE(saved.ReadFile());
    EXPECT_EQ(saved.GetValue(QStringLiteral("Global"), QStringLiteral("CPSize")),
              QStringLiteral("42"));

    doc->OnCommand(kzCmdScreenAdjust);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("Plenmark will now close down and must be restarted"));
    EXPECT_EQ(captions[0], QStringLiteral("Orvanta"));
}

TEST_F(KZP3DocCommandsTest, OldTextIsFixedOnlyAfterAPreviousGenerationFileAndOnce)
{
    // The drawing does not yet count as one read from a file of the previous generation, so the
    // command does nothing and shows no message.
    doc->OnCommand(kzCmdFixOldText);
    EXPECT_TRUE(messages.empty());
    ModelSettings().fileGeneration = kzPreviousFileGeneration;
    doc->OnCommand(kzCmdFixOldText);
    doc->OnCommand(kzCmdFixOldText);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(captions[0], QStringLiteral("Fix Plenmark 2 Text"));
    // One fix each after two commands: the first resets the generation to 0, so the second finds
    // nothing to do. Nothing was selected, so the fix goes by the drawing and not by the
    // selection.
    EXPECT_EQ(a->textFixes, 1);
    EXPECT_EQ(c->textFixes, 1);
    EXPECT_EQ(ModelSettings().fileGeneration, 0);
}

TEST_F(KZP3DocCommandsTest, IgnoredAndForeignCommands)
{
    // This number is accepted although it has no effect. A false result means that the document
    // does not take the command, so it can be passed on.
    EXPECT_TRUE(doc->OnCommand(32817));
    EXPECT_FALSE(doc->OnCommand(57600)); // New belongs to the application
    KZCommandState state;
    EXPECT_FALSE(doc->OnUpdateCommand(57600, state));
    Select({});
    doc->OnUpdateCommand(kzCmdDelete, state);
    EXPECT_FALSE(state.enabled);
}

TEST_F(KZP3DocCommandsTest, EveryCommandTheDocumentTakesIsAnswered)
{
    // The export's file dialog would wait for a user.
    SetExportPathChooserForTesting(
        [](const QString &, const QString &, const QString &) { return QString(); });
    // The gallery browser would wait for a user too.
    QTimer closer;
    // A modal dialog runs its own event loop, in which this timer still fires and rejects the
    // dialog; without it the loop over the commands would stop there.
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    closer.start(5);
    // The full 16-bit range is tried, so a command handled in OnCommand but missing from
    // OnUpdateCommand is found without a list of commands. Availability is asked first because
    // running a command can change the state it depends on.
    for (int id = 1; id <= 0xFFFF; ++id) {
        KZCommandState state;
        const bool answered = doc->OnUpdateCommand(id, state);
        if (doc->OnCommand(id)) {
            EXPECT_TRUE(answered) << id;
        }
    }
    // The chooser is set outside the document, so it would stay in force for later tests if it
    // were not taken out again.
    SetExportPathChooserForTesting(nullptr);

    // Those without a rule of their own are enabled.
    for (const int id : {int(kzCmdSelectAll), int(kzCmdExportToFile), int(kzCmdFileSave),
                         int(kzCmdNudgeUp), 32817}) {
        KZCommandState state;
        EXPECT_TRUE(doc->OnUpdateCommand(id, state)) << id;
        EXPECT_TRUE(state.enabled) << id;
    }
}

} // namespace
} // namespace kzdoctest
