/*
 * Encodes a generated sine tone in memory through libvorbis and packs the packets into Ogg pages
 * with libogg. The three Vorbis header packets go out first, then the samples are handed to the
 * encoder in one piece, and the encoder is drained packet by packet into the same stream.
 */
#include "SineOgg.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <numbers>

namespace media_test {

namespace {
void appendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}
}  // namespace

std::vector<uint8_t> sineOgg(int milliseconds, int sampleRate) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 1, sampleRate, 0.4f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::vector<uint8_t> out;
    ogg_packet headers[3];
    vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
    for (auto& h : headers)
        ogg_stream_packetin(&stream, &h);
    ogg_page page;
    // Flushing forces the headers out now, so that the audio starts on a fresh page, as Ogg Vorbis
    // requires.
    while (ogg_stream_flush(&stream, &page))
        appendPage(out, page);

    // Rounds down: 50 ms at 22050 Hz gives 1102 samples.
    const int samples = sampleRate * milliseconds / 1000;
    float** buffer = vorbis_analysis_buffer(&dsp, samples);
    for (int i = 0; i < samples; ++i)
        buffer[0][i] =
            0.4f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * i / sampleRate));
    vorbis_analysis_wrote(&dsp, samples);
    // A count of zero marks the end of the input; without it the encoder would hold back its last
    // blocks.
    vorbis_analysis_wrote(&dsp, 0);
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page))
                appendPage(out, page);
        }
    }
    // Page output waits until a page is full, so the last, partly filled page has to be flushed.
    while (ogg_stream_flush(&stream, &page))
        appendPage(out, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace media_test
