// The bulk operations on the selected rows of a price list.
#include "pricing/pricelists/AggiornaListini.h"

#include "common/ArrotondaValore.h"
#include "masterdata/products/ProdLogicListini.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"

#include <utility>
#include <vector>

namespace ordivo::pricing {

namespace {

using Chiavi = std::vector<ChiaveRiga>;

// Deletes, changes and copies out the rows of one price list that a condition selects. The main
// list and the other lists keep their rows in different places, so the table, the prefix and the
// field name are worked out from idInterno before each query. The bulk delete and the bulk change
// first run their checks and questions, then do their writes in one transaction, reporting
// progress after each row. The single-row delete is shared by the bulk delete and by the delete of
// chosen rows.
void EliminaRiga(db::Database& db, const QString& idInterno, const ChiaveRiga& chiave) {
    // A row of the main list is the product itself, so it goes through EliminaProdotto(). On
    // another list only the row of that list is deleted. The key holds the code first and the
    // supplier second.
    if (Principale(idInterno)) {
        masterdata::EliminaProdotto(db, chiave.first, chiave.second);
        return;
    }
    db.execute(QStringLiteral("DELETE FROM LISTINI_DETT WHERE ID_INTERNO=? AND CODICE=? AND "
                              "FORNITORE=?"),
               db::ExecuteMode::FailOnError, {idInterno, chiave.first, chiave.second});
}

Chiavi LeggiChiavi(db::Database& db, const QString& idInterno, const QString& condizione) {
    const QString p = PrefissoRiga(idInterno);
    // The condition is appended after AND, so ParteSorgente() has to end inside a condition and
    // condizione must not be empty. The same holds in ContaSelezione().
    db::Recordset rs = db.openRecordset(
        "SELECT " + p + "CODICE," + p + "FORNITORE FROM " + ParteSorgente(idInterno) + " AND " +
            SostituisciTabella(condizione, idInterno),
        db::RecordsetType::Snapshot);
    // The keys are copied out before anything is deleted, so the deletions do not run under an
    // open cursor and the number of rows is known for the question.
    Chiavi chiavi;
    for (; !rs.eof(); rs.moveNext()) chiavi.emplace_back(rs.value(0).toString(), rs.value(1).toString());
    return chiavi;
}

bool Conferma(ui::Prompter& prompter, const QString& verbo, int n) {
    // The number follows verbo directly, so verbo has to end with a space. Any answer other than
    // yes counts as a refusal.
    return prompter.msgBox(verbo + QString::number(n) + " articoli dal presente listino.\r"
                               "Proseguire ?",
                           ui::vbYesNo + ui::vbInformation) == ui::vbYes;
}

void Avanza(const Avanzamento& avanza, int fatte, int totale) {
    if (avanza) avanza(fatte, totale);
}

// The checks of a change before anything is asked; the message to show, empty when it may run.
QString ControllaModifica(const ModificaCampo& m, TipoCampo tipo, const QString& campo,
                          bool& focusValore) {
    focusValore = false;
    if (m.tipoOp == SuAssegnazione) {
        if (campo.compare(QLatin1String("QTA_DISPONIBILE"), Qt::CaseInsensitive) != 0)
            return QStringLiteral("Questa operazione è consentita solo sulla disponibilità per "
                                  "gestire le assegnazioni.");
        return {};
    }
    if (m.tipoOp == Imposta) return {};
    // Raised before the two checks on the value, so that returning either message sends the focus
    // to the value box; it is lowered again once both pass.
    focusValore = true;
    if (tipo != TipoCampo::Numero) return QStringLiteral("Operazione consentita solo su dati numerici.");
    if (!ValoreOperazione(m.valore)) return QStringLiteral("Occorre inserire un valore numerico.");
    focusValore = false;
    return {};
}

// The value a set writes, converted to the field's type; nullopt with the message when it
// does not convert.
std::optional<QVariant> ValoreImposta(const QString& testo, TipoCampo tipo, QString& errore) {
    // An empty text is a valid request to clear the field: the result holds a null QVariant,
    // unlike nullopt, which means that the conversion failed.
    if (testo.isEmpty()) return QVariant();
    if (tipo == TipoCampo::Testo) return QVariant(testo);
    try {
        // A VB date is a count of days from 30 December 1899, so a count of 2 becomes 1 January
        // 1900.
        if (tipo == TipoCampo::Data)
            return QVariant(QDate(1899, 12, 30).addDays(static_cast<qint64>(vb::CDate(vb::Variant(testo)))));
        return QVariant(vb::CDbl(vb::Variant(testo)));
    } catch (const ordivo::Error& e) {
        errore = QStringLiteral("Dati non validi !!!\r") + e.what();
        return std::nullopt;
    }
}

}  // namespace

int ContaSelezione(db::Database& db, const QString& idInterno, const QString& condizione) {
    db::Recordset rs = db.openRecordset(
        "SELECT COUNT(*) FROM " + ParteSorgente(idInterno) + " AND " +
            SostituisciTabella(condizione, idInterno),
        db::RecordsetType::Snapshot);
    // COUNT(*) gives one row even when nothing matches, so the value is read without testing for
    // the end.
    return rs.value(0).toInt();
}

bool CancellaProdotti(db::Database& db, const QString& idInterno, const QString& condizione,
                      ui::Prompter& prompter, const Avanzamento& avanza) {
    const bool principale = Principale(idInterno);
    // The main list asks twice: first this warning, before any row is read, then the usual
    // question with the number of articles.
    if (principale &&
        prompter.msgBox(QStringLiteral("Attenzione!!! Si sta operando sul listino principale.\r"
                                       "Gli articoli saranno cancellati anche da tutti gli altri "
                                       "listini. Proseguire ?"),
                        ui::vbYesNo + ui::vbInformation) != ui::vbYes)
        return false;
    const Chiavi chiavi = LeggiChiavi(db, idInterno, condizione);
    const int n = static_cast<int>(chiavi.size());
    if (n == 0) {
        prompter.msgBox(QLatin1String(kNessunArticolo), ui::vbInformation);
        return false;
    }
    if (!Conferma(prompter, QStringLiteral("Verranno eliminati "), n)) return false;
    // Opened only after the last question, so no transaction waits on the user.
    db::Transaction tx(db);
    // Rows go from last to first while progress counts up: with n = 3, i = 2, 1, 0 reports 1, 2,
    // 3.
    for (int i = n - 1; i >= 0; --i) {
        EliminaRiga(db, idInterno, chiavi[i]);
        Avanza(avanza, n - i, n);
    }
    tx.commit();
    return true;
}

QStringList EliminaArticoli(db::Database& db, const QString& idInterno,
                            const std::vector<ChiaveRiga>& scelte) {
    // Holds the codes in the order of deletion, so choices A, B, C come back as C, B, A. A code
    // chosen with two suppliers appears twice. Nothing is asked here; DomandaEliminaArticoli()
    // only supplies the text of a question.
    QStringList fatte;
    db::Transaction tx(db);
    for (auto it = scelte.rbegin(); it != scelte.rend(); ++it) {
        EliminaRiga(db, idInterno, *it);
        fatte << it->first;
    }
    tx.commit();
    return fatte;
}

QString DomandaEliminaArticoli(const QString& idInterno, int quanti) {
    QString testo;
    if (Principale(idInterno))
        testo = QStringLiteral("\rAttenzione si sta operando sul listino principale.\rL'eliminazione si "
                               "propagherà a tutti gli altri listini.\r");
    return testo + (quanti > 1 ? QStringLiteral("Eliminare gli articoli selezionati ?")
                               : QStringLiteral("Eliminare l'articolo selezionato ?"));
}

QString CampoModifica(const QString& idInterno, int colonna) {
    const QString campo = QLatin1String(ColonneListino()[colonna].campo);
    // On a secondary list the product fields come from the joined PRODOTTI table and need its name
    // in front, while the list's own fields take the row prefix. The result must match a column
    // name of QuerySelezione(), because ModificaProdotti() reads and writes through it.
    if (VerificaCampoProdotto(campo))
        return Principale(idInterno) ? campo : "PRODOTTI." + campo;
    return PrefissoRiga(idInterno) + campo;
}

std::optional<double> ValoreOperazione(const QString& testo) {
    // Points become commas first, so "2.5" and "2,5" are tested and converted as the same text.
    const QString t = QString(testo).replace('.', ',');
    if (!vb::IsNumeric(vb::Variant(t))) return std::nullopt;
    return vb::CDbl(vb::Variant(t));
}

QVariant ApplicaOperazione(const QVariant& attuale, int tipoOp, double v) {
    // An empty field stays empty: without this test VariaDi would turn it into v, since a null
    // reads as 0.
    if (attuale.isNull()) return attuale;
    const double f = attuale.toDouble();
    switch (tipoOp) {
    case Moltiplica: return f * v;
    // The percentage is a change, not a share: 200 with v = -10 gives 200 * (90 / 100) = 180.
    case VariaPercento: return f * ((100 + v) / 100);
    case VariaDi: return f + v;
    // The fraction of v is dropped, so 2.7 is passed on as 2.
    case Arrotonda: return common::ArrotondaValore(f, static_cast<int>(v));
    default: return attuale;
    }
}

double DisponibilitaResidua(db::Database& db, const QString& codice, const QString& fornitore) {
    db::Recordset p = db.openRecordset(
        QStringLiteral("SELECT ASSEGNAZIONE_MAX, DATA_ASSEGNAZIONE FROM PRODOTTI WHERE CODICE=? "
                       "AND FORNITORE=?"),
        db::RecordsetType::Snapshot, {codice, fornitore});
    // An unknown product has nothing left to assign. A product without an assignment date has its
    // full maximum, as there is no day to count orders from.
    if (p.eof()) return 0;
    const double massimo = p.value(0).toDouble();
    if (p.value(1).isNull()) return massimo;
    db::Recordset usati = db.openRecordset(
        QStringLiteral("SELECT SUM(QTA*CONFEZIONE) FROM DETT_ORD WHERE CODPRO=? AND DITTA=? AND "
                       "DATA>=? AND LIB3='Ordine'"),
        db::RecordsetType::Snapshot, {codice, fornitore, p.value(1)});
    // Orders dated on the assignment day count too. With a maximum of 100 and order rows of 3
    // packs of 12 and 2 packs of 6, 100 - 48 = 52 remain. Without orders the sum is null and reads
    // as 0; orders above the maximum give a negative result.
    return massimo - usati.value(0).toDouble();
}

EsitoModifica ModificaProdotti(db::Database& db, const QString& idInterno,
                               const QString& condizione, const ModificaCampo& m,
                               ui::Prompter& prompter, const Avanzamento& avanza) {
    EsitoModifica esito;
    const QString nome = QLatin1String(ColonneListino()[m.colonna].campo);
    const TipoCampo tipo = TipoCampoListino(db, nome, Principale(idInterno));
    if (const QString msg = ControllaModifica(m, tipo, nome, esito.focusValore); !msg.isEmpty()) {
        prompter.msgBox(msg, ui::vbInformation);
        return esito;
    }
    QVariant valore;
    if (m.tipoOp == Imposta) {
        // Clearing the price over the whole selection has its own question, asked before the value
        // is converted and before the rows are counted.
        if (m.valore.isEmpty() && nome == QLatin1String("PREZZO") &&
            prompter.msgBox(QStringLiteral("Sei proprio sicuro di voler AZZERARE tutti i prezzi "
                                           "del listino?"),
                            ui::vbYesNo, QStringLiteral("Attenzione")) != ui::vbYes)
            return esito;
        QString errore;
        const auto v = ValoreImposta(m.valore, tipo, errore);
        if (!v) {
            prompter.msgBox(errore, ui::vbInformation);
            return esito;
        }
        valore = *v;
    }
    db::Recordset rs = db.openRecordset(QuerySelezione(idInterno, condizione));
    if (rs.eof()) {
        prompter.msgBox(QLatin1String(kNessunArticolo), ui::vbInformation);
        return esito;
    }
    // Needs at least one row, hence the test above. It leaves the cursor on the last row, which is
    // why the loop starts with moveFirst().
    rs.moveLast();
    const int n = rs.recordCount();
    if (!Conferma(prompter, QStringLiteral("Verranno aggiornati "), n)) return esito;
    const QString campo = CampoModifica(idInterno, m.colonna);
    const QString p = PrefissoRiga(idInterno);
    // The dereference relies on ControllaModifica(), which has already refused a text that
    // ValoreOperazione() cannot read. The other two operations do not use v.
    const double v = m.tipoOp == Imposta || m.tipoOp == SuAssegnazione
                         ? 0 : *ValoreOperazione(m.valore);
    db::Transaction tx(db);
    int fatte = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QVariant nuovo = valore;
        // Worked out afresh for each row from that row's product. Imposta instead writes the one
        // value converted before the loop, and the remaining operations start from the field's
        // current content.
        if (m.tipoOp == SuAssegnazione)
            nuovo = DisponibilitaResidua(db, rs.value(p + "CODICE").toString(),
                                         rs.value(p + "FORNITORE").toString());
        else if (m.tipoOp != Imposta)
            nuovo = ApplicaOperazione(rs.value(campo), m.tipoOp, v);
        rs.edit();
        rs.setValue(campo, nuovo);
        rs.update();
        Avanza(avanza, ++fatte, n);
    }
    tx.commit();
    prompter.msgBox(QStringLiteral("Aggiornamento completato."), ui::vbInformation);
    // Set only after the commit, so each earlier return hands back a result not marked as done
    // here.
    esito.eseguita = true;
    return esito;
}

int PreparaStampa(db::Database& db, db::Database& stampe, const QString& idInterno,
                  const QString& condizione, const Avanzamento& avanza) {
    db::Recordset righe = db.openRecordset(QuerySelezione(idInterno, condizione),
                                           db::RecordsetType::Snapshot);
    // The transaction is on the print database, the only one written to. Emptying the table and
    // filling it again are committed together; an empty selection leaves the table empty and
    // returns 0.
    db::Transaction tx(stampe);
    stampe.execute(QStringLiteral("DELETE FROM LISTINI_DETT"), db::ExecuteMode::FailOnError);
    db::Recordset lavoro = stampe.openRecordset(QStringLiteral("LISTINI_DETT"),
                                                db::RecordsetType::Table);
    const QString p = PrefissoRiga(idInterno);
    int n = 0;
    const int totale = righe.recordCount();
    for (; !righe.eof(); righe.moveNext()) {
        lavoro.addNew();
        // The columns of the print table decide what is copied, so extra columns of the selection
        // are ignored.
        for (int c = 0; c < lavoro.fieldCount(); ++c) {
            const QString nome = lavoro.field(c).name;
            if (nome.compare(QLatin1String("ID_INTERNO"), Qt::CaseInsensitive) == 0) {
                lavoro.setValue(c, idInterno);
                continue;
            }
            // The prefixed name is tried first, so the row's own field wins over another of the
            // same name. A column found under neither name is not set.
            int i = righe.fieldIndex(p + nome);
            if (i < 0) i = righe.fieldIndex(nome);
            if (i >= 0) lavoro.setValue(c, righe.value(i));
        }
        lavoro.update();
        Avanza(avanza, ++n, totale);
    }
    tx.commit();
    return n;
}

}  // namespace ordivo::pricing
