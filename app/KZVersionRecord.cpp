/*
 * Turns the bytes of a versions list into records. ParseList decodes the text, cuts it at line
 * feeds and gives each line to Parse, which splits it at semicolons and checks count, tag and
 * numbers before it fills a record. A bad line yields nothing and does not end the list.
 */
#include "app/KZVersionRecord.h"

#include <QStringConverter>
#include <QStringDecoder>
#include <QStringList>

namespace {

constexpr int kRequiredFields = 6;
constexpr int kMostFields = 7;
constexpr int kLargestNumber = 65535;
constexpr int kLongestNumber = 5;

std::optional<int> ParseId(const QString &text)
{
    // Five digits at most keep value at 99999 or below, so it cannot overflow before the range
    // check; "70000" gets that far and is then refused.
    if (text.isEmpty() || text.size() > kLongestNumber)
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    if (value > kLargestNumber)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<KZVersionRecord> KZVersionRecord::Parse(const QString &line)
{
    const QStringList fields = line.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (fields.size() < kRequiredFields || fields.size() > kMostFields)
        return std::nullopt;
    if (fields[0] != QLatin1String("VER"))
        return std::nullopt;
    const std::optional<int> product = ParseId(fields[1]);
    const std::optional<int> major = ParseId(fields[3]);
    const std::optional<int> minor = ParseId(fields[4]);
    if (!product || !major || !minor)
        return std::nullopt;
    KZVersionRecord record;
    record.tag = fields[0];
    record.productId = *product;
    record.name = fields[2];
    record.major = *major;
    record.minor = *minor;
    record.downloadAddress = fields[5];
    if (fields.size() == kMostFields)
        record.whatsNewAddress = fields[6];
    return record;
}

std::vector<KZVersionRecord> KZVersionRecord::ParseList(const QByteArray &bytes)
{
    // Without a byte-order mark encodingForData finds nothing and UTF-8 is used.
    QStringDecoder decoder(
        QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    QString text = decoder(bytes);
    // A mark left in the text would make the first tag differ from "VER" and lose that record.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    std::vector<KZVersionRecord> records;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (std::optional<KZVersionRecord> record = Parse(line))
            records.push_back(*record);
    }
    return records;
}
