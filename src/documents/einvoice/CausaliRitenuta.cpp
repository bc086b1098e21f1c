// Withholding reasons and their official descriptions (F and V2 are not schema codes).
#include "CausaliRitenuta.h"

namespace ordivo::einvoice {

namespace {

// Builds the two lists of withholding reasons that the panels show, both from one table. The
// public functions pass voci a filter flag and a separator; voci walks the table in order and
// joins code, separator and description into one entry. CodiceCausale in EInvoiceCommon.cpp later
// takes the code back out of a chosen entry, so an entry must start with its code and a character
// that is neither letter nor digit must follow it. Nothing is cached: a call builds a new list.
struct Causale {
    const char* codice;
    const char* descrizione;
    bool perFatture;  // offered by the client-invoice panel too
};

// The order here is the order on screen. A code added here must also be in the list of
// CausaleValida, or the user could pick a reason that ScriviRitenuta then refuses. With perFatture
// false (M1, M2, O, O1, V1) a reason appears in the commission list alone.
const Causale kCausali[] = {
    {"A", "prestazioni di lavoro autonomo rientranti nell’esercizio di arte o professione abituale;", true},
    {"B", "utilizzazione economica, da parte dell’autore o dell’inventore, di opere dell’ingegno....;", true},
    {"C", "utili derivanti da contratti di associazione in partecipazione e da contratti di cointeressenza, "
          "quando l’apporto è costituito esclusivamente dalla prestazione di lavoro;", true},
    {"D", "utili spettanti ai soci promotori ed ai soci fondatori delle società di capitali;", true},
    {"E", "levata di protesti cambiari da parte dei segretari comunali;", true},
    {"G", "indennità corrisposte per la cessazione di attività sportiva professionale;", true},
    {"H", "indennità corrisposte per la cessazione dei rapporti di agenzia delle persone fisiche e delle "
          "società di persone....;", true},
    {"I", "indennità corrisposte per la cessazione da funzioni notarili;", true},
    {"L", "utilizzazione economica, da parte di soggetto diverso dall’autore o dall’inventore, di opere "
          "dell’ingegno....;", true},
    {"M", "prestazioni di lavoro autonomo non esercitate abitualmente;", true},
    {"M1", "redditi derivanti dall’assunzione di obblighi di fare, di non fare o permettere;", false},
    {"M2", "prestazioni di lavoro autonomo non esercitate abitualmente per le quali sussiste l’obbligo di "
           "iscrizione alla Gestione Separata ENPAPI;", false},
    {"N", "indennità di trasferta, rimborso forfetario di spese, premi e compensi erogati: nell’esercizio "
          "diretto di attività sportive dilettantistiche....;", true},
    {"O", "prestazioni di lavoro autonomo non esercitate abitualmente, per le quali non sussiste l’obbligo "
          "di iscrizione alla gestione separata;", false},
    {"O1", "redditi derivanti dall’assunzione di obblighi di fare, di non fare o permettere, per le quali "
           "non sussiste l’obbligo di iscrizione alla gestione separata;", false},
    {"P", "compensi corrisposti a soggetti non residenti privi di stabile organizzazione per l’uso o la "
          "concessione in uso di attrezzature industriali....;", true},
    {"Q", "provvigioni corrisposte ad agente o rappresentante di commercio monomandatario;", true},
    {"R", "provvigioni corrisposte ad agente o rappresentante di commercio plurimandatario;", true},
    {"S", "provvigioni corrisposte a commissionario;", true},
    {"T", "provvigioni corrisposte a mediatore;", true},
    {"U", "provvigioni corrisposte a procacciatore di affari;", true},
    {"V", "provvigioni corrisposte a incaricato per le vendite a domicilio;", true},
    {"V1", "redditi derivanti da attività commerciali non esercitate abitualmente;", false},
    {"W", "provvigioni corrisposte a incaricato per la vendita porta a porta e per la vendita ambulante di "
          "giornali quotidiani e periodici (L. 25 febbraio 1987, n. 67);", true},
    {"X", "canoni corrisposti nel 2004 da società o enti residenti ovvero da stabili organizzazioni di "
          "società estere di cui all’art. 26-quater, comma 1, lett. a) e b)....;;", true},
    {"Y", "canoni corrisposti dal 1° gennaio 2005 al 26 luglio 2005 da società o enti residenti ovvero da "
          "stabili organizzazioni di società estere di cui all’art. 26-quater....;", true},
    {"Z", "titolo diverso dai precedenti.", true},
};

// soloFatture true keeps the rows with perFatture set; false keeps the whole table. The separator
// goes in as given, so the caller supplies its spaces too.
QStringList voci(bool soloFatture, const QString& trattino)
{
    QStringList out;
    for (const Causale& c : kCausali)
        if (!soloFatture || c.perFatture)
            out << QString::fromLatin1(c.codice) + trattino + QString::fromUtf8(c.descrizione);
    return out;
}

}  // namespace

// The dash here is not ASCII, hence fromUtf8. CodiceCausale stops at the space before it, so "A –
// prestazioni..." gives "A".
QStringList VociCausaleFattura()
{
    return voci(true, QString::fromUtf8(" – "));
}

// Takes the whole table, so "M1 - redditi..." is offered here and not in the invoice list. The
// plain hyphen differs from the other list's dash, so an entry's text from one list is not found
// in the other.
QStringList VociCausaleProvv()
{
    return voci(false, QStringLiteral(" - "));
}

}  // namespace ordivo::einvoice
