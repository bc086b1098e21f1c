#include "support/ScopedScriptedPrompter.h"
#include "support/ScriptedPrompter.h"

#include <QPrinter>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

namespace ordivo::test {
namespace {

using namespace ordivo::ui;

// What a routine under test does: asks, in order, and acts on the answers.
struct Asked {
    int confirm = 0;
    std::optional<QString> code;
    std::optional<QString> file;
};

Asked askThree(Prompter& p) {
    Asked a;
    a.confirm = p.msgBox("Eliminare il cliente ?\rProseguire ?",
                         vbYesNo + vbQuestion + vbDefaultButton2, "Conferma");
    a.code = p.inputBox("Inserire il codice per il nuovo articolo?", "Copia articolo", "A1");
    FileDialogRequest request;
    request.title = "Salva listino";
    request.filter = "File esportazione OrdivoWin (*.ovy)|*.ovy";
    request.confirmOverwrite = true;
    a.file = p.saveFile(request);
    return a;
}

TEST(ScriptedPrompterTest, AnswersInOrderAndRecordsEachBox) {
    ScriptedPrompter boxes;
    boxes.expectMsgBox(vbYes, "Proseguire ?")
        .expectInputBox(QString("B7"), "nuovo articolo")
        .expectSaveFile(QString("/tmp/listino.ovy"), "listino");
    const Asked a = askThree(boxes);
    EXPECT_EQ(a.confirm, vbYes);
    EXPECT_EQ(a.code, QString("B7"));
    EXPECT_EQ(a.file, QString("/tmp/listino.ovy"));
    EXPECT_EQ(boxes.pending(), 0);

    ASSERT_EQ(boxes.shown().size(), 3);
    const ShownBox& msg = boxes.shown()[0];
    EXPECT_EQ(msg.kind, BoxKind::MsgBox);
    EXPECT_EQ(msg.text(), "Eliminare il cliente ?\nProseguire ?");
    EXPECT_EQ(msg.title, "Conferma");
    EXPECT_EQ(msg.buttons(), vbYesNo);
    EXPECT_EQ(msg.icon(), vbQuestion);
    EXPECT_EQ(msg.defaultButton(), 2);
    EXPECT_EQ(boxes.shown()[1].defaultText, "A1");
    EXPECT_EQ(boxes.shown()[2].file.filter, "File esportazione OrdivoWin (*.ovy)|*.ovy");
    EXPECT_TRUE(boxes.shown()[2].file.confirmOverwrite);
    EXPECT_EQ(boxes.messages(), QStringList{"Eliminare il cliente ?\nProseguire ?"});
}

TEST(ScriptedPrompterTest, CancelAnswersPassThrough) {
    ScriptedPrompter boxes;
    boxes.expectMsgBox(vbNo).expectInputBox(std::nullopt).expectSaveFile(std::nullopt);
    const Asked a = askThree(boxes);
    EXPECT_EQ(a.confirm, vbNo);
    EXPECT_EQ(a.code, std::nullopt);
    EXPECT_EQ(a.file, std::nullopt);
}

TEST(ScriptedPrompterTest, FragmentMatchesWhateverTheLineBreaks) {
    ScriptedPrompter boxes;
    boxes.expectMsgBox(vbOK, "Dati non validi:\r\nManca");
    boxes.msgBox("Attenzione !!! Dati non validi:\rManca il codice", vbOKOnly, {});
    EXPECT_TRUE(boxes.shown()[0].answered);
}

TEST(ScriptedPrompterTest, EmptyTitleIsRecordedAsPassedAndShownAsProgramTitle) {
    ScriptedPrompter boxes;
    boxes.expectMsgBox(vbOK);
    boxes.msgBox("Fine", vbOKOnly, {});
    EXPECT_EQ(boxes.shown()[0].title, "");
    EXPECT_EQ(boxes.shown()[0].shownTitle(), "Ordivo");
}

struct FailureCase {
    const char* id;
    std::function<void(ScriptedPrompter&)> script;
    std::function<int(ScriptedPrompter&)> show;  // returns what the box answered
    const char* failure;
    int answer;
    std::function<void(ScriptedPrompter&)> settle;  // uses up what the case left scripted
};

const FailureCase kFailures[] = {
    {"nothing_scripted", [](ScriptedPrompter&) {},
     [](ScriptedPrompter& p) { return p.msgBox("Proseguire ?", vbYesNo, {}); },
     "unexpected message box \"Proseguire ?\"", vbNo, [](ScriptedPrompter&) {}},
    {"nothing_scripted_yes_no_cancel", [](ScriptedPrompter&) {},
     [](ScriptedPrompter& p) { return p.msgBox("Salvare ?", vbYesNoCancel, {}); },
     "unexpected message box", vbCancel, [](ScriptedPrompter&) {}},
    {"other_kind_of_box", [](ScriptedPrompter& p) { p.expectInputBox(QString("x")); },
     [](ScriptedPrompter& p) { return p.msgBox("Errore", vbOKOnly, {}); },
     "expected input box but got message box \"Errore\"", vbOK,
     [](ScriptedPrompter& p) { p.inputBox("codice", {}, {}); }},
    {"text_does_not_match", [](ScriptedPrompter& p) { p.expectMsgBox(vbYes, "Proseguire"); },
     [](ScriptedPrompter& p) { return p.msgBox("Eliminare ?", vbYesNo, {}); },
     "expected message box containing \"Proseguire\" but got message box \"Eliminare ?\"", vbNo,
     [](ScriptedPrompter& p) { p.msgBox("Proseguire ?", vbYesNo, {}); }},
    {"answer_not_on_the_box", [](ScriptedPrompter& p) { p.expectMsgBox(vbYes); },
     [](ScriptedPrompter& p) { return p.msgBox("Fatto", vbOKOnly, {}); },
     "scripted answer 6 is not a button of the box \"Fatto\"", vbOK, [](ScriptedPrompter&) {}},
    {"unscripted_input_box_cancels", [](ScriptedPrompter&) {},
     [](ScriptedPrompter& p) { return p.inputBox("Password ?", {}, {}).has_value() ? 1 : 0; },
     "unexpected input box \"Password ?\"", 0, [](ScriptedPrompter&) {}},
    {"unscripted_open_dialog_cancels", [](ScriptedPrompter&) {},
     [](ScriptedPrompter& p) {
         FileDialogRequest r;
         r.title = "Indicare il file frontespizio";
         return p.openFile(r).has_value() ? 1 : 0;
     },
     "unexpected open-file dialog \"Indicare il file frontespizio\"", 0, [](ScriptedPrompter&) {}},
    {"unscripted_printer_dialog_cancels", [](ScriptedPrompter&) {},
     [](ScriptedPrompter& p) {
         QPrinter printer;
         return p.choosePrinter(printer, {}) ? 1 : 0;
     },
     "unexpected printer dialog", 0, [](ScriptedPrompter&) {}},
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.id;
}

class ScriptedPrompterFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ScriptedPrompterFailureTest, FailsTheTestAndAnswersLikeCancel) {
    const FailureCase& c = GetParam();
    ScriptedPrompter boxes;
    c.script(boxes);
    int answer = -1;
    EXPECT_NONFATAL_FAILURE(answer = c.show(boxes), c.failure);
    EXPECT_EQ(answer, c.answer);
    EXPECT_FALSE(boxes.shown().back().answered);
    c.settle(boxes);  // a line that did not match stays for the box it was meant for
    EXPECT_EQ(boxes.pending(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptedPrompterFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(ScriptedPrompterTest, LeftOverAnswerFailsWhenThePrompterEnds) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompter boxes;
            boxes.expectMsgBox(vbYes, "Proseguire ?");
        },
        "scripted answer never asked for: message box containing \"Proseguire ?\"");
}

TEST(ScriptedPrompterTest, ScopedOneIsCurrentWhileItLives) {
    Prompter& before = prompter();
    {
        ScopedScriptedPrompter boxes;
        boxes.expectMsgBox(vbRetry);
        EXPECT_EQ(prompter().msgBox("Riprovare ?", vbRetryCancel), vbRetry);
    }
    EXPECT_EQ(&prompter(), &before);
}

// The test main installs a prompter that answers nothing, so a forgotten script fails, not waits.
TEST(ScriptedPrompterTest, BoxWithNothingInstalledFailsTheTest) {
    int answer = -1;
    EXPECT_NONFATAL_FAILURE(answer = prompter().msgBox("Continuare ?", vbOKCancel),
                            "unexpected message box \"Continuare ?\"");
    EXPECT_EQ(answer, vbCancel);
}

TEST(ScriptedPrompterTest, AcceptedPrinterCanBeAPdfFile) {
    ScriptedPrompter boxes;
    boxes.expectPrinter(true, "/tmp/stampa.pdf").expectPrinter(true).expectPrinter(false);
    QPrinter printer;
    PrinterDialogRequest request;
    request.allowSelection = true;
    EXPECT_TRUE(boxes.choosePrinter(printer, request));
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName(), "/tmp/stampa.pdf");
    EXPECT_TRUE(boxes.shown()[0].printer.allowSelection);
    QPrinter untouched;
    untouched.setOutputFileName("/tmp/altro.pdf");
    EXPECT_TRUE(boxes.choosePrinter(untouched, {}));
    EXPECT_EQ(untouched.outputFileName(), "/tmp/altro.pdf");
    EXPECT_FALSE(boxes.choosePrinter(untouched, {}));
}

TEST(ScriptedPrompterTest, FontAndColourAnswers) {
    ScriptedPrompter boxes;
    QFont bold("Sans", 12);
    bold.setBold(true);
    boxes.expectFont(bold).expectFont(std::nullopt).expectColor(QColor(Qt::red));
    QFont font("Serif", 10);
    EXPECT_TRUE(boxes.chooseFont(font, {}));
    EXPECT_TRUE(font.bold());
    QFont untouched("Serif", 10);
    EXPECT_FALSE(boxes.chooseFont(untouched, {}));
    EXPECT_EQ(untouched, QFont("Serif", 10));
    EXPECT_EQ(boxes.chooseColor(Qt::black, {}), QColor(Qt::red));
}

}  // namespace
}  // namespace ordivo::test
