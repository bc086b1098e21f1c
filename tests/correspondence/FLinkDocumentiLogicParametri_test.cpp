// The document parameters: defined, renamed and deleted as field properties of the archive.
#include "LinkDocFixture.h"

#include "correspondence/FLinkDocumentiLogicParametri.h"

#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace ordivo::correspondence {
namespace {

class ParametriTest : public test::LinkDocTest {
protected:
    // Runs one edit of a slot through ModificaParametro with scripted answers: risposta is what
    // the input box gives back (nullopt for a cancel), conferma answers the message box announced
    // by frammento. A null frammento scripts no message box, for the cases that must end without a
    // confirmation.
    std::optional<QString> modifica(int slot, const std::optional<QString>& risposta, int conferma,
                                    const char* frammento) {
        test::ScriptedPrompter boxes;
        boxes.expectInputBox(risposta, "Nome Parametro");
        if (frammento) boxes.expectMsgBox(conferma, frammento);
        // Slots count from 1 and the list from 0, so slot 2 reads nomi[1]. The names are read
        // again on each call, so a rename starts from what the previous call stored.
        const auto nomi = LeggiParametri(m_db);
        const auto esito = ModificaParametro(m_db, boxes, slot, nomi[slot - 1]);
        EXPECT_EQ(boxes.pending(), 0);
        return esito;
    }
    // Slot 1 reads column KEY1. toString gives an empty text for a null too, so "" here does not
    // tell an emptied value from a null one.
    QString valore(qint32 id, int slot) {
        db::Recordset rs = m_db.openRecordset("SELECT * FROM LINK_DOCUMENTI WHERE ID_LINK=?",
                                              db::RecordsetType::Snapshot, {id});
        return rs.value(QString("KEY%1").arg(slot)).toString();
    }
};

TEST_F(ParametriTest, CreateRenameAndDelete) {
    const qint32 id = aggiungi({"d", "C1", "", "", "", QDate(2026, 1, 1), "rosso"});
    // The blanks around the typed name are dropped before it is shown and stored.
    EXPECT_EQ(modifica(1, "  Colore  ", ui::vbYes, "Verrà creato il nuovo parametro [Colore]"),
              "Colore");
    EXPECT_EQ(LeggiParametri(m_db)[0], "Colore");
    EXPECT_FALSE(LeggiParametri(m_db)[1].has_value());
    EXPECT_EQ(modifica(1, "Tinta", ui::vbYes, "La modifica del parametro [Colore] in [Tinta]"),
              "Tinta");
    EXPECT_EQ(valore(id, 1), "rosso");  // renaming keeps the values
    EXPECT_EQ(modifica(1, "-", ui::vbYes, "Il parametro [Tinta] non sarà più utilizzato"),
              std::nullopt);
    EXPECT_FALSE(LeggiParametri(m_db)[0].has_value());
    EXPECT_EQ(valore(id, 1), "");  // deleting clears the slot everywhere
}

TEST_F(ParametriTest, SameNameBlanksCancelOrNoChangeNothing) {
    modifica(2, "Zona", ui::vbYes, "Verrà creato");
    EXPECT_EQ(modifica(2, "Zona", 0, nullptr), "Zona");
    // A blank answer keeps the current name; it takes a "-" to give up a parameter.
    EXPECT_EQ(modifica(2, "   ", 0, nullptr), "Zona");
    EXPECT_EQ(modifica(2, std::nullopt, 0, nullptr), "Zona");
    EXPECT_EQ(modifica(2, "Area", ui::vbNo, "La modifica del parametro"), "Zona");
    EXPECT_EQ(LeggiParametri(m_db)[1], "Zona");
}

}  // namespace
}  // namespace ordivo::correspondence
