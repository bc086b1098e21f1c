// Copies through QSaveFile: the target's name points at the new content only once it is whole.
#include "common/CopyFileReplacing.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace ordivo::common {

namespace {

enum class KernelCopy { Done, Failed, NotHere };

// The kernel copies between the two files itself: an archive of a gigabyte and more is not
// passed through this process twice. NotHere when the files' system cannot, before anything
// was written, and for anything but a plain file with content: a file that tells no size
// (as the system's own do) would come out empty.
KernelCopy copyInKernel(QFile& in, QFileDevice& out)
{
    const int from = in.handle();
    const int to = out.handle();
    struct stat source {};
    if (from < 0 || to < 0 || ::fstat(from, &source) != 0 || !S_ISREG(source.st_mode)
        || source.st_size == 0)
        return KernelCopy::NotHere;
    bool any = false;
    for (;;) {
        const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
        if (n == 0)
            return KernelCopy::Done;
        if (n > 0) {
            any = true;
            continue;
        }
        if (errno == EINTR)
            continue;
        const bool unsupported = errno == ENOSYS || errno == EXDEV || errno == EINVAL
                                 || errno == EOPNOTSUPP;
        return unsupported && !any ? KernelCopy::NotHere : KernelCopy::Failed;
    }
}

// Read to the end of what the file gives, not to the size it tells.
bool copyThroughBuffer(QFile& in, QFileDevice& out)
{
    for (;;) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty())
            return in.error() == QFileDevice::NoError;
        if (out.write(chunk) != chunk.size())
            return false;
    }
}

}  // namespace

QString copyFileReplacing(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return source + QStringLiteral(": ") + in.errorString();
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return target + QStringLiteral(": ") + out.errorString();
    KernelCopy copied = copyInKernel(in, out);
    if (copied == KernelCopy::NotHere)
        copied = copyThroughBuffer(in, out) ? KernelCopy::Done : KernelCopy::Failed;
    if (copied == KernelCopy::Failed) {
        out.cancelWriting();
        return target + QStringLiteral(": errore di scrittura");
    }
    if (!out.commit())
        return target + QStringLiteral(": ") + out.errorString();
    return {};
}

}  // namespace ordivo::common
