// A dozen clients over a real archive, with the shipped saved searches in the program folder.
#pragma once

#include "masterdata/clientsearch/FRicercaCliLogicElenco.h"

#include "support/ArchiveFixture.h"

#include <QStringList>

namespace ordivo::masterdata::test {

class RicercaTest : public ordivo::test::ArchiveTest {
protected:
    void SetUp() override;
    // The codes of a recordset's rows, in their order.
    static QStringList codici(db::Recordset& rs);
    const RicercaSalvata& ricerca(int id) const;

    QList<GruppoRicerche> m_gruppi;
};

}  // namespace ordivo::masterdata::test
