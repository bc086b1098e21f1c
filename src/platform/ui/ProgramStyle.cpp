// Alt on the menu bar, and the standard icons of the Fusion style made lazily.
#include "platform/ui/ProgramStyle.h"

#include "platform/ui/StyleIconEngine.h"

#include <QGuiApplication>
#include <QIcon>
#include <QStyleOption>

#include <cstring>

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

}  // namespace ordivo::ui
