// Which clients and products a promotion reaches, written once for its print and its analysis,
// and the staging of both lists for the print.
#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <QVariantList>

#include <array>
#include <vector>

namespace ordivo::pricing {

// A condition on CLIENTI aliased as alias: the client is reached without a destination by a
// zone, sign, category, client or "all" rule of the promotion. Its parameters (the promotion's
// code, five times) are appended to parametri.
QString CondizioneClientiDiretti(const QString& alias, const QString& codice,
                                 QVariantList& parametri);

// The FROM and WHERE of the (client, destination) pairs a destination rule reaches: CLIENTI C,
// DESTINAZ D and the rule R, both client and destination existing. One parameter, the code.
QString SorgenteDestinazioni(const QString& codice, QVariantList& parametri);

// The (client, destination) pairs the client rules reach, as a query of CODICE and DEST (the
// destination's number as text, "0" for the client itself), each pair once. Its parameters
// (the code, six times) are appended to parametri.
QString ClientiRaggiunti(const QString& codice, QVariantList& parametri);

// The (product, rule) pairs the product rules reach, as a query of CODICE, FORNITORE and IDREC,
// each pair once: one part per kind of rule (firm, line, type, article, all), so each part
// finds its products through the index of its field. Its parameters (the code, five times)
// are appended to parametri.
QString ProdottiRaggiunti(const QString& codice, QVariantList& parametri);

// The scratch table as a statement on the main archive reads it.
QString TabellaScratch(const QString& fileStampe, const QString& tabella);

// Empties and refills the scratch VOZIVURICA (clients reached, one row per destination reached)
// and CONFIG (products reached, one row per reaching rule) for the promotion.
void PreparaTabelleStampa(db::Database& main, const QString& fileStampe, const QString& codice);

// The print's four section formulas ("'S'" or "'N'") for the boxes as ticked, and its record
// selection for the promotion.
struct FormulaReport {
    QString nome, testo;
};
std::vector<FormulaReport> FormuleStampa(const std::array<bool, 4>& opzioni);
QString SelezioneStampa(const QString& codice);

}  // namespace ordivo::pricing
