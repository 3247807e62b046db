/*
 * Packs and unpacks BZip2 data held in memory, driving libbz2's stream interface through a 64 KiB
 * stack buffer whose contents are appended to a growing string. Both directions follow the same
 * path: init, feed input in slices, drain output, end the stream, then report. Once init has
 * succeeded, every return must pass through the matching End call first, or libbz2's working
 * memory leaks. Failures come back as text in the result, with ok left false and bytes empty.
 */
#include "platform/compress/BZip2.h"

#include <bzlib.h>

#include <algorithm>
#include <climits>

namespace compress {

namespace {

std::string CodeText(int code) {
    switch (code) {
        case BZ_CONFIG_ERROR: return "libbz2 is misbuilt";
        case BZ_PARAM_ERROR: return "bad parameter";
        case BZ_MEM_ERROR: return "out of memory";
        case BZ_DATA_ERROR: return "the data is corrupt";
        case BZ_DATA_ERROR_MAGIC: return "the data is not BZip2";
        case BZ_UNEXPECTED_EOF: return "the stream ends early";
        default: return "BZip2 error " + std::to_string(code);
    }
}

// libbz2 counts in unsigned int; larger buffers go through in slices.
constexpr std::size_t kSlice = UINT_MAX / 2;

}  // namespace

BZip2Result BZip2Compress(std::string_view bytes) {
    BZip2Result result;
    bz_stream stream{};
    int code = BZ2_bzCompressInit(&stream, 9, 0, 0);
    if (code != BZ_OK) {
        result.error = CodeText(code);
        return result;
    }
    std::string out;
    char buffer[64 * 1024];
    std::size_t offset = 0;
    // Feeds one slice per round. With a 32-bit unsigned int, 5,000,000,000 bytes go in as
    // 2,147,483,647 twice and then 705,032,706. Empty input makes take 0 and last true at once, so
    // it still yields a valid, empty stream.
    for (;;) {
        const std::size_t take = std::min(kSlice, bytes.size() - offset);
        stream.next_in = const_cast<char*>(bytes.data() + offset);
        stream.avail_in = static_cast<unsigned>(take);
        const bool last = offset + take == bytes.size();
        const int action = last ? BZ_FINISH : BZ_RUN;
        // BZ_RUN is repeated until the slice is used up, BZ_FINISH until libbz2 reports the
        // stream's end, since the remaining output may need many buffers.
        do {
            stream.next_out = buffer;
            stream.avail_out = sizeof(buffer);
            code = BZ2_bzCompress(&stream, action);
            if (code < 0) {
                BZ2_bzCompressEnd(&stream);
                result.error = CodeText(code);
                return result;
            }
            out.append(buffer, sizeof(buffer) - stream.avail_out);
        } while (last ? code != BZ_STREAM_END : stream.avail_in > 0);
        offset += take;
        if (last) break;
    }
    BZ2_bzCompressEnd(&stream);
    result.ok = true;
    result.bytes = std::move(out);
    return result;
}

BZip2Result BZip2Decompress(std::string_view bytes, std::size_t maxOutput) {
    BZip2Result result;
    bz_stream stream{};
    int code = BZ2_bzDecompressInit(&stream, 0, 0);
    if (code != BZ_OK) {
        result.error = CodeText(code);
        return result;
    }
    std::string out;
    char buffer[64 * 1024];
    std::size_t offset = 0;
    code = BZ_OK;
    while (code != BZ_STREAM_END) {
        // Refills only once libbz2 has used the previous slice; replacing next_in earlier would
        // drop unread input.
        if (stream.avail_in == 0 && offset < bytes.size()) {
            const std::size_t take = std::min(kSlice, bytes.size() - offset);
            stream.next_in = const_cast<char*>(bytes.data() + offset);
            stream.avail_in = static_cast<unsigned>(take);
            offset += take;
        }
        stream.next_out = buffer;
        stream.avail_out = sizeof(buffer);
        code = BZ2_bzDecompress(&stream);
        if (code != BZ_OK && code != BZ_STREAM_END) break;
        const std::size_t produced = sizeof(buffer) - stream.avail_out;
        // Tested before the append, so out never exceeds maxOutput; output of exactly maxOutput
        // bytes still passes.
        if (out.size() + produced > maxOutput) {
            BZ2_bzDecompressEnd(&stream);
            result.error = "the unpacked data passes " + std::to_string(maxOutput) + " bytes";
            return result;
        }
        out.append(buffer, produced);
        // Without input left and without output, a stream that has not ended is cut short.
        if (code == BZ_OK && produced == 0 && stream.avail_in == 0 && offset == bytes.size()) {
            code = BZ_UNEXPECTED_EOF;
            break;
        }
    }
    BZ2_bzDecompressEnd(&stream);
    if (code != BZ_STREAM_END) {
        result.error = CodeText(code);
        return result;
    }
    result.ok = true;
    result.bytes = std::move(out);
    return result;
}

}  // namespace compress
