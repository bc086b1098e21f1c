// The swap never leaves the archive's name empty: the old file is kept by a link or a copy
// first, and the new one arrives by an atomic rename, so a crash at any point leaves a file
// that opens.
#include "archivecopy/ArchiveSwap.h"

#include "archivecopy/ServerDump.h"

#include "common/CopyFileReplacing.h"

#include "platform/db/Database.h"
#include "platform/settings/ArchiveLocation.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include <unistd.h>

namespace ordivo::archivecopy {

namespace {

bool whole(const QString& path)
{
    try {
        return QFileInfo(path).isFile() && db::Database::integrityProblems(path).isEmpty();
    } catch (const ordivo::Error&) {
        return false;  // not even a database
    }
}

// The old archive under the backup name; empty text when kept.
QString keepBackup(const QString& archive, const QString& backup, const SwapOps& ops)
{
    if (::link(QFile::encodeName(archive).constData(), QFile::encodeName(backup).constData())
        == 0)
        return {};
    return ops.copy(archive, backup);
}

// newFile onto archive; empty text when in place.
QString putInPlace(const QString& newFile, const QString& archive, const SwapOps& ops)
{
    if (!QFileInfo(newFile).isFile())
        return QStringLiteral("file non trovato: ") + newFile;
    if (ops.rename(newFile, archive))
        return {};
    const QString error = ops.copy(newFile, archive);
    if (error.isEmpty())
        QFile::remove(newFile);
    return error;
}

QString backupTaken(const QString& backup)
{
    return QStringLiteral("il file ") + backup + QStringLiteral(" esiste già");
}

SwapOutcome failed(ArchiveInUse inUse, const QString& error, const QString& file)
{
    SwapOutcome outcome;
    outcome.inUse = inUse;
    outcome.error = error;
    switch (inUse) {
    case ArchiveInUse::Old:
        outcome.message = error + QStringLiteral("\rÈ in uso l'archivio precedente (") + file
                          + QStringLiteral(").");
        break;
    case ArchiveInUse::New:
        outcome.message = error + QStringLiteral("\rL'archivio precedente è danneggiato: è in "
                                                 "uso quello ricevuto (")
                          + file + QStringLiteral(").");
        break;
    case ArchiveInUse::Neither:
        outcome.message = error + QStringLiteral("\rNé l'archivio precedente (") + file
                          + QStringLiteral(") né quello ricevuto sono integri.");
        break;
    }
    return outcome;
}

// After a failed put: the archive's name gets a whole file, the old one first.
SwapOutcome fallBack(const QString& archive, const QString& newFile, const QString& backup,
                     const QString& error, const SwapOps& ops)
{
    if (whole(archive))
        return failed(ArchiveInUse::Old, error, backup);
    if (whole(backup) && ops.copy(backup, archive).isEmpty())
        return failed(ArchiveInUse::Old, error, backup);
    if (whole(newFile) && putInPlace(newFile, archive, ops).isEmpty())
        return failed(ArchiveInUse::New, error, newFile);
    return failed(ArchiveInUse::Neither, error, backup);
}

}  // namespace

SwapOps defaultSwapOps()
{
    SwapOps ops;
    ops.rename = [](const QString& from, const QString& to) {
        return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData())
               == 0;
    };
    ops.copy = [](const QString& from, const QString& to) {
        return common::copyFileReplacing(from, to);
    };
    return ops;
}

SwapOutcome swapInArchive(const QString& archive, const QString& newFile,
                          const QString& backup, const SwapOps& ops)
{
    if (QFileInfo::exists(backup))
        return failed(ArchiveInUse::Old, backupTaken(backup), archive);
    if (const QString error = keepBackup(archive, backup, ops); !error.isEmpty())
        return failed(ArchiveInUse::Old, error, archive);
    if (const QString error = putInPlace(newFile, archive, ops); !error.isEmpty())
        return fallBack(archive, newFile, backup, error, ops);
    SwapOutcome outcome;
    outcome.inUse = ArchiveInUse::New;
    return outcome;
}

QString keepArchiveCopy(const QString& archive, const QString& backup, const SwapOps& ops)
{
    if (QFileInfo::exists(backup))
        return backupTaken(backup);
    if (settings::isServerLocation(archive))
        return dumpServerArchive(archive, backup);
    return ops.copy(archive, backup);
}

}  // namespace ordivo::archivecopy
