#pragma once

class KZArchive;

// A mark drawn on one edge of a rectangle or polygon.
struct KZEditDataSideMark
{
    // INT kind, INT size, BYTE reverse.
    void Serialize(KZArchive &ar);

    bool operator==(const KZEditDataSideMark &) const = default;

    int kind = 0;
    int size = 0;
    bool reverse = false; // drawn against the edge's direction
};
