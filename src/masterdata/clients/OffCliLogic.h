// The correspondence of a client, a firm or an agent: the OFFERTE rows of one owner, added,
// deleted and titled.
#pragma once

#include "common/CorrespondenceHooks.h"

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace ordivo::masterdata {

// The longest title the list accepts.
inline constexpr int kLunghezzaTitolo = 30;

// The owner's code in its own row: CODICE for a client ("C"), COD for a firm ("F"), CODAGE for
// an agent ("A"); any other kind keeps precedente.
QString CodiceDestinatario(const db::Recordset& RsDest, const QString& TipoDest,
                           const QString& precedente);

// t2 to t6 from RAGSOC, INDIR, LOC, CAP and PROV of the owner's row; a field the owner's table
// lacks (or a Null) leaves its text as it was.
void CaricaValori(const db::Recordset& RsDest, common::CorrespondenceOwner& owner);

// "Gestione Corrispondenza con " and the owner kind's words.
QString TitoloCorrispondenza(const QString& TipoDest);

// The owner's documents by date, updatable.
db::Recordset DocumentiDestinatario(db::Database& db, const QString& codice, const QString& TipoDest);

// Appends a document dated oggi with a blank title, text and file name, writes it and makes it
// the current row.
void AggiungiDocumento(db::Recordset& documenti, const QString& codice, const QString& TipoDest,
                       const QDate& oggi);

// Deletes the current document and moves to the one before (before the first row when it was
// the first). Failures are left to the caller.
void EliminaDocumento(db::Recordset& documenti);

// A title as typed in the list: false when it is longer than the list accepts.
bool TitoloAccettabile(const QVariant& titolo);

// "3/7" for the third of seven rows (position from 0), empty without a current row.
QString PosizioneDocumento(int posizione, int righe);

}  // namespace ordivo::masterdata
