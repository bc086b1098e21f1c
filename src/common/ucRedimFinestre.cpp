// Moves and stretches the controls of a window in proportion when the window is resized.
#include "common/ucRedimFinestre.h"

#include "common/ucRedimFinestreLogic.h"

#include "platform/ui/Twips.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>

namespace ordivo::common {

namespace {

TipoControlloRedim tipoDi(const QWidget* w)
{
    using T = TipoControlloRedim;
    if (qobject_cast<const QLabel*>(w)) return T::Label;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return T::TextBox;
    if (qobject_cast<const QCheckBox*>(w)) return T::CheckBox;
    if (qobject_cast<const QComboBox*>(w)) return T::ComboBox;
    if (qobject_cast<const QAbstractSpinBox*>(w)) return T::UpDown;
    if (qobject_cast<const QPushButton*>(w)) return T::CommandButton;
    if (qobject_cast<const QRadioButton*>(w)) return T::OptionButton;
    if (qobject_cast<const QTreeView*>(w)) return T::ListView;
    return T::Altro;
}

// A widget a Qt layout places already follows its window.
bool placedByLayout(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    return parent && parent->layout() && parent->layout()->indexOf(w) >= 0;
}

bool isContainer(const QWidget* w)
{
    const char* name = w->metaObject()->className();
    return qstrcmp(name, "QWidget") == 0 || qstrcmp(name, "QFrame") == 0
           || qstrcmp(name, "QGroupBox") == 0;
}

}  // namespace

ucRedimFinestre::ucRedimFinestre(QWidget* parent) : QWidget(parent)
{
    setFixedSize(ui::twipsToPixels(1500, ui::Axis::X), ui::twipsToPixels(500, ui::Axis::Y));
    hide();  // nothing of its own to show at run time
}

void ucRedimFinestre::setAttivo(bool attivo)
{
    m_attivo = attivo;
    if (m_frm)
        m_frm->removeEventFilter(this);
    m_frm = nullptr;
    if (!attivo)
        return;
    m_frm = window();
    m_frm->installEventFilter(this);
    m_last = m_frm->size();
}

bool ucRedimFinestre::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_frm && event->type() == QEvent::Resize && !m_frm->isMinimized()) {
        const QSize now = m_frm->size();
        riscala(FattoreRedim(now.width(), m_last.width()),
                FattoreRedim(now.height(), m_last.height()));
        m_last = now;
    }
    return QWidget::eventFilter(watched, event);
}

void ucRedimFinestre::riscala(float fx, float fy)
{
    scalaFigli(m_frm, fx, fy, m_frm->objectName());
}

void ucRedimFinestre::scalaFigli(QWidget* container, float fx, float fy,
                                 const QString& windowName)
{
    const auto children = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* w : children) {
        if (w == this || w->isWindow() || placedByLayout(w))
            continue;
        w->setGeometry(RiscalaGeometria(w->geometry(), fx, fy,
                                        ScalaAltezza(tipoDi(w), w->objectName(), windowName)));
        if (auto* tree = qobject_cast<QTreeView*>(w)) {
            QHeaderView* header = tree->header();
            for (int c = 0; c < header->count(); ++c)
                header->resizeSection(c, static_cast<int>(header->sectionSize(c) * fx));
        }
        // Frames, group boxes and tab pages hold controls of their own; composite widgets'
        // insides are theirs to place.
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int t = 0; t < tabs->count(); ++t)
                scalaFigli(tabs->widget(t), fx, fy, windowName);
        } else if (isContainer(w)) {
            scalaFigli(w, fx, fy, windowName);
        }
    }
}

}  // namespace ordivo::common
