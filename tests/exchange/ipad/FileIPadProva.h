// An app's data file for a test: the template's empty tables, rows added by column name, and
// the field map the shipped list gives.
#pragma once

#include "exchange/ipad/ModelloIPad.h"
#include "exchange/ipad/StrutturaIPad.h"

#include "platform/db/Database.h"

#include <QStringList>
#include <QVariantMap>

namespace ordivo::exchange::ipad::test {

inline StrutturaIPad strutturaDelModello(const QList<TabellaModello>& modello) {
    QList<RigaStruttura> righe;
    for (const TabellaModello& t : modello)
        for (int i = 0; i < t.colonne.size() && !t.principale.isEmpty(); ++i)
            righe.append({t.principale, i + 1, t.colonne.at(i).campo, t.colonne.at(i).nome});
    return StrutturaIPad::daRighe(righe);
}

class FileIPadProva {
public:
    // crea: the template's empty file is made; otherwise the file there is written to.
    explicit FileIPadProva(const QString& file, bool crea = true)
        : m_file(file), m_modello(LeggiFileModelloIPad(ORDIVO_IPAD_SOURCE)),
          m_struttura(strutturaDelModello(m_modello)) {
        if (crea) CreaArchivioVuotoIPad(m_modello, m_file);
    }
    // One row of the app's table; columns it does not name stay Null.
    void riga(const QString& tabella, const QVariantMap& valori) const {
        QStringList colonne, segni;
        QVariantList parametri;
        for (auto it = valori.begin(); it != valori.end(); ++it) {
            colonne << QLatin1Char('"') + it.key() + QLatin1Char('"');
            segni << QStringLiteral("?");
            parametri << it.value();
        }
        esegui(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(tabella, colonne.join(','), segni.join(',')), parametri);
    }
    void esegui(const QString& sql, const QVariantList& parametri = {}) const {
        db::Database db = db::Database::open(m_file, {.plainFile = true});
        db.executeAsWritten(sql, parametri);
        db.close();
    }
    db::Database apri() const {
        return db::Database::open(m_file, {.readOnly = true, .outsideFile = true});
    }
    const QString& file() const { return m_file; }
    const StrutturaIPad& struttura() const { return m_struttura; }

private:
    QString m_file;
    QList<TabellaModello> m_modello;
    StrutturaIPad m_struttura;
};

}  // namespace ordivo::exchange::ipad::test
