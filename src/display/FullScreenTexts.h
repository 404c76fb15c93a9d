#pragma once

#include <QString>

#include <functional>

// The texts of the audio full-screen display that the name line refreshes while the main
// window is in full-screen mode. The display shows them through Shown, which it sets while it
// is open; the name line calls Show() after each refill.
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

    std::function<void()> Shown;
    void Show() const
    {
        if (Shown)
            Shown();
    }

    // The one set of texts of the program.
    static FullScreenTexts& Shared();
};
