// A mailing's documents: one per recipient, made from the template with the recipient's data.
#include "correspondence/FTesti_ClientiLogicGenera.h"

#include "correspondence/FLinkDocumentiLogicFile.h"
#include "correspondence/FTesti_ClientiLogicModelli.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/rtf/RtfEscape.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Error.h"
#include "platform/vb/Windows1252.h"
#include "platform/wordproc/WordMerge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ordivo::correspondence {

namespace {

// Raised when a Word template arrives without its prepared merge; the run code uses the same
// number for folders and files it cannot write.
constexpr int kErroreFile = 75;

// Each entry serves twice, as the column read from the recipient's row and as the name inside the
// placeholder, so a new entry is filled only if the row has a column of that name.
const char* const kCampi[] = {"CODICE",    "RAGIONE_SOCIALE", "DENOMINAZIONE", "INDIRIZZO",
                              "LOCALITA",  "PROVINCIA",       "CAP",           "STATO",
                              "TELEFONO",  "TELEFONO2",       "FAX",           "EMAIL",
                              "COD_ASSEGNATO"};

QString inserito(const QString& valore, bool rtf) {
    return rtf ? rtf::escapeRtfText(valore) : valore;
}

}  // namespace

QString ContattoDestinatario(db::Database& main, const QString& codice) {
    db::Recordset rs = main.openRecordset(
        QStringLiteral("SELECT NOMINATIVO, PREDEFINITO FROM CONTATTI_DITTE "
                       "WHERE COD_DITTA = ? AND TIPO = 'C' ORDER BY ID_CONTATTO"),
        db::RecordsetType::Snapshot, {codice});
    if (rs.eof()) return QStringLiteral(" ");
    // The loop below moves the cursor, so the fallback name is kept first. With rows A (not
    // default), B (default) and C (default) the answer is B; with no default row it is A.
    const QString primo = rs.value(0).toString();
    for (; !rs.eof(); rs.moveNext())
        if (rs.value(1).toBool()) return rs.value(0).toString();
    return primo;
}

QString SostituisciCampi(QString testo, const db::Recordset& destinatario, db::Database& main,
                         bool rtf) {
    for (const char* campo : kCampi) {
        const QString nome = QString::fromLatin1(campo);
        // The closing parenthesis is part of the searched text, so the TELEFONO pass leaves
        // @(TELEFONO2) alone for its own turn.
        testo.replace(QStringLiteral("@(") + nome + u')',
                      inserito(destinatario.value(nome).toString(), rtf), Qt::CaseInsensitive);
    }
    const QString codice = destinatario.value(QStringLiteral("CODICE")).toString();
    // The contact is no column of the row, so it is looked up by CODICE. The query runs for each
    // document, even when the template has no such placeholder.
    testo.replace(QStringLiteral("@(CONTATTO)"), inserito(ContattoDestinatario(main, codice), rtf),
                  Qt::CaseInsensitive);
    return testo;
}

QString EstensioneDocumento(const QString& modello) {
    // Dropping the folders first keeps a dot in a folder name from being taken for the suffix;
    // lettera.v2.rtf gives .rtf.
    const QString nome = QFileInfo(modello).fileName();
    const qsizetype punto = nome.lastIndexOf(u'.');
    return punto < 0 ? QString() : nome.mid(punto);
}

std::unique_ptr<wordproc::MailMerge> PreparaStampaUnione(ui::Prompter& prompter,
                                                         const QString& modello,
                                                         const QString& cartellaRun) {
    try {
        // The merge gets its place inside the run's folder, so PreparaCartellaRun has to empty
        // that folder before this call, not after. The name cannot clash with the recipients'
        // folders, which are numbers.
        return std::make_unique<wordproc::MailMerge>(modello,
                                                     QDir(cartellaRun).filePath("unione"));
    } catch (const ordivo::Error& e) {
        if (e.number() == 432)
            prompter.msgBox(QStringLiteral("Attenzione! Il percorso del documento non è stato "
                                           "trovato. Ripetere la procedura di creazione del testo "
                                           "da inviare"),
                            ui::vbOKOnly);
        else
            prompter.msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return nullptr;
    }
}

QString GeneraDocumento(const QString& modello, int tipo, const QString& cartella,
                        const QString& base, const db::Recordset& destinatario, db::Database& main,
                        const wordproc::MailMerge* unione) {
    const QString percorso = QDir(cartella).filePath(base + EstensioneDocumento(modello));
    if (tipo == kModelloWord) {
        if (!unione)
            throw ordivo::Error(kErroreFile, "Stampa unione del modello Word non preparata.");
        if (unione->fields().isEmpty()) {
            writeDocumentBytes(percorso, readDocumentBytes(modello));
            return percorso;
        }
        unione->merge(percorso, [&](const QString& campo) {
            // A merge field is matched to a column by name; one without a column is merged as
            // empty text instead of ending the run.
            const int i = destinatario.fieldIndex(campo);
            return i < 0 ? QString() : destinatario.value(i).toString();
        });
        return percorso;
    }
    const QByteArray contenuto = readDocumentBytes(modello);
    // A PDF leaves before any decoding, because its binary content must not pass through text
    // conversion. Whatever kind remains after Word and PDF is treated as text.
    if (tipo == kModelloPdf) {
        writeDocumentBytes(percorso, contenuto);
        return percorso;
    }
    const QString testo = SostituisciCampi(vb::fromWindows1252(contenuto), destinatario, main,
                                           tipo == kModelloRtf);
    writeDocumentBytes(percorso, vb::toWindows1252(testo));
    return percorso;
}

}  // namespace ordivo::correspondence
