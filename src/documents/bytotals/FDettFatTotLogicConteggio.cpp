// The recount of an invoice entered by totals.
#include "documents/bytotals/FDettFatTotLogicConteggio.h"

#include "documents/engine/ApplicaClassiProvvigione.h"
#include "documents/linetools/StagedHeader.h"

#include "common/ArrotondaValore.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/LeggiValoreNumerico.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <algorithm>
#include <optional>

namespace ordivo::documents::bytotals {

namespace {

// Fixed commissions and bonuses are currency amounts: four decimals.
double currency(double v) { return common::ArrotondaValore(v, 4); }

// The two percentage commissions, left unrounded: the summary row uses them as they are, while the
// header totals round them to four decimals first.
struct Provvigioni {
    double agenzia = 0;
    double sub = 0;
};

// Picks the percentage rates by mode and applies them to the discounted taxable. With base 1000, a
// row rate of 5 and a header rate of 2, "C" gives 20, "CD" with an empty NoProvTot gives 50, and
// the final case gives 70.
Provvigioni perModo(const ContoTotale& c, double base) {
    const double pA = c.provPerc / 100, pS = c.provSubP / 100;
    if (c.modo == u"C" || c.modo == u"D") return {pA * base, pS * base};
    if (c.modo == u"CD") {
        // The header rates apply only when the flag is explicitly false; an empty flag works like
        // true and leaves the row's rates in force.
        if (c.noProvTot.has_value() && !*c.noProvTot) return {pA * base, pS * base};
        return {c.rigaProvv / 100 * base, c.rigaProvSub / 100 * base};
    }
    // Only the percentage part is zero here; the fixed amounts are still added by
    // AggiornaConteggio.
    if (c.modo == u"P") return {};
    // Standard and "CS" (whose row rates the classes already set): row rate plus header rate.
    return {(c.rigaProvv / 100 + pA) * base, (c.rigaProvSub / 100 + pS) * base};
}

}  // namespace

// Works on values alone and touches no database. With taxable 1000, packing 50, transport 50, VAT
// 242, other charges 10, a 10% discount and a 2% financial discount, NETTOXSTAT is 900,
// IMPNETTO_VAL 882, IMP1_VAL 1100 and IMP2_VAL 1352: the discounts lower the row's figures, not
// the header's.
EsitoConto AggiornaConteggio(const ContoTotale& c) {
    EsitoConto e;
    const double fS =
        c.scontoTesto.isEmpty() ? 1.0 : 1.0 - common::CalcolaScontoComposto(c.scontoTesto) / 100;
    const double fF = 1.0 - c.scFin / 100;
    // Without a summary row the taxable counts as 0, so the header totals cover just packing,
    // transport, VAT and other charges.
    const double g = c.haRiga ? c.imponibile : 0;
    const double lordo = g + c.imballo + c.trasporto;
    Provvigioni riga;
    if (c.haRiga) {
        e.PREZZO_VAL = g;
        e.IMPORTO_VAL = g;
        e.IMPORTO = g * c.fattConv;
        e.IMPNETTO_VAL = g * fF * fS;
        e.NETTOXSTAT = g * fS;
        riga = perModo(c, g * fS);  // the financial discount does not reduce the base
        // The net taxable's share of the gross, 882 / 1100 = 0.80 in the example above. It scales
        // the fixed commissions and bonuses on the row; a zero gross would divide by zero, so the
        // share is then 0.
        const double w = lordo != 0 ? e.IMPNETTO_VAL / lordo : 0;
        e.IMPPAGE = riga.agenzia + currency(c.provAgeL) * w;
        e.IMPPSUBAGE = riga.sub + currency(c.provSubL) * w;
        e.PREMIOAGE = currency(c.premioAge) * w;
        e.PREMIOSUBAGE = currency(c.premioSub) * w;
    }
    // The VAT box holds the whole VAT (taxable, packing and transport): rounded, never added to.
    const int nV = std::max(c.decValuta, c.decListino);
    // An exempt invoice drops whatever VAT was entered. Otherwise the finer of the two precisions
    // is applied before the two decimals: with both at 0, 241.60 becomes 242.
    const double iva =
        c.esenteIva ? 0 : common::ArrotondaValore(common::ArrotondaValore(c.iva, nV), 2);
    e.IMP1_VAL = common::ArrotondaValore(lordo, c.decValuta);
    e.IMP1 = lordo * c.fattConv;
    e.IVA1_VAL = common::ArrotondaValore(iva, 2);
    e.IVA1 = iva * c.fattConv;
    // Built from the rounded parts, so the document total matches the taxable and VAT stored
    // beside it. Other charges enter only here, outside IMP1_VAL.
    e.IMP2_VAL = e.IMP1_VAL + e.IVA1_VAL + c.varie;
    e.IMP2 = e.IMP2_VAL * c.fattConv;
    // The header takes the fixed commission whole, unlike the row, which takes it scaled by the
    // net share.
    e.PROVLIRE_VAL = currency(riga.agenzia) + currency(c.provAgeL);
    e.TOTPROVSUBL_VAL = currency(riga.sub) + currency(c.provSubL);
    e.PROVLIRE = e.PROVLIRE_VAL * c.fattConv;
    e.TOTPROVSUBL = e.TOTPROVSUBL_VAL * c.fattConv;
    return e;
}

namespace {

double num(const db::Recordset& rs, const char* field) {
    return common::readNumberExact(rs.value(field), 0);
}

}  // namespace

double ImponibileImmesso(const db::Recordset& riga) {
    return common::wholeFigure(num(riga, "PREZZO_VAL"), riga.value("IMPORTO_VAL"));
}

namespace {

QString text(const db::Recordset& rs, const char* field) {
    const QVariant v = rs.value(field);
    return v.isNull() ? QString() : v.toString();
}

// Fills only what comes from the header; conta adds the row's part afterwards.
ContoTotale leggiTestata(db::Database& main, const db::Recordset& h) {
    ContoTotale c;
    c.iva = num(h, "IVA1_VAL");
    c.imballo = num(h, "SPIMBALLO_VAL");
    c.trasporto = num(h, "SPTRASPORTO_VAL");
    c.varie = num(h, "SPVARIE_VAL");
    // An empty rate must count as 1, or every base-currency amount would be multiplied by 0.
    c.fattConv = h.value("FATTCONV").isNull() ? 1 : num(h, "FATTCONV");
    c.scontoTesto = text(h, "SCONTOTESTO").trimmed();
    c.scFin = num(h, "SCFIN");
    c.provPerc = num(h, "PROVPERC");
    c.provSubP = num(h, "PROVSUBP");
    c.modo = text(h, "TIPO_CALCOLO_PROVV");
    c.esenteIva = h.value("ESEIVA").isNull() || h.value("ESEIVA").toBool();
    c.provAgeL = num(h, "PROVAGEL_VAL");
    c.provSubL = num(h, "PROVSUBL_VAL");
    c.premioAge = num(h, "PREMIOAGE_VAL");
    c.premioSub = num(h, "PREMIOSUB_VAL");
    c.decValuta = common::RicavaDecimaliValuta(main, text(h, "VALUTA"));
    c.decListino = common::RicavaDecimaliListino(main, text(h, "LISTINO"));
    return c;
}

// Each writes only what differs, and says whether it wrote anything.
bool scriviRiga(db::Recordset& r, const EsitoConto& e) {
    // The |= form runs every call; a short-circuiting || would stop writing after the first field
    // that changed.
    bool changed = false;
    changed |= setChanged(r, "PREZZO_VAL", e.PREZZO_VAL);
    changed |= setChanged(r, "IMPORTO_VAL", e.IMPORTO_VAL);
    changed |= setChanged(r, "IMPORTO", e.IMPORTO);
    changed |= setChanged(r, "IMPNETTO_VAL", e.IMPNETTO_VAL);
    changed |= setChanged(r, "NETTOXSTAT", e.NETTOXSTAT);
    changed |= setChanged(r, "IMPPAGE", e.IMPPAGE);
    changed |= setChanged(r, "IMPPSUBAGE", e.IMPPSUBAGE);
    changed |= setChanged(r, "PREMIOAGE", e.PREMIOAGE);
    changed |= setChanged(r, "PREMIOSUBAGE", e.PREMIOSUBAGE);
    return changed;
}

bool scriviTestata(db::Recordset& h, const EsitoConto& e) {
    bool changed = false;
    changed |= setChanged(h, "PESO", 1);
    changed |= setChanged(h, "IMP1_VAL", e.IMP1_VAL);
    changed |= setChanged(h, "IMP1", e.IMP1);
    changed |= setChanged(h, "IVA1_VAL", e.IVA1_VAL);
    changed |= setChanged(h, "IVA1", e.IVA1);
    changed |= setChanged(h, "IMP2_VAL", e.IMP2_VAL);
    changed |= setChanged(h, "IMP2", e.IMP2);
    changed |= setChanged(h, "PROVLIRE_VAL", e.PROVLIRE_VAL);
    changed |= setChanged(h, "PROVLIRE", e.PROVLIRE);
    changed |= setChanged(h, "TOTPROVSUBL_VAL", e.TOTPROVSUBL_VAL);
    changed |= setChanged(h, "TOTPROVSUBL", e.TOTPROVSUBL);
    return changed;
}

// The header the statement finds in db and its summary row, recounted together in one
// transaction. On the per-user scratch file, which nobody else writes, it is begun only where a
// figure changes; on the archive it holds the reads too.
void conta(db::Database& main, db::Database& db, const QString& header, const QVariantList& key,
           bool staged) {
    // On the archive the transaction opens before the first read, so the figures are computed and
    // stored within it. On the scratch file it stays empty until a change needs it.
    std::optional<db::Transaction> tx;
    if (!staged) tx.emplace(db);
    db::Recordset h = db.openRecordset(header, db::RecordsetType::Dynaset, key);
    // Nothing has been written yet, so leaving without a commit loses nothing.
    if (h.eof()) return;
    ContoTotale c = leggiTestata(main, h);
    // The row with the lowest RIGA is taken as the summary row; any further rows are neither read
    // nor changed.
    db::Recordset r = db.openRecordset("SELECT * FROM DETT_FAT WHERE ID_KEY=? ORDER BY RIGA",
                                       db::RecordsetType::Dynaset, {h.value("ID_KEY")});
    c.haRiga = !r.eof();
    if (c.haRiga) {
        // Read before scriviRiga overwrites both fields it depends on.
        c.imponibile = ImponibileImmesso(r);
        // Editing must start before the commission classes, which already write to this row.
        r.edit();
        if (c.modo == u"CS") {
            const double fS = c.scontoTesto.isEmpty()
                                  ? 1.0
                                  : 1.0 - common::CalcolaScontoComposto(c.scontoTesto) / 100;
            // The classes are chosen on the taxable after the commercial discount but before the
            // financial one, the same base perModo uses.
            ApplicaClassiProvvigione(main, r, float(c.imponibile * fS), false);
        }
        // Read after the classes have run, so that mode "CS" computes with the new rates and not
        // the stored ones.
        c.rigaProvv = num(r, "PROVV");
        c.rigaProvSub = num(r, "PROVSUBP");
        if (!r.value("NoProvTot").isNull()) c.noProvTot = r.value("NoProvTot").toBool();
    }
    const EsitoConto e = AggiornaConteggio(c);
    if (c.haRiga) {
        // The commission classes have set the row's rates already.
        bool changed = c.modo == u"CS";
        if (r.value("PROVV").isNull()) changed |= setChanged(r, "PROVV", 0);
        if (r.value("PROVSUBP").isNull()) changed |= setChanged(r, "PROVSUBP", 0);
        changed |= scriviRiga(r, e);
        if (changed) {
            // A transaction opened here is reused for the header below, so both records are
            // committed together.
            if (!tx) tx.emplace(db);
            r.update();
        } else {
            // The edit was opened before it was known whether anything differs, so it has to be
            // closed here.
            r.cancelUpdate();
        }
    }
    h.edit();
    bool changed = false;
    if (h.value("SCFIN").isNull()) changed |= setChanged(h, "SCFIN", 0);
    changed |= scriviTestata(h, e);
    if (changed) {
        if (!tx) tx.emplace(db);
        h.update();
    } else {
        h.cancelUpdate();
    }
    // Absent only when a staged invoice needed no change.
    if (tx) tx->commit();
}

}  // namespace

// Needs no key: the recount takes the first header found in the staging.
void ContaFatturaStaged(db::Database& main, db::Database& scratch) {
    conta(main, scratch, QStringLiteral("SELECT * FROM FATTURE"), {}, true);
}

// The archive serves both as the source of settings and as the target. The MODO condition makes
// any other invoice yield no header, so conta returns at once.
void ContaFattura(db::Database& main, qint32 idFattura) {
    conta(main, main, QStringLiteral("SELECT * FROM FATTURE WHERE ID_KEY=? AND MODO='T'"),
          {idFattura}, false);
}

}  // namespace ordivo::documents::bytotals
