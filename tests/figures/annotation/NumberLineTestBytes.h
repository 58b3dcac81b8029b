#pragma once

#include "tests/model/KZFigureTestBytes.h"

#include <tuple>
#include <vector>

namespace kztest {

// A number line's version-1 record after its common part: the sets' texts, colours and pen
// ids, the rest fixed.
inline void PreviousNumberLineRecord(RecordBytes &v1,
                                     const std::vector<std::tuple<const char *, int, int>> &sets)
{
    v1.Word(1).Double(1).Double(2);
    for (int i = 0; i < 34; ++i)
        v1.Byte(0xAA);
    v1.Text("10").Text("-10").Text("2").Text("0.25");
    v1.Int(7).Int(1).Int(0).Int(1).Int(7).Int(0);
    // Font image: 4 ignored bytes, the LOGFONT, colour, size.
    v1.Int(0).Int(-20).Int(0).Int(0).Int(0).Int(700);
    for (const uint8_t b : {1, 0, 0, 0, 0, 0, 0, 0})
        v1.Byte(b);
    QByteArray face(32, '\0');
    face.replace(0, 5, "Times");
    v1.Append(face).Int(0x0000FF).Int(423).Int(0);
    for (int i = 0; i < 10; ++i) {
        v1.Word(3);
        for (int d = 0; d < 8; ++d)
            v1.Double(d);
        const bool given = i < int(sets.size());
        v1.Text(given ? std::get<0>(sets[size_t(i)]) : "").Text("ignored");
        v1.Int(given ? std::get<1>(sets[size_t(i)]) : 0)
            .Int(given ? std::get<2>(sets[size_t(i)]) : 32801);
    }
    v1.Int(0x00FF00).Int(32802).Byte(0).Byte(0);
}

} // namespace kztest
