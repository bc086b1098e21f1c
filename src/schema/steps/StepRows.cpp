// Each row kind runs its operation on the run's connection and keeps its arguments as data.
#include "schema/steps/StepRows.h"

#include "schema/SchemaEdit.h"
#include "schema/UpgradeRun.h"
#include "schema/VersioneDB.h"
#include "schema/steps/Allarga.h"
#include "schema/steps/IndiciMancanti.h"
#include "schema/steps/TestiCampi.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Error.h"

namespace ordivo::schema::rows {

namespace {

// Names and SQL given as literals must be plain ASCII or Latin-1, since UTF-8 sequences would be
// split into separate characters. A null pointer gives a null string.
QString text(const char* s)
{
    return QString::fromLatin1(s);
}

StepRow fieldRow(RowKind kind, const char* table, const char* field)
{
    StepRow row;
    row.kind = kind;
    row.table = text(table);
    row.name = text(field);
    return row;
}

}  // namespace

StepCall addField(const char* table, const char* field, db::FieldType type, int size,
                  bool allowEmpty)
{
    StepRow row = fieldRow(RowKind::AddField, table, field);
    row.type = type;
    // A width has meaning only for Text: a Double asked for with size 8 is stored with 0.
    row.size = type == db::FieldType::Text ? size : 0;
    row.allowEmpty = allowEmpty;
    // The lambda holds its own copy of the row. Changing call.row afterwards alters the
    // description but not what runs, so the functions that extend this call must also replace its
    // run member.
    return {QStringLiteral("AggiungiCampoSeManca"), [row](UpgradeRun& run) {
                AggiungiCampoSeManca(run.dbPrincipale(), row.table, row.name, row.type, row.size,
                                     row.allowEmpty, row.fill, row.fillValue);
            },
            row};
}

StepCall addFilledField(const char* table, const char* field, db::FieldType type,
                        const char* fillValue, int size, bool allowEmpty)
{
    StepCall call = addField(table, field, type, size, allowEmpty);
    call.row.fill = true;
    call.row.fillValue = text(fillValue);
    // The copy is taken after the fill is set; the lambda made by addField still holds a row
    // without it and would leave existing records unfilled.
    const StepRow row = call.row;
    call.run = [row](UpgradeRun& run) {
        AggiungiCampoSeManca(run.dbPrincipale(), row.table, row.name, row.type, row.size,
                             row.allowEmpty, row.fill, row.fillValue);
    };
    return call;
}

// Text fields made this way accept the empty text; one that must refuse it needs addField().
StepCall textField(const char* table, const char* field, int size)
{
    return addField(table, field, db::FieldType::Text, size, true);
}

std::vector<StepCall> textFields(std::initializer_list<const char*> tables, const char* field,
                                 int size)
{
    std::vector<StepCall> calls;
    for (const char* table : tables)
        calls.push_back(textField(table, field, size));
    return calls;
}

std::vector<StepCall> fields(std::initializer_list<const char*> tables, const char* field,
                             db::FieldType type)
{
    std::vector<StepCall> calls;
    for (const char* table : tables)
        calls.push_back(addField(table, field, type));
    return calls;
}

StepCall addFieldTo(const char* databaseFile, const char* table, const char* field,
                    db::FieldType type, int size, bool allowEmpty)
{
    StepCall call = addField(table, field, type, size, allowEmpty);
    call.row.databaseFile = text(databaseFile);
    const StepRow row = call.row;
    // The run is ignored: the file name takes the place of its connection, because the table is in
    // another database.
    call.run = [row](UpgradeRun&) {
        AggiungiCampoSeManca(row.table, row.name, row.type, row.size, row.allowEmpty, row.fill,
                             row.fillValue, row.databaseFile);
    };
    return call;
}

StepCall addFieldFrom(const char* table, const char* field, db::FieldType type,
                      const char* sourceField)
{
    StepCall call = addField(table, field, type);
    call.row.fillFrom = text(sourceField);
    const StepRow row = call.row;
    call.run = [row](UpgradeRun& run) {
        db::Database& db = run.dbPrincipale();
        // An existing field ends the step, so values entered since then are not overwritten from
        // the source field.
        if (db.hasField(row.table, row.name))
            return;
        db::Field added;
        added.name = row.name;
        added.type = row.type;
        // The source is passed as a bracketed expression, so a name that is also a reserved word
        // still works. Only name and type are set on the new field; its width stays at the default
        // of db::Field.
        db.addField(row.table, added, QStringLiteral("[%1]").arg(row.fillFrom));
    };
    return call;
}

// The field comes before the table here but after it in widens(). The older width stays in the row
// as data and takes no part in the widening.
StepCall widen(const char* field, const char* table, int width, int olderWidth)
{
    StepRow row = widens(table, field, width, olderWidth);
    return {QStringLiteral("AllargaCampoIndicizzato"), [row](UpgradeRun& run) {
                AllargaCampoIndicizzato(run.dbPrincipale(), row.name, row.table, row.size);
            },
            row};
}

// The older type and size only describe the former shape; the conversion gets the new type alone.
StepCall retype(const char* table, const char* field, db::FieldType type, db::FieldType olderType,
                int olderSize)
{
    StepRow row = fieldRow(RowKind::Retype, table, field);
    row.type = type;
    row.olderType = olderType;
    row.olderSize = olderSize;
    return {QStringLiteral("ConvertiTipoCampo"), [row](UpgradeRun& run) {
                ConvertiTipoCampo(run.dbPrincipale(), row.table, row.name, row.type);
            },
            row};
}

StepCall replaceText(const char* table, const char* field, const QString& searched,
                     const QString& replacement)
{
    StepRow row = fieldRow(RowKind::ReplaceText, table, field);
    row.text = searched;
    row.replacement = replacement;
    return {QStringLiteral("SostituisciTestoCampo"), [row](UpgradeRun& run) {
                SostituisciTestoCampo(run.dbPrincipale(), row.table, row.name, row.text,
                                      row.replacement);
            },
            row};
}

StepCall statement(const char* sql)
{
    StepRow row;
    row.kind = RowKind::Statement;
    row.text = text(sql);
    // The statement doubles as the name of the call.
    return {row.text, [row](UpgradeRun& run) { run.dbPrincipale().execute(row.text); }, row};
}

StepCall skippableStatement(const char* sql)
{
    StepCall call = statement(sql);
    call.row.skippable = true;
    const QString sqlText = call.row.text;
    // The lambda from statement() is replaced because it lets errors through; here a failure is
    // recorded with the run and not rethrown, so the calls that follow still get their turn.
    call.run = [sqlText](UpgradeRun& run) {
        db::Database& db = run.dbPrincipale();
        db::Transaction savepoint(db);  // a failure undoes this statement alone
        try {
            db.execute(sqlText);
            savepoint.commit();
        } catch (const ordivo::Error&) {
            savepoint.rollback();
            run.skippedStatement(sqlText);
        }
    };
    return call;
}

StepCall createTable(const char* table, const QString& create, const char* index,
                     std::initializer_list<StepRow> also)
{
    const QString name = text(table);
    const QString indexStatement = text(index);
    StepCall call = procedure("CreaTabellaSeManca",
        [name, create, indexStatement](UpgradeRun& run) {
            CreaTabellaSeManca(run.dbPrincipale(), name, create, indexStatement);
        },
        {makesTable(table)});
    // The table's own row stays first, and the further effects follow in the order given.
    call.row.effects.insert(call.row.effects.end(), also.begin(), also.end());
    return call;
}

StepCall wideningStep(const char* name)
{
    const QString step = text(name);
    StepCall call{step, [step](UpgradeRun& run) { EseguiAllargamento(run.dbPrincipale(), step); }};
    // The step name is the key both for the operation and for these rows, so the declared widths
    // come from the table of widenings and are not written twice. A name without rows gives a call
    // that declares nothing.
    for (const WideningRow* row = wideningRowsBegin(); row != wideningRowsEnd(); ++row)
        if (step == QLatin1String(row->step))
            call.row.effects.push_back(widens(row->table, row->field, row->width));
    return call;
}

namespace {

StepCall indexCall(const IndiceMancante& c)
{
    return procedure("CreaIndiceSeManca",
        [c](UpgradeRun& run) {
            CreaIndiceSeManca(run.dbPrincipale(), text(c.table), text(c.index), c.fields);
        },
        {makesIndex(c.table, c.index)});
}

}  // namespace

// The calls keep the order of indiciMancanti(). A block with no entry gives an empty list without
// any warning, unlike missingIndex().
std::vector<StepCall> missingIndexes(const char* block)
{
    std::vector<StepCall> calls;
    for (const IndiceMancante& c : indiciMancanti())
        if (qstrcmp(c.block, block) == 0)
            calls.push_back(indexCall(c));
    return calls;
}

StepCall missingIndex(const char* table, const char* index)
{
    for (const IndiceMancante& c : indiciMancanti())
        if (qstrcmp(c.table, table) == 0 && qstrcmp(c.index, index) == 0)
            return indexCall(c);
    // The pair must be listed in indiciMancanti(); debug builds stop here when it is not.
    Q_ASSERT_X(false, "missingIndex", index);
    return {};
}

StepCall procedure(const char* name, ProcedureFn fn, std::initializer_list<StepRow> effects)
{
    // Adapts a function of the database to the form each call has, giving it the run's main
    // connection.
    return procedure(name, [fn](UpgradeRun& run) { fn(run.dbPrincipale()); }, effects);
}

StepCall procedure(const char* name, std::function<void(UpgradeRun&)> fn,
                   std::initializer_list<StepRow> effects)
{
    // No kind is set, so the row keeps its default; declared() reaches the effects only when that
    // is RowKind::Procedure.
    StepRow row;
    row.effects = effects;
    return {text(name), std::move(fn), row};
}

StepRow makesTable(const char* table)
{
    StepRow row;
    row.kind = RowKind::AddTable;
    row.table = text(table);
    return row;
}

StepRow makesField(const char* table, const char* field)
{
    return fieldRow(RowKind::AddField, table, field);
}

StepRow makesText(const char* table, const char* field, int width)
{
    StepRow row = fieldRow(RowKind::AddField, table, field);
    row.size = width;
    row.allowEmpty = true;
    return row;
}

StepRow makesIndex(const char* table, const char* index)
{
    return fieldRow(RowKind::AddIndex, table, index);
}

StepRow makesUnique(const char* table, const char* index)
{
    return fieldRow(RowKind::MakeUnique, table, index);
}

StepRow makesRelation(const char* relation)
{
    StepRow row;
    row.kind = RowKind::AddRelation;
    row.name = text(relation);
    return row;
}

StepRow widens(const char* table, const char* field, int width, int olderWidth)
{
    StepRow row = fieldRow(RowKind::Widen, table, field);
    row.size = width;
    row.olderSize = olderWidth;
    return row;
}

// Parts and their calls keep their order: in A.A029 the 125 commission fields come first, then the
// two price-list calls, 127 in all.
std::vector<StepCall> join(std::initializer_list<std::vector<StepCall>> parts)
{
    std::vector<StepCall> all;
    for (const std::vector<StepCall>& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The pointers lead into the call itself, so it must outlive the result and its effects must not
// change meanwhile. A field row yields one pointer, to itself; a procedure yields one for each
// effect, or none if it declares none.
std::vector<const StepRow*> declared(const StepCall& call)
{
    std::vector<const StepRow*> out;
    if (call.row.kind != RowKind::Procedure) {
        out.push_back(&call.row);
        return out;
    }
    for (const StepRow& effect : call.row.effects)
        out.push_back(&effect);
    return out;
}

}  // namespace ordivo::schema::rows
