// One version block of the schema upgrade, as the step catalogue lists it in version order.
#pragma once

#include "platform/db/FieldType.h"

#include <QString>

#include <functional>
#include <vector>

namespace ordivo::schema {

class UpgradeRun;

// When the block shows the upgrade notice window: before its changes, after them but before
// its version is written, after its version is written, or not at all.
enum class NoticeTiming { Before, After, AfterVersion, None };

// What a row of a block changes, told as data: the run does it, schemaAtVersion undoes it, and
// the tests hold it against the definition.
enum class RowKind {
    Procedure,    // a step procedure; its effects say what it makes
    AddField,     // AggiungiCampoSeManca
    Widen,        // AllargaCampoIndicizzato (field first, then table)
    Retype,       // ConvertiTipoCampo
    ReplaceText,  // SostituisciTestoCampo
    Statement,    // one statement on the run's connection
    // Only among a procedure's effects:
    AddTable,
    AddIndex,
    MakeUnique,   // an index that was there already becomes unique
    AddRelation,
    DropField,    // a field taken away; type (size for a Text) is what it was
};

struct StepRow {
    RowKind kind = RowKind::Procedure;
    QString table;
    QString name;  // field, index or relation
    db::FieldType type = db::FieldType::Text;  // AddField, Retype: the type made
    int size = 0;  // AddField, Retype: the Text width made; Widen: the width made
    bool allowEmpty = false;
    bool fill = false;  // AddField: existing rows set to fillValue
    QString fillValue;
    QString fillFrom;   // AddField: the rows already there take this field's value
    QString databaseFile;  // AddField: empty for the main archive, else the file it goes to
    db::FieldType olderType = db::FieldType::Text;  // Retype: the type the field had
    int olderSize = 0;  // Widen, Retype: the width it had; 0 when no row tells
    QString text;       // ReplaceText: the text searched; Statement: the statement
    QString replacement;
    bool skippable = false;  // Statement: run under its own savepoint, skipped on failure
    std::vector<StepRow> effects;  // Procedure: the fields, tables and indexes it makes
};

// One named step of a block; the name is what an error message tells the user.
struct StepCall {
    QString name;
    std::function<void(UpgradeRun&)> run;
    StepRow row = {};
};

// A block runs as one transaction that ends by storing its version: it is applied whole or
// not at all, and the next start resumes with the first block not applied.
struct UpgradeStep {
    QString version;
    std::function<void(UpgradeRun&)> changes;  // run before the calls
    std::vector<StepCall> calls;               // in the order the block runs them
    bool guarded = false;  // runs only when no other user holds the archive
    NoticeTiming notice = NoticeTiming::Before;
    bool closesNotice = false;  // closes the notice window after its changes
    // When set, decides whether the block runs instead of "running version below the block's".
    std::function<bool(const QString& running)> runsWhen;
    // When set, decides whether the block raises (and stores) the running version.
    std::function<bool()> raisesVersion;
    // Work outside the archive's transaction, run only once the block has committed, so a
    // block rolled back leaves it undone.
    std::function<void(UpgradeRun&)> afterCommit;
};

}  // namespace ordivo::schema
