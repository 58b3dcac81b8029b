#pragma once

class KZDC;
class KZSOptions;
struct KZSToken;

// The font, pen and brush a token is measured and drawn with: the font by the token's kind,
// fraction level and power level, the pen and brush in the main font's colour. Selected into
// the context, with the token's text metrics read; released puts the previous ones back.
void SetTokenStyle(KZSToken &token, KZDC &dc, const KZSOptions &options);
// The same without reading the metrics again: drawing keeps those the token was measured with.
void SelectTokenStyle(KZSToken &token, KZDC &dc, const KZSOptions &options);
void ReleaseTokenStyle(KZSToken &token, KZDC &dc);

// The main font's size at a fraction level and a power level, at least 1 however deep.
int ScaledFontSize(int size, int fractionLevel, double powerLevel, const KZSOptions &options);
