/*
 * Turns typed text into integers and decimal numbers and reports what it refuses. The two text
 * readers cut blanks and one leading plus, check the form and convert with std::from_chars, which
 * pays no heed to the locale. The box versions build on them, add a range check where limits are
 * given, and send failures through one helper that shows the message and returns the user to the
 * box. A value is assigned just after the last check, so a refusal leaves the caller's number as
 * it was.
 */
#include "core/KZValidation.h"

#include "platform/KZMessageBox.h"

#include <QLineEdit>

#include <charconv>
#include <cmath>
#include <string>

namespace {

QString NumberText(double value)
{
    // Fifteen significant digits keep binary noise out of the message: a limit of 0.1 reads "0.1",
    // not "0.1000000000000000055".
    return QString::number(value, 'g', 15);
}

// The ASCII text with blanks cut, or empty when it holds anything else.
std::string Ascii(const QString &text)
{
    const QString t = text.trimmed();
    std::string result;
    result.reserve(size_t(t.size()));
    for (QChar c : t) {
        // One character beyond ASCII empties the whole result, which both readers refuse. Skipping
        // it instead would turn the text into a different number.
        if (c.unicode() >= 128)
            return std::string();
        result.push_back(char(c.unicode()));
    }
    return result;
}

// The constant false lets a caller show the refusal and fail in one return statement. Selecting
// the whole text means the next keystroke replaces it.
bool Refuse(QLineEdit *box, const QString &message)
{
    KZMessageBox::Show(message, QString(), kzMB_OK | kzMB_ICONWARNING);
    box->setFocus();
    box->selectAll();
    return false;
}

} // namespace

QString EnterIntegerMessage()
{
    return QStringLiteral("Enter an integer.");
}

QString EnterNumberMessage()
{
    return QStringLiteral("Enter a number.");
}

QString EnterIntegerBetweenMessage(int minimum, int maximum)
{
    return QStringLiteral("Enter an integer between %1 and %2.").arg(minimum).arg(maximum);
}

QString EnterNumberBetweenMessage(double minimum, double maximum)
{
    return QStringLiteral("Enter a number between %1 and %2.")
        .arg(NumberText(minimum), NumberText(maximum));
}

bool ReadIntText(const QString &text, int &value)
{
    std::string s = Ascii(text);
    // std::from_chars takes a leading minus but no plus, so a plus has to go first.
    if (!s.empty() && s.front() == '+')
        s.erase(0, 1);
    if (s.empty() || s.front() == '+')
        return false;
    int result = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), result);
    // Conversion stops at the first character it can't use: "12a" gives 12 with end at the "a", so
    // comparing end refuses it. A number too large for int comes back as an error.
    if (error != std::errc() || end != s.data() + s.size())
        return false;
    value = result;
    return true;
}

bool ReadNumberText(const QString &text, double &value)
{
    std::string s = Ascii(text);
    if (!s.empty() && s.front() == '+')
        s.erase(0, 1);
    // Digits, at most one point, an optional exponent: no "inf", "nan" or hexadecimal forms.
    size_t i = (!s.empty() && s.front() == '-') ? 1 : 0;
    size_t digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' && !point)
            point = true;
        else
            break;
    }
    // Digits on either side of the point are enough, so "5." and ".5" go on, while "." and "-"
    // stop here.
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        const size_t exponentStart = j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9')
            ++j;
        // An exponent needs a digit of its own: "1e" and "1e+" are refused.
        if (j == exponentStart)
            return false;
        i = j;
    }
    if (i != s.size())
        return false;
    double result = 0.0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), result);
    if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(result))
        return false;
    value = result;
    return true;
}

bool ExchangeInt(QLineEdit *box, int &value)
{
    if (!ReadIntText(box->text(), value))
        return Refuse(box, EnterIntegerMessage());
    return true;
}

bool ExchangeInt(QLineEdit *box, int &value, int minimum, int maximum)
{
    // A local takes the number first, so one outside the limits never reaches value. Both limits
    // are themselves allowed.
    int read = 0;
    if (!ReadIntText(box->text(), read))
        return Refuse(box, EnterIntegerMessage());
    if (read < minimum || read > maximum)
        return Refuse(box, EnterIntegerBetweenMessage(minimum, maximum));
    value = read;
    return true;
}

bool ExchangeDouble(QLineEdit *box, double &value)
{
    if (!ReadNumberText(box->text(), value))
        return Refuse(box, EnterNumberMessage());
    return true;
}

bool ExchangeDouble(QLineEdit *box, double &value, double minimum, double maximum)
{
    double read = 0.0;
    if (!ReadNumberText(box->text(), read))
        return Refuse(box, EnterNumberMessage());
    if (read < minimum || read > maximum)
        return Refuse(box, EnterNumberBetweenMessage(minimum, maximum));
    value = read;
    return true;
}
