// The invoice window's frame: its tabs and panels, the opening, the life cycle and the keys.
#include "documents/invoices/FDettFat.h"

#include "documents/invoices/FDettFatCondizioni.h"
#include "documents/invoices/FDettFatGestione.h"
#include "documents/invoices/FDettFatLogicApertura.h"
#include "documents/invoices/FDettFatLogicFinestra.h"
#include "documents/invoices/FDettFatNote.h"
#include "documents/invoices/FDettFatOpzioni.h"
#include "documents/invoices/FDettFatRighe.h"
#include "documents/invoices/FDettFatTestata.h"
#include "documents/invoices/FDettFatTotali.h"
#include "documents/linetools/ucCampiPers.h"
#include "documents/orders/FDettOrdWidgets.h"

#include "common/FConvertitore.h"
#include "common/ProgramState.h"
#include "common/clsGestNDec.h"
#include "common/clsRimappaTastiera.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Recordset.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/UserStore.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ordivo::documents {

FDettFat& FDettFat::instance() { return ui::SharedInstance<FDettFat>::get(); }

FDettFat::FDettFat(db::Database* archive, QWidget* parent) : QDialog(parent), m_archive(archive) {
    setObjectName("FDettFat");
    setWindowTitle("Fattura");
    resize(1000, 700);
    m_testata = new FDettFatTestata(this);
    SSTab = named<QTabWidget>(this, "SSTab");
    m_righe = new FDettFatRighe(SSTab);
    m_cond = new FDettFatCondizioni(SSTab);
    m_opz = new FDettFatOpzioni(SSTab);
    m_gest = new FDettFatGestione(SSTab);
    m_note = new FDettFatNote(SSTab);
    SSTab->addTab(m_righe, "Dettaglio Articoli");
    SSTab->addTab(m_cond, "Condizioni Economiche && Provvigioni");
    SSTab->addTab(m_opz, "Opzioni");
    SSTab->addTab(m_gest, "Gestione Documento");
    SSTab->addTab(m_note, "Note");
    m_totali = new FDettFatTotali(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_testata);
    layout->addWidget(SSTab, 1);
    layout->addWidget(m_totali);

    // Load: the keypad comma and the decimals buttons.
    m_rimappa = new common::clsRimappaTastiera(this);
    m_rimappa->Aggancia(this, "110", "44");
    m_gestNDec = new common::clsGestNDec(this);
    m_gestNDec->Inizializza(m_righe->DBGrid1, m_righe->DBGrid1->horizontalHeader(),
                            "8|9|10|11|12|13|14");
    m_righe->DBGrid1->setDataSource(&m_dataD);
    m_righe->DBGrid1->setAllowUpdate(false);  // the rows are typed with the row tools' issue
    for (QWidget* w : std::initializer_list<QWidget*>{m_righe->PulsNewProd, m_righe->Cancella,
                                                      m_righe->PulsOrd2Fat})
        w->setEnabled(false);

    connect(m_totali->PulsOk, &QPushButton::clicked, this, [this] { onChiudi(); });
    connect(m_testata->PulsAnnulla, &QPushButton::clicked, this, [this] { onAnnulla(); });
    connect(SSTab, &QTabWidget::tabBarClicked, this, [this](int) {
        if (!m_st.InCaricamento && SSTab->currentIndex() != 0) AggiornaTotali();
    });
    connectHandlers();
}

FDettFat::~FDettFat() = default;

db::Database& FDettFat::archivio() { return m_archive ? *m_archive : common::DbPrincipale; }

void FDettFat::Apri(const QString& p, qint32 p_id_doc, const QString& pcodcli, qint16 p_dest,
                    const QString& p_cod_dit, const QString& p_cod_agz, bool p_impedisci_chiamata,
                    const QString& p_valuta, bool p_eseiva) {
    const AperturaFattura a{p, p_id_doc, pcodcli, p_dest, p_cod_dit, p_cod_agz,
                            p_impedisci_chiamata, p_valuta, p_eseiva};
    bool aperta = false;
    try {
        aperta = apriDocumento(a);
    } catch (const ordivo::Error& e) {
        m_st.InCaricamento = false;
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbInformation, QString());
        return;
    }
    if (aperta && !isVisible()) exec();
}

bool FDettFat::apriDocumento(const AperturaFattura& a) {
    m_st = FatturaState{};  // an invoice opened over another starts afresh
    m_modi = ModiFattura{};
    m_chiudendo = false;
    m_st.CodiceCliente = a.pcodcli;
    m_st.NumeroDestinazioneIniziale = a.p_dest;
    m_st.CodiceDitta = a.p_cod_dit;
    m_st.CodiceAgenziaIniziale = a.p_cod_agz;
    m_st.ValutaDocumento = a.p_valuta;
    m_st.ClienteEsenteIva = a.p_eseiva;
    m_testata->NoIva->setVisible(a.p_eseiva);
    m_st.ImpedisciChiamata = a.p_impedisci_chiamata;
    m_st.InCaricamento = true;
    caricaImpostazioni();
    const QString vuoto =
        CaricaElenchiTestata(archivio(), common::Login, m_st.CodiceCliente, m_lists);
    if (!vuoto.isEmpty()) {
        ui::prompter().msgBox(vuoto, ui::vbInformation, QString());
        m_st.InCaricamento = false;
        return false;
    }
    bindPickers();
    m_opz->ucCmpPers->Inizializza(&archivio(), "FATTURE", "0111111111", m_testata->LLibera,
                                  m_testata->TxtCmpLibero);
    if (!m_stampe.isOpen()) m_stampe = db::Database::open(schema::scratchPath());
    m_gest->ChkDatNum->setChecked(
        settings::UserStore::forCurrentUser().value("Parametri", "ChkDatNum", "1").toInt() != 0);
    if (isNewDocument(a.p)) {
        apriNuova();
    } else if (!apriMemorizzata(a)) {
        m_st.InCaricamento = false;
        return false;
    }
    SSTab->setCurrentIndex(schedaIniziale(m_modi));
    m_st.InCaricamento = false;
    MascheraProvvigioni();
    return true;
}

bool FDettFat::apriMemorizzata(const AperturaFattura& a) {
    m_st.IdFattura = a.p_id_doc;
    ImpostaModoInserimento(false);
    CopiaFatturaInStampe(archivio(), m_stampe, m_st.IdFattura);
    m_doc = testataStaged(m_stampe, m_st.IdFattura);
    if (m_doc.eof()) return false;  // gone from the archive: nothing to show, nothing to say
    m_st.CodiceCliente = m_doc.value("CODCLI").toString();
    m_st.CodiceDitta = m_doc.value("CODDITTA").toString();
    m_st.ValutaDocumento = m_doc.value("VALUTA").toString();
    ImpostaCampi();
    RicaricaRighe();
    if (m_dataD.recordset().recordCount() == 0) ImpostaModoInserimento(true);
    return true;
}

void FDettFat::apriNuova() {
    NuovaFattura n;
    n.CodiceCliente = m_st.CodiceCliente;
    n.CodiceDitta = m_st.CodiceDitta;
    n.ValutaDocumento = m_st.ValutaDocumento;
    n.CodiceAgenziaIniziale = m_st.CodiceAgenziaIniziale;
    n.ClienteEsenteIva = m_st.ClienteEsenteIva;
    n.ivaBase = common::ParametriFiscali.IVA;
    n.oggi = vb::today();
    settings::UserStore store = settings::UserStore::forCurrentUser();
    n.registry = &store;
    InizializzaFattura(archivio(), m_stampe, n, m_lists);
    m_st.CodiceAgenziaIniziale = n.CodiceAgenziaIniziale;
    if (n.FatturaMultiDitta) ImpostaMultiDitta(true);
    ImpostaModoInserimento(true);
    m_doc = testataStaged(m_stampe, 0);
    RicaricaRighe();
    ImpostaCampi();
}

// The user's switches, read afresh at every opening as a window loaded anew would.
void FDettFat::caricaImpostazioni() {
    m_righe->ChkListProd->setChecked(
        settings::UserStore::forCurrentUser().value("Parametri", "Lista_Prodotti", "1") == "1");
    for (QWidget* w : std::initializer_list<QWidget*>{m_totali->ChkProv, m_totali->Label16_4,
                                                      m_totali->Label16_5})
        w->setVisible(!common::Login.UtenteLimitato);
    const QString visProvv = settings::ProfileFile(settings::FileIni)
                                 .readString("Parametri", "VIS_PROVV", QString(), 1);
    m_totali->ChkProv->setChecked(visProvv == "S");
    onChkProv();
}

void FDettFat::RicaricaRighe() {
    m_dataD.setRecordset(righeStaged(m_stampe, m_st.IdFattura));
}

// The close box runs "Chiudi" and stays open when that does not close.
void FDettFat::closeEvent(QCloseEvent* event) {
    if (!m_chiudendo && m_doc.isOpen()) {
        event->ignore();
        onChiudi();
        return;
    }
    m_chiudendo = true;
    settings::UserStore::forCurrentUser().save("Parametri", "Lista_Prodotti",
                                               m_righe->ChkListProd->isChecked() ? "1" : "0");
    QDialog::closeEvent(event);
}

void FDettFat::chiudiSenzaScrivere() {
    m_chiudendo = true;
    close();
}

void FDettFat::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F5) {
        QString importo;
        if (auto* box = qobject_cast<QLineEdit*>(focusWidget())) importo = box->text();
        else if (focusWidget() == m_righe->DBGrid1 && m_righe->DBGrid1->currentIndex().isValid())
            importo = m_righe->DBGrid1->currentIndex().data().toString();
        common::FConvertitore::instance().Apri(importo, m_testata->DbCmbVal->currentText());
        return;
    }
    if (event->key() == Qt::Key_Escape) return;  // only "Chiudi", "Annulla" and the close box
    QDialog::keyPressEvent(event);
}

}  // namespace ordivo::documents
