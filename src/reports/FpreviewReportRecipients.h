// The recipients the report window offers for e-mail and fax: the firm, its contacts, the
// client, its contacts, the agency and the agent; and the e-mail subject of a printed document.
#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <optional>
#include <vector>

namespace ordivo::reports {

// One index of the four menus: the e-mail menus share caption and tag, the fax menu has its own.
struct RecipientItem {
    QString caption;      // "To", copy and blind-copy menus
    QString faxCaption;
    QString mailTag;      // the address a click hands on
    QString faxTag;
};

struct RecipientMenus {
    std::vector<RecipientItem> items;  // item 0 always there: "-" when no party was found
    bool found = false;                // enables the "<<" buttons
};

RecipientMenus recipientMenus(db::Database& db, const QString& firm, const QString& client,
                              const QString& agency, const QString& agent);

// The subject for a document (order or offer) key; nothing when the document or one of its
// names is missing, so the box keeps its text. Without client, firm or key: the setting
// [Parametri] EMAIL_OGGETTO.
std::optional<QString> mailSubject(db::Database& db, const QString& client, const QString& firm,
                                   qint32 idDocumento);

}  // namespace ordivo::reports
