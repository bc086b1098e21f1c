// Cells travel by type with their value, an empty one as its type alone.
#include "platform/sheet/internal/XlsPipe.h"

#include "platform/sheet/A1Address.h"

#include <algorithm>

namespace ordivo::sheet::internal {

namespace {

// Bounds a frame read from the pipe is held to, so a garbled stream cannot ask for memory.
constexpr qint32 kMaxNames = 65536;
// Checked before the row's cells are allocated.
constexpr qint32 kMaxCellsInRow = kMaxColumns;

// The type goes first as one byte because readCell needs it to know what follows. The value types
// written here must match those read there, or every later field is read from the wrong place.
void writeCell(QDataStream& out, const Cell& cell)
{
    out << quint8(cell.type);
    switch (cell.type) {
    case CellType::Empty: break;
    case CellType::Number: out << cell.value.toDouble(); break;
    case CellType::Boolean: out << cell.value.toBool(); break;
    case CellType::Date: out << cell.value.toDateTime(); break;
    case CellType::Text:
    case CellType::Error: out << cell.value.toString(); break;
    }
}

// False only for a type byte that is no CellType. When the bytes run short it still returns true
// with a default value; readFrame finds that out from the stream's status.
bool readCell(QDataStream& in, Cell& cell)
{
    quint8 type = 0;
    in >> type;
    cell = {};
    switch (CellType(type)) {
    case CellType::Empty: return true;
    case CellType::Number: {
        double v = 0;
        in >> v;
        cell = {CellType::Number, v};
        return true;
    }
    case CellType::Boolean: {
        bool v = false;
        in >> v;
        cell = {CellType::Boolean, v};
        return true;
    }
    case CellType::Date: {
        QDateTime v;
        in >> v;
        cell = {CellType::Date, v};
        return true;
    }
    case CellType::Text:
    case CellType::Error: {
        QString v;
        in >> v;
        // Text and Error share this branch, so the type read is kept rather than fixed to Text.
        cell = {CellType(type), v};
        return true;
    }
    }
    return false;
}

bool corrupt(QDataStream& in)
{
    in.abortTransaction();  // leaves the stream marked ReadCorruptData
    return false;
}

}  // namespace

void writeNames(QDataStream& out, const QStringList& names)
{
    // The count is narrowed to the 32 bits readFrame expects; a plain size() would be written with
    // 64 on a 64-bit build.
    out << quint8(XlsFrame::Names) << qint32(names.size());
    for (const QString& name : names) out << name;
}

void writeRow(QDataStream& out, const SheetRow& row)
{
    out << quint8(XlsFrame::Row) << qint32(row.index) << qint32(row.cells.size());
    for (const Cell& cell : row.cells) writeCell(out, cell);
}

void writeEnd(QDataStream& out)
{
    out << quint8(XlsFrame::End);
}

void writeRefused(QDataStream& out, int number, const QString& text)
{
    out << quint8(XlsFrame::Refused) << qint32(number) << text;
}

// Reads one frame or nothing. False with the status Ok means the frame has not fully arrived, so
// call again when more bytes come; false with ReadCorruptData means the stream is garbled. The
// message can be used only after true, and only the fields of its kind, as the others keep what an
// earlier frame left.
bool readFrame(QDataStream& in, XlsMessage& message)
{
    in.startTransaction();
    quint8 kind = 0;
    in >> kind;
    message.kind = XlsFrame(kind);
    switch (message.kind) {
    case XlsFrame::Names: {
        qint32 count = 0;
        in >> count;
        if (count < 0 || count > kMaxNames) return corrupt(in);
        message.names.clear();
        for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            QString name;
            in >> name;
            message.names << name;
        }
        break;
    }
    case XlsFrame::Row: {
        qint32 index = 0, count = 0;
        in >> index >> count;
        // Judged only when both numbers were really read; a short read is no corruption.
        if (in.status() == QDataStream::Ok
            && (index < 0 || index >= kMaxRows || count < 0 || count > kMaxCellsInRow))
            return corrupt(in);
        message.row.index = index;
        message.row.cells.resize(size_t(std::max(count, 0)));
        // Once the bytes run out the remaining cells are passed over; the commit below then fails,
        // so their content is not used.
        for (Cell& cell : message.row.cells)
            if (in.status() == QDataStream::Ok && !readCell(in, cell)) return corrupt(in);
        break;
    }
    case XlsFrame::Refused: {
        qint32 number = 0;
        in >> number >> message.text;
        message.number = number;
        break;
    }
    case XlsFrame::End: break;
    default:
        // If even the kind byte has not arrived, the status is ReadPastEnd and the commit below
        // handles it as a wait.
        if (in.status() == QDataStream::Ok) return corrupt(in);
    }
    // On a short read the commit puts the stream back at the frame's start: if a row announces 3
    // cells and 2 are here, the next call reads it again from its kind byte. The status must be
    // reset, as QDataStream keeps the first error and later reads would fail.
    if (in.commitTransaction()) return true;
    if (in.status() == QDataStream::ReadPastEnd) in.resetStatus();  // the rest is on its way
    return false;
}

}  // namespace ordivo::sheet::internal
