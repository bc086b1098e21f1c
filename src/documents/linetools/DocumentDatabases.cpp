// Where a document window's databases come from: those handed by a test, else the program's own.
#include "documents/linetools/DocumentDatabases.h"

#include "common/ProgramState.h"
#include "schema/ArchivePaths.h"

namespace ordivo::documents {

db::Database& DocumentDatabases::archivio() { return m_archive ? *m_archive : common::DbPrincipale; }

db::Database& DocumentDatabases::locale() { return m_scratchGiven ? *m_scratchGiven : m_locale; }

void DocumentDatabases::apriLocale() {
    if (!m_scratchGiven && !m_locale.isOpen()) m_locale = db::Database::open(schema::scratchPath());
}

db::Database& DocumentDatabases::stampe() {
    apriLocale();
    return locale();
}

}  // namespace ordivo::documents
