// The agent's notes, read and changed in a modal window; closing it writes a changed note.
#pragma once

#include "common/FinestraNote.h"

namespace ordivo::db {
class Database;
}

namespace ordivo::masterdata {

class Noteage : public common::FinestraNote {
    Q_OBJECT
public:
    explicit Noteage(db::Database& db, QWidget* parent = nullptr);
};

}  // namespace ordivo::masterdata
