// The template text editor's field list and its print data.
#include "correspondence/Editor2Logic.h"

#include "common/PulisciTestoSQL.h"

#include "platform/db/Database.h"

namespace ordivo::correspondence {

const QStringList& VociCampiEditor() {
    static const QStringList voci = {
        "Codice", "Ragione sociale", "Indirizzo", "Cap", "Località", "Provincia",
        "Telefono ufficio", "Fax", "Port", "Partita IVA", "Contatto", "Banca di appoggio",
        "Agenzia", "CAB", "ABI", "CIN"};
    return voci;
}

const QStringList& CampiEditor() {
    static const QStringList campi = {"CODICE", "RAGSOC", "INDIR", "CAP", "LOC", "PROV",
                                      "TEL_UF", "FAX", "PORT", "PIVA", "CONTATTO", "BANCA",
                                      "AGENZIA", "CAB", "ABI", "CIN"};
    return campi;
}

QString SegnapostoCampo(int posizione) {
    if (posizione < 0 || posizione >= CampiEditor().size()) return {};
    return QStringLiteral("@(") + CampiEditor()[posizione] + u')';
}

void PreparaStampaTesto(const QString& scratchFile, const QString& rtf) {
    common::SvuotaTabella(scratchFile, QStringLiteral("TESTI"));
    db::Database scratch = db::Database::open(scratchFile);
    scratch.execute(QStringLiteral("INSERT INTO TESTI (TESTORTF) VALUES (?)"),
                    db::ExecuteMode::FailOnError, {rtf});
}

}  // namespace ordivo::correspondence
