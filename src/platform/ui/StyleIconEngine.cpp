// The Fusion style's standard icons of the main toolbar and menus, read image by image.
#include "platform/ui/StyleIconEngine.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPaintDevice>

#include <map>

namespace ordivo::ui {

namespace {

int area(const QSize& s)
{
    return s.width() * s.height();
}

QString resource(const QString& file)
{
    return QStringLiteral(":/qt-project.org/styles/commonstyle/images/") + file;
}

using Images = std::vector<StyleIconEngine::Image>;

// Square images named by their side: stem-16.png, stem-32.png...
Images squares(const char* stem, std::initializer_list<int> sides)
{
    Images images;
    for (const int side : sides)
        images.push_back({QStringLiteral("%1-%2.png").arg(QLatin1String(stem)).arg(side), side,
                          side});
    return images;
}

// The images Fusion (Qt 6.4) puts in these icons, smallest first; the pixel comparison with
// the style's own icons guards the table against another Qt.
const std::map<QStyle::StandardPixmap, Images>& fusionImages()
{
    static const std::map<QStyle::StandardPixmap, Images> images = {
        {QStyle::SP_FileDialogNewFolder, squares("newdirectory", {16, 32, 128})},
        {QStyle::SP_DialogApplyButton, squares("standardbutton-apply", {16, 32, 128})},
        {QStyle::SP_FileDialogInfoView, squares("fileinfo", {16, 32, 128})},
        {QStyle::SP_DirOpenIcon, squares("diropen", {16})},
        {QStyle::SP_BrowserReload, squares("refresh", {24, 32})},
        {QStyle::SP_DialogSaveButton, squares("standardbutton-save", {16, 32, 128})},
        {QStyle::SP_DialogResetButton, squares("standardbutton-clear", {16, 32, 128})},
        {QStyle::SP_DialogHelpButton, squares("standardbutton-help", {16, 32, 128})},
        {QStyle::SP_DialogCloseButton, squares("standardbutton-close", {16, 32, 128})},
        // The arrow of a toolbar's or menu bar's overflow, made for each such bar.
        {QStyle::SP_ToolBarHorizontalExtensionButton,
         {{QStringLiteral("toolbar-ext-h-8.png"), 8, 5},
          {QStringLiteral("toolbar-ext-h-16.png"), 16, 10},
          {QStringLiteral("toolbar-ext-h-32.png"), 32, 20}}},
        {QStyle::SP_ToolBarVerticalExtensionButton,
         {{QStringLiteral("toolbar-ext-v-5.png"), 5, 8},
          {QStringLiteral("toolbar-ext-v-10.png"), 10, 16},
          {QStringLiteral("toolbar-ext-v-20.png"), 20, 32}}},
    };
    return images;
}

}  // namespace

StyleIconEngine::StyleIconEngine(std::vector<Image> images)
    : m_images(std::move(images)), m_loaded(m_images.size())
{
    Q_ASSERT(!m_images.empty());
}

void PixmapIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                             QIcon::State state)
{
    // As Qt's icons of files paint: a pixmap at the device's resolution, drawn into rect.
    const QPaintDevice* device = painter->device();
    const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
}

QPixmap StyleIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // The one-image icon scales it and makes the disabled or selected look as the whole would.
    return loaded(chosen(size)).pixmap(size, 1.0, mode, state);
}

QSize StyleIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    QSize actual = imageSize(chosen(size));
    if (actual.width() > size.width() || actual.height() > size.height())
        actual.scale(size, Qt::KeepAspectRatio);
    return actual;
}

QList<QSize> StyleIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    QList<QSize> sizes;
    if (mode != QIcon::Normal || state != QIcon::Off)
        return sizes;
    for (std::size_t i = 0; i < m_images.size(); ++i)
        sizes.push_back(imageSize(i));
    return sizes;
}

QIconEngine* StyleIconEngine::clone() const
{
    auto* copy = new StyleIconEngine(m_images);
    copy->m_loaded = m_loaded;
    return copy;
}

QString StyleIconEngine::key() const
{
    return QStringLiteral("StyleIconEngine");
}

std::size_t StyleIconEngine::chosen(const QSize& size) const
{
    const int asked = area(size);
    std::size_t best = 0;
    for (std::size_t i = 1; i < m_images.size(); ++i) {
        const int a = area(imageSize(i));
        const int b = area(imageSize(best));
        if (std::min(a, b) >= asked ? a < b : a > b)
            best = i;
    }
    return best;
}

QSize StyleIconEngine::imageSize(std::size_t image) const
{
    // A file whose picture is not of the size it is given under (30 by 32 for "32") counts
    // as the size given until it is read, then as its own: so Qt's icons count it.
    const QSize given(m_images[image].width, m_images[image].height);
    const QIcon& icon = m_loaded[image];
    return icon.isNull() ? given : icon.availableSizes().value(0, given);
}

const QIcon& StyleIconEngine::loaded(std::size_t image)
{
    QIcon& icon = m_loaded[image];
    if (icon.isNull()) {
        const Image& i = m_images[image];
        icon.addFile(resource(i.file), QSize(i.width, i.height));
    }
    return icon;
}

QIcon lazyFusionIcon(QStyle::StandardPixmap pixmap)
{
    const auto& images = fusionImages();
    const auto it = images.find(pixmap);
    return it == images.end() ? QIcon() : QIcon(new StyleIconEngine(it->second));
}

}  // namespace ordivo::ui
