// The date-interval control: two masked date boxes with captions, quick choices and a state.
#include "common/IntervData.h"

#include "common/FSelData.h"
#include "common/IntervDataLogic.h"

#include "platform/ui/Twips.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Format.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

namespace ordivo::common {

namespace {

// Runs two date boxes that switch between two displays: under the input mask a box can be edited,
// and after being left with a readable date it shows a long form without the mask. An empty
// inputMask() marks the long form, and the date then comes from m_shown, not from the visible
// text. Menu choices pass through applica and scriviBox into the boxes, with m_current naming the
// box that takes a single date. Text changes reach the owner as Modifica unless m_notify is off.
// Positions are computed in twips by DisponiIntervData and converted to pixels here.
const QString kMaschera = QStringLiteral("99/99/9999;*");

void setRole(QWidget* w, QPalette::ColorRole role, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(role, color);
    w->setPalette(p);
    // A child widget does not paint its own background by default, so the palette colour alone
    // would not show.
    w->setAutoFillBackground(true);
}

}  // namespace

IntervData::IntervData(QWidget* parent) : QWidget(parent)
{
    const char* captions[] = {"Data Iniziale", "Data Finale"};
    QFont boxFont = QWidget::font();
    boxFont.setBold(true);
    for (int i = 0; i < 2; ++i) {
        m_caption[i] = new QLabel(QString::fromUtf8(captions[i]), this);
        m_caption[i]->setObjectName(QStringLiteral("LDescr%1").arg(i));
        m_caption[i]->installEventFilter(this);
        m_box[i] = new QLineEdit(this);
        m_box[i]->setObjectName(QStringLiteral("MskEdit%1").arg(i));
        m_box[i]->setInputMask(kMaschera);
        m_box[i]->setFont(boxFont);
        m_box[i]->installEventFilter(this);
        // textChanged also fires for setText and mask changes made in code, so m_notify is checked
        // when the signal arrives. The index is captured by value because the loop variable is
        // gone by then.
        connect(m_box[i], &QLineEdit::textChanged, this, [this, i] {
            if (m_notify)
                emit Modifica(i);
        });
    }
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_box[0]);
    // The calls from here on use the captions and boxes, so they must follow the loop that creates
    // them.
    setColoreTesto(QColor(0, 0, 255));
    setColoreSfondoDate(Qt::white);
    buildMenu();
    applySizeRule();
}

void IntervData::buildMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("MnPP"));
    const auto add = [this](QMenu* menu, const char* name, const char* caption,
                            ScelteIntervallo choice) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromUtf8(name));
        connect(a, &QAction::triggered, this, [this, choice] { applica(choice); });
    };
    using S = ScelteIntervallo;
    add(m_menu, "MnOggi", "&Oggi", S::Oggi);
    add(m_menu, "MnIeri", "&Ieri", S::Ieri);
    add(m_menu, "MnSettimana", "Inizio &Settimana", S::InizioSettimana);
    add(m_menu, "MnMese", "Inizio &Mese", S::InizioMese);
    add(m_menu, "MnAnno", "Inizio &Anno", S::InizioAnno);
    m_menu->addSeparator();
    QMenu* period = m_menu->addMenu(QStringLiteral("Periodo"));
    period->setObjectName(QStringLiteral("MnPeriodo"));
    QMenu* week = period->addMenu(QStringLiteral("Settimana"));
    add(week, "MnSettPrec", "Precedente", S::SettimanaPrecedente);
    add(week, "MnSettCorr", "Corrente", S::SettimanaCorrente);
    add(week, "MnSettSucc", "Successiva", S::SettimanaSuccessiva);
    QMenu* month = period->addMenu(QStringLiteral("Mese"));
    add(month, "MnMesePrec", "Precedente", S::MesePrecedente);
    add(month, "MnMeseCorr", "Corrente", S::MeseCorrente);
    add(month, "MnMeseSucc", "Successivo", S::MeseSuccessivo);
    QMenu* year = period->addMenu(QStringLiteral("Anno"));
    add(year, "MnAnnoPrec", "Precedente", S::AnnoPrecedente);
    add(year, "MnAnnoCorr", "Corrente", S::AnnoCorrente);
    add(year, "MnAnnoSucc", "Successivo", S::AnnoSuccessivo);
    m_menu->addSeparator();
    QAction* calendar = m_menu->addAction(QStringLiteral("&Calendario"));
    calendar->setObjectName(QStringLiteral("MnClendario"));
    connect(calendar, &QAction::triggered, this, [this] {
        FSelData window(this);
        scriviBox(m_current, window.DataScelta(), true);
    });
}

// A single-date choice touches only m_current; a period replaces both boxes. On 15 May 2024
// InizioMese writes 01/05/2024 in one box, while MeseCorrente writes 01/05/2024 and 31/05/2024.
void IntervData::applica(ScelteIntervallo choice)
{
    const DateRange r = ApplicaScelta(choice, vb::today());
    if (SceltaSingola(choice)) {
        scriviBox(m_current, r.start, true);
        return;
    }
    // With notification on, Modifica(0) goes out before the second box is written. Moving from May
    // to June, a slot that calls Stato() at that moment sees 01/06 against 31/05 and gets 1.
    scriviBox(0, r.start, true);
    scriviBox(1, r.end, true);
}

void IntervData::scriviBox(int index, const QDate& date, bool notify)
{
    // The mask must be back first: without it testoBox would answer with m_shown and ignore the
    // new text. It also has to precede the next line, since mostraMaschera leaves m_notify true.
    mostraMaschera(index);
    m_notify = notify;
    m_box[index]->setText(TestoData(date));
    m_notify = true;
}

// A box that was left shows its date as "05-mar-2024"; it gets its mask back when entered.
void IntervData::mostraEsteso(int index)
{
    // displayText keeps the prompt characters, so a half-filled box does not read as a date and
    // stays under its mask.
    const std::optional<QDate> d = LeggiData(m_box[index]->displayText());
    if (!d)
        return;
    // Stored before the mask goes, because from then on m_shown is the box's only readable date.
    // Notification is off, as only the display changes.
    m_shown[index] = *d;
    m_notify = false;
    m_box[index]->setInputMask(QString());
    const vb::Variant serial(vb::toSerial(*d));
    m_box[index]->setText(vb::Format(serial, QStringLiteral("dd-mmm-yyyy")));
    m_notify = true;
}

// Does nothing while the mask is present, so typed text is kept. Otherwise m_shown holds a valid
// date, because mostraEsteso sets it just before removing the mask.
void IntervData::mostraMaschera(int index)
{
    if (!m_box[index]->inputMask().isEmpty())
        return;
    m_notify = false;
    m_box[index]->setInputMask(kMaschera);
    m_box[index]->setText(TestoData(m_shown[index]));
    m_notify = true;
}

QString IntervData::testoBox(int index) const
{
    return m_box[index]->inputMask().isEmpty() ? TestoData(m_shown[index])
                                               : m_box[index]->displayText();
}

// Reading also stores: a valid date becomes the new fallback in m_date. After 05/03/2024 has been
// read and the box emptied, the getter still returns 05/03/2024 although Stato() gives 0.
QDate IntervData::leggiBox(int index)
{
    if (const std::optional<QDate> d = LeggiData(testoBox(index)))
        m_date[index] = *d;
    return m_date[index];
}

QColor IntervData::BackColor() const { return palette().color(QPalette::Window); }
void IntervData::setBackColor(const QColor& color) { setRole(this, QPalette::Window, color); }

void IntervData::setOrientamento(int orientation)
{
    m_orientamento = orientation;
    applySizeRule();
}

void IntervData::Clear()
{
    // Restoring the mask before clearing matters, since a box without one would still report
    // m_shown as its date.
    for (int i = 0; i < 2; ++i) {
        mostraMaschera(i);
        m_box[i]->clear();
    }
}

QDate IntervData::DataIniziale() { return leggiBox(0); }
QDate IntervData::DataFinale() { return leggiBox(1); }

// Setting a date from code stores the fallback and fills the box without emitting Modifica.
void IntervData::setDataIniziale(const QDate& date)
{
    m_date[0] = date;
    scriviBox(0, date, false);
}

void IntervData::setDataFinale(const QDate& date)
{
    m_date[1] = date;
    scriviBox(1, date, false);
}

int IntervData::Stato()
{
    leggiBox(0);
    leggiBox(1);
    // Judged on the box texts, not on m_date, so a remembered date cannot make an empty box count
    // as valid.
    return StatoIntervallo(testoBox(0), testoBox(1));
}

QColor IntervData::SfondoLabel() const { return m_caption[0]->palette().color(QPalette::Window); }
void IntervData::setSfondoLabel(const QColor& color)
{
    for (QLabel* c : m_caption)
        setRole(c, QPalette::Window, color);
}

QFont IntervData::Font() const { return m_caption[0]->font(); }
// Reaches the captions only; the boxes keep the bold font given in the constructor.
void IntervData::setFont(const QFont& font)
{
    for (QLabel* c : m_caption)
        c->setFont(font);
}

QColor IntervData::ColoreTesto() const
{
    return m_caption[0]->palette().color(QPalette::WindowText);
}
void IntervData::setColoreTesto(const QColor& color)
{
    for (QLabel* c : m_caption) {
        QPalette p = c->palette();
        p.setColor(QPalette::WindowText, color);
        c->setPalette(p);
    }
}

QColor IntervData::ColoreSfondoDate() const { return m_box[0]->palette().color(QPalette::Base); }
void IntervData::setColoreSfondoDate(const QColor& color)
{
    for (QLineEdit* b : m_box) {
        QPalette p = b->palette();
        p.setColor(QPalette::Base, color);
        b->setPalette(p);
    }
}

// The year is completed before the long form is tried, because remaining prompt characters would
// make the text unreadable. In 2024 a typed 12/03/24 becomes 12/03/2024, which emits Modifica, and
// then 12-mar-2024, which does not.
void IntervData::onBoxLeft(int index)
{
    const QString shown = m_box[index]->displayText();
    const QString completed = CompletaAnno(shown, vb::today());
    if (completed != shown)
        m_box[index]->setText(completed);
    mostraEsteso(index);
}

bool IntervData::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 2; ++i) {
        if (watched == m_caption[i] && event->type() == QEvent::MouseButtonPress) {
            m_box[i]->setFocus(Qt::MouseFocusReason);
            // Set explicitly because a box that already has the focus gets no FocusIn; the menu
            // opened below acts on m_current.
            m_current = i;
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton)
                m_menu->popup(mouse->globalPosition().toPoint());
            return true;
        }
        if (watched != m_box[i])
            continue;
        if (event->type() == QEvent::FocusIn) {
            m_current = i;
            mostraMaschera(i);
            // Queued because this filter runs before the box handles its own focus and mouse
            // events, which could drop the selection. The box is the timer's context, so its
            // destruction cancels the call.
            QTimer::singleShot(0, m_box[i], [box = m_box[i]] { box->selectAll(); });
        } else if (event->type() == QEvent::FocusOut) {
            // Opening the popup menu can also bring a FocusOut, so a box may already be in long
            // form when a choice is written to it.
            onBoxLeft(i);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter goes from the first box to the second, then leaves the next step to the owner
            // through Successivo.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (i == 0)
                    m_box[1]->setFocus(Qt::TabFocusReason);
                else
                    emit Successivo();
                return true;
            }
            if (key == Qt::Key_Space) {
                m_current = i;
                m_menu->popup(m_box[i]->mapToGlobal(QPoint(m_box[i]->width(), 0)));
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void IntervData::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_box[0]->setFocus();
}

void IntervData::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only places the children; calling applySizeRule here would resize the control from within
    // its own resize.
    layoutParts();
}

void IntervData::applySizeRule()
{
    const QSize twips(ui::pixelsToTwips(width(), ui::Axis::X),
                      ui::pixelsToTwips(height(), ui::Axis::Y));
    const IntervDataPosizioni p = DisponiIntervData(m_orientamento, twips);
    // The old limits are lifted first: a control fixed at 2900 twips wide by the vertical layout
    // could not otherwise reach the 5650 of the horizontal one. The target size p is taken
    // beforehand, since changing limits may resize the widget at once.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const int minW = ui::twipsToPixels(m_orientamento == 0 ? 5650 : 2900, ui::Axis::X);
    const int minH = ui::twipsToPixels(m_orientamento == 0 ? 620 : 1100, ui::Axis::Y);
    if (m_orientamento == 0) {
        setMinimumWidth(minW);
        setFixedHeight(minH);
    } else {
        setFixedWidth(minW);
        setMinimumHeight(minH);
    }
    resize(ui::twipsToPixels(p.size.width(), ui::Axis::X),
           ui::twipsToPixels(p.size.height(), ui::Axis::Y));
    // Needed even after resize, which sends no event when the size is unchanged, for instance when
    // only the orientation differs.
    layoutParts();
}

void IntervData::layoutParts()
{
    const QSize twips(ui::pixelsToTwips(width(), ui::Axis::X),
                      ui::pixelsToTwips(height(), ui::Axis::Y));
    const IntervDataPosizioni p = DisponiIntervData(m_orientamento, twips);
    const auto px = [](const QPoint& t) {
        return QPoint(ui::twipsToPixels(t.x(), ui::Axis::X),
                      ui::twipsToPixels(t.y(), ui::Axis::Y));
    };
    for (int i = 0; i < 2; ++i) {
        m_caption[i]->move(px(p.caption[i]));
        // These sizes must agree with DisponiIntervData, which puts a horizontal box 1440 twips
        // after its caption and counts 1215 for the box and 375 for a row.
        m_caption[i]->resize(ui::twipsToPixels(i == 0 ? 1395 : 1400, ui::Axis::X),
                             ui::twipsToPixels(375, ui::Axis::Y));
        m_box[i]->move(px(p.box[i]));
        m_box[i]->resize(ui::twipsToPixels(1215, ui::Axis::X),
                         ui::twipsToPixels(375, ui::Axis::Y));
    }
}

}  // namespace ordivo::common
