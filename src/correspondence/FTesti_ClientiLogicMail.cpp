// The e-mail run of a mailing.
#include "correspondence/FTesti_ClientiLogicMail.h"

#include "correspondence/FLinkDocumentiLogicFile.h"
#include "correspondence/FTesti_ClientiLogicGenera.h"
#include "correspondence/FTesti_ClientiLogicModelli.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/mail/Mailer.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Error.h"
#include "platform/vb/Windows1252.h"
#include "platform/wordproc/WordMerge.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace ordivo::correspondence {

namespace {

// The first error a message's preparation raised: number and text.
struct Errore {
    int numero = 0;
    QString testo;
};

// The port setting converted; an error when it is not a number or no port. Every port up to
// 65535 is taken, not only those a signed 16-bit integer holds.
std::optional<Errore> ControllaPorta(const QString& porta) {
    bool numero = false;
    const double valore = porta.trimmed().toDouble(&numero);
    if (!numero) return Errore{vb::err::TypeMismatch, QString::fromStdString(vb::Error::describe(vb::err::TypeMismatch))};
    // The limits are those of rounding: 0.5 rounds up to port 1, and 65535.5 would round to 65536.
    // So 587 passes, 0 and 65536 give Overflow, and an empty or non-numeric setting has already
    // given TypeMismatch.
    if (valore < 0.5 || valore >= 65535.5)
        return Errore{vb::err::Overflow, QString::fromStdString(vb::Error::describe(vb::err::Overflow))};
    return std::nullopt;
}

QString nomeFile(const QString& percorso) {
    // Without a separator both searches give -1, and mid(0) returns the whole text.
    const qsizetype barra = std::max(percorso.lastIndexOf(u'\\'), percorso.lastIndexOf(u'/'));
    return percorso.mid(barra + 1);
}

// The reply code the server gave, when the layer's text carries one.
int codiceServer(const QString& testo) {
    static const QRegularExpression codice(QStringLiteral("Risposta del server: (\\d{3})"));
    const QRegularExpressionMatch m = codice.match(testo);
    // A text containing "Risposta del server: 550" gives 550; 0 means that no reply code was
    // found.
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

void ScriviRegistro(db::Database& main, const db::Recordset& r, const QStringList& nomi,
                    const QString& esito) {
    QDateTime adesso = QDateTime::currentDateTime();
    // Milliseconds are dropped, and the one value is reused so that the rows of a message carry
    // the same time.
    adesso.setTime(QTime(adesso.time().hour(), adesso.time().minute(), adesso.time().second()));
    const auto campo = [&](const char* n, int lunghezza) {
        return r.value(QLatin1String(n)).toString().left(lunghezza);  // the log's field sizes
    };
    // One transaction covers the message's files: commit is reached only once a row for each name
    // has been inserted.
    db::Transaction t(main);
    for (const QString& nome : nomi)
        main.execute(QStringLiteral("INSERT INTO INVIO_TESTI (CODCLI, RAGSOC, EMAILCLI, NOMEFILE, "
                                    "DATAINVIO, ESITO) VALUES (?, ?, ?, ?, ?, ?)"),
                     db::ExecuteMode::FailOnError,
                     {campo("CODICE", 8), campo("RAGIONE_SOCIALE", 100), campo("EMAIL", 250),
                      nome.left(255), adesso, esito.left(255)});
    t.commit();
}

}  // namespace

int AttesaMillisecondi(const QString& testo) {
    bool numero = false;
    const double secondi = QString(testo).replace(u',', u'.').trimmed().toDouble(&numero);
    if (!numero || !std::isfinite(secondi)) return 2000;
    return int(std::lround(std::clamp(secondi, 0.2, 30.0) * 1000));
}

bool IndirizzoValido(const QString& email) {
    // A rough test of presence alone, with no check of order or count. A recipient failing it gets
    // no message and no log row, and is not counted in messaggi.
    return email.contains(u'@') && email.contains(u'.');
}

QString EsitoNonInviato(int numero, const QString& testo) {
    // Carriage returns become blanks, so number 550 with "No", a return and "mailbox" gives NON
    // INVIATO-550-No mailbox. The cut to 255 counts the prefix too.
    return (QStringLiteral("NON INVIATO-%1-").arg(numero) + QString(testo).replace(u'\r', u' '))
        .left(255);
}

EsitoInvioMail EseguiInvioMail(ui::Prompter& prompter, db::Database& lavoro, db::Database& main,
                               const OpzioniMail& opzioni, const AmbienteMail& ambiente) {
    const ModelloInvio& modello = ambiente.modello;
    std::unique_ptr<wordproc::MailMerge> unione;
    if (modello.tipo == kModelloWord) {
        unione = PreparaStampaUnione(prompter, modello.file, ambiente.cartellaRun);
        if (!unione) return {};
    }
    const ImpostazioniMail& imp = ambiente.impostazioni;
    // Checked once before the loop, since the setting is the same for the whole run; each message
    // then starts from this result. The port is not looked at in outlook mode.
    const std::optional<Errore> errorePorta = imp.outlook() ? std::nullopt : ControllaPorta(imp.portaSmtp);
    mail::Mailer mailer(
        [&] {
            // The stored settings are the base; the server and sender given in opzioni take their
            // place, and the rest stays.
            mail::SmtpSettings s = mail::smtpSettingsFromParametri();
            s.host = opzioni.server.trimmed();
            s.from = opzioni.mittente.trimmed();
            return s;
        },
        settings::PathLocale + QStringLiteral("/Bozze"),
        settings::PathLocale + QStringLiteral("/posta_inviata.log"));

    EsitoInvioMail esito;
    db::Recordset r = lavoro.openRecordset(QStringLiteral("SELECT * FROM VOZIVURICA"));
    int k = 0;
    for (; !r.eof(); r.moveNext()) {
        // Counts each row, also one skipped for its address, so progress and folder numbers follow
        // the row's position and the folders may have gaps.
        ++k;
        const QString indirizzo = r.value(QStringLiteral("EMAIL")).toString();
        if (IndirizzoValido(indirizzo)) {
            ++esito.messaggi;
            std::optional<Errore> errore = errorePorta;
            mail::MailMessage m;
            m.to = QStringList{indirizzo.trimmed()};
            m.subject = opzioni.oggetto;
            // Each step that fails has no effect, the next still runs; the last error counts.
            const auto passo = [&](const std::function<void()>& fai) {
                try {
                    fai();
                } catch (const ordivo::Error& e) {
                    errore = Errore{e.number(), QString::fromUtf8(e.what())};
                } catch (const std::exception& e) {
                    errore = Errore{0, QString::fromUtf8(e.what())};
                }
            };
            for (const QString& altro : opzioni.altriAllegati)
                passo([&] {
                    // Tested before the file joins the message, so a missing one is left out while
                    // the others, each in a passo of its own, are still attached.
                    if (!QFileInfo(altro).isFile())
                        throw ordivo::Error(53, ("File non trovato: " + altro).toStdString());
                    m.attachments.push_back({altro, nomeFile(altro)});
                });
            passo([&] {
                if (opzioni.testoAllegato) {
                    m.textBody = opzioni.messaggio;
                    // A PDF receives no recipient data, so the template itself is attached and no
                    // copy is made per recipient.
                    if (modello.tipo == kModelloPdf) {
                        const QString pdf = QDir(ambiente.cartellaModelli).filePath(opzioni.allegato);
                        if (!QFileInfo(pdf).isFile())
                            throw ordivo::Error(53, ("File non trovato: " + pdf).toStdString());
                        // The extra files are already in the list; inserting at the front puts the
                        // mailing's own document before them.
                        m.attachments.insert(m.attachments.begin(), {pdf, opzioni.allegato});
                    } else {
                        const QString cartella = CartellaDestinatario(ambiente.cartellaRun, k);
                        const QString doc = GeneraDocumento(modello.file, modello.tipo, cartella,
                                                            opzioni.allegato, r, main, unione.get());
                        m.attachments.insert(m.attachments.begin(), {doc, QFileInfo(doc).fileName()});
                    }
                } else if (modello.tipo == kModelloTesto) {
                    // Here the template becomes the message body; rtf stays false because plain
                    // text must receive the values unescaped.
                    m.textBody = SostituisciCampi(vb::fromWindows1252(readDocumentBytes(modello.file)),
                                                  r, main);
                }
            });
            if (ambiente.attendi) ambiente.attendi(AttesaMillisecondi(opzioni.attesa));
            // In outlook mode the message is opened for the user, so INVIATO in the log then says
            // only that deliver reported success.
            const mail::MailOutcome consegna = mailer.deliver(
                m, imp.outlook() ? mail::MailMode::OpenForUser : mail::MailMode::Send);
            QString testoEsito = QStringLiteral("INVIATO");
            // A preparation error takes precedence over what deliver reported; only without one is
            // the server's code looked for in its message.
            if (errore)
                testoEsito = EsitoNonInviato(errore->numero, errore->testo);
            else if (!consegna.ok)
                testoEsito = EsitoNonInviato(codiceServer(consegna.message), consegna.message);
            if (testoEsito != u"INVIATO") ++esito.nonInviati;
            // The names come from the options, not from m.attachments, so a file that could not be
            // attached gets its log row too.
            QStringList nomi{opzioni.allegato};
            for (const QString& altro : opzioni.altriAllegati) nomi << nomeFile(altro);
            try {
                ScriviRegistro(main, r, nomi, testoEsito);
            } catch (const std::exception& e) {
                // A failed log write is shown and the run goes on; deliver has already been called
                // and the outcome counted.
                prompter.msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
            }
        }
        // Called after the row's work, where PercorriDestinatari calls it before, and for skipped
        // rows as well.
        if (ambiente.avanzamento) ambiente.avanzamento(k);
    }
    if (esito.nonInviati == 0)
        prompter.msgBox(QStringLiteral("Il messaggio è stato inviato correttamente"), ui::vbOKOnly);
    else
        prompter.msgBox(QStringLiteral("Messaggi non inviati: %1 di %2.\r"
                                       "\"Visualizza invii testo\" mostra quali.")
                            .arg(esito.nonInviati)
                            .arg(esito.messaggi),
                        ui::vbOKOnly | ui::vbExclamation);
    return esito;
}

}  // namespace ordivo::correspondence
