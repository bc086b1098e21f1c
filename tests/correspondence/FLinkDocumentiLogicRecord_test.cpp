// Deleting linked documents: a file goes with its row only when no other row links it.
#include "LinkDocFixture.h"

#include "correspondence/FLinkDocumentiLogicRecord.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace ordivo::correspondence {
namespace {

class EliminazioneTest : public test::LinkDocTest {
protected:
    // The row is read through its id just before the deletion, so the id must still exist when
    // this is called.
    DocumentoCollegato documento(qint32 id) {
        db::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT * FROM LINK_DOCUMENTI WHERE ID_LINK = %1").arg(id));
        return DocumentoDaRiga(rs);
    }
    // Scripts a Yes to the single question, deletes the document and checks that the question was
    // really asked. It returns what EliminaDocumento reports, so callers can assert it before they
    // look at rows and files.
    bool elimina(qint32 id) {
        test::ScriptedPrompter boxes;
        boxes.expectMsgBox(ui::vbYes, "Eliminare il testo selezionato ?");
        const bool fatto = EliminaDocumento(m_db, boxes, documento(id));
        EXPECT_EQ(boxes.pending(), 0);
        return fatto;
    }
    int righe() {
        return m_db.openRecordset("SELECT COUNT(*) FROM LINK_DOCUMENTI").value(0).toInt();
    }
};

TEST_F(EliminazioneTest, AFileTwoRowsLinkGoesWithTheLastOfThem) {
    scrivi(cartella() + "nota.txt", "testo");
    // Neither row has an agent, so both names lead to the same nota.txt directly in the documents
    // folder. After the first deletion row b still links it and the file must stay; the second
    // deletion leaves no link and removes it.
    const qint32 primo = aggiungi({"a", "C1", "", "", "", {}, "", "nota.txt"});
    const qint32 secondo = aggiungi({"b", "C2", "", "", "", {}, "", "nota.txt"});

    ASSERT_TRUE(elimina(primo));
    EXPECT_EQ(righe(), 1);
    EXPECT_TRUE(QFileInfo::exists(cartella() + "nota.txt"));

    ASSERT_TRUE(elimina(secondo));
    EXPECT_EQ(righe(), 0);
    EXPECT_FALSE(QFileInfo::exists(cartella() + "nota.txt"));
}

TEST_F(EliminazioneTest, TheSameNameInAnotherAgentsFolderIsAnotherFile) {
    scrivi(cartella() + "A1/offerta.txt", "uno");
    scrivi(cartella() + "A2/offerta.txt", "due");
    // The agent code is also the subfolder of the file: the two rows share a NOME_FILE but lead to
    // A1/offerta.txt and A2/offerta.txt. A check for other links by name alone would wrongly keep
    // the first file.
    const qint32 uno = aggiungi({"a", "", "", "A1", "", {}, "", "offerta.txt"});
    aggiungi({"b", "", "", "A2", "", {}, "", "offerta.txt"});

    ASSERT_TRUE(elimina(uno));
    EXPECT_FALSE(QFileInfo::exists(cartella() + "A1/offerta.txt"));
    EXPECT_EQ(leggi(cartella() + "A2/offerta.txt"), "due");
}

TEST_F(EliminazioneTest, DeletingTheListKeepsTheFilesRowsOutsideItLink) {
    scrivi(cartella() + "comune.txt", "c");
    scrivi(cartella() + "solo.txt", "s");
    const qint32 a = aggiungi({"a", "C1", "", "", "", {}, "", "comune.txt"});
    const qint32 b = aggiungi({"b", "C1", "", "", "", {}, "", "solo.txt"});
    const qint32 c = aggiungi({"c", "C1", "", "", "", {}, "", "solo.txt"});
    // This row is not in the list passed below, so its link to comune.txt must protect that file.
    aggiungi({"fuori", "C2", "", "", "", {}, "", "comune.txt"});

    const EsitoEliminazione esito =
        EliminaDocumentiElencati(m_db, {{a, "comune.txt", ""}, {b, "solo.txt", ""},
                                        {c, "solo.txt", ""}}, true);

    EXPECT_EQ(esito.eliminati, 3);
    // Rows b and c both link solo.txt, and it is removed once; the shared link must not be
    // reported as a file that could not be deleted.
    EXPECT_EQ(esito.fileNonEliminati, QStringList());
    EXPECT_FALSE(QFileInfo::exists(cartella() + "solo.txt"));
    EXPECT_EQ(leggi(cartella() + "comune.txt"), "c");
    EXPECT_EQ(titoli("SELECT TITOLO FROM LINK_DOCUMENTI"), QStringList{"fuori"});
}

}  // namespace
}  // namespace ordivo::correspondence
