/*
 * Answers simple questions about a compiled program by scanning the opcodes of its tokens. Nothing
 * is evaluated or changed, and each query makes its own pass or passes from the start. The
 * searches and counts share two templates that take the test as a parameter, so finding and
 * counting always agree on what matches.
 */
#include "algebra/ProgramQueries.h"

#include "algebra/ASExecArray.h"
#include "algebra/ASTokenCodes.h"

#include <algorithm>

namespace {

bool IsDomainRelation(int code)
{
    return IsRelationCode(code) || code == AS_NOT_EQUAL;
}

template <class Test> int FindFirst(const ASExecArray &program, Test test)
{
    for (int i = 0; i < program.count(); ++i) {
        if (test(program[i].opcode))
            return i;
    }
    return kNoPosition;
}

template <class Test> int CountOf(const ASExecArray &program, Test test)
{
    return static_cast<int>(std::count_if(program.begin(), program.end(),
                                          [&](const ASExec &token) { return test(token.opcode); }));
}

bool Holds(const ASExecArray &program, int code)
{
    return program.IndexOfOpcode(code) >= 0;
}

} // namespace

int FindFirstInequality(const ASExecArray &program)
{
    return FindFirst(program, IsInequalityCode);
}

int CountInequalities(const ASExecArray &program)
{
    return CountOf(program, IsInequalityCode);
}

int FindFirstRelation(const ASExecArray &program)
{
    return FindFirst(program, IsDomainRelation);
}

int CountRelations(const ASExecArray &program)
{
    return CountOf(program, IsDomainRelation);
}

int FindDomainVariable(const ASExecArray &program)
{
    // Zero stands for "none yet", so none of the five codes may be 0. Repeats count once: a
    // program with x twice gives AS_X, one with x and t gives -1.
    int found = 0;
    for (int code : {AS_X, AS_Y, AS_UNUSED, AS_T, AS_THETA}) {
        if (!Holds(program, code))
            continue;
        if (found != 0)
            return -1;
        found = code;
    }
    return found;
}

bool HasOneOfXY(const ASExecArray &program)
{
    return Holds(program, AS_X) != Holds(program, AS_Y);
}
