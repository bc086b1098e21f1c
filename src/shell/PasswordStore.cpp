// The password store: a small database of the layer beside the program, its marker file.
#include "shell/PasswordStore.h"

#include "common/PasswordHash.h"

#include "platform/db/CatalogRead.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <vector>

namespace ordivo::shell {

using common::hashPassword;
using common::isPasswordHash;

namespace {

const QString kTable = QString::fromLatin1(kUserTable);
constexpr int kPathFileAccess = 75;

QString inFolder(const QString& folder, const char* name)
{
    return QDir(folder).filePath(QString::fromLatin1(name));
}

void setProperty(db::Database& store, const QString& name, db::FieldType type,
                 const QVariant& value)
{
    store.setProperty(kTable, QString(), db::Property{name, type, value});
}

bool boolProperty(const db::Database& store, const char* name)
{
    const auto p = store.property(kTable, QString(), QString::fromLatin1(name));
    return p && p->value.toBool();
}

QString textProperty(const db::Database& store, const char* name)
{
    const auto p = store.property(kTable, QString(), QString::fromLatin1(name));
    return p ? p->value.toString() : QString();
}

QString asHash(const QString& stored)
{
    return stored.isEmpty() || isPasswordHash(stored) ? stored : hashPassword(stored);
}

// Read before any write: a store whose users' passwords are all hashes takes no transaction.
bool hasPlainUserPassword(db::Database& store)
{
    db::Recordset rs = store.openRecordset(kTable, db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        const QString value = rs.value(QStringLiteral("PwdUtente")).toString();
        if (!value.isEmpty() && !isPasswordHash(value))
            return true;
    }
    return false;
}

// Replacement file onto target, then the replacement is consumed.
void consumeReplacement(const QString& replacement, const QString& target)
{
    if (!QFileInfo::exists(replacement))
        return;
    if (QFileInfo::exists(target) && !QFile::remove(target))
        throw vb::Error(kPathFileAccess, ("Errore di accesso: " + target).toStdString());
    if (!QFile::copy(replacement, target) || !QFile::remove(replacement))
        throw vb::Error(kPathFileAccess, ("Errore di accesso: " + replacement).toStdString());
    QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
}

// A store written by an older release may lack the light administrator's password, or hold
// readable passwords: the missing one is added, readable ones become hashes. What needs doing
// is read first under one lock of the store; a store that needs nothing is not written.
void protectPlainPasswords(db::Database& store)
{
    bool lacksLight = false;
    std::optional<db::Field> narrow;
    std::vector<const char*> plainSwitches;
    {
        const db::CatalogRead reading(store);
        lacksLight = !store.property(kTable, QString(), QStringLiteral("MSysPwdAdminLight"));
        const db::TableDef def = store.tableDef(kTable);
        if (const db::Field* f = def.field(QStringLiteral("PwdUtente"));
            f && f->size < kPasswordFieldSize)
            narrow = *f;
        for (const char* name : {"MSysPwdAdmin", "MSysPwdAdminLight"}) {
            const QString value = textProperty(store, name);
            if (!value.isEmpty() && !isPasswordHash(value))
                plainSwitches.push_back(name);
        }
    }
    if (lacksLight)
        setProperty(store, QStringLiteral("MSysPwdAdminLight"), db::FieldType::Text,
                    hashPassword(defaultAdminLightPassword()));
    if (narrow) {
        db::Field wider = *narrow;
        wider.size = kPasswordFieldSize;
        store.alterField(kTable, narrow->name, wider);
    }
    for (const char* name : plainSwitches)
        setProperty(store, QString::fromLatin1(name), db::FieldType::Text,
                    hashPassword(textProperty(store, name)));
    if (!hasPlainUserPassword(store))
        return;
    db::Transaction tx(store);
    db::Recordset rs = store.openRecordset(kTable, db::RecordsetType::Dynaset);
    for (; !rs.eof(); rs.moveNext()) {
        const QString value = rs.value(QStringLiteral("PwdUtente")).toString();
        if (value.isEmpty() || isPasswordHash(value))
            continue;
        rs.edit();
        rs.setValue(QStringLiteral("PwdUtente"), hashPassword(value));
        rs.update();
    }
    tx.commit();
}

}  // namespace

QString defaultAdminPassword()
{
    return settings::LeggiParametro(QStringLiteral("Password"), QStringLiteral("PwdAdmin"),
                                    QStringLiteral("QORVE"));
}

QString defaultAdminLightPassword()
{
    return settings::LeggiParametro(QStringLiteral("Password"), QStringLiteral("PwdAdminLight"),
                                    QStringLiteral("BUSKA"));
}

QString storePath(const QString& programFolder)
{
    return inFolder(programFolder, kStoreName);
}

QString markerPath(const QString& programFolder)
{
    return inFolder(programFolder, kMarkerName);
}

void createStore(const QString& path, bool systemOn)
{
    db::Database store = db::Database::create(path);
    db::TableDef def;
    def.name = kTable;
    const std::pair<const char*, int> fields[] = {
        {"NmUtente", 50}, {"PwdUtente", kPasswordFieldSize}, {"CODAGE", 4}};
    for (const auto& [name, size] : fields) {
        db::Field field;
        field.name = QString::fromLatin1(name);
        field.size = size;
        def.fields.push_back(field);
    }
    store.createTable(def);
    setProperty(store, QStringLiteral("MSysAbilitato"), db::FieldType::Boolean, systemOn);
    setProperty(store, QStringLiteral("MSysPwdUt"), db::FieldType::Boolean, false);
    setProperty(store, QStringLiteral("MSysCtrlModifiche"), db::FieldType::Boolean, false);
    setProperty(store, QStringLiteral("MSysPwdAdmin"), db::FieldType::Text,
                hashPassword(defaultAdminPassword()));
    setProperty(store, QStringLiteral("MSysPwdAdminLight"), db::FieldType::Text,
                hashPassword(defaultAdminLightPassword()));
    store.close();
}

db::Database openStore(const QString& programFolder)
{
    return db::Database::open(storePath(programFolder));
}

StoreSwitches readSwitches(const db::Database& store)
{
    const db::CatalogRead reading(store);  // the switches' reads share one lock of the store
    StoreSwitches s;
    s.MSysAbilitato = boolProperty(store, "MSysAbilitato");
    s.MSysPwdUt = boolProperty(store, "MSysPwdUt");
    s.MSysCtrlModifiche = boolProperty(store, "MSysCtrlModifiche");
    s.MSysWeb = boolProperty(store, "MSysWeb");
    s.MSysPwdAdmin = textProperty(store, "MSysPwdAdmin");
    s.MSysPwdAdminLight = textProperty(store, "MSysPwdAdminLight");
    return s;
}

void writeSwitches(db::Database& store, const StoreSwitches& switches,
                   const QString& newAdminPassword, const QString& newAdminLightPassword)
{
    setProperty(store, QStringLiteral("MSysAbilitato"), db::FieldType::Boolean,
                switches.MSysAbilitato);
    setProperty(store, QStringLiteral("MSysPwdUt"), db::FieldType::Boolean, switches.MSysPwdUt);
    setProperty(store, QStringLiteral("MSysWeb"), db::FieldType::Boolean, switches.MSysWeb);
    if (!newAdminPassword.isEmpty())
        setProperty(store, QStringLiteral("MSysPwdAdmin"), db::FieldType::Text,
                    asHash(newAdminPassword));
    if (!newAdminLightPassword.isEmpty())
        setProperty(store, QStringLiteral("MSysPwdAdminLight"), db::FieldType::Text,
                    asHash(newAdminLightPassword));
}

std::vector<StoreUser> readUsers(db::Database& store)
{
    std::vector<StoreUser> users;
    db::Recordset rs = store.openRecordset(kTable, db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        users.push_back({rs.value(QStringLiteral("NmUtente")).toString(),
                         rs.value(QStringLiteral("PwdUtente")).toString(),
                         rs.value(QStringLiteral("CODAGE")).toString()});
    return users;
}

void CreaFlagAccessoRistretto(db::Database& store)
{
    if (!store.property(kTable, QString(), QStringLiteral("MSysWeb")))
        setProperty(store, QStringLiteral("MSysWeb"), db::FieldType::Boolean, false);
}

void writeMarker(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw vb::Error(kPathFileAccess, ("Errore di accesso: " + path).toStdString());
    const QString line = QStringLiteral("\"%1\",\"%2\"\r\n")
                             .arg(QLatin1String(kIntegrityMarker), QLatin1String(kMarkerPlaceholder));
    file.write(line.toLatin1());
}

StoreCheck VerificaPassword_Qel(const QString& programFolder, ui::Prompter& prompter)
{
    const QString store = storePath(programFolder);
    const QString marker = markerPath(programFolder);
    consumeReplacement(inFolder(programFolder, kStoreReplacement), store);
    consumeReplacement(inFolder(programFolder, kMarkerReplacement), marker);

    StoreCheck check;
    check.storeWasMissing = !QFileInfo::exists(store);
    check.markerWasMissing = !QFileInfo::exists(marker);

    if (!check.storeWasMissing) {
        db::Database db = db::Database::open(store);
        protectPlainPasswords(db);
        check.store = std::move(db);
    } else {
        // Rebuilt after a violation the store must not leave the program open to everybody.
        createStore(store, check.violated());
    }
    if (check.markerWasMissing)
        writeMarker(marker);
    if (check.violated())
        prompter.msgBox(QStringLiteral("Il sistema password e' stato violato.\r\n"
                                       "Verra' ricostruito con le impostazioni di default."),
                        ui::vbCritical, QStringLiteral("Attenzione!"));
    return check;
}

}  // namespace ordivo::shell
