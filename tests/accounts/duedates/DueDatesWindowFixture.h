// The due-date window over the due-dates archive, with boxes answered by a scripted prompter:
// the set-up of the tests that reach the collection windows from it.
#pragma once

#include "accounts/duedates/DueDatesFixture.h"

#include "accounts/duedates/FScadPag.h"

#include "support/ScopedScriptedPrompter.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace ordivo::accounts::test {

class DueDatesWindowTest : public DueDatesTest {
protected:
    void TearDown() override {
        m_w.reset();
        DueDatesTest::TearDown();
    }

    // The child of w of that name, nullptr when there is none.
    template <class T>
    static T* figlio(QWidget& w, const char* nome) {
        return w.findChild<T*>(QString::fromLatin1(nome));
    }

    std::unique_ptr<FScadPag> m_w;
    ordivo::test::ScopedScriptedPrompter m_boxes;
};

}  // namespace ordivo::accounts::test
