// The promotion manager without its window: the list query with its filters and sort, the code
// proposed for a new promotion, the check of a promotion's header and its save with the two
// default rules of a new one.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <array>

namespace ordivo::pricing {

// The list's sort: a grid column (0 code, 1 description, 2 Sell In, 3 reference date) and its
// direction; kept by the one window for the whole run.
struct OrdinamentoPromo {
    int colonna = 0;
    QString direzione;  // "ASC" or "DESC"; empty counts "ASC"
};
// A click on a column heading: another column keeps the direction, the same one turns it.
void ClickIntestazione(OrdinamentoPromo& o, int colonna);

struct FiltriPromo {
    QString codCliente;  // the client the window was opened for; empty: every promotion
    bool perCodice = false;
    QString prefisso;    // the code begins with it
    bool perData = false;
    QDate dal, al;       // reference dates, both days included
};

struct QueryPromo {
    QString sql;
    QVariantList parametri;
};
// Every field of PROMO_DEFINIZIONI and TAG_DT_SI ("dal <start> al <end>", Null when either date
// is), one row per client rule naming the filter's client; sorted as o says ("Sell In" sorts by
// the start date).
QueryPromo QueryCaricaPromozioni(const FiltriPromo& f, OrdinamentoPromo& o);

// The code proposed for a new promotion: the highest code (in text order) counted up, the year
// and "-0001" when it cannot be; never a code that exists; empty with no promotion at all.
QString PropostaCodice(db::Database& db, const QDate& oggi);

// One period of the header as the period list holds it.
struct PeriodoPromo {
    bool selezionato = false;
    QDate ini, fine;
    bool valido() const { return ini.isValid() && fine.isValid() && fine >= ini; }
};

// The header of the promotion being edited, as its boxes hold it.
struct TestataPromo {
    QString codice, descr, note, tolleranza, dataRif, dinamica;
    // Sell In, Sell In (Extra), Sell Out, Consegna.
    std::array<PeriodoPromo, 4> periodi;
    int cumula = -1;  // the cumulate combo's item; -1 none chosen
};

// The first of the header checks that fails, as its message ("Inserire il codice" ...); empty
// when the header can be stored.
QString ControllaDatiPromozione(const TestataPromo& t);

// Stores the header (a new promotion, or the one stored as codiceOriginale) and, for a new one,
// its two default rules, all in one transaction. A code taken by another promotion gives
// "Codice già inserito per qualche altra promozione", two line breaks and the engine's text,
// and nothing is stored; any other error is raised.
QString SalvaPromozione(db::Database& db, const TestataPromo& t, bool nuova,
                        const QString& codiceOriginale, const QString& codClienteFiltro);

}  // namespace ordivo::pricing
