#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// One line of the downloaded versions list: "VER;product;name;major;minor;download[;what's new]".
// Each line stands alone: a line that is not a whole record is skipped, never completed from
// the line before.
struct KZVersionRecord
{
    QString tag;
    int productId = 0;
    QString name;
    int major = 0;
    int minor = 0;
    QString downloadAddress;
    QString whatsNewAddress;

    // Empty fields do not count, so ";;" separates like ";". Ids and versions are decimal
    // 0-65535; anything else in them, a tag other than "VER", or fewer than six or more than
    // seven fields makes the line no record.
    static std::optional<KZVersionRecord> Parse(const QString &line);
    // Every record of the list, in order; a byte-order mark is honoured.
    static std::vector<KZVersionRecord> ParseList(const QByteArray &bytes);
};
