// The catalogue's rows told compactly, and an archive held against a shape for the objects the
// rows of some blocks name.
#pragma once

#include "schema/SchemaAtVersion.h"
#include "schema/SchemaDefinition.h"
#include "schema/UpgradeStep.h"
#include "schema/VersioneDB.h"
#include "schema/steps/StepRows.h"

#include "platform/db/Database.h"

#include <QStringList>

#include <algorithm>
#include <span>
#include <string_view>

namespace ordivo::schema {

// The last block of the part of the catalogue written as rows whole; the definition's origins
// up to it are checked against the rows.
inline constexpr const char* kRowsWrittenUpTo = "A.A213";

// Words catalogue rows as short strings and lists where an open database departs from an expected
// shape. describe turns one StepCall into text by its row kind, while differences walks the
// blocks, expands each call with rows::declared and sends the named objects to a field or an index
// comparison. Both use typeName, so types read the same in either output. An empty list from
// differences means that no departure was found among the objects compared, not that the whole
// archive was examined.
inline QString typeName(db::FieldType type)
{
    switch (type) {
    case db::FieldType::Boolean: return "YesNo";
    case db::FieldType::Integer: return "Integer";
    case db::FieldType::Long: return "Long";
    case db::FieldType::Single: return "Single";
    case db::FieldType::Double: return "Double";
    case db::FieldType::Currency: return "Currency";
    case db::FieldType::Date: return "Date";
    case db::FieldType::Memo: return "Memo";
    case db::FieldType::Text: return "Text";
    // An unnamed type falls back to its number, so two such types still read differently.
    default: return QString::number(int(type));
    }
}

// A row as the block tables word it, compactly.
inline QString describe(const StepCall& call)
{
    const StepRow& r = call.row;
    const QString target = r.table + '.' + r.name;
    switch (r.kind) {
    case RowKind::AddField:
        // A Text field of width 10 that refuses empty text and is filled with 0 reads "+T.F Text10
        // noempty=0". The noempty mark is given for Text only, and a row meant for another file
        // ends in @ and that file's name.
        return '+' + target + ' ' + typeName(r.type)
            + (r.type == db::FieldType::Text ? QString::number(r.size) : QString())
            + (r.allowEmpty ? "" : (r.type == db::FieldType::Text ? " noempty" : ""))
            + (r.fill ? '=' + r.fillValue : QString())
            + (r.fillFrom.isEmpty() ? QString() : '=' + r.fillFrom)
            + (r.databaseFile.isEmpty() ? QString() : " @" + r.databaseFile);
    case RowKind::Widen: return target + '>' + QString::number(r.size);
    case RowKind::Retype: return target + ':' + typeName(r.type);
    case RowKind::ReplaceText: return target + ' ' + r.text + "->" + r.replacement;
    // A leading question mark tells a skippable statement from one that must succeed.
    case RowKind::Statement: return (r.skippable ? "?" : "") + r.text;
    default:
        // The generic creations name what they make.
        if (call.name == "CreaIndiceSeManca" && r.effects.size() == 1)
            return call.name + ' ' + r.effects[0].table + '.' + r.effects[0].name;
        if (call.name == "CreaTabellaSeManca" && r.effects.size() == 1)
            return call.name + ' ' + r.effects[0].table;
        return call.name;
    }
}

inline QString latin1(std::string_view s)
{
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

// Fields, indexes and tables named by the rows of blocks, in the archive as the shape holds
// them; fields another file receives are not the archive's.
inline QStringList differences(db::Database& db, const ArchiveShape& want,
                               std::span<const UpgradeStep> blocks)
{
    // Collects one line per departure; both lambdas append to it and return early once presence
    // alone settles the matter.
    QStringList out;
    const auto compareField = [&](const QString& table, const QString& field) {
        const db::TableDef* wantTable = want.table(table);
        const db::Field* w = wantTable ? wantTable->field(field) : nullptr;
        // The table is tested first, so the field is asked for only in a table that exists.
        const bool present = db.hasTable(table) && db.hasField(table, field);
        if (!w || !present) {
            // Absent on both sides counts as agreement. Only a one-sided absence is reported:
            // "missing" when the shape has the field, "not expected" when the archive does.
            if (bool(w) != present)
                out << table + '.' + field + (w ? " missing" : " not expected");
            return;
        }
        // Copied by value because the TableDef it comes from is a temporary that ends with this
        // statement.
        const db::Field h = *db.tableDef(table).field(field);
        QString d;
        // Width is looked at only when the types agree, so a Long found where Text 20 is wanted
        // gives one remark, not two.
        if (h.type != w->type)
            d += QString(" type %1 not %2").arg(typeName(h.type), typeName(w->type));
        else if (w->type == db::FieldType::Text && h.size != w->size)
            d += QString(" width %1 not %2").arg(h.size).arg(w->size);
        // The empty-text rule has a meaning only for Text and Memo, so a differing flag on other
        // types is ignored.
        if ((w->type == db::FieldType::Text || w->type == db::FieldType::Memo)
            && h.allowZeroLength != w->allowZeroLength)
            d += QString(" empty text %1").arg(h.allowZeroLength ? "allowed" : "refused");
        if (h.autoIncrement != w->autoIncrement)
            d += " counter differs";
        if (!d.isEmpty())
            out << table + '.' + field + d;
    };
    const auto compareIndex = [&](const QString& table, const QString& index) {
        const db::TableDef* wantTable = want.table(table);
        const db::Index* w = wantTable ? wantTable->index(index) : nullptr;
        const std::optional<db::Index> h
            = db.hasTable(table) ? db.findIndex(table, index) : std::nullopt;
        if (!w || !h) {
            if (bool(w) != bool(h))
                out << table + " index " + index + (w ? " missing" : " not expected");
            return;
        }
        // Names are compared in upper case but in order: cod,num equals COD,NUM, while NUM,COD is
        // a different index.
        QStringList wf, hf;
        for (const db::IndexField& f : w->fields)
            wf << f.name.toUpper();
        for (const db::IndexField& f : h->fields)
            hf << f.name.toUpper();
        if (wf != hf || w->unique != h->unique || w->primary != h->primary)
            out << QString("%1 index %2 (%3)%4 not (%5)%6")
                       .arg(table, index, hf.join(','), h->unique ? " unique" : "",
                            wf.join(','), w->unique ? " unique" : "");
    };
    for (const UpgradeStep& step : blocks) {
        for (const StepCall& call : step.calls) {
            for (const StepRow* row : rows::declared(call)) {
                switch (row->kind) {
                case RowKind::AddField:
                    // A field destined for another file leaves the switch here; without this it
                    // would be reported as missing from the archive.
                    if (!row->databaseFile.isEmpty())
                        break;
                    [[fallthrough]];
                case RowKind::Widen:
                case RowKind::Retype:
                    // Nothing to compare when neither side has the table, as when a later block
                    // has dropped it.
                    if (want.table(row->table) || db.hasTable(row->table))
                        compareField(row->table, row->name);
                    break;
                case RowKind::AddIndex:
                case RowKind::MakeUnique: compareIndex(row->table, row->name); break;
                case RowKind::AddTable: {
                    const db::TableDef* w = want.table(row->table);
                    // One line stands for the whole table, in place of one for each of its fields.
                    // Unlike fields, a table absent on both sides is reported too.
                    if (!w || !db.hasTable(row->table)) {
                        out << row->table + " table differs";
                        break;
                    }
                    // Looks for fields the archive has beyond the shape; the loop over the shape's
                    // fields further down cannot see those.
                    for (const db::Field& f : db.tableDef(row->table).fields)
                        if (!w->field(f.name))
                            out << row->table + '.' + f.name + " not expected";
                    // Fields a later series adds are its own rows' business.
                    const TableSpec* spec = findTable(row->table.toStdString());
                    for (const db::Field& f : w->fields) {
                        const FieldSpec* fs = spec ? findField(*spec, f.name.toStdString()) : nullptr;
                        // Passed over only when the field's since is later than this block's
                        // version and not before A.A. A later field from before A.A is still
                        // compared, as is one with no since or no definition.
                        if (fs && !fs->since.empty()
                            && versionLess(step.version, latin1(fs->since))
                            && !versionLess(latin1(fs->since), "A.A"))
                            continue;
                        compareField(row->table, f.name);
                    }
                    for (const db::Index& ix : w->indexes)
                        compareIndex(row->table, ix.name);
                    break;
                }
                case RowKind::AddRelation: {
                    const std::vector<db::Relation> have = db.relations();
                    // Relations are matched by name alone, ignoring case; their tables and fields
                    // are not compared.
                    if (std::none_of(have.begin(), have.end(), [&](const db::Relation& r) {
                            return r.name.compare(row->name, Qt::CaseInsensitive) == 0;
                        }))
                        out << "relation " + row->name + " missing";
                    break;
                }
                // Text replacements and plain statements, among others, end here: no comparison is
                // made for them.
                default: break;
                }
            }
        }
    }
    // Blocks can name the same object more than once. A field added in one and widened in another
    // is compared twice against the same final shape, giving two identical lines.
    out.removeDuplicates();
    return out;
}

}  // namespace ordivo::schema
