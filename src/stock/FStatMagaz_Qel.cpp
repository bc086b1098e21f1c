/*
 * Builds a dialog that collects a period, the movement signs and one of two mutually exclusive
 * groupings, then shows the matching report. Clicks pass through small handlers that reload the
 * dependent lists and finish in the two AggiornaAbilitazione methods, which recompute the enabled
 * state from the current checks. Printing runs from stampa(), which checks the period and the
 * presence of firms, to CreaReport(), which writes the period into the scratch database before
 * opening the report. FornitoriPresenti is set once in the constructor, while ProdottiPresenti
 * follows the last product query.
 */
#include "stock/FStatMagaz_Qel.h"

#include "common/IntervData.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QShowEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace ordivo::stock {

namespace {

QCheckBox* spunta(QWidget* parent, const char* nome, const char* testo, const char* suggerimento) {
    auto* c = new QCheckBox(QString::fromUtf8(testo), parent);
    c->setObjectName(QLatin1String(nome));
    c->setToolTip(QString::fromUtf8(suggerimento));
    return c;
}

QRadioButton* opzione(QWidget* parent, QButtonGroup* gruppo, const QString& nome, const char* testo) {
    auto* o = new QRadioButton(QString::fromUtf8(testo), parent);
    o->setObjectName(nome);
    gruppo->addButton(o);
    return o;
}

}  // namespace

// A null scratch pointer is kept as it is; CreaReport then opens the stampe.db file itself for
// each report.
FStatMagaz_Qel::FStatMagaz_Qel(db::Database* database, db::Database* scratch, QWidget* parent)
    : FinestraReportMagazzino(database, QStringLiteral("Statistiche di magazzino"),
                              QStringLiteral("Menu magazzino - Articoli movimentati"), parent),
      m_scratch(scratch) {
    setObjectName(QStringLiteral("FStatMagaz_Qel"));
    m_intervData = new common::IntervData(this);
    m_intervData->setObjectName(QStringLiteral("IntervData"));
    // The period starts as 1 January of the current year up to today.
    m_intervData->setDataIniziale(QDate(vb::today().year(), 1, 1));
    m_intervData->setDataFinale(vb::today());
    m_chkData = spunta(this, "ChkData", "Report giornaliero", "Abilita il rapporto dettagliato giornaliero");
    m_chkCS[0] = spunta(this, "ChkCS_0", "Scarichi", "Seleziona il tipo di movimentazione");
    m_chkCS[1] = spunta(this, "ChkCS_1", "Carichi", "Seleziona il tipo di movimentazione");
    m_chkForn = spunta(this, "ChkForn", "Raggruppa per fornitori",
                       "Abilita il raggruppamento dei prodotti per fornitore");
    m_frameForn = new QGroupBox(this);
    m_frameForn->setObjectName(QStringLiteral("FrameForn"));
    auto* gf = new QGridLayout(m_frameForn);
    // The firm and product buttons share one parent frame. Without two separate groups Qt would
    // treat the four as a single exclusive set, and choosing a product option would clear the firm
    // option.
    auto* gruppoForn = new QButtonGroup(this);
    auto* gruppoProd = new QButtonGroup(this);
    m_optSelForn[0] = opzione(m_frameForn, gruppoForn, "OptSelForn_0", "Tutti");
    m_optSelForn[1] = opzione(m_frameForn, gruppoForn, "OptSelForn_1", "Scegli fornitore");
    // casellaElenco creates the box as a child of the dialog; adding it to the frame's layout
    // below moves it under the frame, so it is also disabled along with the frame.
    m_dbCmbForn = casellaElenco(m_dataForn, "DbCmbForn");
    m_optSelProd[0] = opzione(m_frameForn, gruppoProd, "OptSelProd_0", "Tutti");
    m_optSelProd[1] = opzione(m_frameForn, gruppoProd, "OptSelProd_1", "Scegli prodotto");
    m_dbCmbProd = casellaElenco(m_dataProd, "DbCmbProd");
    gf->addWidget(m_optSelForn[0], 0, 0);
    gf->addWidget(m_optSelForn[1], 0, 1);
    gf->addWidget(m_dbCmbForn, 0, 2);
    gf->addWidget(new QLabel(QStringLiteral("Prodotti disponibili"), m_frameForn), 1, 0);
    gf->addWidget(m_optSelProd[0], 1, 1);
    gf->addWidget(m_optSelProd[1], 1, 2);
    gf->addWidget(m_dbCmbProd, 2, 0, 1, 3);
    m_chkCliFor = spunta(this, "ChkCliFor", "Raggruppa per interessato",
                         "Abilita il raggruppamento per soggetto interessato alla movimentazione");
    m_frameDest = new QGroupBox(this);
    m_frameDest->setObjectName(QStringLiteral("FrameDest"));
    auto* gd = new QGridLayout(m_frameDest);
    auto* gruppoCli = new QButtonGroup(this);
    const char* parti[] = {"Tutti i clienti", "Tutti i fornitori", "Scegli cliente", "Scegli fornitore"};
    // The index is both the meaning of the button, as read by sceltaInteressato and scelta, and
    // its place in a grid two columns wide: i = 2 gives row 1, column 0. The texts in parti must
    // keep this order.
    for (int i = 0; i < 4; ++i) {
        m_optSelCliFor[i] = opzione(m_frameDest, gruppoCli, QStringLiteral("OptSelCliFor_%1").arg(i), parti[i]);
        gd->addWidget(m_optSelCliFor[i], i / 2, i % 2);
        connect(m_optSelCliFor[i], &QRadioButton::clicked, this, [this, i] { sceltaInteressato(i); });
    }
    m_dbCmbCli = casellaElenco(m_dataCli, "DbCmbCli");
    gd->addWidget(m_dbCmbCli, 2, 0, 1, 2);
    auto* g = new QGridLayout;
    g->addWidget(m_intervData, 0, 0, 1, 3);
    g->addWidget(m_chkData, 1, 0);
    g->addWidget(m_chkCS[0], 1, 1);
    g->addWidget(m_chkCS[1], 1, 2);
    g->addWidget(m_chkForn, 2, 0, 1, 3);
    g->addWidget(m_frameForn, 3, 0, 1, 3);
    g->addWidget(m_chkCliFor, 4, 0, 1, 3);
    g->addWidget(m_frameDest, 5, 0, 1, 3);
    corpo()->addLayout(g);

    // The other box is 1 - i: clearing "Scarichi" (0) while "Carichi" (1) is off ticks "Carichi".
    // clicked comes after the state has changed and is not emitted by setChecked, so the
    // correction does not call this handler again.
    for (int i = 0; i < 2; ++i)
        connect(m_chkCS[i], &QCheckBox::clicked, this, [this, i](bool spuntata) {
            // One sign at least.
            if (!spuntata && !m_chkCS[1 - i]->isChecked()) m_chkCS[1 - i]->setChecked(true);
        });
    // The two groupings exclude each other. Because setChecked does not emit clicked, the other
    // grouping's handler does not run, and its controls must be refreshed here explicitly.
    connect(m_chkForn, &QCheckBox::clicked, this, [this](bool spuntata) {
        if (spuntata && m_chkCliFor->isChecked()) {
            m_chkCliFor->setChecked(false);
            AggiornaAbilitazioneControlliDest();
        }
        AggiornaAbilitazioneControlliForn();
    });
    connect(m_chkCliFor, &QCheckBox::clicked, this, [this](bool spuntata) {
        if (spuntata && m_chkForn->isChecked()) {
            m_chkForn->setChecked(false);
            AggiornaAbilitazioneControlliForn();
        }
        AggiornaAbilitazioneControlliDest();
    });
    // Choosing a single firm starts with no firm picked. cambioDitta then empties the product
    // choice and refreshes the controls, so no separate refresh is needed.
    connect(m_optSelForn[1], &QRadioButton::clicked, this, [this] {
        m_dbCmbForn->setCurrentIndex(-1);
        cambioDitta();
    });
    connect(m_optSelForn[0], &QRadioButton::clicked, this, [this] { AggiornaAbilitazioneControlliForn(); });
    for (QRadioButton* o : m_optSelProd)
        connect(o, &QRadioButton::clicked, this, [this] { AggiornaAbilitazioneControlliForn(); });
    connect(m_dbCmbForn, &QComboBox::activated, this, [this] { cambioDitta(); });
    connect(m_intervData, &common::IntervData::Successivo, this, [this] { m_chkData->setFocus(); });

    // The second sign box is left out: Enter on it is not redirected by eventFilter.
    for (QWidget* w : std::initializer_list<QWidget*>{m_chkData, m_chkCS[0], m_chkForn})
        w->installEventFilter(this);
    FornitoriPresenti = caricaElenco(m_dataForn, m_dbCmbForn,
                                     QStringLiteral("Select * from FORNIT order by RAGSOC"),
                                     QStringLiteral("RAGSOC"));
    // These defaults are set after the connections, but setChecked does not emit clicked, so no
    // handler reacts. The two calls at the end bring the enabled states in line with them.
    m_chkData->setChecked(true);
    m_chkCS[0]->setChecked(true);
    m_optSelForn[0]->setChecked(true);
    m_optSelProd[0]->setChecked(true);
    m_optSelCliFor[0]->setChecked(true);
    AggiornaAbilitazioneControlliForn();
    AggiornaAbilitazioneControlliDest();
}

void FStatMagaz_Qel::Apri() {
    FStatMagaz_Qel finestra;
    finestra.Mostra();
}

void FStatMagaz_Qel::PassaA(QWidget* controllo) {
    if (controllo && controllo->isEnabled()) controllo->setFocus();
}

void FStatMagaz_Qel::showEvent(QShowEvent* evento) {
    FinestraReportMagazzino::showEvent(evento);
    // The keyboard path begins at the period; its Successivo signal then passes the focus to
    // "Report giornaliero".
    m_intervData->setFocus();
}

// Enter moves on: "Report giornaliero" to "Scarichi" to "Carichi", the firm grouping to its first
// choice.
bool FStatMagaz_Qel::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            // A handled Enter returns true, so neither the check box nor the dialog's own Enter
            // handling sees it. From the firm grouping PassaA leaves the focus in place when the
            // first choice is disabled, and the key is still consumed.
            if (oggetto == m_chkData) m_chkCS[0]->setFocus();
            else if (oggetto == m_chkCS[0]) m_chkCS[1]->setFocus();
            else if (oggetto == m_chkForn) PassaA(m_optSelForn[0]);
            else return FinestraReportMagazzino::eventFilter(oggetto, evento);
            return true;
        }
    }
    return FinestraReportMagazzino::eventFilter(oggetto, evento);
}

// Each level needs the one before it: grouping on, then a single firm, then products for that
// firm, then a single product. With grouping on, one firm chosen and no products, the firm box and
// the product option "Tutti" are enabled, while "Scegli prodotto" and the product box are not.
void FStatMagaz_Qel::AggiornaAbilitazioneControlliForn() {
    const bool g = m_chkForn->isChecked();
    const bool s = m_optSelForn[1]->isChecked();
    m_chkForn->setEnabled(FornitoriPresenti);
    m_frameForn->setEnabled(g);
    m_optSelForn[0]->setEnabled(g);
    m_optSelForn[1]->setEnabled(g);
    m_dbCmbForn->setEnabled(g && s);
    m_optSelProd[0]->setEnabled(g && s);
    m_optSelProd[1]->setEnabled(ProdottiPresenti && g && s);
    m_dbCmbProd->setEnabled(m_optSelProd[1]->isChecked() && ProdottiPresenti && g && s);
}

void FStatMagaz_Qel::AggiornaAbilitazioneControlliDest() {
    const bool p = m_chkCliFor->isChecked();
    m_frameDest->setEnabled(p);
    for (QRadioButton* o : m_optSelCliFor) o->setEnabled(p);
    // The name box serves choices 2 and 3, one client or one firm; 0 and 1 stand for a whole group
    // and need no name.
    m_dbCmbCli->setEnabled(p && !m_optSelCliFor[0]->isChecked() && !m_optSelCliFor[1]->isChecked());
}

// The firm's products; a firm without any leaves only "Tutti".
void FStatMagaz_Qel::cambioDitta() {
    const QString ditta = corrente(m_dataForn, QStringLiteral("COD"));
    // The box index decides whether a firm is chosen. setCurrentIndex(-1) clears the box without
    // moving the data source, so COD alone could still name the firm picked earlier; in that case
    // the empty text is bound instead.
    m_dataProd.setRecordset(db().openRecordset(
        QStringLiteral("Select * from PRODOTTI Where FORNITORE=? order by DESCR"),
        db::RecordsetType::Dynaset, {m_dbCmbForn->currentIndex() < 0 ? QString() : ditta}));
    // A negative field index falls back to column 0, so the box is given a valid model column.
    m_dbCmbProd->setModelColumn(std::max(0, m_dataProd.recordset().fieldIndex(QStringLiteral("DESCR"))));
    ProdottiPresenti = !m_dataProd.recordset().eof();
    // The first product is not preselected here, unlike in lists filled through caricaElenco.
    m_dbCmbProd->setCurrentIndex(-1);
    if (ProdottiPresenti) {
        m_dbCmbProd->setPlaceholderText({});
    } else {
        m_dbCmbProd->setPlaceholderText(QStringLiteral("Nessun Prodotto Disponibile"));
        // "Scegli prodotto" is about to be disabled. Left checked, it would still make scelta()
        // report a single product, so the choice goes back to "Tutti".
        m_optSelProd[0]->setChecked(true);
    }
    // This has to follow the assignment of ProdottiPresenti, which decides whether the product
    // controls can be used.
    AggiornaAbilitazioneControlliForn();
}

// One source and one box serve both clients and firms: index 2 loads CLIENTI, 3 loads FORNIT, and
// 0 or 1 detach the rows and clear the box. The list is reloaded at every click, so a name picked
// before does not carry over from one table to the other.
void FStatMagaz_Qel::sceltaInteressato(int indice) {
    if (indice >= 2) {
        const bool clienti = indice == 2;
        caricaElenco(m_dataCli, m_dbCmbCli,
                     clienti ? QStringLiteral("Select * from CLIENTI Order by RAGSOC")
                             : QStringLiteral("Select * from FORNIT Order by RAGSOC"),
                     QStringLiteral("RAGSOC"));
        m_dbCmbCli->setPlaceholderText(m_dataCli.recordset().eof()
                                           ? QStringLiteral("Nessun nome selezionabile")
                                           : QString());
    } else {
        m_dataCli.setRecordset(db::Recordset());
        m_dbCmbCli->setCurrentIndex(-1);
        m_dbCmbCli->setPlaceholderText({});
    }
    AggiornaAbilitazioneControlliDest();
}

// Collects the state of the controls without judging it. Codes are filled in whether or not their
// option is active, so a reader of the result has to look at the flags first.
SceltaMovimentati FStatMagaz_Qel::scelta() {
    SceltaMovimentati s;
    s.giornaliero = m_chkData->isChecked();
    s.scarichi = m_chkCS[0]->isChecked();
    s.carichi = m_chkCS[1]->isChecked();
    s.perDitta = m_chkForn->isChecked();
    s.unaDitta = m_optSelForn[1]->isChecked();
    s.ditta = corrente(m_dataForn, QStringLiteral("COD"));
    s.unProdotto = m_optSelProd[1]->isChecked();
    s.prodotto = corrente(m_dataProd, QStringLiteral("CODICE"));
    s.perInteressato = m_chkCliFor->isChecked();
    // The button group is exclusive and the constructor checks index 0, so one index at most
    // matches.
    for (int i = 0; i < 4; ++i)
        if (m_optSelCliFor[i]->isChecked()) s.interessato = i;
    // The key column depends on the table loaded by sceltaInteressato: CODICE for CLIENTI, COD for
    // FORNIT. For choices 0 and 1 the source was given an empty recordset.
    s.codInteressato = corrente(m_dataCli, s.interessato == 2 ? QStringLiteral("CODICE")
                                                              : QStringLiteral("COD"));
    return s;
}

// The order of the checks decides which message appears: a reversed period is reported first, then
// missing firms. A period state other than 1 or 2 ends the request without a message, after the
// check on the firms.
void FStatMagaz_Qel::stampa() {
    const int stato = m_intervData->Stato();
    if (stato == 1) {
        ui::prompter().msgBox(QStringLiteral("La data finale precede quella iniziale !"),
                              ui::vbCritical, QStringLiteral("Errore"));
        m_intervData->setFocus();
        return;
    }
    if (!FornitoriPresenti) {
        ui::prompter().msgBox(QStringLiteral("Non esistono fornitori !"), ui::vbCritical,
                              QStringLiteral("Errore"));
        return;
    }
    if (stato != 2) return;
    if (!CreaReport())
        ui::prompter().msgBox(QStringLiteral("Problemi con la creazione del report richiesto!"),
                              ui::vbCritical, QStringLiteral("Errore"));
}

// Returns false both when the report cannot be opened and when a step throws an ordivo::Error;
// other exceptions pass through. The message to the user is left to stampa().
bool FStatMagaz_Qel::CreaReport() {
    ui::WaitCursor attesa;
    try {
        const SceltaMovimentati s = scelta();
        // The period must be stored before mostraReport opens the report, which is given the
        // CONFIG table name together with the selection.
        if (m_scratch) {
            ScriviPeriodo(*m_scratch, m_intervData->DataIniziale(), m_intervData->DataFinale());
        } else {
            // This database object belongs to the block and is gone before the report is opened.
            db::Database stampe = db::Database::open(
                settings::fileInFolder(settings::PathLocale, QStringLiteral("stampe.db")));
            ScriviPeriodo(stampe, m_intervData->DataIniziale(), m_intervData->DataFinale());
        }
        return mostraReport(NomeReportMovimentati(s), QStringLiteral("CONFIG|"),
                            FormulaMovimentati(s), QStringLiteral("Report Articoli Movimentati"));
    } catch (const ordivo::Error&) {
        return false;
    }
}

}  // namespace ordivo::stock
