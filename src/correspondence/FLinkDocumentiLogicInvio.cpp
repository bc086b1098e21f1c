// The sending run of the linked documents: per document its file, subject and body, then the
// client, the firm and the agent it names, by mail or into the fax window's batch.
#include "correspondence/FLinkDocumentiLogicInvio.h"

#include "correspondence/FLinkDocumentiLogicFile.h"

#include "common/LeggiParametroComando.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/mail/Desktop.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Error.h"
#include "platform/wordproc/PdfConversion.h"
#include "sending/FFaxingXPLogic.h"
#include "sending/clsOutLookWrapper.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <memory>

namespace ordivo::correspondence {

namespace {

const QString kAllegoFile = QStringLiteral("Allego file");

// The three recipients of a document, in the order they are served.
struct Destinatario {
    const char* tabella;
    const char* campoCodice;
    const char* tipoContatto;  // nullptr: always the own address
    const char* messaggio;
    bool conErrore;  // the failure message carries the layer's description
};
// The position in this table is also the index into DocumentoCollegato::dest and into codici in
// destinatario, so the three orders must change together. The table and column names go into the
// SQL text as they are and must remain fixed constants.
const std::array<Destinatario, 3> kDestinatari = {{
    {"CLIENTI", "CODICE", "C", "Problemi durante l'invio mail al cliente ", false},
    {"FORNIT", "COD", "D", "Problemi durante l'invio mail alla ditta ", true},
    {"AGENTI", "CODAGE", nullptr, "Problemi durante l'invio mail all'agente ", false},
}};

struct Anagrafica {
    QString ragsoc, email, fax;
};

std::optional<Anagrafica> cercaAnagrafica(db::Database& db, const Destinatario& d,
                                          const QString& codice) {
    // A document without this owner's code is answered without a query; the caller treats it like
    // a code that has no row.
    if (codice.isEmpty()) return std::nullopt;
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT RAGSOC, EMAIL, FAX FROM %1 WHERE %2 = ?")
            .arg(QString::fromLatin1(d.tabella), QString::fromLatin1(d.campoCodice)),
        db::RecordsetType::Snapshot, {codice});
    if (rs.eof()) return std::nullopt;
    return Anagrafica{rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString()};
}

QString nomeDocumento(const DocumentoCollegato& d) {
    // Trimming only decides whether the title is blank; a title that is used keeps its spaces.
    return d.titolo.trimmed().isEmpty() ? d.nomeFile : d.titolo;
}

// The file a fax carries: a PDF as it is, anything else as a PDF copy in the fax folder, so
// that the window's clearing never reaches the linked file. Empty when no copy could be made.
QString fileFax(const DocumentoCollegato& d, const QString& percorso) {
    // Letter case is ignored, so "Offerta.PDF" is passed on without conversion.
    if (QFileInfo(percorso).suffix().compare(u"pdf", Qt::CaseInsensitive) == 0) return percorso;
    const QString cartella = sending::CartellaFax();
    QDir().mkpath(cartella);
    // The name depends on the row's id, so document 57 always uses Documento_57.pdf and a later
    // run replaces that copy. A document not yet stored uses 0.
    const QString copia = cartella + QStringLiteral("/Documento_%1.pdf").arg(d.idLink.value_or(0));
    // Removing the earlier copy first keeps the isFile test below from being satisfied by a
    // leftover of a previous run.
    QFile::remove(copia);
    return wordproc::convertToPdf(percorso, copia) && QFileInfo(copia).isFile() ? copia
                                                                                : QString();
}

// Holds the state of a single run. Subject, body and the attach flag are set once by prepara when
// they are the same for all documents, otherwise by documento for each one. Options and
// environment are kept by reference and must outlive the object.
class Invio {
public:
    // Both pointers are dereferenced here, so db and prompter must be set before a run is asked
    // for, even one with an empty list.
    Invio(const OpzioniInvioDocumenti& o, AmbienteInvioDocumenti& a)
        : m_o(o), m_a(a), m_db(*a.db), m_p(*a.prompter) {}

    EsitoInvioDocumenti esegui(const QList<DocumentoCollegato>& documenti);

private:
    bool prepara(int n);
    void documento(const DocumentoCollegato& d);
    bool destinatario(const DocumentoCollegato& d, int i, const QString& file);
    void scriviParametro(const DocumentoCollegato& d);
    void chiudi();

    const OpzioniInvioDocumenti& m_o;
    AmbienteInvioDocumenti& m_a;
    db::Database& m_db;
    ui::Prompter& m_p;
    EsitoInvioDocumenti m_esito;
    int m_clientEmail = 0;
    std::unique_ptr<sending::clsOutLookWrapper> m_wrapper;
    QString m_oggetto, m_corpo;
    bool m_allega = false;
};

// False ends the run before avviato is set, and chiudi is then not reached; the fax window is not
// shown.
bool Invio::prepara(int n) {
    if (m_o.tipoInvio == InvioFax) {
        if (!m_a.fax.TestInstallazione(m_p)) return false;
        // Each document has at most three recipients, so 3 * n is the upper limit: 4 documents
        // give 12, even if fewer faxes are then added.
        m_a.fax.Inizializza(3 * n);
        return true;
    }
    // A value that is not a number becomes 0 through toInt, which means the desktop's mail
    // program.
    m_clientEmail = settings::LeggiParametro(QStringLiteral("Parametri"),
                                             QStringLiteral("EMAIL_CLIENT"), QStringLiteral("0"))
                        .toInt();
    // Only value 1 needs the wrapper; with any other it stays null. Values outside 0..2 are not
    // stopped here, but InviaMailDocumento has no route for them and every mail counts as failed.
    if (m_clientEmail == 1) {
        m_wrapper = std::make_unique<sending::clsOutLookWrapper>(m_a.smtp);
        if (!m_wrapper->Inizializza(true, m_p)) return false;
    }
    if (!m_o.oggettoDaTitolo) m_oggetto = m_o.oggetto;
    if (!m_o.corpoDaDocumento) {
        m_corpo = m_o.corpo;
        // With a typed body the document's text appears nowhere in the mail, so its file is
        // attached whatever its type.
        m_allega = true;
    }
    return true;
}

EsitoInvioDocumenti Invio::esegui(const QList<DocumentoCollegato>& documenti) {
    if (documenti.isEmpty()) {
        m_p.msgBox(QStringLiteral("Nessun documento da inviare"), ui::vbInformation);
        return m_esito;
    }
    // A typed subject serves the whole run and is checked once. Faxes have no subject, and
    // subjects taken from titles are not checked.
    if (m_o.tipoInvio == InvioEmail && !m_o.oggettoDaTitolo && m_o.oggetto.trimmed().isEmpty()) {
        m_p.msgBox(QStringLiteral("Oggetto mail non valido."), ui::vbInformation);
        return m_esito;
    }
    const int n = int(documenti.size());
    if (m_a.avanzamento) m_a.avanzamento(0, n);
    // This call is outside the try below, so an exception while preparing goes to the caller
    // instead of setting errore.
    if (!prepara(n)) return m_esito;
    m_esito.avviato = true;
    try {
        int fatti = 0;
        for (const DocumentoCollegato& d : documenti) {
            documento(d);
            ++fatti;
            if (m_a.avanzamento) m_a.avanzamento(fatti, n);
            if (m_a.prosegui && !m_a.prosegui()) {
                // A stop asked after the last document interrupts nothing: with 3 documents,
                // stopping after the second gives true, after the third false.
                m_esito.interrotto = fatti < n;
                break;
            }
        }
    } catch (const std::exception& e) {
        // One document's exception ends the loop. The documents after it are not tried, and they
        // are not added to falliti either.
        m_esito.errore = true;
        m_p.msgBox(QStringLiteral("Invio dei documenti interrotto da un errore:\r") +
                       QString::fromUtf8(e.what()),
                   ui::vbExclamation);
    }
    // Reached after a normal end, a stop or a caught error alike, so the faxes added so far are
    // still shown and the mail wrapper is closed.
    chiudi();
    return m_esito;
}

void Invio::documento(const DocumentoCollegato& d) {
    int daServire = 0;
    for (int i = 0; i < 3; ++i) daServire += d.dest[i] ? 1 : 0;
    // Nobody ticked means nobody can fail, so the parameter is still set, without looking at the
    // file.
    if (daServire == 0) {
        scriviParametro(d);
        return;
    }
    const QString percorso = PercorsoDocumento(d.nomeFile, d.codAge);
    QString file = percorso;
    bool leggibile = !percorso.isEmpty();
    if (leggibile && m_o.tipoInvio == InvioEmail) {
        if (m_o.oggettoDaTitolo) m_oggetto = d.titolo;
        if (m_o.corpoDaDocumento) {
            // A text document becomes the body itself and is not attached; the other types get a
            // fixed body and travel as attachments. The flag is set in both branches because it
            // keeps its value from the previous document.
            if (d.tipo == u"TXT") {
                try {
                    m_corpo = common::LeggiFileTesto(percorso);
                } catch (const ordivo::Error&) {
                    // A text that cannot be read costs only this document; without the catch it
                    // would end the whole run.
                    leggibile = false;
                }
                m_allega = false;
            } else {
                m_corpo = kAllegoFile;
                m_allega = true;
            }
        }
    }
    if (!leggibile) {
        m_p.msgBox(QStringLiteral("Il file del documento \"") + nomeDocumento(d) +
                       QStringLiteral("\" non è disponibile: il documento non viene inviato."),
                   ui::vbExclamation);
        // All ticked recipients are counted at once: two ticked add 2. The early return also
        // leaves the parameter unwritten.
        m_esito.falliti += daServire;
        return;
    }
    if (m_o.tipoInvio == InvioFax) {
        // The PDF is made once per document and shared by all its recipients.
        file = fileFax(d, percorso);
        if (file.isEmpty()) {
            m_p.msgBox(QStringLiteral("Impossibile preparare il fax del documento \"") +
                           nomeDocumento(d) +
                           QStringLiteral("\": il documento non viene inviato."),
                       ui::vbExclamation);
            m_esito.falliti += daServire;
            return;
        }
    }
    bool tutti = true;
    // A failure does not stop the loop, so the agent is still served when the mail to the client
    // failed.
    for (int i = 0; i < 3; ++i)
        if (d.dest[i] && !destinatario(d, i, file)) {
            tutti = false;
            ++m_esito.falliti;
        }
    // A value that marks the document as sent goes only where everyone got it.
    if (tutti) scriviParametro(d);
}

bool Invio::destinatario(const DocumentoCollegato& d, int i, const QString& file) {
    const Destinatario& dest = kDestinatari[i];
    const std::array<const QString*, 3> codici = {&d.codCli, &d.codDit, &d.codAge};
    const std::optional<Anagrafica> chi = cercaAnagrafica(m_db, dest, *codici[i]);
    if (!chi) return false;  // no such owner: nobody to send to, nothing to say
    if (m_o.tipoInvio == InvioFax) {
        // True here means added to the fax window's batch, not transmitted; the parameter is
        // therefore written before the fax leaves.
        m_a.fax.Aggiungi(chi->ragsoc, chi->fax, file);
        return true;
    }
    QString indirizzo;
    // Agents have no contact type, so the option does not affect them and their own address is
    // used.
    if (m_o.contattoPredefinito && dest.tipoContatto)
        indirizzo =
            EmailContattoPredefinito(m_db, QString::fromLatin1(dest.tipoContatto), *codici[i]);
    // Covers the option being off, no default contact, and a default contact without an address.
    if (indirizzo.isEmpty()) indirizzo = chi->email;
    QString errore;
    // Without an attachment both path and name are passed empty, and the empty path is what tells
    // InviaMailDocumento to attach nothing.
    const bool ok =
        InviaMailDocumento(m_clientEmail, indirizzo, m_oggetto, m_corpo, m_wrapper.get(),
                           m_allega ? file : QString(), m_allega ? d.nomeFile : QString(), errore);
    if (!ok) {
        QString messaggio = QString::fromLatin1(dest.messaggio) + chi->ragsoc;
        if (dest.conErrore) messaggio += u'\r' + errore;
        m_p.msgBox(messaggio, ui::vbOKOnly);
    }
    return ok;
}

void Invio::scriviParametro(const DocumentoCollegato& d) {
    if (!m_o.slotParametro || !d.idLink) return;
    // The slot number completes the column name, 3 giving KEY3, and cannot be a bound value; it
    // must be 1..6, as SlotParametro returns it.
    m_db.execute(QStringLiteral("UPDATE LINK_DOCUMENTI SET KEY%1 = ? WHERE ID_LINK = ?")
                     .arg(*m_o.slotParametro),
                 db::ExecuteMode::FailOnError, {m_o.valoreParametro, *d.idLink});
}

void Invio::chiudi() {
    if (m_o.tipoInvio == InvioFax) {
        m_a.fax.Mostra();
    } else if (m_wrapper) {
        m_wrapper->Chiudi();
    }
}

}  // namespace

EsitoInvioDocumenti InviaDocumenti(const QList<DocumentoCollegato>& documenti,
                                   const OpzioniInvioDocumenti& opzioni,
                                   AmbienteInvioDocumenti& ambiente) {
    return Invio(opzioni, ambiente).esegui(documenti);
}

QString MessaggioFineInvio(const EsitoInvioDocumenti& esito) {
    QString testo = QStringLiteral("Invio documenti completato.");
    // The figure counts recipients, not documents: one document failing for client and agent adds
    // 2. interrotto and errore do not change the text.
    if (esito.falliti > 0)
        testo += QStringLiteral("\rDestinatari non raggiunti: ") + QString::number(esito.falliti);
    return testo;
}

QString EmailContattoPredefinito(db::Database& db, const QString& tipo, const QString& codice) {
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT EMAIL FROM CONTATTI_DITTE WHERE TIPO = ? AND COD_DITTA = ? "
                       "AND PREDEFINITO = True ORDER BY ID_CONTATTO"),
        db::RecordsetType::Snapshot, {tipo, codice});
    // With several default contacts the lowest ID_CONTATTO decides, even when its address is
    // empty; the later ones are not tried.
    const QString email = rs.eof() ? QString() : rs.value(0).toString();
    rs.close();
    return email;
}

bool InviaMailDocumento(int clientEmail, const QString& indirizzo, const QString& oggetto,
                        const QString& corpo, sending::clsOutLookWrapper* wrapper,
                        const QString& percorso, const QString& nomeFile, QString& errore) {
    errore.clear();
    // errore stays empty here, so false without a text can mean an invalid address.
    if (!common::EmailValida(indirizzo)) return false;
    if (clientEmail == 0 || clientEmail == 2) {
        mail::MailMessage m;
        // The field may hold several addresses, which become separate recipients of the same mail.
        m.to = mail::splitAddresses(indirizzo);
        m.subject = oggetto;
        m.textBody = corpo;
        if (!percorso.isEmpty()) m.attachments.push_back({percorso, nomeFile});
        return mail::Desktop::current().composeMail(m);
    }
    // Value 1 without a wrapper falls through to the final false instead of using a null pointer.
    if (clientEmail == 1 && wrapper) {
        const bool ok = wrapper->Invia(indirizzo, oggetto, corpo, percorso, nomeFile);
        if (!ok) errore = wrapper->ultimoErrore();
        return ok;
    }
    return false;
}

std::optional<int> SlotParametro(const NomiParametri& nomi, const QString& nome) {
    for (int n = 0; n < 6; ++n)
        if (nomi[n] && *nomi[n] == nome) return n + 1;
    return std::nullopt;
}

QString TestoBloccoMail(int indice) {
    // Any index other than 0 gets the explanation for the body.
    if (indice == 0) return QStringLiteral("Definito dal titolo documento");
    return QStringLiteral(
        "Definito dal contenuto del documento.\r\n\r\nNB: Il testo verrà prelevato "
        "solo dai documenti di tipo testo (txt) gli altri tipi (rtf,doc,xls,pdf) "
        "verranno comunque inclusi come allegato");
}

}  // namespace ordivo::correspondence
