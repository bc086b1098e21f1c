// The cheque dispatch list's window: the selection panel, the list and its running total; the
// print panel and the print live in SendAss2Stampa.
#include "accounts/collections/SendAss2.h"

#include "accounts/collections/DistintaAssegni.h"

#include "common/AggiornaStatoOrdine.h"
#include "common/CentraForm.h"
#include "common/CompletaData.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/PagedDynaset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ordivo::accounts {

namespace {

// Gives ten characters for a four-digit year, 05/03/2024 for 5 March 2024, which just fits the
// period boxes' limit of 10.
QString testoData(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

void SendAss2::Apri() {
    // The constructor fills m_ditte, so the list of firms can be tested as soon as the shared
    // window is returned.
    SendAss2& w = ui::SharedInstance<SendAss2>::get(common::DbPrincipale);
    if (w.m_ditte.isEmpty()) {
        ui::prompter().msgBox(QString::fromUtf8(kNessunaAzienda), ui::vbOKOnly);
        ui::unload(&w);
        return;
    }
    w.show();
    w.raise();
    w.activateWindow();
}

// The panels are built before anything is read, because the load at the end writes into their
// boxes and combos. A read that fails shows its message and leaves the window with what was loaded
// up to then.
SendAss2::SendAss2(db::Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("SendAss2"));
    setWindowTitle(QStringLiteral("Invio assegni con selezione"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(creaPannelloAlto());
    auto* didascalia = new QLabel(QStringLiteral("Incassi da inviare alla Ditta"), this);
    l->addWidget(didascalia);
    DBGrid2 = new ui::BoundGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setAllowUpdate(false);
    DBGrid2->setAllowAddNew(false);
    DBGrid2->setAllowDelete(false);
    DBGrid2->setColumns(ui::lockedColumns(
        {{"Cliente", "RAGSOC"}, {"Data", "DATAASS", "dd/mm/yyyy"}, {"Valuta", "RISOLTI.VALUTA"},
         {"Importo", "IMPORTO_VAL", "###,###,##0.00"}, {"Modalità pagam.", "DESCRTIPO"},
         {"Note incasso", "ANNOT"}, {"Note spedizione", "NOTEINVIO"},
         {"Banca", "RISOLTI.BANCA"}, {"Numero Ass", "NUMERO"}, {"Inviato", "FLAG"}}));
    DBGrid2->setDataSource(&m_incassi);
    l->addWidget(DBGrid2, 1);
    PanelPagam = creaPannelloStampa();
    l->addWidget(PanelPagam);
    l->addWidget(creaPannelloBasso());
    m_attesa = new QLabel(QStringLiteral("Elaborazione in corso... attendere"), this);
    m_attesa->setObjectName(QStringLiteral("FrmAttesa"));
    m_attesa->setFrameShape(QFrame::Box);
    m_attesa->hide();
    l->addWidget(m_attesa);
    PanelPagam->hide();

    // Each change of the picks recounts the total, except while m_tieniTotale is set for a change
    // of many rows at once.
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_tieniTotale) Conteggio();
    });
    connect(&m_incassi, &db::DataSource::positionChanged, this, [this] { seguiRiga(); });
    resize(1000, 680);
    common::CentraForm(*this);

    ui::WaitCursor attesa;
    const QDate oggi = vb::today();
    m_dal->setText(testoData(QDate(oggi.year(), 1, 1)));
    m_al->setText(testoData(oggi));
    DatDist->setText(testoData(oggi));
    try {
        // The snapshot stays open in m_agenzie: PosizionaAgenzia searches it later to change the
        // header. Until then the header is that of the first agency by RAG.
        m_agenzie = m_db.openRecordset(QStringLiteral("SELECT * FROM AGENZIA ORDER BY RAG"),
                                       db::RecordsetType::Snapshot);
        TxtAgenz->setPlainText(
            IntestazioneAgenzia(m_agenzie).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        if (!m_agenzie.eof()) m_codAgenzia = m_agenzie.value(QStringLiteral("COD")).toString();
        m_ditte = DitteAttive(m_db);
        for (const DittaElenco& d : std::as_const(m_ditte)) DBCombo1->addItem(d.ragSoc);
        // Setting the index from code does not emit activated, so the first load of the list is
        // called explicitly further down.
        DBCombo1->setCurrentIndex(m_ditte.isEmpty() ? -1 : 0);
        // Fifty thousand clients: the list reads its names as they are scrolled to.
        m_clienti.setRecordset(db::openPagedDynaset(
            m_db, QStringLiteral("SELECT CODICE, RAGSOC FROM CLIENTI ORDER BY RAGSOC")));
        // Combo row n is record n of m_clienti. clienteCorrente and seguiRiga both rely on this
        // match, so the model must not be sorted or filtered apart from its recordset.
        DBComboCli->setModel(m_clienti.model());
        DBComboCli->setModelColumn(1);
        DBComboCli->setCurrentIndex(DBComboCli->count() > 0 ? 0 : -1);
        // Without a firm there is nothing to select by or number; Apri then tells the user and
        // unloads the window.
        if (m_ditte.isEmpty()) return;
        CaricaIncassi();
        proponiProtocollo();
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
}

QWidget* SendAss2::creaPannelloAlto() {
    m_top = new QFrame(this);
    m_top->setObjectName(QStringLiteral("PanelTop"));
    auto* g = new QGridLayout(m_top);
    DBCombo1 = new QComboBox(m_top);
    DBCombo1->setObjectName(QStringLiteral("DBCombo1"));
    g->addWidget(new QLabel(QStringLiteral("Ditta:"), m_top), 0, 0);
    g->addWidget(DBCombo1, 0, 1, 1, 3);
    const char* const opzioni[4] = {"Incassi per la ditta", "Singolo cliente", "Da data a data",
                                    "Tutte le ditte (no invio)"};
    auto* righeOpzioni = new QHBoxLayout;
    // The index of a button is the number of its OpzioneIncassi value, which opzione() gets by a
    // cast, so the captions must keep the order of the enumeration.
    for (int i = 0; i < 4; ++i) {
        m_opzioni[i] = new QRadioButton(QString::fromUtf8(opzioni[i]), m_top);
        m_opzioni[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        righeOpzioni->addWidget(m_opzioni[i]);
        // A change of option toggles two buttons, one off and one on; only the one switched on
        // reloads the list.
        connect(m_opzioni[i], &QRadioButton::toggled, this, [this](bool scelta) {
            if (scelta) ImpostaOpzioni();
        });
    }
    {
        // ImpostaOpzioni must not run yet: it uses the client combo, the period boxes and the
        // print button, which are still null at this point.
        const QSignalBlocker fermo(m_opzioni[0]);
        m_opzioni[0]->setChecked(true);
    }
    g->addLayout(righeOpzioni, 1, 0, 1, 4);
    DBComboCli = new QComboBox(m_top);
    DBComboCli->setObjectName(QStringLiteral("DBComboCli"));
    DBComboCli->setEnabled(false);
    g->addWidget(new QLabel(QStringLiteral("Cliente:"), m_top), 2, 0);
    g->addWidget(DBComboCli, 2, 1, 1, 3);
    // Makes a text box whose loss of focus reaches eventFilter; a length of 0 sets no limit.
    const auto casella = [this](const char* nome, int lunghezza) {
        auto* e = new QLineEdit(m_top);
        e->setObjectName(QString::fromLatin1(nome));
        if (lunghezza > 0) e->setMaxLength(lunghezza);
        e->installEventFilter(this);
        return e;
    };
    m_dal = casella("TxtDal", 10);
    m_al = casella("TxtAl", 10);
    // Matches the firm option checked above, since its signal was blocked and ImpostaOpzioni has
    // not set these states.
    m_dal->setEnabled(false);
    m_al->setEnabled(false);
    g->addWidget(new QLabel(QStringLiteral("Periodo dal:"), m_top), 3, 0);
    g->addWidget(m_dal, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Al:"), m_top), 3, 2);
    g->addWidget(m_al, 3, 3);
    DatDist = casella("DatDist", 0);
    TextProt = casella("TextProt", 0);
    g->addWidget(new QLabel(QStringLiteral("Data della distinta:"), m_top), 4, 0);
    g->addWidget(DatDist, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Protocollo di invio:"), m_top), 4, 2);
    g->addWidget(TextProt, 4, 3);
    auto* applica = new QPushButton(QStringLiteral("Applica selezione"), m_top);
    applica->setObjectName(QStringLiteral("BtApplica"));
    g->addWidget(applica, 5, 3);

    // activated comes only from a choice by the user, so seguiRiga can move the client combo
    // without reloading the list. The protocol is proposed again here because it depends on the
    // firm.
    connect(DBCombo1, &QComboBox::activated, this, [this] {
        CaricaIncassi();
        proponiProtocollo();
    });
    connect(DBComboCli, &QComboBox::activated, this, [this] { CaricaIncassi(); });
    // Leaving a period box only completes and checks its date; this button loads the list for the
    // new period.
    connect(applica, &QPushButton::clicked, this, [this] { CaricaIncassi(); });
    return m_top;
}

QWidget* SendAss2::creaPannelloBasso() {
    auto* basso = new QWidget(this);
    auto* l = new QVBoxLayout(basso);
    l->addWidget(new QLabel(QStringLiteral("Gli incassi da includere nella distinta vanno "
                                           "selezionati con il tasto CTRL ed il click del mouse."),
                            basso));
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Totale da inviare:"), basso));
    m_totale = new QLabel(basso);
    m_totale->setObjectName(QStringLiteral("LblTotale"));
    m_valuta = new QLabel(basso);
    m_valuta->setObjectName(QStringLiteral("LblValuta"));
    riga->addWidget(m_totale);
    riga->addWidget(m_valuta);
    riga->addStretch(1);
    // Buttons enter the row in the order of the calls, which is why the check box is added between
    // two of them.
    const auto pulsante = [basso, riga](const char* testo, const char* nome) {
        auto* b = new QPushButton(QString::fromUtf8(testo), basso);
        b->setObjectName(QString::fromLatin1(nome));
        riga->addWidget(b);
        return b;
    };
    QPushButton* tutto = pulsante("Selezione tutto", "BtSelTutto");
    QPushButton* nessuno = pulsante("Annulla selezione", "BtAnnullaSel");
    m_definitiva = new QCheckBox(QStringLiteral("Stampa definitiva"), basso);
    m_definitiva->setObjectName(QStringLiteral("ChkDefinitiva"));
    riga->addWidget(m_definitiva);
    m_stampa = pulsante("Stampa distinta di invio", "BtStampa");
    m_stampa->setToolTip(QStringLiteral("Stampa la distinta invio assegni"));
    QPushButton* fine = pulsante("Fine", "BtFine");
    l->addLayout(riga);

    // The list is loaded again before everything is picked, so the selection covers the rows as
    // they are now in the database.
    connect(tutto, &QPushButton::clicked, this, [this] {
        CaricaIncassi();
        // The list is paged and selectAll reaches only rows the model already holds, so the
        // remaining pages are fetched first.
        QAbstractItemModel* m = DBGrid2->model();
        while (m->canFetchMore({})) m->fetchMore({});
        {
            const QSignalBlocker fermo(this);
            // Holds back the recount from selectionChanged; a single one follows once all rows are
            // picked.
            m_tieniTotale = true;
            DBGrid2->selectAll();
            m_tieniTotale = false;
        }
        // NoUpdate moves the current row to the top without dropping the selection just made.
        if (m->rowCount() > 0)
            DBGrid2->selectionModel()->setCurrentIndex(m->index(0, 0),
                                                       QItemSelectionModel::NoUpdate);
        Conteggio();
    });
    // The total shown stays until the next recount.
    connect(nessuno, &QPushButton::clicked, this, [this] {
        // Rows are released one by one, and each release would otherwise recount those still
        // picked.
        m_tieniTotale = true;
        while (!DBGrid2->selBookmarks().isEmpty()) DBGrid2->removeSelBookmark(0);
        DBGrid2->clearSelBookmarks();
        m_tieniTotale = false;
    });
    connect(m_stampa, &QPushButton::clicked, this, [this] { apriPannelloStampa(); });
    connect(fine, &QPushButton::clicked, this, &QWidget::close);
    return basso;
}

OpzioneIncassi SendAss2::opzione() const {
    for (int i = 0; i < 4; ++i)
        if (m_opzioni[i]->isChecked()) return OpzioneIncassi(i);
    return OpzioneIncassi::Ditta;
}

// The combo was filled from m_ditte in order, so its row is also the index of the firm; no row
// gives an empty code.
QString SendAss2::dittaCorrente() const {
    const int i = DBCombo1->currentIndex();
    return i >= 0 && i < m_ditte.size() ? m_ditte[i].cod : QString();
}

// Moves the current record of m_clienti to the combo's row to read the code, which is why the
// method is not const. No choice, a closed recordset or a row past its end gives an empty code.
QString SendAss2::clienteCorrente() {
    const int i = DBComboCli->currentIndex();
    db::Recordset& rs = m_clienti.recordset();
    if (i < 0 || !rs.isOpen() || i >= rs.recordCount()) return {};
    rs.setAbsolutePosition(i);
    return rs.value(QStringLiteral("CODICE")).toString();
}

// Enables the boxes the chosen option reads, then reloads the list. Printing is off for all firms
// together, because a dispatch list is numbered and recorded for one firm.
void SendAss2::ImpostaOpzioni() {
    const OpzioneIncassi o = opzione();
    DBComboCli->setEnabled(o == OpzioneIncassi::Cliente);
    m_dal->setEnabled(o == OpzioneIncassi::Periodo);
    m_al->setEnabled(o == OpzioneIncassi::Periodo);
    if (o == OpzioneIncassi::Ditta) DBCombo1->setEnabled(true);
    m_stampa->setEnabled(o != OpzioneIncassi::TutteLeDitte);
    if (!m_ditte.isEmpty()) CaricaIncassi();
}

// Turns the window's choices into a query, shows its rows, then brings the total and the agency
// header in line with them. After a failed load it returns before those last two steps.
void SendAss2::CaricaIncassi() {
    ui::WaitCursor attesa;
    SelezioneIncassi s{opzione(), dittaCorrente(), {}, {}, {}};
    if (s.opzione == OpzioneIncassi::Cliente) s.cliente = clienteCorrente();
    // An unreadable date is reported and replaced by its default, 1 January or today, and the load
    // goes on. After that both texts can be parsed, as the dereferences below require.
    if (s.opzione == OpzioneIncassi::Periodo) {
        const QDate oggi = vb::today();
        if (!LeggiData(m_dal->text())) {
            ui::prompter().msgBox(QStringLiteral("Data Iniziale non valida."), ui::vbInformation);
            m_dal->setText(testoData(QDate(oggi.year(), 1, 1)));
        }
        if (!LeggiData(m_al->text())) {
            ui::prompter().msgBox(QStringLiteral("Data Finale non valida."), ui::vbInformation);
            m_al->setText(testoData(oggi));
        }
        s.dal = *LeggiData(m_dal->text());
        s.al = *LeggiData(m_al->text());
    }
    try {
        // Also clears the rows and texts left in the print file by an earlier list.
        SvuotaStampaDistinta(FileStampe());
        const QueryIncassi q = accounts::CaricaIncassi(s);
        // Keeps seguiRiga still while the recordset is replaced, or the client combo could jump to
        // another client. The catch resets it too; left set, the combo would stop following the
        // list.
        m_ricalcolo = true;
        m_incassi.setRecordset(db::openPagedDynaset(m_db, q.sql, q.parametri));
        DBGrid2->refresh();
        m_ricalcolo = false;
    } catch (const ordivo::Error& e) {
        m_ricalcolo = false;
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return;
    }
    Conteggio();
    PosizionaAgenzia();
}

QList<RigaIncasso> SendAss2::righeScelte() {
    return RigheScelte(m_incassi.recordset(), DBGrid2->selBookmarks());
}

// Shows the sum of the picked rows, or question marks when their currencies differ. The accounts::
// prefix is needed to reach the free function, since this method hides it by name.
void SendAss2::Conteggio() {
    m_ricalcolo = true;
    const TotaleSelezione t = accounts::Conteggio(righeScelte());
    m_totale->setText(t.totale);
    m_valuta->setText(t.valuta);
    m_ricalcolo = false;
}

// Failures only leave the header as it was.
void SendAss2::PosizionaAgenzia() {
    // The first row of the list decides the agency for the whole header, through the due dates its
    // collection is linked to.
    try {
        db::Recordset& lista = m_incassi.recordset();
        if (!lista.isOpen() || lista.recordCount() == 0) return;
        // A clone has its own position, so reading the first row does not move the grid.
        db::Recordset primo = lista.clone();
        primo.moveFirst();
        const QString codice =
            AgenziaIncasso(m_db, primo.value(QStringLiteral("RISOLTI.IDRIS")).toInt());
        // With no linked agency, or fewer than two agencies on file, there is nothing to switch
        // to.
        if (codice.isEmpty() || m_agenzie.recordCount() < 2) return;
        if (codice.compare(m_codAgenzia, Qt::CaseInsensitive) == 0) return;
        // The search also makes the agency the current record, from which the header is then
        // built. m_codAgenzia changes only after a match, so it keeps naming the agency shown.
        if (!m_agenzie.findFirst(QStringLiteral("COD = ") + db::jetText(codice))) return;
        m_codAgenzia = codice;
        TxtAgenz->setPlainText(
            IntestazioneAgenzia(m_agenzie).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    } catch (const ordivo::Error&) {
    }
}

// Moves the client combo to the client of the current row, so that switching to the single client
// option starts from that client.
void SendAss2::seguiRiga() {
    if (m_ricalcolo) return;
    db::Recordset& lista = m_incassi.recordset();
    if (!lista.isOpen() || lista.eof() || lista.bof()) return;
    const QString codice = lista.value(QStringLiteral("RISOLTI.CODCLI")).toString();
    db::Recordset& clienti = m_clienti.recordset();
    if (!clienti.isOpen() || clienti.recordCount() == 0) return;
    if (!clienti.findFirst(QStringLiteral("CODICE = ") + db::jetText(codice))) return;
    // Positions count from 0 like combo rows: a client at position 250 needs 251 rows in the
    // model, so pages are fetched until its row exists.
    const int pos = clienti.absolutePosition();
    db::RecordsetModel* modello = m_clienti.model();
    while (modello->rowCount() <= pos && modello->canFetchMore({})) modello->fetchMore({});
    const QSignalBlocker fermo(DBComboCli);
    DBComboCli->setCurrentIndex(pos);
}

// The number depends on the firm and the dispatch date, so it is proposed again when either is
// set; it replaces what the box holds.
void SendAss2::proponiProtocollo() {
    try {
        TextProt->setText(common::CalcolaProtocolloRiba(m_db, dittaCorrente(), DatDist->text()));
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
}

bool SendAss2::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed and still goes on to the box. The protocol box has this filter
    // too, but nothing is done when it is left.
    if (event->type() == QEvent::FocusOut) {
        if (watched == DatDist) lasciaDataDistinta();
        else if (watched == m_dal || watched == m_al)
            lasciaPeriodo(static_cast<QLineEdit*>(watched));
    }
    return QWidget::eventFilter(watched, event);
}

void SendAss2::lasciaDataDistinta() {
    const QString completa = common::CompletaData(DatDist->text());
    // An unreadable date becomes today's, so the protocol proposed next always has a date to work
    // from.
    if (completa.isEmpty()) {
        ui::prompter().msgBox(QStringLiteral("Data della distinta non valida"));
        DatDist->setText(testoData(vb::today()));
    } else {
        DatDist->setText(completa);
    }
    proponiProtocollo();
}

void SendAss2::lasciaPeriodo(QLineEdit* box) {
    // Disabling a box that has the focus makes it lose the focus; a period no longer in use must
    // not raise a message.
    if (!box->isEnabled()) return;
    const QString completa = common::CompletaData(box->text());
    if (completa.isEmpty()) {
        ui::prompter().msgBox(box == m_dal ? QStringLiteral("Data iniziale non valida")
                                           : QStringLiteral("Data finale non valida"));
        box->setFocus();
        return;
    }
    box->setText(completa);
    // The order of the dates is checked on leaving the end box only, and only as a warning. From
    // 10/03 to 01/03 the query asks for days from 10/03 and before 02/03, so the list comes out
    // empty.
    if (box != m_al) return;
    const auto dal = LeggiData(m_dal->text());
    const auto al = LeggiData(m_al->text());
    if (dal && al && *dal > *al)
        ui::prompter().msgBox(
            QStringLiteral("La data di fine è minore della data di inizio selezione"),
            ui::vbInformation);
}

}  // namespace ordivo::accounts
