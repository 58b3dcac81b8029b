/*
 * Reads ini text into sections held in memory, answers lookups by section and name, and writes the
 * whole set back. Reading passes from ReadFile through ReadText and ReadLine to SetValue, the one
 * place that adds sections and names, so a file read later overrides equal names and adds the
 * rest. Hash indexes give the positions in the parallel lists, which keep the order for WriteText.
 * Nothing is ever removed, so a position once handed out stays valid.
 */
#include "core/CIniFile.h"

#include "core/KZLeadingNumber.h"
#include "platform/KZMessageBox.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

const char *const kKeyNotFound = "Unable to locate specified key.";
const char *const kValueNotFound = "Unable to locate specified value.";
const char *const kCannotOpen = "Unable to open ini file.";

// One invalid sequence switches the whole file to Latin-1, not just its line. That second decoding
// cannot fail, because every byte is a Latin-1 character.
QString DecodeFile(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

} // namespace

bool CIniFile::ReadFile()
{
    const QFileInfo info(m_path);
    // A missing file leaves the error text untouched; only one that exists but cannot be opened
    // sets it.
    if (!info.exists())
        return false;
    QFile file(m_path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        m_error = QString::fromLatin1(kCannotOpen);
        return false;
    }
    ReadText(file.readAll());
    return true;
}

void CIniFile::ReadText(const QByteArray &bytes)
{
    const QString text = DecodeFile(bytes);
    // Lines before the first section header belong to the section with an empty name.
    QString currentSection;
    for (QStringView line : QStringView(text).tokenize(u'\n')) {
        // Without this, a CRLF file would keep a carriage return at the end of each value, and no
        // header line would end in "]".
        if (line.endsWith(u'\r'))
            line.chop(1);
        ReadLine(line, currentSection);
    }
}

void CIniFile::ReadLine(QStringView line, QString &currentSection)
{
    if (line.isEmpty())
        return;
    // Tested before "=", so "[a=b]" is a header. The name stops at the first "]": "[a]b]" opens
    // section "a", and "[]" the section with the empty name.
    if (line.startsWith(u'[') && line.endsWith(u']')) {
        // A header makes no section until a value arrives in it.
        currentSection = line.sliced(1, line.indexOf(u']', 1) - 1).toString();
        return;
    }
    // A line without "=" gives an empty name and the line without its first character.
    const qsizetype equals = line.indexOf(u'=');
    // Only the first "=" separates, so "a=b=c" gives name "a" and value "b=c". Spaces around it
    // are kept.
    const QStringView name = equals < 0 ? QStringView() : line.first(equals);
    const QStringView value = line.sliced(equals < 0 ? 1 : equals + 1);
    // A name repeated in a section takes the later value but keeps its first position.
    SetValue(currentSection, name.toString(), value.toString(), true);
}

// Values read before any header come out under "[]", which reads back as the same empty section
// name.
QByteArray CIniFile::WriteText() const
{
    QString text;
    for (size_t i = 0; i < m_sections.size(); ++i) {
        const Section &section = m_sections[i];
        if (section.names.isEmpty())
            continue;
        text += u'[';
        text += m_sectionNames[static_cast<qsizetype>(i)];
        text += QLatin1StringView("]\r\n");
        for (qsizetype n = 0; n < section.names.size(); ++n) {
            text += section.names[n];
            text += u'=';
            text += section.values[n];
            text += QLatin1StringView("\r\n");
        }
        text += QLatin1StringView("\r\n");
    }
    return text.toUtf8();
}

bool CIniFile::WriteFile()
{
    QSaveFile file(m_path);
    // Unbuffered, so that a short write (a full disk) shows in write()'s count: a buffered
    // QSaveFile can commit a truncated file. Without a commit the new file is discarded.
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (written) {
        const QByteArray bytes = WriteText();
        // The order matters: commit replaces the old file, so it may run only after the byte count
        // has proved complete.
        written = file.write(bytes) == bytes.size() && file.commit();
    }
    if (!written) {
        KZMessageBox::Show(QStringLiteral("Unable to write file ") + m_path +
                               QStringLiteral(".\r\n\r\nAdministrator privileges are probably "
                                              "needed to save this file.  Please contact your "
                                              "IT staff."),
                           QStringLiteral("File Save Error"), kzMB_OK);
    }
    return written;
}

int CIniFile::FindKey(const QString &section) const
{
    return m_sectionIndex.value(section, -1);
}

int CIniFile::FindValue(int sectionIndex, const QString &name) const
{
    if (sectionIndex < 0 || static_cast<size_t>(sectionIndex) >= m_sections.size())
        return -1;
    return m_sections[static_cast<size_t>(sectionIndex)].nameIndex.value(name, -1);
}

// A stored empty value and a missing one both return an empty text, and a successful lookup does
// not clear an earlier error. Use FindKey and FindValue to tell the two apart.
QString CIniFile::GetValue(const QString &section, const QString &name) const
{
    const int sectionIndex = FindKey(section);
    if (sectionIndex < 0) {
        m_error = QString::fromLatin1(kKeyNotFound);
        return QString();
    }
    const int valueIndex = FindValue(sectionIndex, name);
    if (valueIndex < 0) {
        m_error = QString::fromLatin1(kValueNotFound);
        return QString();
    }
    return m_sections[static_cast<size_t>(sectionIndex)].values[valueIndex];
}

// A result of -1 can also be a stored "-1".
int CIniFile::GetValueI(const QString &section, const QString &name) const
{
    const QString value = GetValue(section, name);
    return value.isEmpty() ? -1 : LeadingInt(value);
}

bool CIniFile::SetValue(const QString &section, const QString &name, const QString &value,
                        bool create)
{
    int sectionIndex = FindKey(section);
    if (sectionIndex < 0) {
        if (!create)
            return false;
        sectionIndex = static_cast<int>(m_sections.size());
        m_sections.emplace_back();
        m_sectionNames.append(section);
        m_sectionIndex.insert(section, sectionIndex);
    }
    // Taken only after a new section has been appended, since growing the vector can move the
    // sections and leave an earlier reference dangling.
    Section &target = m_sections[static_cast<size_t>(sectionIndex)];
    const int valueIndex = target.nameIndex.value(name, -1);
    if (valueIndex >= 0) {
        target.values[valueIndex] = value;
        return true;
    }
    if (!create)
        return false;
    // The size before appending is the position the new entry will take: with two names held, the
    // third gets 2. The index and both lists must grow together, or lookups would return another
    // name's value.
    target.nameIndex.insert(name, static_cast<int>(target.names.size()));
    target.names.append(name);
    target.values.append(value);
    return true;
}

bool CIniFile::SetValueI(const QString &section, const QString &name, int value, bool create)
{
    return SetValue(section, name, QString::number(value), create);
}
