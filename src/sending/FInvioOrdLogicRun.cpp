// The per-firm senders: preview, fax list and fax window, files, mails and scripts.
#include "FInvioOrdLogicRun.h"

#include "common/AvviaMonitorFax.h"
#include "common/LeggiParametroComando.h"
#include "common/ScriviListaFax.h"
#include "common/ctlSelExtraLogic.h"
#include "reports/FpreviewReportLogic.h"
#include "sending/FFaxingXPLogic.h"

#include "platform/mail/Desktop.h"
#include "platform/mail/Mailer.h"
#include "platform/report/ReportDocument.h"
#include "platform/script/DatabaseObject.h"
#include "platform/script/FScripting.h"
#include "platform/script/ScriptControl.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/settings/UserStore.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace ordivo::sending {

namespace {

const QString kTabelle = QStringLiteral("VENDITE|DETT_ORD|");
const QString kCorpoDitta = QStringLiteral("L'allegato contiene copia degli ordini");
const QString kCorpoCliente = QStringLiteral("L'allegato contiene copia degli ordini per la ditta ");

struct Formato {
    int esportazione;  // the report window's format
    const char* estensione;
};
// By the format list's position; the zipped PDF is written as PDF, then packed.
const Formato kFormati[] = {{0, ".rtf"}, {1, ".pdf"}, {2, ".pdf"}, {3, ".doc"}, {5, ".xls"}};

QString selezioneDitta(const QString& ditta)
{
    return QStringLiteral("{DETT_ORD.DITTA}=") + common::FormulaTextLiteral(ditta);
}

QString selezioneCliente(const QString& cliente, const QString& ditta)
{
    return QStringLiteral("{DETT_ORD.CODCLI}=") + common::FormulaTextLiteral(cliente) +
           QStringLiteral(" AND ") + selezioneDitta(ditta);
}

QString sn(int bits, int bit)
{
    return (bits & bit) ? QStringLiteral("'S'") : QStringLiteral("'N'");
}

class Invio {
public:
    Invio(const OpzioniInvio& o, AmbienteInvio& a) : m_o(o), m_a(a) {}

    void ditta(const RigaDitta& r, int posizione);
    EsitoInvio& esito() { return m_esito; }

private:
    bool prosegui() const { return *m_a.prosegui; }
    void ferma() { *m_a.prosegui = false; }
    void fallita(const RigaDitta& r)
    {
        if (!m_esito.falliti.contains(r.ragsoc))
            m_esito.falliti << r.ragsoc;
    }
    bool apriReport(const QString& ditta);
    std::optional<QString> esporta(const QString& selezione, const QString& cartella,
                                   const QString& nome, int formato);
    bool inviaMail(const QString& a, const QString& corpo, const QString& file, bool& tenuto);
    void marca(const RigaDitta& r);
    void anteprima(const RigaDitta& r);
    void faxDriver(const RigaDitta& r, int posizione);
    void faxServizio(const RigaDitta& r);
    void esportaDitta(const RigaDitta& r);
    std::optional<QString> fileScript(const RigaDitta& r);
    bool attendiFax(settings::UserStore& store);

    const OpzioniInvio& m_o;
    AmbienteInvio& m_a;
    EsitoInvio m_esito;
};

bool Invio::apriReport(const QString& ditta)
{
    const QString nome = NomeReportOrdini(m_o.opzioniStampa, m_o.settoreTessile);
    const QString percorso = (m_o.opzioniStampa & opz::Personalizzata)
                                 ? common::RicavaPercorsoStampa(nome, ditta)
                                 : settings::programFile(nome);
    if (!m_a.report->Apri(percorso, kTabelle, false, m_a.db, *m_a.prompter))
        return false;
    const int b = m_o.opzioniStampa;
    reports::FpreviewReportLogic& rpt = *m_a.report;
    rpt.Rpt_AssegnaFormula("Ext_NDec", "'" + QString::number(m_o.nDec) + "'");
    rpt.Rpt_AssegnaFormula("Ext_StampaIntest", sn(b, opz::StampaIntest));
    rpt.Rpt_AssegnaFormula("Ext_StampaNote", sn(b, opz::StampaNote));
    rpt.Rpt_AssegnaFormula("Ext_StampaDett", sn(b, opz::StampaDett));
    rpt.Rpt_AssegnaFormula("Ext_StampaNoteDett", sn(b, opz::StampaNoteDett));
    rpt.Rpt_AssegnaFormula("Ext_StampaNoteCliDitt", sn(b, opz::StampaNoteCliDitt));
    rpt.Rpt_AssegnaFormula("Ext_StampaNoteTrasp", sn(b, opz::StampaNoteTrasp));
    rpt.Rpt_AssegnaFormula("Ext_Art62", sn(b, opz::Art62));
    return true;
}

// The file written, or nothing when the export failed (the user was not told: the closing
// message names the firm).
std::optional<QString> Invio::esporta(const QString& selezione, const QString& cartella,
                                      const QString& nome, int formato)
{
    const Formato& f = kFormati[std::clamp(formato, 0, 4)];
    QString dir = cartella;
    if (!dir.endsWith('/') && !dir.endsWith('\\'))
        dir += '/';
    m_a.report->report().layout().selectionFormula = selezione;
    try {
        if (!QFileInfo(dir).isDir())
            return std::nullopt;
        QFile::remove(dir + nome + f.estensione);
        reports::EseguiEsportazione(m_a.report->report(), m_a.db, dir, nome + f.estensione,
                                    f.esportazione, false, *m_a.prompter, {});
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // A zip that could not be made leaves the PDF (its message was shown).
    const QString zip = dir + nome + ".zip";
    if (formato == 2 && QFileInfo(zip).isFile())
        return zip;
    const QString file = dir + nome + f.estensione;
    return QFileInfo(file).isFile() ? std::optional<QString>(file) : std::nullopt;
}

bool Invio::inviaMail(const QString& a, const QString& corpo, const QString& file, bool& tenuto)
{
    mail::MailMessage m;
    m.to = mail::splitAddresses(a);
    m.subject = m_o.oggetto;
    m.textBody = corpo;
    m.attachments.push_back({file, common::EstraiNomeFile(file)});
    tenuto = false;
    if (m_o.clientEmail == 0 || m_o.clientEmail == 2) {
        // The mail program reads the file when the user sends: it stays.
        tenuto = true;
        return mail::Desktop::current().composeMail(m);
    }
    if (m_o.clientEmail != 1)
        return true;  // no mail program: no mail, as the setting says
    if (!m_a.mailer)
        return false;
    const mail::MailMode modo = mail::mailModeFromSetting(m_o.modoEmailOffice);
    tenuto = modo == mail::MailMode::OpenForUser;
    return m_a.mailer->deliver(m, modo).ok;
}

void Invio::marca(const RigaDitta& r)
{
    if (m_o.dataInvio && !MarcaSpeditoDitta(m_a.db, m_a.fileStampe, r.cod, *m_o.dataInvio))
        fallita(r);
}

void Invio::anteprima(const RigaDitta& r)
{
    m_a.report->Rpt_Titolo("Stampa ordini cliente per [" + r.ragsoc + "]");
    m_a.report->report().layout().selectionFormula = selezioneDitta(r.cod);
    if (m_a.anteprima)
        m_a.anteprima(m_a.report->TitoloReport);
    if (m_a.eventi)
        m_a.eventi();
}

bool Invio::attendiFax(settings::UserStore& store)
{
    // The fax list has no printer side here that would set "Busy"; the wait stays for one.
    while (store.value("Faxing", "Stato") == "Busy" && prosegui())
        if (m_a.eventi)
            m_a.eventi();
    if (prosegui())
        return true;
    store.save("Faxing", "Stato", QString());
    return false;
}

void Invio::faxDriver(const RigaDitta& r, int posizione)
{
    settings::UserStore store(common::fileImpostazioniFax());
    store.save("Faxing", "Stato", QString());
    if (!attendiFax(store))
        return;
    const QString cartella = CartellaFax();
    bool consegnato = false;
    // Each fax is a PDF under its page-file name; its list line is written before it.
    auto fax = [&](const QString& numero, const QString& destinatario, const QString& nome,
                   const QString& selezione) {
        QString modo = QStringLiteral("ADD");
        common::ScriviListaFax(modo, numero, destinatario, cartella + "/" + nome + ".pdf");
        if (!esporta(selezione, cartella, nome, 1)) {
            fallita(r);
            ferma();
            return false;
        }
        consegnato = true;
        return true;
    };
    if (!m_o.nodit &&
        !fax(r.primaColonna, r.ragsoc, QStringLiteral("fax%1").arg(posizione, 4, 10, QChar('0')),
             selezioneDitta(r.cod)))
        return;
    if (m_o.copiaCC) {
        int copia = 0;
        for (const ClienteDitta& c : ClientiDitta(m_a.db, m_a.fileStampe, r.cod)) {
            if (!prosegui() || !attendiFax(store))
                break;
            const QString nome = QStringLiteral("faxC%1%2")
                                     .arg(posizione, 2, 10, QChar('0'))
                                     .arg(copia++, 2, 10, QChar('0'));
            if (!fax(c.fax, c.ragsoc, nome, selezioneCliente(c.codice, r.cod)))
                return;
        }
    }
    if (consegnato)
        marca(r);
}

void Invio::faxServizio(const RigaDitta& r)
{
    const QString cartella = CartellaFax();
    QDir().mkpath(cartella);
    const auto file = esporta(selezioneDitta(r.cod), cartella, "Ordini_" + r.cod, 1);
    if (!file) {
        fallita(r);
        ferma();
        return;
    }
    bool consegnato = false;
    if (!m_o.nodit) {
        m_a.aggiungiFax("Ditta:" + r.ragsoc, r.fax, *file);
        consegnato = true;
    } else {
        QFile::remove(*file);  // nobody will fax it
    }
    if (m_o.copiaCC)
        for (const ClienteDitta& c : ClientiDitta(m_a.db, m_a.fileStampe, r.cod)) {
            if (!prosegui())
                break;
            const auto copia = esporta(selezioneCliente(c.codice, r.cod), cartella,
                                       "Ordini_" + r.cod + "_" + c.codice, 1);
            if (!copia) {
                fallita(r);
                ferma();
                return;
            }
            m_a.aggiungiFax("Cliente:" + c.ragsoc, c.fax, *copia);
            consegnato = true;
        }
    if (consegnato)
        marca(r);
}

std::optional<QString> Invio::fileScript(const RigaDitta& r)
{
    const QString base = m_o.cartella + "/" + "Ordini_" + r.cod;
    try {
        return vb::CStr(m_a.wsc->run("Main", {script::Value(r.cod), script::Value(base)})
                            .variant());
    } catch (const ordivo::Error& e) {
        const QString descrizione =
            m_a.wsc->error() ? m_a.wsc->error()->description() : QString::fromUtf8(e.what());
        m_a.prompter->msgBox("Errore " + descrizione, ui::vbOKOnly);
    }
    return std::nullopt;
}

void Invio::esportaDitta(const RigaDitta& r)
{
    const bool perScript = !m_o.script.isEmpty();
    const auto file = perScript ? fileScript(r)
                                : esporta(selezioneDitta(r.cod), m_o.cartella, "Ordini_" + r.cod,
                                          m_o.formato);
    if (!file) {
        fallita(r);
        ferma();
        return;
    }
    if (!m_o.perEmail)
        return;
    bool riuscito = true, consegnato = false, tenuto = false;
    if (!m_o.nodit) {
        riuscito = inviaMail(r.primaColonna, kCorpoDitta, *file, tenuto);
        consegnato = riuscito;
    }
    if (m_o.copiaCC && !perScript) {
        // Each client's copy is a file of its own: the firm's may still be read by a mail program.
        const int formatoCopia = m_o.formato == 2 ? 1 : m_o.formato;
        for (const ClienteDitta& c : ClientiDitta(m_a.db, m_a.fileStampe, r.cod)) {
            if (!prosegui())
                return;
            const auto copia = esporta(selezioneCliente(c.codice, r.cod), m_o.cartella,
                                       "Ordini_" + r.cod + "_" + c.codice, formatoCopia);
            if (!copia) {
                fallita(r);
                ferma();
                return;
            }
            bool copiaTenuta = false;
            const bool ok = inviaMail(c.email, kCorpoCliente + r.ragsoc, *copia, copiaTenuta);
            riuscito = riuscito && ok;
            consegnato = consegnato || ok;
            if (!copiaTenuta)
                QFile::remove(*copia);
        }
    }
    // The zip stays in the folder; a script's file goes only when it lies in the chosen folder.
    const bool nellaCartella =
        QFileInfo(QFileInfo(*file).absolutePath()).canonicalFilePath() ==
        QFileInfo(m_o.cartella).canonicalFilePath();
    if (!tenuto && !(m_o.formato == 2 && !perScript) && (!perScript || nellaCartella))
        QFile::remove(*file);
    if (!riuscito)
        fallita(r);
    else if (consegnato)
        marca(r);
}

void Invio::ditta(const RigaDitta& r, int posizione)
{
    if (m_o.script.isEmpty() && !apriReport(r.cod)) {
        fallita(r);
        ferma();
        return;
    }
    switch (m_o.modo) {
    case ModoInvio::Anteprima: anteprima(r); break;
    case ModoInvio::Fax:
        if (m_o.faxServizio)
            faxServizio(r);
        else
            faxDriver(r, posizione);
        break;
    case ModoInvio::Esportazione: esportaDitta(r); break;
    }
}

}  // namespace

QString NomeReportOrdini(int opzioniStampa, bool settoreTessile)
{
    if (settoreTessile)
        return QStringLiteral("Staordtess.rpt");
    return (opzioniStampa & opz::TaglieColori) ? QStringLiteral("Staordtcf.rpt")
                                               : QStringLiteral("Staord.rpt");
}

QString EsitoTesto(const EsitoInvio& esito)
{
    QString t = esito.interrotto          ? QStringLiteral("su richiesta dell'utente")
                : esito.falliti.isEmpty() ? QStringLiteral("correttamente")
                                          : QStringLiteral("con errori");
    if (!esito.falliti.isEmpty())
        t += QStringLiteral("\rNon riuscito per: ") + esito.falliti.join(QStringLiteral(", "));
    return t;
}

bool PreparaScript(script::ScriptControl& wsc, const QString& nome, const script::ObjectRef& frm,
                   const QString& fileStampe, ui::Prompter& prompter)
{
    QString descrizione;
    const QString percorso = CartellaScriptInvio() + "/" + nome + ".vbs";
    if (!script::FScripting::instance().PreparaScripting(wsc, percorso, frm, descrizione)) {
        prompter.msgBox(QStringLiteral("Problemi durante il caricamento."), ui::vbInformation);
        return false;
    }
    try {
        wsc.addObject(QStringLiteral("DbStampe"),
                      std::make_shared<script::DatabaseObject>(db::Database::open(fileStampe)),
                      true);
    } catch (const ordivo::Error& e) {
        prompter.msgBox("Problemi durante il caricamento.\r" + QString::fromUtf8(e.what()),
                        ui::vbInformation);
        return false;
    }
    return true;
}

EsitoInvio EseguiInvio(std::vector<RigaDitta>& righe, const OpzioniInvio& opzioni,
                       AmbienteInvio& ambiente)
{
    *ambiente.prosegui = true;
    const bool driver = opzioni.modo == ModoInvio::Fax && !opzioni.faxServizio;
    if (driver) {
        // The fax list starts empty: earlier runs' list and pages go; files other windows put
        // in the folder stay.
        QDir cartella(CartellaFax());
        cartella.mkpath(QStringLiteral("."));
        for (const QString& f : cartella.entryList(
                 {QStringLiteral("faxlist.txt"), QStringLiteral("fax[0-9][0-9][0-9][0-9].pdf"),
                  QStringLiteral("faxC[0-9][0-9][0-9][0-9].pdf")},
                 QDir::Files))
            cartella.remove(f);
    }
    Invio invio(opzioni, ambiente);
    for (int i = 0; i < int(righe.size()); ++i) {
        if (!righe[size_t(i)].spuntata)
            continue;
        invio.ditta(righe[size_t(i)], i + 1);
        if (ambiente.eventi)
            ambiente.eventi();
        if (!*ambiente.prosegui)
            break;
    }
    EsitoInvio esito = invio.esito();
    esito.interrotto = !*ambiente.prosegui;
    ui::Prompter& p = *ambiente.prompter;
    if (driver) {
        // What was listed until a stop is sent too.
        if (QFileInfo(common::percorsoListaFax()).isFile())
            common::AvviaMonitorFax(p);
        p.msgBox("Invio Fax terminato " + EsitoTesto(esito), ui::vbInformation);
    } else if (opzioni.modo == ModoInvio::Esportazione) {
        p.msgBox((opzioni.perEmail ? "Invio E-Mail terminato " : "Creazione file terminata ") +
                     EsitoTesto(esito),
                 ui::vbInformation);
    }
    return esito;
}

}  // namespace ordivo::sending
