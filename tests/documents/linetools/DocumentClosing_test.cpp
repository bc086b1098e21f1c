// A document window's closing: the close box goes through the window's sequence while a document
// is open and stays open when it refuses; closing from code passes; the product list is kept.
#include "documents/linetools/DocumentClosing.h"

#include "platform/settings/UserStore.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QTemporaryDir>

namespace ordivo::documents {
namespace {

// A dialog hands its close events to a DocumentClosing, so the tests can watch whether the window
// really closes and how often the sequence callback ran. The callback counts its runs and answers
// with agrees, closeEvent passes on documentOpen, and the base handler runs just when accept
// returns true. The tests then compare visibility, the run count and the stored product list
// choice.
class Window : public QDialog {
public:
    bool documentOpen = true;
    bool agrees = false;
    int sequences = 0;
    QCheckBox* list = new QCheckBox(this);
    DocumentClosing closing{this, [this] {
        ++sequences;
        return agrees;
    }};
    Window() { closing.setProductList(list); }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (closing.accept(e, documentOpen)) QDialog::closeEvent(e);
    }
};

class DocumentClosingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The "?" expected below needs a store without the entry, so the settings path points into
        // this test's own temporary folder.
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toUtf8());
        m_w.show();
    }
    // The "?" default tells an entry that was never written from a stored "0" or "1".
    static QString remembered()
    {
        return settings::UserStore::forCurrentUser().value("Parametri", "Lista_Prodotti", "?");
    }
    QTemporaryDir m_dir;
    Window m_w;
};

TEST_F(DocumentClosingTest, TheCloseBoxRunsTheSequenceAndStaysOpenWhenItRefuses)
{
    m_w.list->setChecked(false);
    m_w.close();
    EXPECT_TRUE(m_w.isVisible());
    EXPECT_EQ(m_w.sequences, 1);
    EXPECT_EQ(remembered(), "?");  // nothing remembered while the window stays

    m_w.agrees = true;
    m_w.close();
    EXPECT_FALSE(m_w.isVisible());
    EXPECT_EQ(m_w.sequences, 2);
    EXPECT_EQ(remembered(), "0");
    EXPECT_FALSE(DocumentClosing::productListRemembered());
}

TEST_F(DocumentClosingTest, OkClosesOnceAndFromCodeNoSequenceRuns)
{
    struct Case { const char* id; bool open; bool agrees; bool viaOk; int sequences; bool closed; };
    const Case cases[] = {
        {"ok_refused_stays", true, false, true, 1, false},
        {"ok_agreed_closes_without_running_again", true, true, true, 1, true},
        {"from_code_skips_the_sequence", true, false, false, 0, true},
        {"close_box_without_document", false, false, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // All cases share one window, so what an earlier closing left behind has to be cleared
        // before the next.
        m_w.closing.reset();
        m_w.show();
        m_w.sequences = 0;
        m_w.documentOpen = c.open;
        m_w.agrees = c.agrees;
        m_w.list->setChecked(true);
        // After an agreed ok() the close event still arrives with documentOpen true, yet the count
        // stays 1: the answer is not asked for twice.
        if (c.viaOk) m_w.closing.ok();
        else if (std::string(c.id) == "from_code_skips_the_sequence")
            m_w.closing.closeWithoutWriting();
        else m_w.close();
        EXPECT_EQ(m_w.sequences, c.sequences);
        EXPECT_EQ(!m_w.isVisible(), c.closed);
        if (c.closed) { EXPECT_EQ(remembered(), "1"); }
    }
}

}  // namespace
}  // namespace ordivo::documents
