// The program's style: the desktop's own, with Alt reaching the menu bar, the standard icons
// read from their files only at the size a window paints them, and the long lines of scroll
// bars, toolbars and table grids drawn straight into the window's image.
#pragma once

#include <QProxyStyle>

namespace ordivo::ui {

class ProgramStyle : public QProxyStyle {
public:
    // Over the desktop's style when base is null; the style takes base over.
    explicit ProgramStyle(QStyle* base = nullptr);

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    // Under Fusion with no icon theme, an icon that reads one image when first painted and
    // paints what Fusion's would; under any other style, that style's own.
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

    // As the base style draws them; scroll bars and toolbars under a clip of the bounds the
    // painter draws within already, and an item view's row panel leaves its painter so.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};

}  // namespace ordivo::ui
