// One connection stays open through a run: the layer sees each change of the schema at once,
// so no correction needs the archive closed and opened again after the one before.
#include "tools/mendalo/FrmRepairLogicCorrStruttura.h"

#include "tools/mendalo/FrmPrincLogic.h"

#include "schema/VersioneDB.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"

#include <functional>

namespace ordivo::mendalo {

namespace {

// Turns the ticked rows of a structure list into changes of the archive's schema.
// GestisciCorrezioneStruttura asks the guard once, then hands each ticked row to correggi, which
// splits the row's code with RicavaDatoDaCod and calls the matching Aggiungi or Modifica function.
// Those run their work through tenta, where this helper abandons it by throwing; the message
// travels back through motivo into the row's dettaglio. Because every correction has a transaction
// of its own, a row that fails leaves the rows corrected before it in place.
[[noreturn]] void rifiuta(int numero, const QString& testo)
{
    throw db::Error(numero, testo);
}

// The work in one transaction of the archive: an error takes all of it back.
bool tenta(db::Database& archivio, QString* motivo, const std::function<void()>& work)
{
    // tx lives inside the try block, so it is already destroyed when the handler fills motivo. An
    // exception not derived from ordivo::Error passes through to the caller.
    try {
        db::Transaction tx(archivio);
        work();
        // Reached also when work returns early, since a return inside the lambda ends only the
        // lambda. Work that must not be committed has to throw.
        tx.commit();
        return true;
    } catch (const ordivo::Error& e) {
        if (motivo)
            *motivo = QString::fromUtf8(e.what());
        return false;
    }
}

bool testoOMemo(db::FieldType t)
{
    return t == db::FieldType::Text || t == db::FieldType::Memo;
}

// The master's field as a correction makes it: name, type, size of a text, counter; a text
// accepts empty strings. Nothing else of its rules.
db::Field campoDalMaster(const db::Field& m)
{
    db::Field f;
    f.name = m.name;
    f.type = m.type;
    // A Text of 50 keeps 50, while a field that is neither Text nor Memo gets 0, whatever size the
    // master reports for it.
    f.size = testoOMemo(m.type) ? m.size : 0;
    f.autoIncrement = m.autoIncrement;
    f.allowZeroLength = testoOMemo(m.type);
    return f;
}

// Used both for a new table and for a single index, so the two ways of making an index give the
// same result. The fields keep the master's order.
db::Index indiceDalMaster(const db::Index& m)
{
    db::Index ix;
    ix.name = m.name;
    for (const db::IndexField& f : m.fields)
        ix.fields.push_back({f.name, false});
    ix.primary = m.primary;
    ix.unique = m.unique;
    return ix;
}

// The definition is returned by value: a caller's copy still shows the table as it was before the
// caller's own changes to the schema.
db::TableDef tabella(db::Database& db, const QString& nome)
{
    if (!db.hasTable(nome))
        rifiuta(db::err::ItemNotFound, QStringLiteral("La tabella %1 non esiste.").arg(nome));
    return db.tableDef(nome);
}

// The reference points into def, so def must outlive its use. Callers then use the name found in
// the definition rather than the one they were given.
const db::Field& campo(const db::TableDef& def, const QString& nome)
{
    const db::Field* f = def.field(nome);
    if (!f)
        rifiuta(db::err::ItemNotFound,
                QStringLiteral("Il campo %1 non esiste nella tabella %2.").arg(nome, def.name));
    return *f;
}

// Guards the cast from int to db::FieldType: a number read from a code may match no enumerator,
// and only the types listed here are let through.
bool tipoNoto(int tipo)
{
    for (db::FieldType t :
         {db::FieldType::Boolean, db::FieldType::Byte, db::FieldType::Integer,
          db::FieldType::Long, db::FieldType::Currency, db::FieldType::Single,
          db::FieldType::Double, db::FieldType::Date, db::FieldType::Binary, db::FieldType::Text,
          db::FieldType::LongBinary, db::FieldType::Memo, db::FieldType::Guid})
        if (int(t) == tipo)
            return true;
    return false;
}

// Chooses the correction by the part of the code before '>'. The other parts come back empty when
// that kind of code does not carry them, so each branch reads only what its kind has.
bool correggi(const ContestoCorrezione& ctx, db::Database& master, const QString& tab,
              const QString& cod, QString* motivo)
{
    const QString tipo = RicavaDatoDaCod(QStringLiteral("CODICE"), cod);
    const QString cmp = RicavaDatoDaCod(QStringLiteral("CAMPO"), cod);
    db::Database& a = ctx.archivio;
    if (tipo == QLatin1String("NO-TAB"))
        return AggiungiTabella(master, a, tab, motivo);
    if (tipo == QLatin1String("NO-FLD"))
        return AggiungiCampo(master, a, tab, cmp, motivo);
    if (tipo == QLatin1String("LEN"))
        return ModificaLunghezzaCampo(a, tab, cmp,
                                      RicavaDatoDaCod(QStringLiteral("LUNGHEZZA"), cod), motivo);
    if (tipo == QLatin1String("ATTR"))
        return ModificaAttributoCampo(a, tab, cmp,
                                      RicavaDatoDaCod(QStringLiteral("ATTRIBUTO"), cod), motivo);
    if (tipo == QLatin1String("TIPO")) {
        bool ok = false;
        // "TIPO>Prezzo#7" gives 7; "TIPO>Prezzo" gives an empty text, which toInt refuses, and the
        // row fails with the whole code in its reason.
        const int t = RicavaDatoDaCod(QStringLiteral("TIPO"), cod).toInt(&ok);
        if (!ok) {
            if (motivo)
                *motivo = QStringLiteral("Tipo non valido: ") + cod;
            return false;
        }
        return ModificaTipoCampo(master, a, tab, cmp, t, motivo);
    }
    // A missing index and an index lacking one field have the same cure, the index made again from
    // the master. Two fields missing from one index give two codes, and the second simply makes
    // the index once more.
    if (tipo == QLatin1String("NO-IDX") || tipo == QLatin1String("NO-FLDIDX"))
        return AggiungiIndice(master, a, tab, RicavaDatoDaCod(QStringLiteral("INDICE"), cod),
                              motivo);
    if (tipo == QLatin1String("NO-PROP"))
        return AggiungiProprieta(master, a, tab, RicavaDatoDaCod(QStringLiteral("PROPRIETA"), cod),
                                 motivo);
    if (motivo)
        *motivo = QStringLiteral("Codice sconosciuto: ") + cod;
    return false;
}

}  // namespace

// Fields and indexes go into one definition and are created by a single call. Table properties are
// not carried over; they belong to the NO-PROP correction.
bool AggiungiTabella(db::Database& master, db::Database& archivio, const QString& Nm,
                     QString* motivo)
{
    return tenta(archivio, motivo, [&] {
        const db::TableDef m = tabella(master, Nm);
        if (archivio.hasTable(m.name))
            rifiuta(db::err::TableExists,
                    QStringLiteral("La tabella %1 esiste già.").arg(m.name));
        db::TableDef nuova;
        nuova.name = m.name;
        for (const db::Field& f : m.fields)
            nuova.fields.push_back(campoDalMaster(f));
        for (const db::Index& ix : m.indexes)
            nuova.indexes.push_back(indiceDalMaster(ix));
        archivio.createTable(nuova);
    });
}

bool AggiungiCampo(db::Database& master, db::Database& archivio, const QString& NmTab,
                   const QString& NmCmp, QString* motivo)
{
    return tenta(archivio, motivo, [&] {
        // campo returns a reference into the temporary that tabella returned. That temporary lasts
        // until the end of this statement, and campoDalMaster has made its copy by then. Splitting
        // the line means keeping the TableDef in a variable.
        const db::Field f = campoDalMaster(campo(tabella(master, NmTab), NmCmp));
        archivio.addField(tabella(archivio, NmTab).name, f);
    });
}

// The master's index is looked up before the archive is touched, so an unknown name changes
// nothing. An index of that name in the archive is dropped to free the name for createIndex; if
// that throws, the transaction brings the dropped one back.
bool AggiungiIndice(db::Database& master, db::Database& archivio, const QString& Nm,
                    const QString& NmId, QString* motivo)
{
    return tenta(archivio, motivo, [&] {
        const db::TableDef m = tabella(master, Nm);
        const db::Index* im = m.index(NmId);
        if (!im)
            rifiuta(db::err::ItemNotFound,
                    QStringLiteral("L'indice %1 non esiste nella tabella %2.").arg(NmId, Nm));
        const db::TableDef a = tabella(archivio, Nm);
        // Made new before the old goes, in the same transaction: a refusal keeps the old one.
        if (const db::Index* vecchio = a.index(NmId))
            archivio.dropIndex(a.name, vecchio->name);
        archivio.createIndex(a.name, indiceDalMaster(*im));
    });
}

bool AggiungiProprieta(db::Database& master, db::Database& archivio, const QString& NmTab,
                       const QString& NmProp, QString* motivo)
{
    return tenta(archivio, motivo, [&] {
        const db::TableDef m = tabella(master, NmTab);
        const db::TableDef a = tabella(archivio, NmTab);
        // An existing property is refused, not overwritten, even when its value differs from the
        // master's. Names match without regard to case.
        for (const db::Property& p : a.properties)
            if (p.name.compare(NmProp, Qt::CaseInsensitive) == 0)
                rifiuta(db::err::FieldExists,
                        QStringLiteral("La proprietà %1 esiste già.").arg(NmProp));
        for (const db::Property& p : m.properties)
            if (p.name.compare(NmProp, Qt::CaseInsensitive) == 0) {
                archivio.setProperty(a.name, QString(), p);
                // Leaves the lambda with success, so tenta commits; running out of the loop means
                // the master has no such property.
                return;
            }
        rifiuta(db::err::PropertyNotFound,
                QStringLiteral("La proprietà %1 non esiste nella tabella %2.")
                    .arg(NmProp, NmTab));
    });
}

bool ModificaLunghezzaCampo(db::Database& archivio, const QString& NmTab, const QString& NmCmp,
                            const QString& Lung, QString* motivo)
{
    return tenta(archivio, motivo, [&] {
        bool ok = false;
        // toShort fails on text and on anything above 32767, so "40000" is refused here, while "0"
        // parses and is caught by the sign test.
        const short lunghezza = Lung.toShort(&ok);
        if (!ok || lunghezza <= 0)
            rifiuta(db::err::InvalidOperation, QStringLiteral("Lunghezza non valida: ") + Lung);
        const db::TableDef def = tabella(archivio, NmTab);
        const db::Field& f = campo(def, NmCmp);
        if (f.type != db::FieldType::Text)
            rifiuta(db::err::InvalidOperation,
                    QStringLiteral("Il campo %1.%2 non è di tipo testo.").arg(def.name, f.name));
        schema::NewDimCampoIndicizzato(archivio, f.name, def.name, lunghezza);
    });
}

bool ModificaAttributoCampo(db::Database& archivio, const QString& NmTab, const QString& NmCmp,
                            const QString& Attr, QString* motivo)
{
    return tenta(archivio, motivo, [&] {
        bool ok = false;
        const int attributi = Attr.toInt(&ok);
        const db::TableDef def = tabella(archivio, NmTab);
        const db::Field& f = campo(def, NmCmp);
        // Starts from the archive's own field, not the master's, so that the counter setting is
        // the only rule of the field this correction changes.
        db::Field nuovo = f;
        nuovo.ordinal = -1;
        nuovo.autoIncrement = (attributi & db::fieldAttr::AutoIncrement) != 0;
        // Fixed or variable length follows the type, which the comparison found equal.
        if (!ok || db::fieldAttributes(nuovo) != attributi)
            rifiuta(db::err::InvalidOperation,
                    QStringLiteral("Attributi %1 non ammessi per il campo %2.%3.")
                        .arg(Attr, def.name, f.name));
        // The attributes already agree, so the costly rebuild is skipped and the row still counts
        // as corrected.
        if (nuovo.autoIncrement == f.autoIncrement)
            return;
        schema::RicostruisciCampo(archivio, def.name, f.name, nuovo);
    });
}

bool ModificaTipoCampo(db::Database& master, db::Database& archivio, const QString& NmTab,
                       const QString& NmCampo, int NmTipo, QString* motivo)
{
    return tenta(archivio, motivo, [&] {
        // Must come before the cast to db::FieldType in the last step.
        if (!tipoNoto(NmTipo))
            rifiuta(db::err::InvalidOperation, QStringLiteral("Tipo %1 sconosciuto.").arg(NmTipo));
        const db::TableDef def = tabella(archivio, NmTab);
        const db::Field& f = campo(def, NmCampo);
        int lunghezza = 0;
        if (const db::Field* m = master.hasTable(NmTab) ? master.tableDef(NmTab).field(NmCampo)
                                                        : nullptr;
            m && m->type == db::FieldType::Text)
            lunghezza = m->size;
        schema::ConvertiTipoCampo(archivio, def.name, f.name, db::FieldType(NmTipo), lunghezza);
    });
}

bool GestisciCorrezioneStruttura(const ContestoCorrezione& ctx, db::Database& master,
                                 const DatiTask& task, std::vector<RigaStruttura>& righe)
{
    bool qualcuna = false;
    for (const RigaStruttura& r : righe)
        qualcuna = qualcuna || r.spuntata;
    // Without a ticked row the guard is not asked, and the result is still true.
    if (!qualcuna)
        return true;
    if (!ctx.guardia.consenti(ctx.archivio, ctx.cartella, ctx.prompter))
        return false;
    const QString tab = task.parametro(0);
    // Rows run in list order, which is the order of the comparison: fields, then indexes. A
    // missing field is thus added before an index that needs it.
    for (RigaStruttura& r : righe) {
        if (!r.spuntata)
            continue;
        QString motivo;
        if (correggi(ctx, master, tab, r.codice, &motivo)) {
            r.stato = QStringLiteral("OK");
            r.icona = QStringLiteral("VERIFICATO_OK");
            r.dettaglio.clear();
        } else {
            // riportaEsiti and dettaglioConEsiti recognise a failed row by exactly this stato;
            // another text here would lose the reason at the next comparison.
            r.stato = QString::fromLatin1(kNonCorretto);
            r.icona = QStringLiteral("PROBLEMI");
            r.dettaglio = motivo;
        }
    }
    return true;
}

}  // namespace ordivo::mendalo
