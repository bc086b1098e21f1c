// Putting a new file in the place of a closed archive file, keeping the old one under a name
// the caller chooses, so that at every moment the archive's name holds a whole file.
#pragma once

#include <QString>

#include <functional>

namespace ordivo::archivecopy {

enum class ArchiveInUse { New, Old, Neither };

struct SwapOutcome {
    ArchiveInUse inUse = ArchiveInUse::Old;
    QString error;    // empty when the new file is in place
    QString message;  // what the user reads when it failed: what went wrong, which file is used
    bool swapped() const { return inUse == ArchiveInUse::New && error.isEmpty(); }
};

// The file operations the swap makes; tests replace one to make it fail.
struct SwapOps {
    // Moves from onto to, replacing to; false when it could not (another file system too).
    std::function<bool(const QString& from, const QString& to)> rename;
    // Copies from onto to whole or not at all; empty text when done, else what went wrong.
    std::function<QString(const QString& from, const QString& to)> copy;
};
SwapOps defaultSwapOps();

// On a closed archive: keeps it as backup (a hard link, or a whole copy where links are not
// possible), then puts newFile in its place by rename (on another file system by the replacing
// copy). A backup name already taken is refused before anything is touched. On any failure the
// archive's name holds whichever of the old and new file is whole (integrityProblems, the old
// one first), and the outcome says which.
SwapOutcome swapInArchive(const QString& archive, const QString& newFile,
                          const QString& backup, const SwapOps& ops = defaultSwapOps());

// The copy kept before an archive still in use is changed: a whole copy of the file (never a
// link, which the changes would reach too), or a server archive's dump. A backup name already
// taken is refused. Empty text when kept, else what went wrong.
QString keepArchiveCopy(const QString& archive, const QString& backup,
                        const SwapOps& ops = defaultSwapOps());

}  // namespace ordivo::archivecopy
