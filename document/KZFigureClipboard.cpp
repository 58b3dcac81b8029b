/*
 * Copies and pastes figures by id within one running process. Put remembers the figures and places
 * a small block of ids on the system clipboard; Take reads that block back and looks each id up in
 * the global factory. The block also carries the process id and a random token, and DecodeBlock
 * rejects it unless both match, because ids mean nothing in another process.
 */
#include "document/KZFigureClipboard.h"

#include "model/GADFactory.h"
#include "model/KZFigure.h"
#include "platform/KZMessageBox.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QRandomGenerator>
#include <QtEndian>

#include <algorithm>

const QString KZFigureClipboard::kMimeType = QStringLiteral("application/x-plenmark3-figures");

namespace {

KZFigureClipboard s_clipboard;

// Null where the process has no clipboard to open (no GUI application).
QClipboard *SystemClipboard()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
               ? QGuiApplication::clipboard()
               : nullptr;
}

} // namespace

KZFigureClipboard &KZFigureClipboard::Instance()
{
    return s_clipboard;
}

void KZFigureClipboard::ResetForTesting()
{
    s_clipboard.m_figures.clear();
    s_clipboard.m_token.reset();
}

// Made on first use and then kept until ResetForTesting, after which earlier blocks no longer
// decode. The process id alone would not do, as the system can give it to a later process.
quint64 KZFigureClipboard::Token() const
{
    if (!m_token)
        m_token = QRandomGenerator::system()->generate64();
    return *m_token;
}

QByteArray KZFigureClipboard::EncodeBlock(const std::vector<int> &ids) const
{
    QByteArray block(kBlockSize, '\0');
    char *bytes = block.data();
    // Ids beyond kMaxIds are dropped from the block, while m_figures keeps the full list. Unused
    // places stay zero.
    const int count = std::min(int(ids.size()), kMaxIds);
    qToLittleEndian<qint32>(count, bytes);
    for (int i = 0; i < count; ++i)
        qToLittleEndian<qint32>(ids[size_t(i)], bytes + kIdsOffset + 4 * i);
    qToLittleEndian<qint64>(QCoreApplication::applicationPid(), bytes + kProcessOffset);
    qToLittleEndian<quint64>(Token(), bytes + kTokenOffset);
    return block;
}

std::optional<std::vector<int>> KZFigureClipboard::DecodeBlock(const QByteArray &block) const
{
    // With the exact size settled first, the reads at fixed offsets below stay inside the block.
    if (block.size() != kBlockSize)
        return std::nullopt;
    const char *bytes = block.constData();
    if (qFromLittleEndian<qint64>(bytes + kProcessOffset) != QCoreApplication::applicationPid() ||
        qFromLittleEndian<quint64>(bytes + kTokenOffset) != Token())
        return std::nullopt;
    const qint32 count = qFromLittleEndian<qint32>(bytes);
    // Keeps the loop within the id area. A count of 0 is valid and gives an empty list, not a
    // failure.
    if (count < 0 || count > kMaxIds)
        return std::nullopt;
    std::vector<int> ids;
    ids.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        ids.push_back(qFromLittleEndian<qint32>(bytes + kIdsOffset + 4 * i));
    return ids;
}

bool KZFigureClipboard::SetSystemClipboard(std::unique_ptr<QMimeData> data, const QString &format)
{
    QClipboard *clipboard = SystemClipboard();
    if (!clipboard) {
        KZMessageBox::Show(QStringLiteral("Cannot open the Clipboard"));
        return false;
    }
    // The clipboard takes ownership of the data, hence the release.
    clipboard->setMimeData(data.release());
    // Taking the data replaces what was there; a clipboard that cannot become ours says so
    // only by not holding it afterwards.
    const QMimeData *held = clipboard->mimeData();
    if (!held || !held->hasFormat(format)) {
        KZMessageBox::Show(QStringLiteral("Unable to set Clipboard data"));
        return false;
    }
    return true;
}

bool KZFigureClipboard::Put(std::vector<KZFigure *> figures)
{
    // Replaced before the clipboard is tried, so the new list stays even when Put returns false.
    m_figures = std::move(figures);
    std::vector<int> ids;
    ids.reserve(m_figures.size());
    for (const KZFigure *figure : m_figures)
        ids.push_back(figure->GetId());
    auto data = std::make_unique<QMimeData>();
    data->setData(kMimeType, EncodeBlock(ids));
    return SetSystemClipboard(std::move(data), kMimeType);
}

// Shows no message when there is no clipboard, unlike Take. A block with no ids still counts as
// held.
bool KZFigureClipboard::HoldsFigures() const
{
    const QClipboard *clipboard = SystemClipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasFormat(kMimeType) && DecodeBlock(data->data(kMimeType));
}

std::optional<std::vector<KZFigure *>> KZFigureClipboard::Take()
{
    const QClipboard *clipboard = SystemClipboard();
    if (!clipboard) {
        KZMessageBox::Show(QStringLiteral("Cannot open the Clipboard"));
        return std::nullopt;
    }
    const QMimeData *data = clipboard->mimeData();
    // An empty list means there is nothing of ours to paste; nullopt is kept for a clipboard that
    // cannot be opened. Either way m_figures is left alone.
    if (!data || !data->hasFormat(kMimeType))
        return std::vector<KZFigure *>();
    const std::optional<std::vector<int>> ids = DecodeBlock(data->data(kMimeType));
    if (!ids)
        return std::vector<KZFigure *>();
    m_figures.clear();
    for (const int id : *ids) {
        // Figures gone since Put are skipped: ids 4, 7 and 9 with 7 missing give two figures.
        if (KZFigure *figure = GADFactory::Global().GetFigure(id))
            m_figures.push_back(figure);
    }
    return m_figures;
}
