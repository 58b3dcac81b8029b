#pragma once

#include <QString>

class ASExecArray;
class ASRoot;

// One token of a program: a token code, the value of a number token and, in an object token,
// the algebra object it stands for (owned by the object pool, never by the token). Copying a
// token shares its object; CopyFrom clones it.
class ASExec
{
public:
    ASExec() = default;
    ASExec(int opcode, double number, ASRoot *object)
        : opcode(opcode), number(number), object(object)
    {
    }

    // Code and number; an object token gets a clone of the source's object, others none.
    void CopyFrom(const ASExec &source);
    // An object token writes its object's tokens (nothing without an object); any other token
    // is appended as a copy.
    void AppendTo(ASExecArray &program) const;
    QString GetText() const;

    int opcode = -1;
    double number = 0.0;
    ASRoot *object = nullptr;
};
