// The firm card's linked windows and prints: tree, menus, the card's buttons and user scripts.
#include "masterdata/firms/insforn.h"

#include "common/PlanningHooks.h"
#include "common/CommissionHooks.h"

#include "masterdata/firms/NoteFor.h"
#include "masterdata/firms/Stadit.h"
#include "masterdata/firms/insfornCampi.h"
#include "masterdata/clients/FContattiDitta.h"
#include "masterdata/clients/Postit.h"
#include "masterdata/clients/OffCli.h"
#include "masterdata/clients/SedeLegaleForn.h"
#include "masterdata/products/ListaProd.h"
#include "masterdata/products/Prod.h"
#include "common/CorrespondenceHooks.h"
#include "common/DueDateHooks.h"
#include "common/StatisticsHooks.h"
#include "common/SpreadsheetImportHooks.h"
#include "common/VociDocumenti.h"
#include "common/CalcolaIban.h"
#include "common/UcTxtAutoCall.h"
#include "reports/FpreviewReport.h"

#include "platform/mail/Desktop.h"
#include "platform/script/FScripting.h"
#include "platform/script/ScriptControl.h"
#include "platform/script/WidgetObject.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidgetItem>

namespace ordivo::masterdata {

namespace {

// costruita is read once, when the menus are built, so a hook must be set before creaMenu() runs
// or its entry stays grey. A disabled action does not emit triggered, which lets the slots
// connected below call their hooks without testing them again.
QAction* voce(QMenu* menu, const char* nome, const char* testo, bool costruita) {
    QAction* a = menu->addAction(QString::fromUtf8(testo));
    a->setObjectName(QString::fromLatin1(nome));
    a->setEnabled(costruita);  // entries whose window is not built yet stay disabled
    return a;
}

QString cartellaScript() {
    return QDir(settings::PathProgramma).filePath(QStringLiteral("scripting/fornitori"));
}

}  // namespace

// Builds the menus once, as children of the card, and shows none of them. Toolbar1_ButtonClick()
// pops up the document and print menus, Trv_NodeClick() the product one. m_extra must already
// exist, since its click is connected here.
void insforn::creaMenu() {
    m_mnDoc = new QMenu(this);
    m_mnDoc->setObjectName(QStringLiteral("MnDoc"));
    // The menu outlives the choice of a firm, so it gets a function that reads the current code
    // rather than the code of the moment.
    common::AggiungiVociDocumenti(m_mnDoc, common::ParteScheda::Ditta,
                                  [this] { return m_elenco.codiceCorrente(); });
    connect(voce(m_mnDoc, "MnPag", "Pagamenti", bool(common::ApriScadPag)), &QAction::triggered,
            this, &insforn::apriPagamenti);
    m_mnStampa = new QMenu(this);
    m_mnStampa->setObjectName(QStringLiteral("MnStampa"));
    connect(voce(m_mnStampa, "MnStaSingDitt", "Stampa singola scheda mandante", true),
            &QAction::triggered, this, &insforn::stampaScheda);
    connect(voce(m_mnStampa, "MnStaEti", "Stampa etichette", bool(common::ApriFEtichForn)),
            &QAction::triggered, this, [] { common::ApriFEtichForn(); });
    connect(voce(m_mnStampa, "MnStaCliDitt", "Stampa elenco clienti per mandanti",
                 bool(common::ApriFFornCli)),
            &QAction::triggered, this, [] { common::ApriFFornCli(); });
    connect(voce(m_mnStampa, "MnStaDitNome", "Stampa elenco mandanti per nome", true),
            &QAction::triggered, this, &insforn::stampaElenco);
    m_mnLista = new QMenu(this);
    m_mnLista->setObjectName(QStringLiteral("MnLista"));
    connect(voce(m_mnLista, "MnScSingole", "Singole schede prodotto", true), &QAction::triggered,
            this, [this] { apriProdotti(false); });
    connect(voce(m_mnLista, "MnListaProd", "Lista prodotti", true), &QAction::triggered, this,
            [this] { apriProdotti(true); });
    // Left empty here: caricaScript() fills it and hides the button when there are no scripts.
    m_mnPuExtra = new QMenu(QStringLiteral("MnExtra"), this);
    m_mnPuExtra->setObjectName(QStringLiteral("MnPuExtra"));
    connect(m_extra, &QToolButton::clicked, this, [this] {
        m_mnPuExtra->popup(m_extra->mapToGlobal(QPoint(m_extra->width(), m_extra->height())));
    });
}

void insforn::collegaPulsanti() {
    // The number serves twice, as the suffix of the object name and as the data type: EMAIL gets
    // UcAutoCall_1 and setTipo_Dato(1).
    const std::pair<const char*, int> chiamate[] = {{"TEL_UFF", 0}, {"EMAIL", 1}, {"URL_WEB", 2}};
    for (const auto& [campo, tipo] : chiamate) {
        QLineEdit* box = m_campi->casella(QString::fromLatin1(campo));
        auto* b = new common::UcTxtAutoCall(box->parentWidget());
        b->setObjectName(QStringLiteral("UcAutoCall_%1").arg(tipo));
        b->setTipo_Dato(tipo);
        b->AssociaTxt(box);
    }
    QPushButton* iban = m_campi->pulsante(QStringLiteral("btIban"));
    // modifica() enables it; conferma() and annulla() disable it again.
    iban->setEnabled(false);  // only while a firm is modified
    connect(iban, &QPushButton::clicked, this, &insforn::generaIban);
    connect(m_campi->pulsante(QStringLiteral("btMappa")), &QPushButton::clicked, this,
            &insforn::cercaSuMappa);
    connect(m_campi->pulsante(QStringLiteral("BtPostIt")), &QPushButton::clicked, this,
            &insforn::ApriPostit);
    connect(m_campi->pulsante(QStringLiteral("BtSedeLeg")), &QPushButton::clicked, this,
            &insforn::apriSedeLegale);
    // clicked comes from the user's own click, unlike toggled, which setChecked() can also emit.
    // Filling the card from a row therefore does not reach socioUnico() and put that row into
    // edit.
    connect(m_campi->Check2(), &QCheckBox::clicked, this, &insforn::socioUnico);
    connect(m_campi->pulsante(QStringLiteral("PulsClassiPr")), &QPushButton::clicked, this, [this] {
        if (m_elenco.haCorrente() && common::ApriClassiPr) common::ApriClassiPr(m_elenco.riga());
    });
}

void insforn::apriPagamenti() {
    common::openCardDueDates(common::ParteScheda::Ditta, m_elenco.codiceCorrente());
}

// Dispatches on the key of the clicked node. A key with no branch, or one whose hook is not set,
// matches nothing and the click has no effect. The code is empty when there is no current firm.
void insforn::Trv_NodeClick(const QString& chiave) {
    const QString codice = m_elenco.codiceCorrente();
    if (chiave == u"C1") {
        NoteFor dialogo(db(), this);
        dialogo.Apri(codice);
    } else if (chiave == u"C2") {
        m_mnLista->popup(QCursor::pos());
    } else if (chiave == u"C3") {
        ui::SharedInstance<FContattiDitta>::get(&db()).Apri(codice, QStringLiteral("D"));
    } else if (chiave == u"C4" && common::ApriTipiAttivita) {
        common::ApriTipiAttivita();
    } else if (chiave == u"C5" && common::ApriImportFattureExcel) {
        common::ApriImportFattureExcel(codice, m_campi->TxtRagSoc()->text());
    } else if (chiave == u"C6" && common::ApriStampePers) {
        common::ApriStampePers(codice);
    }
}

void insforn::apriSedeLegale() {
    // Tests the box instead of the current row, so the window can also be opened while a new firm
    // is being added, once its name is typed.
    if (m_campi->TxtRagSoc()->text().isEmpty()) {
        ui::prompter().msgBox(QStringLiteral(
            "Prima di visualizzare/modificare i dati della sede legale bisogna inserire i dati "
            "nella scheda principale della mandante"));
        return;
    }
    try {
        // The code comes from its box too, so for a firm being added it is the one typed or
        // proposed so far. An error from the constructor or from Apri() ends in the same message.
        SedeLegaleForn(db(), this).Apri(m_campi->casella(QStringLiteral("COD"))->text(),
                                        QStringLiteral("F"));
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromStdString(e.what()), ui::vbCritical);
    }
}

// With the new texts the key shows the documents linked to the firm, a window of its own
// subsystem that waits behind its hook; otherwise the firm's correspondence.
void insforn::apriTesti() {
    if (!m_elenco.haCorrente()) return;
    // m_nuoviTesti alone chooses the window: with the hook unset the key does nothing, it does not
    // fall back to the correspondence.
    if (m_nuoviTesti) {
        if (common::ApriFLinkDocumenti) common::ApriFLinkDocumenti({}, m_elenco.codiceCorrente(), {});
        return;
    }
    ui::SharedInstance<OffCli>::get(&db()).Apri(m_elenco.riga(), QStringLiteral("F"));
}

void insforn::apriProdotti(bool lista) {
    const QString ditta = m_elenco.codiceCorrente();
    if (lista) ListaProd::instance().Apri(QString(), ditta, QString());
    else Prod::instance().Apri(QString(), ditta, QString());
}

// The note opens anchored on the tab's bottom-right corner; while editing it is not written back.
void insforn::ApriPostit() {
    if (!m_elenco.haCorrente()) return;
    QWidget* schede = m_campi->SSTab1();
    // mapToGlobal() gives pixels, while Apri() is handed twips, converted per axis: at 96 dpi a
    // pixel is 15 twips, so x = 800 becomes 12000.
    const QPoint angolo = schede->mapToGlobal(QPoint(schede->width(), schede->height()));
    ui::SharedInstance<Postit>::get(m_db).Apri(QString(), m_elenco.codiceCorrente(), !m_inModifica,
                                               ui::pixelsToTwips(angolo.x(), ui::Axis::X),
                                               ui::pixelsToTwips(angolo.y(), ui::Axis::Y));
}

void insforn::stampaScheda() {
    if (!m_elenco.haCorrente()) return;
    ui::WaitCursor clessidra;
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    if (const auto rpt = anteprima.Apri(QStringLiteral("StaDit2.rpt"))) {
        // The selection goes in before Mostra(), so the preview is limited to this firm from the
        // start. If Apri() gives no report, nothing is shown.
        rpt->layout().selectionFormula = SelezioneSchedaDitta(m_elenco.codiceCorrente());
        anteprima.Rpt_Titolo(QStringLiteral("Stampa Ditta selezionata"));
        anteprima.Mostra();
    }
}

void insforn::stampaElenco() {
    Stadit& finestra = ui::SharedInstance<Stadit>::get();
    // The window is shared, so its field and captions are set again at each opening, before it is
    // shown; raise() brings forward one that was already open.
    finestra.imposta(QStringLiteral("RAGSOC"),
                     QStringLiteral("Stampa Ditte mandanti per Ragione sociale"),
                     QStringLiteral("Seleziona per ragione sociale"));
    finestra.show();
    finestra.raise();
}

void insforn::generaIban() {
    const auto testo = [this](const char* campo) {
        return m_campi->casella(QString::fromLatin1(campo))->text();
    };
    m_campi->casella(QStringLiteral("IBAN"))
        ->setText(common::CalcolaIban(testo("ABI"), testo("CAB"), testo("CIN"), testo("C/C"),
                                      testo("STATO"), ui::prompter()));
}

// The address as typed, handed to the browser as an address, never as a command line.
void insforn::cercaSuMappa() {
    const QString localita = m_campi->casella(QStringLiteral("LOC"))->text();
    // The town is the one required part: UrlMappaDitta() puts it on both sides of the address, so
    // an empty address still leaves a place to search.
    if (localita.isEmpty()) {
        ui::prompter().msgBox(QStringLiteral("Dati insufficienti per la localizzazione"));
        return;
    }
    const QString servizio =
        settings::LeggiParametro(QStringLiteral("Parametri"), QStringLiteral("IndirizzoMappa"),
                                 QStringLiteral("https://maps.google.com"));
    mail::Desktop::current().openUrl(
        UrlMappaDitta(servizio, m_campi->casella(QStringLiteral("INDIR"))->text(), localita));
}

void insforn::socioUnico(bool spuntato) {
    db::Recordset& riga = m_elenco.riga();
    // While a firm is being added there may be no current row, yet the pending one can take the
    // value; the method gives up when both are lacking.
    if (!m_elenco.haCorrente() && riga.editMode() == db::EditMode::None) return;
    // edit() runs just for an idle row, so values already pending from an add or an edit are kept.
    // Nothing here writes the row: the value waits for update() or is dropped by cancelUpdate().
    if (riga.editMode() == db::EditMode::None) riga.edit();
    riga.setValue(QStringLiteral("SOCIOUNICO"), ValoreSocioUnico(spuntato));
}

void insforn::caricaScript() {
    m_mnPuExtra->clear();
    const QStringList file = ScriptDitte(cartellaScript());
    for (const QString& nome : file) {
        // Drops the four characters of ".vbs", which the filter in ScriptDitte() guarantees:
        // "sconti.vbs" is shown as "sconti".
        QAction* a = m_mnPuExtra->addAction(nome.left(nome.size() - 4));
        a->setData(nome);
        // nome is captured by value because the list it refers to ends with this method, while the
        // entry lives on.
        connect(a, &QAction::triggered, this, [this, nome] { eseguiScript(nome); });
    }
    m_extra->setVisible(!file.isEmpty());
}

// Main gets the firm code; whatever the script did before failing stays done.
void insforn::eseguiScript(const QString& file) {
    if (!m_elenco.haCorrente()) return;
    // A new control for each run, so variables and procedures left by the previous script are
    // gone. Being a member, it remains after the method returns, until the next run replaces it.
    m_wsc = std::make_unique<script::ScriptControl>();
    m_wsc->setLanguage(QStringLiteral("VBScript"));
    QString descrizione;
    if (!script::FScripting::instance().PreparaScripting(
            *m_wsc, QDir(cartellaScript()).filePath(file),
            std::make_shared<script::WidgetObject>(this), descrizione))
        return;
    try {
        m_wsc->run(QStringLiteral("Main"), {vb::Variant(m_elenco.codiceCorrente())});
    } catch (const script::ScriptError& e) {
        ui::prompter().msgBox(MessaggioErroreScript(e.description(), e.description(), e.line()));
    } catch (const ordivo::Error& e) {
        // This failure did not arrive as a script error, so its text goes on the first line; the
        // script's own description and line are added if the control recorded them, otherwise they
        // read empty and 0.
        const auto& host = m_wsc->error();
        ui::prompter().msgBox(MessaggioErroreScript(QString::fromUtf8(e.what()),
                                                    host ? host->description() : QString(),
                                                    host ? host->line() : 0));
    }
}

}  // namespace ordivo::masterdata
