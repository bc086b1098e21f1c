// Custom layouts and packages on disk.
#include "statistics/customprints/FStampePersLogic.h"

#include "common/LeggiParametroComando.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Strings.h"
#include "platform/zip/ZipReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace ordivo::statistics {

namespace {

// A name that stays inside the folder it is joined to.
bool parteSicura(const QString& parte)
{
    return !parte.isEmpty() && parte != u"." && parte != u".." && !parte.contains(u'/')
           && !parte.contains(u'\\');
}

// exists() looks through a link to its target and is false for a dangling one, so the link test is
// what makes a broken link still count as present.
bool esiste(const QString& percorso)
{
    const QFileInfo fi(percorso);
    return fi.exists() || fi.isSymLink();
}

// Removes everything below cartella without following a link.
bool svuota(const QString& cartella)
{
    bool ok = true;
    // Hidden and system entries are listed as well, because one left behind would make the rmdir
    // of this folder fail.
    const QFileInfoList voci = QDir(cartella).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& v : voci) {
        // Tested before isDir(), which follows links: a link to a folder would otherwise be
        // entered and the files of its target deleted.
        if (v.isSymLink()) {
            ok = QFile::remove(v.filePath()) && ok;
        } else if (v.isDir()) {
            // The recursion empties the subfolder before rmdir, which takes only an empty one.
            // Because ok stands last in the expression, an earlier failure does not stop the
            // remaining entries from being tried.
            ok = svuota(v.filePath()) && QDir().rmdir(v.filePath()) && ok;
        } else {
            // Windows refuses to delete a read-only file, so the owner's write bit is added to the
            // permissions already there.
            QFile::setPermissions(v.filePath(), QFile::permissions(v.filePath())
                                                    | QFileDevice::WriteOwner);
            ok = QFile::remove(v.filePath()) && ok;
        }
    }
    return ok;
}

// A stored entry name that would land outside the slot: absolute, with a drive, or climbing.
bool nomeFuori(const QString& nome)
{
    if (nome.startsWith(u'/') || (nome.size() >= 2 && nome[1] == u':'))
        return true;
    // Whole parts are compared, not the text: "a/../b" is refused, while "a..b/c" passes.
    for (const QString& parte : nome.split(u'/'))
        if (parte == u"..")
            return true;
    return false;
}

}  // namespace

QString CartellaBase()
{
    return settings::pathInFolder(settings::PathProgramma, {QStringLiteral("Stampe_Personalizzate")});
}

QString CartellaStampe(const QString& base, const std::optional<QString>& ditta)
{
    if (!ditta)
        return base;
    // A firm code that is blank after trimming gives an empty path, not the base, so a firm
    // without a usable code is not mistaken for the general layouts. " 01 " gives the sub-folder
    // "01".
    const QString codice = vb::Trim(*ditta);
    // A code that could climb out of the base gets no folder of its own.
    return parteSicura(codice) ? settings::pathInFolder(base, {codice}) : QString();
}

QString FileInCartella(const QString& cartella, const QString& file)
{
    return settings::fileInFolder(cartella, file);
}

bool StampaAttiva(const QString& cartellaStampe, const QString& file)
{
    // The empty path is how CartellaStampe reports an unusable code, so it is ruled out before a
    // file name is joined to it. A folder bearing the layout's name does not count as a layout.
    return !cartellaStampe.isEmpty() && QFileInfo(FileInCartella(cartellaStampe, file)).isFile();
}

QString CartellaSlot(const QString& base, int n)
{
    return settings::fileInFolder(base, QStringLiteral("__PERS_") + QString::number(n));
}

int PrimoSlotLibero(const QString& base)
{
    // Gaps are filled first: with slots 1 and 3 taken the result is 2. Whatever bears the slot's
    // name takes it, even a plain file or a dangling link. Slots count from 1, which leaves 0 free
    // to mean none.
    for (int n = 1; n <= kSlotPacchetti; ++n)
        if (!esiste(CartellaSlot(base, n)))
            return n;
    return 0;
}

std::optional<QString> DescrizionePacchetto(const QString& cartella)
{
    if (!QFileInfo(cartella).isDir())
        return std::nullopt;
    const QString descrizione =
        common::LeggiChiaveIni(FileInCartella(cartella, QStringLiteral("config.ini")),
                               QStringLiteral("PARAMETRI"), QStringLiteral("DESCRIZIONE"),
                               QString());
    // An empty description counts as a missing one. For a folder that exists, the empty result
    // makes ControllaCartella treat the slot as corrupt and offer to delete it, so a stricter test
    // here also widens what can be deleted.
    if (descrizione.isEmpty() || !QFileInfo(FileInCartella(cartella, QStringLiteral("ui.exe"))).isFile())
        return std::nullopt;
    return descrizione;
}

bool CancellaCartella(const QString& base, const QString& cartella)
{
    const QFileInfo fi(cartella);
    if (!esiste(cartella))
        return false;
    // Resolved by its parent, so a link named inside the base is judged where it stands.
    const QString radice = QFileInfo(base).canonicalFilePath();
    // canonicalFilePath() is empty for a path that does not exist. An empty radice has to stop
    // here, since the prefix tested below would shrink to "/", which every absolute Unix path
    // starts with.
    const QString genitore = QFileInfo(fi.absolutePath()).canonicalFilePath();
    if (radice.isEmpty() || genitore.isEmpty())
        return false;
    // The added slash keeps out a sibling whose name merely begins like the base, and the base
    // itself: for base /p/S and folder /p/S, dove is "/p/S", which does not start with "/p/S/". A
    // path ending in a slash has an empty file name and is refused by parteSicura.
    const QString dove = genitore + u'/' + fi.fileName();
    if (!dove.startsWith(radice + u'/') || !parteSicura(fi.fileName()))
        return false;
    if (fi.isSymLink())
        return QFile::remove(cartella);
    if (!fi.isDir())
        return false;
    // Emptied first, as rmdir removes only an empty folder. The result is kept apart so that both
    // steps must succeed for a true return.
    const bool svuotata = svuota(cartella);
    return QDir().rmdir(cartella) && svuotata;
}

std::optional<QString> ControllaCartella(const QString& base, const QString& cartella,
                                         bool noPrompt, ui::Prompter& prompter)
{
    // A slot that is missing, or is not a folder, is passed over without a question.
    if (!QFileInfo(cartella).isDir())
        return std::nullopt;
    if (const auto d = DescrizionePacchetto(cartella))
        return d;
    if (!noPrompt
        && prompter.msgBox(QStringLiteral("La cartella ") + cartella
                               + QStringLiteral(" risulta essere corrotta.\rSi desidera eliminarla ?"),
                           ui::vbInformation | ui::vbYesNo)
               != ui::vbYes)
        return std::nullopt;
    // noPrompt silences the question alone; a failed deletion is still reported. The result is
    // empty whether the folder was absent, kept or deleted, so a caller cannot tell these apart.
    if (!CancellaCartella(base, cartella))
        prompter.msgBox(QStringLiteral("Problemi durante l'eliminazione di ") + cartella,
                        ui::vbInformation);
    return std::nullopt;
}

QList<Pacchetto> ElencoPacchetti(const QString& base, ui::Prompter& prompter)
{
    QList<Pacchetto> elenco;
    // Runs through all the slots instead of stopping at the first gap, as a removed package leaves
    // its number free: with slots 1 and 3 in use the list has two entries. Listing can therefore
    // ask questions and delete folders.
    for (int n = 1; n <= kSlotPacchetti; ++n) {
        const QString slot = CartellaSlot(base, n);
        if (const auto d = ControllaCartella(base, slot, false, prompter))
            elenco.push_back({*d, slot});
    }
    return elenco;
}

std::optional<QString> EstraiPacchetto(const QString& archivio, const QString& cartella)
{
    zip::ZipReader zip;
    if (!zip.open(archivio))
        return zip.errorString();
    // Every entry is judged before anything is written.
    for (int i = 0; i < zip.count(); ++i)
        if (nomeFuori(zip.entryName(i)) || zip.isLink(i))
            return QStringLiteral("Voce non ammessa nel pacchetto: ") + zip.entryName(i);
    if (!QDir().mkpath(cartella))
        return QStringLiteral("Impossibile creare la cartella ") + cartella;
    for (int i = 0; i < zip.count(); ++i) {
        const QString dentro = QDir(cartella).filePath(zip.entryName(i));
        // An entry without a file part stands for a folder, created even when nothing is stored in
        // it.
        if (zip.fileName(i).isEmpty()) {
            QDir().mkpath(dentro);
            continue;
        }
        // The parent is created for each file, since an archive may list a file before its folder
        // or not list the folder at all.
        QDir().mkpath(QFileInfo(dentro).absolutePath());
        // Stops at the first failure and leaves what was already written; InstallaPacchetto clears
        // the slot afterwards.
        if (!zip.extract(i, dentro))
            return zip.errorString();
    }
    return std::nullopt;
}

Installazione InstallaPacchetto(const QString& base, const QString& archivio)
{
    // The outcome starts as Corrotto, so the two failing returns below need not set it.
    Installazione r;
    const int n = PrimoSlotLibero(base);
    if (n == 0) {
        r.esito = EsitoPacchetto::SlotEsauriti;
        return r;
    }
    const QString slot = QDir(base).filePath(QStringLiteral("__PERS_") + QString::number(n));
    if (const auto errore = EstraiPacchetto(archivio, slot)) {
        r.errore = *errore;
        // A half-extracted folder would keep the slot taken for PrimoSlotLibero. If the archive
        // was refused before the folder was made, CancellaCartella finds nothing and its false is
        // ignored.
        CancellaCartella(base, slot);
        return r;
    }
    const auto descrizione = DescrizionePacchetto(slot);
    // The archive was extracted but holds no valid package: errore stays empty here, unlike after
    // a failed extraction.
    if (!descrizione) {
        CancellaCartella(base, slot);
        return r;
    }
    r.esito = EsitoPacchetto::Installato;
    r.pacchetto = {*descrizione, slot};
    return r;
}

EsitoImportazione ImportaStampa(const QString& sorgente, const QString& cartellaStampe,
                                const StampaSostituibile& stampa, ui::Prompter& prompter,
                                QString& errore)
{
    errore.clear();
    if (cartellaStampe.isEmpty()) {
        errore = QStringLiteral("Codice ditta non valido per una cartella");
        return EsitoImportazione::Fallita;
    }
    const QString file = QString::fromLatin1(stampa.file);
    const QString destinazione = FileInCartella(cartellaStampe, file);
    // Case is ignored so that STAORD.RPT and staord.rpt in one folder count as the same file.
    // Checked before the question, so nobody is asked to overwrite a file with itself.
    if (QFileInfo(sorgente).absoluteFilePath().compare(QFileInfo(destinazione).absoluteFilePath(),
                                                       Qt::CaseInsensitive)
        == 0)
        return EsitoImportazione::Coincidenti;
    // Asked before anything is written, so answering No leaves the disk as it was.
    if (QFileInfo::exists(destinazione)
        && prompter.msgBox(QStringLiteral("Sovrascrivere la precedente impostazione della ")
                               + QString::fromUtf8(stampa.testo)
                               + QStringLiteral(" personalizzata ?"),
                           ui::vbInformation | ui::vbYesNo)
               != ui::vbYes)
        return EsitoImportazione::Annullata;
    // mkdir creates one level, so the base must already exist when a firm's sub-folder is made.
    // Its result is ignored: it is false for a folder already there, and a real failure shows up
    // in the copy below.
    QDir().mkdir(cartellaStampe);
    // Copied beside the old copy first, then renamed over it: a failed copy keeps the old one.
    const QString temporaneo = destinazione + QStringLiteral(".importazione");
    // QFile::copy does not overwrite, so a temporary file left by an interrupted import would make
    // the next copy fail.
    QFile::remove(temporaneo);
    QFile origine(sorgente);
    if (!origine.copy(temporaneo)) {
        errore = origine.errorString();
        QFile::remove(temporaneo);
        return EsitoImportazione::Fallita;
    }
    // The copy takes over the permissions of its source; a read-only source would otherwise leave
    // a read-only layout behind.
    QFile::setPermissions(temporaneo, QFile::permissions(temporaneo) | QFileDevice::WriteOwner);
    std::error_code ec;
    // Unlike QFile::rename, this replaces an existing destination. The overload with ec reports a
    // failure there instead of throwing.
    std::filesystem::rename(QFile::encodeName(temporaneo).constData(),
                            QFile::encodeName(destinazione).constData(), ec);
    if (ec) {
        errore = QString::fromStdString(ec.message());
        QFile::remove(temporaneo);
        return EsitoImportazione::Fallita;
    }
    return EsitoImportazione::Importata;
}

}  // namespace ordivo::statistics
