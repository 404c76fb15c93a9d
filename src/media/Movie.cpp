#include "media/Movie.h"

#include "media/MediaInput.h"
#include "media/MovieTrack.h"
#include "media/MpegAudioLength.h"
#include "media/Orientation.h"
#include "media/PictureLimit.h"
#include "media/ScaledPicture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstring>

namespace {

bool IsMpegAudio(AVCodecID id)
{
    return id == AV_CODEC_ID_MP1 || id == AV_CODEC_ID_MP2 || id == AV_CODEC_ID_MP3;
}

bool IsMpegVideo(AVCodecID id)
{
    return id == AV_CODEC_ID_MPEG1VIDEO || id == AV_CODEC_ID_MPEG2VIDEO;
}

bool IsImageDemuxer(const char* name)
{
    const size_t length = std::strlen(name);
    return std::strcmp(name, "image2") == 0
        || (length > 5 && std::strcmp(name + length - 5, "_pipe") == 0);
}

QString MediaTypeOf(const AVFormatContext* format, const AVStream* stream)
{
    const AVCodecParameters* codec = stream->codecpar;
    const char* container = format->iformat->name;
    switch (codec->codec_type) {
    case AVMEDIA_TYPE_AUDIO:
        // An MPEG audio elementary stream (.mp3, .mp2) is its own media type.
        if (IsMpegAudio(codec->codec_id) && std::strcmp(container, "mp3") == 0)
            return QStringLiteral("m1a ");
        return QStringLiteral("soun");
    case AVMEDIA_TYPE_VIDEO:
        if (IsMpegVideo(codec->codec_id)
            && (std::strcmp(container, "mpeg") == 0 || std::strcmp(container, "mpegvideo") == 0))
            return QStringLiteral("MPEG");
        return QStringLiteral("vide");
    case AVMEDIA_TYPE_SUBTITLE:
        return QStringLiteral("text");
    default:
        return QStringLiteral("data");
    }
}

}

std::shared_ptr<Movie> Movie::Open(const QString& path)
{
    return Open(MediaInput::AttachFile(path));
}

std::shared_ptr<Movie> Movie::OpenScaledPicture(const QString& path)
{
    const QSize size = ScaledPicture::SizeOf(path);
    if (size.isEmpty())
        return nullptr;
    std::shared_ptr<Movie> movie(new Movie);
    movie->m_path = path;
    movie->m_formatName = QStringLiteral("jpeg_pipe");
    movie->m_tracks.push_back(std::make_shared<MovieTrack>(1, 0, QStringLiteral("vide"), 0, 0));
    movie->m_videoStream = 0;
    movie->m_width = size.width();
    movie->m_height = size.height();
    movie->m_orientation = Orientation::OfPicture(path);
    movie->m_stillPicture = true;
    return movie;
}

std::shared_ptr<Movie> Movie::Open(std::unique_ptr<MediaInput> input, const MediaInput::Options& options)
{
    if (!input)
        return nullptr;
    // libavcodec cannot learn the size of a picture beyond the limit (it refuses to decode
    // it), so the container is not understood; a picture that is read scaled opens all the
    // same.
    if (!input->Probe(options))
        return OpenScaledPicture(input->Path());
    AVFormatContext* format = input->Format();
    const QString path = input->Path();

    std::shared_ptr<Movie> movie(new Movie);
    movie->m_path = path;
    movie->m_formatName = QString::fromUtf8(format->iformat->name).section(QLatin1Char(','), 0, 0);
    const bool imageContainer = IsImageDemuxer(format->iformat->name);

    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* stream = format->streams[i];
        // Cover art in a sound file is a picture attached to it, not a video track.
        if (stream->disposition & AV_DISPOSITION_ATTACHED_PIC)
            continue;
        const AVCodecParameters* codec = stream->codecpar;
        if (codec->codec_type == AVMEDIA_TYPE_AUDIO && codec->codec_id == AV_CODEC_ID_NONE)
            continue;
        const QString type = MediaTypeOf(format, stream);
        const int index = static_cast<int>(movie->m_tracks.size()) + 1;
        movie->m_tracks.push_back(std::make_shared<MovieTrack>(index, static_cast<int>(i), type,
            codec->ch_layout.nb_channels, codec->sample_rate));
        if (codec->codec_type == AVMEDIA_TYPE_VIDEO && movie->m_videoStream < 0) {
            movie->m_videoStream = static_cast<int>(i);
            // A clip turns as its display matrix says, a photo as its EXIF orientation says.
            movie->m_orientation = imageContainer ? Orientation::OfPicture(path) : Orientation::OfStream(stream);
            const QSize shown = movie->m_orientation.Shown(QSize(codec->width, codec->height));
            movie->m_width = shown.width();
            movie->m_height = shown.height();
            const AVRational aspect = av_guess_sample_aspect_ratio(format,
                const_cast<AVStream*>(stream), nullptr);
            // A damaged header may claim anything; a plausible shape only.
            if (aspect.num > 0 && aspect.den > 0 && av_q2d(aspect) >= 0.25 && av_q2d(aspect) <= 4.0)
                movie->m_pixelAspect = av_q2d(aspect);
            // A wide pixel turned a quarter is a tall one.
            if (movie->m_orientation.SwapsSides())
                movie->m_pixelAspect = 1.0 / movie->m_pixelAspect;
        }
    }
    int bestAudio = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    // Streams known from the header alone have no rate or channels yet, which the ranking
    // above needs: the first sound track serves then.
    if (bestAudio < 0) {
        for (const auto& track : movie->m_tracks) {
            if (format->streams[track->StreamIndex()]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
                bestAudio = track->StreamIndex();
                break;
            }
        }
    }
    if (bestAudio >= 0 && avcodec_find_decoder(format->streams[bestAudio]->codecpar->codec_id))
        movie->m_audioStream = bestAudio;

    if (movie->m_tracks.empty())
        return nullptr;
    // Pictures beyond the limit are refused whole, unless they are read scaled.
    if (PictureLimit::Exceeds(movie->m_width, movie->m_height))
        return OpenScaledPicture(path);

    movie->m_stillPicture = imageContainer && movie->m_videoStream >= 0 && movie->m_audioStream < 0;
    if (!movie->m_stillPicture) {
        if (format->duration != AV_NOPTS_VALUE && format->duration > 0) {
            movie->m_duration = static_cast<double>(format->duration) / AV_TIME_BASE;
        } else {
            for (unsigned i = 0; i < format->nb_streams; ++i) {
                const AVStream* stream = format->streams[i];
                // In microseconds, as libavformat gives the container's duration when it
                // analyses the streams, so both ways measure the same.
                if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
                    movie->m_duration = std::max(movie->m_duration,
                        static_cast<double>(av_rescale_q(stream->duration, stream->time_base,
                            AV_TIME_BASE_Q)) / AV_TIME_BASE);
            }
        }
    }
    // The frames themselves tell the length of an MPEG audio file whose header gives none, or
    // a count its bytes cannot hold; libavformat's guess from the first frame's bit rate is
    // wrong for a variable rate.
    if (movie->m_audioStream >= 0 && std::strcmp(format->iformat->name, "mp3") == 0)
        movie->m_duration = MpegAudioLength::Of(*input, movie->m_duration);
    if (movie->m_audioStream >= 0)
        movie->m_input = std::move(input);
    return movie;
}

Movie::Movie() = default;

Movie::~Movie() = default;

std::unique_ptr<MediaInput> Movie::TakeInput()
{
    return std::move(m_input);
}

std::shared_ptr<MovieTrack> Movie::Track(int index) const
{
    if (index < 1 || index > TrackCount())
        return nullptr;
    return m_tracks[static_cast<size_t>(index - 1)];
}

std::shared_ptr<MovieTrack> Movie::SoundTrack() const
{
    for (const auto& track : m_tracks) {
        if (track->StreamIndex() == m_audioStream)
            return track;
    }
    return nullptr;
}
