// Commission-invoice register window: opening, list, sort, tabs and toolbar.
#include "accounts/commissions/FF_Provv.h"

#include "accounts/commissions/FF_ProvvDettaglio.h"
#include "accounts/commissions/FF_ProvvFiltri.h"
#include "accounts/commissions/FF_ProvvLogicFattura.h"
#include "accounts/commissions/FF_ProvvLogicImporti.h"
#include "accounts/commissions/FF_ProvvLogicStampa.h"
#include "accounts/commissions/FF_ProvvStampa.h"

#include "documents/einvoice/FrFattElProvv.h"

#include "common/ApriGuida.h"
#include "common/CentraForm.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/FLGrid.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/UnhandledError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Format.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::accounts {

namespace {

// Runs the modal register of commission invoices: a read-only list above three tabs for detail,
// filters with totals, and printing. Filters feed AggiornaTotali, which stores the condition in
// m_filtro; CaricaElenco then queries with it and with m_ordinamento, and a change of position in
// DtFatt leads to MostraFatturaCorrente, which fills the detail tab. InModifica turns the window
// into an editor for one invoice and blocks sorting, tab changes and closing, while InCaricamento
// holds back the display during Apri. Code that redisplays an invoice after an edit must clear
// InModifica first.
const QColor kGrigliaModifica(0xFF, 0xC0, 0xC0);
const QColor kGrigliaConsultazione(0xFF, 0xFF, 0xC0);

struct Tasto {
    const char* chiave;
    const char* testo;
    const char* suggerimento;
};
// The order matters to ImpostaStatoModifica, which relabels entries 0 and 1 and hides entries 2 to
// 4 during an edit.
const Tasto kTasti[5] = {{"Aggiungi", "Aggiungi", "Aggiungi fattura provvigione"},
                         {"Modifica", "Modifica", "Modifica fattura selezionata"},
                         {"Elimina", "Elimina", "Elimina fattura selezionata"},
                         {"Help", "Help", ""},
                         {"Exit", "Exit", ""}};

// The values are tab indexes and must follow the order of the addTab calls in the constructor.
enum Pagina { kDettaglio, kFiltri, kStampa };

}  // namespace

FF_Provv& FF_Provv::instance() { return ui::SharedInstance<FF_Provv>::get(); }

FF_Provv::FF_Provv(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database)
{
    setWindowTitle(QStringLiteral("Gestione fatture per provvigioni"));
    creaToolbar();
    Data = new QLabel(vb::Format(vb::Variant(vb::today().toString(QStringLiteral("dd/MM/yyyy"))),
                                 QStringLiteral("Long Date")));
    Data->setObjectName(QStringLiteral("Data"));
    PulsMenu = new QPushButton(QStringLiteral(">>"));
    PulsMenu->setObjectName(QStringLiteral("PulsMenu"));
    PulsMenu->setToolTip(QStringLiteral("Attivazione Colonne"));
    DbGFatt = new ui::BoundGrid;
    DbGFatt->setObjectName(QStringLiteral("DbGFatt"));
    DbGFatt->setAllowUpdate(false);
    DbGFatt->setAllowAddNew(false);
    DbGFatt->setAllowDelete(false);
    QList<ui::GridColumn> colonne;
    for (const ColonnaRegistro& c : kColonneRegistro)
        colonne << ui::lockedColumn(QString::fromLatin1(c.caption), QString::fromLatin1(c.campo),
                                    QString::fromLatin1(c.formato));
    DbGFatt->setColumns(colonne);
    DbGFatt->hooks().headClick = [this](int c) { onIntestazione(c); };
    m_dettaglio = new FF_ProvvDettaglio(db());
    m_filtri = new FF_ProvvFiltri(db());
    m_stampa = new FF_ProvvStampa;
    m_tab = new QTabWidget;
    m_tab->setObjectName(QStringLiteral("SSTab1"));
    m_tab->addTab(m_dettaglio, QStringLiteral("Dettaglio"));
    m_tab->addTab(m_filtri, QStringLiteral("Filtri && Conteggi"));
    m_tab->addTab(m_stampa, QStringLiteral("Stampa"));
    auto* testa = new QHBoxLayout;
    testa->addWidget(new QLabel(QStringLiteral("Fatture Provvigioni registrate")));
    testa->addStretch();
    testa->addWidget(Data);
    testa->addWidget(PulsMenu);
    auto* layout = new QVBoxLayout(this);
    // A QDialog has no toolbar area, so the layout's menu bar slot keeps the toolbar across the
    // top.
    layout->setMenuBar(Toolbar1);
    layout->addLayout(testa);
    layout->addWidget(DbGFatt, 1);
    layout->addWidget(m_tab, 2);
    connect(&DtFatt, &db::DataSource::positionChanged, this, [this] { MostraFatturaCorrente(); });
    connect(m_filtri, &FF_ProvvFiltri::filtroCambiato, this, [this] { onFiltroCambiato(); });
    connect(m_tab, &QTabWidget::currentChanged, this, [this](int i) { onTab(i); });
    connect(m_dettaglio, &FF_ProvvDettaglio::dittaScelta, m_filtri, &FF_ProvvFiltri::setDittaCorrente);
    connect(m_dettaglio, &FF_ProvvDettaglio::agenziaScelta, m_filtri,
            &FF_ProvvFiltri::setAgenziaCorrente);
    connect(m_stampa, &FF_ProvvStampa::dittaScelta, m_filtri, &FF_ProvvFiltri::setDittaCorrente);
    connect(m_stampa, &FF_ProvvStampa::fattElRichiesta, this, [this] { onFattEl(); });
    connect(m_stampa->pannelloFattEl(), &einvoice::FrFattElProvv::generata, this, [this] {
        // The id is read before CaricaElenco replaces the recordset, so that the same invoice can
        // be selected again after the reload; 0 stands for no current row.
        const qint64 id = suUnaRiga() ? DtFatt.recordset().value(QStringLiteral("ID_RIGA")).toLongLong() : 0;
        CaricaElenco();
        posiziona(id);
    });
    connect(m_stampa, &FF_ProvvStampa::stampaRichiesta, this, [this](int scelta) {
        // Qt does not support exceptions leaving a slot, so they are caught here. The wait cursor
        // is reset as well, because an exception skips the reset at the end of StampaScelta.
        try {
            StampaScelta(scelta);
        } catch (const std::exception&) {
            ui::ImpostaClessidra(false);
            ui::reportUnhandledError(std::current_exception(), ui::prompter());
        }
    });
    connect(PulsMenu, &QPushButton::clicked, this, [this] {
        QString vista;
        common::FLGrid::Apri(DbGFatt, kChiaveLayout, ColonneFisse(), vista);
    });
}

db::Database& FF_Provv::db() { return m_db ? *m_db : common::DbPrincipale; }

void FF_Provv::creaToolbar()
{
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    for (int i = 0; i < 5; ++i) {
        m_tasti[i] = Toolbar1->addAction(QString::fromLatin1(kTasti[i].testo));
        m_tasti[i]->setObjectName(QString::fromLatin1(kTasti[i].chiave));
        m_tasti[i]->setToolTip(QString::fromLatin1(kTasti[i].suggerimento));
        // The handler keeps the key, not the label, because the labels of the first two buttons
        // change during an edit.
        const QString chiave = QString::fromLatin1(kTasti[i].chiave);
        connect(m_tasti[i], &QAction::triggered, this, [this, chiave] {
            try {
                Toolbar1_ButtonClick(chiave);
            } catch (const std::exception&) {
                ui::reportUnhandledError(std::current_exception(), ui::prompter());
            }
        });
    }
}

void FF_Provv::Apri(const QString& pCdAgz)
{
    CodAgenziaApertura = pCdAgz;
    // While this is set MostraFatturaCorrente returns at once, so the list can be filled without
    // the detail tab following each step.
    InCaricamento = true;
    m_ordinamento = {};
    CaricaTabelle();
    // Ticking the agency fills the list the first time, in issue-date order.
    const bool trovata = m_filtri->impostaAgenzia(CodAgenziaApertura);
    m_ordinamento = OrdinamentoIniziale();
    m_filtri->spuntaPeriodoEmissione();
    ImpostaStatoModifica(false);
    m_descrizioni = LeggiDescrizioniPredefinite(db());
    // When the agency is not found the list is filled here. AggiornaTotali goes first because it
    // sets the m_filtro that CaricaElenco queries with.
    if (!trovata) {
        AggiornaTotali();
        CaricaElenco();
    }
    m_tab->setCurrentIndex(kDettaglio);
    m_stampa->setSceltaStampa(0);
    // Cleared before the next call, which would otherwise return without showing the invoice.
    InCaricamento = false;
    MostraFatturaCorrente();
    common::CentraForm(*this);
    exec();
}

// QDialog brings both Esc and the window's close button here. "Exit" goes through accept instead
// and is guarded in Toolbar1_ButtonClick.
void FF_Provv::reject()
{
    // The close box, like "Exit", is refused while an invoice is being edited.
    if (!InModifica)
        QDialog::reject();
}

void FF_Provv::CaricaTabelle()
{
    const QList<VoceElenco> ditte = ElencoDitte(db());
    const QList<VoceElenco> agenzie = ElencoAgenzie(db());
    m_dettaglio->caricaElenchi(ditte, agenzie, ElencoValute(db()), ElencoModPag(db()));
    m_filtri->caricaElenchi(ditte, agenzie);
    m_stampa->caricaDitte(ditte);
}

void FF_Provv::AggiornaTotali()
{
    const FiltriRegistro f = m_filtri->filtri();
    // Besides the totals, this method refreshes m_filtro, on which the list query and the printed
    // lists depend; after a filter change it must run before CaricaElenco.
    m_filtro = FiltroRegistro(f);
    const QString formato = FormatoImportiDecimali(
        common::RicavaDecimaliValuta(db(), common::RicavaValutaRiferimento(db())));
    m_filtri->mostraTotali(TestiTotali(CalcolaTotali(db(), m_filtro),
                                       MassimaleFiltri(f, settings::ParametriIni.Monomand), formato,
                                       MostraDifferenzaMassimale(f)));
}

void FF_Provv::StampaScelta(int scelta)
{
    const OpzioniStampaRegistro o = m_stampa->opzioni();
    // Choice 0 prints the current invoice, 1 the filtered list and 2 its summary; any other value
    // goes to StampaRiepilogoVeline.
    if (scelta == 0) {
        if (!suUnaRiga()) {
            ui::prompter().msgBox(kMsgSelezionareFattura);
            return;
        }
        MostraStampa(StampaFattura(
            db(), DtFatt.recordset().value(QStringLiteral("ID_RIGA")).toLongLong(), o));
        return;
    }
    ui::ImpostaClessidra(true);
    ImpostazioneStampa s;
    if (scelta == 1 || scelta == 2) {
        // Choices 1 and 2 pass through stampe.db with the same m_filtro as the list on screen. The
        // sort order is handed on for choice 1 only.
        RiempiChiaviStampa(db(), settings::PathLocale + QStringLiteral("/stampe.db"), m_filtro,
                           scelta == 2);
        s = scelta == 1 ? StampaElencoFatture(common::RicavaValutaRiferimento(db()),
                                              m_ordinamento, o)
                        : StampaRiepilogoFatture(o);
    } else {
        s = StampaRiepilogoVeline(o);
    }
    MostraStampa(s);
    ui::ImpostaClessidra(false);
}

void FF_Provv::CaricaElenco()
{
    // The old recordset and its position are given up here, so a caller that wants to stay near a
    // row must note its id or position beforehand.
    DtFatt.setRecordset(db().openRecordset(QueryElenco(m_filtro, m_ordinamento)));
    DbGFatt->setDataSource(&DtFatt);
    if (DtFatt.recordset().recordCount() > 0 && DtFatt.position() < 0)
        DtFatt.moveFirst();
}

void FF_Provv::onFiltroCambiato()
{
    AggiornaTotali();
    CaricaElenco();
}

void FF_Provv::onIntestazione(int colonna)
{
    // A reload would replace the recordset whose current row tells conferma which invoice is being
    // changed.
    if (InModifica)
        return;
    OrdinaPerColonna(m_ordinamento, colonna);
    CaricaElenco();
}

bool FF_Provv::suUnaRiga()
{
    return DtFatt.isOpen() && DtFatt.position() >= 0;
}

void FF_Provv::MostraFatturaCorrente()
{
    // During an edit a redisplay would overwrite what the user typed. aggiungi gets past this by
    // calling the detail tab directly.
    if (InCaricamento || InModifica)
        return;
    if (!suUnaRiga()) {
        m_dettaglio->MostraFatturaCorrente(nullptr);
        return;
    }
    const FatturaProvv f = FatturaDaRiga(DtFatt.recordset());
    m_dettaglio->MostraFatturaCorrente(&f);
    // For any other TIPO a customer stands in place of the firm, as onFattEl also assumes, so the
    // firm filter is left alone.
    if (f.tipo == QLatin1String("D"))
        m_filtri->setDittaCorrente(f.ditta);
    QString vista;
    common::FLGrid::Imposta(DbGFatt, kChiaveLayout, ColonneFisse(), vista);
}

void FF_Provv::posiziona(qint64 idRiga)
{
    // A negative result means the id is not in the list, for instance when a saved invoice falls
    // outside the filter; the current row is then shown instead.
    const int posizione = PosizioneRiga(DtFatt.recordset(), idRiga);
    if (posizione >= 0)
        DtFatt.setPosition(posizione);
    else
        MostraFatturaCorrente();
}

void FF_Provv::ImpostaStatoModifica(bool inModifica)
{
    InModifica = inModifica;
    m_dettaglio->ImpostaStatoModifica(inModifica);
    QPalette p = DbGFatt->palette();
    p.setColor(QPalette::Base, inModifica ? kGrigliaModifica : kGrigliaConsultazione);
    DbGFatt->setPalette(p);
    // With the grid disabled the user cannot change row, and conferma relies on the current row
    // for the id of the invoice being changed.
    DbGFatt->setEnabled(!inModifica);
    PulsMenu->setEnabled(!inModifica);
    m_tasti[0]->setText(inModifica ? QStringLiteral("Conferma") : QStringLiteral("Aggiungi"));
    m_tasti[1]->setText(inModifica ? QStringLiteral("Annulla") : QStringLiteral("Modifica"));
    for (int i = 2; i < 5; ++i)
        m_tasti[i]->setVisible(!inModifica);
    if (inModifica)
        m_tab->setCurrentIndex(kDettaglio);
}

void FF_Provv::Toolbar1_ButtonClick(const QString& chiave)
{
    // The first two keys have a double role: during an edit "Aggiungi" confirms and "Modifica"
    // cancels, while the other keys do nothing.
    if (chiave == u"Aggiungi")
        InModifica ? conferma() : aggiungi();
    else if (chiave == u"Modifica")
        InModifica ? annulla() : modifica();
    else if (chiave == u"Elimina" && !InModifica)
        elimina();
    else if (chiave == u"Help" && !InModifica)
        common::ApriGuida(QStringLiteral("manuale2008/agenzia.htm"));
    else if (chiave == u"Exit" && !InModifica)
        accept();
}

void FF_Provv::aggiungi()
{
    ImpostaStatoModifica(true);
    m_dettaglio->setNuova(true);
    // The display is reset before the defaults go in, so that they are not wiped. Agency and firm
    // are proposed only if ticked in the filters.
    m_dettaglio->MostraFatturaCorrente(nullptr);
    const FiltriRegistro f = m_filtri->filtri();
    m_dettaglio->ImpostaDefaultNuovaFattura(f.agenzia ? f.codAgenzia : QString(),
                                            m_filtri->dittaSpuntata() ? f.codDitta : QString(),
                                            m_descrizioni);
}

void FF_Provv::modifica()
{
    if (!suUnaRiga())
        return;
    m_dettaglio->setNuova(false);
    ImpostaStatoModifica(true);
    m_dettaglio->focalizza(QStringLiteral("DbCmb3"));
}

void FF_Provv::annulla()
{
    // Edit mode ends first, because MostraFatturaCorrente does nothing while InModifica is set and
    // the abandoned input would stay on screen.
    ImpostaStatoModifica(false);
    m_dettaglio->setNuova(false);
    DtFatt.refresh();
    MostraFatturaCorrente();
}

void FF_Provv::conferma()
{
    ui::Prompter& p = ui::prompter();
    FatturaProvv f = m_dettaglio->leggi();
    // An id of 0 marks a new invoice; for a change the id is that of the current row.
    f.idRiga = !m_dettaglio->nuova() && suUnaRiga()
                   ? DtFatt.recordset().value(QStringLiteral("ID_RIGA")).toLongLong()
                   : 0;
    const EsitoControllo esito = ControllaDatiFattura(db(), f);
    if (!esito.ok()) {
        p.msgBox(QStringLiteral("Inserimento non valido:\r") + esito.messaggio, ui::vbInformation);
        m_dettaglio->focalizza(esito.focus);
        return;
    }
    // A new invoice is checked without asking: the || stops at the first term, so the question
    // appears only for an existing one.
    const bool controlla =
        f.idRiga == 0
        || p.msgBox(QStringLiteral("Effettuare nuovamente il controllo della ritenuta ENASARCO ?"),
                    ui::vbYesNo | ui::vbInformation) == ui::vbYes;
    if (controlla) {
        if (const std::optional<QString> avviso = ControllaMassimaleEnasarco(
                db(), DatiMassimale(f, settings::ParametriIni.Monomand), f.importi,
                m_dettaglio->formatoImporti(), m_dettaglio->enasarcoManuale(), f.dittaEsente)) {
            p.msgBox(*avviso, ui::vbInformation);
            // f.importi is what gets saved, so it is shown again to keep the screen in step with
            // it.
            m_dettaglio->mostraImporti(f.importi);
        }
    }
    const std::optional<DescrizioniPredefinite> descrizioni = VerificaDescrizioni(f, m_descrizioni, p);
    EsitoSalvataggio salvato;
    try {
        salvato = SalvaFatturaProvv(db(), f, descrizioni);
    } catch (const std::exception&) {
        // Nothing was written: the edit stays open.
        ui::reportUnhandledError(std::current_exception(), p);
        return;
    }
    // A refusal can also come back as a text without an exception; the edit stays open in this
    // case too.
    if (!salvato.errore.isEmpty()) {
        p.msgBox(QStringLiteral("Inserimento non valido:\r") + salvato.errore, ui::vbInformation);
        m_dettaglio->focalizza(QStringLiteral("TxtFld0"));
        return;
    }
    // Taken over only after a successful save, so a failed one leaves the defaults for the next
    // invoice unchanged.
    if (descrizioni)
        m_descrizioni = *descrizioni;
    // Edit mode must end before the reload, or the saved invoice would not be displayed.
    ImpostaStatoModifica(false);
    m_dettaglio->setNuova(false);
    CaricaElenco();
    posiziona(salvato.idRiga);
}

void FF_Provv::elimina()
{
    if (!suUnaRiga())
        return;
    db::Recordset& rs = DtFatt.recordset();
    // Cancel is the default button, so pressing Enter straight away does not delete.
    if (ui::prompter().msgBox(DomandaEliminazione(rs),
                              ui::vbOKCancel | ui::vbDefaultButton2 | ui::vbInformation)
        != ui::vbOK)
        return;
    const int posizione = DtFatt.position();
    EliminaFatturaProvv(db(), rs.value(QStringLiteral("ID_RIGA")).toLongLong());
    CaricaElenco();
    // The selection moves to the row above: deleting position 4 of 10 rows gives clamp(3, 0, 8) =
    // 3, and deleting position 0 gives 0. The count check is needed because std::clamp is
    // undefined when the upper bound, -1 for an empty list, is below the lower one.
    if (DtFatt.recordset().recordCount() > 0)
        DtFatt.setPosition(std::clamp(posizione - 1, 0, DtFatt.recordset().recordCount() - 1));
    // On another tab the totals can wait, since onTab recalculates them on entering the filter
    // tab.
    if (m_tab->currentIndex() == kFiltri)
        AggiornaTotali();
}

void FF_Provv::onTab(int indice)
{
    // The print choice is reset only when coming from the detail tab; arriving from the filters
    // leaves it as it was.
    const int precedente = m_tabPrecedente;
    m_tabPrecedente = indice;
    if (InModifica) {
        // This enters onTab again with kDettaglio, which records that tab as the previous one and
        // returns.
        if (indice != kDettaglio)
            m_tab->setCurrentIndex(kDettaglio);
        return;
    }
    if (indice == kFiltri && !InCaricamento)
        AggiornaTotali();
    else if (indice == kStampa && precedente == kDettaglio)
        m_stampa->setSceltaStampa(0);
}

void FF_Provv::onFattEl()
{
    if (!suUnaRiga())
        return;
    const db::Recordset& rs = DtFatt.recordset();
    einvoice::ContestoFattElProvv c;
    c.db = &db();
    c.idRiga = rs.value(QStringLiteral("ID_RIGA")).toLongLong();
    c.codAgenzia = rs.value(QStringLiteral("AGENZIA")).toString();
    c.codDitta = rs.value(QStringLiteral("DITTA")).toString();
    c.clienteAlPostoDellaDitta = rs.value(QStringLiteral("TIPO")).toString() != QLatin1String("D");
    c.bolloVirtuale = rs.value(QStringLiteral("BolloVirtuale")).toBool();
    c.monomand = settings::ParametriIni.Monomand;
    c.datiIni = settings::PathArchivi + QStringLiteral("Dati.INI");
    // When the panel signals generata, the handler set in the constructor reloads the list and
    // goes back to the current invoice.
    m_stampa->pannelloFattEl()->Apri(c);
}

}  // namespace ordivo::accounts
