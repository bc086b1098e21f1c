// The browser's opening and set-up, its selection lists and the rules by which its selection
// and period controls enable one another.
#include "documents/browser/FVisDoc.h"

#include "common/CompletaData.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/ProgramState.h"
#include "common/ucRedimFinestre.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/db/RecordsetModel.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

namespace ordivo::documents {

// Brings the browser up for one document type and up to four starting codes, and keeps its
// selection and period controls consistent with one another. Opening stores the codes, then the
// set-up fills the lists, positions them on those codes and loads the documents. From then on a
// changed control runs its rule, which adjusts dependent controls and asks for a reload through
// ricarica. Rules nest when one control toggles another, so a depth counter and a pending mark,
// kept with Regola, turn their requests into one load. InCaricamento holds back reloads during the
// set-up, which ends with a load of its own.
void FVisDoc::Apri(const QString& pTipoDoc, const QString& pcodcli, const QString& pCodDit,
                   const QString& pCodAge, const QString& pCodAgz) {
    m_st.ColonnaOrdine = pTipoDoc == u"F" ? 0 : 2;
    CodCliIniziale = pcodcli;
    CodDitIniziale = pCodDit;
    CodAgeIniziale = pCodAge;
    CodAgzIniziale = pCodAgz;
    ImpostaTipoDocumento(pTipoDoc);
    // Opened again while open: the set-up runs anew, as after a close.
    if (m_caricata) impostaIniziale();
    // Until this is set ricarica does nothing, so control changes made before the first opening do
    // not load a list.
    m_caricata = true;
    setUp();
    show();
    raise();
    activateWindow();
}

void FVisDoc::setUp() {
    ucRedim->setAttivo(settings::ParametriIni.Redim_Finestre);
    InCaricamento = true;
    m_st.utenteLimitato = common::Login.UtenteLimitato;
    // The user's limits and agent code go into m_st before CaricaSelezioni, because QuerySelezione
    // builds the lists' queries from m_st.
    m_st.agenteUtente = common::Login.CodAgenteUtente;
    m_st.settoreTessile = settings::ParametriIni.SettoreTessile;
    CaricaSelezioni();
    CaricaColonneExtra();
    {
        const int opzione = m_st.TipoDocumento == u"F" ? 1 : m_st.TipoDocumento == u"P" ? 2 : 0;
        const QSignalBlocker b(OptTipoDoc[opzione]);
        OptTipoDoc[opzione]->setChecked(true);
        ImpostaTipoDocumento(m_st.TipoDocumento);
    }
    if (!CodCliIniziale.isEmpty()) {
        if (posizionaSelezione(kSelCliente, CodCliIniziale)) ChkSel[kSelCliente]->setChecked(true);
        CaricaDestinazioni();
    }
    const QString* codici[] = {nullptr, &CodDitIniziale, &CodAgeIniziale, &CodAgzIniziale};
    for (int i = kSelDitta; i <= kSelAgenzia; ++i)
        if (!codici[i]->isEmpty() && posizionaSelezione(i, *codici[i])) ChkSel[i]->setChecked(true);
    const QDate oggi = vb::today();
    UDAnno->setValue(oggi.year());
    // valueChanged fires on a real change, so when the box already holds the current year its
    // handler would not fill the label; AggiornaData reads the year from this label.
    LAnno->setText(QString::number(UDAnno->value()));
    ChkProv->setVisible(!common::Login.UtenteLimitato && !common::Login.AmministratoreRidotto);
    // For a limited user the agent selection is ticked and locked, so the user cannot lift it from
    // the window.
    if (m_st.utenteLimitato) {
        ChkSel[kSelAgente]->setChecked(true);
        ChkSel[kSelAgente]->setEnabled(false);
    }
    m_st.VersoOrdine = QStringLiteral("ASC");
    CmbMese->setCurrentIndex(oggi.month() - 1);
    InCaricamento = false;
    abilitaComandi();
    AggiornaData();
    CaricaDocumenti();
}

void FVisDoc::CaricaSelezioni() {
    try {
        for (int i : {kSelCliente, kSelDitta, kSelAgente, kSelAgenzia, kSelValuta, kSelStagione}) {
            m_dtSel[i].setRecordset(
                m_db.openRecordset(QuerySelezione(m_st, i), db::RecordsetType::Snapshot));
            DbCmbSel[i]->setModel(m_dtSel[i].model());
            DbCmbSel[i]->setModelColumn(
                m_dtSel[i].recordset().fieldIndex(CampoMostratoSelezione(i)));
            DbCmbSel[i]->setCurrentIndex(-1);
        }
        m_st.valutaRiferimento = common::RicavaValutaRiferimento(m_db);
    } catch (const db::Error&) {
        // The set-up goes on without the lists that could not be read.
        return;
    }
    CmbValuta->clear();
    CmbValuta->addItems({QStringLiteral("Valuta originale"), m_st.valutaRiferimento});
    CmbValuta->setCurrentIndex(0);
    for (int i = kSelCliente; i <= kSelValuta; ++i)
        if (m_dtSel[i].model()->rowCount() > 0) DbCmbSel[i]->setCurrentIndex(0);
}

void FVisDoc::leggiSelezione(int i) {
    SelezioneDoc& s = m_st.sel[i];
    const int riga = DbCmbSel[i]->currentIndex();
    db::Recordset& rs = m_dtSel[i].recordset();
    // Combo row and recordset position are taken as the same number, counted from 0: with 5
    // records, rows 0 to 4 pass and -1, an empty combo, does not.
    s.haRiga = rs.isOpen() && riga >= 0 && riga < rs.recordCount();
    if (!s.haRiga) {
        s.chiave.clear();
        s.mostrato = i == kSelStagione ? DbCmbSel[i]->currentText() : QString();
        return;
    }
    rs.setAbsolutePosition(riga);
    s.chiave = rs.value(CampoChiaveSelezione(i)).toString();
    s.mostrato = rs.value(CampoMostratoSelezione(i)).toString();
}

bool FVisDoc::posizionaSelezione(int i, const QString& codice) {
    db::Recordset& rs = m_dtSel[i].recordset();
    if (!rs.isOpen() || rs.recordCount() == 0 ||
        !rs.findFirst(CampoChiaveSelezione(i) + QLatin1Char('=') + db::jetText(codice)))
        return false;
    const int pos = rs.absolutePosition();
    // The model can hold fewer rows than the recordset, and a combo cannot select a row its model
    // lacks. With the match at position 300 and 256 rows present, it fetches until row 300 exists
    // or nothing more can be fetched.
    db::RecordsetModel* modello = m_dtSel[i].model();
    while (modello->rowCount() <= pos && modello->canFetchMore({})) modello->fetchMore({});
    DbCmbSel[i]->setCurrentIndex(pos);
    leggiSelezione(i);
    return m_st.sel[i].haRiga;
}

void FVisDoc::CaricaDestinazioni() {
    leggiSelezione(kSelCliente);
    const SelezioneDoc& cli = m_st.sel[kSelCliente];
    try {
        // Without a client row the query returns no records but still the table's fields, so the
        // model and fieldIndex below keep working.
        m_dtSel[kSelDestinazione].setRecordset(
            m_db.openRecordset(cli.haRiga ? QueryDestinazioni(cli.chiave)
                                          : QStringLiteral("SELECT * FROM DESTINAZ WHERE FALSE"),
                               db::RecordsetType::Snapshot));
    } catch (const db::Error&) {
        return;
    }
    QComboBox* combo = DbCmbSel[kSelDestinazione];
    const bool righe = m_dtSel[kSelDestinazione].recordset().recordCount() > 0;
    {
        // Swapping the model moves the combo's current row; with its signals blocked that starts
        // no rule, and the state is read once below.
        const QSignalBlocker b(combo);
        combo->setModel(m_dtSel[kSelDestinazione].model());
        combo->setModelColumn(m_dtSel[kSelDestinazione].recordset().fieldIndex(
            CampoMostratoSelezione(kSelDestinazione)));
        combo->setCurrentIndex(righe ? 0 : -1);
    }
    leggiSelezione(kSelDestinazione);
    if (righe) combo->setToolTip(m_st.sel[kSelDestinazione].mostrato);
    ChkSel[kSelDestinazione]->setEnabled(righe);
    combo->setEnabled(righe);
    if (ChkSel[kSelDestinazione]->isChecked()) caricaSeNonInCaricamento();
}

void FVisDoc::onChkSel(int i) {
    const Regola r(*this);
    const bool on = ChkSel[i]->isChecked();
    if (i != kSelDestinazione) DbCmbSel[i]->setEnabled(on);
    // A destination belongs to a client, so it is dropped with it; rule r makes the changes end in
    // one load.
    if (i == kSelCliente && !on) ChkSel[kSelDestinazione]->setChecked(false);
    if (i == kSelCliente || i == kSelDestinazione) CaricaDestinazioni();
    caricaSeNonInCaricamento();
}

void FVisDoc::collegaPeriodo() {
    connect(ChkOpz[kOpzPeriodo], &QCheckBox::toggled, this, [this](bool on) {
        if (!on) {
            for (int k = 0; k < 3; ++k) {
                // The state is saved before the box is disabled; saved after, it would read as
                // disabled and switching the period on again would restore nothing.
                m_perAbilitati[k] = ChkPer[k]->isEnabled();
                ChkPer[k]->setEnabled(false);
            }
            FrmPer->setEnabled(false);
        } else {
            FrmPer->setEnabled(true);
            for (int k = 0; k < 3; ++k) ChkPer[k]->setEnabled(m_perAbilitati[k]);
        }
        caricaSeNonInCaricamento();
    });
    connect(ChkPer[0], &QCheckBox::toggled, this, [this](bool on) {
        const Regola r(*this);
        UDAnno->setEnabled(on);
        ChkPer[1]->setEnabled(on);
        if (!on) {
            // When the user unticks the year while the month is ticked, unticking the month first
            // runs AggiornaData with the year still in force. The date fields then start from the
            // year without a month, before ChkPer[2] stops them from being recalculated.
            ChkPer[1]->setChecked(false);
            ChkPer[2]->setChecked(true);
        }
        onPeriodo();
    });
    connect(ChkPer[1], &QCheckBox::toggled, this, [this](bool on) {
        const Regola r(*this);
        CmbMese->setEnabled(on);
        onPeriodo();
    });
    connect(ChkPer[2], &QCheckBox::toggled, this, [this](bool on) {
        const Regola r(*this);
        if (on) {
            ChkPer[0]->setEnabled(false);
            ChkPer[0]->setChecked(false);
            ChkPer[1]->setChecked(false);
        } else {
            ChkPer[0]->setEnabled(true);
            ChkPer[0]->setChecked(true);
        }
        for (QLineEdit* t : TxtData) t->setEnabled(on);
        onPeriodo();
    });
    connect(UDAnno, qOverload<int>(&QSpinBox::valueChanged), this, [this](int anno) {
        LAnno->setText(QString::number(anno));
        if (InCaricamento) return;
        AggiornaData();
        ricarica();
    });
    connect(CmbMese, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
        if (InCaricamento) return;
        AggiornaData();
        ricarica();
    });
    for (int k = 0; k < 2; ++k) {
        connect(TxtData[k], &QLineEdit::returnPressed, this, [this, k] {
            // Return emits returnPressed before editingFinished, so the date has to be completed
            // here for the load to see it.
            TxtData[k]->setText(common::CompletaData(TxtData[k]->text()));
            CaricaDocumenti();
        });
        connect(TxtData[k], &QLineEdit::editingFinished, this,
                [this, k] { TxtData[k]->setText(common::CompletaData(TxtData[k]->text())); });
    }
}

// The period rules reload the list even during the set-up.
void FVisDoc::onPeriodo() {
    if (m_iniziale) return;
    AggiornaData();
    ricarica();
}

void FVisDoc::AggiornaData() {
    if (ChkPer[2]->isChecked()) return;
    // The combo counts months from 0: with March shown, index 2 gives month 3. Without the month
    // tick no month is passed and the year alone sets the period.
    const std::optional<int> mese =
        ChkPer[1]->isChecked() ? std::optional<int>(CmbMese->currentIndex() + 1) : std::nullopt;
    const auto [inizio, fine] = DatePeriodo(LAnno->text().toInt(), mese);
    TxtData[0]->setText(inizio);
    TxtData[1]->setText(fine);
}

void FVisDoc::caricaSeNonInCaricamento() {
    if (!InCaricamento) ricarica();
}

void FVisDoc::ricarica() {
    if (m_iniziale || m_inElenco || !m_caricata) return;
    if (m_profondita > 0) {
        m_pendente = true;
        return;
    }
    CaricaDocumenti();
}

FVisDoc::Regola::Regola(FVisDoc& w) : m_w(w) {
    ++m_w.m_profondita;
}

FVisDoc::Regola::~Regola() {
    // Rules that set one another off load the list once, when the outermost one ends.
    if (--m_w.m_profondita == 0 && m_w.m_pendente) {
        // The mark is cleared before the load, so a rule ending during the load does not start
        // another one on the old mark.
        m_w.m_pendente = false;
        m_w.CaricaDocumenti();
    }
}

bool FVisDoc::eventFilter(QObject* watched, QEvent* event) {
    if (filtraTastoGriglia(watched, event)) return true;
    // The selection waits for the event loop: a mouse click that gives the focus is still to place
    // the cursor, which would undo a selection made at once.
    if (event->type() == QEvent::FocusIn)
        for (QLineEdit* t : {TxtData[0], TxtData[1], TxtNum[0], TxtNum[1]})
            if (watched == t) QTimer::singleShot(0, t, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

}  // namespace ordivo::documents
