// The run time's functions for a server archive: the compiled-in script and when to run it.
#include "platform/db/internal/pg/functions/JetFunctionsScript.h"

namespace ordivo::db::internal::pg {

extern const char* const kJetFunctionsSql;

QString jetFunctionsScript()
{
    // an advisory lock, so two workstations opening an old archive install one after the other
    return QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('ordivo.jet_functions'));\n")
           + QString::fromUtf8(kJetFunctionsSql);
}

QString jetFunctionsVersionQuery()
{
    // read from the catalogue, so an archive without the functions answers 0 instead of failing
    return QStringLiteral(
        "SELECT coalesce((SELECT substring(prosrc from '[0-9]+')::integer FROM pg_proc "
        "WHERE proname = 'jetrt_version' AND pronamespace = current_schema()::regnamespace "
        "LIMIT 1), 0)");
}

bool installJetFunctions(int storedVersion, const std::function<void(const QString& sql)>& run)
{
    if (storedVersion >= kJetFunctionsVersion)
        return false;
    run(jetFunctionsScript());
    return true;
}

std::optional<int> runTimeErrorNumber(const QString& sqlState)
{
    if (sqlState.size() != 5 || !sqlState.startsWith(QLatin1String("JT")))
        return std::nullopt;
    bool ok = false;
    const int number = sqlState.mid(2).toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

}  // namespace ordivo::db::internal::pg
