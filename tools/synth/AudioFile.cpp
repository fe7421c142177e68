/*
 * Writes sample buffers as 16-bit WAV or Ogg Vorbis files, reads such WAV files back, and measures
 * how long a finished file plays. Both writers fill a temporary file and end in moveIntoPlace,
 * which gives it the real name once the write has succeeded. Reading and measuring load the whole
 * file. For WAV, parseWav then walks the chunks and fills a WavLayout, from which readWav decodes
 * samples and wavDuration computes a length. Ogg files are recognised by their first four bytes
 * and measured through vorbisfile.
 */
#include "AudioFile.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

namespace synth {
namespace {

// Shifting puts the low byte first whatever the host's byte order, as RIFF requires: 44100
// (0xAC44) is stored as 44 AC 00 00.
void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}
void putU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
uint32_t getU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t getU16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

// Clamping comes first because a value beyond the int16_t range would not survive the cast. Full
// scale is symmetric: 1.0 gives 32767 and -1.0 gives -32767.
int16_t toPcm(float s) {
    const float clamped = std::clamp(s, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lrint(clamped * 32767.0f));
}

// An empty file still counts as read and yields no bytes, so callers must check the size before
// looking at the content.
bool readWhole(const std::string& path, std::vector<uint8_t>& data) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Finds the fmt and data chunks; false with `error` set when they are missing or malformed.
struct WavLayout {
    uint32_t rate = 0;
    uint16_t channels = 0;
    // Bytes per frame, that is, one sample for every channel.
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
    // Counted from the start of the file, not of the chunk.
    size_t dataOffset = 0;
    size_t dataBytes = 0;
};

// Expects fmt before data and stops at the first data chunk; other chunks are stepped over.
bool parseWav(const std::vector<uint8_t>& data, WavLayout& layout, std::string& error) {
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 ||
        std::memcmp(data.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    size_t pos = 12;
    while (pos + 8 <= data.size()) {
        const uint32_t size = getU32(data.data() + pos + 4);
        const uint8_t* body = data.data() + pos + 8;
        // The declared size may exceed what the file holds, so reads are limited by the bytes
        // really present.
        const size_t available = data.size() - (pos + 8);
        if (std::memcmp(data.data() + pos, "fmt ", 4) == 0 && size >= 16 && available >= 16) {
            layout.channels = getU16(body + 2);
            layout.rate = getU32(body + 4);
            layout.blockAlign = getU16(body + 12);
            layout.bits = getU16(body + 14);
        } else if (std::memcmp(data.data() + pos, "data", 4) == 0) {
            // These zero checks also protect wavDuration, which divides by blockAlign and rate.
            if (layout.rate == 0 || layout.blockAlign == 0 || layout.channels == 0) {
                error = "data chunk before a valid fmt chunk";
                return false;
            }
            layout.dataOffset = pos + 8;
            layout.dataBytes = std::min<size_t>(size, available);
            return true;
        }
        // RIFF pads odd-sized chunks with a byte that the size leaves out: a 5-byte chunk moves
        // pos by 14.
        pos += 8 + size + (size & 1u);
    }
    error = "no data chunk";
    return false;
}

double wavDuration(const std::vector<uint8_t>& data, std::string& error) {
    WavLayout layout;
    if (!parseWav(data, layout, error)) {
        return -1.0;
    }
    // The integer division drops an incomplete last frame. 88200 bytes at 4 per frame are 22050
    // frames, or 0.5 s at 44100 Hz.
    return double(layout.dataBytes / layout.blockAlign) / layout.rate;
}

}  // namespace

bool moveIntoPlace(const std::string& temp, const std::string& path, bool written,
                   std::string& error) {
    // Both writers pass path plus ".tmp", so the two names share a directory and the rename need
    // not copy data.
    if (written && std::rename(temp.c_str(), path.c_str()) == 0) {
        return true;
    }
    error = written ? "cannot rename " + temp + " to " + path : "cannot write " + temp;
    std::remove(temp.c_str());
    return false;
}

bool writeWav(const std::string& path, const AudioBuffer& buffer, std::string& error) {
    if (buffer.channels < 1 || buffer.sampleRate < 1) {
        error = "invalid buffer layout";
        return false;
    }
    const uint32_t dataBytes = static_cast<uint32_t>(buffer.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte chunk header, hence 36 rather than 44: 100 samples
    // give 200 data bytes, a size of 236 and a file of 244.
    putU32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putU32(out, 16);
    putU16(out, 1);  // PCM
    putU16(out, static_cast<uint16_t>(buffer.channels));
    putU32(out, static_cast<uint32_t>(buffer.sampleRate));
    // Bytes per second, then bytes per frame: 176400 and 4 for 44100 Hz stereo.
    putU32(out, static_cast<uint32_t>(buffer.sampleRate * buffer.channels * 2));
    putU16(out, static_cast<uint16_t>(buffer.channels * 2));
    putU16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    putU32(out, dataBytes);
    for (float s : buffer.samples) {
        putU16(out, static_cast<uint16_t>(toPcm(s)));
    }
    const std::string temp = path + ".tmp";
    bool written = false;
    {
        // The stream lives in an inner block so that the file is closed before it is renamed.
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        written = bool(
            file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size())));
    }
    return moveIntoPlace(temp, path, written, error);
}

bool writeOgg(const std::string& path, const AudioBuffer& buffer, float quality,
              std::string& error) {
    if (buffer.channels < 1 || buffer.channels > 2 || buffer.sampleRate < 1) {
        error = "invalid buffer layout";
        return false;
    }
    const std::string temp = path + ".tmp";
    // The deleter closes the file on the early return below.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(temp.c_str(), "wb"), &std::fclose);
    if (!file) {
        error = "cannot write " + temp;
        return false;
    }

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, buffer.channels, buffer.sampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        error = "vorbis encoder refused the settings";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "morvek-synth");
    vorbis_dsp_state dsp;
    // Each state is built on the one before: info, then dsp, then block.
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed serial number keeps the bake reproducible.
    ogg_stream_init(&stream, 0x4D6F7276);

    bool ok = true;
    // Once a write fails, ok stays false and later pages are skipped.
    auto writePage = [&](const ogg_page& page) {
        ok = ok && std::fwrite(page.header, 1, size_t(page.header_len), file.get()) ==
                       size_t(page.header_len);
        ok = ok &&
             std::fwrite(page.body, 1, size_t(page.body_len), file.get()) == size_t(page.body_len);
    };

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing forces the headers out even if the page is not full, because Vorbis audio must
    // begin on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0) {
        writePage(page);
    }

    const size_t frames = buffer.frames();
    constexpr size_t CHUNK = 4096;
    size_t done = 0;
    bool endOfStream = false;
    while (!endOfStream && ok) {
        // 10000 frames go in as 4096, 4096 and 1808, and then a count of 0 ends the input. An
        // empty buffer gets there on the first pass.
        const size_t count = std::min(CHUNK, frames - done);
        if (count == 0) {
            // Zero tells the encoder that no more input comes, so it can mark the last packet,
            // which later sets the end flag on a page.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            // The encoder wants one array per channel, so the interleaved samples are split here.
            float** channels = vorbis_analysis_buffer(&dsp, int(count));
            for (size_t f = 0; f < count; ++f) {
                for (int c = 0; c < buffer.channels; ++c) {
                    channels[c][f] = buffer.samples[(done + f) * buffer.channels + c];
                }
            }
            vorbis_analysis_wrote(&dsp, int(count));
            done += count;
        }
        // A chunk may complete several blocks or none, so everything ready is drained before more
        // input is fed.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is taken here because the bitrate manager hands them out below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage(page);
                    if (ogg_page_eos(&page) != 0) {
                        endOfStream = true;
                    }
                }
            }
        }
    }

    // Teardown runs in reverse order; info must go last because the dsp state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // release() keeps the deleter from closing the file a second time. The result matters because
    // fclose writes out buffered data and can fail there.
    if (std::fclose(file.release()) != 0) {
        ok = false;
    }
    return moveIntoPlace(temp, path, ok, error);
}

bool readWav(const std::string& path, AudioBuffer& buffer, std::string& error) {
    std::vector<uint8_t> data;
    WavLayout layout;
    if (!readWhole(path, data)) {
        error = "cannot read " + path;
        return false;
    }
    if (!parseWav(data, layout, error)) {
        error += ": " + path;
        return false;
    }
    if (layout.bits != 16) {
        error = "not 16-bit PCM: " + path;
        return false;
    }
    // The buffer is changed only after all checks have passed, so a failed read leaves it as it
    // was.
    buffer.channels = layout.channels;
    buffer.sampleRate = int(layout.rate);
    buffer.samples.clear();
    // The bound skips a lone trailing byte. The cast to int16_t restores the sign, so 0x8000
    // becomes -32768 and then -1.0.
    for (size_t p = 0; p + 1 < layout.dataBytes; p += 2) {
        buffer.samples.push_back(float(int16_t(getU16(data.data() + layout.dataOffset + p))) /
                                 32768.0f);
    }
    return true;
}

double measureDuration(const std::string& path, std::string& error) {
    std::vector<uint8_t> data;
    if (!readWhole(path, data)) {
        error = "cannot read " + path;
        return -1.0;
    }
    // The content decides the format, not the file name; anything without this signature is tried
    // as WAV.
    if (data.size() >= 4 && std::memcmp(data.data(), "OggS", 4) == 0) {
        OggVorbis_File vf;
        if (ov_fopen(path.c_str(), &vf) != 0) {
            error = "not a readable Ogg Vorbis file: " + path;
            return -1.0;
        }
        // -1 asks for the whole file rather than one logical stream; a negative result is an error
        // code, not a time.
        const double seconds = ov_time_total(&vf, -1);
        ov_clear(&vf);
        if (seconds < 0.0) {
            error = "Ogg Vorbis file without a length: " + path;
            return -1.0;
        }
        return seconds;
    }
    const double seconds = wavDuration(data, error);
    if (seconds < 0.0) {
        error += ": " + path;
    }
    return seconds;
}

}  // namespace synth
