/*
 * Ties the shared notes window to the agents with two callbacks, one reading a note by code and
 * one writing it.
 */
#include "masterdata/agents/Noteage.h"

#include "masterdata/agents/AGENTILogic.h"

#include "platform/vb/Clock.h"

namespace ordivo::masterdata {

// Both callbacks hold db by reference, so it must outlive the window.
Noteage::Noteage(db::Database& db, QWidget* parent)
    : common::FinestraNote(
          QStringLiteral("Noteage"),
          [&db](const QString& codice) { return LeggiNoteAgente(db, codice); },
          [&db](const QString& codice, const QString& letta, const QString& testo) {
              ScriviNoteAgente(db, codice, letta, testo, vb::Clock::instance().now());
          },
          parent) {}

}  // namespace ordivo::masterdata
