#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

class KZFigure;
class QMimeData;

// The clipboard list, copies of the figures last copied (newest first), and the private
// format "Plenmark3" that names them on the system clipboard. The figure factory owns the
// copies: the list only refers to them and is emptied, never deleted, at every copy.
//
// The private block is little-endian: the count of valid ids (INT, at most kMaxIds), kIdSlots
// figure ids (INT), then the process id (64 bits) and a random token of this run (64 bits).
// Figure ids mean something only inside the process and run that wrote them, so a block of
// another process or run is not ours to read.
class KZFigureClipboard
{
public:
    static constexpr int kMaxIds = 1999;
    static constexpr int kIdSlots = 2000;
    static constexpr int kIdsOffset = 4;
    static constexpr int kProcessOffset = kIdsOffset + 4 * kIdSlots;
    static constexpr int kTokenOffset = kProcessOffset + 8;
    static constexpr int kBlockSize = kTokenOffset + 8;
    static const QString kMimeType;

    // The application's list; the reset empties it and draws a new run token, so that blocks
    // put on the system clipboard before count as another run's.
    static KZFigureClipboard &Instance();
    static void ResetForTesting();

    KZFigureClipboard() = default;
    KZFigureClipboard(const KZFigureClipboard &) = delete;
    KZFigureClipboard &operator=(const KZFigureClipboard &) = delete;

    const std::vector<KZFigure *> &GetFigures() const { return m_figures; }

    // The list becomes the figures (it keeps them when the system clipboard fails), and the
    // block naming them goes onto the system clipboard. A failure is shown and answers false.
    bool Put(std::vector<KZFigure *> figures);
    // Whether the system clipboard holds a block of this run.
    bool HoldsFigures() const;
    // The figures that a block of this run names, which become the list; ids that no longer
    // name a figure are passed over. Empty when no such block is there; nothing (after the
    // message) when the clipboard cannot be opened.
    std::optional<std::vector<KZFigure *>> Take();

    // Replaces the system clipboard's contents with the data; false after the
    // message when the clipboard cannot be opened or does not hold the format afterwards.
    static bool SetSystemClipboard(std::unique_ptr<QMimeData> data, const QString &format);

    // The block naming the first kMaxIds ids, stamped with this run.
    QByteArray EncodeBlock(const std::vector<int> &ids) const;
    // The ids of a block of this run; nothing for a foreign, short or malformed block.
    std::optional<std::vector<int>> DecodeBlock(const QByteArray &block) const;

private:
    quint64 Token() const;

    std::vector<KZFigure *> m_figures;      // the head is front()
    mutable std::optional<quint64> m_token; // drawn at first use
};
