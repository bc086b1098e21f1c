// The firm card's boxes and their colours; the rules on data live in insfornLogic.
#include "masterdata/firms/insfornCampi.h"

#include "masterdata/firms/insfornLogic.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/RegimiFiscali.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/GridValues.h"
#include "common/WidgetColour.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ordivo::masterdata {

namespace {

// One row of the table from which the boxes are built. campo serves as object name, as key in
// m_caselle and as field name of the record, so it has to match the field exactly.
struct Casella {
    const char* campo;
    const char* didascalia;
    int lunghezza;  // most characters typed; 0 no limit
    int gruppo;     // 0 main area, 1 "Generali", 2 "Info pagamenti"
};

// Within a group the order here is the order on screen. A row added here is laid out, shown by
// mostra and saved by scrivi without further code. The 8 of COD is not read, because
// aggiungiCaselle gives that box a validator instead of a maximum length.
const Casella kCaselle[] = {
    {"COD", "Codice:", 8, 0},
    {"RAGSOC", "Ragione Sociale:", 100, 0},
    {"INDIR", "Indirizzo:", 60, 0},
    {"LOC", "Località:", 60, 0},
    {"CAP", "Cap:", 15, 0},
    {"PROV", "Prov.:", 2, 0},
    {"STATO", "Stato:", 50, 0},
    {"CODFISCALE", "Cod. Fiscale:", 0, 0},
    {"PIVA", "P.Iva :", 16, 0},
    {"CONTATTO", "Responsabile:", 40, 0},
    {"TEL_UFF", "Tel. Uff.:", 30, 0},
    {"PORT", "Portatile:", 30, 0},
    {"EMAIL", "E-Mail:", 250, 0},
    {"PEC2", "PEC Az.le:", 100, 0},
    {"PEC", "PEC Fatt. El.:", 100, 0},
    {"URL_WEB", "Url:", 255, 0},
    {"COD_DEST", "Codice destinatario fatt. elettronica:", 7, 0},
    {"REA", "Num. REA:", 20, 0},
    {"UFFREA", "Uffico (Sigla provincia:", 2, 0},
    {"CAPITALESOCIALE", "Cap. sociale (solo per soc. di capitali):", 20, 0},
    {"PROVAGE", "Provv. Agenzia :", 8, 1},
    {"PROVSUB", "Provv. Subagente:", 8, 1},
    {"FIDOBASE", "Fido base Clienti :", 20, 1},
    {"COD_ASSEGNATO", "Codice Assegnato :", 30, 1},
    {"ULTNUM", "Ult. num. ordine:", 15, 1},
    {"ULTFAT", "Ult. num. fattura:", 15, 1},
    {"ULTOFF", "Ult. num. offerta:", 15, 1},
    {"ULTPROGR", "Progr. fatt.elettronica:", 5, 1},
    {"CONS_MEDIA", "Tempo di consegna medio (gg)", 0, 1},
    {"DESCR_CONS", "Descrizione", 0, 1},
    {"BANCA", "Banca app.:", 100, 2},
    {"AGENZIA", "Agenzia:", 100, 2},
    {"ABI", "ABI :", 5, 2},
    {"CAB", "CAB :", 5, 2},
    {"C/C", "C/C numero:", 12, 2},
    {"CIN", "CIN :", 1, 2},
    {"IBAN", "IBAN:", 27, 2},
    {"BIC", "BIC /SWIFT:", 12, 2},
    {"MODPAGAM_FATT", "Modalità di pagamento:", 50, 2},
    {"BANCA_FATT", "Banca app.:", 100, 2},
    {"BIC_FATT", "BIC:", 30, 2},
    {"IBAN_FATT", "IBAN:", 30, 2},
    {"DESESEIVA", "Esenzione IVA -> descr:", 150, 2},
};

// Positions matter: creaGenerali takes entries 0 to 5 and creaPagamenti takes entry 6, so an
// option inserted in the middle would push another one onto the wrong tab. The first text is both
// the object name and the field name.
const std::pair<const char*, const char*> kOpzioni[] = {
    {"SCONTILP", "Sconto in Euro calcolato prima di quello %"},
    {"USAPESO", "Utilizza il peso per il calcolo del prezzo"},
    {"CALC_OMAGGI", "Calcola IVA  sui prodotti in omaggio."},
    {"CALC_IVAFABB", "Calcola IVA su Imposte di Fabbricazione"},
    {"CALC_FABB_OMAGGI", "Calcola Imposte di Fabbr. sugli omaggi"},
    {"USATAGLIE", "Usa taglie e colori"},
    {"ESEIVA", "Esenzione IVA"},
};

// Yellow marks browsing, green editing, and the stronger green the box that has the focus during
// editing.
const QColor kGiallo(255, 255, 192);
const QColor kVerde(192, 255, 192);
const QColor kFuoco(128, 255, 128);


// A row being added or edited counts as current even when the set holds no records, so a new firm
// in an empty archive can still be shown. Otherwise the set needs records and a position on one of
// them.
bool corrente(const db::Recordset& riga) {
    return riga.isOpen() && (riga.editMode() != db::EditMode::None ||
                             (riga.recordCount() > 0 && !riga.eof() && !riga.bof()));
}

}  // namespace

insfornCampi::insfornCampi(db::Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("insfornCampi"));
    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("SSTab1"));
    m_tab->addTab(creaGenerali(), QStringLiteral("Generali"));
    m_tab->addTab(creaPagamenti(), QStringLiteral("Info pagamenti"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(creaPrincipale());
    l->addWidget(m_tab, 1);
    // This has to follow the three page builders, which fill m_caselle; a box added to the map
    // later would not select its text or change colour on focus.
    for (QLineEdit* e : std::as_const(m_caselle)) e->installEventFilter(this);
}

// Lays out the boxes of one group as label and box pairs, two pairs to a grid row. The grid must
// already belong to its page, because the page becomes the parent of the new widgets.
void insfornCampi::aggiungiCaselle(QGridLayout* griglia, int gruppo) {
    // n counts cells in a grid four columns wide: n / 4 is the row, n % 4 the column of the label,
    // and the box goes one column further. n = 6 gives row 1, label in column 2, box in column 3.
    int n = griglia->rowCount() * 2;
    for (const Casella& c : kCaselle) {
        if (c.gruppo != gruppo) continue;
        const QString campo = QString::fromLatin1(c.campo);
        auto* e = new QLineEdit(griglia->parentWidget());
        e->setObjectName(campo);
        if (campo == u"COD")
            // The limit holds for typing only: a longer proposed code shows whole and the
            // archive refuses it on saving. "*" and "?" are never typed into a code.
            e->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[^*?]{0,8}")), e));
        else if (c.lunghezza > 0)
            e->setMaxLength(c.lunghezza);
        auto* etichetta = new QLabel(QString::fromUtf8(c.didascalia), griglia->parentWidget());
        etichetta->setObjectName(QStringLiteral("Lbl") + campo);
        griglia->addWidget(etichetta, n / 4, (n % 4));
        griglia->addWidget(e, n / 4, (n % 4) + 1);
        n += 2;
        m_caselle.insert(campo, e);
        // The label is kept with its box so that limita hides both and leaves no caption without a
        // field.
        if (campo == u"PROVAGE" || campo == u"PROVSUB") m_provvigioni << etichetta << e;
    }
}

QWidget* insfornCampi::creaPrincipale() {
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    aggiungiCaselle(g, 0);
    // The rows below the boxes are numbered from here; riga moves down as each one is filled.
    int riga = g->rowCount();
    m_zona = new QComboBox(w);
    m_zona->setObjectName(QStringLiteral("DbCmbZona"));
    m_regime = new QComboBox(w);
    m_regime->setObjectName(QStringLiteral("Combo1"));
    m_regime->addItems(common::ListaRegimiFiscali());
    m_ritenuta = new QComboBox(w);
    m_ritenuta->setObjectName(QStringLiteral("Combo2"));
    m_ritenuta->addItems(common::ListaTipiRitenuta());
    const std::pair<const char*, QComboBox*> liste[] = {
        {"Zona:", m_zona}, {"Regime Fiscale:", m_regime}, {"Tipo Ritenuta:", m_ritenuta}};
    for (const auto& [testo, cmb] : liste) {
        g->addWidget(new QLabel(QString::fromUtf8(testo), w), riga, 0);
        // The list spans columns 1 to 3, the width of a box plus the second pair beside it.
        g->addWidget(cmb, riga++, 1, 1, 3);
    }
    g->addWidget(
        new QLabel(
            QStringLiteral("per la fattura elettronica indicare la sola sigla (IT, DE, FR ...)"),
            w),
        riga++, 0, 1, 4);
    m_check1 = new QCheckBox(QStringLiteral("Ditta non attiva"), w);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check2 =
        new QCheckBox(QStringLiteral("Socio Unico (indicare solo se società di capitali)"), w);
    m_check2->setObjectName(QStringLiteral("Check2"));
    g->addWidget(m_check1, riga, 0, 1, 2);
    g->addWidget(m_check2, riga++, 2, 1, 2);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(
        nuovoPulsante(QStringLiteral("Sede Legale"), QStringLiteral("BtSedeLeg"), w));
    pulsanti->addWidget(nuovoPulsante(QStringLiteral("Post-it"), QStringLiteral("BtPostIt"), w));
    pulsanti->addWidget(nuovoPulsante(QStringLiteral("Mappa"), QStringLiteral("btMappa"), w));
    g->addLayout(pulsanti, riga, 0, 1, 4);
    return w;
}

QWidget* insfornCampi::creaGenerali() {
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    aggiungiCaselle(g, 1);
    int riga = g->rowCount();
    m_valuta = new QLabel(w);
    m_valuta->setObjectName(QStringLiteral("LblValuta"));
    g->addWidget(m_valuta, riga++, 1);
    // casella returns null for a name not in the map, so this works only after aggiungiCaselle has
    // built group 1.
    casella(QStringLiteral("CONS_MEDIA"))
        ->setToolTip(
            QStringLiteral("Consegna media in giorni. I dati vengono poi riportati nell'ordine"));
    casella(QStringLiteral("DESCR_CONS"))->setToolTip(QStringLiteral("Descrizione della consegna"));
    m_agenzia = new QComboBox(w);
    m_agenzia->setObjectName(QStringLiteral("DbCmbAge"));
    g->addWidget(new QLabel(QStringLiteral("Agenzia a cui è assegnato il mandato:"), w), riga, 0);
    g->addWidget(m_agenzia, riga++, 1, 1, 3);
    // Two options to a row, each two columns wide: i = 3 goes to row riga + 1, column 2. Six
    // options fill rows riga to riga + 2, which is why the button below sits at riga + 3; more
    // options would need that offset raised.
    for (int i = 0; i < 6; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(kOpzioni[i].second), w);
        c->setObjectName(QString::fromLatin1(kOpzioni[i].first));
        m_opzioni.insert(c->objectName(), c);
        g->addWidget(c, riga + i / 2, (i % 2) * 2, 1, 2);
    }
    m_taglie = m_opzioni.value(QStringLiteral("USATAGLIE"));
    g->addWidget(nuovoPulsante(QStringLiteral("Gestione provvigioni per classi sconto"),
                               QStringLiteral("PulsClassiPr"), w),
                 riga + 3, 0, 1, 4);
    return w;
}

QWidget* insfornCampi::creaPagamenti() {
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    aggiungiCaselle(g, 2);
    auto* c = new QCheckBox(QString::fromUtf8(kOpzioni[6].second), w);
    c->setObjectName(QStringLiteral("ESEIVA"));
    m_opzioni.insert(c->objectName(), c);
    // rowCount is the first row after the boxes. Adding the check box makes the grid grow, so the
    // same call below gives the next row for the button.
    g->addWidget(c, g->rowCount(), 0, 1, 2);
    g->addWidget(nuovoPulsante(QStringLiteral("Genera IBAN"), QStringLiteral("btIban"), w),
                 g->rowCount(), 0, 1, 2);
    return w;
}

QPushButton* insfornCampi::nuovoPulsante(const QString& testo, const QString& nome,
                                         QWidget* parent) {
    auto* b = new QPushButton(testo, parent);
    b->setObjectName(nome);
    return b;
}

// Searches the whole tree below by object name, so buttons inside the tab pages are found too. An
// unknown name gives null, and the names passed in have to match those given to nuovoPulsante.
QPushButton* insfornCampi::pulsante(const QString& nome) const {
    return findChild<QPushButton*>(nome);
}

// Each list starts with an empty entry that stands for no choice. Refilling loses the selection,
// so mostra has to run afterwards to put the firm's values back.
void insfornCampi::CaricaTabelle() {
    m_zona->clear();
    m_zona->addItem(QString());
    m_zona->addItems(ZoneDitte(m_db));
    m_agenzia->clear();
    m_agenzia->addItem(QString());
    // The name is what the user sees and the code travels as item data; mostra looks the firm's
    // agency up by that data and codiceAgenzia reads it back.
    for (const auto& [codice, nome] : AgenzieDitte(m_db)) m_agenzia->addItem(nome, codice);
    m_valuta->setText(common::RicavaValutaRiferimento(m_db));
}

// Without a current row every lookup gives an invalid value, so the same code empties the boxes,
// clears the marks and resets the lists.
void insfornCampi::mostra(const db::Recordset& riga) {
    const bool c = corrente(riga);
    auto valore = [&](const QString& campo) { return c ? riga.value(campo) : QVariant(); };
    for (auto it = m_caselle.cbegin(); it != m_caselle.cend(); ++it)
        it.value()->setText(ui::editText(valore(it.key())));
    for (auto it = m_opzioni.cbegin(); it != m_opzioni.cend(); ++it)
        it.value()->setChecked(valore(it.key()).toBool());
    // A stored text missing from the list is added to it; otherwise the box would show nothing and
    // the next scrivi would replace the value with null. Such an entry stays in the list for the
    // firms shown later. Empty text selects nothing, index -1.
    const auto scegli = [](QComboBox* cmb, const QString& testo) {
        if (!testo.isEmpty() && cmb->findText(testo) < 0) cmb->addItem(testo);
        cmb->setCurrentIndex(testo.isEmpty() ? -1 : cmb->findText(testo));
    };
    scegli(m_zona, valore(QStringLiteral("ZONA")).toString());
    scegli(m_regime, valore(QStringLiteral("REGFISC")).toString());
    scegli(m_ritenuta, valore(QStringLiteral("TIPORITENUTA")).toString());
    // An agency code no agency has shows nothing.
    const QString codAge = valore(QStringLiteral("CODAGE")).toString();
    // findData gives -1 for an unknown code, and the maximum turns that into 0, the empty entry.
    m_agenzia->setCurrentIndex(codAge.isEmpty() ? 0 : std::max(0, m_agenzia->findData(codAge)));
    m_check1->setChecked(valore(QStringLiteral("INATTIVO")).toInt() == 1);
    const QSignalBlocker blocco(m_check2);  // not a click: nothing is written
    m_check2->setChecked(valore(QStringLiteral("SOCIOUNICO")).toString() == u"SU");
}

// The agency and the marks Check1 and Check2 are not written here: the caller gets them through
// codiceAgenzia and the two accessors.
void insfornCampi::scrivi(db::Recordset& riga) const {
    // typedValue receives the field along with the text. Each key must exist as a field of the
    // row, including COD, which is written even when its box was locked.
    for (auto it = m_caselle.cbegin(); it != m_caselle.cend(); ++it)
        riga.setValue(it.key(), ui::typedValue(it.value()->text(), riga.field(it.key())));
    for (auto it = m_opzioni.cbegin(); it != m_opzioni.cend(); ++it)
        riga.setValue(it.key(), it.value()->isChecked());
    // An empty choice is stored as null, not as an empty string.
    const auto testo = [](QComboBox* cmb) {
        return cmb->currentText().isEmpty() ? QVariant() : QVariant(cmb->currentText());
    };
    riga.setValue(QStringLiteral("ZONA"), testo(m_zona));
    riga.setValue(QStringLiteral("REGFISC"), testo(m_regime));
    riga.setValue(QStringLiteral("TIPORITENUTA"), testo(m_ritenuta));
}

QString insfornCampi::codiceAgenzia() const { return m_agenzia->currentData().toString(); }

// m_modifica is also read by eventFilter, which changes colours on focus only during editing.
void insfornCampi::impostaStato(bool modifica, bool nuovo) {
    m_modifica = modifica;
    const QColor sfondo = modifica ? kVerde : kGiallo;
    for (auto it = m_caselle.cbegin(); it != m_caselle.cend(); ++it) {
        const bool codice = it.key() == u"COD";
        // Changing an existing firm leaves the code locked: modifica true and nuovo false make
        // only COD read-only.
        it.value()->setReadOnly(!modifica || (codice && !nuovo));
        // On entering editing the code box keeps the colour it has; the other boxes turn green.
        // Going back to browsing colours them all yellow again.
        if (!codice || !modifica) common::setWidgetColour(it.value(), QPalette::Base, sfondo);
    }
    for (QComboBox* cmb : {m_zona, m_agenzia, m_regime, m_ritenuta}) {
        cmb->setEnabled(modifica);
        common::setWidgetColour(cmb, QPalette::Base, sfondo);
    }
    // The options are not disabled while browsing: they ignore the mouse and take no focus, so
    // they cannot be toggled but stay readable in dark grey.
    for (QCheckBox* c : std::as_const(m_opzioni)) {
        c->setAttribute(Qt::WA_TransparentForMouseEvents, !modifica);
        c->setFocusPolicy(modifica ? Qt::StrongFocus : Qt::NoFocus);
        QPalette p = c->palette();
        p.setColor(QPalette::WindowText, modifica ? Qt::black : QColor(64, 64, 64));
        c->setPalette(p);
    }
    // The sizes option follows the installation's setting and not the editing state;
    // m_taglieAbilitate carries that setting from limita across each change of state.
    m_taglie->setEnabled(m_taglieAbilitate);
    m_check1->setEnabled(modifica);
    m_check2->setEnabled(modifica);
}

// The setting is stored as well as applied, because the next impostaStato call sets the sizes
// option again from the stored value.
void insfornCampi::limita(bool utenteLimitato, bool taglieColori) {
    for (QWidget* w : std::as_const(m_provvigioni)) w->setVisible(!utenteLimitato);
    m_taglieAbilitate = taglieColori;
    m_taglie->setEnabled(taglieColori);
}

// Every box selects its whole text on entry and shows it as its tip; while editing the box
// with the focus stands out.
bool insfornCampi::eventFilter(QObject* watched, QEvent* event) {
    auto* e = qobject_cast<QLineEdit*>(watched);
    // Selection and tip also work while browsing, where the boxes are read-only; a long text cut
    // off by the box can then be read in the tip. Only the colour depends on editing.
    if (e && event->type() == QEvent::FocusIn) {
        e->selectAll();
        e->setToolTip(e->text());
        if (m_modifica) common::setWidgetColour(e, QPalette::Base, kFuoco);
    } else if (e && event->type() == QEvent::FocusOut && m_modifica) {
        common::setWidgetColour(e, QPalette::Base, kVerde);
    }
    // The event is passed on and not swallowed, so the box still does its own focus handling.
    return QWidget::eventFilter(watched, event);
}

}  // namespace ordivo::masterdata
