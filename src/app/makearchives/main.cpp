// Build-time tool: writes the sample archive, the scratch-database template and the saved-search
// store into the program folder, from the schema definition and the data files. Two more uses:
// --seed moves a fresh copy of the sample to today (the first copy of `make run`), and --count
// prints the sample's document statements with every figure as the calculation engine makes it
// (how the figures of resources/sample/esempio.sql are written).
#include "schema/ArchiveBuilder.h"
#include "schema/ArchivePaths.h"
#include "schema/SampleArchive.h"

#include "exchange/device/FileVuotoPPC.h"
#include "exchange/webstats/OWebStatVuoto.h"

#include "documents/bytotals/FDettFatTotLogicConteggio.h"
#include "documents/engine/GeneraScadenzeFattura.h"
#include "documents/engine/RicalcolaDocumento.h"

#include "exchange/ipad/ModelloIPad.h"

#include "platform/db/Database.h"
#include "platform/db/FieldType.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <stdexcept>

namespace {

// Builds into a temporary name and moves it in place, so a failed build leaves no half file.
void buildInPlace(const QString& target, const std::function<void(const QString&)>& build)
{
    const QString partial = target + QStringLiteral(".partial");
    QFile::remove(partial);
    build(partial);
    QFile::remove(target);
    if (!QFile::rename(partial, target))
        throw std::runtime_error("cannot move " + partial.toStdString() + " into place");
}

// The engine asks nothing of a sample whose invoices have no due dates yet; a question means
// the data file is wrong.
class NoQuestions : public ordivo::ui::Prompter {
public:
    int msgBox(const QString& prompt, int, const QString&) override { fail(prompt); }
    std::optional<QString> inputBox(const QString& prompt, const QString&,
                                    const QString&) override
    {
        fail(prompt);
    }
    std::optional<QString> openFile(const ordivo::ui::FileDialogRequest&) override { fail({}); }
    std::optional<QString> saveFile(const ordivo::ui::FileDialogRequest&) override { fail({}); }
    std::optional<QString> chooseFolder(const QString& prompt, const QString&) override
    {
        fail(prompt);
    }
    bool choosePrinter(QPrinter&, const ordivo::ui::PrinterDialogRequest&) override { fail({}); }
    bool chooseFont(QFont&, const QString&) override { fail({}); }
    std::optional<QColor> chooseColor(const QColor&, const QString&) override { fail({}); }

private:
    [[noreturn]] static void fail(const QString& prompt)
    {
        throw std::runtime_error("the engine asked: " + prompt.toStdString());
    }
};

QList<int> keys(ordivo::db::Database& db, const QString& sql)
{
    QList<int> out;
    ordivo::db::Recordset rs = db.openRecordset(sql, ordivo::db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) out << rs.value(0).toInt();
    return out;
}

// Every document counted again, and the due dates of invoices that have none.
void countDocuments(ordivo::db::Database& db)
{
    using namespace ordivo;
    NoQuestions prompter;
    const auto recount = [&](const QString& kind, const QString& table, int id) {
        db::Transaction tx(db);
        db::Recordset header = db.openRecordset(
            QStringLiteral("SELECT * FROM %1 WHERE ID_KEY = ?").arg(table),
            db::RecordsetType::Dynaset, {id});
        double sconti = 0, spese = 0, pezzi = 0;
        documents::RicalcolaDocumento(db, kind, &header, nullptr, sconti, spese, pezzi);
        tx.commit();
    };
    for (int id : keys(db, QStringLiteral("SELECT ID_KEY FROM VENDITE ORDER BY ID_KEY")))
        recount(QStringLiteral("O"), QStringLiteral("VENDITE"), id);
    const QList<int> byTotals = keys(db, QStringLiteral("SELECT ID_KEY FROM FATTURE WHERE MODO = 'T'"));
    for (int id : keys(db, QStringLiteral("SELECT ID_KEY FROM FATTURE ORDER BY ID_KEY"))) {
        // An invoice by totals has no product rows to count: its own recount reads its header.
        if (byTotals.contains(id))
            documents::bytotals::ContaFattura(db, id);
        else
            recount(QStringLiteral("F"), QStringLiteral("FATTURE"), id);
        if (!keys(db, QStringLiteral("SELECT IDPAG FROM PAGAM WHERE ID_FAT = %1").arg(id)).isEmpty())
            continue;
        const QString message = documents::GeneraScadenzeFattura(db, id, prompter);
        if (!message.isEmpty())
            throw std::runtime_error("invoice " + std::to_string(id) + ": " +
                                     message.toStdString());
    }
}

// Numbers in the shortest form that reads back the same; a Single as the float it is stored as.
QString literal(ordivo::db::FieldType type, const QVariant& v)
{
    using ordivo::db::FieldType;
    if (type == FieldType::Single)
        return QString::number(v.toFloat(), 'g', QLocale::FloatingPointShortest);
    if (type == FieldType::Double || type == FieldType::Currency)
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    return ordivo::db::jetLiteral(v);
}

// One INSERT per row of the table, naming the fields that hold a value.
void printRows(ordivo::db::Database& db, const QString& table, const QString& order,
               QTextStream& out)
{
    using namespace ordivo;
    out << "-- " << table << "\n";
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, order),
        db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList names, values;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant v = rs.value(i);
            if (v.isNull() || !v.isValid()) continue;
            names << QLatin1Char('[') + rs.field(i).name + QLatin1Char(']');
            values << literal(rs.field(i).type, v);
        }
        out << "INSERT INTO " << table << " (" << names.join(QStringLiteral(", "))
            << ") VALUES (" << values.join(QStringLiteral(", ")) << ")\n";
    }
}

int printCounted(const QString& dataFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("conteggio.db"));
    ordivo::schema::createSampleArchive(path, dataFile);
    ordivo::db::Database db = ordivo::db::Database::open(path);
    countDocuments(db);
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    printRows(db, QStringLiteral("VENDITE"), QStringLiteral("ID_KEY"), out);
    printRows(db, QStringLiteral("DETT_ORD"), QStringLiteral("ID_KEY, RIGA"), out);
    printRows(db, QStringLiteral("FATTURE"), QStringLiteral("ID_KEY"), out);
    printRows(db, QStringLiteral("DETT_FAT"), QStringLiteral("ID_KEY, RIGA"), out);
    printRows(db, QStringLiteral("PAGAM"), QStringLiteral("ID_FAT, SCADENZA, IDPAG"), out);
    return 0;
}

// The iPad app's empty data file and its field map, both from the one list.
int buildIPad(const QString& source, const QDir& folder)
{
    using namespace ordivo::exchange::ipad;
    const QList<TabellaModello> modello = LeggiFileModelloIPad(source);
    buildInPlace(folder.filePath(QString::fromLatin1(kNomeTemplate)),
                 [&](const QString& path) { CreaArchivioVuotoIPad(modello, path); });
    buildInPlace(folder.filePath(QString::fromLatin1(kNomeStruttura)),
                 [&](const QString& path) { CreaStrutturaIPad(modello, path); });
    return 0;
}

int seed(const QString& archive)
{
    ordivo::db::Database db = ordivo::db::Database::open(archive);
    ordivo::schema::seedSampleDates(db, ordivo::vb::today());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 3 && args.at(1) == QLatin1String("--seed")) return seed(args.at(2));
        if (args.size() == 3 && args.at(1) == QLatin1String("--count"))
            return printCounted(args.at(2));
        if (args.size() == 4 && args.at(1) == QLatin1String("--ipad"))
            return buildIPad(args.at(2), QDir(args.at(3)));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    if (args.size() != 3 && args.size() != 4) {
        std::fprintf(stderr,
                     "usage: %s <sample data file> <program folder> [<searches file>]\n"
                     "       %s --seed <fresh copy of the sample>\n"
                     "       %s --count <sample data file>\n"
                     "       %s --ipad <iPad tables list> <program folder>\n",
                     argv[0], argv[0], argv[0], argv[0]);
        return 2;
    }
    const QString dataFile = args.at(1);
    const QDir folder(args.at(2));
    try {
        buildInPlace(folder.filePath(QString::fromLatin1(ordivo::schema::kSampleName)),
            [&](const QString& path) { ordivo::schema::createSampleArchive(path, dataFile); });
        buildInPlace(folder.filePath(QString::fromLatin1(ordivo::schema::kScratchName)),
            [](const QString& path) { ordivo::schema::createScratchDatabase(path); });
        buildInPlace(folder.filePath(QString::fromLatin1(ordivo::exchange::device::kFileVuotoPPC)),
            [](const QString& path) {
                ordivo::exchange::device::creaFileVuotoPPC(path);
                QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                | QFileDevice::ReadOther);
            });
        buildInPlace(
            folder.filePath(QString::fromLatin1(ordivo::exchange::webstats::kOWebStatVuoto)),
            [](const QString& path) { ordivo::exchange::webstats::creaOWebStatVuoto(path); });
        if (args.size() == 4) {
            const QString searches = args.at(3);
            buildInPlace(folder.filePath(QString::fromLatin1(ordivo::schema::kQueryName)),
                [&](const QString& path) { ordivo::schema::createQueryDatabase(path, searches); });
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
