// Reads any bytes as a shell command for drawing files, as the command channel does: UTF-8
// text of a bounded length. A command that reads must be written back to a text that reads as
// the same command; a text past the longest command must be refused. A crash is a failure.
#include "app/KZDDEChannel.h"
#include "app/KZDDECommand.h"

#include <QStringDecoder>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (qsizetype(size) >= KZDDEChannel::kMaxCommandBytes)
        return 0;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text =
        decoder(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (decoder.hasError())
        return 0;
    const std::optional<KZDDECommand> command = KZDDECommand::Parse(text);
    if (!command)
        return 0;
    if (text.size() > KZDDECommand::kMaxLength || command->FileName().isEmpty())
        std::abort();
    const QString written = command->ToString();
    if (written.size() <= KZDDECommand::kMaxLength && KZDDECommand::Parse(written) != command)
        std::abort();
    return 0;
}
