#pragma once

#include "core/KZBrush.h"
#include "core/KZFont.h"
#include "core/KZPen.h"
#include "platform/KZDC.h"
#include "typeset/KZSMetrics.h"
#include "typeset/KZSTokenKind.h"
#include "typeset/KZSTokenRow.h"

#include <QString>

#include <array>

class KZSOptions;

// Rows and columns a matrix lays out and draws; cells beyond them are left out.
constexpr int KZS_MATRIX_MAX = 20;

// One node of the typeset tree: plain data, made and deleted only by the token factory.
struct KZSToken
{
    void Set(int newKind, const QString &newText, const QString &newAltText, int newMark);
    void SetText(const QString &newText);
    QString GetText() const { return text; }

    // The token's box, measured once after each change (KZSLayout.cpp). x is the token's
    // position within its row, which tabs and spaced symbols read.
    KZSMetrics Measure(KZDC &dc, int x, const KZSOptions &options, KZSTokenFactory &factory);
    // Draws the token with its row's bottom at y (KZSDraw.cpp). The options are not const
    // because "{,#" groups left-align the matrices inside them while they are drawn.
    KZSMetrics Draw(KZDC &dc, int x, int y, bool firstInRow, KZSOptions &options,
                    KZSTokenFactory &factory);

    KZSTokenRow firstRow;  // exponent, argument, numerator, radicand, contents, by kind
    KZSTokenRow secondRow; // denominator, root index, further entries, by kind
    int mark = 0;          // 4 on a bracket group drawn with a bar over it
    KZSMetrics metrics;
    // Set by measuring: the glyph size of an integral sign, the height of a fraction bar above
    // the box bottom, the width of a TK_DELTA token.
    int auxSize = 0;
    int kind = TK_ERROR;
    QString text;    // what is drawn: character, word, number, symbol code or bracket pair
    QString altText; // the text as typed when text came from a keyword table
    int fractionLevel = 0;
    double powerLevel = 0.0;
    // Chosen and selected for measuring and drawing, and put back after each.
    KZFont font;
    KZPen pen;
    KZBrush brush;
    KZTextMetrics textMetrics;
    bool needsMeasuring = true;
    // Of a matrix: row bottoms, column widths and column left edges.
    std::array<int, KZS_MATRIX_MAX> matrixRowOffsets{};
    std::array<int, KZS_MATRIX_MAX> matrixColumnWidths{};
    std::array<int, KZS_MATRIX_MAX> matrixColumnOffsets{};

private:
    friend class KZSTokenFactory;
    explicit KZSToken(int tokenKind) : kind(tokenKind) {}
};
