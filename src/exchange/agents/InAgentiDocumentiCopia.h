// A received row written into a new row of the main archive, field by field by name, and the
// engine's refusal of one of its values named by table, row and field.
#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace ordivo::exchange {

// Which fields of a received table go into the main one: those both hold, but the ones left
// out (the key the main archive gives, fields the caller sets itself). A field the main table
// lacks is left out too: a package from an older installation still comes in.
class ReceivedFields {
public:
    ReceivedFields(db::Database& main, const QString& table, const db::Recordset& received,
                   const QStringList& leftOut);

    struct Copied {
        int index;     // in the received recordset
        QString name;
        bool text;     // Text or Memo in the main table
    };
    const std::vector<Copied>& fields() const { return m_fields; }

private:
    std::vector<Copied> m_fields;
};

// One new row of a main table being written from a received one: every failure of the engine
// comes out as the same error with the table, the received row and the field it was writing.
class ReceivedRowWriter {
public:
    // target is a recordset of the main table; row names the received row ("ID_KEY 7").
    ReceivedRowWriter(db::Recordset& target, const QString& table, const QString& row);

    // The fields as received; nullTextAsEmpty writes a Null text as the empty text.
    void copy(const ReceivedFields& fields, const db::Recordset& from, bool nullTextAsEmpty);
    void set(const QString& field, const QVariant& value);
    QVariant value(const QString& field) const;
    void store();

private:
    [[noreturn]] void refused(const std::exception& e, int number) const;

    db::Recordset& m_target;
    QString m_table;
    QString m_row;
    QString m_field;  // the one being written, for the message
};

// A received value as a main text field stores it: Null as the empty text.
QVariant textOrEmpty(const QVariant& v);

// A Null value or an empty text: what a match field of a received row cannot be looked up by.
bool isBlank(const QVariant& v);

}  // namespace ordivo::exchange
