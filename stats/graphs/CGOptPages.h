#pragma once

#include <QFont>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class KZColourButton;
class KZLineType2;
class KZLogFont;
class KZStatData;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

// A page of the graph options sheet. Its initialisation runs when its tab is first shown,
// and its OK handler only for a page that was initialised: a page never opened has no values.
class CGOptPage : public QWidget
{
    Q_OBJECT

public:
    QString Caption() const { return m_caption; }
    bool WasShown() const { return m_shown; }
    // False, with the refusal shown and the focus on the field, while a typed value is
    // refused; only asked of pages that were shown.
    virtual bool Validate() { return true; }
    void OnPageOK()
    {
        if (m_shown)
            ApplyPage();
    }

protected:
    explicit CGOptPage(const QString &caption) : m_caption(caption) {}
    virtual void InitPage() {}
    virtual void ApplyPage() {}
    void showEvent(QShowEvent *event) override;

private:
    QString m_caption;
    bool m_shown = false;
};

// Title, fill style, the label column and the four axis notes.
class CGOptGeneral : public CGOptPage
{
    Q_OBJECT

public:
    explicit CGOptGeneral(KZStatData &data);
    void LoadFromData(KZStatData &data);
    void StoreToData(KZStatData &data);

protected:
    void InitPage() override;

private:
    KZStatData &m_data;
    QLineEdit *m_title;
    QButtonGroup *m_artType;
    QComboBox *m_labelColumn;
    std::array<QLineEdit *, 4> m_notes; // x end, y end, x middle, y middle
};

// The ten series columns and their colours.
class CGOptDataCol : public CGOptPage
{
    Q_OBJECT

public:
    explicit CGOptDataCol(KZStatData &data);
    // The column index typed or chosen for each series (valid once shown).
    int SeriesColumn(int series) const;

protected:
    void InitPage() override;
    void ApplyPage() override;

private:
    KZStatData &m_data;
    std::array<QComboBox *, 10> m_columns;
    std::array<KZColourButton *, 10> m_colours;
};

// The four grid pens and whether the grid shows.
class CGOptGrid : public CGOptPage
{
    Q_OBJECT

public:
    explicit CGOptGrid(KZStatData &data);

protected:
    void InitPage() override { LoadPens(); }
    void ApplyPage() override { StorePens(); }

private:
    struct PenControls
    {
        KZLineType2 *style;
        QComboBox *weight;
        KZColourButton *colour;
    };
    void LoadPens();
    void StorePens();

    KZStatData &m_data;
    std::array<PenControls, 4> m_pens; // x major, x minor, y major, y minor
    QCheckBox *m_showGrid;
};

// Six fonts, each written into the data set as soon as its font dialog ends with OK.
class CGOptFonts : public CGOptPage
{
    Q_OBJECT

public:
    using Chooser = std::function<std::optional<QFont>(const QFont &current, QWidget *parent)>;

    explicit CGOptFonts(KZStatData &data);
    // Tests answer the font dialog; a null chooser restores the real one.
    static void SetChooserForTesting(Chooser chooser);
    // The font as chosen: face and style, the size in hundredths of a millimetre, its colour kept.
    static void TakeChosenFont(KZLogFont &font, const QFont &chosen);

private:
    void ChooseFont(int which);

    KZStatData &m_data;
};

// The axes' limits and steps with their Auto boxes, broken and logarithmic scales.
class CGOptScales : public CGOptPage
{
    Q_OBJECT

public:
    explicit CGOptScales(KZStatData &data);
    void LoadFromData(KZStatData &data);
    void StoreToData(KZStatData &data);

protected:
    void InitPage() override;

private:
    KZStatData &m_data;
    std::array<QLineEdit *, 8> m_edits;
    std::array<QCheckBox *, 8> m_autos;
    QCheckBox *m_allowBreaks;
    QButtonGroup *m_breakType;
    QCheckBox *m_xLog;
    QCheckBox *m_yLog;
};
