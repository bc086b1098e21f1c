// The message as written: headers that cannot be split, encoded words, Bcc kept only in drafts.
#include "platform/mail/MimeWriter.h"

#include "support/QStringPrinter.h"
#include "support/TempFolder.h"

#include "platform/vb/Error.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace ordivo::mail {
namespace {

// Writes variations of one sample message with writeMime and examines the resulting bytes, mostly
// only the header block. The sample carries a blind copy, so each test can tell whether that
// address leaks or is kept. Header text is also tested by itself: encodeHeaderText is run over a
// table of texts, and its output is decoded again and compared with the input.
MailMessage sample()
{
    MailMessage m;
    m.from = "agenzia@esempio.it";
    m.fromName = "Agenzia Rossi";
    m.to = {"a@esempio.it", "b@esempio.it"};
    m.cc = {"c@esempio.it"};
    m.bcc = {"nascosto@esempio.it"};
    m.subject = "Ordine nr 12";
    m.textBody = "Buongiorno,\nin allegato l'ordine.";
    return m;
}

// Cuts before the blank line but keeps the line break of the last header, so a search for a whole
// line ending in \r\n finds that one too. Without a blank line indexOf gives -1 and a single byte
// is left, on which the searches for a header fail.
QByteArray headerBlock(const QByteArray& mime)
{
    return mime.left(mime.indexOf("\r\n\r\n") + 2);
}

TEST(MimeWriter, SentMessageHidesBccDraftKeepsIt)
{
    // With default options the message is the one that goes to the server.
    const QByteArray sent = headerBlock(writeMime(sample()));
    EXPECT_FALSE(sent.contains("nascosto@esempio.it"));
    EXPECT_TRUE(sent.contains("Cc: c@esempio.it\r\n"));
    EXPECT_FALSE(sent.contains("X-Unsent"));

    MimeOptions draft;
    draft.includeBcc = true;
    draft.unsentDraft = true;
    const QByteArray kept = headerBlock(writeMime(sample(), draft));
    EXPECT_TRUE(kept.contains("Bcc: nascosto@esempio.it\r\n"));
    EXPECT_TRUE(kept.contains("X-Unsent: 1\r\n"));
}

TEST(MimeWriter, EveryMessageGetsItsOwnIdInTheSendersDomain)
{
    auto id = [](const QByteArray& mime) {
        const qsizetype at = mime.indexOf("Message-ID: <");
        // The text "Message-ID: " is 12 characters long, so the result starts at the opening angle
        // bracket and runs to the end of the line. A missing header gives an empty id, which fails
        // the check of its ending.
        return at < 0 ? QByteArray() : mime.mid(at + 12, mime.indexOf("\r\n", at) - at - 12);
    };
    const QByteArray first = id(writeMime(sample()));
    EXPECT_TRUE(first.endsWith("@esempio.it>")) << first.constData();
    EXPECT_NE(first, id(writeMime(sample())));
}

TEST(MimeWriter, LineBreakInSubjectOrNameStartsNoHeader)
{
    MailMessage m = sample();
    m.subject = "Offerta\r\nBcc: spia@esempio.it";
    m.fromName = "Rossi\nReply-To: x@y.it";
    const QByteArray headers = headerBlock(writeMime(m));
    EXPECT_FALSE(headers.contains("\r\nBcc:"));
    EXPECT_FALSE(headers.contains("\r\nReply-To:"));
    // The carriage return and the line feed each become a blank, hence the two blanks; the text
    // itself is kept.
    EXPECT_TRUE(headers.contains("Subject: Offerta  Bcc: spia@esempio.it\r\n"));
}

TEST(MimeWriter, DateIsWrittenInUtcWhateverTheZone)
{
    MimeOptions o;
    // Rome is one hour ahead of UTC in winter, so 00:30:05 on 1 March is 23:30:05 on 28 February:
    // day, month and weekday all change.
    o.date = QDateTime(QDate(2026, 3, 1), QTime(0, 30, 5), QTimeZone("Europe/Rome"));
    EXPECT_TRUE(writeMime(sample(), o).startsWith("Date: Sat, 28 Feb 2026 23:30:05 +0000\r\n"));
}

struct HeaderTextCase {
    const char* id;
    const char* text;
    bool encoded;
};

// The last text takes 87 bytes in UTF-8, while a word of 75 characters has room for 45, so it must
// be split into at least two words.
const HeaderTextCase kHeaderTexts[] = {
    {"ascii_as_is", "Ordine nr 12 - cliente: Rossi", false},
    {"accents", "Offerta cliente: Caffè Però", true},
    {"euro_sign", "Totale 12 €", true},
    {"long_accented", "àèìòù àèìòù àèìòù àèìòù àèìòù àèìòù àèìòù àèìòù", true},
};

class HeaderText : public ::testing::TestWithParam<HeaderTextCase> {};

TEST_P(HeaderText, EncodedWordsDecodeToTheText)
{
    const QString text = QString::fromUtf8(GetParam().text);
    const QByteArray out = encodeHeaderText(text);
    ASSERT_EQ(out.startsWith("=?UTF-8?B?"), GetParam().encoded);
    if (!GetParam().encoded) {
        EXPECT_EQ(out, text.toUtf8());
        return;
    }
    QByteArray bytes;
    for (const QByteArray& word : out.split('\n')) {
        // Trimming removes what folding put around the word. The prefix takes 10 characters and
        // the closing mark 2, hence mid(10, size - 12) below.
        const QByteArray w = word.trimmed();
        ASSERT_TRUE(w.startsWith("=?UTF-8?B?") && w.endsWith("?=")) << w.constData();
        EXPECT_LE(w.size(), 75);  // the longest an encoded word may be
        bytes += QByteArray::fromBase64(w.mid(10, w.size() - 12));
        // every word decodes on its own: no character split between two
        EXPECT_FALSE(QString::fromUtf8(QByteArray::fromBase64(w.mid(10, w.size() - 12)))
                         .contains(QChar::ReplacementCharacter));
    }
    // The words' bytes are joined with nothing in between, so a blank lost or added where the text
    // was split would show.
    EXPECT_EQ(QString::fromUtf8(bytes), text);
}

INSTANTIATE_TEST_SUITE_P(Mail, HeaderText, ::testing::ValuesIn(kHeaderTexts),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(MimeWriter, MissingAttachmentIsAnErrorNotAnEmptyFile)
{
    test::TempFolder dir;
    MailMessage m = sample();
    // The path lies in a new temporary folder and is never created.
    m.attachments.push_back({dir.file("assente.pdf"), {}});
    EXPECT_THROW(writeMime(m), ordivo::Error);
}

}  // namespace
}  // namespace ordivo::mail
