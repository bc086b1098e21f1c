// The FatturaPA 1.2.1 schema check every e-invoice file passes before it counts as generated.
#pragma once

#include <QByteArray>
#include <QString>

namespace ordivo::einvoice {

// The first complaint of the schema about a file, in words a user can act on.
struct SchemaVerdict {
    bool ok = false;
    QString element;  // the element the complaint is about, without namespace; may be empty
    int line = 0;     // the line of the file, 0 when unknown
    QString message;  // empty when ok
};

// The folder of the shipped schema files: the program's shipped folder, or the one beside the
// running program when none was set.
QString SchemaFolder();

// Checks the file's text against the 1.2.1 schema shipped with the program (libxml2's schema
// validation, with no network access). A schema that cannot be read is a failed check.
SchemaVerdict validateFatturaPA(const QByteArray& content);

}  // namespace ordivo::einvoice
