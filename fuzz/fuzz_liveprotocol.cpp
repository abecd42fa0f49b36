// Any bytes from the serial line, fed to the live decoder in pieces whose sizes the input chooses: every
// frame it finds has a payload within the limit and encodes back to bytes that decode to the same frame; a
// greeting read from it names only I2C addresses there are; and nothing read crashes or hangs it.
#include "live/LiveProtocol.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t chunk = 1 + data[0] % 16;
    TLiveDecoder decoder;
    for (std::size_t at = 1; at < size; at += chunk) {
        const std::size_t length = size - at < chunk ? size - at : chunk;
        for (const auto& event : decoder.Feed(data + at, length)) {
            if (event.Kind != TLiveDecoder::TEvent::TKind::Frame)
                continue;
            if (event.Frame.Payload.size() > static_cast<std::size_t>(kLiveMaxPayload))
                std::abort();
            if (const auto greeting = ParseLiveGreeting(event.Frame)) {
                for (const int address : greeting->Answering)
                    if (address < 0 || address > 127)
                        std::abort();
            }
            const auto bytes = EncodeLiveFrame(event.Frame);
            TLiveDecoder again;
            const auto events = again.Feed(bytes.data(), bytes.size());
            if (events.size() != 1 || events[0].Kind != TLiveDecoder::TEvent::TKind::Frame ||
                events[0].Frame.Type != event.Frame.Type ||
                events[0].Frame.Sequence != event.Frame.Sequence ||
                events[0].Frame.Payload != event.Frame.Payload)
                std::abort();
        }
    }
    return 0;
}
