/*
 * Checks the options page that sets a pictogram's orientation, legend and picture slots, above all
 * who owns a chosen picture at each moment. The fixture replaces the picture chooser with a
 * callback, so a click on a slot button yields a figure at once. Tests load a page with CopyIn,
 * act on its controls and write back with CopyBack; until then the options keep their old values.
 * Whether a picture still exists is read from the global GADFactory by figure id.
 */
#include "stats/graphs/CGOptPictoGram.h"
#include "core/KZPreferenceStore.h"
#include "core/KZShellServices.h"
#include "document/KZFigGallery.h"
#include "document/KZGalleryCollection.h"
#include "model/GADFactory.h"
#include "stats/data/KZStatData.h"
#include "stats/graphs/KZPropStat.h"
#include "stats/graphs/KZStatGraph.h"
#include "stats/graphs/KZStatOptionsSheet.h"
#include "tests/stats/graphs/FindControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

// The chooser hands out a fresh picture, or none, and remembers the collection it was shown.
class PictoGramPageTest : public ::testing::Test
{
protected:
    PictoGramPageTest()
    {
        KZShellServices::SetInstance(&shell);
        // The reset drops whatever an earlier test left in the shared store. The setting is then
        // defined before registration closes and gets its value afterwards.
        KZPreferenceStore::ResetMainForTesting();
        KZPreferenceStore &store = KZPreferenceStore::Main();
        store.DefineString(QStringLiteral("Galleries"), QStringLiteral("Location"), QString());
        store.CloseRegistration();
        store.SetString(QStringLiteral("Galleries"), QStringLiteral("Location"), folder.path());
        // The callback captures this, so it must not outlive the fixture; the destructor clears
        // it.
        CGOptPictoGram::SetPictureChooser([this](KZGalleryCollection &galleries) {
            shownFolder = galleries.GetFolder();
            last = choose ? new KZFigGallery : nullptr;
            return last;
        });
        options().GraphType = kzGraphPictogram;
    }
    // The body runs before the members are destroyed, so the global references to shell and to
    // this fixture are dropped while both still exist.
    ~PictoGramPageTest() override
    {
        CGOptPictoGram::SetPictureChooser(nullptr);
        KZPreferenceStore::ResetMainForTesting();
        KZShellServices::SetInstance(nullptr);
    }

    std::unique_ptr<CGOptPictoGram> Page()
    {
        auto page = std::make_unique<CGOptPictoGram>();
        page->CopyIn(options());
        return page;
    }
    KZOptionStat2 &options() { return data->Options(); }
    // Compares addresses as well as ids, so another figure under the same id does not count. It
    // reads the picture itself and may only be called while that object exists; for a released
    // picture, look up an id saved beforehand.
    static bool Alive(const KZFigure *picture)
    {
        return GADFactory::Global().GetFigure(picture->GetId()) == picture;
    }

    KZDefaultShellServices shell;
    QTemporaryDir folder;
    std::unique_ptr<KZStatData> data = std::make_unique<KZStatData>();
    bool choose = true;
    // Not owned here: once a page has released the picture, this pointer must not be followed.
    KZFigGallery *last = nullptr;
    QString shownFolder;
};

} // namespace

TEST_F(PictoGramPageTest, OrientationAndLegendCopyInAndBack)
{
    EXPECT_EQ(CreateKindPage(kzGraphPictogram)->Caption(), QStringLiteral("Pictogram"));
    for (const int orientate : {0, 1}) {
        for (const int legend : {0, 1}) {
            options().PictogramOrientate = orientate;
            options().PictogramLegend = legend;
            auto page = Page();
            EXPECT_EQ(Find<QRadioButton>(*page, QStringLiteral("21134"))->isChecked(),
                      orientate == 0);
            EXPECT_EQ(Find<QRadioButton>(*page, QStringLiteral("21134-1"))->isChecked(),
                      orientate == 1);
            EXPECT_EQ(Find<QCheckBox>(*page, QStringLiteral("21142"))->isChecked(), legend == 1);

            // Clicks the button that is not checked, since a click on the checked one would change
            // nothing: with orientate 0 that is 21134-1, and CopyBack must then give 1.
            Find<QRadioButton>(*page,
                               orientate ? QStringLiteral("21134") : QStringLiteral("21134-1"))
                ->click();
            Find<QCheckBox>(*page, QStringLiteral("21142"))->click();
            page->CopyBack(options());
            EXPECT_EQ(options().PictogramOrientate, 1 - orientate);
            EXPECT_EQ(options().PictogramLegend, 1 - legend);
        }
    }
}

TEST_F(PictoGramPageTest, EachButtonChoosesItsSlotFromTheGalleriesFolder)
{
    KZFigGallery kept;
    options().PictogramPictures[0] = &kept;
    auto page = Page();
    // Indexed by slot. The ids are not consecutive, so they cannot be computed from the slot
    // number.
    const char *const ids[] = {"21250", "21251", "21253", "21255", "21257"};
    std::array<KZFigure *, kzStatPictures> chosen{};
    for (int slot = 1; slot < kzStatPictures; ++slot) {
        Find<QPushButton>(*page, QString::fromLatin1(ids[slot]))->click();
        chosen[size_t(slot)] = last;
        EXPECT_EQ(page->Picture(slot), last) << slot;
    }
    // The preference was stored without a trailing slash; the collection reports its folder with
    // one.
    EXPECT_EQ(shownFolder, folder.path() + QLatin1Char('/'));
    EXPECT_EQ(page->Picture(0), &kept);
    EXPECT_EQ(options().PictogramPictures[1], nullptr); // only the page has changed

    // From here the chooser returns null, as if the user had cancelled, and slot 0 must keep its
    // picture. The indexes just below and just above the valid range must leave it alone too.
    choose = false;
    Find<QPushButton>(*page, QString::fromLatin1(ids[0]))->click();
    page->ChoosePicture(-1);
    page->ChoosePicture(kzStatPictures);
    EXPECT_EQ(page->Picture(0), &kept);

    chosen[0] = &kept;
    page->CopyBack(options());
    EXPECT_EQ(options().PictogramPictures, chosen);
    // After CopyBack the pictures belong to the options, so destroying the page must not take them
    // along.
    page.reset();
    for (int slot = 1; slot < kzStatPictures; ++slot)
        EXPECT_TRUE(Alive(chosen[size_t(slot)])) << slot;
}

TEST_F(PictoGramPageTest, PicturesNotCopiedBackAreReleased)
{
    auto page = Page();
    page->ChoosePicture(2);
    KZFigGallery *replaced = last;
    // The ids are saved while the figures exist, because the pointers cannot be followed after the
    // release.
    const int replacedId = replaced->GetId();
    // A second choice for the same slot releases the first picture at once, without waiting for
    // the page to go.
    page->ChoosePicture(2);
    KZFigGallery *dropped = last;
    const int droppedId = dropped->GetId();
    EXPECT_EQ(GADFactory::Global().GetFigure(replacedId), nullptr);
    EXPECT_EQ(page->Picture(2), dropped);
    page.reset();
    EXPECT_EQ(GADFactory::Global().GetFigure(droppedId), nullptr);
}

TEST_F(PictoGramPageTest, SheetHandsPicturesOverOnlyOnOk)
{
    KZPropStat dialog;
    dialog.SetData(data.get());
    dialog.Initialise();
    auto *button = Find<QPushButton>(dialog, QStringLiteral("1068"));
    int pickedId = 0;
    const auto answer = [&](bool ok) {
        // The click on the dialog's button returns only when the modal sheet closes, so the answer
        // is queued beforehand and runs in the sheet's own event loop. ok is captured by value
        // because answer has returned by then; the other captures live in the test body.
        QTimer::singleShot(0, [&, ok] {
            auto *sheet = qobject_cast<KZStatOptionsSheet *>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(sheet->Tabs()->currentIndex(), 0);
            EXPECT_EQ(sheet->Tabs()->tabText(0), QStringLiteral("Pictogram"));
            Find<QPushButton>(*sheet, QStringLiteral("21251"))->click();
            // Read before the sheet closes, as cancelling releases the picture.
            pickedId = last->GetId();
            Find<QPushButton>(*sheet, ok ? QStringLiteral("1") : QStringLiteral("2"))->click();
        });
    };
    answer(false);
    button->click();
    EXPECT_EQ(options().PictogramPictures[1], nullptr);
    EXPECT_EQ(GADFactory::Global().GetFigure(pickedId), nullptr);

    answer(true);
    button->click();
    ASSERT_NE(options().PictogramPictures[1], nullptr);
    EXPECT_EQ(GADFactory::Global().GetFigure(pickedId), options().PictogramPictures[1]);
}

// The browser's figures go with the choice; the chosen picture and its members must not.
TEST_F(PictoGramPageTest, ChosenPictureOutlivesTheBrowsersTable)
{
    // Plays the part of the browser's own figure table, in which both the picture and its member
    // start out.
    auto scratch = std::make_unique<GADFactory>();
    KZFigure *member = nullptr;
    CGOptPictoGram::SetPictureChooser([&](KZGalleryCollection &) {
        auto *picture = new KZFigGallery;
        member = new KZFigGallery;
        scratch->RegisterFigure(picture);
        scratch->RegisterFigure(member);
        picture->AddMember(member);
        return picture;
    });
    auto page = Page();
    page->ChoosePicture(0);
    // Destroys the table the figures came from. The member can be read below only if ChoosePicture
    // has already moved it, along with its picture, to the global factory.
    scratch.reset();
    EXPECT_EQ(member->GetTable(), &GADFactory::Global());
    EXPECT_EQ(GADFactory::Global().GetFigure(member->GetId()), member);
    ASSERT_NE(page->Picture(0), nullptr);
    EXPECT_TRUE(Alive(page->Picture(0)));
    EXPECT_EQ(static_cast<KZFigGallery *>(page->Picture(0))->GetSubstitutions(), nullptr);
}
