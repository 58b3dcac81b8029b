#pragma once

#include "core/KZSubstitutionValues.h"
#include "platform/KZArchive.h"

#include <QString>

#include <array>

// The drawing's table of named constants: up to five names, each with a value and an enabled
// flag. Figures that evaluate expressions read the values and mark the constants they use.
class KZVariableSubstitutions : public KZObject
{
    KZ_DECLARE_SERIAL(KZVariableSubstitutions)

public:
    static constexpr int kMaxEntries = KZSubstitutionValues::kMaxNames;
    // Written after the figure list; never change it.
    static constexpr uint16_t kVersion = 1;

    KZVariableSubstitutions() = default;

    // Stores the entry at the index count; nothing once five exist.
    void Add(const QString &name, double value);
    // Every entry of exactly that name gets the flag; a true flag also marks the table in use.
    void SetEnabled(const QString &name, bool enabled);
    // The flag of the first entry of that name; false for a name not listed.
    bool IsEnabled(const QString &name) const;
    // Every enabled flag below the count, and the in-use flag.
    void ClearEnabled();

    int GetCount() const { return m_count; }
    // Name i, or the empty text when i is not below the count.
    QString GetName(int i) const;
    bool IsInUse() const { return m_inUse; }
    void ClearInUse() { m_inUse = false; }
    bool IsDrawn() const { return m_drawn; }
    void SetDrawn(bool drawn) { m_drawn = drawn; }

    // The names in use and their values, as maths-text evaluation reads them.
    KZSubstitutionValues GetValues() const;
    // Value i, or 0 when i is not below the count.
    double GetValue(int i) const;
    // Nothing for an index not below the count.
    void SetValue(int i, double value);

    // The request of the constant controls that the graphs take up at their next drawing;
    // none of it is stored.
    enum RequestMode : int { kSetValue = 0, kAnimate = 1, kFamily = 2 };
    struct Request
    {
        int mode = kSetValue;
        int index = kMaxEntries; // the count means none
        QString from, to, step;
        QString current; // the animated value as text
        bool reverse = false;
        int direction = 0; // 0 forward, 1 back
    };
    Request request;
    // Set by every request and animation step; graphs apply constants only while it is set,
    // and the document clears it after each drawing pass.
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }

    // WORD version, INT count, BYTE in use, BYTE drawn, then all five entries whatever the
    // count: TEXT name, DOUBLE value, BYTE enabled. A stored version below 1 reads nothing
    // more and keeps the table as it is; a count outside 0-5 is an archive error.
    void Serialize(KZArchive &ar) override;

private:
    int m_count = 0;
    bool m_inUse = false; // some entry was enabled since the flags were last cleared
    bool m_drawn = false; // cleared after every drawing pass of the document
    bool m_changed = false;
    std::array<QString, kMaxEntries> m_names;
    std::array<double, kMaxEntries> m_values{};
    std::array<bool, kMaxEntries> m_enabled{};
};
