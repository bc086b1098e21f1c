// The chart preview.
#include "statistics/charts/ChartPreview.h"

#include "common/CentraForm.h"

#include "platform/ui/SharedInstance.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QPixmap>

namespace ordivo::statistics {

namespace {
// Shows the image held in ImmagineGrafico in a modal dialog: Mostra takes the shared instance,
// Form_Load copies the image into the label and fits the window around it, and exec runs last, so
// the picture must be assigned before Mostra is called.
constexpr int kMargine = 30;  // twips, left and top of the picture
constexpr int kBordoLargo = 150;
constexpr int kBordoAlto = 400;
}  // namespace

ChartPreview& ChartPreview::instance(QWidget* parent)
{
    return ui::SharedInstance<ChartPreview>::get(parent);
}

ChartPreview::ChartPreview(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ChartPreview"));
    setAttribute(Qt::WA_DeleteOnClose);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(false);
}

void ChartPreview::Mostra(QWidget* parent)
{
    ChartPreview& w = instance(parent);
    w.Form_Load();
    // WA_DeleteOnClose makes exec delete the dialog once it is closed, so w must not be used after
    // this call.
    w.exec();
}

void ChartPreview::Form_Load()
{
    Image1->setPixmap(QPixmap::fromImage(ImmagineGrafico));
    const int x = ui::twipsToPixels(kMargine, ui::Axis::X);
    const int y = ui::twipsToPixels(kMargine, ui::Axis::Y);
    // The label takes the image's own pixel size because scaling is off; a smaller label would
    // crop it.
    Image1->setGeometry(x, y, ImmagineGrafico.width(), ImmagineGrafico.height());
    // The outer size the margins, border and caption make; the frame is the window system's.
    setFixedSize(ui::twipsToPixels(2 * kMargine + kBordoLargo, ui::Axis::X) +
                     ImmagineGrafico.width(),
                 ui::twipsToPixels(2 * kMargine + kBordoAlto, ui::Axis::Y) +
                     ImmagineGrafico.height());
    common::CentraForm(*this);
}

}  // namespace ordivo::statistics
