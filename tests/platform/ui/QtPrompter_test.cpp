/*
 * Opens the real Qt dialogs through QtPrompter and checks both what they showed and what the call
 * returned. A dialog call does not return until its window closes, so a test first arms
 * whenModalOpens with an action and only then makes the call. The action runs inside the dialog's
 * event loop, copies what it sees into the test's locals, and accepts or rejects. The expectations
 * on those locals come after the call, when the dialog may be gone.
 */
#include "platform/ui/QtPrompter.h"

#include "support/TempFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace ordivo::ui {
namespace {

// Acts on the next modal window from inside its exec(). A window that never shows, or that the
// action leaves open, fails the test; nothing is left waiting.
void whenModalOpens(std::function<void(QWidget*)> action) {
    auto* timer = new QTimer(qApp);
    // Shared because the count must outlive this function, which returns before the first tick,
    // and because the lambda cannot change a plain copy it holds.
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, waited, action] {
        QWidget* modal = QApplication::activeModalWidget();
        // Ticks 1 to 999 without a window just return; the 1000th falls through to the failure,
        // about five seconds at 5 ms a tick.
        if (!modal && ++*waited < 1000)
            return;
        // Stopped before the action runs, as the action may process events and a further tick
        // would act twice. Deletion is deferred because this lambda belongs to the timer that is
        // calling it.
        timer->stop();
        timer->deleteLater();
        if (!modal) {
            ADD_FAILURE() << "no modal window opened";
            return;
        }
        // Becomes null when the dialog is destroyed, so the later check never reads a dead window.
        // It has to be taken before the action, which may close the dialog.
        QPointer<QWidget> opened(modal);
        action(modal);
        // Two seconds after the action the dialog should be closed. If it is not, reject() ends
        // its exec(), so the blocked call returns and the test fails instead of hanging.
        QTimer::singleShot(2000, qApp, [opened] {
            if (opened && opened->isVisible()) {
                ADD_FAILURE() << "modal window left open";
                if (auto* dialog = qobject_cast<QDialog*>(opened.data()))
                    dialog->reject();
            }
        });
    });
    timer->start(5);
}

// Gives null, after recording a failure with the real class name, when the window is of another
// type. EXPECT is used because ASSERT needs a function returning void.
template <class T>
T* as(QWidget* modal) {
    T* dialog = qobject_cast<T*>(modal);
    EXPECT_NE(dialog, nullptr) << "modal window is a " << modal->metaObject()->className();
    return dialog;
}

// Enter tries the default button and Escape the dismissal answer; Click finds a button by its
// caption.
enum class Act { Click, Enter, Escape };

struct BoxCase {
    const char* id;
    int style;
    Act act;
    const char* caption;  // button clicked
    int answer;
    QStringList captions;
};

// GoogleTest finds this by the argument's namespace, so it must stay beside BoxCase; failures then
// print the id instead of raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.id;
}

// The same set is reached in different ways: Enter on vbAbortRetryIgnore + vbDefaultButton2 gives
// vbRetry, while Escape on the plain set gives vbAbort.
const BoxCase kBoxes[] = {
    {"ok", vbOKOnly, Act::Click, "OK", vbOK, {"OK"}},
    {"ok_escape", vbOKOnly + vbInformation, Act::Escape, "", vbOK, {"OK"}},
    {"ok_cancel_cancel", vbOKCancel, Act::Click, "Annulla", vbCancel, {"OK", "Annulla"}},
    {"ok_cancel_escape", vbOKCancel, Act::Escape, "", vbCancel, {"OK", "Annulla"}},
    {"yes_no_yes", vbYesNo + vbQuestion, Act::Click, "Sì", vbYes, {"Sì", "No"}},
    {"yes_no_enter_on_second_default", vbYesNo + vbDefaultButton2, Act::Enter, "", vbNo,
     {"Sì", "No"}},
    {"yes_no_enter_on_first_default", vbYesNo, Act::Enter, "", vbYes, {"Sì", "No"}},
    {"yes_no_escape_is_no", vbYesNo, Act::Escape, "", vbNo, {"Sì", "No"}},
    {"yes_no_cancel_escape", vbYesNoCancel, Act::Escape, "", vbCancel, {"Sì", "No", "Annulla"}},
    {"yes_no_cancel_enter_third", vbYesNoCancel + vbDefaultButton3, Act::Enter, "", vbCancel,
     {"Sì", "No", "Annulla"}},
    {"yes_no_cancel_no", vbYesNoCancel, Act::Click, "No", vbNo, {"Sì", "No", "Annulla"}},
    {"abort_retry_ignore_ignore", vbAbortRetryIgnore + vbDefaultButton2, Act::Click, "Ignora",
     vbIgnore, {"Interrompi", "Riprova", "Ignora"}},
    {"abort_retry_ignore_enter_retry", vbAbortRetryIgnore + vbDefaultButton2, Act::Enter, "",
     vbRetry, {"Interrompi", "Riprova", "Ignora"}},
    {"abort_retry_ignore_escape_aborts", vbAbortRetryIgnore, Act::Escape, "", vbAbort,
     {"Interrompi", "Riprova", "Ignora"}},
    {"retry_cancel_retry", vbRetryCancel + vbCritical, Act::Click, "Riprova", vbRetry,
     {"Riprova", "Annulla"}},
};

class QtMsgBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(QtMsgBoxTest, ItalianButtonsAndTheAnswerOfEach) {
    const BoxCase& c = GetParam();
    QStringList captions;
    QString title, text;
    whenModalOpens([&](QWidget* modal) {
        auto* box = as<QMessageBox>(modal);
        // Even a wrong window is closed, so that msgBox can return. The void() drops the bool of
        // close(), since the lambda's returns must all have one type.
        if (!box)
            return modal->close(), void();
        title = box->windowTitle();
        text = box->text();
        for (QAbstractButton* b : box->buttons())
            captions << b->text();
        if (c.act == Act::Click) {
            // A match returns at once, so the failure below is reached only when no caption fits.
            // fromUtf8 is needed for "Sì".
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QString::fromUtf8(c.caption))
                    return b->click();
            ADD_FAILURE() << "no button " << c.caption;
            box->close();
        } else {
            // Sent to the box and not to a button, so the box itself must pick the default or the
            // escape button.
            QTest::keyClick(box, c.act == Act::Enter ? Qt::Key_Return : Qt::Key_Escape);
        }
    });
    QtPrompter prompter;
    // The "\r" and the empty title show that msgBox passes both through the display rules: one
    // "\n" in the text, "Ordivo" as title.
    EXPECT_EQ(prompter.msgBox("Attenzione !!!\rProseguire ?", c.style, {}), c.answer);
    EXPECT_EQ(title, "Ordivo");
    EXPECT_EQ(text, "Attenzione !!!\nProseguire ?");
    // Both lists are sorted, so only the set of captions is compared, not the order in which the
    // box lists its buttons.
    std::sort(captions.begin(), captions.end());
    QStringList expected = c.captions;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(captions, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, QtMsgBoxTest, ::testing::ValuesIn(kBoxes),
                         [](const auto& info) { return std::string(info.param.id); });

// A description may hold "<"; it must show as written, never as markup.
TEST(QtPrompterTest, MessageBoxIconOwnTitleAndPlainText) {
    // The starting values differ from the expected ones, so a value that was never read from the
    // dialog fails the test.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    Qt::TextFormat format = Qt::AutoText;
    whenModalOpens([&](QWidget* modal) {
        auto* box = as<QMessageBox>(modal);
        icon = box->icon();
        title = box->windowTitle();
        format = box->textFormat();
        box->button(QMessageBox::Ok)->click();
    });
    QtPrompter().msgBox("<b>non</b> grassetto", vbExclamation, "Attenzione");
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(title, "Attenzione");
    EXPECT_EQ(format, Qt::PlainText);
}

struct InputCase {
    const char* id;
    bool accept;
    const char* typed;
    // No value means cancelled; an empty string is an answer that was accepted. Callers can tell
    // the two apart only by the optional.
    std::optional<QString> result;
};

void PrintTo(const InputCase& c, std::ostream* os) {
    *os << c.id;
}

const InputCase kInputs[] = {
    {"typed", true, "ABC", QString("ABC")},
    {"empty_accepted_is_empty_not_cancel", true, "", QString("")},
    {"cancel", false, "ABC", std::nullopt},
};

class QtInputBoxTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(QtInputBoxTest, AnswerOrCancel) {
    QString label, start, title;
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = as<QInputDialog>(modal);
        label = dialog->labelText();
        // Read before setTextValue below replaces it, otherwise the proposed "2" would be lost.
        start = dialog->textValue();
        title = dialog->windowTitle();
        // Set for the cancel case too: "ABC" stands in the field when the dialog is rejected, and
        // must not come back.
        dialog->setTextValue(QString::fromUtf8(GetParam().typed));
        GetParam().accept ? dialog->accept() : dialog->reject();
    });
    const auto answer = QtPrompter().inputBox("Attenzione!!!\rParametro:", {}, "2");
    EXPECT_EQ(answer, GetParam().result);
    EXPECT_EQ(label, "Attenzione!!!\nParametro:");
    EXPECT_EQ(start, "2");
    EXPECT_EQ(title, "Ordivo");
}

INSTANTIATE_TEST_SUITE_P(Cases, QtInputBoxTest, ::testing::ValuesIn(kInputs),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(QtPrompterTest, OpenDialogTakesLegacyFilterIndexAndBackslashFolder) {
    test::TempFolder folder;
    // Creates the file, empty: a dialog in ExistingFile mode does not accept a name that is not
    // there.
    QFile(folder.file("listino.ovy")).open(QIODevice::WriteOnly);
    QStringList filters;
    QString selected, directory;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = as<QFileDialog>(modal);
        filters = dialog->nameFilters();
        selected = dialog->selectedNameFilter();
        directory = dialog->directory().absolutePath();
        mode = dialog->fileMode();
        dialog->selectFile(folder.file("listino.ovy"));
        // QFileDialog makes accept() protected, while it is public in QDialog. The call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    FileDialogRequest request;
    request.title = "Specificare il listino";
    request.filter = "Tutti i file (*.*)|*.*|File esportazione OrdivoWin (*.ovy)|*.ovy";
    // Counts from 1 over the caption|pattern pairs, so 2 is the "*.ovy" one. The first pair,
    // "*.*", must reach Qt as "*".
    request.filterIndex = 2;
    request.startFolder = QString(folder.path()).replace('/', '\\');
    request.mustExist = true;
    EXPECT_EQ(QtPrompter().openFile(request), folder.file("listino.ovy"));
    EXPECT_EQ(filters, (QStringList{"Tutti i file (*)", "File esportazione OrdivoWin (*.ovy)"}));
    EXPECT_EQ(selected, "File esportazione OrdivoWin (*.ovy)");
    EXPECT_EQ(directory, QDir(folder.path()).absolutePath());
    EXPECT_EQ(mode, QFileDialog::ExistingFile);
}

// A caller that names no folder gets the program's own, not the process's working folder; one
// that names a folder, or proposes a name with one, keeps it.
TEST(QtPrompterTest, ADialogWithoutAFolderOpensInTheDefaultOne) {
    test::TempFolder program, chosen;
    // The default folder is shared by all prompters; it is saved here and put back after the last
    // dialog, so later tests do not open in a deleted temporary folder.
    const QString previous = defaultDialogFolder();
    setDefaultDialogFolder(program.path());
    QStringList directories;
    const auto cancel = [&](QWidget* modal) {
        directories << as<QFileDialog>(modal)->directory().absolutePath();
        as<QFileDialog>(modal)->reject();
    };
    FileDialogRequest plain;
    plain.fileName = "clienti.ovy";
    FileDialogRequest named;
    named.startFolder = chosen.path();
    FileDialogRequest proposed;
    proposed.fileName = chosen.file("clienti.ovy");
    for (const FileDialogRequest& request : {plain, named, proposed}) {
        // Armed again for each call, as one arming serves one window.
        whenModalOpens(cancel);
        QtPrompter().saveFile(request);
    }
    whenModalOpens(cancel);
    QtPrompter().openFile({});
    whenModalOpens(cancel);
    QtPrompter().chooseFolder("Cartella", {});
    setDefaultDialogFolder(previous);
    const QString p = QDir(program.path()).absolutePath(), c = QDir(chosen.path()).absolutePath();
    // In call order: plain save, named folder, name with a folder, open, choose folder. Only the
    // second and third bring a folder of their own.
    EXPECT_EQ(directories, (QStringList{p, c, c, p, p}));
}

TEST(QtPrompterTest, SaveDialogAddsDefaultExtensionAndCancelGivesNothing) {
    test::TempFolder folder;
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = as<QFileDialog>(modal);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        dialog->selectFile(folder.file("clienti"));
        static_cast<QDialog*>(dialog)->accept();
    });
    FileDialogRequest request;
    request.filter = "file trasferimento ordivo (*.ovy)|*.ovy";
    request.startFolder = folder.path();
    // Given without a dot; "clienti" must still come back as "clienti.ovy".
    request.defaultExt = "ovy";
    EXPECT_EQ(QtPrompter().saveFile(request), folder.file("clienti.ovy"));

    whenModalOpens([](QWidget* modal) { as<QFileDialog>(modal)->reject(); });
    EXPECT_EQ(QtPrompter().saveFile(request), std::nullopt);
}

// Typed in the dialog as a user types: the chosen filter's extension follows any other.
TEST(QtPrompterTest, SaveDialogAddsTheChosenFiltersExtension) {
    test::TempFolder folder;
    FileDialogRequest request;
    request.filter = "Tutti i file (*.*)|*.*|Formato Di Esportazione Ordivo (*.ovy)|*.ovy";
    request.filterIndex = 2;
    request.startFolder = folder.path();
    // In "clienti.2024" the ending looks like an extension but is not the filter's, so the result
    // must be "clienti.2024.ovy". No defaultExt is set: the extension can come only from filter 2.
    for (const char* typed : {"clienti", "clienti.2024"}) {
        whenModalOpens([typed](QWidget* modal) {
            // The object name of the name field in Qt's own file dialog; a native dialog has no
            // such child. If it is not found, ASSERT leaves only this lambda, and the delayed
            // check in whenModalOpens closes the dialog.
            auto* edit = modal->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            QTest::keyClicks(edit, typed);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        EXPECT_EQ(QtPrompter().saveFile(request), folder.file(QString(typed) + ".ovy"));
    }
}

TEST(QtPrompterTest, FolderComesBackWithoutTrailingSeparator) {
    test::TempFolder folder;
    // Must exist before the dialog opens, since Directory mode accepts only a folder that is
    // there.
    QDir(folder.path()).mkdir("Archivi");
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = as<QFileDialog>(modal);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
        dialog->selectFile(folder.file("Archivi"));
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(QtPrompter().chooseFolder("Selezionare la cartella", folder.path()),
              folder.file("Archivi"));
}

TEST(QtPrompterTest, PrinterDialogOffersSelectionChosenInAdvance) {
    QPrinter printer;
    // PDF output keeps the test from depending on an installed printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    bool selectionOffered = false, pagesOffered = true;
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = as<QPrintDialog>(modal);
        EXPECT_EQ(dialog->windowTitle(), "Stampa");
        selectionOffered = dialog->testOption(QAbstractPrintDialog::PrintSelection);
        pagesOffered = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
        dialog->reject();
    });
    PrinterDialogRequest request;
    request.allowPageRange = false;
    request.allowSelection = true;
    request.selectionChosen = true;
    EXPECT_FALSE(QtPrompter().choosePrinter(printer, request));
    EXPECT_TRUE(selectionOffered);
    EXPECT_FALSE(pagesOffered);
    // Holds although the dialog was rejected: selectionChosen marks the range on the printer
    // whatever the user answers.
    EXPECT_EQ(printer.printRange(), QPrinter::Selection);
}

TEST(QtPrompterTest, FontTakenOnlyWhenAccepted) {
    QFont font("Serif", 10);
    QFont chosen;
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = as<QFontDialog>(modal);
        EXPECT_EQ(dialog->windowTitle(), "Carattere");
        QFont larger = dialog->currentFont();
        larger.setPointSize(20);
        dialog->setCurrentFont(larger);
        // Read back from the dialog rather than taken from larger, because the dialog may settle
        // on a slightly different font than the one it was given.
        chosen = dialog->currentFont();
        dialog->accept();
    });
    EXPECT_TRUE(QtPrompter().chooseFont(font, {}));
    EXPECT_EQ(font, chosen);
    EXPECT_EQ(font.pointSize(), 20);

    const QFont start("Serif", 10);
    // The dialog's font goes to 20 points before the reject, so an unchanged copy shows that
    // nothing is written back on cancel.
    QFont kept = start;
    whenModalOpens([](QWidget* modal) {
        auto* dialog = as<QFontDialog>(modal);
        QFont larger = dialog->currentFont();
        larger.setPointSize(20);
        dialog->setCurrentFont(larger);
        dialog->reject();
    });
    EXPECT_FALSE(QtPrompter().chooseFont(kept, {}));
    EXPECT_EQ(kept, start);
}

TEST(QtPrompterTest, ColourOrNothing) {
    whenModalOpens([](QWidget* modal) {
        auto* dialog = as<QColorDialog>(modal);
        EXPECT_EQ(dialog->windowTitle(), "Colore");
        dialog->setCurrentColor(Qt::blue);
        dialog->accept();
    });
    EXPECT_EQ(QtPrompter().chooseColor(Qt::white, {}), QColor(Qt::blue));
    whenModalOpens([](QWidget* modal) { as<QColorDialog>(modal)->reject(); });
    // Cancel gives no value, not the starting white, so a caller can tell it from white being
    // chosen.
    EXPECT_EQ(QtPrompter().chooseColor(Qt::white, {}), std::nullopt);
}

}  // namespace
}  // namespace ordivo::ui
