// Each step is one INSERT … SELECT through the database layer reaching the file with IN, so
// rows stream from the archive into the file, on a server archive as on a file; rows that met
// the archive's rules are not checked again against the file's looser ones.
#include "exchange/duedates/ArchivioScadenzeIncassi.h"

#include "schema/SvuotaLogic.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Transaction.h"

namespace ordivo::exchange {

namespace {

const char* const kTabelleCopiate[] = {"RISOLTI", "PAGAM_RISOLTI", "PAGAM"};

db::TableDef tabellaAppoggio() {
    db::TableDef t;
    t.name = QStringLiteral("APPOGGIO");
    auto campo = [&t](const char* nome, db::FieldType tipo, int size, bool vuoto) {
        db::Field f;
        f.name = QString::fromLatin1(nome);
        f.type = tipo;
        f.size = size;
        f.allowZeroLength = vuoto;
        t.fields.push_back(f);
    };
    campo("IDPAG", db::FieldType::Long, 0, false);
    campo("IDRIS", db::FieldType::Long, 0, false);
    campo("IMPORTO", db::FieldType::Text, 255, false);
    campo("IDDEST", db::FieldType::Long, 0, false);
    campo("TESTO", db::FieldType::Text, 255, true);
    return t;
}

// Leading and trailing blanks only: tabs and line breaks of the notes stay.
QString senzaSpazi(const QString& testo) {
    qsizetype inizio = 0, fine = testo.size();
    while (inizio < fine && testo.at(inizio) == QLatin1Char(' ')) ++inizio;
    while (fine > inizio && testo.at(fine - 1) == QLatin1Char(' ')) --fine;
    return testo.mid(inizio, fine - inizio);
}

struct Lati {
    const char* elencati;  // the table filled from the list
    const char* chiave;    // its key, which the links carry
    const char* altri;     // the table on the links' other side
    const char* altraChiave;
};
constexpr Lati kScadenze{"PAGAM", "IDPAG", "RISOLTI", "IDRIS"};
constexpr Lati kIncassi{"RISOLTI", "IDRIS", "PAGAM", "IDPAG"};

int copia(db::Database& main, const QString& percorso, const ElencoTrasferimento& elenco,
          const std::function<void(int)>& avanza) {
    const Lati& l = elenco.scadenze ? kScadenze : kIncassi;
    const QString elencati = QLatin1String(l.elencati);
    const QString chiave = QLatin1String(l.chiave);
    const QString altri = QLatin1String(l.altri);
    const QString altraChiave = QLatin1String(l.altraChiave);
    const QString in = QStringLiteral(" IN ") + db::jetText(percorso);
    auto passo = [&avanza](int n) {
        if (avanza) avanza(n);
    };
    // The bar counts the listed rows and then one for each of the two statements, however
    // many rows they copy: the window sized it so.
    const int righe = main.copyRowsTo(elencati, percorso, elenco.condizione, {}, true,
                                      elenco.ordinamento);
    passo(righe);
    main.copyRowsTo(QStringLiteral("PAGAM_RISOLTI"), percorso,
                    chiave + " IN (SELECT " + chiave + " FROM " + elencati + in + ")");
    passo(1);
    main.copyRowsTo(altri, percorso,
                    altraChiave + " IN (SELECT " + altraChiave + " FROM PAGAM_RISOLTI" + in +
                        ")");
    passo(1);
    return righe;
}

}  // namespace

void CreaFileTrasferimento(db::Database& main, const QString& percorso, const QString& note) {
    db::Database file = db::Database::create(percorso);
    {
        // The file's whole shape in one commit.
        db::Transaction tx(file);
        for (const char* t : kTabelleCopiate)
            schema::CopiaTabella(main, file, QLatin1String(t), schema::RegoleCopia::Trasferimento);
        file.createTable(tabellaAppoggio());
        const QString testo = senzaSpazi(note);
        file.setProperty({}, {}, {QStringLiteral("Annotazioni"), db::FieldType::Text,
                                  testo.isEmpty() ? QStringLiteral("Nessuna") : testo});
        tx.commit();
    }
    file.close();
}

int CopiaScadenze(db::Database& main, const QString& percorso, const ElencoTrasferimento& elenco,
                  const std::function<void(int)>& avanza) {
    ElencoTrasferimento e = elenco;
    e.scadenze = true;
    return copia(main, percorso, e, avanza);
}

int CopiaPagamenti(db::Database& main, const QString& percorso,
                   const ElencoTrasferimento& elenco, const std::function<void(int)>& avanza) {
    ElencoTrasferimento e = elenco;
    e.scadenze = false;
    return copia(main, percorso, e, avanza);
}

}  // namespace ordivo::exchange
