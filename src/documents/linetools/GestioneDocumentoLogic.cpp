/*
 * Decides what choosing an operation on the document tab does, and prepares a print.
 * ScegliOperazione changes no widget: it fills a SceltaGestione saying which panel shows, what it
 * proposes and whether a one-shot operation is to run. The window's differences come in through
 * c.regole, so both windows share one switch. An answer left at its defaults means nothing is
 * chosen or run.
 */
#include "documents/linetools/GestioneDocumentoLogic.h"

#include "common/ContatoriDocumenti.h"
#include "common/EsisteNumeroDocumento.h"

#include "platform/db/Database.h"

#include "platform/vb/Clock.h"

namespace ordivo::documents {

SceltaGestione ScegliOperazione(int opzione, const ContestoGestione& c, db::Database& main,
                                const QString& datiIni) {
    SceltaGestione s;
    if (c.inserimentoTestata) return s;  // nothing before the new header is saved
    const bool ordine = c.tipoDocumento == QLatin1String("Ordine");
    const bool offerta = c.tipoDocumento == QLatin1String("Offerta");
    switch (opzione) {
    case OpFatturazione:
        if (c.regole.fatturaNonOfferte ? offerta : !ordine) break;  // offers are not invoiced
        s.selezionata = s.panFatt = true;
        // A document in state "C" still gets the panel, but disabled and with no date or number
        // proposed.
        s.fatturaAbilitata = c.stato != QLatin1String("C");
        if (s.fatturaAbilitata) {
            s.dataFattura = vb::today().toString(QStringLiteral("dd/MM/yyyy"));
            if (c.docMultiDitta)
                s.numeroFattura = common::nextAgencyNumber(datiIni, common::kUltProgFatAgenzia);
        }
        break;
    case OpConversione:
        // Under this rule an offer takes the caller's order number and today's date without a
        // database read, and other documents get no panel.
        if (c.regole.conversioneSoloOfferte) {
            if (!offerta) break;
            s.selezionata = s.panConvOrd = s.frmConvOff = true;
            s.conversione = PropostaConversione{
                c.numeroConversione, vb::today().toString(QStringLiteral("dd/MM/yyyy"))};
            break;
        }
        s.selezionata = s.panConvOrd = true;
        // Here the panel opens for every kind of document, while the offer frame inside it shows
        // for an offer only.
        s.frmConvOff = c.tipoDocumento == QLatin1String("Offerta");
        s.conversione = ProponiConversione(main, c.ditta, c.docMultiDitta, c.stato, datiIni);
        break;
    case OpGeneraBolla:
        s.esegui = ordine;
        break;
    case OpPromozioni:
        s.selezionata = c.regole.promozioniRestaScelta;
        s.esegui = true;
        break;
    case OpStampa:
        s.esegui = true;
        break;
    default:
        break;
    }
    return s;
}

OpzioniStampaDocumento PreparaStampa(db::Database& main, const QString& codcli,
                                     const QString& noteTrasporto, const QString& idListino,
                                     const QString& tipoDocumento, bool taglieColori,
                                     const ChiediOpzioniStampa& chiedi) {
    main.execute("UPDATE CLIENTI SET NOTE_TRASP=? WHERE CODICE=?", db::ExecuteMode::FailOnError,
                 {noteTrasporto, codcli});
    OpzioniStampaDocumento o;
    // Taken before chiedi, which receives the decimals by reference as the starting value and may
    // change them.
    o.decimali = std::int16_t(common::RicavaDecimaliListino(main, idListino));
    const QString doc = tipoDocumento == QLatin1String("Ordine") ? QStringLiteral("O") : QStringLiteral("P");
    o.opzioni = chiedi(doc, taglieColori, o.decimali);
    return o;
}

}  // namespace ordivo::documents
