// Steps the statistics window tests share: pressing a toolbar key, finding a control, and the
// preview a print opens read back as text.
#pragma once

#include "reports/FpreviewReport.h"
#include "support/ModalWindows.h"

#include "platform/db/Database.h"
#include "platform/report/ReportDocument.h"

#include <QAction>
#include <QWidget>

#include <gtest/gtest.h>

namespace ordivo::statistics {

inline void premi(QWidget& w, const char* chiave)
{
    QAction* a = w.findChild<QAction*>(QString::fromLatin1(chiave));
    ASSERT_NE(a, nullptr) << chiave;
    a->trigger();
}

template <typename T>
T* figlio(QWidget& w, const char* nome)
{
    T* c = w.findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
}

// Presses "Stampa" in w; the preview's text comes back with the preview closed, its caption in
// titolo. The wait window of the extraction lets events through first, so the preview is
// looked for until it is up.
inline QString anteprimaStampa(QWidget& w, db::Database& db, QString& titolo)
{
    QString testo;
    titolo.clear();
    test::whenShown("FpreviewReport", [&](QWidget&) {
        auto& p = reports::FpreviewReport::instance();
        const auto pages = p.Rpt()->render(db);
        QStringList all;
        for (int i = 0; i < int(pages.pages.size()); ++i)
            all << pages.pageLines(i);
        testo = all.join('\n');
        titolo = reports::FpreviewReport::state().TitoloReport;
        p.close();
    });
    premi(w, "Stampa");
    return testo;
}

}  // namespace ordivo::statistics
