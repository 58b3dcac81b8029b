/*
 * Gives graph tests the archived bytes of records and a graph ready to calculate. Store, Load and
 * Bytes all go through the same archive class, so a record's output can be compared with fields
 * written by hand, and PreviousGeneration puts an older layout together for reading. GraphFixture
 * registers the layers, fixes locale and text measure, and lays a plane out on an image.
 */
#pragma once

#include "algebra/AlgebraRegistration.h"
#include "algebra/KZFunctionText.h"
#include "axes/KZPlane2.h"
#include "core/CoreRegistration.h"
#include "graph/GraphRegistration.h"
#include "graph/KZGraphData3.h"
#include "core/KZLogFont.h"
#include "platform/KZArchive.h"
#include "platform/KZLocale.h"
#include "tests/typeset/FixedTextMeasure.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>

namespace graphtest {

// One Serialize serves both directions: an archive built empty collects the record's bytes, one
// built on bytes fills the record. Hence the record is not const.
template <class Record> QByteArray Store(Record &record)
{
    KZArchive ar;
    record.Serialize(ar);
    return ar.TakeBytes();
}

// Reads the bytes into the record; the bytes left unread.
template <class Record> qint64 Load(Record &record, const QByteArray &bytes)
{
    KZArchive ar(QByteArrayView{bytes});
    record.Serialize(ar);
    // Zero means the record took in everything it was given.
    return ar.BytesRemaining();
}

// The archive's bytes of the fields, written the way records write them.
template <class... Fields> QByteArray Bytes(const Fields &...fields)
{
    // The fold writes the fields in argument order, and each argument's type picks the operator,
    // so integers need their exact width.
    KZArchive ar;
    (ar << ... << fields);
    return ar.TakeBytes();
}

inline void WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // If the file can't be opened, nothing is written and nothing is reported.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// The previous generation's layout, built by hand.
inline QByteArray PreviousGeneration(uint16_t version, const QByteArray &functions)
{
    // Order and width of the writes are the layout itself, which is why the integers carry casts.
    KZArchive ar;
    ar << version;
    for (int i = 0; i < 8; ++i)
        ar << 0.0;
    for (const char *text : {"5", "6", "-5", "-6", "1", "2", "0.5", "0.25"})
        ar << QString::fromLatin1(text);
    ar << int32_t(99) << QStringLiteral("t") << QStringLiteral("v");
    for (uint32_t word : {1u, 0x101u, 0u, 1u, 1u, 0u, 1u, 0u, 7u, 0x100u, 7u})
        ar << word;
    KZLogFont font;
    font.size = 500;
    font.Serialize(ar);
    font.Serialize(ar);
    font.Serialize(ar);
    ar.Write(QByteArray(32, '\0').constData(), 32);
    ar << QStringLiteral("-2") << QStringLiteral("3") << int32_t(7) << int32_t(-1) << int32_t(1)
       << QStringLiteral("label");
    ar << QStringLiteral("d/dx") << int32_t(0) << int32_t(2) << QStringLiteral("y=1");
    ar << int32_t(0);
    // The functions' bytes go in raw, with no length added here.
    ar.Write(functions.constData(), functions.size());
    for (int32_t value : {0x0000FF, 0x00FF00, 0xFF0000, 0x123456, 32802, 32806, 32811, 1})
        ar << value;
    for (int32_t value : {0x111111, 0x222222, 32807, 32800})
        ar << value;
    ar << uint8_t(1) << uint8_t(0);
    // Version 1 ends after two bytes, version 2 and later after three.
    if (version >= 2)
        ar << uint8_t(0);
    return ar.TakeBytes();
}

// A fixed locale (country code, decimal separator) for the test's life.
class ScopedLocale
{
public:
    explicit ScopedLocale(int countryCode = 44, QChar decimal = QLatin1Char('.'))
    {
        // Set through a static call, so it reaches code outside this object until the destructor
        // resets it.
        KZLocale::SetForTesting(KZLocale(decimal, true, countryCode));
    }
    ~ScopedLocale() { KZLocale::ResetForTesting(); }
};

// The graph's layers registered, an English locale, and a graph laid out on a plane from -10
// to 10 both ways in a 150 x 100 mm rectangle of an image.
class GraphFixture
{
public:
    explicit GraphFixture(int countryCode = 44, QChar decimal = QLatin1Char('.'))
        : locale(countryCode, decimal), image(600, 400, QImage::Format_RGB32), dc(&image)
    {
        RegisterCoreClasses();
        RegisterAlgebraClasses();
        RegisterAlgebraStrings();
        RegisterGraphClasses();
        RegisterGraphStrings();
        // Reset here and in the destructor, so options changed by one test don't reach the next.
        ResetFunctionTextOptionsForTesting();
        image.fill(Qt::white);
        // 15000 by 10000 units fall on 600 by 400 pixels, 25 units to the pixel, with y pointing
        // up: y = 10000 is pixel row 0 and (7500, 5000) is pixel (300, 200).
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowOrg(0, 10000);
        dc.SetWindowExt(15000, -10000);
        dc.SetViewportExt(600, 400);
        graph.ApplyOptions(&plane, nullptr);
        KZOptionAxes2 &axes = graph.Options.Axes;
        axes.xMinShowS.SetValue(QStringLiteral("-10"));
        axes.xMaxShowS.SetValue(QStringLiteral("10"));
        axes.yMinShowS.SetValue(QStringLiteral("-10"));
        axes.yMaxShowS.SetValue(QStringLiteral("10"));
        axes.AngleSystem.SetValue(KZAS_RADIANS);
        // Comes after the limits are set, as the axes options are passed in here.
        plane.Layout(0, 10000, 15000, 0, 0, 0, 0, 0, axes, &dc);
    }
    ~GraphFixture() { ResetFunctionTextOptionsForTesting(); }

    // User function i defined as the text.
    KZFunction3 &Define(int i, const QString &definition)
    {
        KZFunction3 &function = graph.Functions[size_t(i)];
        // The text goes in first, since Define takes no argument.
        function.data.definitionText = definition;
        function.Define();
        return function;
    }

    // Built in this order and destroyed in reverse: the locale is set before the members below
    // exist, and the image outlives the device context drawing on it.
    ScopedLocale locale;
    kztest::ScopedFixedTextMeasure measure;
    QImage image;
    KZDC dc;
    KZPlane2 plane;
    KZGraphData3 graph;
};

} // namespace graphtest
