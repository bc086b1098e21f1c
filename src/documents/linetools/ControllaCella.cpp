// Each stage acts on its own columns only; a stage that writes the row saves it at once, and
// the check as a whole puts those writes back when a later stage refuses.
#include "documents/linetools/ControllaCella.h"

#include "documents/linetools/RowProductCode.h"
#include "documents/linetools/DocumentWindowState.h"

#include "common/AggiornaStatoOrdine.h"
#include "common/ArrotondaValore.h"
#include "common/CompletaData.h"
#include "common/LeggiValoreNumerico.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Error.h"

#include <QDateTime>

#include <cmath>
#include <initializer_list>

namespace ordivo::documents {

namespace {

// True when c is one of the listed values; the stages use it to pick out the grid columns they act
// on.
bool in(int c, std::initializer_list<int> set) {
    for (int v : set)
        if (v == c) return true;
    return false;
}

// Column 18 falls between the ranges, so discount text is not held to being a number. Columns 29,
// 30, 31 and 33 are out too: stadioDate and stadioCalcoloAltriDati rewrite those texts themselves.
bool numerica(int c) {
    return c == 0 || (c >= 10 && c <= 17) || (c >= 19 && c <= 28) || (c >= 34 && c <= 39);
}

// The typed text as the user's settings read numbers; 0 when it is none.
float digitato(const QString& testo) {
    const std::optional<double> n = vb::parseNumber(testo);
    return n ? static_cast<float>(*n) : 0.0f;
}

float campo(const db::Recordset& row, const char* nome) {
    return common::LeggiValoreNumerico(row.value(nome), 0);
}

// A null field reads as an empty string, so pezziInRighe matches a row with a null firm to an
// empty `ditta`.
QString testoCampo(const db::Recordset& row, const char* nome) {
    const QVariant v = row.value(nome);
    return v.isNull() ? QString() : v.toString();
}

// The field is a set of bits, tested with &: a value of 10 means that bits 2 and 8 both apply to
// the row.
int flagPromo(const db::Recordset& row) {
    return static_cast<int>(campo(row, "PROMO_FLAG_STATO"));
}

// vbDefaultButton2 makes No the preselected answer, so a stray Enter leaves the cell as it was.
bool chiedi(ui::Prompter& p, const QString& testo, int pulsanti = ui::vbYesNo) {
    return p.msgBox(testo, ui::vbInformation + pulsanti + ui::vbDefaultButton2) == ui::vbYes;
}

// Returns the refusal itself, so a stage can show its reason and stop in a single return
// statement.
Esito rifiutaCon(ui::Prompter& p, const QString& testo) {
    p.msgBox(testo, ui::vbInformation);
    return Esito::Rifiuta;
}

// Bit 8 and 16: what reaching or leaving the promotion's minimum quantity does to the row.
struct Soglia {
    float minimo = 0;
    QString messaggio;
    // These run between the edit() and update() of applicaSoglia: they only set fields and must
    // not open or save the row themselves.
    std::function<void(db::Recordset&)> togli, aggiungi, sostituisci;
};

// Compares the quantity before and after the edit with the minimum, which counts as reached when
// equal. With a minimum of 10, going from 12 to 8 takes the discount off, 8 to 12 grants it, and
// 12 to 15 only informs.
Esito applicaSoglia(const CellaRiga& c, db::Recordset& row, const Soglia& s, ui::Prompter& p) {
    const std::optional<double> prima = vb::parseNumber(c.precedente.toString());
    const float q0 = prima ? static_cast<float>(*prima) : 0.0f;
    const float q1 = digitato(c.testo);
    // The edit is opened ahead of the questions, so each way out below has to end in update() or
    // cancelUpdate(); otherwise the row would stay in edit mode for the next stage.
    row.edit();
    if (q0 >= s.minimo && q1 < s.minimo) {
        if (p.msgBox(s.messaggio + "\rLa variazione apportata comporterà l'eliminazione dello "
                                   "sconto.\rProseguire ?",
                     ui::vbInformation + ui::vbYesNo) != ui::vbYes) {
            row.cancelUpdate();
            return Esito::Rifiuta;
        }
        s.togli(row);
    } else if (q0 < s.minimo && q1 >= s.minimo) {
        // Three answers: Yes adds the promotion to the discount already on the row, No puts it in
        // place of that discount, and Cancel refuses the typed quantity.
        const int r = p.msgBox(s.messaggio + "\rLa variazione apportata comporterà un ulteriore "
                                             "sconto.\rSi desidera cumularlo ?",
                               ui::vbInformation + ui::vbYesNoCancel);
        if (r == ui::vbCancel) {
            row.cancelUpdate();
            return Esito::Rifiuta;
        }
        (r == ui::vbYes ? s.aggiungi : s.sostituisci)(row);
    } else {
        p.msgBox(s.messaggio + "\rLa variazione apportata non comporterà alcuna variazione "
                               "dello sconto.");
    }
    row.update();
    return Esito::Prosegui;
}

// The percentage is captured by value, so the three actions stay valid after this function returns
// and don't read the row again. Taking the discount off uses the same call as adding it, with the
// sign turned: 5 is undone by -5.
Soglia sogliaPercentuale(const db::Recordset& row) {
    const float perc = campo(row, "PROMO_SM_PERC");
    Soglia s;
    s.minimo = campo(row, "PROMO_SM_PERC_MIN");
    s.messaggio = "Sull'articolo selezionato è attiva una promozione che imposta uno sconto del " +
                  vb::singleText(perc) + " % per almeno " + vb::singleText(s.minimo) +
                  " quantità ordinate.";
    s.togli = [perc](db::Recordset& r) {
        common::AccodaScontoTesto(true, r, vb::singleText(-perc));
    };
    s.aggiungi = [perc](db::Recordset& r) {
        common::AccodaScontoTesto(true, r, vb::singleText(perc));
    };
    s.sostituisci = [perc](db::Recordset& r) {
        common::AccodaScontoTesto(false, r, vb::singleText(perc));
    };
    return s;
}

// Here the discount is an amount in SCLIRE_VAL, so it can be added and subtracted directly. With 5
// on the row and a promotion of 2, removing leaves 3, adding gives 7 and replacing gives 2.
Soglia sogliaValore(const db::Recordset& row) {
    const float val = campo(row, "PROMO_SM_VAL");
    Soglia s;
    s.minimo = campo(row, "PROMO_SM_VAL_MIN");
    s.messaggio = "Sull'articolo selezionato è attiva una promozione che imposta uno sconto di " +
                  vb::singleText(val) + " per almeno " + vb::singleText(s.minimo) +
                  " quantità ordinate.";
    s.togli = [val](db::Recordset& r) { r.setValue("SCLIRE_VAL", campo(r, "SCLIRE_VAL") - val); };
    s.aggiungi = [val](db::Recordset& r) {
        r.setValue("SCLIRE_VAL", campo(r, "SCLIRE_VAL") + val);
    };
    s.sostituisci = [val](db::Recordset& r) { r.setValue("SCLIRE_VAL", val); };
    return s;
}

// Bit 2 on the ordered quantity: the free packs follow the typed packs.
void ricalcolaOmaggi(const CellaRiga& c, db::Recordset& row) {
    // Whole multiples of the base count, the rest earns nothing: with a base of 5 and 1 free pack,
    // 12 typed packs give floor(12 / 5) * 1 = 2. A base of 0 gives 0 free packs instead of a
    // division by zero.
    const float base = campo(row, "PROMO_SM_BASE");
    const float q = digitato(c.testo);
    row.edit();
    row.setValue("QOMAG", base != 0 ? std::floor(q / base) * campo(row, "PROMO_SM_OMAGGI") : 0.0);
    row.update();
}

// The net price in column 15 is locked outright, while a discount in column 18 may be changed
// after a question. Quantities, in columns 10 and 14, raise a question only when the net price
// depends on a minimum quantity, that is when PROMO_P_NETTO_QTAMIN is not 0.
Esito promozioneNetto(const CellaRiga& c, const db::Recordset& row, ui::Prompter& p) {
    if (c.colonna == 15)
        return rifiutaCon(p, "Su questo articolo è attiva una promozione che imposta il prezzo "
                             "netto. Impossibile modificare.");
    if ((c.colonna == 10 || c.colonna == 14) && campo(row, "PROMO_P_NETTO_QTAMIN") != 0 &&
        !chiedi(p, "Attenzione !!! Su questo articolo è attiva una promozione che imposta un "
                   "prezzo netto in funzione della quantità. Modificando questt'ultima occorrerà "
                   "ricontrollare la validità della promozione.\rModificare la quantità ?"))
        return Esito::Rifiuta;
    if (c.colonna == 18 &&
        !chiedi(p, "Attenzione !!!\rSu questo articolo è attiva una promozione che imposta il "
                   "prezzo netto.\rModificare lo sconto ?"))
        return Esito::Rifiuta;
    return Esito::Prosegui;
}

// The row's fields as they stood, to put back what a refused check wrote.
QVariantList istantanea(const db::Recordset& row) {
    QVariantList v;
    for (int i = 0; i < row.fieldCount(); ++i) v << row.value(i);
    return v;
}

// `prima` has to come from istantanea on this same recordset, still standing on the same row,
// since fields are paired by position. Editing starts at the first field that differs, so a row no
// stage has written is not saved again.
void ripristina(db::Recordset& row, const QVariantList& prima) {
    bool inModifica = false;
    for (int i = 0; i < row.fieldCount(); ++i) {
        if (row.value(i) == prima[i]) continue;
        if (!inModifica) row.edit();
        inModifica = true;
        row.setValue(i, prima[i]);
    }
    if (inModifica) row.update();
}

}  // namespace

// Columns 2 to 8 map onto kCampi by position, column 2 to CODPRO and column 8 to UNM, so the array
// must keep the grid's order. A field that reports no size leaves the text uncut. Running first
// means stadioCodice looks up the code already cut.
Esito stadioLunghezza(CellaRiga& c, db::Recordset& row, const ContestoCella&, ui::Prompter&) {
    static const char* const kCampi[] = {"CODPRO", "COD_AGENTE", "DISEGNO", "VARIANTE",
                                         "DESCR",  "DESCR2",     "UNM"};
    if (c.colonna < 2 || c.colonna > 8) return Esito::Prosegui;
    const int size = row.field(kCampi[c.colonna - 2]).size;
    if (size > 0) c.testo = c.testo.left(size);
    return Esito::Prosegui;
}

// Swaps numbers so that two rows do not end up sharing one: when row 1 is renumbered 3, the row
// that was 3 becomes 1. Text that is no number is refused here without a message, before
// stadioNumerico could show its own.
Esito stadioNumeroRiga(CellaRiga& c, db::Recordset& row, const ContestoCella&, ui::Prompter&) {
    if (c.colonna != 0) return Esito::Prosegui;
    if (!vb::parseNumber(c.testo)) return Esito::Rifiuta;
    const int nuovo = static_cast<int>(vb::Round(vb::Val(c.testo)));
    const db::Bookmark corrente = row.bookmark();
    // The search runs on a clone, so `row` stays on the edited row meanwhile.
    db::Recordset copia = row.clone();
    for (copia.moveFirst(); !copia.eof(); copia.moveNext()) {
        // Typing the row's own number finds the edited row itself; it gets its old number here and
        // the new one below, so nothing changes.
        if (copia.value("RIGA").isNull() || copia.value("RIGA").toInt() != nuovo) continue;
        copia.edit();
        copia.setValue("RIGA", c.precedente);
        copia.update();
        break;
    }
    copia.setBookmark(corrente);
    copia.edit();
    copia.setValue("RIGA", nuovo);
    copia.update();
    // The later stages read the edited row through `row`, so it must stand there again. None of
    // them refuses column 0 once the text is a whole number, which matters because ripristina puts
    // back the edited row alone, not the other row of the swap.
    row.setBookmark(corrente);
    c.testo = QString::number(nuovo);
    return Esito::Prosegui;
}

// Guards the stages after it: digitato turns text that is no number into 0, which they would
// otherwise take for a typed quantity.
Esito stadioNumerico(CellaRiga& c, db::Recordset&, const ContestoCella&, ui::Prompter& p) {
    if (!numerica(c.colonna) || vb::parseNumber(c.testo)) return Esito::Prosegui;
    return rifiutaCon(p, "Il dato deve essere numerico");
}

Esito stadioQuantitaMinima(CellaRiga& c, db::Recordset& row, const ContestoCella& x,
                           ui::Prompter& p) {
    if (!x.NotificaQtaOrdine || !in(c.colonna, {10, 14})) return Esito::Prosegui;
    const float minimo = campo(row, "QTAMIN");
    if (minimo == 0) return Esito::Prosegui;
    // The minimum is in pieces, so the typed value is multiplied by the other factor still stored
    // in the row: CONFEZIONE when packs are typed (column 10), QTA when the pack size is (column
    // 14). With a minimum of 24 and packs of 6, typing 3 gives 18 pieces and raises the question.
    const float pezzi = c.colonna == 10 ? digitato(c.testo) * campo(row, "CONFEZIONE")
                                        : campo(row, "QTA") * digitato(c.testo);
    if (pezzi >= minimo) return Esito::Prosegui;
    return chiedi(p, "La quantità immessa [" + vb::singleText(pezzi) +
                         " pezzi] è inferiore alla minima ordinabile [" +
                         vb::singleText(minimo) + " pezzi].\rForzare comunque l'immissione ?")
               ? Esito::Prosegui
               : Esito::Rifiuta;
}

// The bits are tested one after another, not as alternatives, so an edit may pass several
// questions and must get through them all. Columns 14 and 15 concern bit 4 alone.
Esito stadioPromozioni(CellaRiga& c, db::Recordset& row, const ContestoCella&, ui::Prompter& p) {
    if (!in(c.colonna, {10, 11, 14, 15, 18})) return Esito::Prosegui;
    const int f = flagPromo(row);
    if ((f & 1) && c.colonna == 18 &&
        !chiedi(p, "Su questo articolo è attiva una promozione che imposta gli sconti % a "
                   "dettaglio.\rModificare comunque gli sconti?"))
        return Esito::Rifiuta;
    if ((f & 2) && c.colonna == 11)
        return rifiutaCon(p, "Su questo articolo è attiva una promozione che imposta uno sconto "
                             "merce. Impossibile modificare le quantità omaggio");
    // Saves the row before the tests for bits 4, 8 and 16, which can still refuse the quantity;
    // ControllaCella then puts the old QOMAG back.
    if ((f & 2) && c.colonna == 10) ricalcolaOmaggi(c, row);
    if ((f & 4) && promozioneNetto(c, row, p) == Esito::Rifiuta) return Esito::Rifiuta;
    if ((f & 8) && c.colonna == 18)
        return rifiutaCon(p, "Su questo articolo è attiva una promozione che imposta uno sconto "
                             "% in funzione delle quantità ordinate. Impossibile modificare ");
    if ((f & 8) && c.colonna == 10 &&
        applicaSoglia(c, row, sogliaPercentuale(row), p) == Esito::Rifiuta)
        return Esito::Rifiuta;
    if ((f & 16) && c.colonna == 18)
        return rifiutaCon(p, "Su questo articolo è attiva una promozione che imposta uno sconto "
                             "in valuta in funzione delle quantità ordinate. Impossibile "
                             "modificare ");
    if ((f & 16) && c.colonna == 10 &&
        applicaSoglia(c, row, sogliaValore(row), p) == Esito::Rifiuta)
        return Esito::Rifiuta;
    return Esito::Prosegui;
}

Esito stadioCodice(CellaRiga& c, db::Recordset& row, const ContestoCella& x, ui::Prompter& p) {
    if (c.colonna != 2 || !x.codice) return Esito::Prosegui;
    return InserisciCodiceProdotto(c, row, *x.codice, p);
}

// Walks a clone, so the caller's recordset does not move. With another row of the product at 3
// packs of 6, and the edited row going from 2 to 4 packs of 6, the total is 18 + 24 = 42.
float pezziInRighe(const db::Recordset& rows, const QString& codPro, const QString& ditta,
                   float pezziRiga) {
    const db::Bookmark corrente = rows.bookmark();
    db::Recordset copia = rows.clone();
    float totale = 0;
    for (copia.moveFirst(); !copia.eof(); copia.moveNext()) {
        // The edited row is known by its bookmark and tested first, because its stored QTA and
        // CONFEZIONE still hold the values from before the edit. Its product and firm are not
        // compared: the caller passes those of this very row.
        if (copia.bookmark() == corrente) {
            totale += pezziRiga;
        } else if (testoCampo(copia, "CODPRO") == codPro && testoCampo(copia, "DITTA") == ditta) {
            totale += campo(copia, "QTA") * campo(copia, "CONFEZIONE");
        }
    }
    return totale;
}

// Asks, without writing, about the growth of the product's pieces since the order was opened:
// exactly what closing the order would take from the availability.
Esito stadioAssegnazione(CellaRiga& c, db::Recordset& row, const ContestoCella& x,
                         ui::Prompter& p) {
    if (x.TipoDocumento != kOrdine || !in(c.colonna, {10, 14}) || !x.main)
        return Esito::Prosegui;
    const QString codPro = testoCampo(row, "CODPRO");
    const QString ditta = testoCampo(row, "DITTA");
    const float n = digitato(c.testo);
    const float pezzi = c.colonna == 10 ? n * campo(row, "CONFEZIONE") : campo(row, "QTA") * n;
    // Without the function the order counts as having held nothing, so all its pieces are treated
    // as growth.
    const float iniziale = x.quantitaIniziale ? x.quantitaIniziale(codPro, ditta) : 0.0f;
    // Counting the whole order, not the row alone, lets one row give up what another takes. With
    // 30 pieces at opening and 42 now, 12 are asked for; the figure is negative when the order has
    // shrunk.
    const float crescita = pezziInRighe(row, codPro, ditta, pezzi) - iniziale;
    const QVariant dataRiga = row.value("DATA");
    const QDateTime data = dataRiga.isNull() ? x.dataTestata : dataRiga.toDateTime();
    return common::ControllaAssegnazione(*x.main, codPro, ditta, data, crescita, true, false, p)
               ? Esito::Prosegui
               : Esito::Rifiuta;
}

// Warns at each edit of column 13 but never refuses: too high a value is cut to the ordered plus
// the free packs. With QTA 10 and QOMAG 2, typing 15 stores 12.
Esito stadioConsegnato(CellaRiga& c, db::Recordset& row, const ContestoCella& x,
                       ui::Prompter& p) {
    if (c.colonna != 13) return Esito::Prosegui;
    p.msgBox(x.TipoDocumento == kOfferta
                 ? "Attenzione ! Modificare manualmente la quantità confermata può portare a "
                   "calcoli errati se si utilizza la funzione: 'Genera Ordine'."
                 : "Attenzione ! Modificare manualmente la quantità consegnata può portare a "
                   "calcoli errati se si utilizza la funzione: 'Genera Fattura'.",
             ui::vbInformation, "Attenzione");
    const float limite = campo(row, "QTA") + campo(row, "QOMAG");
    if (static_cast<float>(vb::Val(c.testo)) > limite) {
        p.msgBox("Il consegnato non puo' superare l'ordinato .", ui::vbCritical, "Errore");
        c.testo = vb::singleText(limite);
    }
    return Esito::Prosegui;
}

void segnaImportoManuale(const CellaRiga& c, db::Recordset& row) {
    // A stored amount is a number; only a typed one is read as text.
    const QVariant& v = c.precedente;
    const std::optional<double> prima =
        v.isNull() ? std::nullopt
        : v.typeId() == QMetaType::QString ? vb::parseNumber(v.toString())
                                           : std::optional<double>(v.toDouble());
    // Retyping the same amount keeps the discounts: with 100 stored, "100" returns here while "95"
    // clears them. With no previous amount there is nothing to equal, so the row is marked.
    if (prima && *prima == vb::parseNumber(c.testo)) return;
    row.edit();
    row.setValue("SCONTOTESTO", QString());
    row.setValue("SCLIRE", 0);
    row.setValue("SCLIRE_VAL", 0);
    // From here on stadioProtezioneManuale refuses edits of columns 15 and 18 on this row.
    row.setValue("MODMANUALE", true);
    row.update();
}

Esito stadioImportoManuale(CellaRiga& c, db::Recordset& row, const ContestoCella&,
                           ui::Prompter&) {
    if (c.colonna == 16) segnaImportoManuale(c, row);
    return Esito::Prosegui;
}

Esito stadioProtezioneManuale(CellaRiga& c, db::Recordset& row, const ContestoCella&,
                              ui::Prompter& p) {
    if (!in(c.colonna, {15, 18}) || !row.value("MODMANUALE").toBool()) return Esito::Prosegui;
    p.msgBox("Per tale prodotto dell'ordine e' gia' stata fatta un'immissione manuale "
             "dell'imponibile, per cui non e' possibile introdurre degli sconti,modificare il "
             "prezzo unitario o modificare il codice dell'articolo.",
             ui::vbInformation, "Errore di immisssione");
    return Esito::Rifiuta;
}

// The column shows "Calcolo altri dati" as NOSCONTO inverted.
Esito stadioCalcoloAltriDati(CellaRiga& c, db::Recordset&, const ContestoCella&,
                             ui::Prompter&) {
    if (c.colonna != 31) return Esito::Prosegui;
    // Only the first letter counts, in either case: "si" becomes "0", while "No" and an empty text
    // both become "-1", the Visual Basic value for True.
    c.testo = c.testo.left(1).toUpper() == "S" ? "0" : "-1";
    return Esito::Prosegui;
}

// A date once set cannot be cleared from the grid: an empty result is refused.
Esito stadioDate(CellaRiga& c, db::Recordset&, const ContestoCella&, ui::Prompter&) {
    if (!in(c.colonna, {29, 30, 33})) return Esito::Prosegui;
    c.testo = common::CompletaData(c.testo);
    return c.testo.isEmpty() ? Esito::Rifiuta : Esito::Prosegui;
}

bool ControllaCella(CellaRiga& cella, db::Recordset& row, const ContestoCella& contesto,
                    ui::Prompter& prompter) {
    using Stadio = Esito (*)(CellaRiga&, db::Recordset&, const ContestoCella&, ui::Prompter&);
    // The order matters: texts are cut before the product code is looked up, and numbers are
    // checked before the stages that calculate with them.
    static const Stadio kStadi[] = {
        stadioLunghezza,      stadioNumeroRiga,  stadioNumerico,         stadioQuantitaMinima,
        stadioPromozioni,     stadioCodice,      stadioAssegnazione,     stadioConsegnato,
        stadioImportoManuale, stadioProtezioneManuale, stadioCalcoloAltriDati, stadioDate};
    // Must be taken before the first stage runs, since several of them save the row at once.
    const QVariantList prima = istantanea(row);
    for (Stadio stadio : kStadi) {
        Esito esito = Esito::Prosegui;
        // When a stage throws, `esito` keeps Prosegui and the next stage runs. An edit left open
        // is cancelled so that the next stage can open its own; what the stage had already saved
        // stays, unless a later refusal puts it back.
        try {
            esito = stadio(cella, row, contesto, prompter);
        } catch (const ordivo::Error&) {
            // A step that cannot be carried out is skipped, as the check always did.
            if (row.editMode() != db::EditMode::None) row.cancelUpdate();
        }
        // Only the row goes back: `cella.testo` keeps what the stages made of it, so after a
        // refusal the caller should not store it.
        if (esito == Esito::Rifiuta) {
            ripristina(row, prima);
            return false;
        }
    }
    return true;
}

}  // namespace ordivo::documents
