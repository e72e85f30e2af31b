// siblingsim: a stand-in for the subscriber-management program.
//
//   siblingsim [--port 8690] [--socket-dir DIR] [--token TOKEN]
//
// Listens for the console's link, greets it with TOKEN as soon as it
// connects, asks for the waiting ONTs ("p2") and the template names ("d2"),
// and prints every message and reply it receives. Lines typed on standard
// input are sent as they are over the link ("p1&^", "d3&^x&^0&^G.&^SN&^0/1/0&^Name&^"),
// or, when they start with "req ", as a command-server request:
//   req TOPIC CODE ID TARGET      e.g.  req kvx_ho127001:2323b SFTTH0B 1 48575443A1B2C3D4
#include "sibling_sim.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("port"), QStringLiteral("TCP port of the link"), QStringLiteral("port"),
                      QStringLiteral("8690")});
    parser.addOption({QStringLiteral("socket-dir"), QStringLiteral("folder of the automation sockets"),
                      QStringLiteral("dir"), QDir::tempPath() + QStringLiteral("/tervix-automation")});
    parser.addOption({QStringLiteral("token"), QStringLiteral("greeting token"), QStringLiteral("token"),
                      QStringLiteral("demo")});
    parser.process(app);

    siblingsim::SiblingSim sim(parser.value(QStringLiteral("socket-dir")));
    if (!sim.listen(quint16(parser.value(QStringLiteral("port")).toUInt()))) {
        std::cerr << "siblingsim: cannot listen on the port\n";
        return 1;
    }
    if (!sim.serveReplies())
        std::cerr << "siblingsim: cannot serve replies in the socket folder\n";
    QTextStream out(stdout);
    const QString token = parser.value(QStringLiteral("token"));
    QObject::connect(&sim, &siblingsim::SiblingSim::linkConnected, &sim, [&] {
        out << "link: console connected\n" << Qt::flush;
        sim.greet(token);
        sim.write(QStringLiteral("p2&^"));
        sim.write(QStringLiteral("d2&^"));
    });
    QObject::connect(&sim, &siblingsim::SiblingSim::linkMessage, &sim, [&](const siblingsim::LinkMessage &m) {
        out << "link <- " << m.text << '\n' << Qt::flush;
    });
    QObject::connect(&sim, &siblingsim::SiblingSim::replyReceived, &sim, [&](const siblingsim::Reply &r) {
        QString shown = r.raw;
        shown.replace(QChar(0x06), QStringLiteral("<6>")).replace(QChar(0x05), QStringLiteral("<5>"));
        shown.replace(QChar(0x1f), QStringLiteral("<31>")).replace(QChar(0x03), QStringLiteral("<3>"));
        out << "reply " << (r.layoutOk ? "ok" : "BAD LAYOUT") << ": " << shown << '\n' << Qt::flush;
    });
    QSocketNotifier input(fileno(stdin), QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &sim, [&] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            input.setEnabled(false);
            return;
        }
        const QString text = QString::fromStdString(line).trimmed();
        if (text.startsWith(QStringLiteral("req "))) {
            const QStringList p = text.split(u' ', Qt::SkipEmptyParts);
            if (p.size() >= 5)
                sim.request(p[1], p[2], p[3], p[4]);
        } else if (!text.isEmpty()) {
            sim.write(text);
        }
    });
    out << "siblingsim: link port " << sim.port() << ", sockets in " << parser.value(QStringLiteral("socket-dir"))
        << '\n' << Qt::flush;
    return app.exec();
}
