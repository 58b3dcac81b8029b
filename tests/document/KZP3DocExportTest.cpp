/*
 * Drives the drawing's exports to bitmap files, metafiles and the clipboard, then reads the
 * results back to check size, pixels, format and frame. The fixture starts from an empty
 * preferences file, and a test that needs other settings calls Reload, which also replaces the
 * document, so figures must be added after it. Most expected sizes come from one drawing of 10000
 * x 5000 units with a margin of 250 on each side, at 25 units a pixel. The path chooser and the
 * clipboard outlive a test, so the fixture's destructor resets both.
 */
#include "tests/document/KZP3DocTestSupport.h"

#include "document/KZImageExport.h"
#include "tests/common/EmfRecords.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QTemporaryDir>

#include <functional>
#include <optional>

namespace kzdoctest {
namespace {

// A segment that paints itself, so pictures show where it went.
class PaintedLine : public TestLine
{
public:
    void DrawFigure(KZDC &dc, int) override
    {
        dc.MoveTo(int(End(0).x), int(End(0).y));
        dc.LineTo(int(End(1).x), int(End(1).y));
    }
};

// The frame of a whole enhanced metafile: its records chain to the end-of-file record and the
// header counts its bytes; none otherwise.
std::optional<KZRect> MetafileFrame(const QByteArray &bytes)
{
    const kztest::EmfFile file = kztest::ParseEmf(bytes);
    // The error is tested first, so the last record is not looked at when parsing failed.
    // Comparing the header's byte count with the real size catches a file that was cut short or
    // has bytes after its end.
    if (!file.error.isEmpty() || file.signature != 0x464D4520 || file.bytes != bytes.size() ||
        file.records.back().type != 14)
        return std::nullopt;
    return KZRect{file.frame.left, file.frame.top, file.frame.right, file.frame.bottom};
}

class KZP3DocExportTest : public DocumentTest
{
protected:
    KZP3DocExportTest() { Reload(QByteArray()); }
    ~KZP3DocExportTest() override
    {
        // The choosers set by the tests capture local variables by reference, and those are gone
        // by the time this runs, so the chooser must not stay installed. The clipboard belongs to
        // the whole process and would carry a picture into the next test.
        SetExportPathChooserForTesting(nullptr);
        QGuiApplication::clipboard()->clear();
    }

    // Preferences from the ini text, registered as start-up does, and a new document.
    void Reload(const QByteArray &ini)
    {
        // The order matters: the old document goes before its preferences change, the file is
        // closed so that its text is on disk when the preferences are loaded, and the new document
        // is made last to start from them. If the file cannot be opened, the assertion leaves this
        // method with doc still null.
        doc.reset();
        QDir().mkpath(QFileInfo(IniPath()).path());
        QFile file(IniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ini);
        file.close();
        kztest::LoadDocumentPreferences({RegisterBitmapPreferences});
        doc = std::make_unique<KZP3Doc>();
    }

    PaintedLine *AddPainted(const KZPoint &a, const KZPoint &b)
    {
        auto *line = new PaintedLine;
        GADFactory::Global().RegisterFigure(line);
        // A unit is a hundredth of a millimetre, so 1mm is 100 units, or 100 / 25 = 4 pixels. That
        // width lets the pixel checks hit a segment without depending on exact rounding.
        line->GetEditData().lineThickness = QStringLiteral("1mm"); // 4 pixels at 100 dpi
        line->SetEnds(a, b);
        doc->AddFigure(line);
        return line;
    }

    // A drawing whose bounds are 10000 x 5000 (the segment's bounds take in its end pixel).
    void AddTenByFive() { AddPainted({1000, 1000}, {10999, 5999}); }

    QString Path(const QString &name) const { return dir.path() + QLatin1Char('/') + name; }

    // Holds the exported files and is deleted with them when the fixture goes, so each test starts
    // with an empty folder.
    QTemporaryDir dir;
};

TEST_F(KZP3DocExportTest, BitmapSizesFollowTheResolutionInWholeUnitsPerPixel)
{
    struct Case
    {
        const char *ini;
        bool drawing;
        QSize size;
    };
    // An inch is 2540 units, and both divisions drop the remainder. At 96 dpi, 2540 / 96 gives 26
    // units a pixel, then 10500 / 26 gives 403 and 5500 / 26 gives 211. DPI=5 is read back as 505,
    // so a pixel is 5 units and the bare margin of 500 becomes 100 pixels.
    const Case cases[] = {
        {"", true, {420, 220}},                   // 10500 / 25, 5500 / 25
        {"[Bitmap]\nDPI=96\n", true, {403, 211}}, // 26 units a pixel, not 26.46
        {"", false, {20, 20}},                    // the margin alone
        {"[Bitmap]\nDPI=5\n", false, {500 / (2540 / 505), 500 / (2540 / 505)}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.ini);
        Reload(test.ini);
        if (test.drawing)
            AddTenByFive();
        // The same file is written over in each round, so a picture left from the round before
        // would show up as a wrong size.
        const QString path = Path(QStringLiteral("size.bmp"));
        ASSERT_TRUE(doc->ExportBmp(path));
        EXPECT_EQ(QImage(path).size(), test.size);
    }
    EXPECT_TRUE(messages.empty());
}

// Every format is matched whatever the case of its extension, and each file is what its
// extension says.
TEST_F(KZP3DocExportTest, EachExtensionWritesItsOwnFormat)
{
    AddTenByFive();
    const struct
    {
        const char *name;
        const char *format;
    } cases[] = {{"a.gif", "gif"}, {"b.GIF", "gif"}, {"c.png", "png"},
                 {"d.Png", "png"}, {"e.bmp", "bmp"}, {"f.BMP", "bmp"}};
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        const QString path = Path(QString::fromLatin1(test.name));
        ASSERT_TRUE(doc->ExportToFile(path));
        QImageReader reader(path);
        // The reader must judge by the bytes. Going by the extension first would let the name
        // under test influence the answer.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), QByteArray(test.format));
        EXPECT_EQ(reader.read().size(), QSize(420, 220));
    }
    ASSERT_TRUE(doc->ExportToFile(Path(QStringLiteral("g.EMF"))));
    QFile emf(Path(QStringLiteral("g.EMF")));
    ASSERT_TRUE(emf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(MetafileFrame(emf.readAll()).has_value());
    EXPECT_TRUE(messages.empty());
    // Nothing else is left in the folder: no temporary file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 7);
}

TEST_F(KZP3DocExportTest, TheBitmapShowsTheTopOfTheDrawingAtTheTop)
{
    // A horizontal segment along the top of the bounds and a short one at the bottom left.
    AddPainted({1000, 6000}, {11000, 6000});
    // With the margin the picture starts at x = 750, so pixel 12 is 750 + 12 * 25 = 1050, within
    // this segment, while pixels 200 and 300 lie beyond its end at 1100. The two segments are 5000
    // units apart, which puts them 200 rows apart, at rows 10 and 210. A picture drawn upside down
    // would swap them.
    AddPainted({1000, 1000}, {1100, 1000});
    ASSERT_TRUE(doc->ExportPng(Path(QStringLiteral("top.png"))));
    const QImage image(Path(QStringLiteral("top.png")));
    ASSERT_EQ(image.size(), QSize(420, 220));
    // 250 units of margin are 10 pixels.
    const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    EXPECT_TRUE(dark(200, 10));
    EXPECT_FALSE(dark(200, 209));
    EXPECT_TRUE(dark(12, 210));
    EXPECT_FALSE(dark(300, 210));
    EXPECT_EQ(image.pixel(200, 100), qRgb(255, 255, 255));
}

TEST_F(KZP3DocExportTest, TheGifMakesTheTransparentColourTransparentWhenAsked)
{
    const QString path = Path(QStringLiteral("clear.gif"));
    AddTenByFive();
    ASSERT_TRUE(doc->ExportGif(path));
    // The segment runs from pixel (10, 210) up to (410, 10). At x = 200 it passes y = 115, so y =
    // 100 is bare paper, and at x = 210 it passes y = 110, the point checked further down.
    EXPECT_EQ(qAlpha(QImage(path).pixel(200, 100)), 255);

    Reload("[Bitmap]\nTransparency=1\n"); // white
    AddTenByFive();
    ASSERT_TRUE(doc->ExportGif(path));
    const QImage image(path);
    EXPECT_EQ(qAlpha(image.pixel(200, 100)), 0);
    EXPECT_EQ(qAlpha(image.pixel(210, 110)), 255); // on the segment
}

TEST_F(KZP3DocExportTest, TheMetafileFrameIsTheBoundsWithTheMargin)
{
    AddTenByFive();
    const QString path = Path(QStringLiteral("drawing.emf"));
    ASSERT_TRUE(doc->WriteMetafileFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The frame starts at zero although the drawing starts at (1000, 1000): its place on the page
    // is not kept, just the size of 10000 + 500 by 5000 + 500.
    EXPECT_EQ(MetafileFrame(file.readAll()), (KZRect{0, 0, 10500, 5500}));
}

TEST_F(KZP3DocExportTest, AFailedWriteIsShownWithTheFileAndLeavesNothing)
{
    AddTenByFive();
    for (const char *name : {"x.gif", "x.png", "x.bmp", "x.emf"}) {
        SCOPED_TRACE(name);
        messages.clear();
        // The folder "missing" is never created, so opening the file fails for every format.
        // Clearing the messages in each round ties the single expected message to this one export.
        const QString path = Path(QStringLiteral("missing/")) + QString::fromLatin1(name);
        EXPECT_FALSE(doc->ExportToFile(path));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].contains(path)) << messages[0].toStdString();
        EXPECT_FALSE(QFile::exists(path));
    }

    messages.clear();
    // Here the folder exists and the extension alone makes the export fail, with a message that
    // names the file as before.
    const QString other = Path(QStringLiteral("drawing.jpg"));
    EXPECT_FALSE(doc->ExportToFile(other));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(other));
    EXPECT_FALSE(QFile::exists(other));
}

TEST_F(KZP3DocExportTest, TheCommandAsksForThePathAndWritesWhatWasChosen)
{
    AddTenByFive();
    QString filter;
    QString suffix;
    QString folder;
    QString answer;
    // The answer is captured by reference and read when the box would open, so the test can change
    // it between commands without installing another chooser.
    SetExportPathChooserForTesting([&](const QString &f, const QString &s, const QString &d) {
        filter = f;
        suffix = s;
        folder = d;
        return answer;
    });
    // The answer is still empty, which counts as cancelling: the command is handled, but no file
    // is written and no message is shown.
    ASSERT_TRUE(doc->OnCommand(kzCmdExportToFile));
    EXPECT_EQ(suffix, QStringLiteral("gif"));
    for (const char *kind :
         {"EMF Files (*.emf)", "GIF Files (*.gif)", "PNG Files (*.png)", "Bitmaps Files (*.bmp)"})
        EXPECT_TRUE(filter.contains(QLatin1String(kind))) << kind;
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(messages.empty());

    answer = Path(QStringLiteral("chosen.gif"));
    doc->OnCommand(kzCmdExportToFile);
    EXPECT_EQ(QImage(answer).size(), QSize(420, 220));
}

// Never the folder the program was started from: the Pictures folder for a drawing never
// saved, the drawing's own folder once it is, then the folder last exported to.
TEST_F(KZP3DocExportTest, TheFileBoxOpensWhereTheDrawingAndTheLastExportAre)
{
    AddTenByFive();
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    // HOME points to a temporary folder so that the expected Pictures folder does not depend on
    // the user's own. The old value is put back at the end of the test.
    qputenv("HOME", QFile::encodeName(home.path()));
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Pictures")));
    QString folder;
    QString answer;
    SetExportPathChooserForTesting([&](const QString &, const QString &, const QString &d) {
        folder = d;
        return answer;
    });
    // The expected folders have to exist, because canonicalPath gives an empty string for a
    // missing one and two missing folders would compare equal.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("drawings/pictures")));
    // The steps build on each other and cannot be reordered. Saving moves the box to "drawings",
    // the export answered in that same step moves it to "drawings/pictures", and the last step
    // sees that folder. An empty answer cancels, so the first step leaves no export folder behind.
    const struct
    {
        const char *name;
        std::function<void()> before;
        QString folder;
        QString answer;
    } steps[] = {
        {"never saved", [] {}, home.path() + QStringLiteral("/Pictures"), QString()},
        {"saved", [&] { ASSERT_TRUE(doc->OnSaveDocument(Path(QStringLiteral("drawings/a.kzp")))); },
         Path(QStringLiteral("drawings")), Path(QStringLiteral("drawings/pictures/a.gif"))},
        {"exported once", [] {}, Path(QStringLiteral("drawings/pictures")), QString()},
    };
    for (const auto &step : steps) {
        step.before();
        answer = step.answer;
        ASSERT_TRUE(doc->OnCommand(kzCmdExportToFile));
        EXPECT_EQ(QDir(folder).canonicalPath(), QDir(step.folder).canonicalPath()) << step.name;
    }
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("drawings/pictures/a.gif"))));
    qputenv("HOME", oldHome);
}

TEST_F(KZP3DocExportTest, CopyImagePutsAMetafileAndABitmapOnTheClipboard)
{
    AddTenByFive();
    ASSERT_TRUE(doc->CopyImageToClipboard());
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // Both forms travel in one clipboard entry, and they have the same extent as the files: the
    // metafile in units, the bitmap in pixels.
    EXPECT_EQ(MetafileFrame(data->data(QStringLiteral("image/x-emf"))), (KZRect{0, 0, 10500, 5500}));
    ASSERT_TRUE(data->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), QSize(420, 220));
    EXPECT_TRUE(messages.empty());
}

TEST_F(KZP3DocExportTest, TheSelectionMetafileCoversTheSelectionOnly)
{
    AddTenByFive();
    // With its end pixel this segment is 1000 x 500, so the margin makes the frame 1500 x 1000.
    // The larger segment stays unselected and would widen the frame to 10500 x 5500 if it were
    // counted.
    PaintedLine *small = AddPainted({2000, 2000}, {2999, 2499});
    Select({small});
    ASSERT_TRUE(doc->CopySelectionAsMetafile());
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(MetafileFrame(data->data(QStringLiteral("image/x-emf"))), (KZRect{0, 0, 1500, 1000}));
    EXPECT_FALSE(data->hasImage());
}

} // namespace
} // namespace kzdoctest
