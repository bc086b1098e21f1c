// One reading of the catalogue held across a series of questions about it.
#include "platform/db/CatalogRead.h"

#include "platform/db/Database.h"
#include "platform/db/internal/DatabaseState.h"

namespace ordivo::db {

struct CatalogRead::Held {
    std::shared_ptr<internal::DatabaseState> state;  // open until the reading, made after, ends
    internal::DatabaseState::SchemaRead read;
    explicit Held(std::shared_ptr<internal::DatabaseState> s)
        : state(std::move(s)), read(*state) {}
};

CatalogRead::CatalogRead(const Database& db)
    : m_held(std::make_unique<Held>(internal::openStateOf(db))) {}

CatalogRead::~CatalogRead() = default;

}  // namespace ordivo::db
