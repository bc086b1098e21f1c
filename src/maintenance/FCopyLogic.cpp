// The plain and the compressed backup copy, and the checks both make before writing.
#include "maintenance/FCopyLogic.h"

#include "maintenance/FCopyLogicInternal.h"
#include "archivecopy/ServerDump.h"

#include "schema/ArchivePaths.h"

#include "platform/db/Database.h"
#include "platform/settings/ArchiveLocation.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/zip/ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <limits>

namespace ordivo::maintenance {

namespace internal {

// The callbacks in CopyContext are optional, and calling an empty std::function throws, so each
// report tests its own first. The copy and restore routines can then report progress without
// knowing whether a window is listening.
void notifica(const CopyContext& ctx, int percent)
{
    if (ctx.avanzamento)
        ctx.avanzamento(percent);
}

void stato(const CopyContext& ctx, const QString& text)
{
    if (ctx.stato)
        ctx.stato(text);
}

// cartellaDati is whichever end of the operation holds the live data: the source folder in a
// backup, the destination in a restore. The flag in kGruppi decides, so "Documenti_Collegati" is
// looked for there and "Modelli" in the program folder.
QString casaDelGruppo(const CopyContext& ctx, const GruppoDocumenti& gruppo,
                      const QString& cartellaDati)
{
    return gruppo.inCartellaDati ? cartellaDati : ctx.cartellaProgramma;
}

QString cartellaGruppo(const QString& home, const GruppoDocumenti& gruppo)
{
    return settings::fileInFolder(home, QLatin1String(gruppo.cartella));
}

}  // namespace internal

namespace {

using namespace internal;

const QString kDestinazioneNonValida = QStringLiteral("Path di destinazione non valido.");

// Steps shared by both copies before anything is written: destination and file name given, the
// destination folder made on the user's word.
bool controllaDestinazione(const QString& PathDest, const QString& NmFiles,
                           ui::Prompter& prompter)
{
    if (PathDest.isEmpty()) {
        prompter.msgBox(kDestinazioneNonValida, ui::vbInformation);
        return false;
    }
    if (NmFiles.isEmpty()) {
        prompter.msgBox(QStringLiteral("Lista file non specificata."), ui::vbInformation);
        return false;
    }
    // A path that names a file rather than a folder also gets past this test; mkpath then fails on
    // it and the user reads that the destination is not valid.
    if (QFileInfo(PathDest).isDir())
        return true;
    const int answer = prompter.msgBox(QStringLiteral("La cartella [") + PathDest
                                           + QStringLiteral("] non esiste e verrà creata.\r"
                                                            "Proseguire ?"),
                                       ui::vbYesNo | ui::vbInformation);
    // Any answer but Yes ends the copy while nothing has been created yet.
    if (answer != ui::vbYes)
        return false;
    if (!QDir().mkpath(PathDest)) {
        prompter.msgBox(kDestinazioneNonValida, ui::vbInformation);
        return false;
    }
    return true;
}

// The question before an existing copy is replaced: false on Cancel.
bool confermaSostituzione(const QString& path, ui::Prompter& prompter)
{
    if (!QFileInfo::exists(path))
        return true;
    return prompter.msgBox(QStringLiteral("Il file ") + path
                               + QStringLiteral(" già esiste.\rSi desidera eliminarlo ?"),
                           ui::vbYesNoCancel | ui::vbInformation)
        != ui::vbCancel;
}

// Where a plain copy goes: a server named as the destination takes the restore, and a server
// archive's copy is its dump.
QString destinazioneCopia(const QString& PathDest, const QString& NmFiles, const QString& nomeDest)
{
    // Tested first because a server location is not a file name and must not be joined to
    // PathDest.
    if (settings::isServerLocation(nomeDest))
        return nomeDest;
    // A restore arrives here with the name NomeRipristino has already matched to the folder's own
    // spelling, so it is joined as given.
    if (!nomeDest.isEmpty())
        return QDir(PathDest).filePath(nomeDest);
    const bool server = settings::isServerLocation(NmFiles);
    // A backup has no destination name of its own. Searching the folder finds an earlier copy
    // written in another case, so that one is replaced instead of a second one appearing beside
    // it.
    return settings::newestInFolder(
        PathDest, server ? QLatin1String(archivecopy::kServerDumpName) : NmFiles);
}

// The direction comes from ctx.modalita alone, so the mode must agree with the paths passed. The
// first group that fails ends the loop and its error text is returned; groups copied before it
// stay in place.
QString copiaGruppi(const CopyContext& ctx, const QString& PathSrg, const QString& PathDest)
{
    for (const GruppoScelto& scelto : ctx.gruppi) {
        const GruppoDocumenti& gruppo = kGruppi.at(scelto.gruppo);
        QString error;
        if (ctx.modalita == Modalita::Copia) {
            const QString from = cartellaGruppo(casaDelGruppo(ctx, gruppo, PathSrg), gruppo);
            // The copy takes the folder's name as written on disk. Replace is fixed here because
            // the row's choice about existing files applies to restores.
            error = copyTree(from, QDir(PathDest).filePath(QFileInfo(from).fileName()),
                             Existing::Replace);
        } else {
            const QString home = casaDelGruppo(ctx, gruppo, PathDest);
            const QString into = cartellaGruppo(home, gruppo);
            // In a backup the groups lie side by side under PathSrg whatever their home is; only
            // the destination depends on the home.
            error = copyTree(cartellaGruppo(PathSrg, gruppo), into, scelto.esistenti);
        }
        if (!error.isEmpty())
            return error;
    }
    return {};
}

void aggiungiFileGruppo(zip::ZipWriter& writer, const CopyContext& ctx, const GruppoDocumenti& g,
                        const QString& PathSrg)
{
    // Entries under the group's folder name: a restore finds the group by it.
    const QString folder = cartellaGruppo(casaDelGruppo(ctx, g, PathSrg), g);
    // The trailing "/" makes the entry a path inside the zip: "lettera.doc" of the models is
    // stored as "Modelli/lettera.doc".
    const QString entryFolder = QFileInfo(folder).fileName() + QLatin1Char('/');
    for (const QString& name : FileDirectory(folder))
        writer.addFile(QDir(folder).filePath(name), entryFolder + name);
    // The group is recognised by its address, so g must refer to the element of kGruppi itself; a
    // copy of it would never match. On restore the loose files are told from the models by their
    // shorter entry folder.
    if (&g != &kGruppi[kGruppoModelli])
        return;
    // The templates kept loose in the program folder travel with the models.
    for (const char* pattern : {"*.doc", "*.txt", "*.rtf", "*.xls", "*.pdf"})
        for (const QString& name : FileDirectory(ctx.cartellaProgramma, QLatin1String(pattern)))
            writer.addFile(QDir(ctx.cartellaProgramma).filePath(name));
}

}  // namespace

// Reads the number that stands before the first blank, so a unit written after it is ignored. Text
// that is empty or starts with a blank gives nothing.
std::optional<int> ValidaDimensione(const QString& testoLista)
{
    const qsizetype blank = testoLista.indexOf(QLatin1Char(' '));
    const QString numero = blank < 0 ? testoLista : testoLista.left(blank + 1);
    if (numero.isEmpty() || numero.front() == QLatin1Char(' '))
        return std::nullopt;
    const std::optional<double> value = vb::parseNumber(numero);
    if (!value)
        return std::nullopt;
    const double rounded = vb::Round(*value, 0);
    // Written as a negated comparison so that NaN is refused too. The test follows the rounding:
    // 0.4 becomes 0 and is refused. The upper bound keeps the conversion to int defined.
    if (!(rounded > 0) || rounded > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(rounded);
}

// The spelling comes from the disk, not from NmFile, and the cut is at the first dot:
// "ordivo.old.db" gives "ordivo.zip".
QString RicavaNomeFileZip(const QString& NmFile)
{
    const QFileInfo info(NmFile);
    const QString found =
        settings::fileInFolder(info.absolutePath(), info.fileName());
    if (!QFileInfo(found).isFile())
        return {};
    const QString name = QFileInfo(found).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return (dot < 0 ? name : name.left(dot)) + QStringLiteral(".zip");
}

QStringList FileDirectory(const QString& folder, const QString& pattern)
{
    // An empty path would make QDir list the current directory, and unrelated files would end up
    // in the copy.
    if (folder.isEmpty())
        return {};
    QDir dir(folder);
    dir.setNameFilters({pattern});
    dir.setFilter(QDir::Files | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::Name);
    return dir.entryList();
}

QString normalizzaCartella(const QString& typed)
{
    return QString(typed).replace(QLatin1Char('\\'), QLatin1Char('/')).trimmed();
}

// The server flag matters for plain copies only, since the compressed one has the same name in
// both cases.
QString CercaCopia(const QString& folder, bool compressa, bool server)
{
    const QString path = normalizzaCartella(folder);
    if (path.isEmpty())
        return {};
    const QString plain =
        server ? QLatin1String(archivecopy::kServerDumpName) : QStringLiteral("ordivo.db");
    QString found =
        settings::newestInFolder(path, compressa ? QStringLiteral("Ordivo.zip") : plain);
    // A server archive never comes from an old file.
    if (!compressa && !server && !QFileInfo(found).isFile())
        found = settings::newestInFolder(path, QStringLiteral("Ordivo.mdb"));
    // The search can return a path with no file behind it, hence this last test before the name is
    // handed out.
    return QFileInfo(found).isFile() ? QFileInfo(found).fileName() : QString();
}

bool CopiaArchivioJet(const QString& nome)
{
    return nome.endsWith(QStringLiteral(".mdb"), Qt::CaseInsensitive);
}

// Only the extension of nome counts. With "ORDIVO.MDB" already in the data folder, a restored
// "Ordivo.mdb" gets the name "ORDIVO.MDB" and so replaces that file.
QString NomeRipristino(const QString& cartellaDati, const QString& nome, const QString& fileDest)
{
    if (settings::isServerLocation(fileDest))
        return fileDest;
    const QString name = CopiaArchivioJet(nome) ? QStringLiteral("Ordivo.mdb") : fileDest;
    const QFileInfo existing(settings::fileInFolder(cartellaDati, name));
    return existing.isFile() ? existing.fileName() : name;
}

QString ScartaArchivioCorrente(const QString& cartellaDati)
{
    QFile current(settings::fileInFolder(cartellaDati, QLatin1String(schema::kMainArchiveName)));
    // A missing archive counts as done; removal is tried only when the file exists, and
    // errorString then describes that attempt.
    if (!current.exists() || current.remove())
        return {};
    return QStringLiteral("Impossibile eliminare l'archivio ") + current.fileName()
           + QStringLiteral(": ") + current.errorString();
}

bool ArchivioLibero(const QString& archivePath, ui::Prompter& prompter)
{
    if (!db::Database::isInUse(archivePath))
        return true;
    prompter.msgBox(QStringLiteral("Attenzione !!!\rImpossibile chiudere gli archivi !\r"
                                   "Assicurarsi che non siano utilizzati da altri utenti e "
                                   "riprovare."),
                    ui::vbInformation);
    return false;
}

// Checks and questions come first, then the database, then the groups. Groups are not touched when
// the database fails, but a group that fails leaves the new database copy in place.
bool Copia(const CopyContext& ctx, const QString& PathSrg, const QString& PathDest,
           const QString& NmFiles, ui::Prompter& prompter, const QString& nomeDest)
{
    if (!controllaDestinazione(PathDest, NmFiles, prompter))
        return false;
    const QString source = schema::archiveIn(PathSrg, NmFiles);
    const QString copy = destinazioneCopia(PathDest, NmFiles, nomeDest);
    const bool server = settings::isServerLocation(source) || settings::isServerLocation(copy);
    // Only a file can be tested this way; a bad server location shows up later, as an error of the
    // copy itself.
    if (!settings::isServerLocation(source) && !QFileInfo(source).isFile()) {
        prompter.msgBox(QStringLiteral("File non valido."), ui::vbInformation);
        return false;
    }
    if (!confermaSostituzione(copy, prompter))
        return false;
    notifica(ctx, 0);
    stato(ctx, QStringLiteral("Copia in corso ..."));
    // Kept apart from error so that the message below can tell a failed database copy from a
    // failed group.
    const QString archiveError = archivecopy::copyArchive(source, copy, ctx.avanzamento);
    QString error = archiveError;
    if (error.isEmpty())
        error = copiaGruppi(ctx, PathSrg, PathDest);
    if (!error.isEmpty()) {
        // A server copy whose database went through but whose group failed gets the general
        // message, because the server tools were not at fault.
        const bool toolFailed = server && !archiveError.isEmpty();
        prompter.msgBox(toolFailed ? archivecopy::serverCopyError(archiveError)
                                   : QStringLiteral("Errore durante la copia"),
                        ui::vbCritical);
        return false;
    }
    notifica(ctx, 100);
    return true;
}

// ctx.modalita must be Ripristino, or Copia would move the groups in the backup direction. The
// current archive is discarded only after Copia has succeeded, so a failed copy does not remove
// it.
bool RipristinaCopia(const CopyContext& ctx, const QString& origine, const QString& cartellaDati,
                     const QString& nome, const QString& fileDest, ui::Prompter& prompter)
{
    if (!Copia(ctx, origine, cartellaDati, nome, prompter,
               NomeRipristino(cartellaDati, nome, fileDest)))
        return false;
    if (!CopiaArchivioJet(nome))
        return true;
    const QString error = ScartaArchivioCorrente(cartellaDati);
    if (!error.isEmpty())
        prompter.msgBox(error, ui::vbCritical);
    return error.isEmpty();
}

bool Comprimi(const CopyContext& ctx, const QString& PathSrg, const QString& PathDest,
              const QString& NmFiles, bool MultiVol, int DimSpan, ui::Prompter& prompter)
{
    if (!controllaDestinazione(PathDest, NmFiles, prompter))
        return false;
    const bool server = settings::isServerLocation(NmFiles);
    const QString database = schema::archiveIn(PathSrg, NmFiles);
    // A server archive has no file on disk to take a name from, so its zip has a fixed one, which
    // is also the name CercaCopia looks for.
    const QString nome =
        server ? QStringLiteral("Ordivo.zip") : RicavaNomeFileZip(database);
    if (nome.isEmpty()) {
        prompter.msgBox(QStringLiteral("File da comprimere non valido."), ui::vbInformation);
        return false;
    }
    // The earlier archive of any case is the one asked about and replaced, only once the new
    // one is whole.
    const QString archive = settings::newestInFolder(PathDest, nome);
    if (!confermaSostituzione(archive, prompter))
        return false;
    notifica(ctx, 0);
    stato(ctx, QStringLiteral("Copia in corso ..."));
    zip::ZipWriter writer(archive);
    // Declared outside the branch because its destructor deletes the dump, while the zip is
    // written only at the end of the function.
    QTemporaryDir scratch;  // the server's dump until it is in the zip
    if (server) {
        const QString dump = scratch.filePath(QLatin1String(archivecopy::kServerDumpName));
        // The dump takes the first half of the bar, the zip the second.
        const auto half = [&ctx](int percent) { notifica(ctx, percent / 2); };
        const QString error = scratch.isValid()
            ? archivecopy::dumpServerArchive(database, dump, half)
            : QStringLiteral("impossibile creare una cartella temporanea");
        if (!error.isEmpty()) {
            prompter.msgBox(archivecopy::serverCopyError(error), ui::vbCritical);
            return false;
        }
        // The ".dump" extension of the entry is what lets a restore tell a server copy from a
        // database file.
        writer.addFile(dump, QLatin1String(archivecopy::kServerDumpName));
    } else {
        writer.addFile(database);
    }
    // The groups must follow the database: a restore takes entry 0 as the database and looks for
    // group files from entry 1 on.
    for (const GruppoScelto& scelto : ctx.gruppi)
        aggiungiFileGruppo(writer, ctx, kGruppi.at(scelto.gruppo), PathSrg);
    // Widened before multiplying, as 2097152 KB times 1024 no longer fits a 32-bit int. Without
    // MultiVol the span is 0 and DimSpan is ignored.
    const qint64 span = MultiVol ? qint64(DimSpan) * 1024 : 0;
    // For a server, 80 percent of the zip shows as 50 + 40 = 90, carrying on from the dump's half;
    // a local copy shows 80.
    const auto zipProgress = [&ctx, server](int percent) {
        notifica(ctx, server ? 50 + percent / 2 : percent);
    };
    if (!writer.write(span, zipProgress).isEmpty()) {
        prompter.msgBox(QStringLiteral("Errore durante la compressione"), ui::vbCritical);
        return false;
    }
    return true;
}

}  // namespace ordivo::maintenance
