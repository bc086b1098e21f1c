// The window gathers the boxes and hands them to ModpagLogic; the boxes are not bound, so a
// refused write leaves them as typed.
#include "masterdata/clients/Modpag.h"

#include "masterdata/clients/RowsAfterDelete.h"

#include "common/ComandiScheda.h"
#include "common/ApriGuida.h"
#include "common/AggiornaStatoOrdine.h"
#include "common/CentraForm.h"
#include "common/ProgramState.h"
#include "reports/FpreviewReport.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::masterdata {

namespace {

const common::TastoScheda kTasti[] = {
    {"Aggiungi", "Aggiungi", "Aggiungi nuova modalità di pagamento"},
    {"Modifica", "Modifica", "Modifica modalità selezionata"},
    {"Elimina", "Elimina", "Elimina modalità selezionata"},
    {"Stampa", "Stampa", "Anteprima di stampa"},
    {"Help", "Help", "Help"},
    {"Exit", "Exit", "Exit"},
};

QLineEdit* casella(QWidget* parent, const QString& nome, int lunghezza) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(nome);
    t->setMaxLength(lunghezza);
    return t;
}

QCheckBox* spunta(QWidget* parent, const QString& nome, const QString& testo) {
    auto* c = new QCheckBox(testo, parent);
    c->setObjectName(nome);
    return c;
}

}  // namespace

Modpag& Modpag::instance() { return ui::SharedInstance<Modpag>::get(); }

void Modpag::Mostra() {
    Modpag& finestra = instance();
    finestra.Caricadati();
    finestra.ImpostaModifica(false);
    finestra.exec();
}

Modpag::Modpag(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database) {
    setObjectName(QStringLiteral("Modpag"));
    setWindowTitle(QStringLiteral("Modalità di pagamento"));
    resize(900, 640);
    creaToolbar();
    auto* titolo = new QLabel(QStringLiteral("Menu modalità di pagamento"), this);
    titolo->setObjectName(QStringLiteral("Label1"));
    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName(QStringLiteral("DBGrid1"));
    m_griglia->setAllowUpdate(false);
    m_griglia->setDataSource(&m_dati);
    QList<ui::GridColumn> colonne = {{"Codice", "COD"}, {"Descrizione", "DES"},
                                     {"N. Scadenze", "NSCA"}};
    for (int i = 1; i <= kMaxScadenze; ++i)
        colonne << ui::GridColumn{QStringLiteral("Sc %1").arg(i), QStringLiteral("SC%1").arg(i)};
    colonne << ui::GridColumn{"GG+", "GG_EXTRA"};
    m_griglia->setColumns(colonne);
    m_posizione = new QLabel(this);
    m_posizione->setObjectName(QStringLiteral("Data1"));
    connect(&m_dati, &db::DataSource::positionChanged, this, [this] { mostraRiga(); });
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(findChild<QToolBar*>(QStringLiteral("Toolbar1")));
    layout->addWidget(titolo);
    layout->addWidget(creaTitolo());
    layout->addWidget(creaGiorni());
    layout->addWidget(creaOpzioni());
    layout->addWidget(m_griglia, 1);
    layout->addWidget(m_posizione);
    m_soloIva->setVisible(false);
    for (QLineEdit* t : findChildren<QLineEdit*>())
        if (t != m_descr2) t->installEventFilter(this);
    common::CentraForm(*this);
    ImpostaModifica(false);
}

db::Database& Modpag::db() { return m_db ? *m_db : common::DbPrincipale; }

void Modpag::creaToolbar() {
    QToolBar* barra = common::createKeyedToolbar(
        this, {std::begin(kTasti), std::end(kTasti)}, [](const QString&) { return true; },
        [this](const QString& chiave) { Toolbar1_ButtonClick(chiave); }, std::nullopt);
    m_tasti = barra->actions();
}

QGroupBox* Modpag::creaTitolo() {
    m_frmTit = new QGroupBox(this);
    m_frmTit->setObjectName(QStringLiteral("FrmTit"));
    m_cod = casella(m_frmTit, "COD", 3);
    m_descr = casella(m_frmTit, "DESCR", 90);
    m_descr2 = casella(m_frmTit, "descr2", 90);
    auto* f = new QFormLayout(m_frmTit);
    f->addRow(QStringLiteral("Codice:"), m_cod);
    f->addRow(QStringLiteral("Descrizione:"), m_descr);
    f->addRow(QStringLiteral("Descrizione seconda lingua :"), m_descr2);
    return m_frmTit;
}

QGroupBox* Modpag::creaGiorni() {
    m_frmGG = new QGroupBox(QStringLiteral("Giorni scadenze"), this);
    m_frmGG->setObjectName(QStringLiteral("FrmGG"));
    auto* g = new QGridLayout(m_frmGG);
    m_nScad = casella(m_frmGG, "TxtNScad", 2);
    g->addWidget(new QLabel(QStringLiteral("Numero scadenze:"), m_frmGG), 0, 0);
    g->addWidget(m_nScad, 0, 1);
    for (int i = 0; i < kMaxScadenze; ++i) {
        m_giorni[i] = casella(m_frmGG, QStringLiteral("Text1_%1").arg(i + 1), 3);
        const int riga = 1 + i / 6, colonna = (i % 6) * 2;
        g->addWidget(new QLabel(QStringLiteral("Scad.%1 gg:").arg(i + 1), m_frmGG), riga, colonna);
        g->addWidget(m_giorni[i], riga, colonna + 1);
    }
    return m_frmGG;
}

QGroupBox* Modpag::creaOpzioni() {
    m_frmOpz = new QGroupBox(QStringLiteral("Opzioni"), this);
    m_frmOpz->setObjectName(QStringLiteral("FrmOpz"));
    m_ggExtra = casella(m_frmOpz, "txtGGExtra", 32767);
    m_scFin = casella(m_frmOpz, "TxtScFin", 32767);
    m_modo = spunta(m_frmOpz, "CheckModo", QStringLiteral("Inizia conteggio giorni da data fattura"));
    m_modo->setToolTip(QStringLiteral("Se non spuntato il conteggio comincia da fine mese"));
    m_tipo = spunta(m_frmOpz, "CheckTipo", QStringLiteral("Rimessa Diretta"));
    m_ivant = spunta(m_frmOpz, "SSCheck1", QStringLiteral("Includi Iva solo sulla prima scadenza..."));
    m_soloIva = spunta(m_frmOpz, "ChkSoloIVA", QStringLiteral("(solo IVA)"));
    m_riba = spunta(m_frmOpz, "CheckRiba",
                    QStringLiteral("Tipo Ri.Ba. (serve per la gestione automatica distinte di "
                                   "presentazione)"));
    m_autoPag = spunta(m_frmOpz, "ChkAutoPag", QStringLiteral("Imposta le scadenze come gia' pagate"));
    connect(m_ivant, &QCheckBox::clicked, this, [this](bool spuntato) {
        m_soloIva->setVisible(spuntato);
        if (!spuntato) m_soloIva->setChecked(false);
    });
    auto* g = new QGridLayout(m_frmOpz);
    g->addWidget(new QLabel(QStringLiteral("Giorni Extra:"), m_frmOpz), 0, 0);
    g->addWidget(m_ggExtra, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Sc. finanziario:"), m_frmOpz), 0, 2);
    g->addWidget(m_scFin, 0, 3);
    g->addWidget(m_modo, 1, 0, 1, 2);
    g->addWidget(m_tipo, 1, 2, 1, 2);
    g->addWidget(m_ivant, 2, 0, 1, 2);
    g->addWidget(m_soloIva, 2, 2, 1, 2);
    g->addWidget(m_riba, 3, 0, 1, 4);
    g->addWidget(m_autoPag, 4, 0, 1, 4);
    return m_frmOpz;
}

bool Modpag::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        if (auto* t = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, t, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void Modpag::reject() {
    if (m_inModifica) annulla();  // the close box drops the pending edit like a cancel
    QDialog::reject();
}

void Modpag::Caricadati() {
    m_dati.setRecordset(db().openRecordset(kSqlModpag, db::RecordsetType::Dynaset));
    m_griglia->refresh();
    mostraRiga();
}

void Modpag::ImpostaModifica(bool flag) {
    m_inModifica = flag;
    m_tasti[0]->setText(flag ? QStringLiteral("Conferma") : QStringLiteral("Aggiungi"));
    m_tasti[1]->setText(flag ? QStringLiteral("Annulla") : QStringLiteral("Modifica"));
    for (int i = 2; i < m_tasti.size(); ++i) m_tasti[i]->setVisible(!flag);
    m_griglia->setEnabled(!flag);
    m_frmTit->setEnabled(flag);
    m_frmGG->setEnabled(flag);
    m_frmOpz->setEnabled(flag);
    const QColor colore = flag ? QColor(192, 255, 192) : QColor(255, 255, 192);
    for (QLineEdit* t : findChildren<QLineEdit*>()) {
        QPalette p = t->palette();
        p.setColor(QPalette::Base, colore);
        t->setPalette(p);
    }
}

void Modpag::mostraRiga() {
    db::Recordset& rs = m_dati.recordset();
    if (m_inModifica || common::RecordNonPosizionato(&rs)) return;
    scriviCaselle(LeggiModalita(rs));
    const QString posizione = PosizioneModpag(rs);
    if (!posizione.isEmpty()) m_posizione->setText(posizione);
}

DatiModpag Modpag::leggiCaselle() const {
    DatiModpag d;
    d.COD = m_cod->text();
    d.DES = m_descr->text();
    d.DES2 = m_descr2->text();
    d.NSCA = m_nScad->text();
    for (int i = 0; i < kMaxScadenze; ++i) d.SC[i] = m_giorni[i]->text();
    d.GG_EXTRA = m_ggExtra->text();
    d.Scf = m_scFin->text();
    d.MODO = m_modo->isChecked();
    d.TIPO = m_tipo->isChecked();
    d.IVANT = m_ivant->isChecked();
    d.PRIMA_SOLO_IVA = m_soloIva->isChecked();
    d.RIBA = m_riba->isChecked();
    d.AUTOPAG = m_autoPag->isChecked();
    return d;
}

void Modpag::scriviCaselle(const DatiModpag& d) {
    m_cod->setText(d.COD);
    m_descr->setText(d.DES);
    m_descr2->setText(d.DES2);
    m_nScad->setText(d.NSCA);
    for (int i = 0; i < kMaxScadenze; ++i) m_giorni[i]->setText(d.SC[i]);
    m_ggExtra->setText(d.GG_EXTRA);
    m_scFin->setText(d.Scf);
    m_modo->setChecked(d.MODO);
    m_tipo->setChecked(d.TIPO);
    m_ivant->setChecked(d.IVANT);
    m_soloIva->setChecked(d.PRIMA_SOLO_IVA);
    m_soloIva->setVisible(d.IVANT);
    m_riba->setChecked(d.RIBA);
    m_autoPag->setChecked(d.AUTOPAG);
}

void Modpag::Toolbar1_ButtonClick(const QString& chiave) {
    if (chiave == u"Aggiungi") m_inModifica ? conferma() : aggiungi();
    else if (chiave == u"Modifica") m_inModifica ? annulla() : modifica();
    else if (chiave == u"Elimina") elimina();
    else if (chiave == u"Stampa") StLista();
    else if (chiave == u"Help") common::ApriGuida(QStringLiteral("modalita_pagamento.htm"));
    else if (chiave == u"Exit") QDialog::reject();
}

void Modpag::aggiungi() {
    m_nuova = true;
    scriviCaselle(NuovaModalita());
    ImpostaModifica(true);
    m_cod->setFocus();
}

void Modpag::modifica() {
    if (common::RecordNonPosizionato(&m_dati.recordset())) return;
    m_nuova = false;
    ImpostaModifica(true);
    m_descr->setFocus();
}

bool Modpag::ControllaDati() {
    DatiModpag d = leggiCaselle();
    const EsitoControllo esito = masterdata::ControllaDati(d);
    scriviCaselle(d);
    if (esito.ok) return true;
    ui::prompter().msgBox(esito.messaggio, ui::vbInformation);
    QLineEdit* fuoco = nullptr;
    switch (esito.campo) {
    case CampoModpag::Codice: fuoco = m_cod; break;
    case CampoModpag::Descrizione: fuoco = m_descr; break;
    case CampoModpag::NumeroScadenze: fuoco = m_nScad; break;
    case CampoModpag::Giorni: fuoco = m_giorni[esito.scadenza - 1]; break;
    case CampoModpag::Nessuno: break;
    }
    if (fuoco && fuoco->isVisible() && fuoco->isEnabled()) fuoco->setFocus();
    return false;
}

void Modpag::conferma() {
    if (!ControllaDati()) return;
    const DatiModpag d = leggiCaselle();
    db::Recordset& rs = m_dati.recordset();
    try {
        m_nuova ? rs.addNew() : rs.edit();
        ScriviModalita(rs, d);
        rs.update();
    } catch (const db::Error& e) {
        if (rs.editMode() != db::EditMode::None) rs.cancelUpdate();
        ui::prompter().msgBox(MessaggioScritturaModpag(e.number(), QString::fromUtf8(e.what())),
                              ui::vbInformation);
        m_cod->setFocus();
        return;
    }
    ImpostaModifica(false);
    Caricadati();
    m_dati.recordset().findFirst(QStringLiteral("COD = ") + db::jetText(d.COD));
    m_griglia->setBookmark(m_dati.recordset().bookmark());
    mostraRiga();
}

void Modpag::annulla() {
    ImpostaModifica(false);
    mostraRiga();
}

void Modpag::elimina() {
    db::Recordset& rs = m_dati.recordset();
    if (!common::confirmOnCurrentRecord(rs, QStringLiteral("Eliminare la modalità selezionata ?")))
        return;
    rs.deleteRecord();
    rs.movePrevious();
    showRowsAfterDelete(*m_griglia, m_dati);
    mostraRiga();
}

void Modpag::StLista() {
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    const auto rpt = anteprima.Apri(QStringLiteral("LISMODPA.RPT"));
    if (!rpt) return;
    rpt->layout().selectionFormula.clear();
    anteprima.Rpt_Titolo(QStringLiteral("Stampa lista modalità di pagamento"));
    anteprima.Mostra();
}

}  // namespace ordivo::masterdata
