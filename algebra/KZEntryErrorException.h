#pragma once

#include <QString>

// The engine's own exceptions, thrown and caught by value. The definition code turns the
// entry errors into messages; a definition never ends in one.
class KZExceptionBase
{
};

// An error in entered text or a failed step of the algebra: code is -1 or the character
// position of an entry error.
class KZEntryErrorException : public KZExceptionBase
{
public:
    explicit KZEntryErrorException(int code = -1, const QString &text = QString())
        : code(code), text(text)
    {
    }

    int code;
    QString text;
};

// A word of entered text that is no keyword; the text is a blank and the upper-cased word.
class KZUnrecognisedException : public KZEntryErrorException
{
public:
    using KZEntryErrorException::KZEntryErrorException;
};

// A relation token that has no mirror image (an equality, or no relation at all).
class ASUnclassifiedException : public KZEntryErrorException
{
public:
    using KZEntryErrorException::KZEntryErrorException;
};

// A precondition of the algebra failed: an expression that is not a sum of monomial terms, or
// a coefficient that no 32-bit fraction holds.
class ASRequireFailureException : public KZEntryErrorException
{
public:
    using KZEntryErrorException::KZEntryErrorException;
};

// A relation to be loaded holds no relation token.
class ASNoRelationException : public KZEntryErrorException
{
public:
    using KZEntryErrorException::KZEntryErrorException;
};
