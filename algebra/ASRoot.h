#pragma once

#include <QString>

class ASExecArray;

// The root of the algebra's objects, as token programs see them. Programs only refer to these
// objects: every one belongs to the algebra object pool, which the function engine empties
// before each definition.
class ASRoot
{
public:
    virtual ~ASRoot() = default;

    // The object's text; "ASRoot" for the base.
    virtual QString GetName() const;
    // Refreshes the cached text from GetName.
    virtual void UpdateText();
    // Appends the object as tokens to a program; the base writes nothing.
    virtual void ToTokens(ASExecArray &program) const;
    // A copy of the object, made and owned by the object pool.
    virtual ASRoot *Clone() const = 0;
    // Whether the object is a monomial term equal to zero; only terms can be.
    virtual bool IsZero() const { return false; }

    int kind = 0;
    QString text;
};
