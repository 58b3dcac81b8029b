/*
 * Checks that the registered math line typesetter measures a line exactly as a KZSEquation parsed
 * with preset 3 does, and that it draws visible ink. The fixture supplies a white image to draw on
 * and, when done, resets both the typesetter and the locale, which are shared state.
 */
#include "typeset/KZSMathLineTypesetter.h"
#include "typeset/KZSEquation.h"
#include "typeset/TypesetRegistration.h"

#include "core/KZLogFont.h"
#include "platform/KZDC.h"
#include "platform/KZLocale.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

class MathLineTest : public ::testing::Test
{
protected:
    MathLineTest() : m_image(400, 200, QImage::Format_RGB32), m_dc(&m_image)
    {
        KZLocale::SetForTesting(KZLocale(QLatin1Char('.'), true, 44));
        m_image.fill(Qt::white);
        m_dc.SetMapMode(MM_HIMETRIC);
        m_dc.SetBkMode(TRANSPARENT);
        m_font.size = 500;
    }
    ~MathLineTest() override
    {
        KZMathLineTypesetter::ResetForTesting();
        KZLocale::ResetForTesting();
    }

    // Must stay declared before m_dc, which is constructed on it and destroyed first.
    QImage m_image;
    KZDC m_dc;
    KZLogFont m_font;
};

TEST_F(MathLineTest, TipLinesAreTypesetAsFunctionTexts)
{
    RegisterTypesetServices();
    const KZMathLineTypesetter &typesetter = KZMathLineTypesetter::Instance();
    ASSERT_NE(dynamic_cast<const KZSMathLineTypesetter *>(&typesetter), nullptr);

    const QString text = QStringLiteral("y=x^2/3");
    KZSOptions options(3);
    options.Font.SetValue(m_font);
    KZSEquation equation;
    equation.SetText(text, options);
    const KZSMetrics expected = equation.Measure(m_dc, options);
    EXPECT_EQ(typesetter.Measure(m_dc, m_font, text), QSize(expected.width, expected.height));

    // Another size lays the text out again.
    KZLogFont larger = m_font;
    larger.size = 1000;
    EXPECT_GT(typesetter.Measure(m_dc, larger, text).height(), expected.height);

    m_dc.SetTextAlign(TA_LEFT | TA_TOP);
    // In this map mode y grows upwards, so a negative y lies below the top edge, inside the image.
    typesetter.Draw(m_dc, 200, -200, m_font, text);
    bool inked = false;
    for (int y = 0; y < m_image.height() && !inked; ++y)
        for (int x = 0; x < m_image.width() && !inked; ++x)
            inked = qGray(m_image.pixel(x, y)) < 128;
    EXPECT_TRUE(inked);
    // Drawing must leave the caller's text alignment as it was.
    EXPECT_EQ(m_dc.GetTextAlign(), TA_LEFT | TA_TOP);
}

} // namespace
