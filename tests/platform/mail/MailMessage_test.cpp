// Address lists and the address check every sender relies on.
#include "platform/mail/MailMessage.h"

#include <gtest/gtest.h>

namespace ordivo::mail {
namespace {

// Runs isValidAddress over a table of named cases, then checks splitAddresses and
// firstInvalidAddress on literal lists. Each table row becomes a test of its own, so a failure
// shows which form of address broke the rule.
struct AddressCase {
    const char* id;
    const char* address;
    bool valid;
};

const AddressCase kAddresses[] = {
    {"plain", "mario.rossi@esempio.it", true},
    {"plus_and_digits", "ufficio+ordini2@sub.esempio.com", true},
    {"no_at", "mario.rossi.esempio.it", false},
    {"no_dot_in_domain", "mario@esempio", false},
    {"five_characters", "a@b.c", true},  // short is no reason to drop it
    {"blank_inside", "mario rossi@esempio.it", false},
    {"header_injection", "a@b.it\r\nBcc: x@y.it", false},
    {"query_injection", "a@b.it?bcc=x@y.it", false},
    {"angle_brackets", "<a@b.it>", false},
    {"leading_hyphen", "-x@b.it", false},  // would read as an option on a command line
    {"empty", "", false},
    {"domain_ends_with_hyphen", "a@b-.it", false},
};

class AddressCheck : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressCheck, TellsValidFromInvalid)
{
    EXPECT_EQ(isValidAddress(QString::fromUtf8(GetParam().address)), GetParam().valid);
}

// The id becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Mail, AddressCheck, ::testing::ValuesIn(kAddresses),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(MailAddresses, SplitsOnSemicolonsAndCommasDroppingEmptyOnes)
{
    // The doubled and the final semicolon leave empty pieces, which are dropped; blanks around an
    // address are trimmed, and the four that remain keep their order.
    EXPECT_EQ(splitAddresses(" a@b.it; c@d.it;;e@f.it , g@h.it ;"),
              (QStringList{"a@b.it", "c@d.it", "e@f.it", "g@h.it"}));
    EXPECT_TRUE(splitAddresses("  ").isEmpty());
}

TEST(MailAddresses, FirstInvalidIsReportedByName)
{
    // An empty answer means that no address is wrong.
    EXPECT_EQ(firstInvalidAddress({"a@b.it", "wrong", "also wrong"}), "wrong");
    EXPECT_TRUE(firstInvalidAddress({"a@b.it"}).isEmpty());
}

}  // namespace
}  // namespace ordivo::mail
