#include "engine/assets/JpegDecoder.h"

// jpeglib.h needs size_t and FILE declared first.
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <csetjmp>
#include <cstring>

#include "engine/assets/Image.h"

namespace engine {

namespace {

// Every 8 × 8 block of a JPEG costs at least one bit, so a file cannot hold more than 512 pixels
// per byte; a forged header announcing more would make the library allocate the whole picture and
// then fill it with grey. Twice that bound leaves room for any real file.
constexpr uint64_t MAX_PIXELS_PER_BYTE = 1024;
// A progressive file may split its data into any number of scans, each a pass over the whole
// picture; real encoders write about ten.
constexpr int MAX_SCANS = 256;
// Working memory the library may take beyond the output rows (progressive coefficient buffers
// of a picture at the pixel budget are about 200 MB for full-resolution colour).
constexpr long MAX_WORKING_MEMORY = 320L * 1024 * 1024;

// Lives in the caller's frame, so its fields keep their values across the error jump.
struct Decoding {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    JpegDecoder::Result failure;
    char message[JMSG_LENGTH_MAX];
};

Decoding* decodingOf(j_common_ptr info) {
    return static_cast<Decoding*>(info->client_data);
}

[[noreturn]] void failWith(j_common_ptr info, JpegDecoder::Result failure) {
    Decoding* decoding = decodingOf(info);
    decoding->failure = failure;
    (*info->err->format_message)(info, decoding->message);
    std::longjmp(decoding->jump, 1);
}

[[noreturn]] void onError(j_common_ptr info) {
    failWith(info, JpegDecoder::Result::Damaged);
}

// Level -1 is a warning about the data (truncation, corrupt segments): a damaged file. Higher
// levels are trace messages, ignored.
void onMessage(j_common_ptr info, int level) {
    if (level < 0) {
        failWith(info, JpegDecoder::Result::Damaged);
    }
}

void printNothing(j_common_ptr) {}

void onProgress(j_common_ptr info) {
    if (info->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MAX_SCANS) {
        failWith(info, JpegDecoder::Result::Damaged);
    }
}

// Adobe CMYK JPEGs store inverted ink amounts.
void cmykToRgba(uint8_t* row, int width) {
    for (int x = 0; x < width; ++x) {
        uint8_t* p = row + static_cast<std::size_t>(x) * 4;
        const unsigned k = p[3];
        p[0] = static_cast<uint8_t>(p[0] * k / 255);
        p[1] = static_cast<uint8_t>(p[1] * k / 255);
        p[2] = static_cast<uint8_t>(p[2] * k / 255);
        p[3] = 255;
    }
}

// Only trivially destructible locals live here: the error jump skips destructors.
// `checkOnly`: every coefficient is read (so every fault the full decode would meet in the data
// is met), but only an eighth of the size is put together, which skips most of the work.
JpegDecoder::Result run(Decoding* d, const uint8_t* data, std::size_t size,
                        std::vector<uint8_t>& rgba, JpegDecoder::RowSink sink, void* context,
                        int bandRows, int& width, int& height, bool checkOnly) {
    if (setjmp(d->jump) != 0) {
        jpeg_destroy_decompress(&d->info);
        rgba.clear();
        return d->failure;
    }
    jpeg_create_decompress(&d->info);
    d->info.mem->max_memory_to_use = MAX_WORKING_MEMORY;
    d->info.progress = &d->progress;
    jpeg_mem_src(&d->info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&d->info, TRUE) != JPEG_HEADER_OK) {
        std::strcpy(d->message, "no picture in the file");
        jpeg_destroy_decompress(&d->info);
        return JpegDecoder::Result::Damaged;
    }
    width = static_cast<int>(d->info.image_width);
    height = static_cast<int>(d->info.image_height);
    const uint64_t pixels = static_cast<uint64_t>(d->info.image_width) * d->info.image_height;
    if (!Image::isWithinLimits(d->info.image_width, d->info.image_height)) {
        jpeg_destroy_decompress(&d->info);
        return JpegDecoder::Result::TooLarge;
    }
    if (pixels > static_cast<uint64_t>(size) * MAX_PIXELS_PER_BYTE) {
        std::strcpy(d->message, "far fewer bytes than the size it announces");
        jpeg_destroy_decompress(&d->info);
        return JpegDecoder::Result::Damaged;
    }
    const bool cmyk = d->info.jpeg_color_space == JCS_CMYK || d->info.jpeg_color_space == JCS_YCCK;
    d->info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    if (checkOnly) {
        d->info.scale_num = 1;
        d->info.scale_denom = 8;
        d->info.dct_method = JDCT_IFAST;
        d->info.do_fancy_upsampling = FALSE;
    }
    jpeg_start_decompress(&d->info);
    const JDIMENSION expectedWidth =
        checkOnly ? (d->info.image_width + 7) / 8 : d->info.image_width;
    const JDIMENSION expectedHeight =
        checkOnly ? (d->info.image_height + 7) / 8 : d->info.image_height;
    if (d->info.output_width != expectedWidth || d->info.output_height != expectedHeight ||
        d->info.output_components != 4) {
        std::strcpy(d->message, "unexpected output layout");
        jpeg_destroy_decompress(&d->info);
        return JpegDecoder::Result::Damaged;
    }
    const std::size_t stride = static_cast<std::size_t>(d->info.output_width) * 4;
    const JDIMENSION held =
        sink != nullptr && !checkOnly
            ? std::min<JDIMENSION>(static_cast<JDIMENSION>(bandRows), d->info.output_height)
            : d->info.output_height;
    rgba.resize(stride * static_cast<std::size_t>(held));
    JDIMENSION bandStart = 0;
    while (d->info.output_scanline < d->info.output_height) {
        uint8_t* row = rgba.data() + stride * (d->info.output_scanline - bandStart);
        JSAMPROW rows[1] = {row};
        if (jpeg_read_scanlines(&d->info, rows, 1) != 1) {
            std::strcpy(d->message, "cut short");
            jpeg_destroy_decompress(&d->info);
            rgba.clear();
            return JpegDecoder::Result::Damaged;
        }
        if (cmyk && !checkOnly) {
            cmykToRgba(row, width);
        }
        const JDIMENSION done = d->info.output_scanline;
        if (held < d->info.output_height &&
            (done - bandStart == held || done == d->info.output_height)) {
            sink(rgba.data(), static_cast<int>(bandStart), static_cast<int>(done - bandStart),
                 context);
            bandStart = done;
        }
    }
    jpeg_finish_decompress(&d->info);
    jpeg_destroy_decompress(&d->info);
    if (sink != nullptr && held == d->info.output_height && !checkOnly) {
        // The picture fits in one band.
        sink(rgba.data(), 0, static_cast<int>(held), context);
    }
    if (checkOnly || sink != nullptr) {
        rgba.clear();
    }
    return JpegDecoder::Result::Decoded;
}

}  // namespace

bool JpegDecoder::hasSignature(const uint8_t* data, std::size_t size) {
    return data != nullptr && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

JpegDecoder::Result JpegDecoder::decode(const uint8_t* data, std::size_t size,
                                        std::vector<uint8_t>& rgba, int& width, int& height,
                                        std::string& detail) {
    return decodeOrCheck(data, size, Output{rgba}, width, height, detail, false);
}

JpegDecoder::Result JpegDecoder::decodeInBands(const uint8_t* data, std::size_t size, int bandRows,
                                               RowSink sink, void* context, int& width, int& height,
                                               std::string& detail) {
    std::vector<uint8_t> band;
    if (sink == nullptr || bandRows <= 0) {
        width = 0;
        height = 0;
        detail = "nowhere for the rows to go";
        return Result::Damaged;
    }
    return decodeOrCheck(data, size, Output{band, sink, context, bandRows}, width, height, detail,
                         false);
}

JpegDecoder::Result JpegDecoder::check(const uint8_t* data, std::size_t size, int& width,
                                       int& height, std::string& detail) {
    std::vector<uint8_t> scratch;
    return decodeOrCheck(data, size, Output{scratch}, width, height, detail, true);
}

JpegDecoder::Result JpegDecoder::decodeOrCheck(const uint8_t* data, std::size_t size,
                                               const Output& output, int& width, int& height,
                                               std::string& detail, bool checkOnly) {
    width = 0;
    height = 0;
    if (!hasSignature(data, size)) {
        return Result::Damaged;
    }
    Decoding decoding;
    std::memset(&decoding, 0, sizeof(decoding));
    decoding.info.err = jpeg_std_error(&decoding.errors);
    decoding.info.client_data = &decoding;
    decoding.errors.error_exit = onError;
    decoding.errors.emit_message = onMessage;
    decoding.errors.output_message = printNothing;
    decoding.progress.progress_monitor = onProgress;
    decoding.failure = Result::Damaged;
    const Result result = run(&decoding, data, size, output.rgba, output.sink, output.context,
                              output.bandRows, width, height, checkOnly);
    if (result == Result::Damaged) {
        detail = decoding.message;
    }
    return result;
}

}  // namespace engine
