#pragma once

#include <QString>

// The texts of the audio full-screen display that the name line refreshes while the main
// window is in full-screen mode. The least the program needs until the full-screen display is
// built: the texts are kept here, where that display will read them.
struct FullScreenTexts {
    QString CurPlay;
    QString SongInfo;
    QString ArtInfo;
    QString AlbumInfo;
    QString AntSongs1;
    QString AntSongs2;
    QString CurSong;
    QString Name;
    QString Artist;
    QString Album;
    QString NextSongName;

    // The one set of texts of the program.
    static FullScreenTexts& Shared();
};
