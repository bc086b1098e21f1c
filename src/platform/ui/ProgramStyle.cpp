// Alt on the menu bar, and the standard icons of the Fusion style made lazily.
#include "platform/ui/ProgramStyle.h"

#include "platform/ui/StyleIconEngine.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOption>

#include <cmath>
#include <cstring>
#include <optional>

namespace ordivo::ui {

namespace {

// The files StyleIconEngine names are Fusion's, and Fusion reads them only when there is no
// icon theme and the layout runs left to right; a style that derives from it may draw its own.
bool fusionReadsItsFiles(const QStyle& base, const QStyleOption* option)
{
    const bool rightToLeft = option ? option->direction == Qt::RightToLeft
                                    : QGuiApplication::isRightToLeft();
    return std::strcmp(base.metaObject()->className(), "QFusionStyle") == 0
        && QIcon::themeName().isEmpty() && !rightToLeft;
}

// Qt's raster engine writes a thin line's pixels straight into the image only under a clip
// rectangle of the painter's own. Under the window's clip alone it makes each pixel a span and
// hands every batch of 96 or more to its thread pool and waits: a start spent more on waking
// threads for the scroll bars' and the toolbar's lines than on drawing them. The clip given is
// the one already in force, the window's or the whole image, so no pixel changes.
//
// The bounds in the painter's coordinates; none where the painter clips already, scales or
// rotates, or draws on anything but an image.
std::optional<QRect> drawnBounds(QPainter* painter)
{
    QPaintEngine* engine = painter != nullptr ? painter->paintEngine() : nullptr;
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || painter->hasClipping())
        return std::nullopt;
    const QTransform& toDevice = painter->deviceTransform();
    if (toDevice.type() > QTransform::TxTranslate || toDevice.dx() != std::trunc(toDevice.dx())
        || toDevice.dy() != std::trunc(toDevice.dy()))
        return std::nullopt;
    const QRegion windowClip = engine->systemClip();
    const QPaintDevice* device = engine->paintDevice();
    QRect bounds = windowClip.boundingRect();
    if (windowClip.isEmpty() && device != nullptr)
        bounds = QRect(0, 0, device->width(), device->height());
    if (bounds.isEmpty())
        return std::nullopt;
    return bounds.translated(-int(toDevice.dx()), -int(toDevice.dy()));
}

// For the span of one element's drawing.
class ClipToDrawnBounds {
public:
    // None for a null painter.
    explicit ClipToDrawnBounds(QPainter* painter)
    {
        if (const std::optional<QRect> bounds = drawnBounds(painter)) {
            m_painter = painter;
            m_painter->save();
            m_painter->setClipRect(*bounds);
        }
    }
    ~ClipToDrawnBounds()
    {
        if (m_painter != nullptr)
            m_painter->restore();
    }
    ClipToDrawnBounds(const ClipToDrawnBounds&) = delete;
    ClipToDrawnBounds& operator=(const ClipToDrawnBounds&) = delete;

private:
    QPainter* m_painter = nullptr;
};

}  // namespace

ProgramStyle::ProgramStyle(QStyle* base) : QProxyStyle(base) {}

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const
{
    // The styles Qt picks on Linux leave Alt alone off the menu bar; users of any desktop
    // expect it there.
    if (hint == SH_MenuBar_AltKeyNavigation)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                 const QWidget* widget) const
{
    // Fusion decodes every size of an icon as it makes it (the largest dearest), though a
    // window paints one or two of them: the main toolbar alone spent most of the start so.
    if (fusionReadsItsFiles(*baseStyle(), option)) {
        if (QIcon icon = lazyFusionIcon(standardIcon); !icon.isNull())
            return icon;
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const
{
    // A table draws its grid with the painter its cells' row panels come through, after them:
    // the clip is left in place for the rest of the view's paint, so the grid's lines go
    // straight too. It is the clip already in force, so nothing drawn after it changes.
    if (element == PE_PanelItemViewRow) {
        if (const std::optional<QRect> bounds = drawnBounds(painter))
            painter->setClipRect(*bounds);
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ProgramStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const
{
    const ClipToDrawnBounds clip(element == CE_ToolBar ? painter : nullptr);
    QProxyStyle::drawControl(element, option, painter, widget);
}

void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const
{
    const ClipToDrawnBounds clip(control == CC_ScrollBar ? painter : nullptr);
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

}  // namespace ordivo::ui
