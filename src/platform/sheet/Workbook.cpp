// The workbook kind is told by the file's first bytes: a renamed file still reads. An xls is
// read in a process of its own, since its library can crash on a damaged file.
#include "platform/sheet/Workbook.h"

#include "platform/sheet/internal/Damage.h"
#include "platform/sheet/internal/XlsProcessReader.h"
#include "platform/sheet/internal/XlsxReader.h"
#include "platform/vb/Dates.h"

#include <QFile>
#include <QFileInfo>

#include <new>

namespace ordivo::sheet {

std::unique_ptr<WorkbookReader> WorkbookReader::open(const QString& path,
                                                     const WorkbookLimits& limits,
                                                     std::function<bool()> keepGoing)
{
    QFile file(path);
    if (!QFileInfo(path).isFile())
        internal::raiseMissing(path);
    if (!file.open(QIODevice::ReadOnly))
        internal::raiseDamaged(path, {}, file.errorString());
    const QByteArray head = file.read(8);
    file.close();
    if (head.startsWith("PK")) {
        try {
            return std::make_unique<internal::XlsxReader>(path, limits);
        } catch (const std::bad_alloc&) {
            internal::raiseDamaged(path, {}, QStringLiteral("memoria insufficiente"));
        }
    }
    if (head == QByteArray::fromHex("D0CF11E0A1B11AE1"))
        return std::make_unique<internal::XlsProcessReader>(path, limits, std::move(keepGoing));
    internal::raiseDamaged(path, {}, QStringLiteral("non è una cartella di lavoro"));
}

qint64 cellMemory(const Cell& cell)
{
    qint64 bytes = sizeof(Cell);
    if (cell.value.typeId() != QMetaType::QString)
        return bytes;
    // read in place: a copy would make every text look shared
    const auto* text = static_cast<const QString*>(cell.value.constData());
    if (text->isDetached())
        bytes += 32 + 2 * qint64(text->capacity());  // its block, with the allocator's share
    return bytes;
}

QDateTime dateFromSerial(double serial, bool system1904)
{
    double legacy = serial + 1462;  // 01/01/1904 in the legacy serial
    if (!system1904)
        legacy = serial >= 1 && serial < 61 ? serial + 1 : serial;  // before the phantom 29/02
    return vb::toDateTime(legacy);
}

}  // namespace ordivo::sheet
