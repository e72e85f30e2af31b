#include "sibling_sim.h"

#include "core/windows1250.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace siblingsim {

namespace {
const QString kSep = QStringLiteral("&^");

// The console writes in the Windows code page; the names the tests use are
// ASCII or Latin-1, which read the same.
// The subscriber-management program is a Windows program: its texts are in
// the Polish Windows code page, as the console's are.
QString decode(const QByteArray &bytes)
{
    return tervix::core::decodeWindows1250(bytes);
}

QByteArray encode(const QString &text)
{
    return tervix::core::encodeWindows1250(text);
}

bool isOntType(const QString &field)
{
    return field == u"G." || field == u"E.";
}

bool isTemplateEntry(const QString &field)
{
    static const QRegularExpression re(QStringLiteral("^\\d+:"));
    return re.match(field).hasMatch();
}
} // namespace

SiblingSim::SiblingSim(QString socketFolder, QObject *parent)
    : QObject(parent)
    , m_folder(std::move(socketFolder))
{
}

SiblingSim::~SiblingSim()
{
    if (m_replyServer) {
        const QString name = m_replyServer->fullServerName();
        m_replyServer->close();
        QLocalServer::removeServer(name);
    }
}

QString SiblingSim::socketAddress(const QString &folder, const QString &service, const QString &topic)
{
    QString name = service + u'-' + topic;
    name.replace(u'/', u'_');
    name.replace(u'\\', u'_');
    return QDir(folder).absoluteFilePath(name);
}

bool SiblingSim::listen(quint16 port)
{
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &SiblingSim::onNewConnection);
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 SiblingSim::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

bool SiblingSim::linked() const
{
    return m_link && m_link->state() == QAbstractSocket::ConnectedState;
}

void SiblingSim::dropLink()
{
    if (m_link)
        m_link->abort();
}

void SiblingSim::onNewConnection()
{
    while (QTcpSocket *s = m_server->nextPendingConnection()) {
        // The newest connection is the console's link; an older one is over.
        if (m_link)
            m_link->abort();
        m_link = s;
        m_pending.clear();
        connect(s, &QTcpSocket::readyRead, this, &SiblingSim::onReadyRead);
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        Q_EMIT linkConnected();
    }
}

void SiblingSim::write(const QString &text)
{
    if (m_link) {
        m_link->write(encode(text));
        m_link->flush();
    }
}

void SiblingSim::onReadyRead()
{
    if (!m_link)
        return;
    m_pending += decode(m_link->readAll());
    cut();
}

void SiblingSim::cut()
{
    // Fields of the stream, each closed by "&^"; a message's code says how
    // many belong to it (the lists' entries are told apart from the next
    // code by their form).
    for (;;) {
        QStringList fields;
        qsizetype cursor = 0;
        auto next = [&](QString &out) {
            const qsizetype end = m_pending.indexOf(kSep, cursor);
            if (end < 0)
                return false;
            out = m_pending.mid(cursor, end - cursor);
            cursor = end + kSep.size();
            return true;
        };
        auto peek = [&](QString &out) {
            const qsizetype end = m_pending.indexOf(kSep, cursor);
            if (end < 0)
                return false;
            out = m_pending.mid(cursor, end - cursor);
            return true;
        };
        QString code;
        if (!next(code))
            return;
        int fixed = 0;
        bool entries = false;
        if (code == u"w1" || code == u"d3n1" || code == u"d3n2")
            fixed = 1;
        else if (code == u"d3")
            fixed = 3;
        else if (code == u"d2s")
            fixed = 2;
        else if (code == u"d1" || code == u"d2" || code == u"d2e") {
            fixed = 2;
            entries = true;
        }
        bool whole = true;
        for (int i = 0; i < fixed && whole; ++i) {
            QString f;
            whole = next(f);
            fields << f;
        }
        if (whole && entries) {
            QString f;
            while (whole && peek(f)) {
                if (code == u"d1" && isOntType(f)) {
                    for (int i = 0; i < 3 && whole; ++i) {
                        whole = next(f);
                        fields << f;
                    }
                } else if (code != u"d1" && isTemplateEntry(f)) {
                    next(f);
                    fields << f;
                } else {
                    break;
                }
            }
            // An entry list ends with the next message or with the stream:
            // what has arrived so far is the whole message.
        }
        if (!whole)
            return;
        LinkMessage m{code, fields, m_pending.left(cursor)};
        m_pending.remove(0, cursor);
        m_received << m;
        Q_EMIT linkMessage(m);
    }
}

QList<LinkMessage> SiblingSim::receivedWithCode(const QString &code) const
{
    QList<LinkMessage> out;
    for (const LinkMessage &m : m_received) {
        if (m.code == code)
            out << m;
    }
    return out;
}

void SiblingSim::clear()
{
    m_received.clear();
    m_replies.clear();
}

void SiblingSim::request(const QString &topic, const QString &code, const QString &id, const QString &target)
{
    const QChar f(0x06);
    requestRaw(topic, code + f + id + f + target + f + f);
}

void SiblingSim::requestRaw(const QString &topic, const QString &text)
{
    auto *s = new QLocalSocket(this);
    const QByteArray bytes = encode(text);
    connect(s, &QLocalSocket::connected, s, [s, bytes] {
        s->write(bytes);
        s->disconnectFromServer();
    });
    connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
    connect(s, &QLocalSocket::errorOccurred, s, [s](QLocalSocket::LocalSocketError) {
        if (s->state() == QLocalSocket::UnconnectedState)
            s->deleteLater();
    });
    s->connectToServer(socketAddress(m_folder, QStringLiteral("tervix"), topic));
}

bool SiblingSim::serveReplies()
{
    QDir().mkpath(m_folder);
    const QString address = socketAddress(m_folder, QStringLiteral("Bilvora_Server"), QStringLiteral("dde_srv_kvx1"));
    QLocalServer::removeServer(address);
    m_replyServer = new QLocalServer(this);
    connect(m_replyServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *s = m_replyServer->nextPendingConnection()) {
            auto bytes = std::make_shared<QByteArray>();
            connect(s, &QLocalSocket::readyRead, s, [s, bytes] { bytes->append(s->readAll()); });
            connect(s, &QLocalSocket::disconnected, this, [this, s, bytes] {
                bytes->append(s->readAll());
                s->deleteLater();
                Reply r;
                r.raw = decode(*bytes);
                const QChar end[2] = {QChar(0x05), QChar(0x1f)};
                const QString ending(end, 2);
                const QStringList parts = r.raw.split(QChar(0x06));
                r.layoutOk = parts.size() == 4 && r.raw.endsWith(ending);
                if (parts.size() >= 4) {
                    r.code = parts[0];
                    r.topic = parts[1];
                    r.id = parts[2];
                    r.body = parts.mid(3).join(QChar(0x06));
                    if (r.body.endsWith(ending))
                        r.body.chop(2);
                }
                m_replies << r;
                Q_EMIT replyReceived(r);
            });
        }
    });
    return m_replyServer->listen(address);
}

} // namespace siblingsim
