#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// A structured-storage compound file: named streams in its root storage. Reading opens an
// existing file (or its bytes) and reads streams whole; writing creates a new file stream by
// stream and replaces the target only when Commit succeeds, so a failed save leaves the old
// file as it was. Every failure is reported with its cause and a text that names the file.
class KZCompoundFile
{
public:
    enum Error {
        NoError,
        CannotOpen,      // the file cannot be opened or read at all
        NotCompoundFile, // the bytes are not a compound file, or its structure is broken
        NoSuchStream,    // the root storage holds no stream of that name
        StreamTooLarge,  // larger than the file holding it, or than kMaxStreamSize
        ReadError,       // the stream's data cannot be read
        WriteError,      // creating, writing or replacing the file failed
        WrongMode,       // a read on a file being written, or the other way round
    };

    // Larger streams are refused before any memory is asked for them.
    static constexpr qint64 kMaxStreamSize = qint64(256) * 1024 * 1024;

    KZCompoundFile();
    ~KZCompoundFile(); // a file being written and not committed is discarded
    KZCompoundFile(const KZCompoundFile &) = delete;
    KZCompoundFile &operator=(const KZCompoundFile &) = delete;

    // Reading. Open and OpenData close whatever the object held before.
    bool Open(const QString &path);
    // Bytes of a compound file held in memory (an embedded drawing); name is used in
    // messages.
    bool OpenData(const QByteArray &bytes, const QString &name);
    // The whole stream of that name in the root storage.
    bool ReadStream(const QString &streamName, QByteArray &contents);

    // Writing: Create, WriteStream for each stream, then Commit.
    bool Create(const QString &path);
    bool WriteStream(const QString &streamName, const QByteArray &contents);
    bool Commit();

    // Drops what the object holds; a file being written is discarded.
    void Close();

    Error GetError() const { return m_error; }
    QString GetErrorText() const { return m_errorText; }

private:
    struct Reader;
    struct Writer;

    bool OpenRoot(); // the root storage over the reader's source
    bool Fail(Error error, const QString &text);
    bool Succeed();

    std::unique_ptr<Reader> m_reader;
    std::unique_ptr<Writer> m_writer;
    QString m_name; // the file's path, or the name given to OpenData
    Error m_error = NoError;
    QString m_errorText;
};
