/*
 * Builds the widgets once in the constructor and then moves two gaps and one alignment choice
 * between them and an option set. Loading and writing must pair the same box with the same option,
 * or the column gap would come back as the row gap.
 */
#include "typeset/KZSMatrixPropPage.h"

#include "typeset/KZSOptions.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

KZSMatrixPropPage::KZSMatrixPropPage() : KZSPropPage(4, QStringLiteral("Matrix"))
{
    auto *page = new QVBoxLayout(this);

    // What the gaps mean: a between the columns, b between the rows.
    auto *picture = new QGridLayout;
    // The labels sit in a grid of three by three whose centre and lower middle cells stay empty,
    // so the dots around a run along the top row and those around b run down the left column.
    picture->addWidget(new QLabel(QStringLiteral("1")), 0, 0);
    picture->addWidget(new QLabel(QStringLiteral("...  a  ...")), 0, 1);
    picture->addWidget(new QLabel(QStringLiteral("2")), 0, 2);
    picture->addWidget(new QLabel(QStringLiteral(".  .  b  .")), 1, 0);
    picture->addWidget(new QLabel(QStringLiteral("3")), 2, 0);
    picture->addWidget(new QLabel(QStringLiteral("4")), 2, 2);
    page->addLayout(picture);

    auto *gaps = new QGridLayout;
    m_columnGap = AddNumberBox(1178);
    m_rowGap = AddNumberBox(1022);
    gaps->addWidget(new QLabel(QStringLiteral("Column Gap (a)")), 0, 0);
    gaps->addWidget(m_columnGap, 0, 1);
    gaps->addWidget(new QLabel(QStringLiteral("mm")), 0, 2);
    gaps->addWidget(new QLabel(QStringLiteral("Row Gap (b)")), 1, 0);
    gaps->addWidget(m_rowGap, 1, 1);
    gaps->addWidget(new QLabel(QStringLiteral("mm")), 1, 2);
    page->addLayout(gaps);

    auto *alignment = new QGroupBox(QStringLiteral("Cell Alignment"));
    auto *alignmentLayout = new QHBoxLayout(alignment);
    // Three buttons stand for the three values, 0 to 2, that MatrixAlign can take.
    m_align = AddRadioGroup(alignmentLayout, {{1081, QStringLiteral("Left")},
                                              {1024, QStringLiteral("Center")},
                                              {1025, QStringLiteral("Right")}});
    page->addWidget(alignment);

    auto *note = new QLabel(QStringLiteral("Equation options must be set to Detect Column "
                                           "Vectors (see Vectors page) to detect matrices."));
    note->setWordWrap(true);
    page->addWidget(note);
    // The stretch takes up the spare height, which keeps the controls together at the top.
    page->addStretch();
}

void KZSMatrixPropPage::LoadControls(KZSOptions &source)
{
    ShowMillimetres(m_columnGap, source.MatrixHorizontalSpacing);
    ShowMillimetres(m_rowGap, source.MatrixVerticalSpacing);
    ShowChoice(m_align, source.MatrixAlign);
}

void KZSMatrixPropPage::WriteControls(KZSOptions &target)
{
    WriteMillimetres(m_columnGap, target.MatrixHorizontalSpacing);
    WriteMillimetres(m_rowGap, target.MatrixVerticalSpacing);
    WriteChoice(m_align, target.MatrixAlign);
}
