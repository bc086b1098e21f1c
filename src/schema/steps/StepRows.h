// The rows a version block is written in: one kind per schema operation, each a step call that
// carries its change as data beside the code that makes it.
#pragma once

#include "schema/UpgradeStep.h"

#include "platform/db/FieldType.h"
#include "platform/db/Forward.h"

#include <initializer_list>

namespace ordivo::schema::rows {

// Short names of the field types, for blocks written as tables of rows.
namespace types {
inline constexpr db::FieldType Boolean = db::FieldType::Boolean;
inline constexpr db::FieldType Integer = db::FieldType::Integer;
inline constexpr db::FieldType Long = db::FieldType::Long;
inline constexpr db::FieldType Single = db::FieldType::Single;
inline constexpr db::FieldType Double = db::FieldType::Double;
inline constexpr db::FieldType Date = db::FieldType::Date;
inline constexpr db::FieldType Text = db::FieldType::Text;
inline constexpr db::FieldType Memo = db::FieldType::Memo;
}  // namespace types

// AggiungiCampoSeManca: a Text takes its width, other types none; fill sets the existing rows
// to fillValue right after the field is made.
StepCall addField(const char* table, const char* field, db::FieldType type, int size = 0,
                  bool allowEmpty = false);
StepCall addFilledField(const char* table, const char* field, db::FieldType type,
                        const char* fillValue, int size = 0, bool allowEmpty = false);
// A Text field that accepts the empty text, the commonest addition.
StepCall textField(const char* table, const char* field, int size);
// The same field added to each table in turn.
std::vector<StepCall> textFields(std::initializer_list<const char*> tables, const char* field,
                                 int size);
std::vector<StepCall> fields(std::initializer_list<const char*> tables, const char* field,
                             db::FieldType type);
// AggiungiCampoSeManca on another file (databaseFile as that routine takes it, the scratch
// database's name for the per-user one), through a connection of its own.
StepCall addFieldTo(const char* databaseFile, const char* table, const char* field,
                    db::FieldType type, int size = 0, bool allowEmpty = false);
// The same where the rows already there take the value of sourceField: a Yes/No field of
// this engine starts False, never Null, so a later copy into the rows still Null finds none.
StepCall addFieldFrom(const char* table, const char* field, db::FieldType type,
                      const char* sourceField);
// AllargaCampoIndicizzato, field first, then table; olderWidth is the width the field had
// before the catalogue's first widening of it (0: not known).
StepCall widen(const char* field, const char* table, int width, int olderWidth);
// ConvertiTipoCampo; olderType (olderSize for a Text) is what the field was before the row.
StepCall retype(const char* table, const char* field, db::FieldType type, db::FieldType olderType,
                int olderSize = 0);
// SostituisciTestoCampo.
StepCall replaceText(const char* table, const char* field, const QString& searched,
                     const QString& replacement);
// One statement on the run's connection, as the engine of old ran it (rows breaking a rule
// skipped); a skippable one runs under its own savepoint and, failing, is recorded with the
// run's skipped statements while the block goes on.
StepCall statement(const char* sql);
StepCall skippableStatement(const char* sql);

// CreaTabellaSeManca on the run's connection: both statements only when the table is missing.
// also names what the statement makes that a later row changes (a Text field's first width).
StepCall createTable(const char* table, const QString& create, const char* index = "",
                     std::initializer_list<StepRow> also = {});

// A widening step of the family (EseguiAllargamento); its fields stand among its effects.
StepCall wideningStep(const char* name);
// CreaIndiceSeManca as the listed calls give it: the block's calls in their order, or the one
// call of that table and index.
std::vector<StepCall> missingIndexes(const char* block);
StepCall missingIndex(const char* table, const char* index);

// A step procedure with what it makes.
using ProcedureFn = void (*)(db::Database&);
StepCall procedure(const char* name, ProcedureFn fn, std::initializer_list<StepRow> effects = {});
StepCall procedure(const char* name, std::function<void(UpgradeRun&)> fn,
                   std::initializer_list<StepRow> effects = {});

// Effects of a procedure.
StepRow makesTable(const char* table);
StepRow makesField(const char* table, const char* field);
StepRow makesText(const char* table, const char* field, int width);
StepRow makesIndex(const char* table, const char* index);
StepRow makesUnique(const char* table, const char* index);
StepRow makesRelation(const char* relation);
StepRow widens(const char* table, const char* field, int width, int olderWidth = 0);

// The calls of several lists, one after the other.
std::vector<StepCall> join(std::initializer_list<std::vector<StepCall>> parts);

// Every row a call stands for: itself, or a procedure's effects.
std::vector<const StepRow*> declared(const StepCall& call);

}  // namespace ordivo::schema::rows
