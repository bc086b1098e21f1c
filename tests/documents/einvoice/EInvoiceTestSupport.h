// Golden files and schema validation for the e-invoice writers' tests.
#pragma once

#include "documents/einvoice/ScriviFatturaElettronica.h"
#include "documents/einvoice/ScriviXmlFatturaProvv.h"

#include <QByteArray>
#include <QString>

namespace ordivo::einvoice::test {

// The reviewed file of a case; ORDIVO_UPDATE_GOLDEN=1 writes it afresh for review instead.
void expectGolden(const QString& name, const QByteArray& actual);
// Empty when the program's check accepts the file against its 1.2.1 schema, else the message.
QString schemaErrors(const QByteArray& content);

// A firm invoice to an Italian client that composes as it stands; cases change what they test.
DatiFatturaElettronica fatturaBase();
// The agency's commission invoice to a firm, likewise.
ContestoFatturaProvv provvBase();

}  // namespace ordivo::einvoice::test
