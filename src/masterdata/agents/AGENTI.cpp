// The agent card's window: load, boxes, display, state, keys and closing; the commands and the
// linked windows are in AGENTIComandi.
#include "masterdata/agents/AGENTI.h"

#include "common/DueDateHooks.h"
#include "common/VociDocumenti.h"
#include "common/ApriGuida.h"
#include "common/CentraForm.h"
#include "common/ComandiScheda.h"
#include "common/ProgramState.h"
#include "common/UcTxtAutoCall.h"
#include "common/clsControlloInsTxt.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/vb/Clock.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace ordivo::masterdata {

namespace {

// The card's boxes in screen order; each is bound to the field of the same name.
const common::CasellaScheda kCaselle[] = {
    {"CODAGE", "Codice:", 4},
    {"RAGSOC", "Ragione Sociale:", 50},
    {"INDIR", "Indirizzo:", 60},
    {"CAP", "Cap:", 15},
    {"LOC", "Località:", 60},
    {"PROV", "Prov.:", 2},
    {"PIVA", "Partita IVA:", 16},
    {"CFISC", "Cod. Fiscale:", 16},
    {"TEL_1", "Telefono:", 30},
    {"FAX", "Fax:", 30},
    {"PORT", "Portatile:", 30},
    {"TEL_AB", "Tel. Ab.:", 30},
    {"EMAIL", "E-Mail :", 100},
    {"PEC", "PEC :", 50},
    {"MATENASARCO", "Mat.ENASARCO :", 50},
    {"ISCCCIIAA", "Iscr.CCIIAA :", 50},
    {"DATANASCITA", "Data di Nascita:", 15},
    {"LUOGONASCITA", "Luogo di Nascita:", 30},
    {"RAIRPEF", "Rit.Acc.IRPEF:", 10},
    {"POSDITTE", "Posiz. Ditte :", 50},
    {"BANCA", "Banca app.:", 40},
    {"AGENZIA", "Agenzia:", 40},
    {"ABI", "ABI-CAB-CIN :", 8},
    {"CAB", "", 8},
    {"CIN", "", 1},
    {"CC", "C/C Num.:", 50},
    {"STATO_IBAN", "Stato di Appartenenza (per il calcolo dell' IBAN)", 20},
    {"IBAN", "IBAN:", 30},
    {"BIC", "BIC:", 15},
};

}  // namespace

AGENTI& AGENTI::instance() { return ui::SharedInstance<AGENTI>::get(); }

// m_elenco is built from db(), which reads m_db, so m_db must be declared before it in the class:
// members are initialised in declaration order, not in the order written here.
AGENTI::AGENTI(db::Database* database, QWidget* parent)
    : QWidget(parent), m_db(database), m_elenco(db()) {
    setObjectName(QStringLiteral("AGENTI"));
    setWindowTitle(QStringLiteral("Agenti - ordinati per Ragione Sociale"));
    resize(1000, 680);
    // The widgets are built before the list is loaded, because MostraRecordCorrente writes to the
    // boxes, the caption, the panel and the toolbar's actions.
    QWidget* colonna = creaColonnaSinistra();
    QWidget* campi = creaCampi();
    common::layOutCard(this, creaToolbar(), colonna, campi);
    creaMenu();
    common::CentraForm(*this);
    try {
        // A failed load is reported and the construction goes on; the card then shows whatever
        // m_elenco holds, with empty boxes if it has no current agent.
        m_elenco.Carica();
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
    (new common::clsControlloInsTxt(this))->InizializzaTxt(casella(QStringLiteral("RAGSOC")));
    // Each pair is a field and the kind passed to attachAutoCall: 1 for the e-mail box, 0 for the
    // numbers. n numbers the boxes from 0 to 4 in this order.
    const std::pair<const char*, int> contatti[] = {
        {"TEL_1", 0}, {"FAX", 0}, {"PORT", 0}, {"TEL_AB", 0}, {"EMAIL", 1}};
    int n = 0;
    for (const auto& [campo, tipo] : contatti)
        common::attachAutoCall(casella(QString::fromLatin1(campo)), tipo, n++);
    MostraRecordCorrente();
    // Keys reach the card before its boxes.
    installEventFilter(this);
    // The search goes through all levels of children but finds those existing now; a widget added
    // to the card later would need the filter installed on it too.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

AGENTI::~AGENTI() = default;

db::Database& AGENTI::db() { return m_db ? *m_db : common::DbPrincipale; }

QWidget* AGENTI::creaCampi() {
    auto* destra = new QWidget(this);
    auto* l = new QVBoxLayout(destra);
    auto* nav = new QHBoxLayout;
    m_didascalia = new QLabel(destra);
    m_didascalia->setObjectName(QStringLiteral("Data1Caption"));
    common::addNavigatorButtons(
        nav, destra, m_didascalia,
        {QStringLiteral("Data1Move0"), QStringLiteral("Data1Move1"), QStringLiteral("Data1Move2"),
         QStringLiteral("Data1Move3")},
        [this](common::NavigatorStep passo) {
            // Every navigator button goes through muovi, so the agent shown is written before the
            // list moves and a refusal leaves the list where it is.
            muovi([this, passo] { return common::moveList(m_elenco, passo); });
        });
    l->addLayout(nav);
    m_pannello = new QWidget(destra);
    m_pannello->setObjectName(QStringLiteral("Panel3D1"));
    auto* griglia = new QGridLayout(m_pannello);
    int i = 0;
    common::addCardBoxes(griglia, m_pannello, {std::begin(kCaselle), std::end(kCaselle)},
                         m_caselle, i);
    auto* iban = new QPushButton(QStringLiteral("Genera IBAN"), m_pannello);
    iban->setObjectName(QStringLiteral("GeneraIBAN"));
    connect(iban, &QPushButton::clicked, this, &AGENTI::generaIban);
    // i is read after the boxes have been laid out, to put the button below them: a count of 29
    // gives row 29 / 2 + 1 = 15 by integer division.
    griglia->addWidget(iban, i / 2 + 1, 3);
    // Qt sends editingFinished when a box loses the focus or takes Return, not at each character,
    // so these checks see the finished text.
    connect(casella("CODAGE"), &QLineEdit::editingFinished, this, &AGENTI::codiceLasciato);
    connect(casella("RAGSOC"), &QLineEdit::editingFinished, this, &AGENTI::ragSocLasciata);
    l->addWidget(m_pannello, 1);
    return destra;
}

QWidget* AGENTI::creaColonnaSinistra() {
    QWidget* colonna =
        common::createMenuColumn(this, QStringLiteral("Menu Agenti"),
                                 {{QStringLiteral("C1"), QStringLiteral("Note")}},
                                 [this](const QString& chiave) { Trv_NodeClick(chiave); });
    // The cast is unchecked: createMenuColumn has to keep giving its column a QVBoxLayout.
    auto* l = static_cast<QVBoxLayout*>(colonna->layout());
    l->addWidget(new QLabel(QStringLiteral("Ricerca per iniziale..."), colonna));
    l->addLayout(common::createLetterButtons(
        colonna, false, [this](int i) { muovi([this, i] { return m_elenco.Lettera(i); }); }));
    return colonna;
}

// Collects the boxes' texts under their field names, untrimmed. This is the form in which muovi
// and ConsolidaScheda hand the card's contents over to be stored.
ValoriAgente AGENTI::valori() const {
    ValoriAgente v;
    for (auto it = m_caselle.cbegin(); it != m_caselle.cend(); ++it)
        v.insert(it.key(), it.value()->text());
    return v;
}

// Fills the card from the list's current row, or empties it when there is none. Text not yet
// stored is overwritten, so muovi and ConsolidaScheda call it after the writing.
void AGENTI::MostraRecordCorrente() {
    const bool corrente = m_elenco.haCorrente();
    // While this is off, codiceLasciato and ragSocLasciata return at once, so filling the boxes
    // cannot raise their messages.
    m_controllaCodice = false;
    for (auto it = m_caselle.cbegin(); it != m_caselle.cend(); ++it)
        it.value()->setText(corrente ? m_elenco.riga().value(it.key()).toString() : QString());
    m_controllaCodice = true;
    // posizione() counts from 0 and the caption from 1: the first of 12 agents reads "1/12".
    m_didascalia->setText(
        corrente ? QStringLiteral("%1/%2").arg(m_elenco.posizione() + 1).arg(m_elenco.conteggio())
                 : QString());
    m_pannello->setEnabled(m_elenco.conteggio() > 0);
    ImpostaStatoToolbar(m_elenco.conteggio() > 0);
}

void AGENTI::ImpostaStatoToolbar(bool browsing) {
    // The read-only state is more than a display matter: muovi passes its opposite to
    // ScriviAgente, so changing it here changes how the agent is written.
    casella("CODAGE")->setReadOnly(browsing);
    // The actions are found by object name and used without a null test, so both names must exist
    // in the toolbar.
    for (const char* chiave : {"Aggiungi", "Elimina"})
        m_toolbar->findChild<QAction*>(QString::fromLatin1(chiave))
            ->setEnabled(!m_elenco.limitato());
}

// The common way to leave an agent: write the boxes, run passo, show the row reached. On a refusal
// it returns false before passo runs, so the typed text stays on the card for correction.
bool AGENTI::muovi(const std::function<bool()>& passo) {
    // Without a current agent there is nothing to write, and passo runs straight away.
    if (m_elenco.haCorrente()) {
        const EsitoAgente esito =
            ScriviAgente(db(), m_elenco, valori(), !casella("CODAGE")->isReadOnly(),
                         ui::prompter(), vb::Clock::instance().now());
        if (esito == EsitoAgente::Rifiutato) {
            casella("CODAGE")->setFocus();
            return false;
        }
    }
    // The result of passo is not looked at: the card is redrawn and true returned even when the
    // list did not move.
    passo();
    MostraRecordCorrente();
    return true;
}

bool AGENTI::ConsolidaScheda() {
    // The namespace is spelled out because inside the class the plain name would find this method,
    // which hides the free function.
    const EsitoAgente esito = masterdata::ConsolidaScheda(db(), m_elenco, valori(), ui::prompter(),
                                                          vb::Clock::instance().now());
    if (esito == EsitoAgente::Rifiutato) {
        casella("CODAGE")->setFocus();
        return false;
    }
    // The card is read back from the list, so it shows the row as it stands after the writing.
    MostraRecordCorrente();
    return true;
}

void AGENTI::codiceLasciato() {
    QLineEdit* box = casella("CODAGE");
    if (!m_controllaCodice || box->isReadOnly()) return;
    // Normalised first, so the empty test and the duplicate search work on the form of the code
    // left in the box.
    box->setText(NormalizzaCodiceAgente(box->text()));
    if (box->text().isEmpty()) {
        ui::prompter().msgBox(QStringLiteral("Codice non valido, operazione annullata"));
    } else if (m_elenco.conteggio() > 1 &&
               CodiceAgenteUsato(db(), box->text(), m_elenco.codiceCorrente())) {
        ui::prompter().msgBox(QString::fromUtf8(kCodiceAgenteEsistente));
    } else {
        // An acceptable code leaves here; the two message branches go on to the line that returns
        // the focus to the box.
        return;
    }
    box->setFocus();
}

void AGENTI::ragSocLasciata() {
    // Gives a warning and nothing more: the focus moves on and the empty name stays in the box. A
    // name made of blanks is not empty for this test.
    if (!m_controllaCodice || !m_elenco.haCorrente() || !casella("RAGSOC")->text().isEmpty())
        return;
    ui::prompter().msgBox(
        QStringLiteral("Non è ammesso una Ragione sociale agente vuota. Immettere dei caratteri "
                       "anche se si vuole cancellare la scheda."));
}

void AGENTI::closeEvent(QCloseEvent* event) {
    // A refused card keeps the window open; its message has been shown and the focus put on the
    // code box by then.
    if (!ConsolidaScheda()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool AGENTI::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        // Returning true drops the character before the box receives it. Keys that produce no
        // text, such as the arrows, skip this test and go on to tasto.
        if (watched == casella("CODAGE") && e->text().size() == 1 &&
            CarattereCodiceRifiutato(e->text().front()))
            return true;
        if (tasto(e)) return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The card's own keys, only with a current agent; true when the key was used.
bool AGENTI::tasto(QKeyEvent* e) {
    if (common::popupOpen() || !m_elenco.haCorrente()) return false;
    // Shift counts only when it is the sole modifier: Ctrl+Shift with a page key is treated as not
    // shifted.
    if (const auto passo = common::pageKeyStep(e->key(), e->modifiers() == Qt::ShiftModifier)) {
        // The card shows its row again even where the list stood at its end.
        muovi([this, s = *passo] {
            common::moveListOrBeep(m_elenco, s);
            return true;
        });
        // The key is used up even when muovi refused to leave the agent, so the box with the focus
        // does not act on it as well.
        return true;
    }
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Return starts the search and does not reach the box, so it does not set off the
            // box's editingFinished.
            ricerca();
            return true;
        case Qt::Key_Escape:
            // close() goes through closeEvent, so Escape stores the card too and can be refused.
            close();
            return true;
        case Qt::Key_F1:
            common::ApriGuida(QStringLiteral("agenti.htm"));
            return true;
        default:
            return common::cardDocumentKey(m_mnDoc, e->key(), [this] { apriPagamenti(); });
    }
}

}  // namespace ordivo::masterdata
