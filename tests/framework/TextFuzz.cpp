#include "framework/Strings.h"
#include "framework/TextInputStream.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>

// Arbitrary bytes as a text file (playlists and preferences come from disk), and every line
// through the number and substring helpers the readers use on it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TextInputStream stream(bytes);
    int guard = 0;
    while (!stream.Eof() && ++guard <= 100000) {
        const QString line = stream.ReadLine();
        const double value = Val(line);
        Str(value);
        const int length = Len(line);
        const int at = std::isfinite(value) && std::fabs(value) < 1e6
            ? static_cast<int>(value) % (length + 2)
            : 0;
        Mid(line, at, length - at);
        Left(line, at);
        Right(line, at);
        InStr(at, line, Left(line, 2));
        CountFields(line, Mid(line, 1, 1));
        NthField(line, Mid(line, 2, 1), at);
    }
    return 0;
}
