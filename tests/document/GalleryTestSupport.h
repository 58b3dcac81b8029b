#pragma once

#include "document/KZFigGallery.h"
#include "document/KZGallery.h"
#include "document/KZGalleryCollection.h"
#include "platform/KZArchive.h"
#include "tests/document/KZP3DocTestSupport.h"

#include <QBuffer>
#include <QTemporaryDir>

namespace kzdoctest {

// Drawings with a gallery folder of their own; the items are gallery figures of test lines.
class GalleryTest : public DocumentTest
{
protected:
    QString Folder() const { return galleries.path() + QStringLiteral("/"); }
    QString PathOf(const QString &name) const { return Folder() + name; }

    // A gallery figure of lines given in frame coordinates.
    KZFigGallery *MakeItem(std::initializer_list<std::pair<KZPoint, KZPoint>> lines,
                           double aspect = 0.5)
    {
        auto *item = static_cast<KZFigGallery *>(
            GADFactory::Global().CreateFigure(uint32_t(KZFigGallery::kTypeId)));
        for (const auto &[a, b] : lines) {
            auto *line = static_cast<TestLine *>(doc->CreateFigureForTool(kLineTool));
            line->GetControlPoints().GetPointRef(0) = a;
            line->GetControlPoints().GetPointRef(1) = b;
            item->AddMember(line);
            line->SetGroupCount(1);
        }
        item->SetAspectRatio(aspect);
        return item;
    }

    // A new collection of the folder, as another drawing holds it.
    std::unique_ptr<KZGalleryCollection> Collection()
    {
        auto collection = std::make_unique<KZGalleryCollection>();
        collection->SetSubstitutions(&doc->GetSubstitutions());
        collection->ScanGalleries(Folder());
        return collection;
    }

    void WriteFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray ReadFile(const QString &name) const
    {
        QFile file(PathOf(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // An archive written by write.
    template <typename Write> static QByteArray Archive(Write write)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        KZArchive ar(&buffer, KZArchive::Store);
        write(ar);
        return buffer.data();
    }

    QTemporaryDir galleries;
};

} // namespace kzdoctest
