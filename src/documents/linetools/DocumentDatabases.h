// The two databases a document window works on: the main archive and the user's scratch
// database, unless a test hands others.
#pragma once

#include "platform/db/Database.h"

namespace ordivo::documents {

class DocumentDatabases {
public:
    DocumentDatabases(db::Database* archive, db::Database* scratch)
        : m_archive(archive), m_scratchGiven(scratch) {}

    db::Database& archivio();
    db::Database& locale();
    // The user's scratch database is opened when the window opens a document, not before.
    void apriLocale();
    // The scratch database, opened on first use.
    db::Database& stampe();

private:
    db::Database* m_archive = nullptr;
    db::Database* m_scratchGiven = nullptr;
    db::Database m_locale;
};

}  // namespace ordivo::documents
