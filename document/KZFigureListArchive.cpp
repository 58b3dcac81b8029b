#include "document/KZFigureListArchive.h"

#include "document/KZFigGroup.h"
#include "model/GADFactory.h"
#include "model/KZFigure.h"
#include "model/KZIdMap.h"
#include "platform/KZArchive.h"

#include <QSet>

namespace {

// Every stored object reference takes at least its two-byte tag.
constexpr uint64_t kMinObjectBytes = 2;

[[noreturn]] void Refuse(const QString &detail)
{
    throw KZArchiveException(KZArchiveException::Generic, detail);
}

} // namespace

namespace KZFigureListArchive {

void Read(KZArchive &ar, std::vector<KZFigure *> &figures)
{
    const uint64_t count = ar.ReadCount();
    if (count > uint64_t(ar.BytesRemaining()) / kMinObjectBytes)
        Refuse(QStringLiteral("a list of %1 figures runs past the end").arg(count));
    figures.reserve(size_t(count));
    for (uint64_t i = 0; i < count; ++i) {
        auto *figure = static_cast<KZFigure *>(ar.ReadObject(KZ_RUNTIME_CLASS(KZFigure)));
        if (!figure)
            Refuse(QStringLiteral("figure %1 of the list is missing").arg(i + 1));
        figures.push_back(figure);
    }
}

// Each figure stands once in the tree of the list and the groups' members: a repeated
// reference would put one figure in two places, and a group holding its own ancestor would
// never end.
void CheckFigureTree(const std::vector<KZFigure *> &figures)
{
    QSet<const KZFigure *> seen;
    seen.reserve(qsizetype(figures.size()));
    std::vector<const KZFigure *> pending(figures.begin(), figures.end());
    while (!pending.empty()) {
        const KZFigure *figure = pending.back();
        pending.pop_back();
        const qsizetype before = seen.size();
        seen.insert(figure);
        if (seen.size() == before)
            Refuse(QStringLiteral("a figure is stored twice"));
        if (!figure->IsKindOf(KZ_RUNTIME_CLASS(KZFigGroup)))
            continue;
        const auto *group = static_cast<const KZFigGroup *>(figure);
        pending.insert(pending.end(), group->GetMembers().begin(), group->GetMembers().end());
    }
}

void DeleteReadFigures(KZArchive &ar)
{
    for (KZObject *object : ar.LoadedObjects()) {
        if (dynamic_cast<KZFigure *>(object))
            delete object;
    }
}

void RegisterFigures(const std::vector<KZFigure *> &figures, GADFactory &factory,
                     KZVariableSubstitutions *substitutions)
{
    KZIdMap idMap;
    idMap.Reserve(int(figures.size()));
    for (KZFigure *figure : figures) {
        figure->RegisterWithTable(factory, idMap, figure->GetId());
        figure->SetSubstitutions(substitutions);
    }
    // Every figure is registered by now, so one pass can both remap and enter each one's links.
    for (KZFigure *figure : figures) {
        figure->RemapReferences(idMap);
        KZFigGroup::EnterLinksAsDependents(*figure);
    }
}

void RegisterStrayFigures(KZArchive &ar, GADFactory &factory)
{
    for (KZObject *object : ar.LoadedObjects()) {
        if (!object->IsKindOf(KZ_RUNTIME_CLASS(KZFigure)))
            continue;
        auto *figure = static_cast<KZFigure *>(object);
        if (!figure->GetTable())
            factory.RegisterFigure(figure);
    }
}

} // namespace KZFigureListArchive
