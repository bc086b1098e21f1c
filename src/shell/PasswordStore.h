// The access-password store of the installation (qel.ovd with its marker aqel.ovd): creation,
// the check at every start, the switches as table properties and the user rows.
#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <vector>

namespace ordivo::ui { class Prompter; }

namespace ordivo::shell {

inline constexpr const char* kStoreName = "qel.ovd";
inline constexpr const char* kMarkerName = "aqel.ovd";
inline constexpr const char* kStoreReplacement = "qel.dll";
inline constexpr const char* kMarkerReplacement = "aqel.sys";
inline constexpr const char* kIntegrityMarker = "ORD-QE";
inline constexpr const char* kMarkerPlaceholder = "XXXXX";
inline constexpr const char* kUserTable = "PwdUt";
// Wide enough for a password hash; the password itself stays ten characters at most.
inline constexpr int kPasswordFieldSize = 128;

// The switches and administrator passwords (as hashes) kept as properties of PwdUt.
struct StoreSwitches {
    bool MSysAbilitato = false;
    bool MSysPwdUt = false;
    bool MSysCtrlModifiche = false;
    bool MSysWeb = false;  // a store without the property reads False
    QString MSysPwdAdmin;
    QString MSysPwdAdminLight;
};

struct StoreUser {
    QString NmUtente;
    QString PwdUtente;  // hash
    QString CODAGE;
};

// The administrator passwords a new store gets: settings of ordivo.ini (section "Password",
// keys "PwdAdmin" and "PwdAdminLight") with the installation defaults.
QString defaultAdminPassword();
QString defaultAdminLightPassword();

QString storePath(const QString& programFolder);
QString markerPath(const QString& programFolder);

// A new store at path with the default switches; systemOn sets MSysAbilitato.
void createStore(const QString& path, bool systemOn);
db::Database openStore(const QString& programFolder);

StoreSwitches readSwitches(const db::Database& store);
// Writes every switch; the passwords are written only when not empty and are hashed first
// unless already hashes.
void writeSwitches(db::Database& store, const StoreSwitches& switches,
                   const QString& newAdminPassword, const QString& newAdminLightPassword);
// In the table's stored order.
std::vector<StoreUser> readUsers(db::Database& store);

// Adds MSysWeb = False when the store lacks it.
void CreaFlagAccessoRistretto(db::Database& store);

// Writes the marker file with the integrity marker and the placeholder.
void writeMarker(const QString& path);

struct StoreCheck {
    bool storeWasMissing = false;
    bool markerWasMissing = false;
    db::Database store;  // the store as checked, still open for the login to read; or none
    bool violated() const { return storeWasMissing != markerWasMissing; }
};

// Replacement files first, then rebuilds what is missing, warns when exactly one of the two
// files was missing. A store rebuilt after such a violation keeps the password system on.
StoreCheck VerificaPassword_Qel(const QString& programFolder, ui::Prompter& prompter);

}  // namespace ordivo::shell
