/*
 * Exercises KZP3SrvrItem, the embedded-object side of a KZP3Doc, the way a container would:
 * reported size, stored bytes, drawn picture and verbs. The fixture registers the classes and
 * loads the preferences, then makes a document and wraps a new item for it in a TestContainer.
 * Tests put figures into the document and look at what comes back through the container, so the
 * document is the state both sides share. Lengths are in hundredths of a millimetre with y growing
 * upwards, and teardown runs from the item back to the global stores.
 */
#include "app/KZP3SrvrItem.h"

#include "core/CoreRegistration.h"
#include "core/KZPreferenceStore.h"
#include "document/DocumentRegistration.h"
#include "document/KZP3Doc.h"
#include "model/GADFactory.h"
#include "model/KZFigure.h"
#include "model/ModelRegistration.h"
#include "platform/KZArchive.h"
#include "platform/KZDC.h"
#include "tests/common/DocumentPreferences.h"
#include "tests/common/TestSupport.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A container as OLE would be one: it keeps the item's data in storage of its own, asks for
// the size and the picture, passes verbs, and releases the item when it is done with it.
class TestContainer
{
public:
    explicit TestContainer(KZOleServerItem *item) : m_item(item)
    {
        // The callback holds this, which is why copying is deleted below: the item would go on
        // reporting into the first object's verbsDone.
        item->SetVerbAction([this](int verb) { verbsDone.push_back(verb); });
    }
    // The item is handed back through Release, so this class is given items made with new, and an
    // item a test keeps on the stack stays out of it.
    ~TestContainer() { m_item->Release(); }
    TestContainer(const TestContainer &) = delete;
    TestContainer &operator=(const TestContainer &) = delete;

    QByteArray Save()
    {
        QBuffer storage;
        storage.open(QIODevice::WriteOnly);
        KZArchive ar(&storage, KZArchive::Store);
        m_item->Serialize(ar);
        // The bytes are copied out before the archive goes out of scope, so Serialize has to have
        // written them through to the buffer by then.
        return storage.data();
    }
    void Load(const QByteArray &data)
    {
        QBuffer storage;
        storage.setData(data);
        storage.open(QIODevice::ReadOnly);
        KZArchive ar(&storage, KZArchive::Load);
        m_item->Serialize(ar);
    }
    // The picture's size, with the mapping the item left on the device context.
    struct Picture
    {
        bool drawn = false;
        QSize size;
        int mapMode = 0;
        QPoint windowOrg;
        QSize windowExt;
        QSize viewportExt;
    };
    Picture Draw()
    {
        // The image only backs the device context. What the tests compare is the mapping, read
        // while dc is alive, and a size that starts out invalid, so a usable one can only come
        // from OnDraw.
        QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
        KZDC dc(&image);
        Picture picture;
        picture.drawn = m_item->OnDraw(dc, picture.size);
        picture.mapMode = dc.GetMapMode();
        picture.windowOrg = dc.GetWindowOrg();
        picture.windowExt = dc.GetWindowExt();
        picture.viewportExt = dc.GetViewportExt();
        return picture;
    }
    void DoVerb(int verb) { m_item->OnDoVerb(verb); }

    std::vector<int> verbsDone;

private:
    KZOleServerItem *m_item;
};

// A figure of fixed bounds that notes how it was asked to draw.
class BoxFigure : public KZFigure
{
public:
    explicit BoxFigure(const KZRect &bounds) : m_bounds(bounds) {}
    KZRect GetBoundingRect(bool) override { return m_bounds; }
    void DrawFigure(KZDC &, int outputKind) override { outputKinds.push_back(outputKind); }

    std::vector<int> outputKinds;

private:
    KZRect m_bounds;
};

// The preferences a document is made with, and a document with a container holding its item.
class KZP3SrvrItemTest : public ::testing::Test
{
protected:
    KZP3SrvrItemTest()
    {
        RegisterCoreClasses();
        RegisterModelClasses();
        RegisterDocumentClasses();
        GADFactory::ResetGlobalForTesting();
        kztest::LoadDocumentPreferences();
        // The document is built after the registrations and the preferences, and the item after
        // the document it refers to.
        document = std::make_unique<KZP3Doc>();
        container = std::make_unique<TestContainer>(new KZP3SrvrItem(*document));
    }
    ~KZP3SrvrItemTest() override
    {
        // The item refers to the document and the document to the boxes, so each goes before what
        // it points at. Only then are the global factory and preferences emptied for the next
        // test.
        container.reset();
        document.reset();
        boxes.clear();
        GADFactory::ResetGlobalForTesting();
        KZPreferenceStore::ResetMainForTesting();
    }

    BoxFigure *AddBox(const KZRect &bounds)
    {
        boxes.push_back(std::make_unique<BoxFigure>(bounds));
        document->AddFigure(boxes.back().get());
        return boxes.back().get();
    }

    kztest::ScopedConfigHome home;
    std::vector<std::unique_ptr<BoxFigure>> boxes; // the drawing holds references only
    std::unique_ptr<KZP3Doc> document;
    std::unique_ptr<TestContainer> container;
};

TEST_F(KZP3SrvrItemTest, ContentAspectIsA30MillimetreSquare)
{
    KZP3SrvrItem item(*document);
    QSize size(1, 1);
    EXPECT_TRUE(item.OnGetExtent(KZOleServerItem::kAspectContent, size));
    EXPECT_EQ(size, QSize(3000, 3000));
    for (const int aspect : {2, 4, 8}) {
        // Set again on each pass, so that the zero size must come from the refused call and not
        // from the one before.
        size = QSize(1, 1);
        EXPECT_FALSE(item.OnGetExtent(aspect, size)) << aspect;
        EXPECT_EQ(size, QSize(0, 0));
    }
}

TEST_F(KZP3SrvrItemTest, StoresAndLoadsTheWholeDocument)
{
    auto *figure = new KZFigure; // the factory owns it from here
    GADFactory::Global().RegisterFigure(figure);
    figure->SetPointCount(2);
    figure->GetControlPoints().SetCount(2);
    figure->GetControlPoints().GetPointRef(1) = KZPoint(1200, 3400);
    document->AddFigure(figure);
    document->GetGrid().SetSizeText(QStringLiteral("5mm"));

    const QByteArray stored = container->Save();
    // The item stores exactly the bytes the document writes for itself, with nothing wrapped
    // around them.
    EXPECT_EQ(stored, document->WriteContents());

    KZP3Doc copy;
    // Declared after copy, so it releases its item while that document still exists.
    TestContainer other(new KZP3SrvrItem(copy));
    other.Load(stored);
    ASSERT_EQ(copy.GetFigureCount(), 1);
    EXPECT_EQ(copy.GetFigureAt(0)->GetControlPoints().GetPoint(1), KZPoint(1200, 3400));
    EXPECT_EQ(copy.GetGrid().GetSizeText(), QStringLiteral("5mm"));
}

TEST_F(KZP3SrvrItemTest, PictureFramesTheFiguresWithAMargin)
{
    const TestContainer::Picture empty = container->Draw();
    EXPECT_TRUE(empty.drawn);
    // With no figures to frame, the picture falls back to the 3000 by 3000 that OnGetExtent
    // reports.
    EXPECT_EQ(empty.size, QSize(3000, 3000));

    // 10 by 20 mm of figures; the top is the larger y.
    BoxFigure *box = AddBox({1000, 2000, 2000, 4000});
    const TestContainer::Picture picture = container->Draw();
    // The margin is 250 on each side: 1000 + 500 = 1500 across and 2000 + 500 = 2500 down. The
    // window starts at the top left, x = 1000 - 250 = 750 and y = 4000 + 250 = 4250, and its
    // height is negative because y grows upwards while image rows run down.
    EXPECT_EQ(picture.size, QSize(1500, 2500));
    EXPECT_EQ(picture.mapMode, MM_ANISOTROPIC);
    EXPECT_EQ(picture.windowOrg, QPoint(750, 4250));
    EXPECT_EQ(picture.windowExt, QSize(1500, -2500));
    EXPECT_EQ(picture.viewportExt, QSize(1500, 2500));
    // The figure is drawn once and told it is for an image, yet the document's own output kind is
    // still the screen afterwards.
    EXPECT_EQ(box->outputKinds, std::vector<int>{kzOutputImage});
    EXPECT_EQ(document->GetOutputKind(), kzOutputScreen);
}

TEST_F(KZP3SrvrItemTest, PictureTakesOnlyWhatLiesOnThePage)
{
    AddBox({29000, 29500, 31000, 30500});
    const TestContainer::Picture picture = container->Draw();
    // The page ends at 30000 both ways, so 29000-31000 by 29500-30500 is cut to 1000 by 500 first.
    // The margin is added after the cut and may reach past the edge: 1500 by 1000, with the top at
    // 30000 + 250.
    EXPECT_EQ(picture.size, QSize(1500, 1000));
    EXPECT_EQ(picture.windowOrg, QPoint(28750, 30250));
}

TEST_F(KZP3SrvrItemTest, EveryVerbButHideOpensInTheApplicationsWindow)
{
    for (const int verb : {KZOleServerItem::kVerbPrimary, KZOleServerItem::kVerbShow,
                           KZOleServerItem::kVerbOpen, KZOleServerItem::kVerbHide, 1, -4})
        container->DoVerb(verb);
    // Numbers without a name here, 1 and -4, are turned into the open verb as well, and only hide
    // passes through as itself.
    EXPECT_EQ(container->verbsDone,
              (std::vector<int>{KZOleServerItem::kVerbOpen, KZOleServerItem::kVerbOpen,
                                KZOleServerItem::kVerbOpen, KZOleServerItem::kVerbHide,
                                KZOleServerItem::kVerbOpen, KZOleServerItem::kVerbOpen}));
}

} // namespace
