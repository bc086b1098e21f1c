/*
 * Builds a two-level tree from a fixed table of keys and labels and runs the action whose key the
 * clicked node carries in its Qt::UserRole data. The constructor fills the tree and then connects
 * the click; esegui turns the key into a code table window, the group or payment window, or the
 * cloning of the client shown. The tree holds no pointer to the card: it asks for the client code
 * and reports changes through std::function members, and one that is not set is skipped.
 */
#include "masterdata/clients/FClientiAlbero.h"

#include "masterdata/clients/ClientCardLinks.h"
#include "masterdata/clientgroups/Insegne.h"
#include "masterdata/clients/ClonaCli.h"
#include "masterdata/clients/Modpag.h"
#include "masterdata/codetables/FTabella.h"

#include "platform/db/Error.h"

namespace ordivo::masterdata {

namespace {

struct Nodo {
    const char* chiave;
    const char* testo;
};

// Each key must have its branch in esegui; a key without one would give a node that does nothing
// when clicked.
const Nodo kNodi[] = {
    {"C1", "Categorie cliente"}, {"C2", "Insegne e gruppi"},     {"C3", "Zone"},
    {"C4", "Stati"},             {"C5", "Esiti"},                {"C6", "Tipi di attività"},
    {"C7", "Mod. di pagamento"}, {"C8", "Posizionamento prod."}, {"C9", "Clona cliente"},
};

// The activity types belong to another subsystem: their node waits for it.
bool attivo(const QString& chiave) {
    if (chiave == u"C6") return bool(ClientCardLinks::FTabAttivita);
    return true;
}

}  // namespace

FClientiAlbero::FClientiAlbero(db::Database& db, QWidget* parent) : QTreeWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Trv"));
    setHeaderLabel(QStringLiteral("Menu Clienti"));
    CaricaAlbero();
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* nodo) {
        // The root has no parent, so a click on it runs nothing although it carries the key "R".
        if (nodo->parent() && !nodo->isDisabled()) esegui(nodo->data(0, Qt::UserRole).toString());
    });
}

void FClientiAlbero::CaricaAlbero() {
    auto* radice = new QTreeWidgetItem(this, {QStringLiteral("Tabelle e utilità")});
    radice->setData(0, Qt::UserRole, QStringLiteral("R"));
    for (const Nodo& n : kNodi) {
        auto* nodo = new QTreeWidgetItem(radice, {QString::fromUtf8(n.testo)});
        nodo->setData(0, Qt::UserRole, QString::fromLatin1(n.chiave));
        // Tested once, while the tree is built: an opener registered later leaves the node
        // disabled, although a direct call of esegui would already run it.
        nodo->setDisabled(!attivo(QString::fromLatin1(n.chiave)));
    }
    radice->setExpanded(true);
}

void FClientiAlbero::esegui(const QString& chiave) {
    if (chiave == u"C1") tabella("CATEG", 0xC0FFC0, "Categorie", "CATEGORIA", "Categoria");
    else if (chiave == u"C2") insegne();
    else if (chiave == u"C3") tabella("ZONE", 0xC0E0FF, "Zone", "DESCR", "Zona");
    else if (chiave == u"C4") tabella("STATI", 0xFFFFC0, "Stati", "DESCR", "Stato");
    else if (chiave == u"C5") tabella("ESITI", 0xC0FFFF, "Esiti", "DESCR", "Esito");
    else if (chiave == u"C6" && ClientCardLinks::FTabAttivita) ClientCardLinks::FTabAttivita();
    else if (chiave == u"C7") Modpag::Mostra();
    else if (chiave == u"C8") tabella("POSIZIONI", 0xC0FFFF, "Posizionamenti", "DESCR", "Posizione");
    else if (chiave == u"C9") clona();
}

void FClientiAlbero::tabella(const QString& nome, std::int32_t colore, const QString& titolo,
                             const QString& campo, const QString& didascalia) {
    FTabella(&m_db, window()).Apri(nome, colore, titolo, {campo, didascalia, 100, QString()});
    // Positions have no combo on the card.
    if (nome != u"POSIZIONI" && tabelleCambiate) tabelleCambiate();
}

// Modeless: the card refreshes its group list at once, without waiting for the window.
void FClientiAlbero::insegne() {
    Insegne::Mostra(&m_db);
    if (tabelleCambiate) tabelleCambiate();
}

void FClientiAlbero::clona() {
    // No callback and no client shown both end as an empty code, and nothing is cloned.
    const QString codice = codiceCorrente ? codiceCorrente() : QString();
    if (codice.isEmpty()) return;
    ClonaCli(m_db, window()).Apri(codice);
    if (elencoCambiato) elencoCambiato();
}

}  // namespace ordivo::masterdata
