/*
 * Checks the gallery collection against real files in the test folder: what bytes a save writes,
 * what older and damaged files load as, and where new galleries go. Scanning a folder reads the
 * headers only; a gallery's figures are loaded when first asked for, and some tests depend on
 * checking titles or permissions before that moment. A change is written at once, so a test makes
 * it through one collection and reads it back through a fresh one. What the user would be told is
 * gathered in messages, which the failure tests count.
 */
#include "tests/document/GalleryTestSupport.h"

#include "platform/KZFolders.h"
#include "tests/model/KZFigureTestBytes.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

using namespace kzdoctest;

namespace {

class KZGalleryTest : public GalleryTest
{
protected:
    // A gallery "Shapes" of two items in the folder, as the collection makes and fills it.
    std::unique_ptr<KZGalleryCollection> TwoItemGallery()
    {
        auto collection = Collection();
        const int index = collection->NewGallery(QStringLiteral("Shapes"));
        EXPECT_EQ(index, 0);
        EXPECT_TRUE(collection->AddFigure(MakeItem({{{0, 0}, {1000, 1000}}}), index));
        EXPECT_TRUE(collection->AddFigure(MakeItem({{{0, 1000}, {1000, 0}}}, 2.0), index));
        return collection;
    }
};

TEST_F(KZGalleryTest, SavedFileIsTheFlatArchiveOfTheLayout)
{
    auto collection = Collection();
    ASSERT_EQ(collection->NewGallery(QStringLiteral("Mine")), 0);
    KZFigGallery *item = MakeItem({{{0, 0}, {1000, 500}}});
    ASSERT_TRUE(collection->AddFigure(item, 0));
    ASSERT_TRUE(collection->SetGalleryDescription(QStringLiteral("Desc"), 0));
    collection->SetCurrent(0, 0);
    ASSERT_TRUE(collection->SetCurrentFigureDescription(QStringLiteral("One")));

    // The whole file is rebuilt field by field: magic, version, title, counted items, gallery
    // description, counted item descriptions. Several changes have been saved by now, and the file
    // still has to equal one plain writing of its last state, with nothing appended.
    const QByteArray expected = Archive([&](KZArchive &ar) {
        ar << QStringLiteral("KZP3") << uint16_t(2) << QStringLiteral("Mine");
        ar.WriteCount(1);
        ar.WriteObject(item);
        ar << QStringLiteral("Desc");
        ar.WriteCount(1);
        ar << QStringLiteral("One");
    });
    const QByteArray saved = ReadFile(QStringLiteral("Mine.gal"));
    EXPECT_EQ(saved, expected) << kztest::HexDump(saved).toStdString();
    // Strings have a length byte in front and numbers put the low byte first, so magic, version
    // and title take 5 + 2 + 5 = 12 bytes.
    EXPECT_TRUE(saved.startsWith(QByteArray("\x04KZP3\x02\x00\x04Mine\x01\x00", 12)));
    // The literal is split after \x04 because D and e are hex digits and would be read as part of
    // the escape.
    EXPECT_TRUE(saved.endsWith(QByteArray("\x04"
                                          "Desc\x01\x00\x03One",
                                          11)));
}

TEST_F(KZGalleryTest, ItemsLinksAndDescriptionsSurviveARoundTrip)
{
    auto collection = Collection();
    ASSERT_EQ(collection->NewGallery(QStringLiteral("Linked")), 0);
    KZFigGallery *item = MakeItem({{{0, 0}, {1000, 0}}, {{1000, 0}, {1000, 1000}}}, 0.75);
    auto *first = static_cast<TestLine *>(item->GetMembers()[0]);
    auto *second = static_cast<TestLine *>(item->GetMembers()[1]);
    // The link ties point 0 of the second line to the first line by figure id. Ids belong to live
    // figures, so a loaded item gets new ones and its link has to be rewritten to them; kept as
    // stored, it would name the figure of the first collection, which still exists.
    KZPointLink link;
    link.kind = KZLL_ONFIGURE;
    link.firstId = first->GetId();
    link.ownerId = second->GetId();
    second->GetControlPoints().SetLink(0, link);
    ASSERT_TRUE(collection->AddFigure(item, 0));

    auto other = Collection();
    ASSERT_EQ(other->GetFigureCount(0), 1);
    KZFigGallery *read = other->GetFigure(0, 0);
    ASSERT_NE(read, item);
    EXPECT_DOUBLE_EQ(read->GetAspectRatio(), 0.75);
    ASSERT_EQ(read->GetMemberCount(), 2);
    KZFigure *readFirst = read->GetMembers()[0];
    KZFigure *readSecond = read->GetMembers()[1];
    const KZPointLink *readLink = readSecond->GetControlPoints().At(0).GetLinkRecord();
    ASSERT_NE(readLink, nullptr);
    EXPECT_EQ(readLink->firstId, readFirst->GetId());
    EXPECT_EQ(readLink->ownerId, readSecond->GetId());
    // The dependent count shows that the link was also registered with its target, not merely
    // stored in the point.
    EXPECT_EQ(readFirst->GetDependentCount(), 1);
    EXPECT_NE(readFirst->GetId(), first->GetId());

    // The tool's figure is a copy whose links name the copies.
    other->SetCurrent(0, 0);
    KZFigGallery *placed = other->CreateFigureFromSelection();
    ASSERT_NE(placed, nullptr);
    ASSERT_EQ(placed->GetMemberCount(), 2);
    EXPECT_DOUBLE_EQ(placed->GetAspectRatio(), 0.75);
    EXPECT_EQ(placed->GetSubstitutions(), &doc->GetSubstitutions());
    EXPECT_EQ(placed->GetMembers()[1]->GetControlPoints().At(0).GetLinkRecord()->firstId,
              placed->GetMembers()[0]->GetId());
    EXPECT_EQ(placed->GetStatusText(), QStringLiteral("Gallery Image - 2 figures"));
}

TEST_F(KZGalleryTest, OlderVersionsAreReadAndWrittenBackAsVersionTwo)
{
    KZFigGallery *item = MakeItem({{{0, 0}, {1000, 1000}}});
    // Version 1 stops after the items; only version 2 goes on with the gallery description and the
    // item descriptions. The second file has the version 2 layout under the previous format's
    // magic.
    WriteFile(QStringLiteral("old.gal"), Archive([&](KZArchive &ar) {
                  ar << QStringLiteral("KZP3") << uint16_t(1) << QStringLiteral("Old one");
                  ar.WriteCount(1);
                  ar.WriteObject(item);
              }));
    WriteFile(QStringLiteral("previous.gal"), Archive([&](KZArchive &ar) {
                  ar << QStringLiteral("KZP2Gallery") << uint16_t(2) << QStringLiteral("Prev");
                  ar.WriteCount(0);
                  ar << QStringLiteral("Before");
                  ar.WriteCount(0);
              }));
    auto collection = Collection();
    ASSERT_EQ(collection->GetGalleryCount(), 2);
    // Version 1 lists without its title until it is loaded.
    EXPECT_EQ(collection->GetGalleryTitle(0), QString());
    EXPECT_EQ(collection->GetGalleryTitle(1), QStringLiteral("Prev"));
    // Asking for the count is what loads the gallery, so this line has to stand between the two
    // checks of its title.
    EXPECT_EQ(collection->GetFigureCount(0), 1);
    EXPECT_EQ(collection->GetGalleryTitle(0), QStringLiteral("Old one"));
    EXPECT_EQ(collection->GetGalleryDescription(1), QStringLiteral("Before"));
    // Reading a gallery leaves the generation of the drawing that is open.
    EXPECT_EQ(ModelSettings().fileGeneration, kzCurrentFileGeneration);

    // A change to one description rewrites the file as version 2, so the title and the figure read
    // from the version 1 file have to be written along with it.
    ASSERT_TRUE(collection->SetGalleryDescription(QStringLiteral("New"), 0));
    const QByteArray saved = ReadFile(QStringLiteral("old.gal"));
    EXPECT_TRUE(saved.startsWith(QByteArray("\x04KZP3\x02\x00", 7)));
    collection->SetCurrent(0, 0);
    EXPECT_EQ(collection->GetCurrentFigureDescription(), QString());
    auto again = Collection();
    EXPECT_EQ(again->GetGalleryTitle(0), QStringLiteral("Old one"));
    EXPECT_EQ(again->GetFigureCount(0), 1);
}

TEST_F(KZGalleryTest, APreviousFormatGalleryReadsItsFiguresWithTheirConversions)
{
    // One item of one line, both in the previous generation's record: points, the source
    // reference (the figure itself), and the old pen and brush.
    kztest::RecordBytes bytes;
    bytes.Text("KZP2Gallery").Word(1).Text("Old figures").Word(1);
    // 0xFFFF introduces a class that is spelled out in full: a word of 1, the length of the name
    // (12 for KZFigGallery, 8 for TestLine below) and the name itself.
    bytes.Word(0xFFFF).Word(1).Word(12).Append("KZFigGallery");
    bytes.Byte(4).Double(0).Double(2000).Double(4000).Double(2000).Double(4000).Double(0);
    bytes.Double(0).Double(0).Word(2).Int(0).Int(0).Byte(0);
    bytes.Int(0x0000FF).Int(0x00FF00).Int(32808).Int(32815);
    // The item has one member, whose record is nested here with two points, (0, 0) and (1000,
    // 500). The item's aspect ratio follows its members, which is why 0.5 comes last. The header
    // says version 1, so no descriptions follow.
    bytes.Word(1).Word(0xFFFF).Word(1).Word(8).Append("TestLine");
    bytes.Byte(2).Double(0).Double(0).Double(1000).Double(500).Word(4).Int(0).Int(0).Byte(0);
    bytes.Int(0x0000FF).Int(0x00FF00).Int(32808).Int(32815);
    bytes.Double(0.5);
    WriteFile(QStringLiteral("old.gal"), bytes);

    auto collection = Collection();
    ASSERT_EQ(collection->GetFigureCount(0), 1)
        << (messages.empty() ? "" : messages[0].toStdString());
    EXPECT_EQ(collection->GetGalleryTitle(0), QStringLiteral("Old figures"));
    KZFigGallery *item = collection->GetFigure(0, 0);
    EXPECT_DOUBLE_EQ(item->GetAspectRatio(), 0.5);
    ASSERT_EQ(item->GetMemberCount(), 1);
    auto *line = static_cast<TestLine *>(item->GetMembers()[0]);
    ExpectPoint(line->GetControlPoints().At(1).GetStoredPoint(), 1000, 500);
    EXPECT_EQ(line->GetEditData().lineThickness, QStringLiteral("1.5pt"));
    EXPECT_NE(line->GetTable(), nullptr);
    EXPECT_EQ(ModelSettings().fileGeneration, kzCurrentFileGeneration);
}

TEST_F(KZGalleryTest, TheScanListsGalFilesByNameAndReadsOnlyHeaders)
{
    auto make = [&](const QString &name, const QString &title) {
        WriteFile(name, Archive([&](KZArchive &ar) {
                      ar << QStringLiteral("KZP3") << uint16_t(2) << title;
                      ar.WriteCount(0);
                      ar << QString();
                      ar.WriteCount(0);
                  }));
    };
    // The names show the rules of the listing: a leading dot does not hide a file, the suffix
    // matches in upper, lower or mixed case, .galx is not taken, and the order follows the file
    // names and not the titles, so Hidden comes before Ay.
    make(QStringLiteral(".hidden.gal"), QStringLiteral("Hidden"));
    make(QStringLiteral("b.gal"), QStringLiteral("Bee"));
    make(QStringLiteral("A.GAL"), QStringLiteral("Ay"));
    make(QStringLiteral("c.Gal"), QStringLiteral("See"));
    make(QStringLiteral("d.galx"), QStringLiteral("not listed"));
    // A file without the header is listed by its leading text, up to a zero byte or 50 characters.
    // The zero byte comes later than that here, so the title breaks off after "runs on "; the next
    // file's ends at "Short".
    WriteFile(QStringLiteral("e.gal"),
              QByteArray("Not a gallery at all, just some text that runs on past fifty bytes") +
                  QByteArray(1, '\0') + QByteArray("more"));
    WriteFile(QStringLiteral("f.gal"), QByteArray("Short\0tail", 10));

    KZGalleryCollection collection;
    collection.ScanGalleries(galleries.path());
    EXPECT_EQ(collection.GetFolder(), Folder());
    std::vector<QString> titles;
    for (int i = 0; i < collection.GetGalleryCount(); ++i)
        titles.push_back(collection.GetGalleryTitle(i));
    EXPECT_EQ(titles, (std::vector<QString>{QStringLiteral("Hidden"), QStringLiteral("Ay"),
                                            QStringLiteral("Bee"), QStringLiteral("See"),
                                            QStringLiteral("Not a gallery at all, just some "
                                                           "text that runs on "),
                                            QStringLiteral("Short")}));
    EXPECT_TRUE(messages.empty());
    // Checked after the titles were fetched, so asking for a title does not load a gallery either.
    for (int i = 0; i < collection.GetGalleryCount(); ++i)
        EXPECT_FALSE(collection.GetGallery(i)->IsLoaded());

    // Scanned once: a later file or folder is not looked at until a rescan is asked for.
    make(QStringLiteral("g.gal"), QStringLiteral("Late"));
    collection.ScanGalleries(Folder());
    EXPECT_EQ(collection.GetGalleryCount(), 6);
    collection.MarkForRescan();
    collection.ScanGalleries(Folder());
    EXPECT_EQ(collection.GetGalleryCount(), 7);

    // The folder is kept with one trailing slash whether or not it came with one, so a file name
    // can be appended directly.
    collection.SetFolder(QStringLiteral("/x/y"));
    EXPECT_EQ(collection.GetFolder(), QStringLiteral("/x/y/"));
    collection.SetFolder(QStringLiteral("/x/y/"));
    EXPECT_EQ(collection.GetFolder(), QStringLiteral("/x/y/"));
}

// What the user makes goes to the user's data folder; what ships stays read-only.
TEST_F(KZGalleryTest, NewGalleriesGoToTheUsersDataFolderAndShippedOnesAreReadOnly)
{
    QTemporaryDir dataHome;
    // The user's data folder is found through XDG_DATA_HOME, so the variable is pointed at a
    // temporary folder to keep the test out of the real one. A null old value means it was unset,
    // which the end of the test restores by unsetting it and not by setting it empty.
    const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    const QString own = dataHome.path() + QStringLiteral("/Orvanta/Galleries/");
    const QString shipped = Folder() + QStringLiteral("shipped/");
    ASSERT_TRUE(QDir().mkpath(shipped));
    WriteFile(QStringLiteral("shipped/Ready.gal"), Archive([](KZArchive &ar) {
                  ar << QStringLiteral("KZP3") << uint16_t(2) << QStringLiteral("Ready");
                  ar.WriteCount(0);
                  ar << QString();
                  ar.WriteCount(0);
              }));
    const QByteArray shippedBytes = ReadFile(QStringLiteral("shipped/Ready.gal"));

    KZGalleryCollection collection;
    collection.SetShippedFolder(shipped);
    collection.ScanGalleries(QString());
    EXPECT_EQ(collection.GetFolder(), own);
    EXPECT_FALSE(QFileInfo::exists(own)); // made on first use only
    // The user's folder does not exist yet, so the shipped gallery has index 0 and the new one
    // below gets 1.
    ASSERT_EQ(collection.GetGalleryCount(), 1);
    EXPECT_EQ(collection.GetGalleryTitle(0), QStringLiteral("Ready"));
    EXPECT_FALSE(collection.IsGalleryWritable(0));
    EXPECT_FALSE(collection.AddFigure(MakeItem({{{0, 0}, {1000, 1000}}}), 0));
    EXPECT_EQ(ReadFile(QStringLiteral("shipped/Ready.gal")), shippedBytes);

    ASSERT_EQ(collection.NewGallery(QStringLiteral(".NET shapes")), 1);
    EXPECT_EQ(collection.GetGallery(1)->GetPath(), own + QStringLiteral("_NET shapes.gal"));
    EXPECT_TRUE(collection.AddFigure(MakeItem({{{0, 0}, {1000, 1000}}}), 1));

    // A later drawing lists it, and a gallery made before under a hidden name comes back.
    QFile::copy(own + QStringLiteral("_NET shapes.gal"), own + QStringLiteral(".Old.gal"));
    KZGalleryCollection later;
    later.SetShippedFolder(shipped);
    later.ScanGalleries(QString());
    std::vector<QString> titles;
    // The figure count is appended to each title. The copied file has the same title and one
    // figure inside, so its entry equals that of the file it was copied from.
    for (const int i : later.GalleriesByTitle())
        titles.push_back(later.GetGalleryTitle(i) + QString::number(later.GetFigureCount(i)));
    EXPECT_EQ(titles,
              (std::vector<QString>{QStringLiteral(".NET shapes1"), QStringLiteral(".NET shapes1"),
                                    QStringLiteral("Ready0")}));
    EXPECT_TRUE(later.IsGalleryWritable(0));

    // The folder setting still overrides the default; the shipped ones stay listed.
    KZGalleryCollection located;
    located.SetShippedFolder(shipped);
    located.ScanGalleries(Folder());
    EXPECT_EQ(located.GetFolder(), Folder());
    // Folder() holds no gallery itself, only the shipped subfolder, so a count of one shows that
    // Ready is not listed twice.
    ASSERT_EQ(located.GetGalleryCount(), 1);
    EXPECT_EQ(located.GetGalleryTitle(0), QStringLiteral("Ready"));
    if (oldHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldHome);
}

TEST_F(KZGalleryTest, MovesAndDeletesKeepDescriptionsWithFiguresAndTheChoice)
{
    // order gives, for each new place, the original index: {0, 2, 1} means that item 2 now stands
    // at place 1. currentAfter follows the chosen figure and not the place, so moving item 1 up
    // past a chosen item 0 leaves the choice at 1. A refused move leaves both alone.
    struct Case
    {
        const char *name;
        int current; // the chosen figure before
        // DeleteCurrentFigure returns a number and not a success flag, so the last case compares
        // it with -1 to get a bool.
        std::function<bool(KZGalleryCollection &)> change;
        bool changed;
        std::vector<int> order; // the original indices, in the new order
        int currentAfter;
    };
    const std::vector<Case> cases = {
        {"second down", 1, [](auto &c) { return c.MoveFigureDown(0, 1); }, true, {0, 2, 1}, 2},
        {"second up", 1, [](auto &c) { return c.MoveFigureUp(0, 1); }, true, {1, 0, 2}, 0},
        {"neighbour up", 0, [](auto &c) { return c.MoveFigureUp(0, 1); }, true, {1, 0, 2}, 1},
        {"first up", 0, [](auto &c) { return c.MoveFigureUp(0, 0); }, false, {0, 1, 2}, 0},
        {"last down", 2, [](auto &c) { return c.MoveFigureDown(0, 2); }, false, {0, 1, 2}, 2},
        {"outside", 1, [](auto &c) { return c.MoveFigureDown(0, 7); }, false, {0, 1, 2}, 1},
        {"delete", 1, [](auto &c) { return c.DeleteCurrentFigure() == -1; }, true, {0, 2}, -1},
    };
    // The repeated A checks that equal descriptions are kept apart, one to a figure, and not
    // merged.
    const QString descriptions[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")};
    for (const Case &test : cases) {
        // Each case starts without the file: with the old one there, the new gallery would be
        // listed after it and not get index 0.
        QFile::remove(PathOf(QStringLiteral("Three.gal")));
        auto collection = Collection();
        ASSERT_EQ(collection->NewGallery(QStringLiteral("Three")), 0);
        std::vector<KZFigGallery *> items;
        for (int i = 0; i < 3; ++i) {
            items.push_back(MakeItem({{{0, 0}, {1000, 1000}}}));
            ASSERT_TRUE(collection->AddFigure(items.back(), 0));
            collection->SetCurrent(0, i);
            ASSERT_TRUE(collection->SetCurrentFigureDescription(descriptions[i]));
        }
        collection->SetCurrent(0, test.current);
        EXPECT_EQ(test.change(*collection), test.changed) << test.name;
        ASSERT_EQ(collection->GetFigureCount(0), int(test.order.size())) << test.name;
        auto reread = Collection();
        for (size_t i = 0; i < test.order.size(); ++i) {
            // The live collection is checked by pointer and the file by description. After "second
            // down", place 1 holds items[2] with A and place 2 holds items[1] with B.
            EXPECT_EQ(collection->GetFigure(0, int(i)), items[size_t(test.order[i])]) << test.name;
            reread->SetCurrent(0, int(i));
            EXPECT_EQ(reread->GetCurrentFigureDescription(), descriptions[test.order[i]])
                << test.name;
        }
        EXPECT_EQ(collection->GetCurrentFigureIndex(), test.currentAfter) << test.name;
        EXPECT_EQ(collection->GetCurrentGalleryIndex(), test.currentAfter < 0 ? -1 : 0)
            << test.name;
    }
}

TEST_F(KZGalleryTest, AGalleryThatCannotBeReadIsToldOnceAndNeverWritten)
{
    // The count promises three items but one follows, so loading runs out of data after it has
    // already made a figure.
    const QByteArray truncated = Archive([&](KZArchive &ar) {
        ar << QStringLiteral("KZP3") << uint16_t(2) << QStringLiteral("Broken");
        ar.WriteCount(3);
        ar.WriteObject(MakeItem({{{0, 0}, {1000, 1000}}}));
    });
    WriteFile(QStringLiteral("broken.gal"), truncated);
    WriteFile(QStringLiteral("foreign.gal"), QByteArray("\x04KZP9 and more", 14));
    const int liveBefore = TestLine::live;

    auto collection = Collection();
    ASSERT_EQ(collection->GetGalleryCount(), 2);
    EXPECT_EQ(collection->GetGalleryTitle(0), QStringLiteral("Broken"));
    // The scan has read only the header, which is intact, so the gallery still counts as writable;
    // the load in the next line finds the damage and takes that away. Otherwise a later save would
    // replace the file with the little that was read.
    EXPECT_TRUE(collection->IsGalleryWritable(0));
    EXPECT_EQ(collection->GetFigureCount(0), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(PathOf(QStringLiteral("broken.gal"))))
        << messages[0].toStdString();
    EXPECT_FALSE(collection->IsGalleryWritable(0));
    // What was read of it is deleted again; nothing is registered.
    EXPECT_EQ(TestLine::live, liveBefore);

    EXPECT_FALSE(collection->AddFigure(MakeItem({{{0, 0}, {1000, 1000}}}), 0));
    EXPECT_FALSE(collection->SetGalleryDescription(QStringLiteral("x"), 0));
    EXPECT_FALSE(collection->RenameGallery(0, QStringLiteral("x")));
    EXPECT_EQ(ReadFile(QStringLiteral("broken.gal")), truncated);
    EXPECT_EQ(collection->GetFigureCount(0), 0);
    // Loaded once: the reason is not shown again, only each refused change.
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const QString &m) { return m.contains("cannot be read"); }),
              1);

    EXPECT_EQ(collection->GetFigureCount(1), 0);
    EXPECT_TRUE(messages.back().contains(QStringLiteral("it is not a gallery")));
    EXPECT_FALSE(collection->AddFigure(MakeItem({{{0, 0}, {1000, 1000}}}), 1));
    EXPECT_EQ(ReadFile(QStringLiteral("foreign.gal")), QByteArray("\x04KZP9 and more", 14));
}

TEST_F(KZGalleryTest, AFailedWriteNamesTheFileAndKeepsItAndTheGalleryAsTheyWere)
{
    auto collection = TwoItemGallery();
    const QByteArray before = ReadFile(QStringLiteral("Shapes.gal"));
    messages.clear();

    KZFigGallery *failing = MakeItem({{{0, 0}, {1000, 1000}}});
    // The item fails while the gallery is being written. The file has to keep its bytes, and the
    // new figure must be taken out of the collection again so that both still agree.
    static_cast<TestLine *>(failing->GetMembers()[0])->failWrite = true;
    EXPECT_FALSE(collection->AddFigure(failing, 0));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(PathOf(QStringLiteral("Shapes.gal"))));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("disk full")));
    EXPECT_EQ(collection->GetFigureCount(0), 2);
    EXPECT_EQ(ReadFile(QStringLiteral("Shapes.gal")), before);
    // No stray temporary file is left beside it.
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files).size(), 1);

    // Root is turned away only here, so that the first half runs for root too. The second half
    // needs a fresh collection, because the scan is what notices the changed permission.
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not hold for root";
    QFile::setPermissions(PathOf(QStringLiteral("Shapes.gal")), QFile::ReadOwner);
    auto readOnly = Collection();
    EXPECT_FALSE(readOnly->IsGalleryWritable(0));
    messages.clear();
    EXPECT_FALSE(readOnly->MoveFigureDown(0, 0));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("read-only")));
    EXPECT_EQ(ReadFile(QStringLiteral("Shapes.gal")), before);
}

TEST_F(KZGalleryTest, NewGalleriesNeverLeaveTheFolderOrTakeAnExistingFile)
{
    // A leading dot would hide the file, so it becomes an underscore, as do slashes, backslashes
    // and control characters; later dots stay. "../../etc/passwd" thus gives "_._.._etc_passwd", a
    // single name inside the folder. An empty title, one dot or two dots fall back to "Gallery".
    struct Case
    {
        QString title;
        QString stem;
    } const cases[] = {
        {QStringLiteral("Plain"), QStringLiteral("Plain")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("_._.._etc_passwd")},
        {QStringLiteral(".NET shapes"), QStringLiteral("_NET shapes")},
        {QStringLiteral("..."), QStringLiteral("_..")},
        {QStringLiteral("a\\b\tc\x7f"), QStringLiteral("a_b_c_")},
        {QString(), QStringLiteral("Gallery")},
        {QStringLiteral("."), QStringLiteral("Gallery")},
        {QStringLiteral(".."), QStringLiteral("Gallery")},
    };
    for (const Case &test : cases)
        EXPECT_EQ(KZGalleryCollection::FileNameStem(test.title), test.stem)
            << test.title.toStdString();
    // The limit counts bytes, not characters: this title is 300 characters but 600 bytes in UTF-8.
    // The 12 bytes kept free cover .gal and a number such as " (2)", 8 bytes together. startsWith
    // shows that the cut falls between characters; one cut in half would not match.
    const QString longTitle = QString(300, QChar(0x00E9));
    const QString cut = KZGalleryCollection::FileNameStem(longTitle);
    EXPECT_LE(cut.toUtf8().size() + 12, KZGalleryCollection::kMaxFileNameBytes);
    EXPECT_TRUE(longTitle.startsWith(cut));

    // The folder is made when missing; a second gallery of one title gets a number; the
    // titles stay as typed.
    KZGalleryCollection collection;
    collection.ScanGalleries(Folder() + QStringLiteral("fresh/sub"));
    EXPECT_EQ(collection.NewGallery(QStringLiteral("a/b")), 0);
    EXPECT_EQ(collection.NewGallery(QStringLiteral("a/b")), 1);
    EXPECT_EQ(collection.NewGallery(longTitle), 2);
    EXPECT_EQ(collection.GetGallery(0)->GetPath(), Folder() + QStringLiteral("fresh/sub/a_b.gal"));
    EXPECT_EQ(collection.GetGallery(1)->GetPath(),
              Folder() + QStringLiteral("fresh/sub/a_b (2).gal"));
    EXPECT_EQ(collection.GetGalleryTitle(1), QStringLiteral("a/b"));
    KZGalleryCollection reread;
    reread.ScanGalleries(Folder() + QStringLiteral("fresh/sub"));
    ASSERT_EQ(reread.GetGalleryCount(), 3);
    EXPECT_EQ(reread.GetGalleryTitle(0), QStringLiteral("a/b"));
    EXPECT_TRUE(messages.empty());

    // A folder that cannot be made appends nothing and says why.
    WriteFile(QStringLiteral("file"), "x");
    KZGalleryCollection blocked;
    blocked.ScanGalleries(PathOf(QStringLiteral("file")));
    EXPECT_EQ(blocked.NewGallery(QStringLiteral("Title")), KZGalleryCollection::kNone);
    EXPECT_EQ(blocked.GetGalleryCount(), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(PathOf(QStringLiteral("file"))));
}

TEST_F(KZGalleryTest, TwoDrawingsAddingToOneGalleryKeepEachOthersFigures)
{
    auto first = TwoItemGallery();
    auto second = Collection();
    // The count loads the gallery before the other collection adds to it, so second now holds an
    // outdated copy of two. Its own add has to take in the third figure from the file to arrive at
    // 4; writing just its copy would lose that one. first, holding three, catches up in the same
    // way when it changes the description.
    ASSERT_EQ(second->GetFigureCount(0), 2);
    ASSERT_TRUE(first->AddFigure(MakeItem({{{0, 0}, {500, 500}}}), 0));
    ASSERT_TRUE(second->AddFigure(MakeItem({{{500, 500}, {1000, 1000}}}), 0));
    EXPECT_EQ(second->GetFigureCount(0), 4);
    ASSERT_TRUE(first->SetGalleryDescription(QStringLiteral("Both"), 0));
    EXPECT_EQ(first->GetFigureCount(0), 4);
    auto third = Collection();
    EXPECT_EQ(third->GetFigureCount(0), 4);
    EXPECT_EQ(third->GetGalleryDescription(0), QStringLiteral("Both"));
}

TEST_F(KZGalleryTest, BadDescriptionsAndAspectRatiosAreReadSafely)
{
    // The file is put together by hand so that the descriptions need not match its one item: a.gal
    // has three and b.gal none. The extra ones are ignored, and a missing one reads as empty.
    auto gallery = [&](const QString &name, double aspect, int descriptions) {
        KZFigGallery *item = MakeItem({{{0, 0}, {1000, 1000}}}, aspect);
        WriteFile(name, Archive([&](KZArchive &ar) {
                      ar << QStringLiteral("KZP3") << uint16_t(2) << name;
                      ar.WriteCount(1);
                      ar.WriteObject(item);
                      ar << QString();
                      ar.WriteCount(uint64_t(descriptions));
                      for (int i = 0; i < descriptions; ++i)
                          ar << QStringLiteral("d%1").arg(i);
                  }));
    };
    gallery(QStringLiteral("a.gal"), std::nan(""), 3);
    gallery(QStringLiteral("b.gal"), -2.0, 0);
    gallery(QStringLiteral("c.gal"), HUGE_VAL, 1);
    auto collection = Collection();
    // NaN, a negative ratio and infinity would give no usable frame, so each of the three reads as
    // 1.0.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(collection->GetFigureCount(i), 1);
        EXPECT_EQ(collection->GetFigure(i, 0)->GetAspectRatio(), 1.0);
    }
    collection->SetCurrent(0, 0);
    EXPECT_EQ(collection->GetCurrentFigureDescription(), QStringLiteral("d0"));
    collection->SetCurrent(1, 0);
    EXPECT_EQ(collection->GetCurrentFigureDescription(), QString());
    EXPECT_TRUE(messages.empty());
}

} // namespace

namespace {

// Seeds for the gallery fuzz target, of classes that target registers: versions 1 and 2 and
// the previous format's magic, written when KZ_GALLERY_SEED_DIR names a folder.
TEST_F(KZGalleryTest, WritesFuzzSeedsWhenAsked)
{
    const QString folder = qEnvironmentVariable("KZ_GALLERY_SEED_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "KZ_GALLERY_SEED_DIR not set";
    auto *item = static_cast<KZFigGallery *>(
        GADFactory::Global().CreateFigure(uint32_t(KZFigGallery::kTypeId)));
    std::vector<KZFigure *> members;
    for (const KZPoint &p : {KZPoint(0, 0), KZPoint(500, 1000)}) {
        // The member is a plain KZFigure and not the TestLine of the other tests, because a class
        // the reader does not know cannot be loaded.
        auto *member = new KZFigure;
        GADFactory::Global().RegisterFigure(member);
        member->SetPointCount(2);
        member->GetControlPoints().SetCount(2);
        member->GetControlPoints().GetPointRef(0) = p;
        // The second point mirrors the first about the middle of the frame: (0, 0) pairs with
        // (1000, 1000) and (500, 1000) with (500, 0).
        member->GetControlPoints().GetPointRef(1) = KZPoint(1000, 1000) - (p - KZPoint(0, 0));
        item->AddMember(member);
        members.push_back(member);
    }
    KZPointLink link;
    link.kind = KZLL_LOCKEDTOPOINT;
    link.firstId = members[0]->GetId();
    link.ownerId = members[1]->GetId();
    members[1]->GetControlPoints().SetLink(0, link);
    item->SetAspectRatio(0.5);

    const auto write = [&](const QString &name, const QString &magic, uint16_t version) {
        QFile file(folder + QStringLiteral("/") + name);
        // The folder is not created, so a missing one fails here. ASSERT_ leaves only this lambda,
        // and the next seeds are still tried.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Archive([&](KZArchive &ar) {
            ar << magic << version << QStringLiteral("Seed");
            ar.WriteCount(1);
            ar.WriteObject(item);
            if (version >= 2) {
                ar << QStringLiteral("About");
                ar.WriteCount(1);
                ar << QStringLiteral("Item");
            }
        }));
    };
    write(QStringLiteral("version-2"), QStringLiteral("KZP3"), 2);
    write(QStringLiteral("version-1"), QStringLiteral("KZP3"), 1);
    write(QStringLiteral("previous-magic"), QStringLiteral("KZP2Gallery"), 2);
}

} // namespace
