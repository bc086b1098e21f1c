// The firm's notes, read and changed in a modal window; closing it writes a changed note.
#pragma once

#include "common/FinestraNote.h"

namespace ordivo::db {
class Database;
}

namespace ordivo::masterdata {

class NoteFor : public common::FinestraNote {
    Q_OBJECT
public:
    explicit NoteFor(db::Database& db, QWidget* parent = nullptr);
};

}  // namespace ordivo::masterdata
