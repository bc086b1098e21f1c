// The folder holds the files between imports, so a second import needs no picking.
#include "exchange/transfer/FWizImpTxtLogic.h"

#include "exchange/transfer/FImpTabellaLogic.h"
#include "exchange/transfer/StagingTable.h"

#include "common/CopyFileReplacing.h"

#include "platform/db/Error.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/sheet/TextTable.h"
#include "platform/ui/Prompter.h"

#include <QDir>
#include <QFileInfo>

namespace ordivo::exchange {

namespace {
const QString kSchema = QStringLiteral("schema.ini");
constexpr int kCaratteriChiave = 9;  // the legacy 10-character buffer less its NUL

// Compares canonical paths, so links and ".." segments leading to one file count as equal. Qt
// gives an empty canonical path for a file that does not exist, and the first test keeps two
// missing files from being taken for the same one.
bool stessoFile(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}
}  // namespace

QString CartellaTrasfTesto() {
    return settings::fileInFolder(settings::PathProgramma, QStringLiteral("trasftxt"));
}

bool PreparaCartellaTrasf(const QString& cartella) {
    // An existing folder is accepted as it is; otherwise mkpath also creates any missing parent
    // folders.
    return QFileInfo(cartella).isDir() || QDir().mkpath(cartella);
}

bool SchemaTrovato(const QString& cartella) { return FileTrovato(cartella, kSchema); }

bool FileTrovato(const QString& cartella, const QString& nome) {
    // A directory with the wanted name does not count as found.
    return QFileInfo(settings::fileInFolder(cartella, nome)).isFile();
}

// Asks for ColNameHeader in the section named after the text file, for example [Clienti.txt]. Any
// non-empty value passes, since this shows only that the section describes the file; the value
// itself is not judged, so the length limit does no harm.
bool ControllaSezioneSchema(const QString& cartella, const QString& nomeFileTxt) {
    const settings::ProfileFile schema(settings::fileInFolder(cartella, kSchema));
    return !schema.readString(nomeFileTxt, QStringLiteral("ColNameHeader"), QString(),
                              kCaratteriChiave)
                .isEmpty();
}

QString MessaggioSezioneMancante(const QString& nomeFileTxt) {
    return QStringLiteral("Nel file <Schema.ini> specificato non sono state rilevate le "
                          "specifiche per ") +
           QStringLiteral("consentire l'importazione del file <") + nomeFileTxt +
           QStringLiteral(">. Impossibile proseguire.");
}

// Brings a picked file into the transfer folder under a fixed name, asking before an existing one
// is replaced. Rinunciato means the user said no and nothing was copied.
EsitoCopiaTrasf CopiaFileTrasferimento(const QString& cartella, const QString& sorgente,
                                       const QString& nome, ui::Prompter& prompter) {
    const QString presente = settings::fileInFolder(cartella, nome);
    const bool esiste = QFileInfo(presente).isFile();
    // Picking the file already in place counts as copied. Without this test it would be backed up
    // and then copied onto itself.
    if (esiste && stessoFile(presente, sorgente)) return EsitoCopiaTrasf::Copiato;
    if (esiste) {
        if (prompter.msgBox(QStringLiteral("La cartella di trasferimento contiene gia' <") + nome +
                                QStringLiteral(">\rVerra' copiato in ") + nome +
                                QStringLiteral(".Bkp. Continuare ?"),
                            ui::vbYesNo | ui::vbInformation) != ui::vbYes)
            return EsitoCopiaTrasf::Rinunciato;
        // The backup first: the present file stays where it is until the new one is whole.
        const QString bkp = settings::fileInFolder(
            cartella, QFileInfo(presente).fileName() + QStringLiteral(".bkp"));
        // A non-empty result means the copy failed. Stopping here leaves the present file in
        // place, so it is never replaced without a backup. The backup name is fixed, so just one
        // earlier file is kept.
        if (!common::copyFileReplacing(presente, bkp).isEmpty()) return EsitoCopiaTrasf::Errore;
    }
    if (!common::copyFileReplacing(sorgente, presente).isEmpty()) return EsitoCopiaTrasf::Errore;
    return EsitoCopiaTrasf::Copiato;
}

EsitoTesto ImportaFileTesto(db::Database& db, const QString& cartella,
                            const QString& nomeFileTxt, int flag, ImportLog& log,
                            const EsecutoreTabella& esegui, const QDateTime& quando,
                            QString& messaggio) {
    // Relies on the four-character ending added by FWizImpTxt::Importa: Clienti.txt has 11
    // characters, and the first 7 give Clienti.
    const QString tabella = nomeFileTxt.left(nomeFileTxt.size() - 4);
    const QString percorso = QDir(cartella).filePath(nomeFileTxt);
    try {
        // Opened before anything is logged, so a file or schema refused at this point leaves no
        // heading in the log.
        sheet::TextTableReader lettore(cartella, nomeFileTxt);
        log.write(QString(50, QLatin1Char('=')));
        IntestazioneLog(log, QStringLiteral("Testo"), cartella + QDir::separator() + nomeFileTxt,
                        quando);
        QStringList colonne;
        for (const sheet::TextColumn& c : lettore.columns()) colonne << c.name;
        // The column names follow the reader's order, because each row's values are handed over as
        // a plain list without names.
        StagingTable appoggio(db, tabella, colonne, percorso);
        sheet::TextRow riga;
        while (lettore.nextRow(riga)) appoggio.aggiungi(riga.line, riga.values);
        // False means that importa ran to its end and reported failure, with its reason in
        // messaggio. An ordivo::Error raised anywhere in this block, staging included, becomes
        // FileRifiutato instead.
        if (appoggio.importa(flag, log, esegui, messaggio)) return EsitoTesto::Importato;
        return EsitoTesto::UnioneFallita;
    } catch (const ordivo::Error& e) {
        messaggio = kFallitaCorrotto + QStringLiteral("\r") + QString::fromUtf8(e.what());
        return EsitoTesto::FileRifiutato;
    }
}

}  // namespace ordivo::exchange
