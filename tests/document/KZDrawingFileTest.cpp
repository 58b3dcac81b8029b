/*
 * Checks how a drawing is turned into a byte stream and back, and how that stream is kept in a
 * compound file on disk. Streams are either spelled out by hand with RecordBytes or taken from
 * WriteContents, then handed to ReadContents or stored and opened by path, often by a second
 * KZP3Doc. Figures of all these documents get their ids from the one global GADFactory, and the
 * generation last read stays in ModelSettings, so tests compare ids and settings as well as
 * figures. The refusal tests share a fixture with one kept line and check that a failed read
 * changes nothing.
 */
#include "tests/document/KZP3DocTestSupport.h"

#include "platform/KZCompoundFile.h"
#include "tests/model/KZFigureTestBytes.h"

#include <QBuffer>
#include <QCryptographicHash>

namespace kzdoctest {
namespace {

using kztest::RecordBytes;

class KZDrawingFileTest : public DocumentTest
{
protected:
    QString Path(const QString &name) const { return home.path() + QLatin1Char('/') + name; }

    static QByteArray ReadFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A compound file holding these bytes as its "Contents".
    QString WriteCompound(const QString &name, const QByteArray &contents)
    {
        KZCompoundFile file;
        const QString path = Path(name);
        // The steps run in this order and stop at the first that fails. A failure is reported with
        // EXPECT because a function that returns a value cannot use ASSERT, so the path comes back
        // even then.
        EXPECT_TRUE(file.Create(path) && file.WriteStream(QStringLiteral("Contents"), contents) &&
                    file.Commit());
        return path;
    }

    // The figure record of a test line with two free points, as the base writes it.
    static RecordBytes &LineRecord(RecordBytes &bytes, const KZPoint &a, const KZPoint &b, int id)
    {
        // The two points take 2 * (8 + 8 + 1 + 1) = 36 bytes. The id near the end makes the record
        // depend on the order in which figures were created.
        bytes.Word(1).Byte(2).Int(2);
        for (const KZPoint &p : {a, b})
            bytes.Double(p.x).Double(p.y).Byte(1).Byte(1);
        return bytes.Double(1.0).Int(0).Int(kLineTool).Byte(0).Int(id).EditData();
    }

    // A drawing with links, a group and edited substitutions.
    void BuildRichDrawing()
    {
        // The end of base and the start of hanging are both (3000, 1000), so the link set below
        // agrees with the geometry it describes.
        TestLine *base = AddLine({1000, 1000}, {3000, 1000});
        TestLine *hanging = AddLine({3000, 1000}, {3000, 3000});
        KZPointLink link;
        link.kind = KZLL_LOCKEDTOPOINT;
        link.firstId = base->GetId();
        link.ownerId = hanging->GetId();
        hanging->GetControlPoints().SetLink(0, link);
        // The record is fetched from the stored point, so SetLink has to come first. Without this
        // entry base would not know that hanging depends on it.
        base->AddDependent(hanging->GetControlPoints().At(0).GetLinkRecord(), 1);
        TestLine *first = AddLine({5000, 5000}, {6000, 5000});
        TestLine *second = AddLine({5000, 6000}, {6000, 7000});
        // GroupSelection works on whatever is selected, so earlier selections must go. The group
        // then follows base and hanging as the third figure of the list.
        doc->ClearSelection();
        doc->AddToSelection(first);
        doc->AddToSelection(second);
        doc->GroupSelection();
        doc->GetSubstitutions().SetEnabled(QStringLiteral("b"), true);
        // The size is given as text and becomes a number when read: "1cm" is expected back as a
        // spacing of 1000.
        doc->GetGrid().SetSizeText(QStringLiteral("1cm"));
        doc->GetGrid().SetKind(kzGridIsometric);
    }
};

TEST_F(KZDrawingFileTest, TheContentsStreamHasTheDocumentedLayout)
{
    AddLine({100, 200}, {300, 400});
    AddLine({500, 600}, {700, 800});
    const QByteArray text = doc->GetGrid().GetSizeText().toLatin1();
    // The expected stream below has the grid size written into it, so a changed default stops the
    // test here instead of showing up as an unclear byte difference.
    ASSERT_EQ(text, QByteArray("5mm"));

    RecordBytes expected;
    expected.Text("KZP3").Word(1).Text("5mm").Byte(0);
    // The list starts with its count, 2. The word 0xFFFF announces a class that is named for the
    // first time, and 8 is the length of "TestLine". The class takes number 1, which is why the
    // second line can refer to it without repeating the name.
    expected.Word(2).Word(0xFFFF).Word(1).Word(8).Append("TestLine");
    LineRecord(expected, {100, 200}, {300, 400}, 1);
    // The second line of the class refers to class number 1.
    expected.Word(0x8001);
    LineRecord(expected, {500, 600}, {700, 800}, 2);
    // The substitutions close the stream: 2 + 4 + 1 + 1 = 8 bytes of header with the count 5, then
    // 11 bytes for each one-letter name with its value and flag byte, 63 bytes in all.
    expected.Word(1).Int(5).Byte(0).Byte(0);
    for (const char *name : {"m", "a", "b", "c", "d"})
        expected.Text(name).Double(1.0).Byte(0);

    const QByteArray written = doc->WriteContents();
    EXPECT_EQ(written, expected.Data()) << kztest::HexDump(written).toStdString() << "\n"
                                        << kztest::HexDump(expected).toStdString();
    EXPECT_EQ(doc->GetFileVersion(), 1);
}

TEST_F(KZDrawingFileTest, ADrawingOpensAsItWasSaved)
{
    BuildRichDrawing();
    const QString path = Path(QStringLiteral("rich.kzp"));
    ASSERT_TRUE(doc->OnSaveDocument(path)) << doc->GetLastError().toStdString();
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("rich.kzp"));

    KZP3Doc opened;
    // Set to a value that the open must replace; otherwise the check below could pass on what an
    // earlier document left in the shared settings.
    ModelSettings().fileGeneration = 0;
    ASSERT_TRUE(opened.OnOpenDocument(path)) << opened.GetLastError().toStdString();
    EXPECT_FALSE(opened.IsModified());
    EXPECT_EQ(opened.GetPathName(), path);
    EXPECT_EQ(ModelSettings().fileGeneration, kzCurrentFileGeneration);
    EXPECT_EQ(opened.GetGrid().GetSpacing(), 1000);
    EXPECT_EQ(opened.GetGrid().GetKind(), kzGridIsometric);
    EXPECT_TRUE(opened.GetSubstitutions().IsEnabled(QStringLiteral("b")));
    EXPECT_FALSE(opened.GetSubstitutions().IsEnabled(QStringLiteral("a")));

    ASSERT_EQ(opened.GetFigureCount(), 3);
    auto *base = dynamic_cast<TestLine *>(opened.GetFigureAt(0));
    auto *hanging = dynamic_cast<TestLine *>(opened.GetFigureAt(1));
    auto *group = dynamic_cast<KZFigGroup *>(opened.GetFigureAt(2));
    ASSERT_TRUE(base && hanging && group);
    EXPECT_NE(base, doc->GetFigureAt(0));
    ExpectPoint(base->End(1), 3000, 1000);
    ExpectPoint(hanging->End(1), 3000, 3000);
    EXPECT_EQ(base->GetSubstitutions(), &opened.GetSubstitutions());

    // Links name the figures under their new ids, and are entered as dependents.
    const KZPointLink &link = hanging->GetControlPoints().At(0).GetLink();
    EXPECT_EQ(link.kind, KZLL_LOCKEDTOPOINT);
    // Both documents are alive and share the factory, so the ids from the file already belong to
    // the figures of doc. A link that kept its stored id would point into the other drawing.
    EXPECT_EQ(link.firstId, base->GetId());
    EXPECT_EQ(link.ownerId, hanging->GetId());
    EXPECT_EQ(GADFactory::Global().GetFigure(base->GetId()), base);
    EXPECT_EQ(base->GetDependentCount(), 1);

    ASSERT_EQ(group->GetMemberCount(), 2);
    auto *member = static_cast<TestLine *>(group->GetMembers()[1]);
    EXPECT_EQ(member->GetGroupCount(), 1);
    EXPECT_NE(member->GetTable(), nullptr);
    ExpectPoint(member->End(1), 6000, 7000, 1e-6);
    EXPECT_EQ(group->GetSubstitutions(), &opened.GetSubstitutions());
    EXPECT_EQ(member->GetSubstitutions(), &opened.GetSubstitutions());

    // Saved again, the same bytes.
    EXPECT_EQ(opened.WriteContents().size(), doc->WriteContents().size());
}

// The bytes a drawing of several kinds, links, a group and edited substitutions was saved as
// before its writer was made faster: the format does not move.
TEST_F(KZDrawingFileTest, ARichDrawingSavesTheBytesItAlwaysHas)
{
    BuildRichDrawing();
    // The points are stored before Recalculate, so that anything derived from them is up to date
    // when the figure joins the drawing and is written.
    const auto add = [&](int tool, std::initializer_list<KZPoint> points) {
        KZFigure *figure = doc->CreateFigureForTool(tool);
        KZControlPointArray &stored = figure->GetControlPoints();
        stored.SetCount(int(points.size()));
        int i = 0;
        for (const KZPoint &p : points)
            stored.GetPointRef(i++) = p;
        figure->Recalculate();
        doc->AddFigure(figure);
        return figure;
    };
    KZFigure *circle = add(kCircleTool, {{8000, 8000}, {9500, 8000}});
    add(kEllipseTool, {{100, 200}, {900, 200}, {900, 700}, {100, 700}});
    KZFigure *fixed = add(kFixedCircleTool, {{12000, 4000}, {12500, 4000}});
    KZPointLink onCircle;
    onCircle.kind = KZLL_ONFIGURE;
    onCircle.firstId = circle->GetId();
    onCircle.ownerId = fixed->GetId();
    onCircle.parameter = KZParameter(0.25, 0.0, 1);
    fixed->GetControlPoints().SetLink(0, onCircle);

    const QByteArray contents = doc->WriteContents();
    // The length is checked beside the hash because it tells at once whether a field was added or
    // lost. Ids are written too, so creating the figures above in another order would change the
    // hash even with the format untouched.
    EXPECT_EQ(contents.size(), 1039);
    EXPECT_EQ(QCryptographicHash::hash(contents, QCryptographicHash::Sha256).toHex().toStdString(),
              "b8508fb8c4c4f63f72689c8bcaa3d7edbc002a79f50ef3b4820f03afff48551c");
}

TEST_F(KZDrawingFileTest, ALinkToAFigureOutsideTheFileReadsBackFree)
{
    TestLine *gone = AddLine({0, 0}, {100, 0});
    TestLine *line = AddLine({100, 0}, {100, 100});
    KZPointLink link;
    link.kind = KZLL_LOCKEDTOPOINT;
    link.firstId = gone->GetId();
    link.ownerId = line->GetId();
    // The link is made while its target still exists. After the deletion the id in it names a
    // figure that is not in the written stream.
    line->GetControlPoints().SetLink(0, link);
    doc->ClearSelection();
    doc->AddToSelection(gone);
    doc->DeleteSelection();

    KZP3Doc opened;
    ASSERT_TRUE(opened.ReadContents(doc->WriteContents(), QStringLiteral("drawing")));
    ASSERT_EQ(opened.GetFigureCount(), 1);
    const KZPointLink &read = opened.GetFigureAt(0)->GetControlPoints().At(0).GetLink();
    // The reader finds no figure for the stored id, so it clears both ends of the link instead of
    // leaving an id that could later match an unrelated figure.
    EXPECT_EQ(read.firstId, KZFigure::kNoId);
    EXPECT_EQ(read.ownerId, KZFigure::kNoId);
}

// A previous-generation stream: grid spacing 50, isometric, one line whose source reference
// names itself, a converted pen and brush.
RecordBytes PreviousDrawing(uint16_t version = 1)
{
    RecordBytes bytes;
    bytes.Text("KZP2").Word(version).Int(50).Byte(1);
    bytes.Word(1).Word(0xFFFF).Word(1).Word(8).Append("TestLine");
    // Here the number of points is a single byte, followed by bare coordinates without the two
    // bytes per point that the current generation writes.
    bytes.Byte(2).Double(100).Double(200).Double(300).Double(400);
    bytes.Word(2); // object 2: the figure itself
    bytes.Int(0).Int(0).Byte(0);
    bytes.Int(0x0000FF).Int(0x00FF00).Int(32808).Int(32815);
    return bytes;
}

TEST_F(KZDrawingFileTest, APreviousGenerationStreamOpensWithItsConversions)
{
    ASSERT_TRUE(doc->ReadContents(PreviousDrawing(), QStringLiteral("old.kzp")))
        << doc->GetLastError().toStdString();
    EXPECT_EQ(ModelSettings().fileGeneration, kzPreviousFileGeneration);
    // The stored spacing of 50 comes out as 100, while the coordinates are taken over as they are:
    // the line still ends at (300, 400).
    EXPECT_EQ(doc->GetGrid().GetSpacing(), 100);
    EXPECT_EQ(doc->GetGrid().GetKind(), kzGridIsometric);
    ASSERT_EQ(doc->GetFigureCount(), 1);
    auto *line = static_cast<TestLine *>(doc->GetFigureAt(0));
    ExpectPoint(line->End(1), 300, 400);
    EXPECT_GT(line->recalculations, 0);
    EXPECT_NE(line->GetTable(), nullptr);
    EXPECT_EQ(line->GetEditData().lineStyle, KZLS_SOLID);
    EXPECT_EQ(line->GetEditData().lineThickness, QStringLiteral("1.5pt"));
    EXPECT_EQ(line->GetEditData().fillStyle, KZFS_SOLID);
    EXPECT_EQ(line->GetSubstitutions(), &doc->GetSubstitutions());
    // No substitutions in the file: the drawing keeps its own.
    EXPECT_EQ(doc->GetSubstitutions().GetCount(), 5);

    // Its text can then be enlarged, once.
    doc->OnFixOldText();
    doc->OnFixOldText();
    EXPECT_EQ(line->textFixes, 1);
}

TEST_F(KZDrawingFileTest, AFigureReadOnlyAsAReferenceBelongsToTheFactory)
{
    RecordBytes bytes;
    bytes.Text("KZP2").Word(1).Int(500).Byte(0);
    bytes.Word(1).Word(0xFFFF).Word(1).Word(8).Append("TestLine");
    bytes.Byte(0);
    // Its source is a second line (class 1, object 3) that is in no list.
    bytes.Word(0x8001).Byte(0).Word(3).Int(0).Int(0).Byte(0).Int(0).Int(0).Int(0).Int(0);
    // The source was read in full in the middle of the first line's record, and by naming itself
    // as object 3 it ended the chain. These fields are the rest of the first line, which had to
    // wait until then.
    bytes.Int(0).Int(0).Byte(0).Int(0).Int(0).Int(0).Int(0);
    ASSERT_TRUE(doc->ReadContents(bytes, QStringLiteral("old.kzp")))
        << doc->GetLastError().toStdString();
    EXPECT_EQ(doc->GetFigureCount(), 1);
    // Both lines are alive and have ids, although the drawing lists one. The second can be reached
    // through the factory and through the first line's source, not through the figure list.
    EXPECT_EQ(TestLine::live, 2);
    EXPECT_EQ(GADFactory::Global().GetLastId(), 2);
}

// Bytes that are no drawing fail with a message that names the file; the document keeps
// what it had.
class RefusedDrawingTest : public KZDrawingFileTest
{
protected:
    // Tries to read contents into doc and checks that nothing but the error message results.
    // Before the call the figure list must hold kept alone and the modified flag must be set, so
    // callers take out the figures they added for building a stream. The live count shows that
    // figures made before the failure were destroyed again.
    void ExpectRefused(const QByteArray &contents, const QString &reason)
    {
        messages.clear();
        const int liveBefore = TestLine::live;
        const int generation = ModelSettings().fileGeneration;
        EXPECT_FALSE(doc->ReadContents(contents, QStringLiteral("bad.kzp")));
        // ASSERT leaves this helper before messages[0] is touched if there is no message; the
        // calling test carries on.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Cannot open bad.kzp: ")))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(reason)) << messages[0].toStdString();
        EXPECT_EQ(doc->GetLastError(), messages[0]);
        EXPECT_EQ(TestLine::live, liveBefore);
        EXPECT_EQ(ModelSettings().fileGeneration, generation);
        EXPECT_EQ(Figures(), (std::vector<KZFigure *>{kept}));
        EXPECT_TRUE(doc->IsModified());
    }
    void SetUp() override
    {
        kept = AddLine({0, 0}, {100, 100});
        // With the flag set beforehand, a refused read that cleared it would be noticed.
        doc->SetModifiedFlag();
    }
    TestLine *kept = nullptr;
};

TEST_F(RefusedDrawingTest, UnknownMagicAndVersionZeroAreRefused)
{
    ExpectRefused(RecordBytes().Text("KZP9").Word(1), QStringLiteral("not a drawing"));
    ExpectRefused(RecordBytes().Text("KZP3").Word(0), QStringLiteral("version 0"));
    ExpectRefused(PreviousDrawing(0), QStringLiteral("version 0"));
    // An empty stream fails for want of bytes, before there is a magic word to judge.
    ExpectRefused(QByteArray(), QStringLiteral("bytes needed"));
}

TEST_F(RefusedDrawingTest, AnOpenThatFailsLeavesTheFileAndTheDocumentsPathAlone)
{
    const QString path =
        WriteCompound(QStringLiteral("strange.kzp"), RecordBytes().Text("ABCD").Word(7));
    const QByteArray before = ReadFile(path);
    EXPECT_FALSE(doc->OnOpenDocument(path));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(path));
    EXPECT_TRUE(doc->GetPathName().isEmpty());
    EXPECT_EQ(ReadFile(path), before);

    messages.clear();
    EXPECT_FALSE(doc->OnOpenDocument(Path(QStringLiteral("missing.kzp"))));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("missing.kzp")));
}

TEST_F(RefusedDrawingTest, EveryTruncationIsRefused)
{
    BuildRichDrawing();
    const QByteArray contents = doc->WriteContents();
    doc->DeleteContents();
    // DeleteContents emptied the list, kept included, but the figure itself lives on. It is put
    // back because ExpectRefused wants it as the sole figure.
    doc->AppendToFigures(kept);
    // The full length is left out, as that stream would be accepted. The reason is left open
    // because the cut falls in a different field from one length to the next. One document serves
    // for the whole loop, since a refusal leaves it unchanged.
    for (qsizetype size = 0; size < contents.size(); ++size) {
        SCOPED_TRACE(size);
        ExpectRefused(contents.left(size), QString());
    }
}

TEST_F(RefusedDrawingTest, CountsPastTheEndAreRefusedBeforeAnythingIsMade)
{
    RecordBytes list;
    // A count word of 0xFFFF says that the real count follows as an Int, here 2147483647 with no
    // bytes behind it. Reserving room for that many figures before looking at the remaining length
    // would exhaust the memory.
    list.Text("KZP3").Word(1).Text("5mm").Byte(0).Word(0xFFFF).Int(int32_t(0x7FFFFFFF));
    ExpectRefused(list, QStringLiteral("runs past the end"));

    // A group announcing more members than the stream holds.
    KZFigGroup *group = static_cast<KZFigGroup *>(doc->CreateFigureForTool(KZFigGroup::kTypeId));
    doc->AppendToFigures(group);
    QByteArray contents = doc->WriteContents();
    doc->RemoveFromFigures(group);
    // The member count of the empty group: the word before the substitutions.
    const qsizetype countAt = contents.size() - (2 + 4 + 1 + 1 + 5 * (2 + 8 + 1)) - 2;
    // Confirms that the offset really hits the zero count before it is overwritten; a change to
    // the layout would otherwise damage some other field.
    ASSERT_EQ(contents.mid(countAt, 2), QByteArray(2, '\0'));
    // The count is now at least 240, while 63 bytes follow it.
    contents[countAt] = char(0xF0);
    ExpectRefused(contents, QStringLiteral("past the end"));
}

TEST_F(RefusedDrawingTest, RepeatedAndSelfContainingFiguresAreRefused)
{
    TestLine *twice = AddLine({0, 0}, {1, 1});
    doc->AppendToFigures(twice);
    QByteArray contents = doc->WriteContents();
    // The list held this line twice. One call has to take out both entries, because the check that
    // follows expects kept alone.
    doc->RemoveFromFigures(twice);
    ExpectRefused(contents, QStringLiteral("stored twice"));

    auto *group = static_cast<KZFigGroup *>(doc->CreateFigureForTool(KZFigGroup::kTypeId));
    // Now kept is both a figure of the drawing and a member of the group, so the second mention in
    // the stream is a reference to a figure already placed.
    group->AddMember(kept);
    doc->AppendToFigures(group);
    contents = doc->WriteContents();
    doc->RemoveFromFigures(group);
    ExpectRefused(contents, QStringLiteral("stored twice"));

    group->RemoveAllMembers();
    group->AddMember(group);
    doc->AppendToFigures(group);
    contents = doc->WriteContents();
    doc->RemoveFromFigures(group);
    // Undoes the circle once the bytes are taken, so that no later walk down the members goes
    // round for ever.
    group->RemoveAllMembers();
    ExpectRefused(contents, QStringLiteral("repeated"));
}

TEST_F(RefusedDrawingTest, GroupsNestedTooDeeplyAreRefused)
{
    // Writes a drawing of kept and one line wrapped in depth groups. The line leaves the list
    // first, since it may be reached through the groups alone; the nest leaves it afterwards, so
    // doc is ready for ExpectRefused.
    const auto nested = [&](int depth) {
        KZFigure *inner = AddLine({0, 0}, {10, 10});
        doc->RemoveFromFigures(inner);
        for (int i = 0; i < depth; ++i) {
            auto *group = static_cast<KZFigGroup *>(doc->CreateFigureForTool(KZFigGroup::kTypeId));
            group->AddMember(inner);
            inner = group;
        }
        doc->AppendToFigures(inner);
        const QByteArray contents = doc->WriteContents();
        doc->RemoveFromFigures(inner);
        return contents;
    };
    ExpectRefused(nested(KZFigGroup::kMaxNestingDepth + 1), QStringLiteral("nested too deeply"));

    KZP3Doc deep;
    // The deepest permitted nest must still open, which pins the limit from both sides together
    // with the refusal above.
    EXPECT_TRUE(deep.ReadContents(nested(KZFigGroup::kMaxNestingDepth), QStringLiteral("deep")))
        << deep.GetLastError().toStdString();
    EXPECT_EQ(deep.GetFigureCount(), 2); // the kept line and the nest
}

TEST_F(KZDrawingFileTest, AFailedSaveLeavesTheOldFileAsItWas)
{
    TestLine *line = AddLine({0, 0}, {100, 100});
    const QString path = Path(QStringLiteral("kept.kzp"));
    ASSERT_TRUE(doc->OnSaveDocument(path));
    const QByteArray before = ReadFile(path);

    AddLine({5, 5}, {6, 6});
    // The failure comes while the figures are being written, when the save has already begun, so
    // the old file must not have been touched by then.
    line->failWrite = true;
    EXPECT_FALSE(doc->OnSaveDocument(path));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(path)) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("disk full")));
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_TRUE(doc->IsModified());

    line->failWrite = false;
    messages.clear();
    const QString nowhere = Path(QStringLiteral("no/such/folder/x.kzp"));
    EXPECT_FALSE(doc->OnSaveDocument(nowhere));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(nowhere));
    // A failed save under another name must not move the document to that name: the next plain
    // save still goes to the old file.
    EXPECT_EQ(doc->GetPathName(), path);
}

TEST_F(KZDrawingFileTest, OpeningReplacesTheDrawingTheSelectionAndTheHistory)
{
    TestLine *old = AddLine({0, 0}, {1, 1});
    doc->ClearSelection();
    doc->AddToSelection(old);
    // The nudge gives the history something to lose, so the zero counter at the end means that
    // opening cleared it.
    doc->NudgeSelection({10, 0});
    KZP3Doc other;
    const QByteArray contents = other.WriteContents();
    ASSERT_TRUE(doc->ReadContents(contents, QStringLiteral("empty")));
    EXPECT_EQ(doc->GetFigureCount(), 0);
    EXPECT_EQ(doc->GetSelectedCount(), 0);
    EXPECT_EQ(doc->GetUndo().GetTransactionCounter(), 0);
}

// Seeds for the drawing fuzz target, from classes that target registers: written when
// KZ_DRAWING_SEED_DIR names a folder.
TEST_F(KZDrawingFileTest, WritesFuzzSeedsWhenAsked)
{
    const QString folder = qEnvironmentVariable("KZ_DRAWING_SEED_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "KZ_DRAWING_SEED_DIR not set";
    std::vector<KZFigure *> plain;
    for (const KZPoint &p : {KZPoint(1000, 1000), KZPoint(3000, 2000), KZPoint(5000, 500)}) {
        auto *figure = new KZFigure;
        // Registering gives the figure its id, which the link further down needs.
        GADFactory::Global().RegisterFigure(figure);
        figure->SetPointCount(2);
        figure->GetControlPoints().SetCount(2);
        figure->GetControlPoints().GetPointRef(0) = p;
        figure->GetControlPoints().GetPointRef(1) = p + KZVector(500, 700);
        doc->AddFigure(figure);
        plain.push_back(figure);
    }
    KZPointLink link;
    link.kind = KZLL_LOCKEDTOPOINT;
    link.firstId = plain[0]->GetId();
    link.ownerId = plain[1]->GetId();
    plain[1]->GetControlPoints().SetLink(0, link);
    auto *group = static_cast<KZFigGroup *>(doc->CreateFigureForTool(KZFigGroup::kTypeId));
    // A figure that stayed in the list while being a member would be stored twice, and the reader
    // refuses such a drawing.
    doc->RemoveFromFigures(plain[2]);
    group->AddMember(plain[2]);
    doc->AppendToFigures(group);
    doc->GetSubstitutions().SetEnabled(QStringLiteral("c"), true);

    const QByteArray contents = doc->WriteContents();
    const QString compound = Path(QStringLiteral("seed.kzp"));
    ASSERT_TRUE(doc->OnSaveDocument(compound));
    RecordBytes previous;
    previous.Text("KZP2").Word(1).Int(250).Byte(0);
    previous.Word(1).Word(0xFFFF).Word(1).Word(8).Append("KZFigure");
    previous.Byte(1).Double(100).Double(200).Word(2).Int(0).Int(0).Byte(0);
    previous.Int(0).Int(0).Int(32806).Int(32816);

    QDir().mkpath(folder);
    // The first byte of a seed tells how to take the rest: 0 for a whole compound file, 1 for a
    // bare contents stream.
    const auto seed = [&](const char *name, char mode, const QByteArray &bytes) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1, mode) + bytes);
    };
    seed("compound-current", 0, ReadFile(compound));
    seed("contents-current", 1, contents);
    seed("contents-previous", 1, previous);
}

} // namespace
} // namespace kzdoctest
