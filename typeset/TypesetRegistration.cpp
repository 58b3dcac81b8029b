#include "typeset/TypesetRegistration.h"

#include "typeset/KZSMathStrArithmetic.h"
#include "typeset/KZSOptions.h"

void RegisterTypesetClasses() {}

void RegisterTypesetServices()
{
    static const KZSMathStrArithmetic arithmetic;
    KZMathStrArithmetic::SetInstance(&arithmetic);
}

void RegisterTypesetPreferences(KZPreferenceStore &store)
{
    const KZSOptions defaults(0);
    defaults.DefinePreferences(store, QString::fromLatin1(kzMainEquationSection));
}
