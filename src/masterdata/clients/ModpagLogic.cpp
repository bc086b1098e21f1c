/*
 * Turns a payment method row into a struct of box texts and flags and back, with the checks that
 * stand between the two. Values come from the row through LeggiModalita, or from NuovaModalita for
 * a new method; ControllaDati then judges them and may rewrite some texts, and ScriviModalita
 * parses the texts into numbers for the row. Nothing here keeps state, and nothing opens or ends
 * an edit on the recordset, so that order is the caller's to keep.
 */
#include "masterdata/clients/ModpagLogic.h"

#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"

namespace ordivo::masterdata {

namespace {

std::optional<double> numero(const QString& testo) { return vb::parseNumber(testo); }

// Array indexes start at 0 and field names at 1: index 0 gives SC1, index 11 gives SC12.
QString campoSc(int i) { return QStringLiteral("SC%1").arg(i + 1); }

QString testo(const QVariant& v) {
    return v.isNull() || !v.isValid() ? QString() : vb::CStr(vb::Variant::fromQVariant(v));
}

EsitoControllo rifiuto(const QString& motivo, CampoModpag campo, int scadenza = 0) {
    return {false, QStringLiteral("Errore di inserimento:") + QChar(13) + motivo, campo,
            scadenza};
}

// The day boxes, once the count is known to be 1 to 12.
EsitoControllo controllaGiorni(DatiModpag& dati, int conteggio) {
    // Starting from 0 makes a negative first day fail the order test. Equal days pass: with a
    // count of 3, 30/60/60 is accepted, while 30/90/60 is refused with scadenza 3.
    int precedente = 0;
    for (int i = 0; i < kMaxScadenze; ++i) {
        // Reached only after the days within the count have passed, since a refusal returns from
        // the loop earlier and leaves the later boxes untouched.
        if (i + 1 > conteggio) {
            dati.SC[i] = QStringLiteral("0");
            continue;
        }
        const auto giorni = numero(dati.SC[i]);
        if (!giorni || *giorni == 0)
            return rifiuto(QStringLiteral("Giorni non validi, è necessario un valore maggiore di 0"),
                           CampoModpag::Giorni, i + 1);
        const int valore = vb::CLng(vb::Variant(*giorni));
        if (valore < precedente)
            return rifiuto(QStringLiteral("Successione giorni non valida"), CampoModpag::Giorni,
                           i + 1);
        precedente = valore;
    }
    return {};
}

}  // namespace

DatiModpag NuovaModalita() {
    DatiModpag d;
    d.NSCA = QStringLiteral("1");
    d.Scf = QStringLiteral("0");
    d.GG_EXTRA = QStringLiteral("0");
    return d;
}

EsitoControllo ControllaDati(DatiModpag& dati) {
    EsitoControllo esito;
    // Trimming serves the test only; the code is stored with the spaces it was typed with.
    if (dati.COD.trimmed().isEmpty()) {
        esito = rifiuto(QStringLiteral("Codice nullo"), CampoModpag::Codice);
    } else if (dati.DES.trimmed().isEmpty()) {
        esito = rifiuto(QStringLiteral("Descrizione nulla"), CampoModpag::Descrizione);
    } else {
        const auto n = numero(dati.NSCA);
        // The size is tested before the conversion to a 32-bit integer. A count such as
        // 99999999999 becomes 0 here and is refused below as less than 1.
        const int conteggio = n && std::abs(*n) < 1e9 ? vb::CLng(vb::Variant(*n)) : 0;
        if (!n || conteggio > kMaxScadenze || conteggio < 1)
            esito = rifiuto(QStringLiteral("Numero scadenze non valido"),
                            CampoModpag::NumeroScadenze);
        else
            esito = controllaGiorni(dati, conteggio);
    }
    // The checks above store their refusal instead of returning, so these two lines run on a
    // refusal too.
    if (!numero(dati.Scf)) dati.Scf = QStringLiteral("0");
    if (!numero(dati.GG_EXTRA)) dati.GG_EXTRA = QStringLiteral("0");
    return esito;
}

DatiModpag LeggiModalita(const db::Recordset& rs) {
    DatiModpag d;
    d.COD = testo(rs.value(QStringLiteral("COD")));
    d.DES = testo(rs.value(QStringLiteral("DES")));
    d.DES2 = testo(rs.value(QStringLiteral("DES2")));
    d.NSCA = testo(rs.value(QStringLiteral("NSCA")));
    d.GG_EXTRA = testo(rs.value(QStringLiteral("GG_EXTRA")));
    d.Scf = testo(rs.value(QStringLiteral("SCF")));
    for (int i = 0; i < kMaxScadenze; ++i) d.SC[i] = testo(rs.value(campoSc(i)));
    // Any non-zero number reads as yes, which covers the -1 that ScriviModalita writes, also when
    // it comes back as text from TIPO.
    auto si = [&rs](const char* campo) { return rs.value(QString::fromLatin1(campo)).toInt() != 0; };
    d.MODO = si("MODO");
    d.TIPO = si("TIPO");
    d.IVANT = si("IVANT");
    d.PRIMA_SOLO_IVA = si("PRIMA_SOLO_IVA");
    d.RIBA = si("RIBA");
    d.AUTOPAG = si("AUTOPAG");
    return d;
}

void ScriviModalita(db::Recordset& rs, const DatiModpag& d) {
    // Text that does not parse, an empty box included, is stored as Null and not as 0.
    auto numeroOppureNull = [](const QString& t) -> QVariant {
        const auto n = numero(t);
        return n ? QVariant(*n) : QVariant();
    };
    auto testoOppureNull = [](const QString& t) -> QVariant { return t.isEmpty() ? QVariant() : t; };
    rs.setValue(QStringLiteral("COD"), d.COD);
    rs.setValue(QStringLiteral("DES"), d.DES);
    rs.setValue(QStringLiteral("DES2"), testoOppureNull(d.DES2));
    rs.setValue(QStringLiteral("NSCA"), numeroOppureNull(d.NSCA));
    rs.setValue(QStringLiteral("GG_EXTRA"), numeroOppureNull(d.GG_EXTRA));
    rs.setValue(QStringLiteral("SCF"), numeroOppureNull(d.Scf));
    for (int i = 0; i < kMaxScadenze; ++i) rs.setValue(campoSc(i), numeroOppureNull(d.SC[i]));
    auto si = [](bool b) { return b ? -1 : 0; };
    rs.setValue(QStringLiteral("MODO"), si(d.MODO));
    // TIPO is a text field in the archive; the box writes its yes/no value into it.
    rs.setValue(QStringLiteral("TIPO"), si(d.TIPO));
    rs.setValue(QStringLiteral("IVANT"), si(d.IVANT));
    // This flag is stored as yes only together with IVANT: ticked while IVANT is off, it is
    // written as 0.
    rs.setValue(QStringLiteral("PRIMA_SOLO_IVA"), si(d.IVANT && d.PRIMA_SOLO_IVA));
    rs.setValue(QStringLiteral("RIBA"), si(d.RIBA));
    rs.setValue(QStringLiteral("AUTOPAG"), si(d.AUTOPAG));
}

QString MessaggioScritturaModpag(int numero, const QString& descrizione) {
    if (numero == 3022) return QStringLiteral("Attenzione codice pagamento duplicato");
    return descrizione;
}

QString PosizioneModpag(const db::Recordset& rs) {
    // isOpen is tested first so that a closed recordset is not asked for its count or position.
    if (!rs.isOpen() || rs.recordCount() == 0 || rs.absolutePosition() < 0) return {};
    return QStringLiteral("%1/%2").arg(rs.absolutePosition() + 1).arg(rs.recordCount());
}

}  // namespace ordivo::masterdata
