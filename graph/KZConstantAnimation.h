#pragma once

class KZVariableSubstitutions;

// One tick of the running animation of a graph constant: the current text moves one step
// (exact maths-text arithmetic), wrapping to From or, with Reverse, turning at To and back at
// From; the animated constant takes its value and the table is marked changed. A request that
// is not an animation, names no constant, or whose step or bounds do not read (or whose step
// is 0) changes nothing and answers false.
bool AdvanceConstantAnimation(KZVariableSubstitutions &substitutions);
