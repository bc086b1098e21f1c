// The card's order and search dialog: no search of its own, it drives the card.
#include "masterdata/clients/Ricer.h"

#include "masterdata/clients/FClienti.h"
#include "common/CentraForm.h"
#include "common/clsControlloInsTxt.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ordivo::masterdata {

namespace {

// One sort choice: nome becomes the radio button's object name, campo the column handed to the
// card.
struct Opzione {
    const char* nome;
    const char* didascalia;
    const char* campo;
};

// The order sets both the place of each button in the two-column grid and its index in m_opzioni,
// on which kRagioneSociale relies.
const Opzione kOpzioni[] = {
    {"CCod", "Codice", "CODICE"},          {"cZon", "Zona", "ZONA"},
    {"cDa1", "Data 1° visita", "DATA_1"},  {"Cda2", "Data richiamare", "DATA_RICH"},
    {"cDa3", "Data Ult. vis.", "DATA_ULT"}, {"cCat", "Categ. cliente", "CATEG"},
    {"cPro", "Provincia", "PROV"},         {"CCap", "Cap", "CAP"},
    {"cLoc", "Località", "LOC"},           {"CRag", "Ragione sociale", "RAGSOC"},
    {"CDEN", "Denominazione", "DENOMINAZIONE"}, {"CPIVA", "Partita IVA", "PIVA"},
};
// Zero-based index of the RAGSOC entry in kOpzioni. It must follow that entry if the table is
// reordered, or showEvent() would check one button and sort by another field.
constexpr int kRagioneSociale = 9;

struct Pulsante {
    const char* didascalia;
    const char* suggerimento;
};
// The order matches the connections in the constructor: 0 searches forward, 1 searches backward, 2
// closes.
const Pulsante kPulsanti[] = {
    {"&Avanti", "Trova il primo o successivo cliente che soddisfa il testo di ricerca."},
    {"&Indietro", "Retrocede al precedente cliente."},
    {"&Chiudi", "Chiude la videata di ricerca."},
};

}  // namespace

Ricer::Ricer(FClienti& scheda, QWidget* parent) : QDialog(parent), m_scheda(scheda) {
    setObjectName(QStringLiteral("Ricer"));
    setWindowTitle(QStringLiteral("Indice di ordinamento"));
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame3D1"));
    auto* g = new QGridLayout(frame);
    int i = 0;
    for (const Opzione& o : kOpzioni) {
        auto* r = new QRadioButton(QString::fromUtf8(o.didascalia), frame);
        r->setObjectName(QString::fromLatin1(o.nome));
        const QString campo = QString::fromLatin1(o.campo);
        // clicked fires for the user's choice but not for setChecked(), so checking a button from
        // code does not reload the card.
        connect(r, &QRadioButton::clicked, this, [this, campo] { scegli(campo); });
        g->addWidget(r, i / 2, i % 2);
        m_opzioni << r;
        ++i;
    }
    m_testo = new QLineEdit(this);
    m_testo->setObjectName(QStringLiteral("Text1"));
    m_testo->installEventFilter(this);
    m_guardia = new common::clsControlloInsTxt(this);
    m_guardia->InizializzaTxt(m_testo);
    auto* rigaCerca = new QHBoxLayout;
    rigaCerca->addWidget(new QLabel(QStringLiteral("Cerca:"), this));
    rigaCerca->addWidget(m_testo, 1);
    auto* pulsanti = new QHBoxLayout;
    for (int k = 0; k < 3; ++k) {
        auto* b = new QPushButton(QString::fromUtf8(kPulsanti[k].didascalia), this);
        b->setObjectName(QStringLiteral("Ok_%1").arg(k));
        b->setToolTip(QString::fromUtf8(kPulsanti[k].suggerimento));
        b->setAutoDefault(true);  // Enter on the focused button presses it
        pulsanti->addWidget(b);
        m_ok << b;
    }
    connect(m_ok[0], &QPushButton::clicked, this, [this] { cerca(false); });
    connect(m_ok[1], &QPushButton::clicked, this, [this] { cerca(true); });
    connect(m_ok[2], &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(rigaCerca);
    layout->addLayout(pulsanti);
    common::CentraForm(*this);
}

void Ricer::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each time the dialog is shown it goes back to the RAGSOC order, whatever was chosen before.
    // setChecked() emits no clicked signal, hence the explicit scegli().
    m_opzioni[kRagioneSociale]->setChecked(true);
    scegli(QStringLiteral("RAGSOC"));
    m_testo->setFocus();
    preparaRicerca();
}

// Choosing the field the card is already sorted by does not reload it.
void Ricer::scegli(const QString& campo) {
    // This early return also leaves the focus on the radio button; it moves to the search box only
    // after a reload.
    if (m_scheda.CampoOrd() == campo) return;
    QString c = campo;
    m_scheda.Caricadati(c);
    m_testo->setFocus();
}

// An empty box proposes "**" with the cursor between the asterisks.
void Ricer::preparaRicerca() {
    if (m_testo->text().isEmpty()) m_testo->setText(QStringLiteral("**"));
    const QString t = m_testo->text();
    // Selects the text between the outer asterisks, so typing replaces the word and keeps the
    // wildcards. "*rossi*" gives inizio 1 and fine 6, selecting five characters; "**" gives 1 and
    // 1, an empty selection; "rossi" is selected whole. For a single "*" the size test keeps the
    // same asterisk from being counted at both ends.
    int inizio = t.startsWith(u'*') ? 1 : 0;
    int fine = t.size() - (t.size() > inizio && t.endsWith(u'*') ? 1 : 0);
    m_testo->setSelection(inizio, std::max(fine - inizio, 0));
}

void Ricer::cerca(bool indietro) {
    // The search runs on the field the card is sorted by at this moment, asked from the card and
    // not read from the radio buttons.
    m_scheda.Ricerca(m_scheda.CampoOrd(), m_testo->text(), indietro, false);
    // With the focus on "Chiudi", an auto-default button, a second Enter after a search closes the
    // dialog.
    m_ok[2]->setFocus();
}

bool Ricer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_testo && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, this, [this] { preparaRicerca(); });  // after the click placed the cursor
    if (watched == m_testo && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        // The key is consumed here; passed on, Enter could also reach the dialog and press one of
        // its auto-default buttons.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            cerca(false);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ordivo::masterdata
