// FatturaPA schema check through libxml2, the library xmllint uses.
#include "SchemaValidation.h"

#include "platform/settings/ProgramFolders.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <memory>

namespace ordivo::einvoice {

namespace {

const char* const kSchemaFile = "Schema_del_file_xml_FatturaPA_versione_1.2.1a.xsd";

// The first error libxml2 reports, copied into Qt strings because the library's own record need
// not outlive the callback.
struct Errore {
    bool presente = false;
    int codice = 0;
    // Tells a parser error, meaning malformed XML, from a schema error when causa has no phrase
    // for the code.
    int dominio = 0;
    int riga = 0;
    QString elemento;
    QString testo;
};

// Keeps the first complaint only: later ones usually follow from it.
void raccogli(void* dati, xmlErrorPtr e)
{
    auto* primo = static_cast<Errore*>(dati);
    // Warnings are dropped. Once presente is set, later errors are ignored until the struct is
    // reset.
    if (primo->presente || !e || e->level < XML_ERR_ERROR)
        return;
    primo->presente = true;
    primo->codice = e->code;
    primo->dominio = e->domain;
    primo->riga = e->line;
    primo->testo = QString::fromUtf8(e->message ? e->message : "").trimmed();
    // Not every error comes with a node. Without one elemento stays empty and the user's message
    // relies on the line number.
    if (e->node) {
        const auto* nodo = static_cast<const xmlNode*>(e->node);
        if (nodo->type == XML_ELEMENT_NODE && nodo->name)
            primo->elemento = QString::fromUtf8(reinterpret_cast<const char*>(nodo->name));
    }
}

// Routes libxml2's messages to the collector for the lifetime of the scope.
class Raccolta {
public:
    // The destructor clears the handler instead of restoring an earlier one, so two of these
    // scopes must not be nested: the end of the inner one would silence the outer.
    explicit Raccolta(Errore* e) { xmlSetStructuredErrorFunc(e, raccogli); }
    ~Raccolta() { xmlSetStructuredErrorFunc(nullptr, nullptr); }
    Raccolta(const Raccolta&) = delete;
    Raccolta& operator=(const Raccolta&) = delete;
};

// Owns the cached schema and frees it when the static instance in schemaCaricato is destroyed at
// program exit.
struct SchemaLetto {
    QString percorso;
    xmlSchemaPtr schema = nullptr;
    ~SchemaLetto()
    {
        if (schema)
            xmlSchemaFree(schema);
    }
};

// Parsed once per program run; the files are read-only.
xmlSchemaPtr schemaCaricato(const QString& percorso, Errore& errore)
{
    // Holds one schema, keyed by its path. The cache keeps ownership, so callers must not free the
    // returned pointer, and a call with another path invalidates the earlier one.
    static SchemaLetto letto;
    if (letto.schema && letto.percorso == percorso)
        return letto.schema;
    const QByteArray nome = QFile::encodeName(percorso);
    xmlSchemaParserCtxtPtr ctx = xmlSchemaNewParserCtxt(nome.constData());
    if (!ctx)
        return nullptr;
    xmlSchemaSetParserStructuredErrors(ctx, raccogli, &errore);
    xmlSchemaPtr schema = xmlSchemaParse(ctx);
    xmlSchemaFreeParserCtxt(ctx);
    if (!schema)
        return nullptr;
    // The old schema is released only after the new one has parsed. A failed parse returns before
    // this point, leaves the cache as it was and is tried again at the next call.
    if (letto.schema)
        xmlSchemaFree(letto.schema);
    letto.schema = schema;
    letto.percorso = percorso;
    return schema;
}

QString causa(const Errore& e)
{
    switch (e.codice) {
    case XML_SCHEMAV_CVC_MAXLENGTH_VALID:
        return QStringLiteral("il testo è più lungo di quanto ammesso");
    case XML_SCHEMAV_CVC_MINLENGTH_VALID:
        return QStringLiteral("il testo è vuoto o più corto di quanto ammesso");
    case XML_SCHEMAV_CVC_LENGTH_VALID:
        return QStringLiteral("il testo non ha la lunghezza richiesta");
    case XML_SCHEMAV_CVC_PATTERN_VALID:
        return QStringLiteral("il valore non ha il formato ammesso");
    case XML_SCHEMAV_CVC_ENUMERATION_VALID:
        return QStringLiteral("il valore non è tra quelli ammessi");
    case XML_SCHEMAV_CVC_TOTALDIGITS_VALID:
    case XML_SCHEMAV_CVC_FRACTIONDIGITS_VALID:
    case XML_SCHEMAV_CVC_MININCLUSIVE_VALID:
    case XML_SCHEMAV_CVC_MAXINCLUSIVE_VALID:
    case XML_SCHEMAV_CVC_MINEXCLUSIVE_VALID:
    case XML_SCHEMAV_CVC_MAXEXCLUSIVE_VALID:
        return QStringLiteral("l'importo o il numero è fuori dai limiti ammessi");
    case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1:
        return QStringLiteral("il valore non è del tipo richiesto (numero, data o codice)");
    case XML_SCHEMAV_ELEMENT_CONTENT:
        // Relies on libxml2's English wording. From "Missing child element(s). Expected is ( Data
        // )." the part after the marker is kept and loses its full stop, which leaves "( Data )"
        // as the name of what is missing.
        if (e.testo.contains(QLatin1String("Missing child")))
            return QStringLiteral("manca un elemento obbligatorio (") + e.testo.section(
                       QLatin1String("Expected is"), 1).trimmed().remove(QLatin1Char('.'))
                   + QLatin1Char(')');
        return QStringLiteral("contiene un elemento non previsto in quella posizione");
    default:
        break;
    }
    // Codes without a phrase of their own end here. A parser error is introduced as malformed XML;
    // anything else shows libxml2's own text.
    if (e.dominio == XML_FROM_PARSER)
        return QStringLiteral("il file non è un documento XML ben formato (") + e.testo
               + QLatin1Char(')');
    return e.testo;
}

SchemaVerdict rifiutato(const Errore& e)
{
    SchemaVerdict v;
    v.element = e.elemento;
    v.line = e.riga;
    QString dove = e.elemento.isEmpty() ? QString() : QStringLiteral(" Elemento ") + e.elemento;
    if (e.riga > 0)
        dove += (dove.isEmpty() ? QStringLiteral(" Riga ") : QStringLiteral(", riga "))
                + QString::number(e.riga);
    v.message = QStringLiteral("Impossibile generare la fattura elettronica: il file non "
                               "rispetta lo schema FatturaPA 1.2.1.")
                + dove + (dove.isEmpty() ? QStringLiteral(" ") : QStringLiteral(": ")) + causa(e)
                + QStringLiteral(". Correggere il dato e generare di nuovo.");
    return v;
}

}  // namespace

QString SchemaFolder()
{
    // The base is joined to the subfolder without a separator, so it has to end with one.
    const QString base = settings::ShippedFolder.isEmpty()
                             ? settings::shippedFolderBeside(QCoreApplication::applicationDirPath())
                             : settings::ShippedFolder;
    return base + QStringLiteral("fatturapa/");
}

SchemaVerdict validateFatturaPA(const QByteArray& content)
{
    const QString percorso = SchemaFolder() + QLatin1String(kSchemaFile);
    Errore errore;
    // Stays active for the document parse as well, since xmlReadMemory has no collector of its own
    // here. Being declared after errore, it is destroyed first, so the handler does not outlive
    // the struct it points to.
    Raccolta raccolta(&errore);
    xmlSchemaPtr schema = QFileInfo::exists(percorso) ? schemaCaricato(percorso, errore) : nullptr;
    if (!schema) {
        SchemaVerdict v;
        v.message = QStringLiteral("Impossibile controllare la fattura elettronica: lo schema "
                                   "FatturaPA 1.2.1 non è leggibile (")
                    + percorso + QLatin1Char(')');
        return v;
    }
    // Clears whatever loading the schema may have recorded; raccogli would otherwise keep that and
    // ignore the errors of the file.
    errore = {};
    const std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
        xmlReadMemory(content.constData(), int(content.size()), "fattura.xml", nullptr,
                      XML_PARSE_NONET),
        xmlFreeDoc);
    if (!doc)
        return rifiutato(errore);
    // Declared after doc, so the validation context is released before the document it worked on.
    // The schema stays with the cache.
    const std::unique_ptr<xmlSchemaValidCtxt, void (*)(xmlSchemaValidCtxtPtr)> ctx(
        xmlSchemaNewValidCtxt(schema), xmlSchemaFreeValidCtxt);
    xmlSchemaSetValidStructuredErrors(ctx.get(), raccogli, &errore);
    // Zero means valid. A positive result is a schema error and a negative one a failure inside
    // libxml2; both are treated as a refusal.
    if (xmlSchemaValidateDoc(ctx.get(), doc.get()) == 0)
        return {true, {}, 0, {}};
    return rifiutato(errore);
}

}  // namespace ordivo::einvoice
