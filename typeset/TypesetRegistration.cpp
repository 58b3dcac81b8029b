/*
 * Connects the typesetting layer to the program's shared registries for classes, services, texts
 * and preferences, through one independent function for each.
 */
#include "typeset/TypesetRegistration.h"

#include "platform/KZString.h"
#include "typeset/KZEquationList.h"
#include "typeset/KZSMathLineTypesetter.h"
#include "typeset/KZSMathStrArithmetic.h"
#include "typeset/KZSOptions.h"
#include "typeset/TypesetStrings.h"

namespace {

const KZStringEntry kTypesetStrings[] = {
    {kzIDS_EQUATION_PREFERENCES, "Equation Preferences"},
};

} // namespace

void RegisterTypesetClasses()
{
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZEquationList));
}

void RegisterTypesetServices()
{
    // Static because only the address is handed over, so the object has to outlive this call.
    static const KZSMathStrArithmetic arithmetic;
    KZMathStrArithmetic::SetInstance(&arithmetic);
    static const KZSMathLineTypesetter mathLines;
    KZMathLineTypesetter::SetInstance(&mathLines);
}

void RegisterTypesetStrings()
{
    KZStringTable::Add(kTypesetStrings);
}

void RegisterTypesetPreferences(KZPreferenceStore &store)
{
    // Needed only while the keys are being defined, so a local option set is enough.
    const KZSOptions defaults(0);
    defaults.DefinePreferences(store, QString::fromLatin1(kzMainEquationSection));
}
