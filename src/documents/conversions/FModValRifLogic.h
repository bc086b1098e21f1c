// Change of the reference currency: the currency table, every document and the amount fields of
// a fixed list of tables move to another fixed-rate currency in one transaction.
#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace ordivo::documents {

struct ElementoModifica {
    QString NomeTab;
    QString descrizione;
    QString tipo;      // "VALUTE", "VENDITE", "FATTURE" or "S"
    QString DescrVal;  // the table's currency field, when it has one
    QStringList pCmp;  // amount fields of an "S" element
};

// The seventeen elements in the order of the list and of the run.
std::vector<ElementoModifica> InizializzaStruct();

// The fixed-rate currencies other than the reference: the only codes a run accepts.
QStringList ValuteDiRiferimentoPossibili(db::Database& main);

struct AvanzamentoValRif {
    std::function<void(int elemento, const QString& stato)> elemento;  // before each element
    std::function<void(int valore, int massimo)> record;               // within the element
};

// The run to the new code, whose factor is read once before anything changes; "_VAL" amounts
// and LISTINI_DETT are never touched. Everything stands or falls together. A code that is not
// among ValuteDiRiferimentoPossibili raises 3021 without writing.
void AvviaConversione(db::Database& main, const QString& nuovaValuta,
                      const AvanzamentoValRif& avanzamento = {});

}  // namespace ordivo::documents
