// A dozen clients over a real archive, with the shipped saved searches.
#include "RicercaFixture.h"

#include "schema/ArchivePaths.h"
#include "schema/SampleArchive.h"

#include "platform/db/Transaction.h"

#include <QDir>

namespace ordivo::masterdata::test {

namespace {

struct Cliente {
    const char* codice;
    const char* ragsoc;
    const char* loc;
    const char* prov;
    const char* zona;
    // Zero for an active client and -1 for an inactive one, the way a true Yes/No value is stored
    // as a number in Access.
    int inattivo;
};

// Milano MI: C01 C02 C07 (C10 inactive); zone Nord: C01 C03 C05 C06 C08 (C10).
const Cliente kClienti[] = {
    {"C01", "Alfa", "Milano", "MI", "Nord", 0},       {"C02", "O'Brien", "Milano", "MI", "Sud", 0},
    {"C03", "Gamma", "Monza", "MB", "Nord", 0},       {"C04", "Delta", "Roma", "RM", "Sud", 0},
    {"C05", "Epsilon", "Roma", "RM", "Nord", 0},      {"C06", "Zeta", "Torino", "TO", "Nord", 0},
    {"C07", "Eta", "Milano", "MI", "Est", 0},         {"C08", "Theta", "Bergamo", "BG", "Nord", 0},
    {"C09", "Iota", "Napoli", "NA", "Sud", 0},        {"C10", "Kappa", "Milano", "MI", "Nord", -1},
    {"C11", "Lambda", "Brescia", "BS", "Est", 0},     {"C12", "Mu", "Pavia", "PV", "Sud", 0},
};

}  // namespace

// Builds the archive, then the database of saved searches in the program folder, and only then
// loads the searches into m_gruppi. ApriArchivioRicerche takes no path, so the file has to be in
// place before it is called.
void RicercaTest::SetUp()
{
    ArchiveTest::SetUp();
    schema::createQueryDatabase(
        QDir(programFolder()).filePath(QString::fromLatin1(schema::kQueryName)),
        QStringLiteral(ORDIVO_SOURCE_DIR "/resources/queries/Query.sql"));
    db::Transaction tx(m_db);
    // Values are bound as parameters, so O'Brien needs no doubled apostrophe here.
    for (const Cliente& c : kClienti)
        m_db.execute(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, LOC, PROV, ZONA, INATTIVO) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     db::ExecuteMode::FailOnError,
                     {QString::fromUtf8(c.codice), QString::fromUtf8(c.ragsoc),
                      QString::fromUtf8(c.loc), QString::fromUtf8(c.prov),
                      QString::fromUtf8(c.zona), c.inattivo});
    for (const char* z : {"Nord", "Sud", "Est"})
        m_db.execute(QStringLiteral("INSERT INTO ZONE (DESCR) VALUES (?)"),
                     db::ExecuteMode::FailOnError, {QString::fromUtf8(z)});
    tx.commit();
    db::Database query = ApriArchivioRicerche();
    m_gruppi = CaricaRicerche(query);
}

QStringList RicercaTest::codici(db::Recordset& rs)
{
    QStringList out;
    // Both flags set means there are no rows; returning here avoids moveFirst on an empty
    // recordset.
    if (rs.bof() && rs.eof()) return out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) out << rs.value(QStringLiteral("CODICE")).toString();
    // Sorted by code, so tests compare which clients were found and not the order in which the
    // query gave them. Rows C05, C02 come back as C02, C05.
    out.sort();
    return out;
}

// The reference points into m_gruppi and holds only while that list is left unchanged. An unknown
// id throws, so a mistyped number stops the test with a message naming it.
const RicercaSalvata& RicercaTest::ricerca(int id) const
{
    for (const GruppoRicerche& g : m_gruppi)
        for (const RicercaSalvata& r : g.ricerche)
            if (r.id == id) return r;
    throw std::logic_error("no saved search " + std::to_string(id));
}

}  // namespace ordivo::masterdata::test
