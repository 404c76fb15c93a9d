#include "support/TagFixtures.h"

QByteArray Id3v2TitleTag(const QByteArray& title)
{
    QByteArray frame = "TIT2";
    const int size = title.size() + 1;
    frame += char((size >> 24) & 0xff);
    frame += char((size >> 16) & 0xff);
    frame += char((size >> 8) & 0xff);
    frame += char(size & 0xff);
    frame += QByteArray(2, '\0');
    frame += '\0';
    frame += title;
    QByteArray tag = QByteArray("ID3") + char(3) + char(0) + char(0);
    const int body = frame.size();
    tag += char((body >> 21) & 0x7f);
    tag += char((body >> 14) & 0x7f);
    tag += char((body >> 7) & 0x7f);
    tag += char(body & 0x7f);
    return tag + frame;
}
