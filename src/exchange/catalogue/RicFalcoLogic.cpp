// The files are never moved or renamed: an order read before is known again by its catalogue
// identifier and client, and skipped.
#include "exchange/catalogue/RicFalcoLogic.h"

#include "exchange/catalogue/OrdiniCatalogo.h"
#include "exchange/catalogue/RicFalcoLogicClienti.h"

#include "documents/engine/RicalcolaDocumento.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/settings/InstallationSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace ordivo::exchange::catalogue {

namespace {

using db::RecordsetType;

const QString kSezione = QStringLiteral("Falcosoft");
constexpr int kLunghezzaPath = 254;

// Header fields of the duplicate test.
constexpr int kOrdinante = 1, kIdOrdine = 2, kTipoOrdinante = 19;

// One file's reading: the records last seen and the order they make.
class FileOrdini {
public:
    // The options are fixed for the file, while m_ordine also carries the header discount from
    // CreaTestataOrdine to each CreaRigaOrdine call that follows, so one object has to serve the
    // header and its rows.
    FileOrdini(db::Database& db, const OpzioniImportazione& o) : m_db(db)
    {
        m_ordine.metodoProvv = o.metodoProvv;
        m_ordine.ivaBase = o.ivaBase;
    }
    // The keys of the orders the file's headers made, in the file's order.
    QList<qint32> importa(const QList<RigaFile>& righe);
    // While a header is being stored this is the header's line, not the row's, so a caller that
    // catches an error can report it as it stands.
    int riga() const { return m_riga; }

private:
    void testata(const QString& record);
    bool cliente(const QString& record);
    void rigaOrdine(const QString& record);

    db::Database& m_db;
    OrdineCatalogo m_ordine;
    // The header, client and destination records wait here as raw text until the first row needs
    // them; m_codCli is the code from the client record, replaced by the real one when
    // CreaTestataOrdine resolves a "0".
    QString m_testata, m_cliente, m_destinazione, m_codCli;
    // After a header this only means that earlier orders with the same identifier exist; the
    // client record then confirms or clears it by comparing the client with m_clientiDuplicati.
    bool m_duplicato = false;
    QStringList m_clientiDuplicati;
    // 0 means that the current header has no stored order yet; the first row changes that.
    qint32 m_chiave = 0;
    QList<qint32> m_chiavi;
    int m_riga = 0;
    int m_rigaTestata = 0;
};

QList<qint32> FileOrdini::importa(const QList<RigaFile>& righe)
{
    for (const RigaFile& r : righe) {
        // Set before the record is read, so that an error thrown by any of the handlers below
        // already has its line.
        m_riga = r.numero;
        const QString tipo = TipoRecord(r.testo);
        if (tipo == QLatin1String(kTestata)) {
            testata(r.testo);
        } else if (tipo == QLatin1String(kCliente)) {
            if (!cliente(r.testo))
                break;
        } else if (tipo == QLatin1String(kDestinazione)) {
            // Only kept: it is used when the first row creates the order, so a destination record
            // read after that row does not change the order already stored.
            m_destinazione = r.testo;
        } else if (tipo == QLatin1String(kRiga)) {
            rigaOrdine(r.testo);
        }
    }
    return m_chiavi;
}

// Every earlier order of the identifier takes part, however many there are.
void FileOrdini::testata(const QString& record)
{
    m_testata = record;
    m_rigaTestata = m_riga;
    m_duplicato = false;
    m_clientiDuplicati.clear();
    m_chiave = 0;
    const QStringList t = SeparaCampi(record, kCampiTestata);
    QString sql = QStringLiteral("SELECT CODCLI FROM VENDITE WHERE ID_ZOTSELL = ?");
    QVariantList parametri{t[kIdOrdine - 1]};
    const QString ordinante = t[kOrdinante - 1];
    if (t[kTipoOrdinante - 1] == QLatin1String("C")) {
        sql += QStringLiteral(" AND CODCLI = ?");
        parametri << ordinante;
    } else if (ordinante != QLatin1String("T")) {
        sql += QStringLiteral(" AND CODAGE = ?");
        parametri << ordinante;
    }
    // A row found here is a suspicion, not yet a duplicate. The client codes are collected because
    // the header comes before the client record, and the same identifier may belong to another
    // client's order.
    db::Recordset rs = m_db.openRecordset(sql, RecordsetType::ForwardOnly, parametri);
    for (; !rs.eof(); rs.moveNext()) {
        m_duplicato = true;
        m_clientiDuplicati << rs.value(0).toString();
    }
}

// False when the order proves a duplicate: the rest of the file is not read.
bool FileOrdini::cliente(const QString& record)
{
    m_cliente = record;
    m_codCli = CampoGrezzo(record);
    if (!m_duplicato)
        return true;
    // A client the catalogue knows only by its data is the one its VAT number finds, as the
    // order made from it went to that client.
    QString codice = m_codCli;
    if (codice == QLatin1String("0"))
        codice = ClientePerPartitaIva(m_db, record).value_or(QString());
    // An empty code means that no client has that VAT number, so no earlier order can be his and
    // the import goes on. Otherwise, with earlier orders for "A01" and "B07", a record for "b07"
    // is a duplicate and one for "C02" is not.
    m_duplicato = !codice.isEmpty() && m_clientiDuplicati.contains(codice, Qt::CaseInsensitive);
    return !m_duplicato;
}

// The order is created at its first row, not at its header: a header without rows therefore stores
// nothing and takes no number from the firm's counter.
void FileOrdini::rigaOrdine(const QString& record)
{
    if (m_duplicato)
        return;
    if (m_chiave == 0) {
        if (m_testata.isEmpty())
            throw ErroreCampo(0, QStringLiteral("manca la testata (\"01\") prima delle righe."));
        if (m_cliente.isEmpty())
            throw ErroreCampo(0, QStringLiteral("manca il cliente (\"02\") prima delle righe."));
        // A fault of the header is told at the header's line.
        const int rigaOrdine = m_riga;
        m_riga = m_rigaTestata;
        m_chiave = CreaTestataOrdine(m_db, m_testata, m_codCli, m_cliente, m_destinazione,
                                     m_ordine);
        m_riga = rigaOrdine;
        if (m_chiave == 0)
            return;
        // Listed once per header, since later rows find m_chiave set and skip this block; the
        // caller recalculates exactly these orders.
        m_chiavi << m_chiave;
    }
    CreaRigaOrdine(m_db, record, m_chiave, m_ordine);
}

// The order recalculated, then listed with its final amount.
void riepiloga(db::Database& db, db::Recordset& riepilogo, qint32 chiave)
{
    db::Recordset h = db.openRecordset(QStringLiteral("SELECT * FROM VENDITE WHERE ID_KEY = ?"),
                                       RecordsetType::Dynaset, {chiave});
    double sconti = 0, spese = 0, pezzi = 0;
    documents::RicalcolaDocumento(db, QStringLiteral("O"), &h, nullptr, sconti, spese, pezzi);
    // Read again after the recalculation, because IMPORTO was provisional until then. The three
    // totals handed back by the recalculation are not used here.
    const db::Recordset o = db.openRecordset(
        QStringLiteral("SELECT DATA, CODCLI, DITTA, CODAGE, IMPORTO FROM VENDITE "
                       "WHERE ID_KEY = ?"),
        RecordsetType::Snapshot, {chiave});
    riepilogo.addNew();
    const std::pair<const char*, const char*> campi[] = {
        {"DATA", "DATA"}, {"CODCLI", "CODCLI"}, {"CODDIT", "DITTA"}, {"CODAGE", "CODAGE"},
        {"IMPORTO", "IMPORTO"}};
    for (const auto& [verso, da] : campi)
        riepilogo.setValue(QLatin1String(verso), o.value(QLatin1String(da)));
    riepilogo.update();
}

std::optional<QByteArray> leggiFile(const QString& percorso, QString& motivo)
{
    QFile f(percorso);
    // The size is tested before opening, so an oversized file is never loaded into memory; one of
    // exactly 16 MB still passes. A missing file has size 0 and is reported by the failed open
    // below.
    if (f.size() > kMaxDimensioneFile) {
        motivo = QStringLiteral("il file supera %1 MB.").arg(kMaxDimensioneFile >> 20);
        return std::nullopt;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        motivo = QStringLiteral("il file non si può leggere (%1).").arg(f.errorString());
        return std::nullopt;
    }
    return f.readAll();
}

}  // namespace

ImpostazioniRicFalco LeggiImpostazioni()
{
    ImpostazioniRicFalco i;
    // The cut comes before the trim, so blanks at the start count towards the 254 characters.
    i.cartella = settings::LeggiParametro(kSezione, QStringLiteral("Path"), QString())
                     .left(kLunghezzaPath)
                     .trimmed();
    // Only the first character decides: "15" is read as "1", while "7" or an empty value ends in
    // kEntrambi.
    const QString metodo =
        settings::LeggiParametro(kSezione, QStringLiteral("MetodoProvv"), QStringLiteral("2"))
            .left(1);
    i.metodoProvv = metodo == QLatin1String("0")   ? kRelazioneClienteDitta
                    : metodo == QLatin1String("1") ? kProdotti
                                                   : kEntrambi;
    return i;
}

void ScriviImpostazioni(const ImpostazioniRicFalco& i)
{
    settings::ScriviParametro(kSezione, QStringLiteral("Path"), i.cartella);
    settings::ScriviParametro(kSezione, QStringLiteral("MetodoProvv"),
                              QString::number(i.metodoProvv));
}

CartellaOrdini EsaminaCartella(const QString& cartella)
{
    CartellaOrdini c;
    const QDir dir(cartella);
    // A blank path is ruled out first because QDir takes an empty path as the current directory,
    // whose files would otherwise be listed. A folder that does not exist gives the same message
    // as an empty one.
    const QStringList nomi = cartella.trimmed().isEmpty() || !dir.exists()
                                 ? QStringList()
                                 : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    if (nomi.isEmpty()) {
        c.messaggio = QStringLiteral("La cartella indicata non contiene files");
        return c;
    }
    for (const QString& nome : nomi)
        if (NomeFileOrdine(nome))
            c.file << dir.filePath(nome);
    if (c.file.isEmpty())
        c.messaggio = QStringLiteral("La cartella non contiene Ordini Falco");
    return c;
}

EsitoImportazione ImportaOrdiniCatalogo(db::Database& db, const QStringList& file,
                                        const OpzioniImportazione& opzioni)
{
    EsitoImportazione esito;
    // Two levels of transaction: the outer one covers the emptied RIEPORD and the whole run, the
    // inner one a single file, so undoing one file keeps those imported before it. Nothing is
    // final until run.commit().
    db::Transaction run(db);
    db.execute(QStringLiteral("DELETE FROM RIEPORD"), db::ExecuteMode::FailOnError);
    db::Recordset riepilogo = db.openRecordset(QStringLiteral("RIEPORD"), RecordsetType::Table);
    for (const QString& percorso : file) {
        const QString nome = QFileInfo(percorso).fileName();
        // Declared outside the try so that the handlers can still ask it for the line reached.
        FileOrdini ordini(db, opzioni);
        db::Transaction unFile(db);
        try {
            QString motivo;
            // A file that cannot be read is listed with line and field 0; nothing has been written
            // for it, so its transaction commits empty.
            const std::optional<QByteArray> contenuto = leggiFile(percorso, motivo);
            if (!contenuto) {
                esito.scartati.append({nome, 0, 0, motivo});
            } else {
                // Every order of the file gets its totals, not only the last one.
                for (const qint32 chiave : ordini.importa(RigheFile(*contenuto))) {
                    riepiloga(db, riepilogo, chiave);
                    ++esito.righeRiepilogo;
                }
            }
            unFile.commit();
        } catch (const ErroreCampo& e) {
            unFile.rollback();
            esito.scartati.append(
                {nome, ordini.riga(), e.campo(), QString::fromStdString(e.what())});
        } catch (const ordivo::Error& e) {
            unFile.rollback();
            esito.scartati.append({nome, ordini.riga(), 0, QString::fromStdString(e.what())});
        }
        // Called for imported and refused files alike, once the file's own transaction has ended
        // but with the run's still open.
        if (opzioni.attesa)
            opzioni.attesa();
    }
    riepilogo.close();
    run.commit();
    return esito;
}

QString MessaggioScartati(const QList<FileScartato>& scartati)
{
    if (scartati.isEmpty())
        return {};
    QString testo = QStringLiteral("Alcuni ordini non sono stati importati:\r");
    for (const FileScartato& s : scartati) {
        testo += QLatin1Char('\r') + s.file;
        if (s.riga > 0)
            testo += QStringLiteral(", riga %1").arg(s.riga);
        if (s.campo > 0)
            testo += QStringLiteral(", campo %1").arg(s.campo);
        testo += QStringLiteral(": ") + s.motivo;
    }
    return testo;
}

}  // namespace ordivo::exchange::catalogue
