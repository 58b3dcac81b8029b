#pragma once

#include "core/KZIniFile.h"
#include "core/KZPreferenceObject.h"

#include <QString>
#include <QStringView>

#include <unordered_map>
#include <vector>

// The company folder and file stems of the two process-wide stores.
inline constexpr char kzPreferenceCompany[] = "Orvanta";
inline constexpr char kzPreferenceStem[] = "kzp3";
inline constexpr char kzInternationalStem[] = "kzp3international";

// The typed preference store over one ini file. Every subsystem defines its preferences by
// (section, key) with a type and a default; the owner then closes registration and loads the
// file, so that stored values replace the defaults. Reading and setting work only once
// registration is closed; saving writes every preference into the ini data and the file.
class KZPreferenceStore : public KZIniFile
{
public:
    // The main store ("kzp3") and the second store ("kzp3international", figure information
    // templates), both in the per-user folder under "Orvanta". The resets give tests a fresh
    // store.
    static KZPreferenceStore &Main();
    static void ResetMainForTesting();
    static KZPreferenceStore &International();
    static void ResetInternationalForTesting();

    // Definitions, only while registration is open. An entry is found by its section and key
    // run together ("Global" + "CPSize"), so a later definition with the same joined text
    // replaces an earlier one. The range of ints and doubles is in force only when both bounds
    // are non-zero.
    void DefineInt(const QString &section, const QString &key, int defaultValue, int minimum,
                   int maximum);
    void DefineString(const QString &section, const QString &key, const QString &defaultValue);
    void DefineStringNoDefault(const QString &section, const QString &key);
    void DefineBool(const QString &section, const QString &key, bool defaultValue);
    void DefineDouble(const QString &section, const QString &key, double defaultValue,
                      double minimum, double maximum);
    void DefineColour(const QString &section, const QString &key, KZColorRef defaultValue);
    void DefinePen(const QString &section, const QString &key, const KZLogPen &defaultValue);
    void DefineBrush(const QString &section, const QString &key, const KZLogBrush &defaultValue);
    void DefineFont(const QString &section, const QString &key, const KZLogFont &defaultValue);

    // Ends the registration phase for good.
    void CloseRegistration() { m_registrationClosed = true; }
    bool IsRegistrationClosed() const { return m_registrationClosed; }

    // While registration is open, for an undefined key or an entry of another type: 0, false,
    // 0.0, an empty text or the default-constructed record. Ints and doubles out of their
    // range read as its middle; the stored value stays.
    int GetInt(const QString &section, const QString &key) const;
    bool GetBool(const QString &section, const QString &key) const;
    double GetDouble(const QString &section, const QString &key) const;
    KZColorRef GetColour(const QString &section, const QString &key) const;
    QString GetString(const QString &section, const QString &key) const;
    KZLogPen GetPen(const QString &section, const QString &key) const;
    KZLogBrush GetBrush(const QString &section, const QString &key) const;
    KZLogFont GetFont(const QString &section, const QString &key) const;

    // Only an existing entry of the matching type changes, and only once registration is
    // closed; ints and doubles out of their range store its middle. Memory only until
    // SavePreferences.
    void SetInt(const QString &section, const QString &key, int value);
    void SetBool(const QString &section, const QString &key, bool value);
    void SetDouble(const QString &section, const QString &key, double value);
    void SetColour(const QString &section, const QString &key, KZColorRef value);
    void SetString(const QString &section, const QString &key, const QString &value);
    void SetPen(const QString &section, const QString &key, const KZLogPen &value);
    void SetBrush(const QString &section, const QString &key, const KZLogBrush &value);
    void SetFont(const QString &section, const QString &key, const KZLogFont &value);

    // Both do nothing while registration is open. Loading reads the file and gives every
    // entry its stored value or its default; saving writes every entry into the ini data,
    // then the whole file, and is true only when the file was written.
    void LoadPreferences();
    bool SavePreferences();
    // Whether the last load found and read the file.
    bool FileWasRead() const { return m_fileWasRead; }

    // The path of location kinds 0-3; any other kind uses the path as last set.
    bool ReadIniFile();
    // Writes nothing, and gives false, when the company folder or the stem is empty.
    bool WriteIniFile();
    // The path of location kinds 0-3, else an empty text.
    QString GetIniPath() const;
    // Deletes the file, so that the next start uses every default; errors are swallowed.
    void DeleteIniFile();

private:
    void Define(KZPreferenceObject entry);
    const KZPreferenceObject *Find(const QString &section, const QString &key, int type) const;
    KZPreferenceObject *Find(const QString &section, const QString &key, int type);
    const KZPreferenceObject *FindString(const QString &section, const QString &key) const;
    void UseIniPath();
    void ReadAllValues();
    void WriteAllValues();

    // The index's keys are section + key; a lookup hashes and compares the two parts where
    // they stand, without joining them into a new text.
    struct Lookup
    {
        QStringView section;
        QStringView key;
    };
    struct LookupHash
    {
        using is_transparent = void;
        size_t operator()(const QString &joined) const;
        size_t operator()(const Lookup &parts) const;
    };
    struct LookupEqual
    {
        using is_transparent = void;
        bool operator()(const QString &a, const QString &b) const { return a == b; }
        bool operator()(const Lookup &parts, const QString &joined) const;
        bool operator()(const QString &joined, const Lookup &parts) const
        {
            return (*this)(parts, joined);
        }
    };

    std::vector<KZPreferenceObject> m_entries; // in the order of first definition
    // section + key -> position in m_entries
    std::unordered_map<QString, size_t, LookupHash, LookupEqual> m_index;
    bool m_registrationClosed = false;
    bool m_fileWasRead = false;
};
