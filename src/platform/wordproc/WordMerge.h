// Mail merge of a Word template: its merge fields filled with one recipient's data, one document
// per recipient, in the template's own format.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace ordivo::wordproc {

class MailMerge {
public:
    // The template at path; a legacy binary file is converted once through the office suite into
    // workFolder. Throws ordivo::Error 432 when the file is not there or not a Word document we
    // can read (a legacy one without the suite), 75 when it cannot be read.
    MailMerge(const QString& path, const QString& workFolder);

    // The merge fields, in the order they stand; empty for a template without fields.
    const QStringList& fields() const { return m_fields; }

    // Writes target: the template with each merge field replaced by value(field name), saved in
    // the template's format. Throws ordivo::Error 75 when it cannot be made.
    void merge(const QString& target, const std::function<QString(const QString&)>& value) const;

private:
    QString m_source;  // Office Open XML: the template or its conversion
    QString m_work;
    bool m_legacy = false;
    QStringList m_fields;
};

}  // namespace ordivo::wordproc
