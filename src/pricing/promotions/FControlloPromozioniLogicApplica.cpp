// Applying a promotion: discounts, free goods, conditional discounts and net price per row.
#include "pricing/promotions/FControlloPromozioniLogicApplica.h"

#include "common/ArrotondaValore.h"
#include "common/LeggiValoreNumerico.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

#include <QSet>
#include <QStringList>

#include <cmath>
#include <exception>

namespace ordivo::pricing {
namespace {

// Writes the promotion the user confirmed into the order rows. ApplicaPromozione takes two passes
// over the entries: applicaVoce finds each entry's row, lets scriviCondizioni store the rule's
// conditions if the entry is ticked, adds the note and hands the discounts to the chain; then, if
// asked, marcaEsclusa flags the rows left out. The passes share one Applicazione, whose sets
// remember the rows written and annotated, so the second pass must follow the first. Several
// entries may reach one row, and the bits of PROMO_FLAG_STATO carry over from one entry to the
// next.
float numero(const QVariant& v) { return common::LeggiValoreNumerico(v, 0); }

// Scans from the first row and leaves the cursor on the match, ready for edit(). When no row has
// that RIGA the cursor ends past the last row, so the caller must not edit.
bool trovaRiga(db::Recordset& righe, qint16 riga)
{
    for (righe.moveFirst(); !righe.eof(); righe.moveNext())
        if (righe.value("RIGA").toInt() == riga) return true;
    return false;
}

// State of a single apply. It holds a reference to the caller's SceltaPromozione, which must
// outlive it; fattore is a divisor and must stay above zero.
struct Applicazione {
    const SceltaPromozione& scelta;
    double fattore = 1;
    QSet<qint16> scritte;  // rows a ticked entry wrote into in this apply
    QSet<qint16> annotate;
};

// The ticked entry's conditions on the row being edited; the extra discounts for the chain.
int scriviCondizioni(const RegolaProdotto& r, Applicazione& a, db::Recordset& righe,
                     QStringList& extra)
{
    // Bits set by an earlier entry on the same row are read back here; they keep a second rule
    // from replacing the conditional discount, the conditional amount or the net price.
    int stato = int(numero(righe.value("PROMO_FLAG_STATO")));
    const int prima = stato;
    const QVariant* sc = a.scelta.inSellInExtra ? r.scExtra : r.sc;
    if (numero(sc[0]) != 0 || numero(sc[1]) != 0 || numero(sc[2]) != 0) {
        // Zero steps are skipped, so discounts of 10, 0 and 5 give the list "10", "5", which
        // applicaVoce joins as "10+5".
        for (int i = 0; i < 3; ++i)
            if (numero(sc[i]) != 0) extra << vb::singleText(numero(sc[i]));
        stato |= statopromo::Sconti;
    }
    // Thresholds are compared in pieces, not packages: QTA 3 with CONFEZIONE 6 makes 18, which
    // reaches a minimum of 12.
    const float pezzi = numero(righe.value("QTA")) * numero(righe.value("CONFEZIONE"));
    if (numero(r.mercBase) != 0 && numero(r.mercOmaggi) != 0) {
        // Free goods count whole multiples of the base in QTA, not in pieces: QTA 25 with base 12
        // and 1 free gives floor(2.08) * 1 = 2.
        const double qta = righe.value("QTA").toDouble();
        righe.setValue("QOMAG", vb::CLng(vb::Variant(std::floor(qta / numero(r.mercBase)) *
                                                     double(numero(r.mercOmaggi)))));
        righe.setValue("PROMO_SM_BASE", numero(r.mercBase));
        righe.setValue("PROMO_SM_OMAGGI", numero(r.mercOmaggi));
        stato |= statopromo::Merce;
    }
    if (numero(r.mercPerc) != 0 && numero(r.mercPercMin) != 0 &&
        !(stato & statopromo::ScontoCondizionato)) {
        // Percentage and minimum are stored even when the quantity falls short; the discount joins
        // the chain only once the minimum is reached.
        righe.setValue("PROMO_SM_PERC", numero(r.mercPerc));
        righe.setValue("PROMO_SM_PERC_MIN", numero(r.mercPercMin));
        stato |= statopromo::ScontoCondizionato;
        if (pezzi >= numero(r.mercPercMin)) extra << vb::singleText(numero(r.mercPerc));
    }
    if (numero(r.mercVal) != 0 && numero(r.mercValMin) != 0 &&
        !(stato & statopromo::ValoreCondizionato)) {
        righe.setValue("PROMO_SM_VAL", numero(r.mercVal));
        righe.setValue("PROMO_SM_VAL_MIN", numero(r.mercValMin));
        stato |= statopromo::ValoreCondizionato;
        // The rule's amount is in the reference currency: the document's twin is divided back.
        if (pezzi >= numero(r.mercValMin)) {
            righe.setValue("SCLIRE_VAL", double(numero(r.mercVal)) / a.fattore);
            righe.setValue("SCLIRE", double(numero(r.mercVal)));
        }
    }
    // The first reached net price of a row stands: the list puts the most specific first.
    if (numero(r.pNetto) != 0 && !(stato & statopromo::PrezzoNetto) &&
        (pezzi >= numero(r.pNettoQtaMin) || pezzi == 0)) {
        // A row with zero pieces gets here whatever the minimum is.
        righe.setValue("PROMO_P_NETTO_QTAMIN", r.pNettoQtaMin);
        righe.setValue("PREZZO_VAL", double(numero(r.pNetto)) / a.fattore);
        // The percentage fields are cleared before applicaVoce passes this entry's own discounts
        // to the chain, so the order of the two matters.
        for (const char* f : {"SCONTO", "SC2", "SC3", "SC4", "SC5"}) righe.setValue(f, 0);
        stato |= statopromo::PrezzoNetto;
    }
    // A rule that grants nothing leaves the row as it was.
    if (stato == prima) return 0;
    righe.setValue("PROMO_FLAG_STATO", stato);
    righe.setValue("PROMO_ID", a.scelta.promo->codice);
    righe.setValue("PROMO_DINAMICA", a.scelta.promo->dinamica);
    return stato;
}

// Adds the promotion's description to NOTE once per row and apply, however many entries share the
// row. Escluso is not among the tested bits, so that mark alone brings no note.
void annota(Applicazione& a, db::Recordset& righe, qint16 riga)
{
    const int bits = statopromo::Sconti | statopromo::Merce | statopromo::PrezzoNetto |
                     statopromo::ScontoCondizionato | statopromo::ValoreCondizionato;
    if (!(int(numero(righe.value("PROMO_FLAG_STATO"))) & bits) || a.annotate.contains(riga))
        return;
    a.annotate.insert(riga);
    QString nota = righe.value("NOTE").toString();
    if (!nota.trimmed().isEmpty()) nota += QStringLiteral("\r\n");
    righe.setValue("NOTE", nota + "Promozione: " + a.scelta.promo->descr);
}

void applicaVoce(const VoceProposta& v, Applicazione& a, db::Recordset& righe)
{
    // An entry whose row is no longer in the cursor is skipped without a message.
    if (!trovaRiga(righe, v.riga)) return;
    righe.edit();
    try {
        QStringList extra;
        if (v.spuntata && scriviCondizioni(v.regola, a, righe, extra) != 0)
            a.scritte.insert(v.riga);
        annota(a, righe, v.riga);
        if (!extra.isEmpty()) {
            // An empty chain is replaced like "0", so no leading "+" appears.
            const bool accoda = a.scelta.promo->cumulaSconti &&
                                !righe.value("SCONTOTESTO").toString().isEmpty();
            common::AccodaScontoTesto(accoda, righe, extra.join('+'));
        }
        righe.update();
    } catch (const std::exception&) {
        // The rows saved before stay; this one is left as it was, not half edited.
        righe.cancelUpdate();
        throw;
    }
}

// An unticked entry's row is marked only when no ticked entry wrote into it.
void marcaEsclusa(const VoceProposta& v, Applicazione& a, db::Recordset& righe)
{
    // With two entries on row 7 and just one ticked, row 7 is in scritte and keeps its promotion.
    if (a.scritte.contains(v.riga) || !trovaRiga(righe, v.riga)) return;
    righe.edit();
    righe.setValue("PROMO_FLAG_STATO", statopromo::Escluso);
    righe.setValue("PROMO_ID", QString::fromLatin1(""));
    righe.setValue("PROMO_DINAMICA", QString::fromLatin1(""));
    righe.update();
}

}  // namespace

double FattoreDocumento(db::Database& main, const QString& fileRighe, qint32 idKey)
{
    db::Recordset rs = main.openRecordset(
        "SELECT FATTCONV FROM " + TabellaStaged(QStringLiteral("VENDITE"), fileRighe) +
            " WHERE ID_KEY=?",
        db::RecordsetType::Snapshot, {idKey});
    // A missing header, a Null and a negative factor all end as 1, so the result can be used as a
    // divisor.
    const double f = rs.eof() ? 0 : rs.value(0).toDouble();
    return f > 0 ? f : 1;
}

bool ApplicaPromozione(const SceltaPromozione& s, db::Recordset& righe, ui::Prompter& prompter)
{
    if (prompter.msgBox(QStringLiteral("Applicare la promozione in base alle selezioni "
                                       "effettuate ?"),
                        ui::vbYesNo + ui::vbInformation) != ui::vbYes)
        return false;
    // promo and voci are dereferenced from here on without a test, so the caller must have set
    // both.
    Applicazione a{s};
    a.fattore = s.fattConv > 0 ? s.fattConv : 1;
    for (const VoceProposta& v : *s.voci) applicaVoce(v, a, righe);
    // Runs after the whole first pass, because a later ticked entry may still write into the row
    // of an earlier unticked one.
    if (s.marcaNonSelezionati)
        for (const VoceProposta& v : *s.voci)
            if (!v.spuntata) marcaEsclusa(v, a, righe);
    return true;
}

}  // namespace ordivo::pricing
