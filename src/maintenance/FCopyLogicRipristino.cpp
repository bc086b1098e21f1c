// Restore from a zip backup: the database first, then each ticked group from the entries whose
// folder ends with the group's folder.
#include "maintenance/FCopyLogic.h"

#include "maintenance/FCopyLogicInternal.h"
#include "archivecopy/ServerDump.h"

#include "platform/settings/ArchiveLocation.h"

#include "platform/ui/Prompter.h"
#include "platform/zip/ZipReader.h"

#include <QDir>
#include <QTemporaryDir>

namespace ordivo::maintenance {

namespace {

using namespace internal;

bool nelGruppo(const zip::ZipReader& zip, int index, const GruppoDocumenti& gruppo)
{
    const QString marker = QLatin1Char('/') + QString::fromLatin1(gruppo.cartella).toUpper()
                           + QLatin1Char('/');
    return zip.folder(index).toUpper().endsWith(marker);
}

// Extracts the chosen entries into folder by their names; false when there were none or one
// failed.
bool estrai(zip::ZipReader& zip, const std::vector<int>& entries, const QString& folder,
            Existing existing)
{
    if (entries.empty() || !QDir().mkpath(folder))
        return false;
    bool ok = true;
    for (int index : entries)
        ok = zip.extract(index, QDir(folder).filePath(zip.fileName(index)),
                         existing == Existing::Replace)
             && ok;
    return ok;
}

// The program folder's own files: stored under a shorter folder than the models' entries.
std::vector<int> fileDellaCartellaProgramma(const zip::ZipReader& zip, int primoModello,
                                            const QString& nomeDatabase)
{
    std::vector<int> entries;
    const qsizetype length = zip.folder(primoModello).length();
    for (int i = 1; i < zip.count(); ++i)
        if (zip.folder(i).length() < length
            && zip.fileName(i).compare(nomeDatabase, Qt::CaseInsensitive) != 0)
            entries.push_back(i);
    return entries;
}

bool ripristinaGruppo(const CopyContext& ctx, zip::ZipReader& zip, const GruppoScelto& scelto,
                      const QString& PathDest, const QString& nomeDatabase)
{
    const GruppoDocumenti& gruppo = kGruppi.at(scelto.gruppo);
    std::vector<int> entries;
    for (int i = 1; i < zip.count(); ++i)
        if (nelGruppo(zip, i, gruppo))
            entries.push_back(i);
    const QString home = casaDelGruppo(ctx, gruppo, PathDest);
    const bool ok = estrai(zip, entries, cartellaGruppo(home, gruppo), scelto.esistenti);
    if (scelto.gruppo == kGruppoModelli && !entries.empty()) {
        // Their outcome does not count: the group's is that of its own folder.
        estrai(zip, fileDellaCartellaProgramma(zip, entries.front(), nomeDatabase),
               ctx.cartellaProgramma, scelto.esistenti);
    }
    return ok;
}

bool isDump(const zip::ZipReader& zip, int index)
{
    return zip.fileName(index).endsWith(QStringLiteral(".dump"), Qt::CaseInsensitive);
}

// The archive's entry put in place: a file extracted over the database, a dump restored into
// the server. Empty text when done, else what the user reads.
QString ripristinaDatabase(zip::ZipReader& zip, const QString& PathDest,
                           const QString& nomeDatabase, const CopyContext& ctx)
{
    const QString failed = QStringLiteral("Problemi durante il ripristino dei dati");
    if (zip.count() == 0)
        return failed;
    const bool server = settings::isServerLocation(nomeDatabase);
    // Never a dump over a database file, nor a database file into a server.
    if (server != isDump(zip, 0))
        return server ? QStringLiteral("La copia non contiene un archivio per il server: "
                                       "impossibile ripristinarla.")
                      : QStringLiteral("La copia contiene un archivio del server: "
                                       "impossibile ripristinarla in un archivio locale.");
    // An old program's copy holds its Jet archive: it goes beside the current one, which makes
    // way so that the next open imports it.
    if (!server && CopiaArchivioJet(zip.fileName(0))) {
        const QString nome = NomeRipristino(PathDest, zip.fileName(0), nomeDatabase);
        if (!zip.extract(0, QDir(PathDest).filePath(nome), true))
            return failed;
        return ScartaArchivioCorrente(PathDest);
    }
    if (!server)
        return zip.extract(0, QDir(PathDest).filePath(nomeDatabase), true) ? QString() : failed;
    QTemporaryDir scratch;
    const QString dump = scratch.filePath(QLatin1String(archivecopy::kServerDumpName));
    if (!scratch.isValid() || !zip.extract(0, dump, true))
        return failed;
    using archivecopy::restoreServerArchive;
    const QString error = restoreServerArchive(dump, nomeDatabase, [&ctx](int percent) {
        notifica(ctx, percent / 2);
    });
    return error.isEmpty() ? QString() : archivecopy::serverCopyError(error);
}

}  // namespace

bool GestisciRipristino(const CopyContext& ctx, const QString& Source, const QString& PathDest,
                        const QString& nomeDatabase, ui::Prompter& prompter)
{
    stato(ctx, QStringLiteral("Ripristino archivi in corso"));
    notifica(ctx, 0);
    zip::ZipReader zip;
    if (!zip.open(Source)) {
        prompter.msgBox(QStringLiteral("File copie non trovato nel percorso indicato."));
        return false;
    }
    if (const QString error = ripristinaDatabase(zip, PathDest, nomeDatabase, ctx);
        !error.isEmpty()) {
        prompter.msgBox(error, ui::vbInformation);
        return false;
    }
    const int rows = int(ctx.gruppi.size());
    for (int row = 0; row < rows; ++row) {
        const GruppoScelto& scelto = ctx.gruppi[size_t(row)];
        notifica(ctx, 100 * (row + 1) / (rows + 1));
        if (ripristinaGruppo(ctx, zip, scelto, PathDest, nomeDatabase))
            continue;
        const int answer = prompter.msgBox(
            QStringLiteral("Problemi durante il ripristino di ")
                + QLatin1String(kGruppi.at(scelto.gruppo).descrizione)
                + QStringLiteral(": il file compresso potrebbe non contenere i dati richiesti.\r"
                                 "Proseguire ?"),
            ui::vbYesNo | ui::vbInformation);
        if (answer != ui::vbYes)
            return false;
    }
    notifica(ctx, 100);
    return true;
}

}  // namespace ordivo::maintenance
