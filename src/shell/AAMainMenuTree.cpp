// The menu tree of the main window, in display order.
#include "shell/AAMainMenuTree.h"

namespace ordivo::shell {

namespace {

// Keeps the window's menus as one flat constant array in display order and answers lookups on it.
// A node does not store which menu holds it: its depth and its place in the array say so, which
// makes the row order part of the data. nodoMenu turns a name into a node, menuDi walks back from
// a node to its menu, and menuSopra repeats that step up to the top level. The pointers handed out
// lead into the array itself, so they stay valid for the whole run.
constexpr MenuNodeKind M = MenuNodeKind::Menu;
constexpr MenuNodeKind E = MenuNodeKind::Entry;
// A separator needs a depth as well: it tells which menu the line divides.
constexpr MenuNodeKind S = MenuNodeKind::Separator;

// Moving a row can move it to another menu. The depth 2 rows after MnTab belong to it until the
// next depth 1 row, which is back in MnFile. A submenu therefore has to follow its own menu row
// directly, one level deeper. The fields are positional: a row that sets hidden or disabled must
// also give the shortcut, if only as "", as mnRicQuelvar and MnPu do. A separator may have a name,
// as MnLnTess does, and can then be found like an entry.
const MenuNode kTree[] = {
    {0, M, "MnFile", "File"},
    {1, E, "Aggiungi", "Clienti", "F2"},
    {1, E, "Aggiung", "Mandanti", "F3"},
    {1, E, "Agenz1", "Agenzia", "F4"},
    {1, E, "MnAgenti", "Agenti", "F5"},
    {1, E, "PAggiungi", "Prodotti", "F6"},
    {1, S, "", ""},
    {1, M, "MnTab", "Tabelle"},
    {2, E, "MNModPagam", "Modalità di pagamento"},
    {2, S, "", ""},
    {2, E, "MNPosProd", "Posizionamento prodotti"},
    {2, S, "", ""},
    {2, E, "MNCatClienti", "Categorie clienti"},
    {2, E, "MNInsGruppi", "Insegne gruppi"},
    {2, E, "MNZone", "Zone"},
    {2, E, "MNStati", "Stati"},
    {2, E, "MnEsiti", "Esiti clienti"},
    {2, E, "MnEsitiatt", "Esiti attvità"},  // the caption's typo is the one users know
    {2, E, "MNTipiAtt", "Tipi di attività"},
    {2, E, "MNDinamichePromo", "Dinamiche promozionali"},
    {2, E, "MNCausMagazzino", "Causali di magazzino"},
    {2, E, "MNStagioni", "Stagioni"},
    {2, E, "MNValute", "Valute"},
    {2, E, "MnTipiris", "Tipi di risoluzione"},
    {2, S, "", ""},
    {2, E, "MNLinee", "Linee di prodotto"},
    {2, E, "MnTipi", "Tipi di prodotto"},
    {2, E, "MnColori", "Colori prodotto"},
    {2, E, "MNTaglie", "Taglie prodotto"},
    {2, E, "TBvar", "Varianti di base"},
    {1, S, "", ""},
    {1, E, "MnGestBudget", "Obiettivi"},
    {1, E, "MnMerc", "Merchandising"},
    {1, E, "MnPromo", "Promozioni"},
    {1, S, "", ""},
    {1, E, "mmm", "Movimentazioni di magazzino"},
    {1, S, "", ""},
    {1, E, "rt", "Rubrica telefonica personale"},
    {1, E, "Stampanti", "Imposta stampante"},
    {1, S, "", ""},
    {1, E, "Exit", "Esci"},

    {0, M, "MnVis", "Visualizza"},
    {1, E, "grf1", "Grafici"},
    {1, S, "", ""},
    {1, M, "MnOfferte", "Offerte"},
    {2, E, "MnOffGen", "Generale"},
    {2, E, "MnOffProd", "Riepilogo per prodotti"},
    {2, E, "rploff", "Riepilogo offerte"},
    {1, M, "b", "Ordini"},
    {2, M, "MnTessuti", "Settore tessuti"},
    {3, E, "MnRaffrStag", "Raffronti stagionali / Consegne"},
    {3, E, "MnTessCampProd", "Campionature / Produzione"},
    {2, S, "MnLnTess", ""},
    {2, E, "MnOrdGen", "Generale"},
    {2, E, "Ordp", "Riepilogo per prodotti"},
    {2, E, "rplord", "Riepilogo documenti"},
    {2, S, "", ""},
    {2, E, "nonevasi", "Ordini in consegna"},
    {2, E, "ordc", "Ordini da confermare"},
    {2, E, "ordcons", "Ordini consegna cliente"},
    {2, E, "OrdStLinea", "Ordini per stagione e linea"},
    {2, E, "MnCliInattivi", "Ultimi ordini"},
    {2, E, "MnRiepAcq", "Riepilogo acquisti"},
    {2, E, "MnRcliOrd", "Riepilogo ordini per cliente"},
    {1, M, "C", "Fatture"},
    {2, E, "MnFatGen", "Generale"},
    {2, E, "MnFattDLP", "Riepilogo per prodotti"},
    {2, E, "rpft", "Riepilogo documenti"},
    {2, S, "", ""},
    {2, E, "FatStLinea", "Riepilogo fatture per stagione e linea"},
    {2, E, "MnRCliFat", "Riepilogo fatture per cliente"},
    {1, M, "MnRaffr", "Raffronti"},
    {2, E, "Rps", "Per stagione"},
    {2, E, "rfoc", "Ordinato / Confermato"},
    {2, M, "MnRaffrOF", "Ordinato / Fatturato"},
    {3, E, "Rf3", "Generale"},
    {3, E, "rfpr", "Per prodotto"},
    {3, E, "MnRaffrPer", "Con periodi precedenti"},
    {1, S, "", ""},
    {1, E, "StNoVend", "Prodotti invenduti"},
    {1, S, "", ""},
    {1, E, "Scp", "Pagamenti e provvigioni"},
    {1, E, "MnRaffProvv", "Raffronto provv. avute/da avere"},
    {1, E, "cpinc", "Provvigioni su incassato"},
    {1, S, "", ""},
    {1, M, "g", "Magazzino"},
    {2, E, "sTM", "Situazione di magazzino"},
    {2, E, "MnProdPresenti_Qel", "Movimentazione prodotti"},
    {2, E, "MnGiacProd_Qel", "Analisi giacenze prodotti"},

    {0, M, "MnStrumenti", "Strumenti"},
    {1, E, "pswd2", "Password di accesso"},
    {1, E, "Parg", "Preferenze e parametri generali"},
    {1, S, "", ""},
    {1, E, "Internet", "Aggiornamento internet"},
    {1, E, "calc", "Calcolatrice"},
    {1, E, "MnConvValute", "Convertitore valute"},
    {1, S, "", ""},
    {1, E, "dirchange", "Directory archivi"},
    {1, M, "mn", "Manutenzione archivi"},
    {2, E, "MnCopieArchivi(0)", "Salva archivi"},
    {2, E, "MnCopieArchivi(1)", "Ripristina archivi"},
    {2, E, "impcp", "Impostazioni copie automatiche"},
    {2, E, "Cof", "Cancellazione archivi"},
    {2, S, "", ""},
    {2, E, "reind", "Ricostruzione indici"},
    {2, E, "resprint", "Reset file di stampa"},
    {2, E, "mnricstorcli", "Ricostruzione Storcli"},
    {2, E, "ssidk", "Ripristino contatori interni (id_key)"},
    {2, E, "mninattivo", "Clienti - pulisci inattivo= null"},
    {2, E, "plzs", "Pulizia storico"},
    {2, S, "", ""},
    {2, E, "MnCorrezioni", "Correzione archivi"},
    {1, M, "MnTrasfDati", "Trasferimento dati"},
    {2, E, "MnTrasGen", "Generale"},
    {2, S, "", ""},
    {2, E, "MnOutAgenti", "Invio dati a dispositivo Windows"},
    {2, E, "MnInAgenti", "Ricezione dati da dispositivo Windows"},
    {2, E, "MnImpPPC", "Importazione dati da PDA"},
    {2, S, "", ""},
    {2, E, "mnricFalco", "Ricezione Ordini da Catalogo Falco"},
    {2, S, "", ""},
    {2, E, "mnRicQuelvar", "Ricezione ordini da Quelvar", "", true, true},
    {2, S, "", ""},
    {2, E, "exip", "Invio dati a iOrdivo"},
    {2, E, "inip", "Ricezione dati da iOrdivo"},
    {2, S, "", ""},
    {2, E, "Impcl", "Importazione clienti da Excel"},
    // This entry had no control name of its own; the name only keys the dispatch.
    {2, E, "MnTrasfAgeAgente", "Trasferimento dati Agenzia --> Agente"},
    {2, S, "", ""},
    {2, E, "MnTrasfIncas", "Esportazione incassi"},
    {2, E, "MnImportInc", "Importazione incassi"},
    {2, S, "", ""},
    {2, E, "MnTrasfInc", "Esportazione scadenze"},
    {2, E, "MnImpScad", "Importazione scadenze"},
    {2, S, "", ""},
    {2, E, "mnoweb", "Invio dati Ordivo Web"},

    {0, M, "MnHelp", "?"},
    {1, E, "Indice", "Manuale", "F1"},
    {1, E, "MnManPDF", "Manuale in versione PDF"},
    {1, S, "", ""},
    {1, E, "Informazioni", "Informazioni"},

    {0, M, "MnPu", "MnPu", "", true},
    {1, E, "MnTipoVis(0)", "Visualizza Planning"},
    {1, E, "MnTipoVis(1)", "Visualizza Agenda"},
};

}  // namespace

// A view of the static array, not a copy. The length comes from the array type, so a new row needs
// no count changed anywhere. Take nodes from here by reference when they are to be passed to
// menuDi, which works on their address.
std::span<const MenuNode> alberoMenu()
{
    return kTree;
}

// A linear search with an exact, case-sensitive match. The first hit in display order wins, so a
// second node given a name already in use could not be reached by name.
const MenuNode* nodoMenu(const QString& name)
{
    // Unnamed separators must not count as a match for an empty name; without this test the search
    // would return the first of them.
    if (name.isEmpty())
        return nullptr;
    for (const MenuNode& node : kTree) {
        // Names are read as Latin-1 here but as UTF-8 in menuSopra. The two agree for plain ASCII
        // only, so keep accented letters to the captions.
        if (name == QLatin1String(node.name))
            return &node;
    }
    return nullptr;
}

// For "Rf3" the result is MnRaffrOF, MnRaffr, MnVis. A top-level menu such as MnFile gives an
// empty list, just as an unknown name does; call nodoMenu to tell the two apart.
QStringList menuSopra(const QString& name)
{
    QStringList menus;
    const MenuNode* node = nodoMenu(name);
    // The loop starts at the node's menu, not at the node, so the name asked for is not in its own
    // list. An unknown name starts it at nullptr and the body does not run.
    for (node = node ? menuDi(*node) : nullptr; node; node = menuDi(*node))
        menus << QString::fromUtf8(node->name);
    return menus;
}

// The node must be an element of kTree, not a copy: the walk steps back through memory from its
// address and stops at the start of the array, which a copy would not meet.
const MenuNode* menuDi(const MenuNode& node)
{
    // Walking back, the first node of a smaller depth is the menu holding the one after it.
    for (const MenuNode* p = &node; p != kTree && node.depth > 0;) {
        // The step back comes before the comparison, so the node is not compared with itself and
        // the first row is still tested. Only a strictly smaller depth ends the walk: from
        // MnGestBudget, at depth 1, it passes the depth 2 rows of MnTab and MnTab itself, and
        // stops at MnFile.
        if ((--p)->depth < node.depth)
            return p;
    }
    // Reached at once for a node of depth 0, which no menu holds.
    return nullptr;
}

}  // namespace ordivo::shell
