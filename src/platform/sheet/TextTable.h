// A text table (delimited or fixed-width) described by the schema.ini beside it, read row by
// row as the text driver reads it.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace ordivo::sheet {

// A column as its ColN line gives it; columns the schema does not list carry the header's
// name (or F1, F2, ...) and no type, so the caller types them.
struct TextColumn {
    QString name;
    QString type;  // as written ("Long", "Text", ...); empty: untyped
    int width = 0;
};

// values by column: null for an empty field; QString for untyped and text columns; qlonglong,
// double, bool or QDateTime (UTC spec holding the wall-clock fields) by the column's type.
struct TextRow {
    int line = 0;  // the file line the row begins on, from 1
    std::vector<QVariant> values;
};

// Failures raise ordivo::Error (err::DamagedFile of Workbook.h, err::FileNotFound) naming the
// file and the line.
class TextTableReader {
public:
    static constexpr int kMaxColumns = 255;
    static constexpr qsizetype kMaxRecordChars = qsizetype(8) << 20;

    // The data file and schema.ini are found in folder without regard to case, and so is the
    // data file's section; without either the driver's defaults apply (CSV, a header line,
    // ANSI).
    TextTableReader(const QString& folder, const QString& fileName);
    ~TextTableReader();
    TextTableReader(const TextTableReader&) = delete;
    TextTableReader& operator=(const TextTableReader&) = delete;

    const std::vector<TextColumn>& columns() const;
    bool nextRow(TextRow& row);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace ordivo::sheet
