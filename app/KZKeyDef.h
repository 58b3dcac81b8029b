#pragma once

#include "platform/KZDC.h"

#include <QString>

// The four colours of a key's face.
struct KZKeyColours
{
    KZColorRef face = 0;
    KZColorRef lit = 0;
    KZColorRef darkEdge = 0;
    KZColorRef shadow = 0;
};

// One key of the on-screen keyboard. A text key types its text; a key without text acts on its
// code: "$" and an upper-case name for a special key, or one character 0x70-0x7F for a function
// key. For a text key the code is what the face shows at the top left (the shifted character),
// the upper-case letter of a letter key, or a copy of the text.
struct KZKeyDef
{
    QString text;
    QString code;
    QString label; // face text of a special key, or the centred face of a same-text key
    KZRect rect;   // layout units, already moved one unit right and down for the margin
    bool pressed = false;
    bool symbolFont = false; // the face is drawn in the Symbol face's own encoding
    KZKeyColours colours;
    int targetLayout = 0; // the layout a layout key builds
    bool largeText = false;
};
