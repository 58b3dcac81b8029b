#pragma once

#include "platform/KZDC.h"
#include "platform/KZObject.h"

#include <QString>

#include <array>

class KZArchive;

// Line styles of a tip. Stored in drawings (annotation texts): never renumber.
enum KZTipLineStyle : int {
    kzTipNoLine = -1,
    kzTipPlainLine = 0,
    kzTipMathLine = 1, // typeset maths
};

// One figure tip: the region of the view in which it applies, up to ten display lines with
// their styles, and the template with "$" variables from which the figure made the lines.
// Annotations keep their text in one too.
class KZTipInfo : public KZObject
{
    KZ_DECLARE_SERIAL(KZTipInfo)

public:
    static constexpr int kMaxLines = 10;

    KZTipInfo();

    // Class tag, version 1, rectangle, ten lines with their styles, line count, template, tag,
    // value, end marker. A record of another class tag, or of version 0 or below, leaves the
    // tip as it is; so does a record that fails part-way.
    void Serialize(KZArchive &ar) override;

    void SetRect(int left, int top, int right, int bottom);
    const KZRect &GetRect() const { return m_rect; }
    // The coordinates times the zoom, truncated.
    void ScaleRect(double zoom);

    // Appends the non-empty pieces between "\n" as lines while there is room; a piece that
    // starts with "#" is a maths line, stored without the "#".
    void SetText(const QString &text);
    // Stores a non-empty line while there is room.
    void AddLine(const QString &text, int style);
    // The empty text, and kzTipNoLine, for an index outside 0-9.
    QString GetLine(int index) const;
    int GetLineStyle(int index) const;
    int GetLineCount() const { return m_lineCount; }

    void SetTemplate(const QString &text) { m_template = text; }
    const QString &GetTemplate() const { return m_template; }
    // The figure's tip tag, handed back with every mouse message of the tip window.
    void SetTag(int tag) { m_tag = tag; }
    int GetTag() const { return m_tag; }
    void SetValue(double value) { m_value = value; }
    double GetValue() const { return m_value; }

private:
    KZRect m_rect{0, 0, 1, 1}; // logical units of the view
    std::array<QString, kMaxLines> m_lines;
    QString m_template;
    std::array<int, kMaxLines> m_styles;
    int m_lineCount = 0;
    int m_tag = 0;
    double m_value = 0.0;
};
