// Icons that paint a pixmap made for the size asked: one over image files of given sizes reads
// a file only when a size drawn from it is asked, choosing and scaling as Qt's own icons do.
#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QStyle>

#include <vector>

namespace ordivo::ui {

// An icon that paints its pixmap at the device's resolution, as Qt's icons of files do.
class PixmapIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override;
};

// Over image files of given sizes: reads a file only when a size drawn from it is asked.
class StyleIconEngine : public PixmapIconEngine {
public:
    struct Image {
        QString file;
        int width;  // the size the image is given under
        int height;
    };
    explicit StyleIconEngine(std::vector<Image> images);

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    // Qt's choice: the smallest image covering the asked area, else the largest.
    std::size_t chosen(const QSize& size) const;
    QSize imageSize(std::size_t image) const;
    // An icon of that one image, read on first use.
    const QIcon& loaded(std::size_t image);

    std::vector<Image> m_images;
    std::vector<QIcon> m_loaded;
};

// The Fusion style's icon for pixmap as a StyleIconEngine (the same images, in normal mode and
// off state); a null icon for a pixmap Fusion does not make from files of its own.
QIcon lazyFusionIcon(QStyle::StandardPixmap pixmap);

}  // namespace ordivo::ui
