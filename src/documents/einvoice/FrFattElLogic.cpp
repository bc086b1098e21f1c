// Invoice-window e-invoice panel: opening, checks, file and marks.
#include "FrFattElLogic.h"

#include "EInvoiceCommon.h"
#include "FrFattElLogicDati.h"
#include "PannelloFattElComune.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"

#include <QFile>

namespace ordivo::einvoice {

namespace {

// Takes an invoice from the panel's opening to a recorded XML file. ApriFattEl reads the records,
// refuses what cannot be issued and fills ValoriFattEl with proposals; GeneraFattEl reads the
// records again, checks them with the values left in the boxes, has the writer produce the file
// and then records it through registra. A refused check shows its message and returns false, and
// one about a box also leaves that box's name in v.focus. The file comes before the database
// updates, so registra has to delete it when the archive cannot be updated.
const QString kSezione = QStringLiteral("Path_xml2");

// Its result is always false, so a check can show its message and refuse in a single return.
bool avvisa(ui::Prompter& prompter, const QString& text)
{
    prompter.msgBox(text);
    return false;
}

// Opening steps 1 to 5.
bool controllaApertura(const ContestoFattEl& c, const RecordFattEl& r, ValoriFattEl& v,
                       ui::Prompter& prompter)
{
    // Tested first, so that a refused document type never gets as far as the question about
    // regenerating.
    if (c.tipoDocIndice > 1)
        return avvisa(prompter, QStringLiteral("Questo tipo documento (") + c.tipoDocumento
                                    + QStringLiteral(") non consente l'emissione di fattura elettronica"));
    if (r.cliente.value(QStringLiteral("PA")).toBool())
        return avvisa(prompter, QStringLiteral("Al momento la generazione del tracciato per la Pubblica "
                                               "Amministrazione non è ancora disponibile"));
    // The question is put only for an invoice already marked 'G', the mark segnaFattura writes.
    // Anything but Yes ends the opening without a further message.
    if (testo(r.testata, "STATO_FATT_EL") == QLatin1String("G")
        && prompter.msgBox(kGiaGenerata + testo(r.testata, "PROGRESSIVO")
                               + QStringLiteral(". Vuoi rigenerarla?"),
                           ui::vbYesNo, QStringLiteral("Attenzione"))
               != ui::vbYes)
        return false;
    // The foreign recipient code lifts the tax code check. For the others 11 is a minimum, so a
    // 16-character personal code passes as well as an 11-digit company one.
    const QString codDest = testo(r.cliente, "COD_DEST");
    if (testo(r.cliente, "CFISC").size() < 11 && codDest != QLatin1String(kCodiceEstero))
        return avvisa(prompter, QStringLiteral(
            "Attenzione, il cliente destinatario non ha un codice fiscale valido"));
    const QString pec = testo(r.cliente, "PEC");
    // A shorter address counts as none, and v.pec then keeps the value it came in with.
    if (pec.size() >= 10)
        v.pec = pec;
    // Seven zeros is the conventional code for a recipient who has given none.
    v.codDest = codDest.isEmpty() ? QStringLiteral("0000000") : codDest;
    return true;
}

// Opening steps 8 to 12.
bool proponi(const RecordFattEl& r, ValoriFattEl& v, int tipoDocIndice, ui::Prompter& prompter)
{
    // The client's terms with the firm win when such a row exists and the invoice is of one firm;
    // otherwise the client's own record answers. registra follows the same flag to write the
    // chosen mode back where it was read.
    v.modPagDaCliDitta = !r.multiDitta && !r.cliDitta.eof();
    v.modPag = testo(v.modPagDaCliDitta ? r.cliDitta : r.cliente, "MODPAGFE");
    const db::Recordset& h = r.testata;
    // A credit note carries its withholding negative: it is a withholding all the same.
    v.causaleVisibile = numero(h, "RITIMP") != 0;
    // A type is at least four characters long, so "RT01" passes and an empty field is refused.
    if (v.causaleVisibile && r.tipoRitenuta.size() < 4)
        return avvisa(prompter, QStringLiteral(
            "La fattura ha ritenuta di acconto ma la ditta emittente non ha impostato il Tipo "
            "Ritenuta in vozivurica"));
    const QString tipo = testo(h, "TipoDocFE");
    if (tipo.size() < 4) {
        // The positions are those of VociTipoDocumento: entry 3 is "TD04 Nota di Credito" and
        // entry 0 is "TD01 Fattura".
        v.tipoDocumento = VociTipoDocumento().at(tipoDocIndice == 1 ? 3 : 0);
    } else {
        // The header stores just the code, so "TD24" is matched to the full entry that begins with
        // it. With no match v.tipoDocumento stays as it came in.
        for (const QString& voce : VociTipoDocumento())
            if (voce.startsWith(tipo.left(4))) {
                v.tipoDocumento = voce;
                break;
            }
    }
    const QDate datBol = h.value(QStringLiteral("DATBOL")).toDate();
    // Number and date are proposed together: a number without a valid date, or the reverse, leaves
    // the transport document out.
    if (!testo(h, "NUMBOL").isEmpty() && datBol.isValid()) {
        v.ddt = true;
        v.numDDT = testo(h, "NUMBOL");
        v.dataDDT = datBol;
    }
    if (h.value(QStringLiteral("BolloVirtuale")).toBool()) {
        v.bollo = true;
        // A stored amount is taken even when it is zero. With a null one, an amount already in v
        // stays, say 5, and a zero becomes 2.
        if (!h.value(QStringLiteral("ImportoBollo")).isNull())
            v.importoBollo = numero(h, "ImportoBollo");
        else if (v.importoBollo == 0)
            v.importoBollo = 2;
        const QString nat = testo(h, "NaturaIvaBollo");
        // The stored nature must equal a list entry exactly; otherwise the one already in v stays,
        // and if that is empty the first entry, N1, is proposed.
        if (VociNaturaBollo().contains(nat))
            v.naturaBollo = nat;
        else if (v.naturaBollo.isEmpty())
            v.naturaBollo = VociNaturaBollo().constFirst();
    }
    return true;
}

// Stops at the first refusal, so the user meets one message at a time. The issuer's record is
// checked first, then the boxes, and last the staged rows, which take a query of their own.
bool controllaGenerazione(const ContestoFattEl& c, const RecordFattEl& r, ValoriFattEl& v,
                          ui::Prompter& prompter)
{
    // The agency issues a multi-firm invoice: its data are checked as a firm's are.
    const db::Recordset& e = r.emittente();
    // AGENZIA keeps the tax code in CFISC and FORNIT in CODFISCALE. The column follows the same
    // flag as r.emittente(), so the two must agree.
    if (testo(e, r.multiDitta ? "CFISC" : "CODFISCALE").size() < 11)
        return avvisa(prompter, QStringLiteral("Manca IL CODICE FISCALE della ditta mittente"));
    if (testo(e, "REGFISC").size() < 5)
        return avvisa(prompter, QStringLiteral("Manca regime fiscale della ditta mittente"));
    // The whole list entry is expected: "MP05-bonifico" passes, while a bare "MP05" has four
    // characters and is refused.
    if (v.modPag.size() < 5 || !v.modPag.startsWith(QLatin1String("MP"))) {
        v.focus = QStringLiteral("Combo1");
        return avvisa(prompter, QStringLiteral(
            "Manca la modalità di pagamento come da tabelle ministeriale per fattura elettronica"));
    }
    if (v.cartella.trimmed().isEmpty()) {
        v.focus = QStringLiteral("txtPath");
        return avvisa(prompter, QStringLiteral("Non è stata definita la cartella di destinazione"));
    }
    // Compared with zero rather than tested as positive, so the negative withholding of a credit
    // note needs its causal too. proponi shows the causal box on the same condition.
    if (numero(r.testata, "RITIMP") != 0 && v.causale.isEmpty()) {
        v.focus = QStringLiteral("Combo2");
        return avvisa(prompter, QStringLiteral(
            "Fattura con ritenuta di acconto, è obbligatorio selezionare una casuale"));
    }
    if (RigheSenzaNatura(c))
        return avvisa(prompter, QStringLiteral(
            "Ci sono articoli con aliquota IVA = 0 senza che sia indicata la natura dell'esenzione. "
            "Impossibile generare la fattura elettronica"));
    return true;
}

// The invoice's fields the generation sets, in one copy of the header.
void segnaFattura(db::Database& db, qint64 id, const ValoriFattEl& v)
{
    // The id is appended after the other parameters, so the ID_KEY placeholder must be the last
    // one in each statement.
    const auto fai = [&](const char* sql, QVariantList params) {
        db.execute(QLatin1String(sql), db::ExecuteMode::FailOnError, params << id);
    };
    // Of an entry such as "TD24 Fattura differita" the first four characters are stored, which is
    // what proponi matches at the next opening.
    fai("UPDATE FATTURE SET STATO_FATT_EL = 'G', PROGRESSIVO = ?, TipoDocFE = ? WHERE ID_KEY = ?",
        {v.progressivo, v.tipoDocumento.left(4)});
    if (v.bollo)  // an unticked box leaves the stored stamp duty as it was
        fai("UPDATE FATTURE SET BolloVirtuale = True, ImportoBollo = ?, NaturaIvaBollo = ? WHERE ID_KEY = ?",
            {v.importoBollo, v.naturaBollo});
    // As with the stamp duty, an unticked box leaves the stored number and date untouched.
    if (v.ddt)
        fai("UPDATE FATTURE SET NUMBOL = ?, DATBOL = ? WHERE ID_KEY = ?", {v.numDDT, v.dataDDT});
}

// The invoice's marks (archive and staged copy), the issuer's counter and the payment mode
// stand or fall together; without them the file would claim a progressive nobody recorded.
void registra(const ContestoFattEl& c, const RecordFattEl& r, const ValoriFattEl& v,
              const QString& percorso)
{
    db::Database& db = *c.db;
    const QString codice = testo(r.emittente(), "COD");
    const QString cli = testo(r.testata, "CODCLI");
    bool archiviato = false;
    try {
        // Archive and staged copy are separate databases, each with its own transaction. Both are
        // opened before the first update so that no write falls outside them.
        db::Transaction tx(db);
        db::Transaction txStampe(*c.stampe);
        const qint64 id = r.testata.value(QStringLiteral("ID_KEY")).toLongLong();
        segnaFattura(*c.stampe, id, v);
        if (id != 0)  // an invoice never stored yet has only its staged copy
            segnaFattura(db, id, v);
        // The counter is read again here because r was read before the file was written, and the
        // stored value may have moved since.
        db::Recordset contatore = db.openRecordset(
            r.multiDitta ? QStringLiteral("SELECT ULTPROGR FROM AGENZIA WHERE COD = ?")
                         : QStringLiteral("SELECT ULTPROGR FROM FORNIT WHERE COD = ?"),
            db::RecordsetType::Snapshot, {codice});
        // When ProgressivoAvanza does not accept the step from the stored value to this one, the
        // counter keeps its value and the rest is still recorded.
        if (ProgressivoAvanza(testo(contatore, "ULTPROGR"), v.progressivo))
            db.execute(r.multiDitta ? QStringLiteral("UPDATE AGENZIA SET ULTPROGR = ? WHERE COD = ?")
                                    : QStringLiteral("UPDATE FORNIT SET ULTPROGR = ? WHERE COD = ?"),
                       db::ExecuteMode::FailOnError, {v.progressivo, codice});
        // The mode just used becomes the one proponi offers at the next opening.
        if (v.modPagDaCliDitta)
            db.execute(QStringLiteral("UPDATE CLIDITT SET MODPAGFE = ? WHERE CODCLI = ? AND CODDIT = ?"),
                       db::ExecuteMode::FailOnError, {v.modPag, cli, testo(r.testata, "CODDITTA")});
        else
            db.execute(QStringLiteral("UPDATE CLIENTI SET MODPAGFE = ? WHERE CODICE = ?"),
                       db::ExecuteMode::FailOnError, {v.modPag, cli});
        // The archive first: the staged copy is rewritten from it whenever the window reloads,
        // and the invoice window's write-back never takes back a mark the archive holds.
        tx.commit();
        // Must sit between the two commits: if the staged one then throws, the handler finds true
        // and leaves the file in place.
        archiviato = true;
        txStampe.commit();
    } catch (...) {
        if (!archiviato)  // once the archive records it, the file is the invoice's
            QFile::remove(percorso);
        // Passed on in either case, so GeneraFattEl neither concludes the generation nor returns
        // true.
        throw;
    }
}

}  // namespace

// Each entry begins with its MP code and runs past five characters, as controllaGenerazione
// demands; a new entry must keep that form.
QStringList VociModalitaPagamento()
{
    return QString::fromUtf8(
               "MP01-contanti|MP02-assegno|MP03-assegno circolare|MP04-contanti presso Tesoreria|"
               "MP05-bonifico|MP06-vaglia cambiario|MP07-bollettino bancario|MP08-carta di pagamento|"
               "MP09-RID|MP10-RID utenze|MP11-RID veloce|MP12-RIBA|MP13-MAV|MP14-quietanza erario|"
               "MP15-giroconto su conti di contabilità speciale|MP16-domiciliazione bancaria|"
               "MP17-domiciliazione postale|MP18-bollettino di c/c postale|MP19-SEPA Direct Debit|"
               "MP20-SEPA Direct Debit CORE|MP21-SEPA Direct Debit B2B|"
               "MP22-Trattenuta su somme già riscosse")
        .split(QLatin1Char('|'));
}

// The order matters, since proponi picks entries 0 and 3 by position. Each code must stay four
// characters long and unique, because entries are matched and stored by those four.
QStringList VociTipoDocumento()
{
    return QString::fromUtf8(
               "TD01 Fattura|TD02 Acconto/anticipo su fattura|TD03 Acconto/Anticipo su parcella|"
               "TD04 Nota di Credito|TD05 Nota di Debito|TD06 Parcella|"
               "TD16 Integrazione fattura reverse charge interno|"
               "TD17 Integrazione/autofattura per acquisto servizi dall’estero|"
               "TD18 Integrazione per acquisto di beni intracomunitari|"
               "TD19 Integrazione/autofattura per acquisto di beni ex art.17 c.2 DPR n. 633/72|"
               "TD20 Autofattura per regolarizzazione e integrazione delle fatture (art.6 c.8 d.lgs. "
               "471/97 o art.46 c.5 D.L. 331/93)|TD21 Autofattura per splafonamento|"
               "TD22 Estrazione beni da Deposito IVA|"
               "TD23 Estrazione beni da Deposito IVA con versamento dell’IVA|"
               "TD24 Fattura differita di cui all’art.21, comma 4, lett. a)|"
               "TD25 Fattura differita di cui all’art.21, comma 4, terzo periodo lett. b)|"
               "TD26 Cessione di beni ammortizzabili e per passaggi interni (ex art.36 DPR 633/72)|"
               "TD27 Fattura per autoconsumo o per cessioni gratuite senza rivalsa")
        .split(QLatin1Char('|'));
}

// The entries are bare codes, compared whole with the stored nature. The first one is also the
// fallback in proponi, so it should not be moved lightly.
QStringList VociNaturaBollo()
{
    return QStringLiteral("N1 N2.1 N2.2 N3.1 N3.2 N3.3 N3.4 N3.5 N3.6 N4 N5 N6.1 N6.2 N6.3 N6.4 "
                          "N6.5 N6.6 N6.7 N6.8 N6.9 N7")
        .split(QLatin1Char(' '));
}

bool ApriFattEl(const ContestoFattEl& c, ValoriFattEl& v, ui::Prompter& prompter)
{
    const RecordFattEl r = LeggiRecordFattEl(c);
    // The empty header is tested before the checks, which read their fields from it.
    if (r.testata.eof() || !controllaApertura(c, r, v, prompter))
        return false;
    v.cartella = CartellaSalvata(c.datiIni, kSezione);
    v.progressivo = ProssimoProgressivo(testo(r.emittente(), "ULTPROGR"));
    // Kept apart from the box the user may edit, so that ControllaProgressivo can compare the
    // typed value with the proposed one.
    v.proposto = v.progressivo;
    return proponi(r, v, c.tipoDocIndice, prompter);
}

bool GeneraFattEl(const ContestoFattEl& c, ValoriFattEl& v, ui::Prompter& prompter)
{
    // Clears the box name a previous refusal may have left, since a check on the stored records
    // does not set one.
    v.focus.clear();
    // Read afresh, because the records may have changed while the panel was open.
    const RecordFattEl r = LeggiRecordFattEl(c);
    if (r.testata.eof() || !controllaGenerazione(c, r, v, prompter))
        return false;
    // The counter passed here is the one just read, not the one the proposal was made from.
    if (!ControllaProgressivo(v.progressivo, v.proposto, testo(r.emittente(), "ULTPROGR"), prompter))
        return false;
    const EsitoXml esito = ScriviFatturaElettronica(IstantaneaFattEl(c, r, v), prompter);
    if (!FileScritto(esito, v.focus, prompter))
        return false;
    // Comes after FileScritto has accepted the outcome, so a file that was not written leaves no
    // marks and does not move the counter.
    registra(c, r, v, esito.percorso);
    ConcludiGenerazione(esito, c.datiIni, kSezione, v.proposto, v.cartella, prompter);
    return true;
}

bool controllaDataDdt(const QString& testo, ui::Prompter& prompter)
{
    // The parameter hides the testo() helper that reads record fields; inside this function the
    // name means the typed text.
    if (vb::IsDate(vb::Variant(testo)))
        return true;
    prompter.msgBox(QStringLiteral("Attenzione, Data DDT non valida"), ui::vbOKOnly, QString());
    return false;
}

}  // namespace ordivo::einvoice
