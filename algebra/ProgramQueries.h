#pragma once

class ASExecArray;

// Returned by the Find... queries when the program holds none of the codes.
inline constexpr int kNoPosition = 1000000;

// The first position of an inequality (> >= < <=), or kNoPosition; and how many there are.
int FindFirstInequality(const ASExecArray &program);
int CountInequalities(const ASExecArray &program);
// The same for the relations: "=", the inequalities and the not-equal sign.
int FindFirstRelation(const ASExecArray &program);
int CountRelations(const ASExecArray &program);
// The code of the only variable among x, y, 3, t and theta in the program; 0 when it holds
// none, -1 when more than one.
int FindDomainVariable(const ASExecArray &program);
// Exactly one of x and y occurs.
bool HasOneOfXY(const ASExecArray &program);
