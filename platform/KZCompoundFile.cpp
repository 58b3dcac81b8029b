#include "platform/KZCompoundFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>

#include <algorithm>

namespace {

// Longest entry name the format allows, in UTF-16 code units.
constexpr qsizetype kMaxEntryName = 31;
// Streams are read in pieces of this size.
constexpr gsf_off_t kReadChunk = 64 * 1024;

struct ObjectUnref
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T> using GsfRef = std::unique_ptr<T, ObjectUnref>;

struct ErrorFree
{
    void operator()(GError *error) const { g_error_free(error); }
};
using GErrorPtr = std::unique_ptr<GError, ErrorFree>;

// GLib's message without its closing full stop, or a fallback when it gave none.
QString Reason(const GError *error, const char *fallback)
{
    QString reason = error && error->message ? QString::fromUtf8(error->message).trimmed()
                                             : QString::fromLatin1(fallback);
    while (reason.endsWith(u'.'))
        reason.chop(1);
    return reason;
}

bool IsStorage(GsfInput *entry)
{
    return GSF_IS_INFILE(entry) && gsf_infile_num_children(GSF_INFILE(entry)) >= 0;
}

bool HasEntry(GsfInfile *storage, const QByteArray &name)
{
    const int count = gsf_infile_num_children(storage);
    for (int i = 0; i < count; ++i) {
        const char *entry = gsf_infile_name_by_index(storage, i);
        if (entry && name == entry)
            return true;
    }
    return false;
}

} // namespace

// Members go in reverse order: the root storage before the source it refers to.
struct KZCompoundFile::Reader
{
    QByteArray bytes; // backs a memory source for as long as it lives
    GsfRef<GsfInput> source;
    GsfRef<GsfInfile> root;
};

struct KZCompoundFile::Writer
{
    // A root being written and its streams refer to one another until it is closed, so a
    // discarded file is closed too (into memory only; the target is not touched).
    ~Writer()
    {
        if (root && !gsf_output_is_closed(GSF_OUTPUT(root.get())))
            gsf_output_close(GSF_OUTPUT(root.get()));
    }

    QString path;
    GsfRef<GsfOutput> sink;
    GsfRef<GsfOutfile> root;
    QStringList streams; // names written, to refuse a second stream of the same name
    bool failed = false; // a stream failed: the file would lack it, so Commit refuses
};

KZCompoundFile::KZCompoundFile() = default;

KZCompoundFile::~KZCompoundFile() = default;

void KZCompoundFile::Close()
{
    m_reader.reset();
    m_writer.reset();
    m_name.clear();
}

bool KZCompoundFile::Open(const QString &path)
{
    Close();
    m_name = path;
    // Folders and devices are no drawings, and a pipe would block the read.
    const QFileInfo info(path);
    if (!info.exists())
        return Fail(CannotOpen, QStringLiteral("Cannot open %1: there is no such file.").arg(path));
    if (!info.isFile())
        return Fail(CannotOpen, QStringLiteral("Cannot open %1: it is not a file.").arg(path));
    GError *rawError = nullptr;
    GsfRef<GsfInput> source(gsf_input_stdio_new(QFile::encodeName(path).constData(), &rawError));
    GErrorPtr error(rawError);
    if (!source) {
        // The library's message already names the file.
        QString reason = Reason(error.get(), "unknown error");
        if (reason.startsWith(path + QStringLiteral(": ")))
            reason.remove(0, path.size() + 2);
        return Fail(CannotOpen, QStringLiteral("Cannot open %1: %2.").arg(path, reason));
    }
    auto reader = std::make_unique<Reader>();
    reader->source = std::move(source);
    m_reader = std::move(reader);
    return OpenRoot();
}

bool KZCompoundFile::OpenData(const QByteArray &bytes, const QString &name)
{
    Close();
    m_name = name;
    auto reader = std::make_unique<Reader>();
    reader->bytes = bytes;
    reader->source.reset(
        gsf_input_memory_new(reinterpret_cast<const guint8 *>(reader->bytes.constData()),
                             gsf_off_t(reader->bytes.size()), FALSE));
    if (!reader->source)
        return Fail(CannotOpen, QStringLiteral("Cannot open %1.").arg(name));
    m_reader = std::move(reader);
    return OpenRoot();
}

bool KZCompoundFile::OpenRoot()
{
    GError *rawError = nullptr;
    m_reader->root.reset(gsf_infile_msole_new(m_reader->source.get(), &rawError));
    GErrorPtr error(rawError);
    if (!m_reader->root) {
        const QString text = QStringLiteral("%1 is not a compound file: %2.")
                                 .arg(m_name, Reason(error.get(), "unreadable structure"));
        m_reader.reset();
        return Fail(NotCompoundFile, text);
    }
    return Succeed();
}

bool KZCompoundFile::ReadStream(const QString &streamName, QByteArray &contents)
{
    contents.clear();
    if (!m_reader)
        return Fail(WrongMode, QStringLiteral("No compound file is open for reading."));

    const QByteArray name = streamName.toUtf8();
    GsfRef<GsfInput> stream(gsf_infile_child_by_name(m_reader->root.get(), name.constData()));
    if (!stream && HasEntry(m_reader->root.get(), name)) {
        // Listed, but its sector chain is broken.
        return Fail(
            ReadError,
            QStringLiteral("The stream \"%1\" of %2 cannot be read.").arg(streamName, m_name));
    }
    if (!stream || IsStorage(stream.get())) {
        return Fail(NoSuchStream,
                    QStringLiteral("%1 has no stream \"%2\".").arg(m_name, streamName));
    }

    // g_malloc aborts on sizes it cannot give, and the directory may claim any size: a
    // stream never holds more than the file around it.
    const gsf_off_t size = gsf_input_size(stream.get());
    const gsf_off_t fileSize = gsf_input_size(m_reader->source.get());
    if (size < 0 || size > fileSize || size > kMaxStreamSize) {
        return Fail(StreamTooLarge,
                    QStringLiteral("The stream \"%1\" of %2 is too large (%3 bytes).")
                        .arg(streamName, m_name)
                        .arg(qint64(size)));
    }

    QByteArray data(qsizetype(size), Qt::Uninitialized);
    for (gsf_off_t done = 0; done < size;) {
        const gsf_off_t piece = std::min(kReadChunk, size - done);
        auto *target = reinterpret_cast<guint8 *>(data.data() + done);
        if (!gsf_input_read(stream.get(), size_t(piece), target)) {
            return Fail(
                ReadError,
                QStringLiteral("The stream \"%1\" of %2 cannot be read.").arg(streamName, m_name));
        }
        done += piece;
    }
    contents = std::move(data);
    return Succeed();
}

bool KZCompoundFile::Create(const QString &path)
{
    Close();
    m_name = path;
    auto writer = std::make_unique<Writer>();
    writer->path = path;
    writer->sink.reset(gsf_output_memory_new());
    if (writer->sink)
        writer->root.reset(gsf_outfile_msole_new(writer->sink.get()));
    if (!writer->root)
        return Fail(WriteError, QStringLiteral("Cannot create %1.").arg(path));
    m_writer = std::move(writer);
    return Succeed();
}

bool KZCompoundFile::WriteStream(const QString &streamName, const QByteArray &contents)
{
    if (!m_writer)
        return Fail(WrongMode, QStringLiteral("No compound file is being written."));
    if (streamName.isEmpty() || streamName.size() > kMaxEntryName ||
        m_writer->streams.contains(streamName, Qt::CaseInsensitive)) {
        m_writer->failed = true;
        return Fail(WriteError,
                    QStringLiteral("Cannot write %1: \"%2\" is not a valid new stream name.")
                        .arg(m_name, streamName));
    }

    GsfRef<GsfOutput> stream(
        gsf_outfile_new_child(m_writer->root.get(), streamName.toUtf8().constData(), FALSE));
    const bool written = stream &&
                         gsf_output_write(stream.get(), size_t(contents.size()),
                                          reinterpret_cast<const guint8 *>(contents.constData())) &&
                         gsf_output_close(stream.get());
    if (!written) {
        m_writer->failed = true;
        return Fail(
            WriteError,
            QStringLiteral("Cannot write the stream \"%1\" of %2.").arg(streamName, m_name));
    }
    m_writer->streams.append(streamName);
    return Succeed();
}

bool KZCompoundFile::Commit()
{
    if (!m_writer)
        return Fail(WrongMode, QStringLiteral("No compound file is being written."));

    // The whole file is built in memory first; the target is replaced only by the rename
    // at the end of a complete write.
    std::unique_ptr<Writer> writer = std::move(m_writer);
    if (writer->failed) {
        return Fail(WriteError,
                    QStringLiteral("%1 was not written: a stream of it failed.").arg(writer->path));
    }
    const bool built = gsf_output_close(GSF_OUTPUT(writer->root.get()));
    writer->root.reset();
    // The root closes its sink itself in some versions of the library.
    GsfOutput *sink = writer->sink.get();
    if (!built || !(gsf_output_is_closed(sink) || gsf_output_close(sink))) {
        return Fail(WriteError,
                    QStringLiteral("Cannot write %1: the compound file cannot be built.")
                        .arg(writer->path));
    }
    const auto *bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(writer->sink.get()));
    const qint64 size = gsf_output_size(writer->sink.get());

    QSaveFile file(writer->path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char *>(bytes), size) != size || !file.commit()) {
        return Fail(WriteError,
                    QStringLiteral("Cannot write %1: %2.").arg(writer->path, file.errorString()));
    }
    return Succeed();
}

bool KZCompoundFile::Fail(Error error, const QString &text)
{
    m_error = error;
    m_errorText = text;
    return false;
}

bool KZCompoundFile::Succeed()
{
    m_error = NoError;
    m_errorText.clear();
    return true;
}
