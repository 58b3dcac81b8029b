/*
 * Lets the user set the orientation, legend and pictures of a pictogram. A picked figure passes
 * from the chooser to m_chosen, which owns it until CopyBack hands it to the options; m_pictures
 * holds the plain pointers for all slots, old and new. CopyIn starts a fresh round and destroys
 * choices that were never copied back.
 */
#include "stats/graphs/CGOptPictoGram.h"

#include "core/KZPreferenceStore.h"
#include "document/KZFigGallery.h"
#include "document/KZGalleryCollection.h"
#include "document/KZPropGallery.h"
#include "document/KZVariableSubstitutions.h"
#include "model/GADFactory.h"
#include "model/KZIdMap.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

KZFigGallery *BrowseGalleries(KZGalleryCollection &galleries)
{
    // The outcome is read from the collection's current figure, not from the dialog's return code;
    // no current figure means nothing was picked.
    KZPropGallery browser(QApplication::activeWindow());
    browser.collection = &galleries;
    browser.exec();
    if (galleries.GetCurrentFigureIndex() == KZGalleryCollection::kNone)
        return nullptr;
    return galleries.CreateFigureFromSelection();
}

CGOptPictoGram::PictureChooser &Chooser()
{
    static CGOptPictoGram::PictureChooser chooser = BrowseGalleries;
    return chooser;
}

} // namespace

// An empty chooser restores the gallery browser, so Chooser() can be called without a test.
void CGOptPictoGram::SetPictureChooser(PictureChooser chooser)
{
    Chooser() = chooser ? std::move(chooser) : PictureChooser(BrowseGalleries);
}

CGOptPictoGram::CGOptPictoGram() : CGOptKindPage(QStringLiteral("Pictogram"))
{
    AddRadios(21134, "Orientation", {"Horizontal", "Vertical"}, &KZOptionStat2::PictogramOrientate);
    m_legend = new QCheckBox(QStringLiteral("Show Legend"));
    m_legend->setObjectName(QStringLiteral("21142"));
    Layout()->addWidget(m_legend);
    auto *buttons = new QHBoxLayout;
    const int ids[kzStatPictures] = {21250, 21251, 21253, 21255, 21257};
    for (int slot = 0; slot < kzStatPictures; ++slot) {
        auto *button = new QPushButton(QStringLiteral("Picture %1").arg(slot + 1));
        button->setObjectName(QString::number(ids[slot]));
        connect(button, &QPushButton::clicked, this, [this, slot] { ChoosePicture(slot); });
        buttons->addWidget(button);
    }
    Layout()->addLayout(buttons);
    Layout()->addStretch();
}

CGOptPictoGram::~CGOptPictoGram() = default;

void CGOptPictoGram::CopyIn(const KZOptionStat2 &options)
{
    CGOptKindPage::CopyIn(options);
    m_legend->setChecked(options.PictogramLegend != 0);
    m_pictures = options.PictogramPictures;
    // Choices already copied back were released by CopyBack, so only figures the options never
    // received are destroyed here.
    for (std::unique_ptr<KZFigure> &chosen : m_chosen)
        chosen.reset();
}

void CGOptPictoGram::CopyBack(KZOptionStat2 &options) const
{
    CGOptKindPage::CopyBack(options);
    options.PictogramLegend = m_legend->isChecked() ? 1 : 0;
    options.PictogramPictures = m_pictures;
    // Ownership ends here without deletion, because the options now point to these figures. A
    // second CopyBack finds nothing left to release.
    for (std::unique_ptr<KZFigure> &chosen : m_chosen)
        (void)chosen.release();
}

void CGOptPictoGram::ChoosePicture(int slot)
{
    if (slot < 0 || slot >= kzStatPictures)
        return;
    // The browser's figures live only as long as this choice.
    GADFactory table;
    KZVariableSubstitutions substitutions;
    // Declared after the table and substitutions it points to, so it is destroyed before them.
    KZGalleryCollection galleries;
    galleries.SetFigureTable(&table);
    galleries.SetSubstitutions(&substitutions);
    galleries.ScanGalleries(KZPreferenceStore::Main().GetString(QStringLiteral("Galleries"),
                                                                QStringLiteral("Location")));
    KZFigGallery *picture = Chooser()(galleries);
    // Null keeps the slot's old picture. The same pointer must be skipped too: resetting m_chosen
    // to the figure it already owns would destroy it.
    if (!picture || picture == m_pictures[size_t(slot)])
        return;
    // The picture and its members outlive the temporary table and substitutions, held by
    // the figure factory as pictures read with a drawing are.
    picture->SetSubstitutions(nullptr);
    KZIdMap ids;
    picture->RegisterWithTable(GADFactory::Global(), ids, picture->GetId());
    // Destroys an earlier choice for this slot that was not copied back. A picture that came from
    // the options is not owned here and stays alive.
    m_chosen[size_t(slot)].reset(picture);
    m_pictures[size_t(slot)] = picture;
}
