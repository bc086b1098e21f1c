// The terms window's commands on several relations, its side tree, its prints, the IBAN and
// the relation's note.
#include "masterdata/clients/CLIDITT.h"

#include "common/CalcolaIban.h"
#include "common/ProgramState.h"
#include "masterdata/clients/Postit.h"
#include "masterdata/clients/Modpag.h"
#include "masterdata/codetables/FTabella.h"
#include "reports/FpreviewReport.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::masterdata {

namespace {

QPushButton* pulsante(QWidget* parent, const QString& testo, const QString& nome) {
    auto* b = new QPushButton(testo, parent);
    b->setObjectName(nome);
    return b;
}

}  // namespace

// A database error ends the command with the engine's words.
bool CLIDITT::errore(const std::function<void()>& azione) {
    // Returns true on failure, so a caller can leave with "if (errore(...)) return;" and go on
    // only after success. Only db::Error is caught; another exception passes through. Results come
    // out of the lambda through captured variables, which keep their starting value when the
    // action throws before assigning them.
    try {
        azione();
        return false;
    } catch (const db::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return true;
    }
}

// The widgets get the group box as parent and the box gets this window, so Qt frees them;
// m_sceltaDitta is a plain pointer used to show and hide the box.
QWidget* CLIDITT::creaSceltaDitta() {
    auto* f = new QGroupBox(QStringLiteral("Scelta della ditta a cui associare la nuova relazione"), this);
    f->setObjectName(QStringLiteral("Frameditte"));
    m_dittaLibera = new QComboBox(f);
    m_dittaLibera->setObjectName(QStringLiteral("DbCmbFld"));
    m_dittaLibera->setEditable(true);
    auto* scegliBt = pulsante(f, QStringLiteral("Scegli"), QStringLiteral("Command1"));
    auto* annulla = pulsante(f, QStringLiteral("Annulla"), QStringLiteral("btAnnulla"));
    connect(scegliBt, &QPushButton::clicked, this, [this] { scegli(); });
    // Abandons the new relation. m_nuova is cleared before mostraRelazione runs, so the panel is
    // drawn again with no relation pending.
    connect(annulla, &QPushButton::clicked, this, [this] {
        m_nuova.reset();
        ImpostaModifica(false);
        m_sceltaDitta->hide();
        mostraRelazione();
    });
    auto* l = new QHBoxLayout(f);
    l->addWidget(m_dittaLibera, 1);
    l->addWidget(scegliBt);
    l->addWidget(annulla);
    m_sceltaDitta = f;
    return f;
}

// Turns the picked firm into a pending relation held in m_nuova; nothing is written to the
// database here. A firm that already has a relation only gets a message.
void CLIDITT::scegli() {
    // Typed text that names no listed firm leaves the current one.
    const int indice = m_dittaLibera->currentIndex();
    if (!m_dittaLibera->currentText().isEmpty() && indice >= 0) {
        // The code comes from the item's data, as the text on show is not the key of the relation.
        const QString ditta = m_dittaLibera->itemData(indice).toString();
        bool esiste = false;
        // When this check fails the method returns before the hide at the end, so the box stays
        // open for another try.
        if (errore([&] { esiste = EsisteRelazione(db(), m_codcli, ditta); })) return;
        if (esiste) {
            ui::prompter().msgBox(QStringLiteral("Relazione cliente ditta già impostata"), ui::vbOKOnly);
        } else if (!errore([&] { m_nuova = NuovaRelazione(db(), m_codcli, ditta); })) {
            // With no stored relation set, eliminaRelazione, apriIncolla and apriNota do nothing
            // while the new one is pending.
            m_relazione.reset();
            m_pannello->show();
            // The chosen firm's lists at once, not the ones of the firm shown before.
            riempi(m_listino, SqlListiniOfferti(vb::today()), {ditta});
            mostraValori(*m_nuova);
            m_caselle["CODINT"]->setFocus();
        }
    }
    // Reached after a new relation, a duplicate, failed defaults and an empty choice alike.
    m_sceltaDitta->hide();
}

QWidget* CLIDITT::creaCambia() {
    auto* f = new QGroupBox(QStringLiteral("Assegna valore su tutte le ditte del cliente"), this);
    f->setObjectName(QStringLiteral("FrameCambia"));
    m_campoCambia = new QComboBox(f);
    m_campoCambia->setObjectName(QStringLiteral("Combo1"));
    // The position of an entry is cast to CampoCambia, which in turn indexes the column table in
    // CampoDaCambiare. Entry 1 therefore writes PAGAM and entry 3 BANCADEST; an entry inserted in
    // the middle of this list alone would send values to the wrong column.
    m_campoCambia->addItems({QStringLiteral("Agente"), QStringLiteral("Modalità di pagamento"),
                             QStringLiteral("IBAN"), QStringLiteral("Banca/Agenzia"),
                             QStringLiteral("Categoria cliente")});
    // Filling an empty combo box selects its first entry. Index -1 undoes that, and eseguiCambia
    // takes a negative index as no field chosen.
    m_campoCambia->setCurrentIndex(-1);
    // The activated signal comes from a user's pick, even of the same entry again, and not from
    // setCurrentIndex, so the -1 above does not start sceltaCampoCambia.
    connect(m_campoCambia, &QComboBox::activated, this, [this] { sceltaCampoCambia(); });
    m_valoreCambia = new QComboBox(f);
    m_valoreCambia->setObjectName(QStringLiteral("DBComboCambia"));
    m_testoCambia = new QLineEdit(f);
    m_testoCambia->setObjectName(QStringLiteral("TextCambia"));
    auto* esegui = pulsante(f, QStringLiteral("Esegui"), QStringLiteral("EseguiCambia"));
    auto* annulla = pulsante(f, QStringLiteral("Annulla"), QStringLiteral("AnnullaCambia"));
    connect(esegui, &QPushButton::clicked, this, [this] { eseguiCambia(); });
    connect(annulla, &QPushButton::clicked, this, [this] { m_cambia->hide(); });
    auto* l = new QHBoxLayout(f);
    l->addWidget(new QLabel(QStringLiteral("Campo da cambiare"), f));
    l->addWidget(m_campoCambia);
    l->addWidget(new QLabel(QStringLiteral("Nuovo valore"), f));
    l->addWidget(m_valoreCambia, 1);
    l->addWidget(m_testoCambia, 1);
    l->addWidget(esegui);
    l->addWidget(annulla);
    m_cambia = f;
    return f;
}

// Both value boxes start hidden; sceltaCampoCambia shows the one that fits once the user picks a
// field.
void CLIDITT::apriCambia() {
    m_valoreCambia->hide();
    m_testoCambia->hide();
    m_testoCambia->setReadOnly(false);
    m_testoCambia->clear();
    m_valoreCambia->setEnabled(true);
    m_valoreCambia->setCurrentIndex(m_valoreCambia->count() > 0 ? 0 : -1);
    m_cambia->show();
}

// An empty query from SqlValoriCambia marks a field typed freely, IBAN or bank; the other three
// fields are picked from a list. eseguiCambia repeats the same test to know which box holds the
// value.
void CLIDITT::sceltaCampoCambia() {
    const auto campo = static_cast<CampoCambia>(m_campoCambia->currentIndex());
    const QString sql = SqlValoriCambia(campo);
    const bool lista = !sql.isEmpty();
    m_valoreCambia->setVisible(lista);
    m_testoCambia->setVisible(!lista);
    if (lista) {
        m_valoreCambia->clear();
        errore([&] {
            db::Recordset rs = db().openRecordset(sql, db::RecordsetType::Snapshot);
            // Agents and payment terms come as code and description, so column 1 is shown.
            // Categories have a single column, which is both shown and stored. Column 0 is the
            // item's data in both cases.
            const int mostra = rs.fieldCount() > 1 ? 1 : 0;
            for (; !rs.eof(); rs.moveNext())
                m_valoreCambia->addItem(rs.value(mostra).toString(), rs.value(0));
        });
        // Until a row is picked the first one is the value.
        m_valoreCambia->setCurrentIndex(m_valoreCambia->count() > 0 ? 0 : -1);
        m_valoreCambia->setFocus();
    } else {
        m_testoCambia->setFocus();
    }
}

void CLIDITT::eseguiCambia() {
    const int scelta = m_campoCambia->currentIndex();
    const int risposta = ui::prompter().msgBox(
        QStringLiteral("Sicuro di voler eseguire il cambiamento per tutte le ditte?"), ui::vbYesNo,
        QStringLiteral("Attenzione"));
    // The box closes whatever the answer; the choice was read into scelta beforehand.
    m_cambia->hide();
    if (risposta == ui::vbNo || scelta < 0) return;
    const auto campo = static_cast<CampoCambia>(scelta);
    // Free text is taken as typed. For a list the stored code is used, not the visible
    // description, and index -1 falls back to row 0, in line with the first row being the default.
    const QVariant valore = SqlValoriCambia(campo).isEmpty()
                                ? QVariant(m_testoCambia->text())
                                : m_valoreCambia->itemData(std::max(m_valoreCambia->currentIndex(), 0));
    if (errore([&] { CambiaPerTutte(db(), m_codcli, campo, valore, vb::Clock::instance().now()); }))
        return;
    // The update touched the shown relation too, so the copy in memory is out of date and is
    // loaded again.
    caricaDitte({});
}

QWidget* CLIDITT::creaIncolla() {
    auto* f = new QGroupBox(this);
    f->setObjectName(QStringLiteral("frmIncolla"));
    // Radio buttons with the same parent exclude each other, so no button group is needed; the
    // check boxes below stay independent.
    m_optEsistenti = new QRadioButton(QStringLiteral("Incolla dati su tutte le relazioni esistenti"), f);
    m_optEsistenti->setObjectName(QStringLiteral("OptIncolla_1"));
    m_optCrea = new QRadioButton(QStringLiteral("Crea le relazioni non impostate"), f);
    m_optCrea->setObjectName(QStringLiteral("OptIncolla_2"));
    // The order is fixed by incolla, which reads index 0 as discounts, 1 as commissions and 2 as
    // transport.
    const char* const spunte[] = {"Incolla sconti", "Incolla provvigioni", "Incolla % trasporto"};
    auto* l = new QVBoxLayout(f);
    l->addWidget(m_optEsistenti);
    l->addWidget(m_optCrea);
    for (int i = 0; i < 3; ++i) {
        m_chkIncolla[i] = new QCheckBox(QString::fromUtf8(spunte[i]), f);
        m_chkIncolla[i]->setObjectName(QStringLiteral("ChkIncolla_%1").arg(i));
        l->addWidget(m_chkIncolla[i]);
    }
    auto* ok = pulsante(f, QStringLiteral("Ok"), QStringLiteral("PulsIncolla_1"));
    auto* annulla = pulsante(f, QStringLiteral("Annulla"), QStringLiteral("PulsIncolla_0"));
    connect(ok, &QPushButton::clicked, this, [this] { incolla(); });
    connect(annulla, &QPushButton::clicked, this, [this] { m_incolla->hide(); });
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(ok);
    pulsanti->addWidget(annulla);
    l->addLayout(pulsanti);
    m_incolla = f;
    return f;
}

void CLIDITT::apriIncolla() {
    // Copying starts from a stored row, so it needs a current firm and a saved relation; a pending
    // new one has no row to copy yet.
    if (dittaCorrente().isEmpty() || !m_relazione || m_nuova) return;
    // The mode goes back to existing relations at each opening, while the check boxes keep their
    // last state.
    m_optEsistenti->setChecked(true);
    m_incolla->show();
    m_incolla->raise();
}

void CLIDITT::incolla() {
    OpzioniIncolla o;
    o.creaMancanti = m_optCrea->isChecked();
    o.sconti = m_chkIncolla[0]->isChecked();
    o.provvigioni = m_chkIncolla[1]->isChecked();
    o.trasporto = m_chkIncolla[2]->isChecked();
    // Only the firm's code is passed on. IncollaRelazione reads the row again from the database,
    // so values typed in the panel and not saved are not copied.
    const QString sorgente = m_relazione ? m_relazione->value("CODDIT").toString() : QString();
    // The starting value matches neither branch below, so without a source row no message appears.
    EsitoIncolla esito = EsitoIncolla::NessunaSorgente;
    m_incolla->hide();
    if (errore([&] { esito = IncollaRelazione(db(), m_codcli, sorgente, o, vb::Clock::instance().now()); }))
        return;
    if (esito == EsitoIncolla::NessunDato) {
        ui::prompter().msgBox(QStringLiteral("Nessun dato da incollare"), ui::vbInformation);
    } else if (esito == EsitoIncolla::Completata) {
        // Creating relations adds firms to the list, hence the reload. Updating existing ones
        // leaves the list as it is and skips the source relation.
        if (o.creaMancanti) caricaDitte(sorgente);
        ui::prompter().msgBox(QStringLiteral("Copia completata"), ui::vbInformation);
    }
}

// Works on the stored relation only. After a confirmed delete, the lists are loaded before the
// firms; an active firm meets the condition of SqlDitteLibere again once its relation is gone.
void CLIDITT::eliminaRelazione() {
    if (!m_relazione) return;
    if (ui::prompter().msgBox(QStringLiteral("Eliminare la relazione con la ditta corrente ?"),
                              ui::vbYesNo | ui::vbInformation) == ui::vbNo)
        return;
    const QString ditta = m_relazione->value("CODDIT").toString();
    if (errore([&] { EliminaRelazione(db(), m_codcli, ditta); })) return;
    caricaListe();
    caricaDitte({});
}

void CLIDITT::eliminaTutte() {
    // Nothing to delete when the firm list is empty and no stored relation is shown, so the
    // question is not asked.
    if (m_forn.recordset().recordCount() == 0 && !m_relazione) return;
    if (ui::prompter().msgBox(QStringLiteral("Tutte le relazioni impostate tra il cliente e le ditte "
                                             "verranno cancellate.") + QChar(13) + QStringLiteral("Proseguire ?"),
                              ui::vbYesNo | ui::vbInformation) == ui::vbNo)
        return;
    if (errore([&] { EliminaTutteRelazioni(db(), m_codcli); })) return;
    caricaListe();
    caricaDitte({});
}

// Acts on the key that creaAlbero stored in the node. The root carries "R", which matches no
// branch, so clicking it does nothing.
void CLIDITT::nodoCliccato(QTreeWidgetItem* nodo) {
    const QString chiave = nodo->data(0, Qt::UserRole).toString();
    if (chiave == u"C1") {
        FTabella::instance().Apri(QStringLiteral("CATEG"), 0xC0FFC0, QStringLiteral("Categorie"),
                                  {QStringLiteral("CATEGORIA"), QStringLiteral("Categoria"), 100, QString()});
    } else if (chiave == u"C2") {
        Modpag::Mostra();
    } else if (chiave == u"C3") {
        // Pricing rules belong to a client and firm pair, so a saved relation is required. The
        // check on the limited user applies to this node alone.
        if (!m_relazione || m_nuova) return;
        if (common::Login.UtenteLimitato) {
            ui::prompter().msgBox(QStringLiteral("Accesso non consentito."), ui::vbInformation);
            return;
        }
        // Calling an empty std::function throws, so the node stays without effect until the
        // start-up code has set ApriRegole.
        if (ApriRegole) ApriRegole(m_codcli, m_relazione->value("CODDIT").toString());
    }
}

void CLIDITT::stampaRelazione() {
    const QString ditta = dittaCorrente();
    if (ditta.isEmpty()) {
        ui::prompter().msgBox(QStringLiteral("Selezionare una ditta."), ui::vbInformation);
        return;
    }
    Stampa(ditta);
}

// The window is disabled while the preview is prepared and enabled again whether or not the report
// opened. The selection is set before Mostra, so the preview starts out restricted to this client.
void CLIDITT::Stampa(const QString& CdDitta) {
    setEnabled(false);
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    if (const auto rpt = anteprima.Apri(QStringLiteral("Clidit.rpt"))) {
        rpt->layout().selectionFormula = SelezioneStampaCliDitt(m_codcli, CdDitta);
        anteprima.Rpt_Titolo(QStringLiteral("Stampa situazione cliente/ditte"));
        anteprima.Mostra();
    }
    setEnabled(true);
}

QWidget* CLIDITT::creaAlbero() {
    auto* colonna = new QWidget(this);
    auto* l = new QVBoxLayout(colonna);
    l->addWidget(new QLabel(QStringLiteral("Utilità"), colonna));
    m_albero = new QTreeWidget(colonna);
    m_albero->setObjectName(QStringLiteral("Trv"));
    m_albero->setHeaderHidden(true);
    auto* radice = new QTreeWidgetItem(m_albero, {QStringLiteral("Tabelle e utilità")});
    radice->setData(0, Qt::UserRole, QStringLiteral("R"));
    // Each key must match a branch of nodoCliccato. The labels go through fromUtf8 because they
    // hold accented letters; the keys are plain ASCII.
    const char* const figli[][2] = {{"C1", "Categorie clienti"}, {"C2", "Modalità di pagamento"},
                                    {"C3", "Trasporti & Sconti"}};
    for (const auto& f : figli) {
        auto* n = new QTreeWidgetItem(radice, {QString::fromUtf8(f[1])});
        n->setData(0, Qt::UserRole, QString::fromLatin1(f[0]));
    }
    radice->setExpanded(true);
    connect(m_albero, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { nodoCliccato(n); });
    l->addWidget(m_albero, 1);
    colonna->setMaximumWidth(220);
    return colonna;
}

void CLIDITT::generaIban() {
    // The result replaces the text of the IBAN box and is not saved here. The operator [] of QHash
    // inserts a null pointer for an absent key, so the six fields must already be in m_caselle.
    m_caselle["IBAN"]->setText(common::CalcolaIban(
        m_caselle["ABIDEST"]->text(), m_caselle["CABDEST"]->text(), m_caselle["CINDEST"]->text(),
        m_caselle["CCDEST"]->text(), m_caselle["STATO_IBAN"]->text(), ui::prompter()));
}

void CLIDITT::apriNota() {
    if (!m_relazione) return;  // no relation: the button does nothing
    const QPoint angolo = m_pannello->geometry().bottomRight();
    // The third argument is true outside edit mode. Both coordinates are multiplied by 15: a
    // corner at 400, 300 is passed as 6000, 4500.
    Postit::instance().Apri(m_codcli, m_relazione->value("CODDIT").toString(), !m_inModifica,
                            angolo.x() * 15, angolo.y() * 15);
}

}  // namespace ordivo::masterdata
