#include "framework/FileName.h"

#include <QStringDecoder>

namespace FileName {

QString Decode(QByteArrayView bytes)
{
    // Stateless, and a leading U+FEFF is a character like any other.
    QStringDecoder decoder(QStringDecoder::Utf8,
        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

} // namespace FileName
