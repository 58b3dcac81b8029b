#pragma once

#include <QString>

class ASExecArray;

// Turns a short linear text ("y", "1", "2x^2") into an infix token program: keywords,
// single-letter variables, numbers, operators, brackets and relations, with the implicit
// multiplications written out and a leading or unary minus resolved.
class KZEntered
{
public:
    explicit KZEntered(const QString &text) : m_text(text) {}

    // The token code of one keyword, compared in upper case; throws KZUnrecognisedException
    // (code -1, a blank and the upper-cased word) for any other word.
    static int KeywordCode(const QString &word);
    // Replaces the program by the tokens of the text. An unknown word throws
    // KZUnrecognisedException with the position of the last character read before it; the
    // tokens before the word stay in the program.
    void Tokenize(ASExecArray &program) const;

private:
    QString m_text;
};
