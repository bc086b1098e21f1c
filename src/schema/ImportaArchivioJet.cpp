// The old Jet archive read through mdbtools into a new file shaped as its own version's archive,
// so the upgrade driver takes it from there as it takes any archive. The .mdb is only read.
#include "schema/ImportaArchivioJet.h"

#include "schema/ArchivePaths.h"
#include "schema/SchemaAtVersion.h"
#include "schema/SchemaDefinition.h"
#include "schema/VersioneDB.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/mdb/JetFile.h"
#include "platform/ui/Prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <new>
#include <optional>

namespace ordivo::schema {

namespace {

const QString kCaption = QStringLiteral("JET 4.0");
const QString kDescrizione =
    QStringLiteral("Adeguamento Data Base per compatibilità con Microsoft Office 2000");
constexpr int kRigheMostrate = 20;

// The reason an import stops, as the user reads it.
struct Refused {
    QString text;
};

// A table copied again with one of its fields taking the file's looser rule.
struct LooserField {
    QString field;
};

template <typename F, typename... A>
void call(const F& hook, A&&... args) {
    if (hook) hook(std::forward<A>(args)...);
}

bool numeric(db::FieldType t) {
    using T = db::FieldType;
    return t == T::Byte || t == T::Integer || t == T::Long || t == T::Single ||
           t == T::Double || t == T::Currency || t == T::Boolean;
}

// Whether every value a field of the file's type and size holds fits the definition's field.
bool holds(const db::Field& def, const db::Field& file) {
    using T = db::FieldType;
    if (def.type == file.type) return def.type != T::Text || def.size >= file.size;
    if (def.type == T::Memo) return file.type == T::Text;
    if (!numeric(def.type) || !numeric(file.type)) return false;
    auto in = [&](std::initializer_list<T> types) {
        for (T t : types)
            if (file.type == t) return true;
        return false;
    };
    switch (def.type) {
    case T::Integer: return in({T::Byte, T::Boolean});
    case T::Long: case T::Currency: return in({T::Byte, T::Integer, T::Boolean});
    case T::Single: return in({T::Byte, T::Integer, T::Boolean});
    case T::Double: return in({T::Byte, T::Integer, T::Long, T::Single, T::Boolean});
    default: return false;
    }
}

// The definition's field, unless the file's is wider or of a larger type: then the file's form,
// so no value is cut.
db::Field mergedField(const db::Field& def, const db::Field& file) {
    if (holds(def, file)) return def;
    db::Field f = def;
    f.type = file.type;
    f.size = file.size;
    f.autoIncrement = def.autoIncrement && file.type == db::FieldType::Long;
    f.defaultValue.clear();
    f.allowZeroLength = f.type == db::FieldType::Text || f.type == db::FieldType::Memo;
    return f;
}

db::TableDef mergedTable(const db::TableDef* def, const mdb::JetTable& file) {
    if (!def) return {file.name, file.fields, file.indexes, {}};  // the user's own table
    db::TableDef t = *def;
    for (db::Field& f : t.fields) {
        for (const db::Field& fileField : file.fields)
            if (fileField.name.compare(f.name, Qt::CaseInsensitive) == 0)
                f = mergedField(f, fileField);
    }
    for (const db::Field& fileField : file.fields)
        if (!def->field(fileField.name)) t.fields.push_back(fileField);
    return t;
}

const mdb::JetTable* jetTable(const std::vector<mdb::JetTable>& tables, const QString& name) {
    for (const mdb::JetTable& t : tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

int position(const mdb::JetTable& t, const QString& field) {
    for (size_t i = 0; i < t.fields.size(); ++i)
        if (t.fields[i].name.compare(field, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

// VERSDB of the first agency row; Null, or no row or no field, reads as "0".
QString storedVersion(const mdb::JetFile& jet, const mdb::JetTable& agenzia) {
    const int column = position(agenzia, QStringLiteral("VERSDB"));
    QString version = QStringLiteral("0");
    if (column < 0) return version;
    jet.readRows(agenzia, [&](const QVariantList& values) {
        if (!values[column].isNull()) version = values[column].toString();
        return false;
    }, [](int) {});
    return version;
}

void checkArchive(const QString& mdbPath, const std::vector<mdb::JetTable>& tables) {
    const bool agency = jetTable(tables, QStringLiteral("AGENZIA")) != nullptr;
    bool main = false;
    for (const char* name : {"CLIENTI", "FORNIT", "VENDITE"})
        main = main || jetTable(tables, QLatin1String(name)) != nullptr;
    if (!agency || !main)
        throw Refused{QString("Il file '%1' non è un archivio del programma: "
                              "impossibile importarlo.").arg(mdbPath)};
}

// Which row a value was met in: its key (the primary, else a unique one), else its place.
QString rowName(const mdb::JetTable& source, const db::TableDef& target,
                const QVariantList& values, qint64 row) {
    QStringList parts;
    const db::Index* key = target.primaryIndex();
    for (const db::Index& ix : target.indexes)
        if (!key && ix.unique) key = &ix;
    if (key) {
        for (const db::IndexField& f : key->fields) {
            const int c = position(source, f.name);
            if (c < 0) return QString("riga %1").arg(row);
            parts << QString("%1=%2").arg(f.name, values[c].toString());
        }
        return parts.join(' ');
    }
    return QString("riga %1").arg(row);
}

// The rows of one table, inside the caller's transaction; a value the table's rules refuse
// that the file's looser rule took (an empty text, a Null) throws LooserField, anything else
// refuses the import. The dates left unrendered go to unrendered.
qint64 copyRows(const mdb::JetFile& jet, const mdb::JetTable& source, db::Database& target,
                const db::TableDef& def, QStringList& unrendered) {
    db::Recordset rs = target.openRecordset(def.name, db::RecordsetType::Table);
    std::vector<int> to(source.fields.size(), -1);
    std::vector<const db::Field*> rules(source.fields.size(), nullptr);
    for (size_t c = 0; c < source.fields.size(); ++c) {
        for (int i = 0; i < rs.fieldCount(); ++i)
            if (rs.field(i).name.compare(source.fields[c].name, Qt::CaseInsensitive) == 0)
                to[c] = i;
        rules[c] = def.field(source.fields[c].name);
    }
    qint64 row = 0;
    std::vector<int> lost;
    jet.readRows(source, [&](const QVariantList& values) {
        ++row;
        for (qsizetype c = 0; c < values.size(); ++c) {
            const db::Field* f = rules[c];
            if (!f) continue;
            // The rules first: most fields have neither, and their values need no look.
            const bool empty = !f->allowZeroLength && values[c].typeId() == QMetaType::QString &&
                               static_cast<const QString*>(values[c].constData())->isEmpty();
            if ((f->required && !f->autoIncrement && values[c].isNull()) || empty)
                throw LooserField{f->name};
        }
        rs.addNew();
        try {
            for (qsizetype c = 0; c < values.size(); ++c) rs.setValue(to[c], values[c]);
            rs.update();
        } catch (const db::Error& e) {
            rs.cancelUpdate();
            throw Refused{QString("Tabella '%1', %2: %3").arg(source.name,
                          rowName(source, def, values, row), QString::fromUtf8(e.what()))};
        }
        for (int c : lost)
            unrendered << QString("%1, %2, %3").arg(source.name,
                                                    rowName(source, def, values, row),
                                                    source.fields[c].name);
        lost.clear();
        return true;
    }, [&](int field) { lost.push_back(field); });
    return row;
}

// Numbers the file's counter gave to rows deleted since are not given again.
void keepCounter(const mdb::JetTable& source, db::Database& target, const db::TableDef& def) {
    if (!source.lastCounter) return;
    for (const db::Field& f : def.fields) {
        if (!f.autoIncrement) continue;
        const QVariant highest = target.openRecordset(
            QString("SELECT MAX([%1]) FROM [%2]").arg(f.name, def.name),
            db::RecordsetType::Snapshot).value(0);
        if (*source.lastCounter > (highest.isNull() ? 0 : highest.toLongLong()))
            target.useCounterNumber(def.name, f.name, *source.lastCounter);
    }
}

// The table made and filled in one transaction, its rows first and then the indexes that
// refuse none, built once over them; a field whose rule the file's rows break takes the file's
// looser rule (noted in the report) and the table, gone with the rollback, is made again.
void importTable(const mdb::JetFile& jet, const mdb::JetTable& source, db::Database& target,
                 db::TableDef def, QStringList& report, QStringList& notes) {
    for (;;) {
        try {
            db::Transaction tx(target);
            target.createTableToFill(def);
            QStringList unrendered;  // told only once the table stands
            const qint64 copied = copyRows(jet, source, target, def, unrendered);
            const qint64 counted = jet.rowCount(source.name);
            if (copied != counted)
                throw Refused{QString("Tabella '%1': lette %2 righe delle %3 del file.")
                                  .arg(source.name).arg(copied).arg(counted)};
            target.completeTable(def.name);
            keepCounter(source, target, def);
            tx.commit();
            report << unrendered;
            return;
        } catch (const LooserField& looser) {
            db::Field* f = def.field(looser.field);
            f->required = false;
            f->allowZeroLength = f->type == db::FieldType::Text ||
                                 f->type == db::FieldType::Memo;
            for (db::Index& ix : def.indexes)
                for (const db::IndexField& k : ix.fields)
                    if (k.name.compare(f->name, Qt::CaseInsensitive) == 0) ix.required = false;
            notes << QString("%1.%2: valori vuoti ammessi come nel file").arg(def.name, f->name);
        }
    }
}

// What the shape adds beside the tables, where its tables and fields are there; a relation the
// old rows break is left out and told.
void finishShape(db::Database& target, const ArchiveShape& shape, QStringList& notes) {
    for (const ShapeProperty& p : shape.properties)
        if (target.hasTable(p.table) && (p.field.isEmpty() || target.hasField(p.table, p.field)))
            target.setProperty(p.table, p.field, p.property);
    for (const db::Relation& r : shape.relations) {
        try {
            target.createRelation(r);
        } catch (const db::Error& e) {
            notes << QString("relazione %1 non creata: %2").arg(r.name,
                                                                QString::fromUtf8(e.what()));
        }
    }
}

void build(const mdb::JetFile& jet, const std::vector<mdb::JetTable>& tables,
           const ArchiveShape& shape, db::Database& target, const ImportaJetHooks& hooks,
           QStringList& report, QStringList& notes) {
    long step = 0;
    const auto telling = [&](const QString& name) {
        call(hooks.descrizioneWait, QString("%1: tabella '%2'").arg(kDescrizione, name));
    };
    for (const db::TableDef& def : shape.tables) {
        if (const mdb::JetTable* source = jetTable(tables, def.name)) {
            telling(source->name);
            importTable(jet, *source, target, mergedTable(&def, *source), report, notes);
            call(hooks.valoreWait, ++step);
        } else {
            target.createTable(def);
        }
    }
    for (const mdb::JetTable& source : tables) {
        if (shape.table(source.name)) continue;
        telling(source.name);
        importTable(jet, source, target, mergedTable(nullptr, source), report, notes);
        call(hooks.valoreWait, ++step);
    }
    finishShape(target, shape, notes);
}

void removeDatabaseFile(const QString& path) {
    QFile::remove(path);
    db::Database::removeJournal(path);
    QFile::remove(db::Database::lockFilePath(path));
}

EsitoImportazioneJet refused(const QString& text) {
    EsitoImportazioneJet esito;
    esito.stato = EsitoImportazioneJet::Stato::Rifiutato;
    esito.messaggio = text;
    return esito;
}

EsitoImportazioneJet damaged(const QString& mdbPath, const QString& why) {
    return refused(QString("Impossibile importare l'archivio '%1': il file è danneggiato o non "
                           "leggibile.\n%2").arg(mdbPath, why));
}

EsitoImportazioneJet importInto(const QString& mdbPath, const QString& newDbPath,
                                const ImportaJetHooks& hooks) {
    if (!mdb::isJetFile(mdbPath))
        throw Refused{QString("Il file '%1' non è un archivio Jet (.mdb): impossibile "
                              "importarlo.").arg(mdbPath)};
    mdb::JetFile jet(mdbPath);
    jet.setKeepGoing(hooks.prosegui);
    // The reading of a damaged file may take the programs' whole limit: the wait shows at once.
    call(hooks.inizializzaWait, kCaption, 0L);
    call(hooks.descrizioneWait, QString("Lettura dell'elenco delle tabelle di '%1'").arg(mdbPath));
    jet.version();
    std::vector<mdb::JetTable> tables;
    for (const QString& name : jet.tableNames()) {
        call(hooks.descrizioneWait, QString("Lettura della struttura della tabella '%1'").arg(name));
        tables.push_back(jet.table(name));
    }
    checkArchive(mdbPath, tables);
    const QString version = storedVersion(jet, *jetTable(tables, QStringLiteral("AGENZIA")));
    const QString current = QString::fromLatin1(VersioneSchema.data(), VersioneSchema.size());
    if (versionLess(current, version))
        throw Refused{QString("L'archivio '%1' è alla versione %2, più recente di quella del "
                              "programma (%3): impossibile importarlo.")
                          .arg(mdbPath, version, current)};
    call(hooks.inizializzaWait, kCaption, long(tables.size()));
    call(hooks.descrizioneWait, kDescrizione);
    const ArchiveShape shape = schemaAtVersion(version.isEmpty() ? QStringLiteral("0") : version);
    EsitoImportazioneJet esito;
    QStringList notes;
    {
        db::Database target = db::Database::create(newDbPath);
        build(jet, tables, shape, target, hooks, esito.rapporto, notes);
        target.close();
    }
    const QStringList problems = db::Database::integrityProblems(newDbPath);
    if (!problems.isEmpty())
        throw Refused{QString("L'archivio importato da '%1' non è integro: %2")
                          .arg(mdbPath, problems.join("; "))};
    esito.stato = EsitoImportazioneJet::Stato::Importato;
    esito.dateNonLeggibili = int(esito.rapporto.size());
    esito.rapporto << notes;
    return esito;
}

QString reportText(const QString& mdbPath, const EsitoImportazioneJet& esito) {
    const QStringList& rapporto = esito.rapporto;
    QString text = QString("Archivio '%1' importato. Date non leggibili, lasciate vuote "
                           "(tabella, riga, campo): %2.")
                       .arg(mdbPath).arg(esito.dateNonLeggibili);
    for (int i = 0; i < rapporto.size() && i < kRigheMostrate; ++i) text += "\n" + rapporto[i];
    if (rapporto.size() > kRigheMostrate) text += "\n...";
    return text;
}

}  // namespace

void ImportaTabellaJet(const mdb::JetFile& jet, const mdb::JetTable& source,
                       db::Database& target, const db::TableDef& def, QStringList& rapporto,
                       QStringList& note) {
    try {
        importTable(jet, source, target, def, rapporto, note);
    } catch (const Refused& r) {
        throw db::Error(db::err::UnrecognizedFormat, r.text);
    }
}

EsitoImportazioneJet ImportaArchivioJet(const QString& mdbPath, const QString& newDbPath,
                                        const ImportaJetHooks& hooks) {
    EsitoImportazioneJet esito;
    try {
        esito = importInto(mdbPath, newDbPath, hooks);
    } catch (const Refused& r) {
        esito = refused(r.text.contains(mdbPath) ? r.text
                                                 : QString("Impossibile importare l'archivio "
                                                           "'%1'.\n%2").arg(mdbPath, r.text));
    } catch (const db::Error& e) {
        if (e.number() == db::err::Cancelled)
            esito = refused(QString("Importazione dell'archivio '%1' interrotta: l'archivio "
                                    "non è stato importato.").arg(mdbPath));
        else  // a tool that failed or stopped midway: the file is damaged or no Jet file
            esito = damaged(mdbPath, QString::fromUtf8(e.what()));
    } catch (const ordivo::Error& e) {
        esito = damaged(mdbPath, QString::fromUtf8(e.what()));
    } catch (const std::bad_alloc&) {
        esito = damaged(mdbPath, QStringLiteral("memoria insufficiente"));
    }
    call(hooks.chiudiWait);
    if (esito.stato != EsitoImportazioneJet::Stato::Importato) removeDatabaseFile(newDbPath);
    return esito;
}

void RimuoviResiduiImportazioneJet(const QString& dataFolder) {
    const QString newDbPath = fileInFolder(dataFolder, QString::fromLatin1(kArchivioImportato));
    const bool left = QFileInfo::exists(newDbPath) ||
                      QFileInfo::exists(newDbPath + "-journal") ||
                      QFileInfo::exists(db::Database::lockFilePath(newDbPath));
    // Another workstation importing into the shared folder holds its file: that one stays.
    if (left && !db::Database::isInUse(newDbPath)) removeDatabaseFile(newDbPath);
}

EsitoImportazioneJet ImportaArchivioJetSeServe(const QString& dataFolder, ui::Prompter& prompter,
                                               const ImportaJetHooks& hooks) {
    RimuoviResiduiImportazioneJet(dataFolder);
    // A server archive never comes from a Jet file; a folder with its archive needs nothing.
    if (mainArchiveOnServer()) return {};
    if (QFileInfo::exists(fileInFolder(dataFolder, QString::fromLatin1(kMainArchiveName))))
        return {};
    const QString mdbPath = fileInFolder(dataFolder, QString::fromLatin1(kArchivioJet));
    if (!QFileInfo(mdbPath).isFile()) return {};
    const QString newDbPath = fileInFolder(dataFolder, QString::fromLatin1(kArchivioImportato));
    call(hooks.mostraNotificaAgg, true);
    call(hooks.hourglass, true);
    EsitoImportazioneJet esito = ImportaArchivioJet(mdbPath, newDbPath, hooks);
    const QString target = QDir(dataFolder).filePath(QString::fromLatin1(kMainArchiveName));
    if (esito.stato == EsitoImportazioneJet::Stato::Importato &&
        !QFile::rename(newDbPath, target)) {
        removeDatabaseFile(newDbPath);
        esito = refused(QString("Impossibile rinominare '%1' in '%2'.").arg(newDbPath, target));
    }
    call(hooks.hourglass, false);
    if (esito.stato == EsitoImportazioneJet::Stato::Rifiutato) {
        call(hooks.mostraNotificaAgg, false);
        prompter.msgBox(esito.messaggio, ui::vbCritical);
    } else if (!esito.rapporto.isEmpty()) {
        prompter.msgBox(reportText(mdbPath, esito), ui::vbExclamation);
    }
    return esito;
}

}  // namespace ordivo::schema
