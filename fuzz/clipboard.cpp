// Reads any bytes as the private clipboard block that names copied figures. The first byte
// chooses whether the block is stamped with this run's process and token (so that its ids are
// read) or taken as it came. A block must give no more ids than it holds, those it gives must
// be the ones it holds, and a block made of them must give them back. A crash is a failure.
#include "document/KZFigureClipboard.h"
#include "fuzz/FuzzSupport.h"

#include <QtEndian>

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StartOffscreenApplication("fuzz_clipboard");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const KZFigureClipboard &clipboard = KZFigureClipboard::Instance();
    QByteArray block(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (data[0] & 1) {
        const QByteArray stamp = clipboard.EncodeBlock({});
        block.resize(KZFigureClipboard::kBlockSize, '\0');
        std::memcpy(block.data() + KZFigureClipboard::kProcessOffset,
                    stamp.constData() + KZFigureClipboard::kProcessOffset,
                    size_t(KZFigureClipboard::kBlockSize - KZFigureClipboard::kProcessOffset));
    }
    const auto ids = clipboard.DecodeBlock(block);
    if (!ids)
        return 0;
    if (ids->size() > size_t(KZFigureClipboard::kMaxIds))
        std::abort();
    for (size_t i = 0; i < ids->size(); ++i)
        if ((*ids)[i] != qFromLittleEndian<qint32>(block.constData() +
                                                   KZFigureClipboard::kIdsOffset + 4 * i))
            std::abort();
    if (clipboard.DecodeBlock(clipboard.EncodeBlock(*ids)) != ids)
        std::abort();
    return 0;
}
