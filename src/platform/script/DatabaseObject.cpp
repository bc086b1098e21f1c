// Database members for scripts; the SQL goes through the layer's Jet translation like any other.
#include "platform/script/DatabaseObject.h"

#include "platform/db/Recordset.h"
#include "platform/script/RecordsetObject.h"
#include "platform/script/ScriptError.h"
#include "platform/vb/Convert.h"

namespace ordivo::script {

namespace {

// Maps the script's database members onto db::Database, using the numeric options of the legacy
// engine. get() checks the argument count first, then converts the arguments and makes the call.
// Recordsets go back to the script wrapped in a RecordsetObject, while Execute and Close return an
// empty value.
void argCount(const std::vector<Value>& args, std::size_t min, std::size_t max)
{
    if (args.size() < min || args.size() > max)
        throw ScriptError(ScriptError::Kind::Runtime, err::WrongArgumentCount);
}

// An argument left out at the end and one passed as Empty both give the fallback; other values
// must convert to a number.
int optionalNumber(const std::vector<Value>& args, std::size_t i, int fallback)
{
    return i < args.size() && !ScriptObject::plain(args[i]).isEmpty()
               ? vb::CLng(ScriptObject::plain(args[i]))
               : fallback;
}

}  // namespace

db::RecordsetType DatabaseObject::recordsetType(int legacyType)
{
    // The numbers are separate choices, not flags to combine: 3 or 0 raises an error.
    switch (legacyType) {
    case 1: return db::RecordsetType::Table;
    case 2: return db::RecordsetType::Dynaset;
    case 4: return db::RecordsetType::Snapshot;
    case 8: return db::RecordsetType::ForwardOnly;
    default: throw ScriptError(ScriptError::Kind::Runtime, err::InvalidProcedureCall);
    }
}

Value DatabaseObject::get(const QString& name, const std::vector<Value>& args)
{
    const QString key = name.toUpper();
    if (key == u"EXECUTE") {
        argCount(args, 1, 2);
        // Only this bit is looked at, so 640 (512 + 128) also selects FailOnError; without the
        // argument the mode is Lenient.
        const bool failOnError = (optionalNumber(args, 1, 0) & dbFailOnError) != 0;
        m_db.execute(vb::CStr(plain(args[0])),
                     failOnError ? db::ExecuteMode::FailOnError : db::ExecuteMode::Lenient);
        return {};
    }
    if (key == u"OPENRECORDSET") {
        argCount(args, 1, 4);
        // Type 2, Dynaset, applies when the script names none. The type is resolved before the
        // query runs, so a wrong number opens nothing.
        const db::RecordsetType type = recordsetType(optionalNumber(args, 1, 2));
        return ObjectRef(std::make_shared<RecordsetObject>(
            m_db.openRecordset(vb::CStr(plain(args[0])), type)));
    }
    if (key == u"RECORDSAFFECTED" && args.empty())
        return vb::Variant(m_db.recordsAffected());
    if (key == u"NAME" && args.empty())
        return vb::Variant(m_db.name());
    if (key == u"CLOSE" && args.empty()) {
        m_db.close();
        return {};
    }
    return ScriptObject::get(name, args);
}

}  // namespace ordivo::script
