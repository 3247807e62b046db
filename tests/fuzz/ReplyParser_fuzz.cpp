// Host messages are arbitrary text from outside the game: the reply parser and the log mask that
// every message goes through must take anything, and the split must follow its rule exactly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/facade/LogMask.h"
#include "sdk/listener/NativeListener.h"
#include "tests/fuzz/FuzzTarget.h"

PT_FUZZ_TARGET(ReplyParser) {
    const std::string_view text = fuzz::Text(data, size);
    const auto reply = game::NativeListener::Parse(text);

    const std::size_t open = text.find('(');
    const std::size_t close = text.rfind(')');
    const bool wellFormed =
        open != std::string_view::npos && close != std::string_view::npos && close >= open;
    if (reply.has_value() != wellFormed) __builtin_trap();
    if (reply) {
        if (reply->name != text.substr(0, open)) __builtin_trap();
        std::string_view inner = text.substr(open + 1, close - open - 1);
        if (inner.size() >= 2 && inner.front() == '\'' && inner.back() == '\'')
            inner = inner.substr(1, inner.size() - 2);
        if (reply->param != inner) __builtin_trap();
    }

    const std::string masked = game::MaskSecrets(text);
    if (masked.size() > text.size() + 3 * (text.size() + 1)) __builtin_trap();
    return 0;
}
