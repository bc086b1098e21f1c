// The runs of a mailing: recipient after recipient, each with a document of its own.
#include "correspondence/FTesti_ClientiLogicInvio.h"

#include "correspondence/FTesti_ClientiLogicGenera.h"

#include "correspondence/FTesti_ClientiLogicModelli.h"

#include "platform/db/Recordset.h"
#include "platform/fax/FaxSender.h"
#include "platform/mail/Desktop.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Error.h"
#include "platform/wordproc/DocumentPrinting.h"
#include "platform/wordproc/PdfConversion.h"
#include "platform/wordproc/WordMerge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <exception>

namespace ordivo::correspondence {

namespace {

// Asked only once the user pressed the stop button: Yes ends the run, No goes on.
bool continua(ui::Prompter& prompter, const AndamentoInvio& andamento, const QString& domanda) {
    // True means go on. Without a fermato callback nothing is asked, and an answer other than Yes
    // continues.
    if (!andamento.fermato || !andamento.fermato()) return true;
    return prompter.msgBox(domanda, ui::vbYesNo | ui::vbInformation) != ui::vbYes;
}

QString campo(const db::Recordset& rs, const char* nome) {
    return rs.value(QLatin1String(nome)).toString();
}

// The recipient's name as the option builds it, before renaming.
QString NomeDestinatario(const OpzioniFile& opzioni, const QString& codice,
                         const QString& ragioneSociale, int progressivo) {
    // The underscore is added even when the base is empty. Base " lettera ", option 2 and
    // progressivo 7 give lettera_000007; an option other than 0 or 1 falls to the progressive
    // number.
    const QString base = opzioni.base.trimmed() + u'_';
    QString parte;
    switch (opzioni.nome) {
    case 0: parte = codice; break;
    case 1: parte = ragioneSociale; break;
    default: parte = QStringLiteral("%1").arg(progressivo, 6, 10, QLatin1Char('0')); break;
    }
    return base + parte;
}

QString Rinominato(QString nome) {
    nome.replace(u'/', u'_').replace(u'\\', u'_').replace(QStringLiteral(".."), QStringLiteral("_"));
    return nome;
}

}  // namespace

QString NomeFileDestinatario(const OpzioniFile& opzioni, const QString& codice,
                             const QString& ragioneSociale, int progressivo) {
    // Only cleans the name; telling apart recipients whose cleaned names are equal is the work of
    // NomiFileRun::assegna.
    return Rinominato(NomeDestinatario(opzioni, codice, ragioneSociale, progressivo));
}

QString NomiFileRun::assegna(const QString& nome) {
    // The lookup uses the name before cleaning, because only that tells a repeated recipient from
    // a different one whose cleaned name is equal.
    if (const auto it = m_perNome.constFind(nome); it != m_perNome.constEnd()) return *it;
    const QString proposto = Rinominato(nome);
    QString scelto = proposto;
    // Given A/B, then A\B, then A_B, the results are A_B, A_B (2) and A_B (3); A/B again returns
    // A_B. m_usati holds the final names, suffix included, so a suffixed name is not handed out
    // twice.
    for (int n = 2; m_usati.contains(scelto); ++n)
        scelto = proposto + QStringLiteral(" (%1)").arg(n);
    m_usati.insert(scelto);
    m_perNome.insert(nome, scelto);
    return scelto;
}

QString PreparaCartellaRun(const QString& radice) {
    const QString base = radice.isEmpty() ? sending::CartellaFax() : radice;
    // Only the invio_testi subfolder is deleted, so whatever else lies in the root stays.
    QDir cartella(QDir(base).filePath(QStringLiteral("invio_testi")));
    // Removal is tried only if the folder exists; mkpath then creates it again, with missing
    // parents. Either failure raises the same error.
    if ((cartella.exists() && !cartella.removeRecursively()) || !QDir().mkpath(cartella.path()))
        throw ordivo::Error(75, ("Impossibile svuotare la cartella " + cartella.path()).toStdString());
    return cartella.path();
}

QString CartellaDestinatario(const QString& cartellaRun, int k) {
    // A folder per recipient keeps each document apart under the name the run gives it.
    const QString cartella =
        QDir(cartellaRun).filePath(QStringLiteral("%1").arg(k, 6, 10, QLatin1Char('0')));
    // mkpath also succeeds on a folder that already exists, so the same k can be asked for again.
    if (!QDir().mkpath(cartella))
        throw ordivo::Error(75, ("Impossibile creare la cartella " + cartella).toStdString());
    return cartella;
}

EsitoRun PercorriDestinatari(ui::Prompter& prompter, db::Recordset& destinatari,
                             db::Database& main, const ModelloInvio& modello,
                             const QString& cartellaRun, const QString& base,
                             const AndamentoInvio& andamento, const QString& domandaStop,
                             const std::function<void(const QString& documento, int k)>& consegna) {
    // Declared outside the loop because one preparation serves the whole walk. It stays null for
    // the other kinds, and GeneraDocumento looks at it only for Word.
    std::unique_ptr<wordproc::MailMerge> unione;
    if (modello.tipo == kModelloWord) {
        unione = PreparaStampaUnione(prompter, modello.file, cartellaRun);
        if (!unione) return EsitoRun::Fallito;
    }
    try {
        int k = 0;
        for (destinatari.moveFirst(); !destinatari.eof(); destinatari.moveNext()) {
            ++k;
            if (andamento.avanzamento) andamento.avanzamento(k);
            // consegna runs while destinatari still stands on the row the document was made from.
            // The callbacks read names and fax numbers from that same recordset, so they must not
            // move it.
            consegna(GeneraDocumento(modello.file, modello.tipo,
                                     CartellaDestinatario(cartellaRun, k), base, destinatari, main,
                                     unione.get()),
                     k);
            // Asked after delivery, so a stop leaves the current recipient handled; Yes after the
            // last recipient still gives Interrotto.
            if (!continua(prompter, andamento, domandaStop)) return EsitoRun::Interrotto;
        }
    } catch (const std::exception& e) {
        // The message is shown here once, which is why the runs return false on Fallito without a
        // message of their own.
        prompter.msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return EsitoRun::Fallito;
    }
    return EsitoRun::Completo;
}

bool EseguiCreazioneFile(ui::Prompter& prompter, db::Recordset& destinatari, db::Database& main,
                         const ModelloInvio& modello, const QString& cartellaRun,
                         const OpzioniFile& opzioni, const AndamentoInvio& andamento) {
    const QString cartella = QDir::fromNativeSeparators(opzioni.cartella);
    const QString estensione = EstensioneDocumento(modello.file);
    // Lives for one run, so the (2), (3) numbering starts afresh each time, and files left by an
    // earlier run are replaced, not avoided.
    NomiFileRun nomi;
    const EsitoRun esito = PercorriDestinatari(
        prompter, destinatari, main, modello, cartellaRun, QStringLiteral("TmpFax"), andamento,
        QStringLiteral("Interrompere la generazione delle E-Mailfax ?"),
        [&](const QString& src, int k) {
            const QString dest = QDir(cartella).filePath(
                nomi.assegna(NomeDestinatario(opzioni, campo(destinatari, "CODICE"),
                                              campo(destinatari, "RAGIONE_SOCIALE"), k)) +
                estensione);
            // QFile::copy refuses to overwrite, so an existing file has to go first. This covers
            // files of an earlier run and recipients sharing a name, where the last one's document
            // remains.
            if (QFile::exists(dest) && !QFile::remove(dest))
                throw ordivo::Error(75, ("Impossibile sostituire il file " + dest).toStdString());
            if (!QFile::copy(src, dest))
                throw ordivo::Error(75, ("Impossibile scrivere il file " + dest).toStdString());
        });
    if (esito == EsitoRun::Fallito) return false;
    const bool completo = esito == EsitoRun::Completo;
    // The question also comes after an interruption, since files already copied stay in the
    // folder; the answer does not change the result.
    if (prompter.msgBox(QStringLiteral("Generazione Files ") +
                            (completo ? QStringLiteral("terminata.") : QStringLiteral("interrotta.")) +
                            QStringLiteral("\r Si desidera aprire la cartella specificata?"),
                        ui::vbYesNo | ui::vbInformation) == ui::vbYes)
        mail::Desktop::current().openUrl(QUrl::fromLocalFile(cartella));
    return completo;
}

bool EseguiInvioFax(ui::Prompter& prompter, db::Recordset& destinatari, db::Database& main,
                    const ModelloInvio& modello, const QString& cartellaRun,
                    const sending::OpzioniFax& opzioni, fax::FaxSender& sender,
                    const AndamentoInvio& andamento, const QDateTime& adesso) {
    const EsitoRun esito = PercorriDestinatari(
        prompter, destinatari, main, modello, cartellaRun, QStringLiteral("tmpfax"), andamento,
        QStringLiteral("Interrompere la generazione dei fax ?"),
        [&](const QString& documento, int) {
            const QString nome = campo(destinatari, "RAGIONE_SOCIALE");
            // The fax service takes PDF; the document's own folder keeps it apart.
            const QString pdf = QFileInfo(documento).absolutePath() + QStringLiteral("/fax.pdf");
            // With a PDF template the document itself is tmpfax.pdf, so the target name fax.pdf
            // keeps source and target two separate files.
            if (!wordproc::convertToPdf(documento, pdf))
                throw ordivo::Error(75, ("Impossibile convertire in PDF il documento " + documento)
                                            .toStdString());
            const sending::FaxRiga riga{nome, campo(destinatari, "FAX"), pdf, QStringLiteral("S")};
            // adesso is one moment for the whole run, so each recipient's schedule is worked out
            // against the same time, however long the run takes.
            const fax::FaxResult inviato = sender.send(sending::LavoroFax(riga, opzioni, adesso));
            // A refusal throws nothing, so the walk goes on and the run can still end as Completo
            // and return true.
            if (!inviato.ok)
                prompter.msgBox("Problemi durante invio fax a " + nome + "\r" + inviato.message,
                                ui::vbInformation);
        });
    if (esito == EsitoRun::Fallito) return false;
    const bool completo = esito == EsitoRun::Completo;
    sending::ApriCodaFax(prompter, QStringLiteral("Trasferimento fax ") +
                                       (completo ? QStringLiteral("terminato.")
                                                 : QStringLiteral("interrotto.")) +
                                       QStringLiteral(" Si desidera aprire Windows Fax Console ?"));
    return completo;
}

bool EseguiStampa(ui::Prompter& prompter, db::Recordset& destinatari, db::Database& main,
                  const ModelloInvio& modello, const QString& cartellaRun,
                  const QString& stampante, const AndamentoInvio& andamento,
                  const StampaDocumentoFn& stampa) {
    // An empty std::function would throw when called, so the platform's printing takes its place
    // when the caller gives none.
    const StampaDocumentoFn consegna = stampa ? stampa : wordproc::printDocument;
    const EsitoRun esito = PercorriDestinatari(
        prompter, destinatari, main, modello, cartellaRun, QStringLiteral("Tmpfax"), andamento,
        QStringLiteral("Interrompere la stampa ?"),
        [&](const QString& documento, int) { consegna(documento, stampante); });
    if (esito == EsitoRun::Fallito) return false;
    // What consegna answers for a single document is dropped in the callback, so the result tells
    // only whether the walk got to its end.
    const bool completo = esito == EsitoRun::Completo;
    prompter.msgBox(QStringLiteral("Stampa files ") +
                        (completo ? QStringLiteral("terminata.") : QStringLiteral("interrotta.")),
                    ui::vbInformation);
    return completo;
}

}  // namespace ordivo::correspondence
