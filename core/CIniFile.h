#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// The contents of one ini text file held in memory: sections in the order they were first
// made, each with its names and values in the order they were first set. Every value is text.
// Names are compared exactly (case-sensitive, no trimming).
class CIniFile
{
public:
    CIniFile() = default;
    virtual ~CIniFile() = default;

    void SetPath(const QString &path) { m_path = path; }
    QString GetPath() const { return m_path; }

    // Adds the file's sections to those held (nothing is cleared); false when there is no
    // file or it cannot be opened.
    bool ReadFile();
    // Writes every section to a new file that replaces the old one only once written whole.
    // On failure the "File Save Error" box is shown, the held data is unchanged and the
    // result is false.
    bool WriteFile();

    // The in-memory forms of ReadFile and WriteFile: the bytes of a whole file. Files are
    // written in UTF-8; a file that is not valid UTF-8 is read as Latin-1, as the 8-bit files
    // of earlier versions are.
    void ReadText(const QByteArray &bytes);
    QByteArray WriteText() const;

    int FindKey(const QString &section) const;
    // -1 also for a section index of -1.
    int FindValue(int sectionIndex, const QString &name) const;

    // An empty text when the section or the name is missing.
    QString GetValue(const QString &section, const QString &name) const;
    // -1 for an empty or missing value, else the value's leading integer.
    int GetValueI(const QString &section, const QString &name) const;
    // Without create, false when the section or the name is missing.
    bool SetValue(const QString &section, const QString &name, const QString &value,
                  bool create = true);
    bool SetValueI(const QString &section, const QString &name, int value, bool create = true);

    // The last lookup or open error; informational only.
    QString GetError() const { return m_error; }

private:
    struct Section
    {
        QStringList values;
        QStringList names;
        QHash<QString, int> nameIndex; // name -> position in names and values
    };

    void ReadLine(QStringView line, QString &currentSection);

    QString m_path;
    std::vector<Section> m_sections;
    QStringList m_sectionNames; // parallel to m_sections
    QHash<QString, int> m_sectionIndex;
    mutable QString m_error;
};
