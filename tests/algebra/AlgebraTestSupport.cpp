/*
 * Prints token programs for comparison and gives tests a fixed plane and locale to run under.
 */
#include "AlgebraTestSupport.h"

#include "algebra/AlgebraRegistration.h"
#include "algebra/KZFunctionText.h"

#include <QStringList>

namespace algebratest {

// Walks the program as it stands, without the AppendTo expansion of astest::Codes, so an object
// token shows as its own code.
QString Dump(const ASExecArray &program)
{
    QStringList parts;
    for (const ASExec &token : program) {
        QString part = QString::number(token.opcode);
        if (token.opcode == 12)
            part += QLatin1Char('(') + QString::number(token.number) + QLatin1Char(')');
        parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

double TestPlane::GetAngleFactor() const
{
    switch (m_angleSystem) {
    case KZAS_DEGREES:
        return kDegreesPerRadian;
    case KZAS_GRADS:
        return kGradsPerRadian;
    default:
        return 1.0;
    }
}

ScopedLocale::ScopedLocale(QChar decimalSeparator)
{
    RegisterAlgebraStrings();
    KZLocale::SetForTesting(KZLocale(decimalSeparator, true, 44));
    ResetFunctionTextOptionsForTesting();
}

ScopedLocale::~ScopedLocale()
{
    // Resets instead of restoring an earlier locale, so scopes have to follow one another and not
    // nest.
    KZLocale::ResetForTesting();
    ResetFunctionTextOptionsForTesting();
}

} // namespace algebratest
