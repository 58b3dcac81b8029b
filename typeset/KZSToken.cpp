/*
 * Changes a token's content and flags it for measuring again; child rows stay, and SetText also
 * keeps kind, altText and mark.
 */
#include "typeset/KZSToken.h"

void KZSToken::Set(int newKind, const QString &newText, const QString &newAltText, int newMark)
{
    kind = newKind;
    text = newText;
    altText = newAltText;
    mark = newMark;
    needsMeasuring = true;
}

void KZSToken::SetText(const QString &newText)
{
    text = newText;
    needsMeasuring = true;
}
