/*
 * Checks the pictures that iconaDisegnata draws for a list of toolbar keys. For each key and size
 * it takes the icon's normal picture, measures it, then compares the icon's disabled picture with
 * the one the application style generates from that same normal picture. A second test covers keys
 * that must give a null icon.
 */
#include "shell/AAMainIcone.h"

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QStyleOption>

#include <gtest/gtest.h>

namespace ordivo::shell {
namespace {

const char* const kDrawn[] = {"Clienti", "Ditte Mandanti", "Agenti", "Agenda_Calendario",
                              "BloccoNote", "Calcolatrice", "Password"};

// Pixels the picture covers, at all.
int covered(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

TEST(AAMainIconeTest, ADrawnPictureIsDrawnAtTheSizeAskedAndLooksDisabledAsTheStyleMakesIt)
{
    for (const char* key : kDrawn) {
        SCOPED_TRACE(key);
        const QIcon icon = iconaDisegnata(QString::fromUtf8(key));
        // An assertion here leaves the whole test, so the keys after a null icon are not tried.
        ASSERT_FALSE(icon.isNull());
        // The toolbar's, the menus' and a high-density screen's toolbar: never a smaller
        // picture scaled up.
        for (const int side : {16, 24, 48}) {
            const QImage normal = icon.pixmap(QSize(side, side)).toImage();
            EXPECT_EQ(normal.size(), QSize(side, side));
            // More than a fifth of the square must be touched, in integer division: over 51 of 256
            // pixels at side 16, and over 460 of 2304 at 48.
            EXPECT_GT(covered(normal), side * side / 5) << side;
            EXPECT_EQ(icon.actualSize(QSize(side, side)), QSize(side, side));
            QStyleOption option;
            option.palette = QApplication::palette();
            const QImage disabled = QApplication::style()
                                        ->generatedIconPixmap(QIcon::Disabled,
                                                              QPixmap::fromImage(normal), &option)
                                        .toImage();
            EXPECT_EQ(icon.pixmap(QSize(side, side), QIcon::Disabled).toImage(), disabled) << side;
        }
    }
}

TEST(AAMainIconeTest, AKeyOfTheStylesOwnIconsHasNoDrawnPicture)
{
    EXPECT_TRUE(iconaDisegnata(QStringLiteral("Esci")).isNull());
    EXPECT_TRUE(iconaDisegnata(QString()).isNull());
}

}  // namespace
}  // namespace ordivo::shell
