// What the .xls reading program hands back to the program that started it: frames of sheet
// names, rows and the refusal, written with QDataStream.
#pragma once

#include "platform/sheet/Workbook.h"

#include <QDataStream>

namespace ordivo::sheet::internal {

enum class XlsFrame : quint8 { Names = 'N', Row = 'R', End = 'E', Refused = 'X' };

// The reading program's own name, installed beside the programs that start it.
inline constexpr const char* kXlsReaderProgram = "ordivo_leggixls";

void writeNames(QDataStream& out, const QStringList& names);
void writeRow(QDataStream& out, const SheetRow& row);
void writeEnd(QDataStream& out);
void writeRefused(QDataStream& out, int number, const QString& text);

struct XlsMessage {
    XlsFrame kind = XlsFrame::End;
    QStringList names;  // Names
    SheetRow row;       // Row
    int number = 0;     // Refused
    QString text;       // Refused
};

// One whole frame, or false when the stream holds only part of one (rolled back) or
// something that is no frame (status() then says ReadCorruptData).
bool readFrame(QDataStream& in, XlsMessage& message);

}  // namespace ordivo::sheet::internal
