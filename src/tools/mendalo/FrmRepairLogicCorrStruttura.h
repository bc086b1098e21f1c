// The structure corrections: what the master has and the archive lacks is made from the
// master's definition; a field of another length, type or attributes is rebuilt.
#pragma once

#include "tools/mendalo/FrmRepairLogicCorrezioni.h"
#include "tools/mendalo/FrmRepairLogicStruttura.h"

#include "platform/db/Forward.h"

#include <QString>

#include <vector>

namespace ordivo::mendalo {

// Each is one transaction: true when made; false with the archive as it was and, in motivo
// when given, why.
bool AggiungiTabella(db::Database& master, db::Database& archivio, const QString& Nm,
                     QString* motivo = nullptr);
bool AggiungiCampo(db::Database& master, db::Database& archivio, const QString& NmTab,
                   const QString& NmCmp, QString* motivo = nullptr);
// Replaces the archive's index of that name; the old one stays when the new cannot be made.
bool AggiungiIndice(db::Database& master, db::Database& archivio, const QString& Nm,
                    const QString& NmId, QString* motivo = nullptr);
bool AggiungiProprieta(db::Database& master, db::Database& archivio, const QString& NmTab,
                       const QString& NmProp, QString* motivo = nullptr);

// The column rebuilds: every value copied or nothing changed; the field ends last with its
// indexes and its empty-text setting.
bool ModificaLunghezzaCampo(db::Database& archivio, const QString& NmTab, const QString& NmCmp,
                            const QString& Lung, QString* motivo = nullptr);
bool ModificaAttributoCampo(db::Database& archivio, const QString& NmTab, const QString& NmCmp,
                            const QString& Attr, QString* motivo = nullptr);
// A Text takes the master's length.
bool ModificaTipoCampo(db::Database& master, db::Database& archivio, const QString& NmTab,
                       const QString& NmCampo, int NmTipo, QString* motivo = nullptr);

// The ticked rows of the task's structure list corrected, each row given its outcome. False,
// with nothing tried, when the archive may not be changed now.
bool GestisciCorrezioneStruttura(const ContestoCorrezione& ctx, db::Database& master,
                                 const DatiTask& task, std::vector<RigaStruttura>& righe);

}  // namespace ordivo::mendalo
