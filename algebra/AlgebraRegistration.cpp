/*
 * Fills two tables through static calls, one with run-time classes and one with message texts.
 * Neither function calls the other, so a program has to call each one whose table it relies on.
 */
#include "algebra/AlgebraRegistration.h"

#include "algebra/AlgebraStrings.h"
#include "algebra/KZFunction3.h"
#include "algebra/KZFunctionConstantRange.h"
#include "algebra/KZFunctionData3.h"
#include "algebra/KZOptionFunction3.h"
#include "platform/KZString.h"

namespace {

// Pairs every id of AlgebraStrings.h with its text. Nothing ties the two lists together at compile
// time, so an id added there needs a row here.
const KZStringEntry kAlgebraStrings[] = {
    {kzIDS_DIVISION_BY_ZERO, "Function undefined - Division by 0"},
    {kzIDS_INPUT_ERROR, "Input Error"},
    {kzIDS_MORE_THAN_ONE_PLUS_MINUS, "More than one +- in equation"},
    {kzIDS_REARRANGE_POLAR, "Please rearrange equation to r = or th ="},
    {kzIDS_NO_RELATION, "Implicit equation does not contain a relationship (=,<,>,<= or >=)"},
    {kzIDS_MULTIPLE_RELATIONS, "Implicit equation has multiple relationships (=,<,>,<= or >=)"},
    {kzIDS_INVALID_VARIABLES, "Invalid combination of variables"},
    {kzIDS_CANNOT_INTERPRET, "Cannot interpret equation"},
    {kzIDS_INVALID_DOMAIN, "Not a valid domain"},
    {kzIDS_TOO_MANY_DOMAINS, "Too many domains"},
};

} // namespace

void RegisterAlgebraClasses()
{
    // The single constant range and the collection of ranges are separate classes, so each has its
    // own entry.
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZFunction3));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZFunctionData3));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZFunctionConstantRange));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZFunctionConstantRanges));
    KZRuntimeClass::Register(KZ_RUNTIME_CLASS(KZOptionFunction3));
}

void RegisterAlgebraStrings()
{
    KZStringTable::Add(kAlgebraStrings);
}
