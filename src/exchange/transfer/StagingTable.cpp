// The staged file is a transfer file like any other, so the merge sees one kind of source; it
// lives in a temporary folder of its own and goes with it.
#include "exchange/transfer/StagingTable.h"

#include "exchange/transfer/FImpTabellaLogic.h"

#include "common/ValoreCampo.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/sheet/Workbook.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <cmath>

namespace ordivo::exchange {

namespace {

// The field as the staged column holds it: no rule of the archive's, and texts of any length,
// so the merge cuts them as it cuts every source's.
db::Field comeAppoggio(db::Field f, const QString& nome) {
    f.name = nome;
    if (f.type == db::FieldType::Text) f.type = db::FieldType::Memo;
    f.size = 0;
    f.required = false;
    f.allowZeroLength = true;
    // Without the default and the counter, a value missing in the file stays null and a number
    // present is kept, instead of the staged table filling in its own.
    f.defaultValue.clear();
    f.autoIncrement = false;
    f.ordinal = -1;
    f.properties.clear();
    return f;
}

bool testo(db::FieldType t) { return t == db::FieldType::Text || t == db::FieldType::Memo; }

// A value the file typed itself, in the field's type; text goes through the database's reading.
QVariant convertito(const db::Field& f, const QVariant& v) {
    if (v.isNull()) return v;
    // Text is dealt with first, so the branches below see only values that arrived already typed.
    if (v.typeId() == QMetaType::QString) return common::valoreDaTesto(f, v.toString());
    if (testo(f.type)) return vb::CStr(vb::Variant::fromQVariant(v));
    // Booleans are staged as -1 and 0: a true or a 2.5 becomes -1, a 0 stays 0. A date has no
    // truth value and is refused.
    if (f.type == db::FieldType::Boolean) {
        if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
        if (v.typeId() == QMetaType::QDateTime)
            throw db::Error(db::err::ConversionError, QStringLiteral("Errore di conversione"));
        return v.toDouble() != 0 ? -1 : 0;
    }
    // Dates and numbers never turn into each other: a number for a date field is refused here, a
    // date for a numeric field just below.
    if (f.type == db::FieldType::Date && v.typeId() != QMetaType::QDateTime)
        throw db::Error(db::err::ConversionError, QStringLiteral("Errore di conversione"));
    if (f.type != db::FieldType::Date && v.typeId() == QMetaType::QDateTime)
        throw db::Error(db::err::ConversionError, QStringLiteral("Errore di conversione"));
    return v;
}

// Whole-number fields refuse what they cannot hold here, where the file's row is known.
void controllaIntervallo(const db::Field& f, const QVariant& v) {
    double min = 0, max = 0;
    switch (f.type) {
    case db::FieldType::Byte: max = 255; break;
    case db::FieldType::Integer: min = -32768; max = 32767; break;
    case db::FieldType::Long: min = -2147483648.0; max = 2147483647.0; break;
    // Other types have no whole-number range and pass unchecked.
    default: return;
    }
    // The half unit of slack lets through fractions that still round into the range: for a Byte
    // 255.4 passes and 256 is refused. Infinity and NaN are refused too.
    const double d = v.toDouble();
    if (!std::isfinite(d) || d < min - 0.5 || d > max + 0.5)
        throw db::Error(db::err::NumericOverflow, QStringLiteral("Overflow del campo numerico."));
}

}  // namespace

// Members are destroyed in reverse order, so the transaction goes before its database and the
// database before the folder holding its file; keep tx, appoggio and cartella in this order. The
// archive is held by reference and must outlive the staging table.
struct StagingTable::State {
    db::Database& archivio;
    QString tabella;
    QString file;
    QStringList colonne;        // the file's names, by column
    std::vector<int> campo;     // by column: the staged field, -1 when left out
    std::vector<db::Field> campi;
    QString insert;
    QTemporaryDir cartella;
    db::Database appoggio;
    std::unique_ptr<db::Transaction> tx;
};

// Matches the file's columns to the destination's fields and prepares the INSERT that salva() runs
// for each row. With columns CODICE, EXTRA, NOME and a table lacking EXTRA, campo becomes 0, -1, 1
// and the INSERT has two placeholders.
StagingTable::StagingTable(db::Database& archivio, const QString& tabella,
                           const QStringList& colonne, const QString& file)
    : m_s(new State{archivio, tabella, file, colonne, {}, {}, {}, {}, {}, {}}) {
    State& s = *m_s;
    if (!s.cartella.isValid())
        throw db::Error(75, QStringLiteral("Impossibile creare una cartella temporanea: ") +
                                s.cartella.errorString());
    const db::TableDef destinazione = archivio.tableShape(tabella);  // 3265 when missing
    db::TableDef def;
    def.name = destinazione.name;
    s.tabella = destinazione.name;  // the catalogue's spelling, never the caller's text
    QStringList nomi, segni;
    for (int c = 0; c < colonne.size(); ++c) {
        const db::Field* f = destinazione.field(colonne[c].trimmed());
        if (!f) {
            s.campo.push_back(-1);
            continue;
        }
        // Tested by the field's own name, so two headings that lead to the same field are caught
        // even when they are spelled differently, as with an added blank.
        if (def.field(f->name))
            throw db::Error(db::err::InvalidOperation,
                            file + QStringLiteral(": la colonna ") + colonne[c] +
                                QStringLiteral(" compare due volte"));
        // The index is taken before the push, so it is the position the field is about to get in
        // def.fields, and therefore in campi and in the placeholders.
        s.campo.push_back(int(def.fields.size()));
        def.fields.push_back(comeAppoggio(*f, f->name));
        nomi << "[" + f->name + "]";
        segni << QStringLiteral("?");
    }
    s.campi = def.fields;
    s.appoggio = db::Database::create(s.cartella.filePath(QStringLiteral("appoggio.ovy")));
    // With no matching column there is no table to create. The empty insert then marks this state
    // for salva() and importa().
    if (!def.fields.empty()) {
        s.appoggio.createTable(def);
        s.insert = "INSERT INTO [" + def.name + "] (" + nomi.join(',') + ") VALUES (" +
                   segni.join(',') + ")";
    }
    // One transaction spans all the rows; importa() commits it before reading them back.
    s.tx = std::make_unique<db::Transaction>(s.appoggio);
}

// The transaction is released before its database is closed, and the file is closed before the
// temporary folder is deleted along with State.
StagingTable::~StagingTable() {
    m_s->tx.reset();
    m_s->appoggio.close();
}

// A colonna of -1 means the column is unknown and leaves it out of the message; otherwise it is
// the zero-based index of the file's column, shown by its heading.
void StagingTable::rifiuta(int riga, int colonna, const QString& perche) const {
    QString dove = m_s->file + QStringLiteral(", riga ") + QString::number(riga);
    if (colonna >= 0) dove += QStringLiteral(", colonna ") + m_s->colonne.value(colonna);
    throw db::Error(db::err::ConversionError, dove + QStringLiteral(": ") + perche);
}

// The row is built in the order of the staged fields, not of the file. A short row leaves its
// missing fields null, and values beyond the known columns are ignored.
void StagingTable::aggiungi(int riga, const std::vector<QVariant>& valori) {
    std::vector<QVariant> staged(m_s->campi.size());
    for (size_t c = 0; c < valori.size() && c < m_s->campo.size(); ++c) {
        const int i = m_s->campo[c];
        if (i < 0) continue;
        const db::Field& campo = m_s->campi[size_t(i)];
        QVariant& v = staged[size_t(i)];
        try {
            v = convertito(campo, valori[c]);
            if (!v.isNull()) controllaIntervallo(campo, v);
        } catch (const ordivo::Error&) {
            // Conversion and range errors carry no position, so they are replaced by one naming
            // row, column and original value. rifiuta() throws, so no part of the row is stored.
            rifiuta(riga, int(c), QStringLiteral("valore non valido: ") + valori[c].toString());
        }
    }
    salva(riga, staged);
}

void StagingTable::aggiungiCelle(int riga, const std::vector<sheet::Cell>& celle) {
    std::vector<QVariant> staged(m_s->campi.size());
    for (size_t c = 0; c < celle.size(); ++c) {
        // Skipped before the width check, so empty cells to the right of the headings do no harm,
        // while a filled one there is refused.
        if (celle[c].type == sheet::CellType::Empty) continue;
        if (c >= m_s->campo.size())
            rifiuta(riga, -1, QStringLiteral("valore fuori dalle colonne"));
        const int i = m_s->campo[c];
        if (i < 0) continue;
        const db::Field& campo = m_s->campi[size_t(i)];
        QVariant& v = staged[size_t(i)];
        try {
            v = common::valoreDaCella(campo, celle[c]);
            if (!v.isNull()) controllaIntervallo(campo, v);
        } catch (const ordivo::Error&) {
            rifiuta(riga, int(c), QStringLiteral("valore non valido: ") +
                                      celle[c].value.toString());
        }
    }
    salva(riga, staged);
}

void StagingTable::salva(int riga, const std::vector<QVariant>& valori) {
    // The row is counted though nothing is stored, so importa() can tell a file without rows from
    // one whose columns are all unknown.
    if (m_s->insert.isEmpty()) {
        ++m_righe;
        return;
    }
    try {
        m_s->appoggio.execute(m_s->insert, db::ExecuteMode::FailOnError,
                              QVariantList(valori.begin(), valori.end()));
    } catch (const ordivo::Error& e) {
        // The database's error is tied to no single column, so only the row is named. The count
        // rises only after a successful insert.
        rifiuta(riga, -1, QString::fromUtf8(e.what()));
    }
    ++m_righe;
}

// Ends the staging phase: the transaction is gone afterwards, so this may be called only once,
// after the last row.
bool StagingTable::importa(int flag, ImportLog& log, const EsecutoreTabella& esegui,
                           QString& errore) {
    State& s = *m_s;
    s.tx->commit();
    s.tx.reset();
    if (m_righe == 0) return true;  // nothing to merge: no window
    if (s.insert.isEmpty()) {
        // Rows of nothing but unknown columns would be added empty, or replace the table's.
        errore = s.file + QStringLiteral(": nessuna colonna corrisponde a un campo della "
                                         "tabella ") + s.tabella;
        return false;
    }
    db::Recordset rs = s.appoggio.openRecordset("[" + s.tabella + "]",
                                                db::RecordsetType::ForwardOnly);
    // The job borrows the recordset and errore by reference, so esegui has to run it before
    // returning and must not keep it.
    const LavoroTabella lavoro = [&](const Avanzamento& av) {
        return Importa(s.archivio, s.tabella, rs, flag, QString(), log, av, errore);
    };
    // Without an executor the job runs directly, with an Avanzamento whose empty callbacks are
    // skipped.
    const bool fatto = esegui ? esegui(lavoro) : lavoro(Avanzamento{});
    // A failure that left no explanation gets a general one, so a false result never comes with an
    // empty errore.
    if (!fatto && errore.isEmpty()) errore = kFallitaCorrotto;
    return fatto;
}

}  // namespace ordivo::exchange
