// Protected secrets: round trip, plain values passing through, and clear refusals.
#include "platform/settings/SecretCodec.h"

#include "platform/settings/ErrorNumbers.h"
#include "platform/vb/Error.h"
#include "support/TempFolder.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace ordivo::settings {
namespace {

class SecretCodecTest : public ::testing::Test {
protected:
    // Passes only if opening throws SecretUnreadable with a message that mentions the password.
    // ADD_FAILURE does not end the test, so a loop over several bad values reports each of them.
    void expectUnreadable(const SecretCodec& codec, const QString& stored) {
        try {
            const QString plain = codec.unprotect(stored);
            ADD_FAILURE() << "opened as " << plain.toStdString();
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::SecretUnreadable);
            EXPECT_NE(QString::fromStdString(e.what()).indexOf(u"password"), -1);
        }
    }

    // Must stay declared before m_codec, whose initialiser asks it for the key path; members are
    // initialised in the order of their declaration.
    test::TempFolder m_dir;
    SecretCodec m_codec{m_dir.file("Ordivo/secret.key")};
};

TEST_F(SecretCodecTest, RoundTrips) {
    // The empty text is sealed like any other, and a secret that equals the prefix itself is still
    // wrapped, so it cannot be mistaken for a sealed value.
    const char* const secrets[] = {"", "s3greto", "pässwörd \xe2\x82\xac", "  blanks  ",
                                   "with\ttab and #|010 escape", "ovsecret1:"};
    for (const char* s : secrets) {
        const QString plain = QString::fromUtf8(s);
        const QString stored = m_codec.protect(plain);
        EXPECT_TRUE(SecretCodec::isProtected(stored)) << s;
        // A new codec has to take the key from the file, so this also shows that the key was saved
        // and not merely kept in memory.
        EXPECT_EQ(SecretCodec(m_dir.file("Ordivo/secret.key")).unprotect(stored), plain) << s;
    }
}

TEST_F(SecretCodecTest, ProtectedFormHidesThePasswordAndNeverRepeats) {
    const QString a = m_codec.protect("hunter2-hunter2"), b = m_codec.protect("hunter2-hunter2");
    EXPECT_EQ(a.indexOf(u"hunter2"), -1);
    // Sealing one password twice gives two different texts, so equal passwords cannot be spotted
    // by comparing the stored values.
    EXPECT_NE(a, b);
    for (const QChar c : a)  // one profile-file line, nothing the reader trims or splits
        EXPECT_TRUE(c.unicode() > 0x20 && c.unicode() < 0x7F) << a.toStdString();
}

TEST_F(SecretCodecTest, PlainValuePassesThrough) {
    // Only the exact prefix marks a sealed value. The last text has a blank in front and no colon,
    // so it comes back as it is.
    for (const char* s : {"", "vecchia-password", " ovsecret1"})
        EXPECT_EQ(m_codec.unprotect(QString::fromUtf8(s)), QString::fromUtf8(s));
    EXPECT_FALSE(QFile::exists(m_dir.file("Ordivo/secret.key")));  // no key needed for that
}

TEST_F(SecretCodecTest, KeyFileIsReadableByItsOwnerOnly) {
    // The first call to protect creates the key file, along with its folder.
    m_codec.protect("x");
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(m_dir.file("Ordivo/secret.key")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
}

// If the second call made a new key, the value sealed by the first could no longer be opened.
TEST_F(SecretCodecTest, TheFirstKeyServesEveryLaterValue) {
    const QString first = m_codec.protect("primo");
    m_codec.protect("secondo");
    EXPECT_EQ(SecretCodec(m_dir.file("Ordivo/secret.key")).unprotect(first), "primo");
}

// Overwriting a damaged key would make every value sealed with it unreadable for good, even if the
// right file were restored later. The codec therefore reports an error and leaves the file alone.
TEST_F(SecretCodecTest, DamagedKeyFileIsNeitherUsedNorReplaced) {
    QDir().mkpath(m_dir.file("Ordivo"));
    QFile key(m_dir.file("Ordivo/secret.key"));
    ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    key.write("too short");
    // Writes the buffered bytes to disk, so that the codec meets a short file and not an empty
    // one.
    key.close();
    try {
        m_codec.protect("segreto");
        ADD_FAILURE() << "protected with a damaged key";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::FileAccess);
    }
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    EXPECT_EQ(key.readAll(), "too short");
}

TEST_F(SecretCodecTest, AnotherKeyIsRefused) {
    const QString stored = m_codec.protect("segreto");
    SecretCodec other(m_dir.file("other/secret.key"));
    // Gives the second codec a valid key of its own. Without this line the test would only repeat
    // the case of a missing key.
    other.protect("makes its own key");
    expectUnreadable(other, stored);
}

TEST_F(SecretCodecTest, MissingKeyIsRefused) {
    const QString stored = m_codec.protect("segreto");
    ASSERT_TRUE(QFile::remove(m_dir.file("Ordivo/secret.key")));
    // Uses the same codec that created the key, so a copy kept in memory must not stand in for the
    // deleted file.
    expectUnreadable(m_codec, stored);
}

TEST_F(SecretCodecTest, AlteredValueIsRefused) {
    const QString stored = m_codec.protect("segreto lungo abbastanza");
    QString flipped = stored;
    const qsizetype at = stored.size() - 6;
    // Puts an A, or a B where an A already stands, so the character changes whatever the random
    // part of the value is.
    flipped[at] = stored[at] == u'A' ? u'B' : u'A';
    // The rows cover one changed character, a missing end, a value cut to the ten characters of
    // the prefix and six more, added characters, and the prefix alone. All still start with the
    // prefix, so none may pass through as a plain password.
    const QString cases[] = {flipped, stored.left(stored.size() - 4),
                             stored.left(16), stored + "!!", QStringLiteral("ovsecret1:")};
    for (const QString& bad : cases)
        expectUnreadable(m_codec, bad);
}

}  // namespace
}  // namespace ordivo::settings
