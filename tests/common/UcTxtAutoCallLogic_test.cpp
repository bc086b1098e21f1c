// The contact-action button's addresses: digits to dial, the encoded mailto: and the web
// addresses it agrees to open.
#include "common/UcTxtAutoCallLogic.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::common {
namespace {

struct DialCase {
    const char* id;
    const char* text;
    const char* dialled;  // empty: no call
};

// In the first row the plus, blanks, brackets, slash, dash and dot all fall away and leave 123456.
// A comma survives because it stands for a pause, so "2,,5" keeps both. A lone digit gives no
// address, the same result as a text without digits.
const DialCase kDial[] = {
    {"separators_and_plus_dropped", "+1 (2) 3/4-5.6", "123456"},
    {"one_digit_is_no_number", "1", ""},
    {"commas_are_pauses", "2,,5", "2,,5"},
    {"letters_dropped", "tel. 02 ABC 7", "027"},
    {"only_letters", "nessuno", ""},
};

class Dial : public ::testing::TestWithParam<DialCase> {};

TEST_P(Dial, KeepsDigitsAndPausesOnly)
{
    const auto url = IndirizzoChiamata(QString::fromUtf8(GetParam().text));
    // An empty expected text means that no address may come back; the early return keeps such rows
    // away from the dereference below.
    if (!*GetParam().dialled) {
        EXPECT_FALSE(url.has_value());
        return;
    }
    // ASSERT ends the test here when there is no address, since reading an empty optional on the
    // next line would be undefined.
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->toString(QUrl::FullyEncoded), QString("tel:") + GetParam().dialled);
}

// The id becomes part of the test's name, so it must be unique within its table and made of
// letters, digits and underscores. The same holds for the other tables here.
INSTANTIATE_TEST_SUITE_P(AutoCall, Dial, ::testing::ValuesIn(kDial),
                         [](const auto& info) { return std::string(info.param.id); });

struct MailtoCase {
    const char* id;
    const char* address;
    const char* subject;
    const char* body;
    const char* expected;
};

// The expected texts fix the encoding byte by byte: a blank becomes %20 and not a plus, a line end
// stays as the pair %0D%0A, and è becomes its two UTF-8 bytes %C3%A8. Subject and body appear even
// when empty. The @ stays plain in the address but turns into %40 in the subject.
const MailtoCase kMailto[] = {
    {"subject_and_body", "mario@esempio.it", "Offerta", "A & B\r\nSaluti",
     "mailto:mario@esempio.it?subject=Offerta&body=A%20%26%20B%0D%0ASaluti"},
    {"both_empty", "mario@esempio.it", "", "", "mailto:mario@esempio.it?subject=&body="},
    {"tab_and_accents", "a@b.it", "Caffè", "x\ty", "mailto:a@b.it?subject=Caff%C3%A8&body=x%09y"},
    // an address cannot bring a query of its own
    {"address_with_query", "a@b.it?bcc=spia@x.it", "S", "",
     "mailto:a@b.it%3Fbcc%3Dspia@x.it?subject=S&body="},
    {"subject_with_ampersand_field", "a@b.it", "x&bcc=spia@x.it", "",
     "mailto:a@b.it?subject=x%26bcc%3Dspia%40x.it&body="},
};

class Mailto : public ::testing::TestWithParam<MailtoCase> {};

TEST_P(Mailto, EveryPartEncoded)
{
    const MailtoCase& c = GetParam();
    const QString address = IndirizzoMailto(QString::fromUtf8(c.address),
                                            QString::fromUtf8(c.subject),
                                            QString::fromUtf8(c.body));
    // The comparison is on the text itself, before QUrl has had a chance to normalise it; the
    // check after it then shows that parsing and writing it out again neither encodes a percent
    // sign twice nor decodes one.
    EXPECT_EQ(address, QString::fromUtf8(c.expected));
    // the desktop gets the same bytes
    EXPECT_EQ(QUrl(address, QUrl::StrictMode).toString(QUrl::FullyEncoded), address);
}

INSTANTIATE_TEST_SUITE_P(AutoCall, Mailto, ::testing::ValuesIn(kMailto),
                         [](const auto& info) { return std::string(info.param.id); });

struct WebCase {
    const char* id;
    const char* text;
    const char* opened;  // empty: refused
};

const WebCase kWeb[] = {
    {"https", "https://www.esempio.it/catalogo?x=1", "https://www.esempio.it/catalogo?x=1"},
    {"http_upper_case", "HTTP://esempio.it", "http://esempio.it"},
    {"www_gets_http", "www.esempio.it", "http://www.esempio.it"},
    {"no_scheme_refused", "esempio.it", ""},
    {"file_refused", "file:///etc/passwd", ""},
    {"local_path_refused", "/usr/bin/xterm", ""},
    {"other_scheme_refused", "javascript:alert(1)", ""},
    {"blank_inside_refused", "www.esempio.it /x", ""},
    {"scheme_without_host", "http://", ""},
};

class Web : public ::testing::TestWithParam<WebCase> {};

TEST_P(Web, OnlyWebAddressesOpen)
{
    const auto url = IndirizzoWeb(QString::fromUtf8(GetParam().text));
    if (!*GetParam().opened) {
        // The text after << is evaluated when the expectation fails, which is when url holds a
        // value, so the dereference does not touch an empty optional.
        EXPECT_FALSE(url.has_value()) << url->toString().toStdString();
        return;
    }
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->toString(), GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(AutoCall, Web, ::testing::ValuesIn(kWeb),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::common
