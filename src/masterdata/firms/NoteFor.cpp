/*
 * Gives the shared notes window its two operations on a firm, one to read the note and one to
 * write it. Both hold the database by reference, so it must outlive the window.
 */
#include "masterdata/firms/NoteFor.h"

#include "masterdata/firms/NoteForLogic.h"

#include "platform/vb/Clock.h"

namespace ordivo::masterdata {

NoteFor::NoteFor(db::Database& db, QWidget* parent)
    : common::FinestraNote(
          QStringLiteral("NoteFor"),
          [&db](const QString& codice) { return LeggiNoteDitta(db, codice); },
          [&db](const QString& codice, const QString& letta, const QString& testo) {
              // The clock is read when the note is saved, so LASTUPDATE is not the time the window
              // opened.
              ScriviNoteDitta(db, codice, letta, testo, vb::Clock::instance().now());
          },
          parent) {}

}  // namespace ordivo::masterdata
