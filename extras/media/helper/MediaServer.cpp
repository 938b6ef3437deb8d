#include "extras/media/helper/MediaServer.h"

#include "extras/media/MediaEngine.h"
#include "extras/media/MediaProtocol.h"

#include <QCoreApplication>
#include <QJsonValue>
#include <QSocketNotifier>
#include <cerrno>
#include <unistd.h>

MediaServer::MediaServer(MediaEngine& engine, int requestFd, int answerFd)
    : m_engine(engine), m_requestFd(requestFd), m_answerFd(answerFd),
      m_notifier(new QSocketNotifier(requestFd, QSocketNotifier::Read, this))
{
    connect(m_notifier, &QSocketNotifier::activated, this, &MediaServer::readRequests);
    m_engine.setEventHandler([this](MediaEngine::Event event, const QString&) {
        send({{QStringLiteral("event"),
               event == MediaEngine::Event::Ended ? QStringLiteral("ended")
                                                  : QStringLiteral("broken")}});
    });
}

void MediaServer::readRequests()
{
    char chunk[4096];
    const ssize_t got = ::read(m_requestFd, chunk, sizeof chunk);
    if (got < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (got <= 0) {
        finish();
        return;
    }
    m_buffer.append(chunk, got);
    // An open runs an event loop of its own while the medium loads; the next
    // request waits until this one is answered.
    m_notifier->setEnabled(false);
    for (qsizetype end = m_buffer.indexOf('\n'); end >= 0 && !m_ended;
         end = m_buffer.indexOf('\n')) {
        const QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        if (const auto request = MediaProtocol::decode(line))
            serve(*request);
    }
    if (!m_ended)
        m_notifier->setEnabled(true);
}

void MediaServer::serve(const QJsonObject& request)
{
    const QString op = request.value(QStringLiteral("op")).toString();
    QString error;
    if (op == QStringLiteral("open")) {
        error = m_engine.open(request.value(QStringLiteral("path")).toString(),
                              request.value(QStringLiteral("timeout")).toInt());
    } else if (op == QStringLiteral("close")) {
        m_engine.close();
    } else if (op == QStringLiteral("play")) {
        m_engine.play();
    } else if (op == QStringLiteral("pause")) {
        m_engine.pause();
    } else if (op == QStringLiteral("setPosition")) {
        m_engine.setPosition(request.value(QStringLiteral("position")).toInteger());
    } else if (op == QStringLiteral("showVideo")) {
        m_engine.showVideo(request.value(QStringLiteral("title")).toString());
    } else if (op != QStringLiteral("state")) {
        error = QStringLiteral("The media helper knows no request \"%1\"").arg(op);
    }
    QJsonObject answer = state();
    answer.insert(QStringLiteral("id"), request.value(QStringLiteral("id")));
    if (!error.isEmpty())
        answer.insert(QStringLiteral("error"), error);
    send(answer);
}

QJsonObject MediaServer::state()
{
    return {{QStringLiteral("canPlay"), m_engine.canPlay()},
            {QStringLiteral("atEnd"), m_engine.atEnd()},
            {QStringLiteral("position"), m_engine.position()},
            {QStringLiteral("duration"), m_engine.duration()},
            {QStringLiteral("hasVideo"), m_engine.hasVideo()}};
}

void MediaServer::send(const QJsonObject& message)
{
    const QByteArray line = MediaProtocol::encode(message);
    qsizetype done = 0;
    while (done < line.size()) {
        const ssize_t put = ::write(m_answerFd, line.constData() + done, line.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            // Nobody reads the answers any more.
            finish();
            return;
        }
        done += put;
    }
}

void MediaServer::finish()
{
    if (m_ended)
        return;
    m_ended = true;
    m_notifier->setEnabled(false);
    m_engine.close();
    QCoreApplication::quit();
}
