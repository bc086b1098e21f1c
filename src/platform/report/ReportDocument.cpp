// Opening a report file and the operations callers use on it before it is shown.
#include "ReportDocument.h"

#include "LayoutReader.h"
#include "ReportError.h"
#include "ReportRenderer.h"

#include "platform/db/Error.h"

namespace ordivo::report {

std::shared_ptr<ReportDocument> ReportDocument::open(const QString& path)
{
    std::shared_ptr<ReportDocument> doc(new ReportDocument);
    doc->m_path = path;
    doc->m_layout = std::make_shared<Layout>(readLayoutFile(path));
    return doc;
}

std::shared_ptr<ReportDocument> ReportDocument::empty()
{
    std::shared_ptr<ReportDocument> doc(new ReportDocument);
    doc->m_layout = std::make_shared<Layout>();
    return doc;
}

std::shared_ptr<ReportDocument> ReportDocument::openSubreport(const QString& name)
{
    const auto it = m_layout->subreports.find(name);
    if (it == m_layout->subreports.end())
        throw Error(err::NoSuchSubreport, ("Sottoreport non trovato: " + name).toStdString());
    std::shared_ptr<ReportDocument> doc(new ReportDocument);
    doc->m_path = m_path;
    doc->m_layout = it->second;
    doc->m_owner = m_layout;
    return doc;
}

void ReportDocument::verifyDatabase(const QString& mainDatabase)
{
    for (LayoutTable& t : m_layout->tables) {
        const QString file = t.location.isEmpty() ? mainDatabase : t.location;
        try {
            db::Database db = db::Database::open(file, {false, true});
            t.fields.clear();
            for (const db::Field& f : db.tableDef(t.source).fields)
                t.fields << f.name;
        } catch (const db::Error& e) {
            throw Error(err::DatabaseError,
                        QString("%1 (%2): %3").arg(t.name, file, e.what()).toStdString());
        }
    }
}

Section& ReportDocument::area(const QString& name)
{
    if (Section* s = m_layout->area(name))
        return *s;
    throw Error(err::NoSuchArea, ("Sezione inesistente: " + name).toStdString());
}

void ReportDocument::addSortField(const QString& source, int direction)
{
    m_layout->sorts.push_back({source, direction});
}

RenderedReport ReportDocument::render(db::Database& db)
{
    m_data = std::make_unique<ReportData>(*m_layout, m_evaluator);
    m_data->load(db);
    m_evaluator.resetVariables();  // loading evaluated the selection and sort keys
    return renderReport(*m_layout, *m_data, db);
}

}  // namespace ordivo::report
