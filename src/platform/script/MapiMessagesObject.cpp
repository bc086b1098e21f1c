// The compose buffer of the messages control: recipients and attachments reached through their
// index, as the control exposed them, turned into one mail layer message at Send.
#include "platform/script/MapiMessagesObject.h"

#include "platform/script/MapiSessionObject.h"
#include "platform/script/ScriptError.h"

#include "platform/mail/Desktop.h"
#include "platform/mail/Mailer.h"
#include "platform/vb/Convert.h"

#include <QFileInfo>

#include <algorithm>

namespace ordivo::script {

namespace {

[[noreturn]] void fail(int number, const QString& detail)
{
    throw ScriptError(ScriptError::Kind::Runtime, number, detail);
}

void deliver(const mail::MailMessage& message, bool dialog)
{
    if (dialog) {
        if (!mail::Desktop::current().composeMail(message))
            fail(err::MapiFailure, QStringLiteral("Impossibile aprire il programma di posta"));
        return;
    }
    const mail::MailOutcome outcome =
        mail::Mailer::forProgram().deliver(message, mail::MailMode::Send);
    if (!outcome.ok)
        fail(err::MapiFailure, outcome.message);
}

// Operations of the control that need a mail store we do not have.
bool isStoreOperation(const QString& key)
{
    static const QStringList keys{QStringLiteral("FETCH"),   QStringLiteral("REPLY"),
                                  QStringLiteral("REPLYALL"), QStringLiteral("FORWARD"),
                                  QStringLiteral("SHOW"),    QStringLiteral("SAVE"),
                                  QStringLiteral("COPY")};
    return keys.contains(key);
}

}  // namespace

MapiMessagesObject::MapiMessagesObject(Sender sender)
    : m_sender(sender ? std::move(sender) : Sender(deliver))
{
}

void MapiMessagesObject::compose()
{
    m_subject.clear();
    m_noteText.clear();
    m_recipients.clear();
    m_attachments.clear();
    m_recipIndex = 0;
    m_attachmentIndex = 0;
}

MapiMessagesObject::Recipient& MapiMessagesObject::recipient()
{
    if (m_recipIndex == int(m_recipients.size()))
        m_recipients.emplace_back();  // the index one past the last adds a recipient
    return m_recipients.at(m_recipIndex);
}

MapiMessagesObject::Attachment& MapiMessagesObject::attachment()
{
    if (m_attachmentIndex == int(m_attachments.size()))
        m_attachments.emplace_back();
    return m_attachments.at(m_attachmentIndex);
}

void MapiMessagesObject::resolveName()
{
    Recipient& r = recipient();
    const QString name = r.displayName.trimmed();
    if (mail::isValidAddress(name))
        r.address = name;
    else if (!mail::isValidAddress(r.address.trimmed()))
        fail(err::MapiUnknownRecipient, QStringLiteral("Destinatario sconosciuto: ") + name);
}

mail::MailMessage MapiMessagesObject::message() const
{
    mail::MailMessage m;
    m.subject = m_subject;
    m.textBody = m_noteText;
    for (const Recipient& r : m_recipients) {
        const QStringList addresses =
            mail::splitAddresses(r.address.isEmpty() ? r.displayName : r.address);
        switch (r.type) {
        case 0: break;  // the originator is the program's own sender
        case 1: m.to += addresses; break;
        case 2: m.cc += addresses; break;
        case 3: m.bcc += addresses; break;
        default: fail(err::MapiBadRecipientType, QString::number(r.type));
        }
    }
    if (m.allRecipients().isEmpty())
        fail(err::MapiUnknownRecipient, QStringLiteral("Nessun destinatario"));
    if (const QString bad = mail::firstInvalidAddress(m.allRecipients()); !bad.isEmpty())
        fail(err::MapiUnknownRecipient, QStringLiteral("Destinatario sconosciuto: ") + bad);
    for (const Attachment& a : m_attachments) {
        if (a.pathName.isEmpty())
            continue;
        if (!QFileInfo(a.pathName).isFile())
            fail(err::MapiAttachmentNotFound, QStringLiteral("Allegato non trovato: ") + a.pathName);
        m.attachments.push_back({a.pathName, a.name});
    }
    return m;
}

void MapiMessagesObject::send(bool dialog)
{
    if (!MapiSessionObject::isOpen(m_sessionId))
        fail(err::MapiInvalidSession, QStringLiteral("Sessione non valida: manca SignOn"));
    m_sender(message(), dialog);
}

void MapiMessagesObject::remove(int what)
{
    if (what == 0) {
        compose();
    } else if (what == 1 && m_recipIndex < int(m_recipients.size())) {
        m_recipients.erase(m_recipients.begin() + m_recipIndex);
        m_recipIndex = std::max(0, std::min(m_recipIndex, int(m_recipients.size()) - 1));
    } else if (what == 2 && m_attachmentIndex < int(m_attachments.size())) {
        m_attachments.erase(m_attachments.begin() + m_attachmentIndex);
        m_attachmentIndex =
            std::max(0, std::min(m_attachmentIndex, int(m_attachments.size()) - 1));
    }
}

void MapiMessagesObject::action(int code)
{
    switch (code) {
    case 2: send(true); break;
    case 3: send(false); break;
    case 6: compose(); break;
    case 13: resolveName(); break;
    case 14: remove(1); break;
    case 15: remove(2); break;
    default:
        throw ScriptError(ScriptError::Kind::Runtime, err::NotSupported,
                          describe(err::NotSupported) +
                              QStringLiteral(": MAPIMessages.Action = %1").arg(code));
    }
}

std::optional<Value> MapiMessagesObject::readProperty(const QString& key) const
{
    const auto recip = [&]() -> const Recipient* {
        return m_recipIndex < int(m_recipients.size()) ? &m_recipients[m_recipIndex] : nullptr;
    }();
    const auto att = [&]() -> const Attachment* {
        return m_attachmentIndex < int(m_attachments.size()) ? &m_attachments[m_attachmentIndex]
                                                             : nullptr;
    }();
    if (key == u"SESSIONID") return vb::Variant(m_sessionId);
    if (key == u"MSGSUBJECT") return vb::Variant(m_subject);
    if (key == u"MSGNOTETEXT") return vb::Variant(m_noteText);
    if (key == u"MSGINDEX") return vb::Variant(-1);  // always the compose buffer
    if (key == u"MSGCOUNT") return vb::Variant(0);
    if (key == u"RECIPINDEX") return vb::Variant(m_recipIndex);
    if (key == u"RECIPCOUNT") return vb::Variant(int(m_recipients.size()));
    if (key == u"RECIPDISPLAYNAME") return vb::Variant(recip ? recip->displayName : QString());
    if (key == u"RECIPADDRESS") return vb::Variant(recip ? recip->address : QString());
    if (key == u"RECIPTYPE") return vb::Variant(recip ? recip->type : 1);
    if (key == u"ATTACHMENTINDEX") return vb::Variant(m_attachmentIndex);
    if (key == u"ATTACHMENTCOUNT") return vb::Variant(int(m_attachments.size()));
    if (key == u"ATTACHMENTPATHNAME") return vb::Variant(att ? att->pathName : QString());
    if (key == u"ATTACHMENTNAME") return vb::Variant(att ? att->name : QString());
    if (key == u"ATTACHMENTPOSITION") return vb::Variant(att ? att->position : -1);
    if (key == u"ATTACHMENTTYPE") return vb::Variant(att ? att->type : 0);
    if (key == u"ADDRESSRESOLVEUI") return vb::Variant(m_addressResolveUi);
    if (key == u"ACTION") return vb::Variant(0);
    return std::nullopt;
}

bool MapiMessagesObject::writeProperty(const QString& key, const vb::Variant& v)
{
    const auto index = [&](int count) {
        const int i = vb::CLng(v);
        if (i < 0 || i > count)
            throw ScriptError(ScriptError::Kind::Runtime, 380);  // invalid property value
        return i;
    };
    if (key == u"SESSIONID") m_sessionId = vb::CLng(v);
    else if (key == u"MSGSUBJECT") m_subject = vb::CStr(v);
    else if (key == u"MSGNOTETEXT") m_noteText = vb::CStr(v);
    else if (key == u"RECIPINDEX") m_recipIndex = index(int(m_recipients.size()));
    else if (key == u"RECIPDISPLAYNAME") recipient().displayName = vb::CStr(v);
    else if (key == u"RECIPADDRESS") recipient().address = vb::CStr(v);
    else if (key == u"RECIPTYPE") {
        const int type = vb::CLng(v);
        if (type < 0 || type > 3)
            fail(err::MapiBadRecipientType, QString::number(type));
        recipient().type = type;
    } else if (key == u"ATTACHMENTINDEX") m_attachmentIndex = index(int(m_attachments.size()));
    else if (key == u"ATTACHMENTPATHNAME") attachment().pathName = vb::CStr(v);
    else if (key == u"ATTACHMENTNAME") attachment().name = vb::CStr(v);
    else if (key == u"ATTACHMENTPOSITION") attachment().position = vb::CLng(v);
    else if (key == u"ATTACHMENTTYPE") attachment().type = vb::CLng(v);
    else if (key == u"ADDRESSRESOLVEUI") m_addressResolveUi = vb::CBool(v);
    else if (key == u"ACTION") action(vb::CLng(v));
    else return false;
    return true;
}

Value MapiMessagesObject::get(const QString& name, const std::vector<Value>& args)
{
    const QString key = name.toUpper();
    if (key == u"COMPOSE" && args.empty()) {
        compose();
        return Value();
    }
    if (key == u"RESOLVENAME" && args.empty()) {
        resolveName();
        return Value();
    }
    if (key == u"SEND" && args.size() <= 1) {
        send(!args.empty() && vb::CBool(plain(args[0])));
        return Value();
    }
    if (key == u"DELETE" && args.size() <= 1) {
        remove(args.empty() ? 0 : vb::CLng(plain(args[0])));
        return Value();
    }
    if (isStoreOperation(key))
        throw ScriptError(ScriptError::Kind::Runtime, err::NotSupported,
                          describe(err::NotSupported) + QStringLiteral(": MAPIMessages.") +
                              name + QStringLiteral(" (nessuna casella di posta da leggere)"));
    if (args.empty())
        if (auto v = readProperty(key))
            return *v;
    return ScriptObject::get(name, args);
}

void MapiMessagesObject::set(const QString& name, const std::vector<Value>& args,
                             const Value& value)
{
    if (args.empty() && writeProperty(name.toUpper(), plain(value)))
        return;
    ScriptObject::set(name, args, value);
}

}  // namespace ordivo::script
