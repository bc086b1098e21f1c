// Settling the selected due dates with one collection.
#include "accounts/collections/FSaldaPartiteLogic.h"

#include "accounts/collections/RegistraRisoluzione.h"

#include "common/LeggiValoreNumerico.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Format.h"

#include <QHash>
#include <QStringList>

#include <cmath>

namespace ordivo::accounts {

namespace {

// Turns one amount received from a client into database rows: it checks what the window gathered,
// asks the user, then writes everything in one transaction. Salda drives the rest: it reads the
// listed due dates, measures the excess, writes the advance and the collection, and has
// DistribuisciIncasso plan the links as PassoSaldo steps before writing them. The planning and the
// difference figures work on values alone and write nothing. Amounts ending in Val are in the
// collection's currency; importo and pagato in ScadenzaElencata are in base currency and decide
// whether a due date counts as a credit.
constexpr int kBlocco = 500;  // keys per query

double num(const db::Recordset& rs, const char* campo) {
    return common::readNumberExact(rs.value(QString::fromLatin1(campo)), 0);
}

// Sums of money carry binary noise; a remainder of 1e-12 must not become a link.
double pulito(double v) { return std::round(v * 1e6) / 1e6; }

qint64 centesimi(double v) { return std::llround(v * 100); }

// The first listed due date's client, firm and places, for the collection and the advance row.
struct Testata {
    QVariant codcli, ditta, agente, loc, zona, agenzia;
};

// The values are taken by position, so the SELECT list and the members of Testata must keep the
// same order. A key that matches no row throws, which in Salda happens before the first write.
Testata leggiTestata(db::Database& db, int idPag) {
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT CODCLI, DITTA, AGENTE, LOC, ZONA, AGENZIA FROM PAGAM "
                       "WHERE IDPAG = ?"),
        db::RecordsetType::Snapshot, {idPag});
    if (rs.eof())
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("Nessun record corrente."));
    return {rs.value(0), rs.value(1), rs.value(2), rs.value(3), rs.value(4), rs.value(5)};
}

// The excess kept as a credit of the client: a negative due date far in the future, in the
// collection's currency.
void scriviAnticipo(db::Database& db, const Testata& t, double d, const QString& valuta,
                    double fattore) {
    // The excess arrives negative: with d = -20 and a factor of 2 the row gets IMPORTO -40 and
    // IMPORTO_VAL -20. The open part equals the whole amount and PAGATO is 0, so a later
    // settlement that lists this row sees importo - pagato < 0 and treats it as a credit.
    const double base = d * fattore;
    db.execute(QStringLiteral(
                   "INSERT INTO PAGAM (CODCLI, SCADENZA, IMPORTO, IMPORTO_VAL, PARTEAPERTA, "
                   "PARTEAPERTA_VAL, PAGATO, PAGATO_VAL, PARTESALDATA, PARTESALDATA_VAL, ANNOT, "
                   "DITTA, AGENTE, LOC, ZONA, AGENZIA, FATTCONV, VALUTA, TIPO, VALPROV, "
                   "VALPROVSUB, TOTPROV, TOTPROVSUB, VALPROV_VAL, VALPROVSUB_VAL, TOTPROV_VAL, "
                   "TOTPROVSUB_VAL, NUMFAT, SALDATA, NETTO_FATTURA) VALUES (?, ?, ?, ?, ?, ?, 0, "
                   "0, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, 'ACCONTO', 0, 0, 0, 0, 0, 0, 0, 0, '---', "
                   "'N', 0)"),
               db::ExecuteMode::FailOnError,
               {t.codcli, QDate(2100, 12, 31), base, d, base, d,
                QStringLiteral("Acconto generato automaticamente"), t.ditta, t.agente, t.loc,
                t.zona, t.agenzia, fattore, valuta});
}

EsitoSaldo rifiuta(EsitoSaldo e, ui::Prompter& prompter, const QString& testo, CampoSaldo campo) {
    prompter.msgBox(testo, ui::vbInformation);
    e.campo = campo;
    return e;
}

}  // namespace

QList<ScadenzaElencata> LeggiScadenzeElencate(db::Database& db, const QList<int>& idPag) {
    QHash<int, ScadenzaElencata> trovate;
    for (qsizetype inizio = 0; inizio < idPag.size(); inizio += kBlocco) {
        const QList<int> blocco = idPag.mid(inizio, kBlocco);
        QStringList segni;
        QVariantList chiavi;
        for (int id : blocco) {
            segni << QStringLiteral("?");
            chiavi << id;
        }
        db::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT IDPAG, IMPORTO_VAL, PAGATO_VAL, PARTEAPERTA_VAL, IMPORTO, "
                           "PAGATO FROM PAGAM WHERE IDPAG IN (%1)")
                .arg(segni.join(u',')),
            db::RecordsetType::Snapshot, chiavi);
        for (; !rs.eof(); rs.moveNext()) {
            const int id = rs.value(0).toInt();
            trovate.insert(id, {id, num(rs, "IMPORTO_VAL"), num(rs, "PAGATO_VAL"),
                                num(rs, "PARTEAPERTA_VAL"), num(rs, "IMPORTO"), num(rs, "PAGATO")});
        }
    }
    QList<ScadenzaElencata> elenco;
    // The rows come back in no guaranteed order, and the distribution depends on order, so the
    // result is rebuilt by walking the caller's list. An identifier listed twice appears twice.
    for (int id : idPag)
        if (const auto it = trovate.constFind(id); it != trovate.constEnd()) elenco.append(*it);
    return elenco;
}

double TotaleAperto(const QList<ScadenzaElencata>& elenco) {
    double totale = 0;
    for (const ScadenzaElencata& s : elenco) totale += s.importoVal - s.pagatoVal;
    return pulito(totale);
}

QList<PassoSaldo> DistribuisciIncasso(const QList<ScadenzaElencata>& elenco, double importo,
                                      bool abbuono, const std::function<bool(int)>& automatico) {
    // Credits count as money available up front. Due dates of 100 and 50 with a credit of -30 and
    // an amount of 90 give resto = 120: the 100 closes, the 50 takes 20 in part, and the credit is
    // then used up whole, so the links add up to 90.
    double crediti = 0;
    for (const ScadenzaElencata& s : elenco)
        if (s.parteApertaVal < 0) crediti += s.parteApertaVal;
    double resto = pulito(importo - crediti);
    QList<PassoSaldo> passi;
    auto chiudi = [&](int id) { passi.append({PassoSaldo::Collegamento, id, true, 0}); };
    auto inParte = [&](int id, double a) {
        passi.append({PassoSaldo::Collegamento, id, false, a});
    };
    for (const ScadenzaElencata& s : elenco) {
        if (resto <= 0 && !abbuono) break;
        // Asked before the credit test, so credits reached by this loop can get an automatic step
        // too, and that step precedes the link of the same due date. Due dates after the break are
        // not asked.
        if (automatico(s.idPag)) passi.append({PassoSaldo::Automatico, s.idPag, false, 0});
        if (s.importo - s.pagato < 0) continue;  // credits come in the second pass
        const double aperto = s.importoVal - s.pagatoVal;
        // A remainder of 99.995 closes an open part of 100; resto then becomes -0.005, which stops
        // the loop unless there is an allowance.
        if (std::abs(resto) - std::abs(aperto) > -0.01) {
            chiudi(s.idPag);
            resto = pulito(resto - aperto);
        } else if (!abbuono) {
            inParte(s.idPag, resto);
            resto = 0;
        } else {
            chiudi(s.idPag);
            resto = 0;
        }
    }
    // The part of the credits that must be consumed, as a negative figure. With 100 and 50 due, a
    // credit of -30 and an amount of 140, resto ends at 20 and necessario is -10, so the credit is
    // linked for -10 and keeps -20 open. Zero or more means no credit has to be touched.
    double necessario = pulito(resto + crediti);
    if (necessario >= 0) return passi;
    for (const ScadenzaElencata& s : elenco) {
        if (necessario == 0) break;
        if (s.importo - s.pagato >= 0) continue;
        const double aperto = s.importoVal - s.pagatoVal;
        if (abbuono) {
            // necessario is left as it is here, so the loop does not stop at zero and reaches the
            // remaining credits.
            chiudi(s.idPag);
        } else if (aperto < necessario) {
            inParte(s.idPag, necessario);
            necessario = 0;
        } else {
            chiudi(s.idPag);
            necessario = pulito(necessario - aperto);
        }
    }
    return passi;
}

double Eccedenza(const QList<ScadenzaElencata>& elenco, double importo) {
    double positivi = 0;
    for (const ScadenzaElencata& s : elenco)
        if (s.importo - s.pagato >= 0) positivi += s.importoVal - s.pagatoVal;
    // Credits are left out: 170 received against positive due dates of 150 gives 17000 - 15000 =
    // 2000 cents, returned as -20.
    const qint64 oltre = centesimi(importo) - centesimi(pulito(positivi));
    return oltre > 0 ? -static_cast<double>(oltre) / 100 : 0;
}

double Differenza(double totaleAperto, const QString& testoImporto) {
    const double importo = vb::parseNumber(testoImporto).value_or(0);
    return static_cast<double>(centesimi(totaleAperto) - centesimi(importo)) / 100;
}

QString TestoDifferenza(double totaleAperto, const QString& testoImporto) {
    return vb::Format(vb::Variant(Differenza(totaleAperto, testoImporto)),
                      QStringLiteral("###,###,##0.00"));
}

std::optional<QChar> TastoImporto(const QString& testo, QChar tasto) {
    if (tasto.isDigit() || tasto == u'-') return tasto;
    if (tasto == u'.' || tasto == u',') {
        // After "12" a point goes in as a comma; after "12,5" it is dropped. Characters other than
        // digits, minus and the two separators end in nullopt below, control characters included.
        if (testo.contains(u',')) return std::nullopt;
        return QChar(u',');
    }
    return std::nullopt;
}

EsitoSaldo Salda(db::Database& db, const QList<int>& idPag, const QString& valuta, double fattore,
                 const DatiSaldo& dati, ui::Prompter& prompter) {
    EsitoSaldo e;
    e.banca = dati.banca.trimmed();
    e.numero = dati.numero.trimmed();
    const std::optional<double> importo = vb::parseNumber(dati.importo);
    if (!importo)
        return rifiuta(e, prompter, QStringLiteral("Importo non numerico."), CampoSaldo::Importo);
    const std::optional<double> giorno = vb::parseDate(dati.data);
    if (!giorno) return rifiuta(e, prompter, QStringLiteral("Data non valida."), CampoSaldo::Data);
    // Bank and cheque number go together, both filled or both empty. They are tested after
    // trimming, so blanks count as empty.
    if (e.numero.isEmpty() && !e.banca.isEmpty())
        return rifiuta(e, prompter, QStringLiteral("Manca il numero dell'assegno."),
                       CampoSaldo::Numero);
    if (e.banca.isEmpty() && !e.numero.isEmpty())
        return rifiuta(e, prompter, QStringLiteral("Manca il nome della banca."),
                       CampoSaldo::Banca);
    if (!dati.tipo)
        return rifiuta(e, prompter,
                       QStringLiteral("Nessun tipo di risoluzione definito.\rInserirne almeno uno "
                                      "da File > Tabelle > \"Tipi di risoluzione\"."),
                       CampoSaldo::Nessuno);
    if (prompter.msgBox(QStringLiteral("Confermi il saldo con le specifiche indicate ?"),
                        ui::vbYesNo) != ui::vbYes)
        return e;

    const QList<ScadenzaElencata> elenco = LeggiScadenzeElencate(db, idPag);
    if (elenco.isEmpty())
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("Nessun record corrente."));
    const double d = Differenza(TotaleAperto(elenco), dati.importo);
    // Only the excess no credit keeps open: a credit partly used already carries the rest.
    const double eccedenza = dati.abbuono ? 0 : Eccedenza(elenco, *importo);
    const bool anticipo =
        eccedenza < 0 &&
        prompter.msgBox(QStringLiteral("Generare una scadenza negativa di [") +
                            vb::numberText(eccedenza) +
                            QStringLiteral("] per tener traccia dell'importo eccedente ?"),
                        ui::vbYesNo | ui::vbInformation) == ui::vbYes;
    const QDate data = vb::dateOf(*giorno);

    // Opened only after the last question, so no transaction waits on the user. Commit is reached
    // only when every step below has gone through.
    db::Transaction tx(db);
    const Testata t = leggiTestata(db, elenco.first().idPag);
    if (anticipo) scriviAnticipo(db, t, eccedenza, valuta, fattore);
    Incasso i;
    i.ditta = t.ditta.toString();
    i.codcli = t.codcli.toString();
    i.codice = dati.tipo->cod;
    i.descrTipo = dati.tipo->descr;
    i.banca = e.banca;
    i.numero = e.numero;
    i.valuta = valuta;
    i.fattConv = fattore;
    i.importoVal = *importo;
    // The allowance keeps its sign: 120 open and 90 received records 30, while 130 received
    // records -10.
    if (dati.abbuono && d != 0) i.abbuonoVal = d;
    i.contanti = dati.contanti ? QStringLiteral("S") : QStringLiteral("N");
    i.annot = dati.note + u' ';
    i.data = data;
    i.multipla = idPag.size() < 2 ? QStringLiteral("N") : QStringLiteral("S");
    const int idRis = RegistraIncasso(db, i);

    QHash<int, double> pagato;
    for (const ScadenzaElencata& s : elenco) pagato.insert(s.idPag, s.pagato);
    // The whole plan is made before its first step is written, so RichiedeIncassoAutomatico is
    // asked while no link to this collection has been added yet. It gets the paid amount in base
    // currency, as read before the transaction.
    const QList<PassoSaldo> passi =
        DistribuisciIncasso(elenco, *importo, dati.abbuono, [&](int id) {
            return RichiedeIncassoAutomatico(db, id, pagato.value(id));
        });
    for (const PassoSaldo& p : passi) {
        if (p.tipo == PassoSaldo::Automatico)
            IncassoAutomatico(db, p.idPag, dati.tipo->cod, dati.tipo->descr, data);
        else
            AggiungiCollegamento(db, p.idPag, idRis, p.chiude, p.importo, data);
    }
    tx.commit();
    e.fatto = true;
    return e;
}

}  // namespace ordivo::accounts
