// Opens any bytes as a compound file and reads its "Contents" stream: a refusal is fine, a
// crash, a hang or a leak is not, and no stream reads larger than the file holding it.
#include "platform/KZCompoundFile.h"

#include <glib.h>

#include <cstdlib>

namespace {

void Quiet(const gchar *, GLogLevelFlags, const gchar *, gpointer) {}

} // namespace

// The library reports every broken structure on stderr, which would drown the fuzzer's own
// output.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    g_log_set_default_handler(Quiet, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KZCompoundFile file;
    if (!file.OpenData(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), "fuzz"))
        return 0;
    QByteArray contents;
    const bool read = file.ReadStream("Contents", contents);
    if ((!read && !contents.isEmpty()) || contents.size() > qsizetype(size))
        std::abort();
    return 0;
}
