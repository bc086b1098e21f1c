// The contact-action button's widgets and clicks; the addresses come from its logic file.
#include "UcTxtAutoCall.h"

#include "UcTxtAutoCallLogic.h"

#include "platform/mail/Desktop.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Prompter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace ordivo::common {

namespace {

// Runs a small button bound to a line edit: a click reads the box's text and, by kind, dials it,
// starts a mail or opens a web page. The kind chosen by setTipo_Dato selects both the picture and
// the branch taken in onPuls. The logic functions turn the text into an address or refuse it, and
// the desktop opens the result. Geometry follows the bound box through layoutButtons, which the
// setters and resize events call. Keys pressed on the inner button are re-emitted as the control's
// own signals.
struct TypeInfo {
    const char* key;
    const char* glyph;  // the button's picture
    const char* tooltip;
};

// Indexed by the kind itself, so the order must match the cases in onPuls and the 0 to 2 check in
// setTipo_Dato.
const TypeInfo kTypes[] = {
    {"TEL", "\u260E", "Chiama numero"},
    {"MAIL", "@", "Invia messaggio E-mail"},
    {"WEB", "www", "Apri nel browser"},
};

void problemi()
{
    ui::prompter().msgBox("Problemi durante l'operazione", ui::vbInformation);
}

}  // namespace

UcTxtAutoCall::UcTxtAutoCall(QWidget* parent) : QWidget(parent)
{
    setObjectName("UcTxtAutoCall");
    m_puls = new QToolButton(this);
    m_puls->setObjectName("Puls");
    m_pulsOL = new QToolButton(this);
    m_pulsOL->setObjectName("PulsOL");
    m_pulsOL->setText(">");
    m_pulsOL->setToolTip("Ricerca Mail");
    m_pulsOL->hide();
    m_backColor = palette().color(QPalette::Button);
    resize(20, 20);
    // Must follow the creation of both buttons: it writes to m_puls, and layoutButtons hides
    // m_pulsOL.
    setTipo_Dato(0);
    connect(m_puls, &QToolButton::clicked, this, &UcTxtAutoCall::onPuls);
    // The inner button receives the keys when it has focus, so they are caught there.
    m_puls->installEventFilter(this);
}

bool UcTxtAutoCall::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_puls &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+F2 gives KeyDown(113, 2); a plain "a" gives KeyDown(65, 0) and then KeyPress(97).
        const int code = codiceTastoLegacy(key->key());
        const int shift = statoMaiuscoleLegacy(key->modifiers());
        if (event->type() == QEvent::KeyPress) {
            emit KeyDown(code, shift);
            // Keys without text, such as the arrows, raise no KeyPress.
            if (!key->text().isEmpty())
                emit KeyPress(key->text().at(0).unicode());
        } else {
            emit KeyUp(code, shift);
        }
    }
    // The event is not consumed here, so the button still reacts to Space.
    return QWidget::eventFilter(watched, event);
}

void UcTxtAutoCall::setTipo_Dato(int tipo)
{
    m_tipo = tipo;
    // Guards the index into kTypes; another kind is stored but leaves the previous picture and
    // tooltip in place.
    if (tipo >= 0 && tipo <= 2) {
        m_puls->setText(QString::fromUtf8(kTypes[tipo].glyph));
        m_puls->setToolTip(kTypes[tipo].tooltip);
        m_puls->setProperty("pictureKey", kTypes[tipo].key);
    }
    layoutButtons();
}

void UcTxtAutoCall::setAttivaRicercheOutlook(bool on)
{
    m_ricercheOutlook = on;
    layoutButtons();
}

void UcTxtAutoCall::setBackColor(const QColor& color)
{
    m_backColor = color;
    QPalette p = m_puls->palette();
    p.setColor(QPalette::Button, color);
    m_puls->setPalette(p);
}

void UcTxtAutoCall::AssociaTxt(QLineEdit* txt)
{
    m_txt = txt;
    if (!txt)
        return;
    // Positions are relative to the parent, so the box's coordinates are usable only under the
    // same one. A box at x 100, 80 wide, puts the control at x 180.
    if (txt->parentWidget() == parentWidget())
        move(txt->x() + txt->width(), txt->y());
    layoutButtons();
}

void UcTxtAutoCall::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
}

void UcTxtAutoCall::layoutButtons()
{
    // The height comparison ends the recursion: once the heights agree, the resize event only lays
    // out the button.
    if (m_txt && height() != m_txt->height())
        resize(width(), m_txt->height());  // comes back here through the resize event
    m_pulsOL->hide();
    m_puls->setGeometry(0, 0, width(), height());
}

void UcTxtAutoCall::onPuls()
{
    // A QPointer, so it also reads null after the box has been destroyed.
    if (!m_txt)
        return;
    const QString testo = m_txt->text().trimmed();
    if (testo.isEmpty())
        return;
    switch (m_tipo) {
    case 0: chiama(testo); break;
    case 1: nuovoMessaggio(testo); break;
    case 2: apriWeb(testo); break;
    default: break;
    }
    // Raised whether or not the action succeeded, as the action methods report failures to the
    // user and return nothing.
    emit Click();
}

void UcTxtAutoCall::chiama(const QString& testo)
{
    const auto url = IndirizzoChiamata(testo);
    if (!url) {
        ui::prompter().msgBox("Nessun numero valido da chiamare", ui::vbOKOnly);
        return;
    }
    m_puls->setEnabled(false);
    const bool ok = mail::Desktop::current().openUrl(*url);
    // Enabled again before the failure message, so the button is usable whatever the outcome.
    m_puls->setEnabled(true);
    if (!ok)
        problemi();
}

void UcTxtAutoCall::nuovoMessaggio(const QString& testo)
{
    const QString address = IndirizzoMailto(testo, settings::ParametriIni.EMAIL_OGGETTO,
                                            settings::ParametriIni.EMAIL_TESTO);
    // The address is already percent-encoded; strict parsing takes it as written instead of
    // repairing it.
    if (!mail::Desktop::current().openUrl(QUrl(address, QUrl::StrictMode)))
        problemi();
}

void UcTxtAutoCall::apriWeb(const QString& testo)
{
    const auto url = IndirizzoWeb(testo);
    if (!url) {
        ui::prompter().msgBox(
            "Indirizzo web non valido: si aprono solo indirizzi http://, https:// o www.",
            ui::vbInformation);
        return;
    }
    if (!mail::Desktop::current().openUrl(*url))
        problemi();
}

// The parent owns the new control. box must not be null when parent is null, because its own
// parent is then read. With a parent other than the box's, AssociaTxt matches the height but
// leaves the position to the caller.
UcTxtAutoCall* attachAutoCall(QLineEdit* box, int tipo, int number, QWidget* parent)
{
    auto* b = new UcTxtAutoCall(parent ? parent : box->parentWidget());
    b->setObjectName(QStringLiteral("UcAutoCall_%1").arg(number));
    b->setTipo_Dato(tipo);
    if (tipo == 1) b->setAttivaRicercheOutlook(true);
    b->AssociaTxt(box);
    return b;
}

}  // namespace ordivo::common
