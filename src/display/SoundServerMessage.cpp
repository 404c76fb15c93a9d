#include "display/SoundServerMessage.h"

#include "media/AudioSink.h"

namespace {

// The server as the user knows it: PipeWire's PulseAudio service names PipeWire with its
// version in a long name that would not fit the line.
QString ServerWord(const QString& name)
{
    if (name.contains(QLatin1String("pipewire"), Qt::CaseInsensitive))
        return QStringLiteral("PipeWire");
    if (name.contains(QLatin1String("pulseaudio"), Qt::CaseInsensitive))
        return QStringLiteral("PulseAudio");
    return QStringLiteral("sound server");
}

} // namespace

QString SoundServerMessage(const OutputChange& change, bool soundWasLost)
{
    const QString server = ServerWord(change.server);
    QString subject = server;
    subject[0] = subject[0].toUpper();
    if (!change.lost) {
        if (soundWasLost)
            return QStringLiteral(">> Sound lost: %1 was away").arg(server);
        return QStringLiteral(">> %1 is back").arg(subject);
    }
    if (change.serverGone)
        return QStringLiteral(">> %1 went away: no sound").arg(subject);
    return QStringLiteral(">> No sound: %1 ended it").arg(server);
}
