// The textile window's rows as the user works on them: adding from the picker or a typed code,
// the cell checks and the recount after them, the request-type list, the date prompt, the
// deletion, the totals panel, and the greige commitments with their association panel.
#include "documents/textile/FDettOrdT.h"

#include "documents/textile/FDettOrdTLogic.h"
#include "documents/textile/FDettOrdTLogicGreggio.h"
#include "documents/textile/FDettOrdTLogicRighe.h"
#include "documents/textile/ImpGreg.h"

#include "documents/engine/RicalcolaDocumento.h"
#include "documents/linetools/DocumentOpening.h"
#include "documents/linetools/FSELPROD.h"
#include "documents/linetools/GrigliaRighe.h"
#include "documents/linetools/HeaderBoxes.h"
#include "documents/linetools/HeaderPickers.h"
#include "documents/linetools/ListProducts.h"
#include "documents/linetools/NamedWidget.h"
#include "documents/linetools/RowAdding.h"
#include "documents/linetools/RowProductCode.h"
#include "documents/linetools/UltimoPrezzoFrame.h"

#include "common/CompletaData.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/FConvertitore.h"
#include "common/ProgramState.h"
#include "masterdata/products/RicPr.h"

#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::documents {

namespace {

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Gives an empty string when there is no current row, so callers can pass the result on without
// testing the recordset first.
QString campo(const db::Recordset& rs, const char* f) {
    return onRow(rs) ? testo(rs.value(f)) : QString();
}

// Each total takes two grid columns, caption at c and box at c + 1. TxtPAge at column 5 therefore
// fills 5 and 6, and LMediaS can follow at 7. The boxes are read-only because
// ImpostaCampiConteggiati fills them.
QLineEdit* totale(QWidget* host, QGridLayout* g, int r, int c, const char* name,
                  const char* caption) {
    auto* e = named<QLineEdit>(host, name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    g->addWidget(new QLabel(QString::fromUtf8(caption)), r, c);
    g->addWidget(e, r, c + 1);
    return e;
}

}  // namespace

// Builds the tools under the grid. It must run after DBGrid1 exists, because the request list is
// placed inside it, and before collegaRighe, which connects the widgets made here.
void FDettOrdT::buildRigheStrumenti(QWidget* w) {
    // The cast is unchecked: the host widget must already have a vertical box layout.
    auto* l = static_cast<QVBoxLayout*>(w->layout());
    auto* sconti = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        ScFisso[i] = named<QLineEdit>(w, QStringLiteral("ScFisso_%1").arg(i));
        ScFisso[i]->setMaximumWidth(60);
        sconti->addWidget(ScFisso[i]);
    }
    LModManuale = named<QLabel>(w, "LModManuale");
    LModManuale->setText(QString::fromUtf8(
        "L'imponibile per questa riga è stato inserito manualmente"));
    // Hidden until onReposition finds a row with MODMANUALE set.
    LModManuale->hide();
    PulsImpGreggio = named<QPushButton>(w, "PulsImpGreggio");
    PulsImpGreggio->setText("Imp.Greggio");
    PulsImpGreggio->setToolTip("Associazione [Impegni Greggio]-->[Disposizioni]");
    PulsImpGreggio->setAutoDefault(false);
    PulsImpGreggio->hide();
    sconti->addWidget(LModManuale);
    sconti->addStretch(1);
    sconti->addWidget(PulsImpGreggio);
    l->addLayout(sconti);

    FUltPrez = new UltimoPrezzoFrame(w);
    FUltPrez->setObjectName("FUltPrez");
    FUltPrez->hide();
    l->addWidget(FUltPrez);

    // The list is a child of the grid's viewport, so the cell rectangle from visualRect can be
    // used as its geometry without converting coordinates.
    ComboRich = named<QComboBox>(DBGrid1->viewport(), "ComboRich");
    ComboRich->hide();

    FrmGreggio = named<QGroupBox>(w, "FrmGreggio");
    FrmGreggio->setTitle("Associazione [Disposizione] --> [Impegno di greggio]");
    DbgDocGreggio = named<ui::BoundGrid>(FrmGreggio, "DbgDocGreggio");
    DbgDocGreggio->setColumns(
        ui::lockedColumns({{"Numero", "NUMDOC"}, {"Data", "DATADOC"}, {"Riga", "RIGA"}}));
    // The grid is bound once to the data source; onImpGreggio later only swaps the recordset
    // behind it.
    DbgDocGreggio->setDataSource(&m_dataGreggio);
    DbgDocGreggio->setAllowUpdate(false);
    auto* fg = new QGridLayout(FrmGreggio);
    fg->addWidget(DbgDocGreggio, 0, 0, 1, 4);
    fg->addWidget(new QLabel("Numero Impegno:"), 1, 0);
    fg->addWidget(new QLabel("Data Impegno:"), 2, 0);
    for (int i = 0; i < 2; ++i) {
        LDatoDoc[i] = named<QLabel>(FrmGreggio, QStringLiteral("LDatoDoc_%1").arg(i));
        fg->addWidget(LDatoDoc[i], 1 + i, 1);
        PulsChiudiGreggio[i] =
            named<QPushButton>(FrmGreggio, QStringLiteral("PulsChiudiGreggio_%1").arg(i));
        // The index is the meaning of the button in onChiudiGreggio: 0 sets the association, 1
        // removes it.
        PulsChiudiGreggio[i]->setText(i == 0 ? "&Imposta Associazione" : "&Annulla Associazione");
        PulsChiudiGreggio[i]->setAutoDefault(false);
        fg->addWidget(PulsChiudiGreggio[i], 1 + i, 3);
    }
    FrmGreggio->hide();
    l->addWidget(FrmGreggio);

    auto* pannello = new QGridLayout;
    TxtTotNetto = totale(w, pannello, 0, 0, "TxtTotNetto", "Imp.Netto:");
    TxtTotSpese = totale(w, pannello, 0, 2, "TxtTotSpese", "Tot spese:");
    TxtTotIva = totale(w, pannello, 0, 4, "TxtTotIva", "IVA:");
    TxtImpfabb = totale(w, pannello, 0, 6, "TxtImpfabb", "Imp. fabbricazione:");
    TxtTotLordo = totale(w, pannello, 0, 8, "TxtTotLordo", "Totale:");
    TxtSconti = totale(w, pannello, 1, 0, "TxtSconti", "Tot. sconti:");
    TxtPAgz = totale(w, pannello, 1, 2, "TxtPAgz", "Provv.agenzia:");
    LMediaA = named<QLabel>(w, "LMediaA");
    pannello->addWidget(LMediaA, 1, 4);
    TxtPAge = totale(w, pannello, 1, 5, "TxtPAge", "Provv.sub-ag.:");
    LMediaS = named<QLabel>(w, "LMediaS");
    pannello->addWidget(LMediaS, 1, 7);
    TxtPeso = totale(w, pannello, 1, 8, "TxtPeso", "Peso Tot.:");
    LValuta0 = named<QLabel>(w, "LValuta_0");
    pannello->addWidget(LValuta0, 0, 10);
    for (int i = 0; i < 2; ++i) {
        RunRicalc[i] = named<QPushButton>(w, QStringLiteral("RunRicalc_%1").arg(i));
        RunRicalc[i]->setText("Aggiorna");
        RunRicalc[i]->setAutoDefault(false);
    }
    pannello->addWidget(RunRicalc[0], 1, 10);
    l->addLayout(pannello);
}

// Connects the grid and the tools to the row methods. An edited cell goes through controllaCella
// first, then dopoCella, which decides on the recount.
void FDettOrdT::collegaRighe() {
    collegaCelle(*DBGrid1, {[this](ui::CellUpdate& u) { controllaCella(u); },
                            [this](int column) { dopoCella(column); },
                            [this](QMouseEvent* e) {
                                // The list floats over a single cell, so a click in the grid hides
                                // it; onRowColChange shows it again if the cursor lands on the
                                // request column.
                                ComboRich->hide();
                                // Ctrl with the left button opens the converter on the current
                                // cell's text and the displayed currency.
                                if (e->button() == Qt::LeftButton &&
                                    (e->modifiers() & Qt::ControlModifier))
                                    common::FConvertitore::instance().Apri(
                                        testo(DBGrid1->currentIndex().data()), LValuta0->text());
                            }});
    ui::GridHooks& h = DBGrid1->hooks();
    h.rowColChange = [this](int, int) { onRowColChange(); };
    h.buttonClick = [this](int column) { onDataDialogo(column); };
    h.error = [](int, const QString&) { return true; };  // the grid shows no box of its own
    // Row-dependent widgets follow the data source's position, not the grid's clicks, so moves
    // made by code update them too.
    connect(&m_dataD, &db::DataSource::positionChanged, this, [this] { onReposition(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { onDoppioClick(); });
    connect(PulsNewProd, &QPushButton::clicked, this, [this] { PulsNewProd_Click(); });
    connect(Cancella, &QPushButton::clicked, this, [this] { onCancella(); });
    ComboRich->installEventFilter(this);
    // The activated signal comes from a user's choice only, so refilling the list in
    // CaricaTipiRichiesta does not write to the row.
    connect(ComboRich, QOverload<int>::of(&QComboBox::activated), this,
            [this](int i) { onComboRich(i); });
    for (QPushButton* b : RunRicalc)
        connect(b, &QPushButton::clicked, this, [this] { AggiornaConteggi(); });
    for (int i = 0; i < 4; ++i) {
        // The charge is rewritten once the user leaves the box; setText does not emit
        // editingFinished, so this cannot call itself again.
        connect(txtSpese[i], &QLineEdit::editingFinished, this,
                [this, i] { txtSpese[i]->setText(importoSpesa(txtSpese[i]->text())); });
        txtSpese[i]->installEventFilter(new FiltroMouse(txtSpese[i], [this, i](QMouseEvent* e) {
            if (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier))
                common::FConvertitore::instance().Apri(txtSpese[i]->text(), LValuta0->text());
        }));
    }
    connect(PulsImpGreggio, &QPushButton::clicked, this, [this] { onImpGreggio(); });
    for (int i = 0; i < 2; ++i)
        connect(PulsChiudiGreggio[i], &QPushButton::clicked, this, [this, i] { onChiudiGreggio(i); });
    // The two labels describe the commitment currently selected in the panel. Without a row, or
    // with a null date, they are blank.
    connect(&m_dataGreggio, &db::DataSource::positionChanged, this, [this] {
        const db::Recordset& g = m_dataGreggio.recordset();
        LDatoDoc[0]->setText(campo(g, "NUMDOC"));
        LDatoDoc[1]->setText(onRow(g) && !g.value("DATADOC").isNull()
                                 ? g.value("DATADOC").toDate().toString("dd/MM/yyyy")
                                 : QString());
    });
    connect(Check2, &QCheckBox::clicked, this, [this](bool t) { FUltPrez->setVisible(t); });
    connect(FUltPrez->OkUltFat, &QPushButton::clicked, this, [this] { onOkUltOrd(); });
    // The label copies the currency box's text, including a change made by AggiornaDatiCli, and is
    // what the converter receives.
    connect(DbCmbVal, &QComboBox::currentTextChanged, LValuta0, &QLabel::setText);
}

RsListino FDettOrdT::rsListino() const {
    return apriRsListino(campo(m_listini, "ID_INTERNO"), m_st.CodDitta, m_st.DocMultiDitta);
}

// Built anew for each completion, so a row gets the delivery date, fixed discounts and factors in
// force at that moment.
textile::ContestoRigaT FDettOrdT::contestoRiga() {
    textile::ContestoRigaT c;
    c.descrListino = campo(m_listini, "DESCR");
    c.multiDitta = m_st.DocMultiDitta;
    c.fattConvListino = m_fattConvListino;
    c.rapportoListinoDoc = m_rapportoListinoDoc;
    const QDate consegna = QDate::fromString(TxtDatCons->text().trimmed(), "dd/MM/yyyy");
    // Left unset when the box holds no valid date.
    if (consegna.isValid()) c.txtDatCons = consegna.startOfDay();
    c.tipoRichiesta = common::TipoRichiestaCorrente;
    c.scontoFisso = ChkScFisso->isChecked();
    for (int i = 0; i < 5; ++i) c.scFisso[size_t(i)] = ScFisso[i]->text();
    // The client and firm relation is looked up only when the document has one firm. The flag is
    // read from the row that the search made current.
    if (!m_st.DocMultiDitta && seekCliDitt(m_lists.cliDitt, m_st.CodCliente, m_st.CodDitta))
        c.clienteDiretto = m_lists.cliDitt.value("CLIDIREZ").toBool();
    if (Check2->isChecked()) {
        textile::ContestoUltimoPrezzo u;
        u.CodCli = m_st.CodCliente;
        u.TxtNum = TxtNum->text();
        u.TxtData = QDate::fromString(TxtData->text().trimmed(), "dd/MM/yyyy");
        u.DataUltOrd = FUltPrez->DataUltFat->text();
        u.valutaDocumento = DbCmbVal->currentText();
        u.FattConvDocumento = m_fattConvDoc;
        // Copied from the context, so the loop that reads the fixed discount boxes must come
        // before this.
        u.scFisso = c.scFisso;
        // The details are captured by value because the callback runs after this method has
        // returned. It also holds this window, so it must not outlive it.
        c.ultimoPrezzo = [this, u](db::Recordset& row) {
            return textile::RicavaUltimoPrezzo(archivio(), row, u);
        };
    }
    return c;
}

// Shared by picked products and typed codes. A typed code passes the list already current, so the
// switch below concerns picks that come from another list.
bool FDettOrdT::completaRiga(db::Recordset& row, const QString& codice, const QString& ditta,
                             const QString& idListino) {
    // The pick's list becomes current when it is one of the candidates.
    if (!idListino.isEmpty() && idListino != campo(m_listini, "ID_INTERNO") &&
        seekRow(m_listini, "ID_INTERNO", idListino)) {
        showRow(DbCmbList, m_listini);
        // The factors depend on the current list and must be refreshed before contestoRiga reads
        // them, or the row would be converted with the previous list's.
        AggiornaFattoriConversione();
    }
    return textile::CompletaInsProdotto(archivio(), rsListino(), row, codice, ditta,
                                        contestoRiga(), ui::prompter());
}

// A row left without firm or product (its completion failed) is not history. A textile order
// enters each product of a firm once, with neither date nor quantity.
void FDettOrdT::aggiornaStorico(db::Recordset& row) {
    // Besides the empty firm and product, this also covers a recordset with no current row.
    if (!onRow(row) || testo(row.value("DITTA")).isEmpty() ||
        testo(row.value("CODPRO")).isEmpty())
        return;
    TestataStorico t;
    t.CODCLI = m_st.CodCliente;
    t.ultimoAcquisto = false;
    AggiornaStoricoCliente(archivio(), row, t);
}

// Adds rows in a fixed order: validate the header, save it if it is new, append blank or picked
// rows, then move to the last row. Any refusal on the way stops before a row is written.
void FDettOrdT::PulsNewProd_Click() {
    if (!m_doc.isOpen()) return;
    if (!ValidaTestata(true)) return;
    // The first product turns a header under entry into a saved one. The save sets the id that the
    // new rows carry in ID_KEY, and the header is then locked.
    if (m_st.InserimentoTestata) {
        if (!SalvaTestata()) return;
        ImpostaTestataLibera(false);
    }
    // Taken after SalvaTestata, which gives m_dataD a new recordset.
    db::Recordset& rows = m_dataD.recordset();
    const qint16 riga = RicavaProgressivoRiga(rows);
    const QString kind = CmbTipoDoc->currentText();
    TestataNuovaRiga t;
    t.ID_KEY = m_st.IdDocumento;
    t.LIB3 = kind;
    t.CODCLI = m_st.CodCliente;
    t.NUMORD = TxtNum->text();
    const QDate data = QDate::fromString(TxtData->text().trimmed(), "dd/MM/yyyy");
    // A date that cannot be read is passed as a null value.
    t.DATA = data.isValid() ? QVariant(data.startOfDay()) : QVariant();
    const QDate consegna = QDate::fromString(TxtDatCons->text().trimmed(), "dd/MM/yyyy");
    if (consegna.isValid()) t.DATCONS = consegna.startOfDay();
    t.soloQuantita = true;
    int colonna = textile::cCodice;
    if (!ChkListProd->isChecked()) {
        // Without the picker a blank row is added and the cursor goes to the code cell; typing a
        // code there completes the row through controllaCella.
        scriviRigaVuota(rows, t, riga);
    } else {
        const picker::PickerContext c = contestoPickerOrdine(
            m_lists, m_listini, m_st.CodCliente, DbCmbStag->currentText(), m_st.DocMultiDitta,
            data, m_nonCaricareProdotti, m_doc.value("DEST").toInt());
        // A function set in richiestaArticoli answers in place of the picker window, with the same
        // context.
        const picker::Risultato scelte =
            richiestaArticoli ? richiestaArticoli(c) : FSELPROD::instance().RichiestaArticoli(c);
        // Set after the context was built, so it takes effect from the next opening of the picker.
        m_nonCaricareProdotti = true;
        // A commitment document fixes the request type, and this must happen before
        // richiestaScelta reads it.
        if (kind == QLatin1String(textile::kImpegnoGreggio))
            common::TipoRichiestaCorrente = textile::kImpegnoGreggio;
        t.RICHIESTA = textile::richiestaScelta(kind, common::TipoRichiestaCorrente);
        PassiAggiunta passi;
        // The completion may also change the current price list, since each pick brings its own
        // list id.
        passi.completa = [this](db::Recordset& r, const Scelta& s) {
            completaRiga(r, s.codice, s.ditta, s.listino);
        };
        passi.storico = [this](db::Recordset& r) { aggiornaStorico(r); };
        AggiungiScelte(rows, t, riga, scelte, passi);
        // Asked again after the additions: a next number of 2 puts the cursor on the request type,
        // any other on the design column.
        colonna = RicavaProgressivoRiga(rows) == 2 ? textile::cRichiesta : textile::cDisegno;
    }
    m_dataD.refresh();
    m_dataD.moveLast();
    // The recordset position serves directly as the grid row, so both count from 0. With no rows
    // there is no cell to select.
    if (m_dataD.recordset().recordCount() > 0)
        DBGrid1->setCurrentIndex(
            DBGrid1->model()->index(m_dataD.recordset().absolutePosition(), colonna));
    // On a commitment document the schedule window opens at once for the row just reached, and the
    // recount follows because the window works on that row.
    if (kind == QLatin1String(textile::kImpegnoGreggio) && onRow(m_dataD.recordset())) {
        apriImpGreg();
        AggiornaConteggi();
    }
    DBGrid1->setFocus();
}

// Checks a cell before its value is accepted. The callbacks let the textile rules complete a row
// and update the client's history without knowing the window.
void FDettOrdT::controllaCella(ui::CellUpdate& u) {
    if (u.row < 0 || !m_dataD.isOpen()) return;
    textile::ContestoCellaT x;
    x.tipoDocumento = CmbTipoDoc->currentText();
    x.completa = [this](db::Recordset& row, const QString& codice) {
        // A multi-firm document passes no firm, because the typed code alone has to settle it;
        // otherwise the header's firm is used.
        return completaRiga(row, codice, m_st.DocMultiDitta ? QString() : campo(m_lists.ditte, "COD"),
                            campo(m_listini, "ID_INTERNO"));
    };
    x.storico = [this](db::Recordset& row) { aggiornaStorico(row); };
    applicaControllo(u, [&](CellaRiga& cella) {
        return textile::ControllaColonna(cella, m_dataD.recordset(), x, ui::prompter());
    });
}

void FDettOrdT::dopoCella(int column) {
    db::Recordset& rows = m_dataD.recordset();
    if (textile::riconteggiaDopo(column)) {
        // RIGA is kept rather than the position, since the recount refreshes the rows and
        // tornaSuRiga needs something that still identifies the row.
        const QVariant riga = onRow(rows) ? rows.value("RIGA") : QVariant();
        AggiornaConteggi();
        tornaSuRiga(m_dataD, *DBGrid1, riga, column);
    }
    // Some columns need the grid read again; this is tested after the recount, on the row that is
    // then current.
    if (onRow(rows) && textile::rileggiDopo(column, rows)) m_dataD.refresh();
}

// Lays the request list over the cell when the cursor is in that column, and hides it in any other
// column or without a current row.
void FDettOrdT::onRowColChange() {
    if (DBGrid1->col() != textile::cRichiesta || !onRow(m_dataD.recordset())) {
        ComboRich->hide();
        return;
    }
    const QRect cella = DBGrid1->visualRect(DBGrid1->currentIndex());
    // The list is at least 120 pixels wide: a cell of 80 gets 120, a cell of 200 keeps 200.
    ComboRich->setGeometry(cella.left(), cella.top(), std::max(cella.width(), 120), cella.height());
    CaricaTipiRichiesta(CmbTipoDoc->currentText());
    ComboRich->show();
    ComboRich->raise();
    if (ComboRich->isEnabled()) ComboRich->setFocus();
}

// The types offered depend on the document kind, and the row's own type is used to choose the
// entry shown. An empty set of types leaves the list without a selection.
void FDettOrdT::CaricaTipiRichiesta(const QString& kind) {
    const QStringList tipi = textile::tipiRichiesta(kind);
    ComboRich->clear();
    ComboRich->addItems(tipi);
    const db::Recordset& rows = m_dataD.recordset();
    if (!tipi.isEmpty())
        ComboRich->setCurrentIndex(
            textile::tipoMostrato(tipi, onRow(rows) ? rows.value("RICHIESTA") : QVariant()));
}

// Writes the chosen type to the current row, then takes the same steps as after a typed cell.
void FDettOrdT::onComboRich(int index) {
    db::Recordset& rows = m_dataD.recordset();
    if (index < 0 || !onRow(rows)) return;
    const QString tipo = ComboRich->itemText(index);
    // Joins an edit already pending on the row instead of starting another.
    if (rows.editMode() == db::EditMode::None) rows.edit();
    rows.setValue("RICHIESTA", tipo);
    // Only a kDispOrdine row may refer to a greige commitment, so any other type goes through
    // scollegaGreggio in place of the plain update.
    if (tipo != QLatin1String(textile::kDispOrdine)) {
        textile::scollegaGreggio(rows);
    } else {
        rows.update();
    }
    // The last choice is remembered outside the window and used for the rows added next and by the
    // recount.
    common::TipoRichiestaCorrente = tipo;
    PulsImpGreggio->setVisible(tipo == QLatin1String(textile::kDispOrdine));
    ComboRich->hide();
    dopoCella(textile::cRichiesta);
}

// Brings the row's indicators in line with the current row. Methods that change the row without
// moving to another one call it directly.
void FDettOrdT::onReposition() {
    const db::Recordset& rows = m_dataD.recordset();
    if (!onRow(rows)) return;
    LModManuale->setVisible(rows.value("MODMANUALE").toBool());
    const bool disp = testo(rows.value("RICHIESTA")) == QLatin1String(textile::kDispOrdine);
    PulsImpGreggio->setVisible(disp);
    // The button is coloured when the row already has a commitment, that is, when ID_KEY_GREGGIO
    // is above 0; a null key converts to 0 and leaves it plain.
    if (disp)
        PulsImpGreggio->setStyleSheet(rows.value("ID_KEY_GREGGIO").toInt() > 0
                                          ? "background-color: rgb(255, 255, 192)" : QString());
}

void FDettOrdT::onDataDialogo(int column) {
    // The button handler receives the column, and only the two date columns have a prompt.
    if (column != textile::cDataConsegna && column != textile::cDataConferma) return;
    db::Recordset& rows = m_dataD.recordset();
    if (!onRow(rows)) return;
    const QString prompt = "Inserire la " + DBGrid1->columns().at(column).caption +
                           "\r [ '-' per cancellarla ] ['-*' per cancellarle tutte]";
    // A function set in richiestaTesto answers in place of the dialog.
    const QString risposta = richiestaTesto
                                 ? richiestaTesto(prompt)
                                 : masterdata::RicPr::instance().RichiestaTesto(this, prompt, 2, QString());
    const textile::RispostaData r = textile::leggiRispostaData(risposta);
    if (r.tipo == textile::RispostaData::NonValida) {
        ui::prompter().msgBox("Data non valida", ui::vbInformation, QString());
        return;
    }
    const QString campoData = DBGrid1->columns().at(column).field;
    // False means that no date was changed, so the grid is not read again and the cursor stays
    // where it is.
    if (!textile::applicaRispostaData(rows, campoData, r)) return;
    // Read before the refresh, so that the cursor can be put back on the same row and column.
    const QVariant riga = rows.value("RIGA");
    m_dataD.refresh();
    tornaSuRiga(m_dataD, *DBGrid1, riga, column);
}

// A commitment row's schedule stays until the write-back: an abandoned document keeps it.
void FDettOrdT::onCancella() {
    db::Recordset& rows = m_dataD.recordset();
    if (!onRow(rows)) return;
    if (ui::prompter().msgBox("Conferma cancellazione prodotto",
                              ui::vbInformation + ui::vbOKCancel, "Attenzione") == ui::vbCancel)
        return;
    // Read before the deletion, while the row still has a position.
    const int posizione = rows.absolutePosition();
    rows.deleteRecord();
    m_dataD.refresh();
    // Moves to the row before the deleted one, within bounds. Deleting position 3 of 5 leaves 4
    // rows and gives min(2, 3) = 2; deleting position 0 gives -1, raised to 0.
    if (m_dataD.recordset().recordCount() > 0)
        m_dataD.setPosition(std::max(0, std::min(posizione - 1, m_dataD.recordset().recordCount() - 1)));
    // Runs even when the last row has gone, so that the totals follow.
    AggiornaConteggi();
}

// The order matters: the boxes are checked first because the next call saves them into the header.
void FDettOrdT::AggiornaConteggi() {
    ValidaCampiCE();
    ImpostaCampiConteggiati();
}

// Recounts the whole document: boxes into the header, pending row edit into the table,
// recalculation, then the results back into boxes and panel. While a document is loading, the
// saving and rereading steps are skipped.
void FDettOrdT::ImpostaCampiConteggiati() {
    if (!m_doc.isOpen() || m_doc.eof()) return;
    // The recalculation works from the header record, so what the user typed has to be there
    // first.
    if (!m_st.CaricamentoInCorso) SalvaCampi();
    try {
        db::Recordset& rows = m_dataD.recordset();
        // A pending edit must be stored, because the recalculation is given the local archive and
        // not this recordset.
        if (rows.isOpen() && rows.editMode() != db::EditMode::None) rows.update();
    } catch (const ordivo::Error&) {
        // The recount goes on with the rows as stored.
    }
    double sconti = 0, spese = 0, pezzi = 0;
    RicalcoloAmbiente env;
    env.settoreTessile = true;
    env.tipoRichiestaCorrente = common::TipoRichiestaCorrente;
    // The discount total comes back through sconti and is passed to the panel; the other totals
    // are read from the header record.
    RicalcolaDocumento(locale(), "O", &m_doc, nullptr, sconti, spese, pezzi, env);
    // The boxes are refilled from the header after the recalculation, and the rows below likewise,
    // so that the screen matches what is stored.
    if (!m_st.CaricamentoInCorso) caricaCampiLegati();
    if (m_dataD.isOpen() && !m_st.CaricamentoInCorso) m_dataD.refresh();
    const TotaliTestata t = textile::totaliPannello(m_doc, sconti);
    TxtPAgz->setText(t.TxtPAgz);
    TxtPAge->setText(t.TxtPAge);
    TxtSconti->setText(t.TxtSconti);
    LMediaA->setText(t.LMediaA);
    LMediaS->setText(t.LMediaS);
    TxtImpfabb->setText(t.TxtImpfabb);
    TxtTotSpese->setText(t.TxtTotSpese);
    TxtTotIva->setText(t.TxtTotIva);
    TxtTotNetto->setText(t.TxtTotNetto);
    TxtTotLordo->setText(t.TxtTotLordo);
    TxtPeso->setText(t.TxtPeso);
    // Comes last because the commission boxes have just been refilled and would otherwise show
    // unformatted amounts.
    ImpostaFormatiNumerici();
}

void FDettOrdT::ImpostaDocumentoEvaso(bool flag) {
    m_documentoEvaso = flag;
    // The lock works one way: false records the state but does not enable any widget again.
    if (!flag) return;
    QList<QWidget*> w{PulsNewProd, Cancella, CmbCondEc, ChkScProd, DbCmbModPag, CmbCalc,
                      ChkScontiLP, ChkPeso, ChkImmManuale, ChkIVAOmaggi, ChkIVAFabb,
                      ChkTaglieColori, ChkProvvSuRicavo};
    for (QLineEdit* e : TxtScontoG) w << e;
    for (int i = 0; i < 6; ++i) w << TxtBanca[i];  // the IBAN stays
    for (QLineEdit* e : txtSpese) w << e;
    for (QLineEdit* e : TxtProvv) w << e;
    for (QWidget* x : w) x->setEnabled(false);
}

// Money columns and amounts with the larger of the list's and the currency's decimals.
void FDettOrdT::ImpostaFormatiNumerici() {
    // Without a current list the formats already in use stay.
    if (!onRow(m_listini)) return;
    const QString formato = formatoPrezzi(
        common::RicavaDecimaliListino(archivio(), campo(m_listini, "ID_INTERNO")),
        common::RicavaDecimaliValuta(archivio(), m_st.CodValuta));
    // These are positions in the grid, so they have to be kept in step with its column order.
    for (int column : {13, 21, 23, 24}) {
        // The column is copied, changed and set back; altering the copy alone would not affect the
        // grid.
        ui::GridColumn c = DBGrid1->columns().at(column);
        c.numberFormat = formato;
        DBGrid1->setColumn(column, c);
    }
    // Boxes 5 and 6 are left out: they hold the percentages set by AggiornaProvv, not amounts.
    // Text that is not a number stays as typed.
    for (int i = 0; i < 5; ++i) {
        const std::optional<double> n = vb::parseNumber(TxtProvv[i]->text());
        if (n) TxtProvv[i]->setText(vb::Format(vb::Variant(*n), formato));
    }
}

// Reopens the schedule of an existing row. Only commitment documents have one, so a double click
// on other kinds does no more.
void FDettOrdT::onDoppioClick() {
    if (CmbTipoDoc->currentText() != QLatin1String(textile::kImpegnoGreggio)) return;
    if (!onRow(m_dataD.recordset())) return;
    apriImpGreg();
    AggiornaConteggi();
}

void FDettOrdT::apriImpGreg() {
    // A window of its own: a child would be disabled along with this one.
    ImpGreg w;
    w.prepara(archivio(), m_dataD.recordset());
    // The window is disabled by hand while the other one is open and enabled again when it
    // returns, so the row it was given cannot be changed from here meanwhile.
    setEnabled(false);
    if (mostraImpGreg)
        mostraImpGreg(w);
    else
        w.exec();
    setEnabled(true);
}

// Opens the panel that ties an order row to one of the client's greige commitments. The row itself
// changes only when a panel button is pressed, or when no commitment exists.
void FDettOrdT::onImpGreggio() {
    db::Recordset& rows = m_dataD.recordset();
    if (!onRow(rows)) return;
    // The button may still be visible for a row whose type has changed, so the type is tested
    // again.
    if (testo(rows.value("RICHIESTA")) != QLatin1String(textile::kDispOrdine)) {
        PulsImpGreggio->hide();
        return;
    }
    // Commitments must match the client and the row's product, COD_AGENTE and firm.
    m_dataGreggio.setRecordset(textile::impegniCliente(
        archivio(), m_st.CodCliente, testo(rows.value("CODPRO")), testo(rows.value("COD_AGENTE")),
        testo(rows.value("DITTA"))));
    if (m_dataGreggio.recordset().recordCount() == 0) {
        ui::prompter().msgBox("Nessun impegno di greggio trovato per il prodotto selezionato.",
                              ui::vbInformation, QString());
        // With no commitment to refer to, any link left on the row is removed, and onReposition
        // then takes the colour off the button.
        textile::scollegaGreggio(rows);
        onReposition();
        return;
    }
    // The row's present key is used to choose the commitment selected when the panel opens.
    m_dataGreggio.setPosition(
        textile::posizioneImpegno(m_dataGreggio.recordset(), rows.value("ID_KEY_GREGGIO")));
    FrmGreggio->show();
    FrmGreggio->raise();
}

// Setting the association needs a current commitment; without one, button 0 just closes the panel
// and the row keeps its link.
void FDettOrdT::onChiudiGreggio(int index) {
    db::Recordset& rows = m_dataD.recordset();
    if (onRow(rows)) {
        if (index == 0 && onRow(m_dataGreggio.recordset()))
            textile::collegaGreggio(rows, m_dataGreggio.recordset());
        else if (index == 1)
            textile::scollegaGreggio(rows);
    }
    FrmGreggio->hide();
    // The position has not changed, so no signal will come; the button colour has to be refreshed
    // here.
    onReposition();
}

// An empty answer means the date is accepted. The panel is then hidden while Check2 stays ticked,
// so contestoRiga goes on using the date for later rows. A refused date keeps the panel open.
void FDettOrdT::onOkUltOrd() {
    const QString rifiuto = controllaDataUltimoPrezzo(FUltPrez->DataUltFat->text());
    if (!rifiuto.isEmpty()) {
        ui::prompter().msgBox(rifiuto, ui::vbOKOnly, QString());
        return;
    }
    FUltPrez->hide();
}

}  // namespace ordivo::documents
