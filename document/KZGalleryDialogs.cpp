/*
 * Builds the small gallery dialogs in code and carries values between their public members and
 * their controls. The dialogs with a text field copy their members into the controls each time
 * they are shown and write them back only in accept, so Cancel leaves the members as the caller
 * set them. The dialog that picks a gallery works on a collection instead: it scans when needed,
 * lists the galleries by title, and answers with a collection index taken either from the list or
 * from a gallery it has just made through the title dialog.
 */
#include "document/KZGalleryDialogs.h"

#include "core/KZShellServices.h"
#include "document/KZFigGallery.h"
#include "document/KZGalleryCollection.h"
#include "model/KZFigure.h"
#include "platform/KZDC.h"
#include "platform/KZText.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace {

// OK (1) and Cancel (2) at the foot of the layout.
QDialogButtonBox *AddOkCancel(QDialog *dialog, QVBoxLayout *layout)
{
    auto *buttons = new QDialogButtonBox;
    QPushButton *ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    // QDialog::accept is virtual, so this connection reaches the override of the dialog at hand,
    // which is where the edited values are stored.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return buttons;
}

// Hands the same pointer back with its own type, so that a control can be made, named and stored
// in one expression.
template <typename Widget> Widget *Named(Widget *widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

// The figure to delete, drawn in a frame of 100 by 100 pixels.
class FigurePreview : public QWidget
{
public:
    // The fixed size leaves 20 pixels left, right and below the frame and 40 above it.
    explicit FigurePreview(KZGalDeleteFig *dialog) : m_dialog(dialog) { setFixedSize(140, 160); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Read from the dialog at each paint and not in the constructor, because the caller sets
        // the figure after the dialog is built.
        KZFigGallery *figure = m_dialog->figure;
        if (!figure)
            return;
        const std::array<KZPoint, 4> corners = {KZPoint(20, 40), KZPoint(120, 40),
                                                KZPoint(120, 140), KZPoint(20, 140)};
        // The corners are written into the figure itself and not into a copy, so its former
        // position is gone after the first paint.
        KZControlPointArray &points = figure->GetControlPoints();
        // The second bound covers a figure with fewer control points than corners.
        for (int i = 0; i < KZFigGroup::kCorners && i < points.GetCount(); ++i)
            points.GetPointRef(i) = corners[size_t(i)];
        figure->GeometryChanged();
        KZDC dc(this);
        figure->Draw(dc, false, kzOutputScreen);
    }

private:
    KZGalDeleteFig *m_dialog;
};

} // namespace

KZGalAddFigure::KZGalAddFigure(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Select Gallery to Add Figure"));
    auto *layout = new QVBoxLayout(this);
    m_list = Named(new QListWidget, 1132);
    layout->addWidget(m_list);
    m_create = Named(new QPushButton(QStringLiteral("Create &New Gallery...")), 1133);
    layout->addWidget(m_create);
    m_ok = AddOkCancel(this, layout)->button(QDialogButtonBox::Ok);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &KZGalAddFigure::accept);
    connect(m_create, &QPushButton::clicked, this, &KZGalAddFigure::CreateGallery);
}

void KZGalAddFigure::showEvent(QShowEvent *event)
{
    // The scan has to come before Fill, which lists only what the collection already holds.
    if (collection && !collection->IsScanned())
        collection->ScanGalleries(collection->GetFolder());
    Fill();
    QDialog::showEvent(event);
    KZShellServices::Instance().EnableKeyboardWindow();
}

void KZGalAddFigure::mouseDoubleClickEvent(QMouseEvent *)
{
    accept();
}

// Rebuilds the list and sets the buttons to match; without a collection the list is empty and OK
// is disabled.
void KZGalAddFigure::Fill()
{
    m_list->clear();
    const int count = collection ? collection->GetGalleryCount() : 0;
    for (const int index : collection ? collection->GalleriesByTitle() : std::vector<int>()) {
        auto *item =
            new QListWidgetItem(KZText::ToDisplay(collection->GetGalleryTitle(index)), m_list);
        // The row is no index: when gallery 0 is titled "B" and gallery 1 "A", row 0 shows "A" and
        // carries 1, and accept answers 1.
        item->setData(Qt::UserRole, index);
        if (index == collection->GetCurrentGalleryIndex())
            m_list->setCurrentItem(item);
    }
    // With no current gallery, or one that is not listed, the first row is taken, so that OK has
    // an item to read.
    if (!m_list->currentItem() && m_list->count() > 0)
        m_list->setCurrentRow(0);
    // A fresh folder has no gallery to add to until one is made.
    m_create->setVisible(count == 0);
    m_ok->setEnabled(count > 0);
    m_list->setFocus();
}

void KZGalAddFigure::CreateGallery()
{
    KZGalCreate create(this);
    if (create.exec() != QDialog::Accepted || !collection)
        return;
    // NewGallery tells the user itself why it failed, so this dialog just stays open.
    const int index = collection->NewGallery(create.title);
    if (index < 0)
        return;
    chosenGallery = index;
    // The base class is called directly, because this class's own accept would take the choice
    // from the list, which does not show the new gallery.
    QDialog::accept();
}

void KZGalAddFigure::accept()
{
    // Without a current item the dialog stays open and chosenGallery keeps its value.
    const QListWidgetItem *item = m_list->currentItem();
    if (!item)
        return;
    chosenGallery = item->data(Qt::UserRole).toInt();
    QDialog::accept();
}

KZGalChangeTitle::KZGalChangeTitle(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Change Gallery Title"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Current title:")));
    m_current = Named(new QLabel, 1137);
    layout->addWidget(m_current);
    layout->addWidget(new QLabel(QStringLiteral("&New title:")));
    m_new = Named(new QLineEdit, 1138);
    layout->addWidget(m_new);
    AddOkCancel(this, layout);
}

void KZGalChangeTitle::showEvent(QShowEvent *event)
{
    // currentTitle is only shown; newTitle is what the field starts with and what accept
    // overwrites.
    m_current->setText(KZText::ToDisplay(currentTitle));
    m_new->setText(KZText::ToDisplay(newTitle));
    m_new->selectAll();
    QDialog::showEvent(event);
}

void KZGalChangeTitle::accept()
{
    newTitle = KZText::FromTyped(m_new->text());
    QDialog::accept();
}

KZGalCreate::KZGalCreate(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Create New Gallery"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Gallery &title:")));
    m_title = Named(new QLineEdit, 1139);
    // The limit counts characters, while the collection limits file names by bytes, so a title
    // that fits here may still be shortened in its file name.
    m_title->setMaxLength(kMaxTitleLength);
    layout->addWidget(m_title);
    AddOkCancel(this, layout);
}

void KZGalCreate::showEvent(QShowEvent *event)
{
    m_title->setText(KZText::ToDisplay(title));
    QDialog::showEvent(event);
}

void KZGalCreate::accept()
{
    title = KZText::FromTyped(m_title->text());
    QDialog::accept();
}

// Deletes nothing and stores nothing: the result of the dialog is the whole answer, and the caller
// acts on it.
KZGalDeleteFig::KZGalDeleteFig(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Delete Gallery Figure"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new FigurePreview(this), 0, Qt::AlignHCenter);
    layout->addWidget(new QLabel(QStringLiteral("Really Delete?")));
    AddOkCancel(this, layout);
}

KZGalDescription::KZGalDescription(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Change Description"));
    auto *layout = new QVBoxLayout(this);
    m_text = Named(new QPlainTextEdit, 1138);
    layout->addWidget(m_text);
    AddOkCancel(this, layout);
}

void KZGalDescription::showEvent(QShowEvent *event)
{
    // Setting the whole text also clears the editor's undo history, so a dialog shown again cannot
    // step back into an earlier text.
    m_text->setPlainText(KZText::ToDisplay(text));
    QDialog::showEvent(event);
}

void KZGalDescription::accept()
{
    text = KZText::FromTyped(m_text->toPlainText());
    QDialog::accept();
}
