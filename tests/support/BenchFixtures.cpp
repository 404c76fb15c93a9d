/*
 * Makes the benchmark song by handing ffmpeg two synthetic sources to mix, and reads the processor
 * clock of the process; the two functions share no state.
 */
#include "support/BenchFixtures.h"

#include "support/FfmpegTool.h"

#include <ctime>

bool WriteBenchSong(const QString& path, int seconds)
{
    // The bar separates the channels: 220 and 330 Hz on the left, 221 and 440 Hz on the right.
    const QString chords = QStringLiteral(
        "aevalsrc=0.5*sin(2*PI*220*t)+0.3*sin(2*PI*330*t)|0.5*sin(2*PI*221*t)+0.3*sin(2*PI*440*t)"
        ":s=44100:d=%1").arg(seconds);
    // The fixed seed repeats the same noise on each run. The volume factor moves between 0.3 and
    // 1.0, and abs(sin) at 0.9 Hz peaks 1.8 times a second, so a beat takes about 0.56 s.
    return RunFfmpeg({ QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                         QStringLiteral("anoisesrc=duration=%1:color=pink:amplitude=0.3:seed=7").arg(seconds),
                         QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), chords,
                         QStringLiteral("-filter_complex"),
                         QStringLiteral("[0]aformat=channel_layouts=stereo[noise];[noise][1]amix=inputs=2,"
                                        "volume='0.3+0.7*abs(sin(2*PI*0.9*t))':eval=frame"),
                         QStringLiteral("-ar"), QStringLiteral("44100"), QStringLiteral("-c:a"),
                         QStringLiteral("libmp3lame"), QStringLiteral("-b:a"), QStringLiteral("320k"), path },
        120000);
}

double ProcessCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}
