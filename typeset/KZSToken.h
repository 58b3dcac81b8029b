#pragma once

#include "typeset/KZSMetrics.h"
#include "typeset/KZSTokenKind.h"
#include "typeset/KZSTokenRow.h"

#include <QString>

// One node of the typeset tree: plain data, made and deleted only by the token factory.
struct KZSToken
{
    void Set(int newKind, const QString &newText, const QString &newAltText, int newMark);
    void SetText(const QString &newText);
    QString GetText() const { return text; }

    KZSTokenRow firstRow;  // exponent, argument, numerator, radicand, contents, by kind
    KZSTokenRow secondRow; // denominator, root index, further entries, by kind
    int mark = 0;          // 4 on a bracket group drawn with a bar over it
    KZSMetrics metrics;
    int kind = TK_ERROR;
    QString text;    // what is drawn: character, word, number, symbol code or bracket pair
    QString altText; // the text as typed when text came from a keyword table
    int fractionLevel = 0;
    double powerLevel = 0.0;
    bool needsMeasuring = true;

private:
    friend class KZSTokenFactory;
    explicit KZSToken(int tokenKind) : kind(tokenKind) {}
};
