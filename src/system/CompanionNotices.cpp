#include "system/CompanionNotices.h"

#include <QDBusMessage>

QString CompanionNotices::BusNameFor(const QString& creator)
{
    QString element;
    const QByteArray bytes = creator.toUtf8();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        if (letter || (digit && i > 0))
            element += QLatin1Char(static_cast<char>(c));
        else
            element += QStringLiteral("_%1").arg(c, 2, 16, QLatin1Char('0')).toUpper();
    }
    if (element.isEmpty())
        element = QStringLiteral("_");
    return QStringLiteral("org.orvel.Companion.") + element;
}

QString CompanionNotices::PositionNotice(int left, int top, int height)
{
    // Computed wide so that no window position can overflow.
    const qint64 noticeLeft = qint64(left) + 3;
    const qint64 noticeTop = qint64(top) + height + 18;
    return QStringLiteral("WndLeft:") + QString::number(noticeLeft) + QStringLiteral(" WndTop:")
        + QString::number(noticeTop);
}

QString CompanionNotices::QuitNotice()
{
    return QStringLiteral("Quit!");
}

void CompanionNotices::Send(const QString& text)
{
    Send(text, QDBusConnection::sessionBus());
}

void CompanionNotices::SendPosition(int left, int top, int height)
{
    Send(PositionNotice(left, top, height));
}

void CompanionNotices::SendQuit()
{
    Send(QuitNotice());
}

void CompanionNotices::Send(const QString& text, const QDBusConnection& connection,
    const QString& creator)
{
    if (!connection.isConnected())
        return;
    QDBusMessage message = QDBusMessage::createMethodCall(BusNameFor(creator),
        QString::fromLatin1(kObjectPath), QString::fromLatin1(kInterface),
        QString::fromLatin1(kMethod));
    message.setAutoStartService(false);
    message << text;
    // send() marks a method call as wanting no reply and only queues it: nothing waits here,
    // and a companion that is not running costs one error from the bus, which nobody reads.
    connection.send(message);
}
