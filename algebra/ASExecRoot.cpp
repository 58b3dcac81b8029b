/*
 * Hands both the text and the token form to the held program.
 */
#include "algebra/ASExecRoot.h"

QString ASExecRoot::GetName() const
{
    return m_program.GetText();
}

void ASExecRoot::ToTokens(ASExecArray &program) const
{
    m_program.AppendTo(program);
}
