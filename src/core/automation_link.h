#pragma once

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tervix::core {

// The TCP link to the subscriber-management program carries short texts whose
// fields end with "&^"; the first field is the message's code. The link has no
// terminator and no length prefix, and TCP may join two writes into one read or
// split one write over two reads, so the reader keeps what arrived and cuts
// whole messages by the number of fields each code carries.
inline constexpr QLatin1StringView kLinkSeparator{"&^"};

struct LinkMessage
{
    QString code;
    QStringList fields; // the fields after the code, without their separators
    friend bool operator==(const LinkMessage &, const LinkMessage &) = default;
};

// The fields after the code that a message from the sibling carries:
// "w1" one (its token), "p1", "p2" and "d2" none, "d3" six. -1 for a code the
// console does not know.
int linkFieldCount(const QString &code);

class LinkMessageReader
{
public:
    // Text that arrives beyond this without a whole message in it is dropped:
    // the sibling is a local program, but what it sends is not trusted.
    static constexpr qsizetype kMaxPending = 64 * 1024;

    // Adds what one read delivered and returns the whole messages it completed,
    // in order. An unknown code is dropped with its separator; text without a
    // separator waits for the rest.
    QList<LinkMessage> feed(const QString &text);
    const QString &pending() const { return m_pending; }
    void clear() { m_pending.clear(); }

private:
    QString m_pending;
};

// A field the console sends: its separator characters are replaced so that a
// name can never end a field early.
QString linkField(const QString &text);

// "w1&^H&^": the answer to every greeting.
QString greetingAnswer(const QString &host);

// One waiting ONT as the sibling is told of it.
struct WaitingOntEntry
{
    QString ponType;     // "E.PON" / "G.PON": sent up to and including its first "."
    QString serialOrMac;
    QString port;        // F/S/P as the OLT prints it
};
// "d1&^H&^&^" followed by up to three entries "type&^MAC&^port&^" per message.
// No entries: no message.
QStringList waitingOntsMessages(const QString &host, const QList<WaitingOntEntry> &entries);

// "d3&^H&^id&^MAC&^": the id the OLT proposed for the ONT in the add form.
QString proposedIdMessage(const QString &host, const QString &ontId, const QString &serialOrMac);
// "d3n1&^H&^": the ONT of an add request is not waiting.
QString notWaitingMessage(const QString &host);
// "d3n2&^H&^": the add was refused because the list holds its place or MAC/SN.
QString duplicateMessage(const QString &host);

// An add request ("d3") read from its fields.
struct AddRequest
{
    int templatePosition = -1; // negative: no template
    QString ponType;
    QString serialOrMac;
    QString port;
    QString name;
};
// Nothing when the message is not a "d3" or its template field is not a whole
// number: such a request is dropped without an answer.
std::optional<AddRequest> parseAddRequest(const LinkMessage &message);

} // namespace tervix::core
