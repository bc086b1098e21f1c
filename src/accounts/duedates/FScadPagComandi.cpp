// The due-date window's grid events, grid menu, buttons and commission functions.
#include "accounts/duedates/FScadPag.h"

#include "accounts/duedates/FProvvSuIncassi.h"
#include "accounts/duedates/FScadPagLogicModifica.h"
#include "accounts/duedates/FScadPagLogicOperazioni.h"
#include "accounts/duedates/FScadPagLogicProvvigioni.h"

#include "accounts/collections/FAddScadenza.h"
#include "accounts/collections/FRisolPag.h"
#include "accounts/collections/FSaldaInsoluto.h"
#include "accounts/collections/FSaldaPartite.h"

#include "documents/invoices/FDettFat.h"

#include "common/MostraFattureProvvigione.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

namespace ordivo::accounts {

namespace {

const char* const kSoloAmministratore = "Impossibile accedere a questa funzionalità in modalità utente.";

void messaggio(const char* testo) { ui::prompter().msgBox(QString::fromUtf8(testo), ui::vbInformation); }

}  // namespace

void FScadPag::costruisciMenu() {
    MnPu = new QMenu(this);
    MnPu->setObjectName(QStringLiteral("MnPu"));
    MnSel = MnPu->addAction(QStringLiteral("Seleziona"), this, &FScadPag::Seleziona);
    MnSel->setObjectName(QStringLiteral("MnSel"));
    MnNoSel = MnPu->addAction(QStringLiteral("Elimina selezione"), this, &FScadPag::EliminaSelezione);
    MnNoSel->setObjectName(QStringLiteral("MnNoSel"));
    MnSep = MnPu->addSeparator();
    MnOp = MnPu->addMenu(QStringLiteral("Operazioni"));
    MnOp->setObjectName(QStringLiteral("MnOp"));
    // The settlement window comes with the collections: its entry waits, disabled.
    QAction* salda = MnOp->addAction(QStringLiteral("Salda Scadenza"), this,
                                     &FScadPag::SaldaScadenzaCorrente);
    salda->setObjectName(QStringLiteral("MnOp1"));
    MnOp->addAction(QStringLiteral("Visualizza Fattura"), this, &FScadPag::VisualizzaFattura)
        ->setObjectName(QStringLiteral("MnVisFatt"));
    MnOp->addAction(QStringLiteral("Conteggia provvigioni su incassi"), this,
                    &FScadPag::ConteggiaProvvigioniSuIncassi)
        ->setObjectName(QStringLiteral("MnProvvInc"));
    MnOp->addAction(QStringLiteral("Dividi scadenza"), this, &FScadPag::DividiScadenzaCorrente)
        ->setObjectName(QStringLiteral("MnDividi"));

    MnPuExtra = new QMenu(this);
    MnPuExtra->setObjectName(QStringLiteral("MnPuExtra"));
    MnPuExtra->addAction(QStringLiteral("Associa fattura provvigioni agenzia"), this,
                         &FScadPag::AssociaFatturaProvvigioniAgenzia)
        ->setObjectName(QStringLiteral("MnExtraFattProvv"));
    MnPuExtra->addAction(QStringLiteral("Pagamento provvigioni subagente"), this,
                         &FScadPag::PagamentoProvvigioniSubagente)
        ->setObjectName(QStringLiteral("MnExtraProvvSubAge"));
    MnPuExtra->addAction(QStringLiteral("Imposta provvigioni su data incasso"), this,
                         &FScadPag::ImpostaProvvigioniSuDataIncasso)
        ->setObjectName(QStringLiteral("MnExtraProvvIncassi"));
    connect(PulsExtra, &QPushButton::clicked, this, [this] { MnPuExtra->popup(QCursor::pos()); });
    connect(LVwExtra, &QTreeWidget::itemDoubleClicked, this, [this] { onSceltaFatturaProvv(); });
}

void FScadPag::collegaGriglia() {
    ui::GridHooks& h = DbGDoc->hooks();
    h.beforeColUpdate = [this](ui::CellUpdate& c) {
        db::Recordset& rs = m_dtDoc.recordset();
        if (c.row < 0) return;
        rs.setAbsolutePosition(c.row);
        const EsitoModifica e =
            m_st.vistaScadenze()
                ? ModificaCellaScadenza(m_db, rs, c.column, c.newValue, c.oldValue,
                                        m_st.valutaOriginale, ui::prompter())
                : ModificaCellaIncasso(rs, c.column, c.newValue, ui::prompter());
        c.cancel = e.annulla;
        c.newValue = e.valoreCella;
    };
    h.afterUpdate = [this] { onRecordCorrente(); };
    h.headClick = [this](int colonna) {
        ClickIntestazione(m_st, colonna);
        CaricaElenco();
    };
    h.buttonClick = [this](int colonna) { onPulsanteCella(colonna); };
    h.rowColChange = [this](int, int) {
        LVwExtra->hide();
        QString nome;
        const int col = DbGDoc->col();
        if (rigaCorrente() && col >= 0 && col < DbGDoc->columns().size() &&
            DbGDoc->columns()[col].field == u"AGENTE") {
            const QString codice = m_dtDoc.recordset().value(QStringLiteral("AGENTE")).toString();
            if (!codice.isEmpty()) {
                db::Recordset a = m_db.openRecordset(
                    QStringLiteral("SELECT RAGSOC FROM AGENTI WHERE CODAGE=?"),
                    db::RecordsetType::Snapshot, {codice});
                if (!a.eof()) nome = a.value(0).toString();
            }
        }
        DbGDoc->setToolTip(nome);
    };
    connect(DbGDoc, &QWidget::customContextMenuRequested, this, &FScadPag::onMenuGriglia);
    connect(&m_dtDoc, &db::DataSource::positionChanged, this, [this] { onRecordCorrente(); });
    connect(DbGDoc, &QAbstractItemView::doubleClicked, this, [this] { onDoppioClick(); });
}

void FScadPag::onDoppioClick() {
    if (m_dtDoc.isOpen() && m_dtDoc.recordset().recordCount() == 1) m_dtDoc.refresh();
    if (!rigaCorrente()) return;
    if (m_st.vistaScadenze())
        FSaldaInsoluto::Apri(m_db, QString::number(idCorrente("IDPAG")), this);
    else
        FRisolPag::Apri(m_db, idCorrente("IDRIS"), this);
    CaricaElenco();
}

void FScadPag::AggiungiScadenza() {
    if (!m_dtDoc.isOpen()) return;
    QString codici[4];
    for (int i : {kSelCliente, kSelDitta, kSelAgente, kSelAgenzia})
        if (m_st.attiva(i)) codici[i] = m_st.sel[i].chiave;
    if (FAddScadenza::Aggiungi(m_db, m_dtDoc.recordset(), codici[kSelCliente],
                               codici[kSelDitta], codici[kSelAgente], codici[kSelAgenzia], this))
        CaricaElenco();
}

void FScadPag::ModificaScadenza() {
    if (!m_dtDoc.isOpen()) return;
    db::Recordset& rs = m_dtDoc.recordset();
    if (rigaCorrente()) rs.setAbsolutePosition(m_dtDoc.position());
    if (FAddScadenza::Modifica(m_db, rs, this)) CaricaElenco();
}

void FScadPag::SaldoAssegni() {
    if (!m_dtDoc.isOpen()) return;
    db::Recordset& rs = m_dtDoc.recordset();
    const QList<db::Bookmark> scelte = DbGDoc->selBookmarks();
    QList<ScadenzaSelezionata> righe;
    db::Recordset copia = rs.clone();
    for (db::Bookmark b : scelte) {
        copia.setBookmark(b);
        righe.append({copia.value(QStringLiteral("IDPAG")).toInt(),
                      copia.value(QStringLiteral("IMPORTO")).toDouble(),
                      copia.value(QStringLiteral("PAGATO")).toDouble(),
                      copia.value(QStringLiteral("PAGAM.VALUTA")).toString(),
                      copia.value(QStringLiteral("SCADENZA")).toDate()});
    }
    std::optional<QList<int>> id = ScadenzeDaSaldare(righe, ui::prompter());
    if (!id) return;
    while (id->size() < righe.size()) id->append(0);  // rows already paid still count
    // The row the user was on gives the collection's currency.
    if (rigaCorrente())
        rs.setAbsolutePosition(m_dtDoc.position());
    else
        rs.setBookmark(scelte.first());
    FSaldaPartite::Salda(m_db, *id, rs, this);
    CaricaElenco();
}

void FScadPag::onRecordCorrente() {
    try {
        const bool riga = rigaCorrente();
        if (m_st.vistaScadenze()) {
            LAvviso->setVisible(riga && m_dtDoc.recordset()
                                            .value(QStringLiteral("FLAG_PROVV_MANUALI"))
                                            .toBool());
        } else {
            LAvviso->hide();
            const bool inviato =
                riga && m_dtDoc.recordset().value(QStringLiteral("FLAG")).toString() == u"S";
            Puls[6]->setEnabled(inviato);
            Puls[7]->setEnabled(inviato);
        }
    } catch (...) {
        // A row that cannot be read leaves the label and buttons as they are.
    }
}

void FScadPag::onMenuGriglia(const QPoint& pos) {
    MnSel->setVisible(!(m_st.vistaScadenze() && DbGDoc->col() == 16));
    MnNoSel->setVisible(!m_st.FiltroSelezione.isEmpty());
    MnPu->popup(DbGDoc->viewport()->mapToGlobal(pos));
}

void FScadPag::Seleziona() {
    const QModelIndex cella = DbGDoc->currentIndex();
    const int col = cella.column();
    if (col < 0 || col >= DbGDoc->columns().size() || !rigaCorrente()) return;
    const QString testo = DbGDoc->model()->data(cella, Qt::DisplayRole).toString();
    db::Recordset& rs = m_dtDoc.recordset();
    rs.setAbsolutePosition(m_dtDoc.position());
    InCaricamento = true;
    if (const std::optional<int> sel = SelezioneDiColonna(m_st.TipoVista, col)) {
        // Names show in the firm and client columns: the row's own codes select.
        static const char* const campiCodice[] = {"CODCLI", "DITTA", "AGENTE", "PAGAM.AGENZIA"};
        static const char* const campiIncasso[] = {"RISOLTI.CODCLI", "RISOLTI.DITTA"};
        static const char* const chiavi[] = {"CODICE", "COD", "CODAGE", "COD"};
        const char* campo = m_st.vistaScadenze() ? campiCodice[*sel] : campiIncasso[*sel];
        const QString codice = rs.value(QString::fromLatin1(campo)).toString();
        if (!ChkSel[*sel]->isChecked())
            presetSelezione(*sel, QString::fromLatin1(chiavi[*sel]), codice);
    } else {
        const QString campo = DbGDoc->columns()[col].field;
        if (campo.isEmpty()) {
            InCaricamento = false;
            return;
        }
        m_st.FiltroSelezione = CondizioneSeleziona(campo, testo, rs.field(campo).type);
    }
    InCaricamento = false;
    CaricaElenco();
}

void FScadPag::EliminaSelezione() {
    m_st.FiltroSelezione.clear();
    CaricaElenco();
}

void FScadPag::DividiScadenzaCorrente() {
    if (!rigaCorrente()) return;
    if (DividiScadenza(m_db, idCorrente("IDPAG"), ui::prompter())) CaricaElenco();
}

void FScadPag::SaldaScadenzaCorrente() {
    if (!rigaCorrente()) return;
    if (SaldaScadenza(m_db, idCorrente("IDPAG"), ui::prompter())) CaricaElenco();
}

void FScadPag::EliminaCorrente() {
    if (!rigaCorrente()) return;
    if (EliminaScadenzaConDomanda(m_db, idCorrente("IDPAG"), ui::prompter())) CaricaElenco();
}

void FScadPag::VisualizzaFattura() {
    if (!rigaCorrente()) return;
    idCorrente("IDPAG");
    const std::optional<int> id = FatturaDaVisualizzare(
        ui::isLoaded(QStringLiteral("FDettFat")), m_dtDoc.recordset().value(QStringLiteral("ID_FAT")),
        ui::prompter());
    if (id) documents::FDettFat::instance().Apri(QString(), *id, QString(), 0, QString(), QString(),
                                                 false, QString(), false);
}

void FScadPag::SbloccaDistinta() {
    if (!rigaCorrente()) return;
    if (!SbloccaDaDistinta(m_db, idCorrente("IDRIS"), ui::prompter())) return;
    m_dtDoc.refresh();
    onRecordCorrente();
}

void FScadPag::ConteggiaProvvigioniSuIncassi() {
    if (!rigaCorrente()) return;
    if (FProvvSuIncassi::Apri(m_db, idCorrente("IDPAG"), this)) DbGDoc->refresh();
}

std::optional<QList<int>> FScadPag::righeDaElaborare(bool controllaVuoto) {
    db::Recordset& rs = m_dtDoc.recordset();
    if (controllaVuoto && rs.recordCount() == 0) {
        messaggio("Nessuna scadenza da associare.");
        return std::nullopt;
    }
    QList<int> id;
    if (DbGDoc->selBookmarks().isEmpty()) {
        if (ui::prompter().msgBox(QStringLiteral("Nessuna scadenza selezionata.\rSi desidera "
                                                 "selezionare tutte quelle visualizzate ?"),
                                  ui::vbYesNo | ui::vbInformation) != ui::vbYes)
            return std::nullopt;
        db::Recordset tutte = rs.clone();
        for (tutte.moveFirst(); !tutte.eof(); tutte.moveNext())
            id.append(tutte.value(QStringLiteral("IDPAG")).toInt());
        return id;
    }
    db::Recordset copia = rs.clone();
    for (db::Bookmark b : DbGDoc->selBookmarks()) {
        copia.setBookmark(b);
        id.append(copia.value(QStringLiteral("IDPAG")).toInt());
    }
    return id;
}

std::optional<QDate> FScadPag::chiediData(const QString& richiesta, bool trattino) {
    const QString risposta =
        chiediTesto(richiesta, vb::today().toString(QStringLiteral("dd/MM/yyyy")));
    if (risposta.isEmpty()) return std::nullopt;
    const std::optional<QDate> data = LeggiDataRisposta(risposta, trattino);
    if (!data) messaggio("Data non valida!");
    return data;
}

void FScadPag::provvigioniPerRighe(const QString& richiesta, bool trattino,
                                   const std::function<void(int idPag, const QDate&)>& operazione) {
    if (common::Login.UtenteLimitato) return messaggio(kSoloAmministratore);
    const std::optional<QList<int>> righe = righeDaElaborare(true);
    if (!righe) return;
    const std::optional<QDate> data = chiediData(richiesta, trattino);
    if (!data) return;
    {
        ui::WaitCursor clessidra;
        for (int id : *righe) operazione(id, *data);
    }
    DbGDoc->refresh();
}

void FScadPag::ImpostaProvvigioniSuDataIncasso() {
    bool fatto = false;
    provvigioniPerRighe(QStringLiteral("Considera gli incassi fino al..."), false,
                        [&](int id, const QDate& fino) {
                            RicalcolaProvvigioniMaturate(m_db, id, fino);
                            fatto = true;
                        });
    if (fatto) messaggio("Aggiornamento provvigioni effettuato.");
}

void FScadPag::PagamentoProvvigioniSubagente() {
    provvigioniPerRighe(QStringLiteral("Immettere la data del pagamento  ( - ) per cancellare"), true,
                        [this](int id, const QDate& data) {
                            accounts::ImpostaDataPagProvvAge(m_db, id, data);
                        });
}

void FScadPag::AssociaFatturaProvvigioniAgenzia() {
    if (common::Login.UtenteLimitato) return messaggio(kSoloAmministratore);
    if (!m_st.attiva(kSelDitta)) return messaggio("Occorre selezionare una ditta !");
    if (m_dtDoc.recordset().recordCount() == 0) return messaggio("Nessuna scadenza da associare.");
    LVwExtra->move(width() - LVwExtra->width(), 0);
    common::MostraFattureProvvigione(m_db, LVwExtra, QStringLiteral("FPG"), m_st.sel[kSelDitta].chiave);
}

void FScadPag::onPulsanteCella(int colonna) {
    if (colonna < 0 || colonna >= DbGDoc->columns().size() || !rigaCorrente()) return;
    const QString campo = DbGDoc->columns()[colonna].field;
    const bool fattura = campo == u"DATAFAT_PROVV" || campo == u"NUMFAT_PROVV" || campo == u"FLAG_PPAG";
    if (!fattura && campo != u"DATAPAG_PROVV_AGE") return;
    if (common::Login.UtenteLimitato) return messaggio(kSoloAmministratore);
    if (!fattura) return PagaProvv();
    const QRect cella = DbGDoc->visualRect(DbGDoc->currentIndex());
    const QPoint sotto = DbGDoc->viewport()->mapTo(this, cella.bottomLeft());
    LVwExtra->move(std::min(sotto.x(), width() - LVwExtra->width()), sotto.y());
    common::MostraFattureProvvigione(m_db, LVwExtra, QStringLiteral("FP"),
                                     m_dtDoc.recordset().value(QStringLiteral("DITTA")).toString());
}

void FScadPag::onSceltaFatturaProvv() {
    QTreeWidgetItem* voce = LVwExtra->currentItem();
    if (!voce) return LVwExtra->hide();
    const QString chiave = LVwExtra->property("Tag").toString();
    const auto [numero, data] = common::FatturaProvvigioneDellaVoce(*voce);
    if (chiave == u"FP") {
        AssociaFatturaProvv(numero, data);
    } else if (chiave == u"FPG") {
        const std::optional<QList<int>> righe = righeDaElaborare(false);
        if (!righe) return;  // the list stays open
        ui::WaitCursor clessidra;
        for (int id : *righe) accounts::AssociaFatturaProvv(m_db, id, numero, data);
        DbGDoc->refresh();
    }
    LVwExtra->hide();
}

void FScadPag::AssociaFatturaProvv(const QString& NmFatProv, const QDate& DtFatProv) {
    if (!rigaCorrente()) return;
    accounts::AssociaFatturaProvv(m_db, idCorrente("IDPAG"), NmFatProv, DtFatProv);
    DbGDoc->refresh();
}

void FScadPag::ImpostaDataPagProvvAge(const QDate& DtProv) {
    if (!rigaCorrente()) return;
    accounts::ImpostaDataPagProvvAge(m_db, idCorrente("IDPAG"), DtProv);
    DbGDoc->refresh();
}

void FScadPag::PagaProvv() {
    if (!rigaCorrente()) return;
    const std::optional<QDate> data =
        chiediData(QStringLiteral("Immettere la data del pagamento\r( - ) per cancellare"), true);
    if (!data) return;
    ui::WaitCursor clessidra;
    ImpostaDataPagProvvAge(*data);
}

}  // namespace ordivo::accounts
