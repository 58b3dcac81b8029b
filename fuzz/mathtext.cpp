// Reads any text as typed mathematics: typeset, measured and drawn into a small image with
// the main option set, as a maths string read for its value, and turned into a function's
// text. The rest after the first byte, up to 512 characters, is the text; the first byte
// chooses the font size and the alignment. A crash, a hang or a leak is a failure.
#include "fuzz/FuzzSupport.h"
#include "platform/KZLocale.h"
#include "typeset/KZMathStrDisplay.h"
#include "typeset/KZSEquation.h"
#include "typeset/KZSOptions.h"
#include "typeset/TypesetRegistration.h"

#include <QImage>

namespace {

constexpr qsizetype kMaxCharacters = 512;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StartOffscreenApplication("fuzz_mathtext");
    RegisterCoreClasses();
    RegisterTypesetClasses();
    RegisterTypesetServices();
    RegisterTypesetStrings();
    KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1))
            .left(kMaxCharacters);
    static KZSOptions options(0);
    KZLogFont font = options.Font.GetValue();
    font.size = 100 + (data[0] & 0x1f) * 40;
    options.Font.SetValue(font);

    QImage image(200, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    KZDC dc(&image);
    MapImageUpright(dc, image, 50);
    static const unsigned kAlign[] = {TA_LEFT | TA_TOP, TA_CENTER | TA_BASELINE,
                                      TA_RIGHT | TA_BOTTOM, TA_LEFT | TA_BASELINE};
    dc.SetTextAlign(kAlign[(data[0] >> 5) & 3]);
    KZSEquation equation;
    equation.SetText(text, options);
    equation.Measure(dc, options);
    equation.Draw(dc, 2000, 3000, options);
    equation.ToFunctionText(data[0] & 0x80);

    ClassifyMathStr(text);
    MathStrToValue(text);
    double value = 0;
    ReadMathStrNumber(text, nullptr, value);
    return 0;
}
