// Fax through a spool folder a fax service watches: per job a copy of the document and a job
// file naming number, recipient and document, the job file written last and whole.
#pragma once

#include "platform/fax/FaxSender.h"

namespace ordivo::fax {

class SpoolFaxSender : public FaxSender {
public:
    explicit SpoolFaxSender(QString folder);

    // Writes <id>.<ext of the document> then <id>.job, UTF-8 lines:
    //   Numero=<number>  Destinatario=<recipient>  Documento=<document file name>
    //   Mittente=predefinito, or MittenteNome, MittenteIndirizzo, MittenteTelefono, MittenteFax,
    //   MittenteEmail, IDST; Pianificazione=<scheduleWord> Orario=<scheduleMoment>
    //   Frontespizio=<cover-page file copied beside the job, or empty> Priorita=<priorityWord>
    FaxResult send(const FaxJob& job) override;

    const QString& folder() const { return m_folder; }

private:
    QString m_folder;
    int m_sequence = 0;
};

}  // namespace ordivo::fax
