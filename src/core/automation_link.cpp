#include "core/automation_link.h"

namespace tervix::core {

int linkFieldCount(const QString &code)
{
    if (code == u"w1")
        return 1;
    if (code == u"p1" || code == u"p2" || code == u"d2")
        return 0;
    if (code == u"d3")
        return 6;
    return -1;
}

QList<LinkMessage> LinkMessageReader::feed(const QString &text)
{
    m_pending += text;
    QList<LinkMessage> out;
    qsizetype start = 0;
    while (start < m_pending.size()) {
        const qsizetype codeEnd = m_pending.indexOf(kLinkSeparator, start);
        if (codeEnd < 0)
            break;
        LinkMessage m;
        m.code = m_pending.mid(start, codeEnd - start);
        const int count = linkFieldCount(m.code);
        qsizetype cursor = codeEnd + kLinkSeparator.size();
        if (count < 0) {
            // Nothing tells how long an unknown message is: skip its code and
            // look for a known one after it.
            start = cursor;
            continue;
        }
        bool whole = true;
        for (int i = 0; i < count; ++i) {
            const qsizetype end = m_pending.indexOf(kLinkSeparator, cursor);
            if (end < 0) {
                whole = false;
                break;
            }
            m.fields << m_pending.mid(cursor, end - cursor);
            cursor = end + kLinkSeparator.size();
        }
        if (!whole)
            break;
        out << m;
        start = cursor;
    }
    m_pending.remove(0, start);
    if (m_pending.size() > kMaxPending)
        m_pending.clear();
    return out;
}

QString linkField(const QString &text)
{
    QString s = text;
    s.replace(u'&', u'_');
    s.replace(u'^', u'_');
    return s;
}

QString greetingAnswer(const QString &host)
{
    return QStringLiteral("w1") + kLinkSeparator + linkField(host) + kLinkSeparator;
}

QStringList waitingOntsMessages(const QString &host, const QList<WaitingOntEntry> &entries)
{
    const QString header = QStringLiteral("d1") + kLinkSeparator + linkField(host) + kLinkSeparator + kLinkSeparator;
    QStringList out;
    QString buffer;
    int inBuffer = 0;
    for (const WaitingOntEntry &e : entries) {
        const qsizetype dot = e.ponType.indexOf(u'.');
        const QString prefix = dot < 0 ? e.ponType : e.ponType.left(dot + 1);
        buffer += linkField(prefix) + kLinkSeparator + linkField(e.serialOrMac) + kLinkSeparator + linkField(e.port)
            + kLinkSeparator;
        if (++inBuffer == 3) {
            out << header + buffer;
            buffer.clear();
            inBuffer = 0;
        }
    }
    if (!buffer.isEmpty())
        out << header + buffer;
    return out;
}

QString proposedIdMessage(const QString &host, const QString &ontId, const QString &serialOrMac)
{
    return QStringLiteral("d3") + kLinkSeparator + linkField(host) + kLinkSeparator + linkField(ontId) + kLinkSeparator
        + linkField(serialOrMac) + kLinkSeparator;
}

QString notWaitingMessage(const QString &host)
{
    return QStringLiteral("d3n1") + kLinkSeparator + linkField(host) + kLinkSeparator;
}

QString duplicateMessage(const QString &host)
{
    return QStringLiteral("d3n2") + kLinkSeparator + linkField(host) + kLinkSeparator;
}

std::optional<AddRequest> parseAddRequest(const LinkMessage &message)
{
    if (message.code != u"d3" || message.fields.size() < 6)
        return std::nullopt;
    bool ok = false;
    const int position = message.fields[1].trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    AddRequest r;
    r.templatePosition = position;
    r.ponType = message.fields[2];
    r.serialOrMac = message.fields[3];
    r.port = message.fields[4];
    r.name = message.fields[5];
    return r;
}

} // namespace tervix::core
