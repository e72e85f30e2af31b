#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace tervix::test {

// An HTTP/1.0 server on loopback for download tests: each path answers with
// a scripted status and body, optionally cut short (the connection closes
// before the announced length) or held back (never answered: a time-out).
class TinyHttpServer : public QObject
{
public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/xml";
        bool cutShort = false;
        bool hold = false;
    };

    TinyHttpServer()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                s->setParent(this);
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { onRead(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }

    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    QString baseUrl(const QString &folder) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2/").arg(m_server.serverPort()).arg(folder);
    }
    void answer(const QByteArray &path, const Answer &a) { m_answers.insert(path, a); }

private:
    void onRead(QTcpSocket *s)
    {
        QByteArray &buf = m_requests[s];
        buf += s->readAll();
        if (!buf.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> first = buf.left(buf.indexOf("\r\n")).split(' ');
        const QByteArray path = first.value(1);
        m_requests.remove(s);
        const auto it = m_answers.constFind(path);
        const Answer a = it == m_answers.constEnd() ? Answer{404, "not found", "text/plain"} : *it;
        if (a.hold)
            return;
        const QByteArray reason = a.status == 200 ? "OK" : "Not Found";
        QByteArray head = "HTTP/1.0 " + QByteArray::number(a.status) + ' ' + reason + "\r\nContent-Type: "
            + a.contentType + "\r\nContent-Length: " + QByteArray::number(a.body.size()) + "\r\n\r\n";
        s->write(head + (a.cutShort ? a.body.left(a.body.size() / 2) : a.body));
        s->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QByteArray, Answer> m_answers;
    QHash<QTcpSocket *, QByteArray> m_requests;
};

} // namespace tervix::test
