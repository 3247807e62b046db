#pragma once
// BZip2 streams on libbz2: one whole buffer in, one whole buffer out.
#include <cstddef>
#include <string>
#include <string_view>

namespace compress {

struct BZip2Result {
    bool ok = false;
    std::string bytes;  // the output when ok
    std::string error;  // why not, when not ok
};

// Compresses bytes as one BZip2 stream (block size 9).
BZip2Result BZip2Compress(std::string_view bytes);

// Decompresses one BZip2 stream. Output that would pass maxOutput bytes fails rather than growing
// without bound; so does a stream that is cut short or is not BZip2 at all.
BZip2Result BZip2Decompress(std::string_view bytes, std::size_t maxOutput);

}  // namespace compress
