#pragma once

#include <QChar>

class QLocale;

// The user's number and measurement conventions, asked only where the system shows or reads
// numbers in the user's form. Files and preferences never use it: they are C-locale.
class KZLocale
{
public:
    KZLocale(QChar decimalSeparator, bool metric, int countryCode);

    QChar DecimalSeparator() const { return m_decimalSeparator; }
    // QLocale has no list separator: ";" where the decimal separator is "," and "," elsewhere.
    QChar ListSeparator() const;
    bool IsMetric() const { return m_metric; }
    // The telephone country code (1 the US, 44 the UK, 49 Germany); 0 when unknown.
    int CountryCode() const { return m_countryCode; }

    // Built from QLocale::system() on first use, unless a test has set one.
    static const KZLocale &Current();
    static void SetForTesting(const KZLocale &locale);
    static void ResetForTesting();

    // Separator, measurement system and country code of a Qt locale.
    static KZLocale FromQLocale(const QLocale &locale);

private:
    QChar m_decimalSeparator;
    bool m_metric;
    int m_countryCode;
};
