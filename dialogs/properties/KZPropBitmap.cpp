/*
 * Lets the user set the effects of a picture and see the result while choosing. The preview frame
 * holds a function that calls back into the dialog, which gathers a set of effects from the
 * controls and applies it to the stored source image. Changing a control just schedules a repaint;
 * the picture is computed when the frame paints. The public fields take no part in this: they pass
 * to the controls and back through the two exchange methods.
 */
#include "dialogs/properties/KZPropBitmap.h"

#include "figures/annotation/KZImageAdjuster.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPainter>
#include <QSlider>

#include <functional>

// The frame in which the dialog shows its preview; it asks the dialog for the picture.
class KZBitmapPreview : public QWidget
{
public:
    // The function is called on each paint and reads the dialog's controls, so it must not outlive
    // the dialog that supplied it.
    explicit KZBitmapPreview(std::function<QImage()> picture) : m_picture(std::move(picture))
    {
        setMinimumSize(240, 180);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QImage image = m_picture();
        // A null image leaves the frame showing its plain background.
        if (image.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), image);
    }

private:
    std::function<QImage()> m_picture;
};

KZPropBitmap::KZPropBitmap()
    : KZPropertyDialog(QStringLiteral("KZPropBitmap"), QStringLiteral("Bitmap Properties")),
      m_grayscale(MakeCheckBox(1029, QStringLiteral("Grayscale"))),
      m_negative(MakeCheckBox(1030, QStringLiteral("Negative"))),
      m_brightness(MakeSlider(1033, -kEffectRange, kEffectRange, 1)),
      m_contrast(MakeSlider(1034, -kEffectRange, kEffectRange, 1)),
      m_sharpness(MakeSlider(1035, -kEffectRange, kEffectRange, 1)),
      m_preview(new KZBitmapPreview([this] { return PreviewImage(); }))
{
    NameControl(m_preview, 1022);
    auto *layout = new QHBoxLayout;
    auto *controls = new QVBoxLayout;
    controls->addWidget(m_grayscale);
    controls->addWidget(m_negative);
    auto *rotationBox = new QGroupBox(QStringLiteral("Rotation"));
    auto *rotationLayout = new QVBoxLayout(rotationBox);
    m_rotation = MakeRadioGroup(rotationLayout, {{1081, QStringLiteral("None")},
                                                 {1031, QStringLiteral("90º CW")},
                                                 {1032, QStringLiteral("90º ACW")}});
    controls->addWidget(rotationBox);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Brightness"), m_brightness);
    form->addRow(QStringLiteral("Contrast"), m_contrast);
    form->addRow(QStringLiteral("Sharpness"), m_sharpness);
    controls->addLayout(form);
    for (QSlider *slider : {m_brightness, m_contrast, m_sharpness}) {
        slider->setTickPosition(QSlider::NoTicks);
        // update() merges requests, so several changes before the next paint cost one computation
        // of the picture.
        connect(slider, &QSlider::valueChanged, m_preview, qOverload<>(&QWidget::update));
    }
    for (QCheckBox *check : {m_grayscale, m_negative})
        connect(check, &QCheckBox::toggled, m_preview, qOverload<>(&QWidget::update));
    // Choosing another rotation toggles two buttons, the old one off and the new one on, yet leads
    // to one paint.
    connect(m_rotation, &QButtonGroup::idToggled, m_preview, qOverload<>(&QWidget::update));
    layout->addLayout(controls);
    layout->addWidget(m_preview, 1);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(layout);
    AddButtons(outer, 0);
}

void KZPropBitmap::SetSourceImage(const QImage &image)
{
    // A source with a side above 480 is reduced by the factor that fits its longer side: 1920 x
    // 1080 becomes 480 x 270. Smaller pictures are kept at their own size, not enlarged.
    m_source = image.width() > kPreviewSide || image.height() > kPreviewSide
                   ? image.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio,
                                  Qt::SmoothTransformation)
                   : image;
}

// Works from the controls and not from the fields, which still hold the values from before the
// edit.
QImage KZPropBitmap::PreviewImage() const
{
    KZEditDataBitmap effects;
    effects.grayscale = m_grayscale->isChecked();
    effects.negative = m_negative->isChecked();
    // checkedId() is -1 while no button is checked, and that counts as rotation 0.
    effects.rotation = std::max(0, m_rotation->checkedId());
    effects.brightness = m_brightness->value();
    effects.contrast = m_contrast->value();
    effects.sharpness = m_sharpness->value();
    return KZImageAdjuster::Adjusted(m_source, effects);
}

void KZPropBitmap::ExchangeToControls()
{
    m_grayscale->setChecked(grayscale);
    m_negative->setChecked(negative);
    SetChecked(m_rotation, rotation);
    m_brightness->setValue(brightness);
    m_contrast->setValue(contrast);
    m_sharpness->setValue(sharpness);
}

bool KZPropBitmap::ExchangeFromControls()
{
    grayscale = m_grayscale->isChecked();
    negative = m_negative->isChecked();
    rotation = std::max(0, m_rotation->checkedId());
    brightness = m_brightness->value();
    contrast = m_contrast->value();
    sharpness = m_sharpness->value();
    return true;
}
