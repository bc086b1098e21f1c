// The fixed checks stand as data: what each finds is its SQL, run as the archive's engine
// reads it.
#include "tools/mendalo/FrmRepairLogicTask.h"

#include "platform/db/Database.h"

namespace ordivo::mendalo {

namespace {

struct Fisso {
    const char* descr;
    const char* tipo;
    std::vector<const char*> p;
};

const char* const kJoinOrdini =
    "VENDITE.CODCLI=DETT_ORD.CODCLI AND VENDITE.NUMORD=DETT_ORD.NUMORD AND "
    "VENDITE.DATA=DETT_ORD.DATA AND VENDITE.DITTA=DETT_ORD.DITTA AND "
    "VENDITE.TIPODEP=DETT_ORD.LIB3";
const char* const kJoinFatture =
    "FATTURE.CODCLI=DETT_FAT.CODCLI AND FATTURE.NUMFAT=DETT_FAT.NUMFAT AND "
    "FATTURE.DATA=DETT_FAT.DATA AND FATTURE.CODDITTA=DETT_FAT.DITTA";

QString join(const char* head, const char* on, const char* where)
{
    return QLatin1String(head) + QLatin1String(on) + QLatin1String(where);
}

std::vector<std::pair<Fisso, QString>> fissi()
{
    // P(0) of the join checks is built from the join conditions above.
    const QString f18 = join("VENDITE LEFT JOIN DETT_ORD ON ", kJoinOrdini,
                             " WHERE VENDITE.DITTA<>'VARIE' AND ISNULL(DETT_ORD.NUMORD)");
    const QString f19 = join("FATTURE LEFT JOIN DETT_FAT ON ", kJoinFatture,
                             " WHERE FATTURE.CODDITTA<>'VARIE' AND ISNULL(DETT_FAT.NUMFAT)");
    const QString f20 = join("VENDITE RIGHT JOIN DETT_ORD ON ", kJoinOrdini,
                             " WHERE (ISNULL(VENDITE.NUMORD) AND (ISNULL(VENDITE.DITTA) OR "
                             "(NOT ISNULL(VENDITE.DITTA) AND VENDITE.DITTA<>'VARIE')))");
    const QString f21 = join("FATTURE RIGHT JOIN DETT_FAT ON ", kJoinFatture,
                             " WHERE (ISNULL(FATTURE.NUMFAT) AND (ISNULL(FATTURE.CODDITTA) OR "
                             "(NOT ISNULL(FATTURE.CODDITTA) AND FATTURE.CODDITTA<>'VARIE')))");
    return {
        {{"Controllo Schede Vuote Clienti", "EN",
          {"CLIENTI WHERE ISNULL(CODICE) OR ISNULL(RAGSOC) OR TRIM(RAGSOC)=''"}}, {}},
        {{"Controllo Schede Vuote Fornitori", "EN",
          {"FORNIT WHERE ISNULL(COD) OR ISNULL(RAGSOC) OR TRIM(RAGSOC)=''"}}, {}},
        {{"Controllo Schede Vuote Agenti", "EN",
          {"AGENTI WHERE ISNULL(CODAGE) OR ISNULL(RAGSOC) OR TRIM(RAGSOC)=''"}}, {}},
        {{"Controllo Schede Vuote Agenzie", "EN",
          {"AGENZIA WHERE ISNULL(COD) OR ISNULL(RAG) OR TRIM(RAG)=''"}}, {}},
        {{"Controllo Schede Vuote Prodotti", "EN",
          {"PRODOTTI WHERE ISNULL(CODICE) OR ISNULL(DESCR) OR TRIM(DESCR)=''"}}, {}},
        {{"Controllo Schede Vuote Linee", "EN",
          {"LINEE WHERE ISNULL(LINEA) OR ISNULL(DESCR) OR TRIM(DESCR)=''"}}, {}},
        {{"Controllo Ordini senza Clienti", "ENC",
          {"VENDITE", "CLIENTI", "CODCLI", "CODICE", "RAGSOC"}}, {}},
        {{"Controllo Ordini senza Agenti", "ENC",
          {"VENDITE", "AGENTI", "CODAGE", "CODAGE", "RAGSOC"}}, {}},
        {{"Controllo Ordini senza Fornitori", "ENC",
          {"VENDITE", "FORNIT", "DITTA", "COD", "RAGSOC", "VARIE"}}, {}},
        {{"Controllo Ordini senza Agenzia", "ENC",
          {"VENDITE", "AGENZIA", "CODAGENZIA", "COD", "RAG"}}, {}},
        {{"Controllo Fatture senza Clienti", "ENC",
          {"FATTURE", "CLIENTI", "CODCLI", "CODICE", "RAGSOC"}}, {}},
        {{"Controllo Fatture senza Agenti", "ENC",
          {"FATTURE", "AGENTI", "CODAGE", "CODAGE", "RAGSOC"}}, {}},
        {{"Controllo Fatture senza Fornitori", "ENC",
          {"FATTURE", "FORNIT", "CODDITTA", "COD", "RAGSOC", "VARIE"}}, {}},
        {{"Controllo Fatture senza Agenzia", "ENC",
          {"FATTURE", "AGENZIA", "CODAGENZIA", "COD", "RAG"}}, {}},
        {{"Controllo Prodotti senza Fornitore", "ENC",
          {"PRODOTTI", "FORNIT", "FORNITORE", "COD", "RAGSOC"}}, {}},
        {{"Controllo Ordini/Offerte senza Numero", "EN",
          {"VENDITE WHERE ISNULL(NUMORD) OR TRIM(NUMORD)=''"}}, {}},
        // The invoices' check gets a text of its own: one text for two checks misleads.
        {{"Controllo Fatture senza Numero", "EN",
          {"FATTURE WHERE ISNULL(NUMFAT) OR TRIM(NUMFAT)=''"}}, {}},
        {{"Controllo Ordini/Offerte senza Dettaglio", "ENP",
          {"", "VENDITE", "5", ".CODCLI", ".NUMORD", ".DATA", ".DITTA", "TIPODEP"}}, f18},
        {{"Controllo Fatture senza Dettaglio", "ENP",
          {"", "FATTURE", "4", ".CODCLI", ".NUMFAT", ".DATA", "CODDITTA"}}, f19},
        {{"Controllo dettagli Ordini/Offerte isolati", "ENP",
          {"", "DETT_ORD", "6", ".CODCLI", ".NUMORD", ".DATA", ".LIB3", ".DITTA", "RIGA"}}, f20},
        {{"Controllo dettagli Fatture isolati", "ENP",
          {"", "DETT_FAT", "5", ".CODCLI", ".NUMFAT", ".DATA", "DITTA", "RIGA"}}, f21},
        {{"Controllo Relazioni Clienti-Ditte scollegate dai Clienti", "ENC",
          {"CLIDITT", "CLIENTI", "CODCLI", "CODICE", "RAGSOC"}}, {}},
        {{"Controllo Relazioni Clienti-Ditte scollegate dai Fornitori", "ENC",
          {"CLIDITT", "FORNIT", "CODDIT", "COD", "RAGSOC"}}, {}},
        {{"Controllo Relazioni Clienti-Ditte senza modalità di pagamento", "ENC",
          {"CLIDITT", "MODPAGAM", "PAGAM", "COD", "DES"}}, {}},
        {{"Controllo Schede Vuote Agenda", "EN",
          {"AGENDA WHERE ISNULL(GIORNO) OR ISNULL(TESTO) OR TRIM(TESTO)=''"}}, {}},
        {{"Controllo Pagamenti scollegati da Clienti", "ENC",
          {"PAGAM", "CLIENTI", "CODCLI", "CODICE", "RAGSOC"}}, {}},
        {{"Controllo Pagamenti scollegati da Agenti", "ENC",
          {"PAGAM", "AGENTI", "AGENTE", "CODAGE", "RAGSOC"}}, {}},
        {{"Controllo Pagamenti scollegati da Fornitori", "ENC",
          {"PAGAM", "FORNIT", "DITTA", "COD", "RAGSOC", "AGENZIA"}}, {}},
        {{"Controllo Distinte scollegate da Pagamenti", "ENP",
          {"RISOLTI LEFT JOIN PAGAM_RISOLTI ON RISOLTI.IDRIS=PAGAM_RISOLTI.IDRIS "
           "WHERE ISNULL(PAGAM_RISOLTI.IDRIS)", "RISOLTI", "1", ".IDRIS"}}, {}},
    };
}

}  // namespace

QString didascaliaStato(const QString& stato)
{
    if (stato == QLatin1String("START")) return QStringLiteral("Da Eseguire");
    if (stato == QLatin1String("CTRL")) return QStringLiteral("Controllo in corso");
    if (stato == QLatin1String("VER_OK")) return QStringLiteral("Verificato (OK)");
    if (stato == QLatin1String("VER_PRB")) return QStringLiteral("Rilevati Problemi");
    return {};
}

QString iconaStato(const QString& stato)
{
    if (stato == QLatin1String("START")) return QStringLiteral("DA_ESEGUIRE");
    if (stato == QLatin1String("CTRL")) return QStringLiteral("IN_CORSO");
    if (stato == QLatin1String("VER_OK")) return QStringLiteral("VERIFICATO_OK");
    if (stato == QLatin1String("VER_PRB")) return QStringLiteral("PROBLEMI");
    return {};
}

void ElencoTask::CaricaTask(db::Database& master)
{
    NumTask = 0;
    righe.clear();
    // Sized from the master: its tables (the layer's own catalogue left out) and the fixed ones.
    for (const QString& tabella : master.tableNames())
        AggiungiTask(QStringLiteral("Controllo Struttura Tabella <<") + tabella.toUpper()
                         + QStringLiteral(">>"),
                     QStringLiteral("ST"), {tabella});
    for (const auto& [f, p0] : fissi()) {
        QStringList p;
        for (const char* v : f.p)
            p << QString::fromUtf8(v);
        if (!p0.isEmpty())
            p[0] = p0;
        AggiungiTask(QString::fromUtf8(f.descr), QString::fromLatin1(f.tipo), p);
    }
}

void ElencoTask::AggiungiTask(const QString& DESCR, const QString& Tipo, const QStringList& P)
{
    ++NumTask;
    if (int(m_task.size()) <= NumTask)
        m_task.resize(NumTask + 1);
    righe.push_back({chiave(NumTask), DESCR, true});
    DatiTask& t = m_task.at(NumTask);
    t.Tipo = Tipo;
    t.P = P;
}

int ElencoTask::Id(const QString& Vk)
{
    return Vk.left(4).toInt();
}

QString ElencoTask::chiave(int numero)
{
    return QStringLiteral("%1K").arg(numero, 4, 10, QChar(u'0'));
}

void ElencoTask::ImpostaStato(int riga, const QString& Valore)
{
    if (didascaliaStato(Valore).isEmpty())
        return;
    DatiTask& t = taskDellaRiga(riga);
    t.Stato = Valore;
    if (Valore == QLatin1String("VER_OK"))
        t.Dettaglio = QStringLiteral("Controllo superato con successo");
}

bool ElencoTask::qualcunaSpuntata() const
{
    for (const RigaTask& r : righe)
        if (r.spuntata)
            return true;
    return false;
}

void ElencoTask::selezionaTutti()
{
    for (RigaTask& r : righe)
        r.spuntata = true;
}

void ElencoTask::selezionaSoloQuesto(int riga)
{
    if (riga < 0)
        return;
    for (int i = 0; i < int(righe.size()); ++i)
        righe[i].spuntata = i == riga;
}

void ElencoTask::invertiFinoInFondo(int riga)
{
    if (riga < 0)
        return;
    for (int i = riga; i < int(righe.size()); ++i)
        righe[i].spuntata = !righe[i].spuntata;
}

}  // namespace ordivo::mendalo
