/*
 * Builds and reads the frames of the live serial link. LiveHello, LiveLoad, LiveWrite and
 * LiveClear fill a TLiveFrame, and EncodeLiveFrame adds the start byte, the length and the CRC.
 * Incoming bytes go to TLiveDecoder::Feed, which buffers from a start byte on and lets Scan cut
 * out each complete frame or report a damaged one. A Greeting frame's payload is then read by
 * ParseLiveGreeting. LiveChecksum serves both directions, so encoder and decoder cover the same
 * bytes: everything after the start byte.
 */
#include "live/LiveProtocol.h"

#include <algorithm>

// CRC-16 with polynomial 0x1021 and initial value 0xFFFF, most significant bit first, no final
// XOR: each byte enters the high byte and is shifted out bit by bit.
std::uint16_t LiveChecksum(const std::uint8_t* data, std::size_t size) {
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < size; ++i) {
        crc = static_cast<std::uint16_t>(crc ^ (data[i] << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

std::vector<std::uint8_t> EncodeLiveFrame(const TLiveFrame& frame) {
    // A longer payload is cut to kLiveMaxPayload, so the length byte always matches the bytes
    // sent.
    const auto length = std::min<std::size_t>(frame.Payload.size(), kLiveMaxPayload);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kLiveHeaderSize + length + kLiveChecksumSize);
    bytes.push_back(kLiveStart);
    bytes.push_back(static_cast<std::uint8_t>(frame.Type));
    bytes.push_back(frame.Sequence);
    bytes.push_back(static_cast<std::uint8_t>(length));
    bytes.insert(bytes.end(), frame.Payload.begin(),
                 frame.Payload.begin() + static_cast<std::ptrdiff_t>(length));
    // The checksum covers type, sequence, length and payload but not the start byte; a Clear frame
    // is 4 header bytes and 2 checksum bytes, 6 in all.
    const auto crc = LiveChecksum(bytes.data() + 1, bytes.size() - 1);
    bytes.push_back(static_cast<std::uint8_t>(crc >> 8));
    bytes.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    return bytes;
}

TLiveFrame LiveHello(std::uint8_t sequence) {
    return {TLiveType::Hello, sequence, {kLiveProtocolVersion}};
}

TLiveFrame LiveLoad(std::uint8_t sequence, int slot,
                    const std::vector<std::vector<std::uint8_t>>& characters) {
    // The slot byte comes first, then 8 or 16 bytes per character; with LiveCharactersPerLoad
    // characters of height 8 that is 1 + 5 * 8 = 41 bytes.
    TLiveFrame frame{TLiveType::Load, sequence, {static_cast<std::uint8_t>(slot)}};
    for (const auto& rows : characters) {
        // The controller keeps 8 bytes per slot; a 5 x 10 character spans two, its last 6 bytes blank.
        const std::size_t size = rows.size() > 8 ? 16 : 8;
        for (std::size_t i = 0; i < size; ++i)
            frame.Payload.push_back(i < rows.size() ? static_cast<std::uint8_t>(rows[i] & 0x1F) : 0);
    }
    return frame;
}

TLiveFrame LiveWrite(std::uint8_t sequence, int line, int column, const std::vector<std::uint8_t>& codes) {
    TLiveFrame frame{
        TLiveType::Write, sequence, {static_cast<std::uint8_t>(line), static_cast<std::uint8_t>(column)}};
    frame.Payload.insert(frame.Payload.end(), codes.begin(), codes.end());
    return frame;
}

TLiveFrame LiveClear(std::uint8_t sequence) {
    return {TLiveType::Clear, sequence, {}};
}

std::optional<TLiveGreeting> ParseLiveGreeting(const TLiveFrame& frame) {
    // Any other type, or an empty payload, is no greeting.
    if (frame.Type != TLiveType::Greeting || frame.Payload.empty())
        return std::nullopt;
    TLiveGreeting greeting;
    greeting.Version = frame.Payload[0];
    // Another version's greeting may be laid out otherwise: its version is all that is read.
    if (greeting.Version != kLiveProtocolVersion)
        return greeting;
    const auto& payload = frame.Payload;
    // This version needs all 24 bytes, 8 fields and the 16-byte bitmap; bytes after them are
    // ignored.
    if (payload.size() < static_cast<std::size_t>(kLiveGreetingSize))
        return std::nullopt;
    greeting.Columns = payload[1];
    greeting.Lines = payload[2];
    greeting.Height = payload[3];
    greeting.Library = payload[4];
    greeting.Address = payload[5];
    greeting.Display = static_cast<TLiveDisplay>(payload[6]);
    greeting.LibraryStatus = static_cast<std::int8_t>(payload[7]);
    // Address a is bit a % 8 of byte 8 + a / 8: address 39 is bit 7 of byte 12. Addresses come out
    // in rising order.
    for (int address = 0; address < 128; ++address)
        if (payload[8 + static_cast<std::size_t>(address / 8)] & (1 << (address % 8)))
            greeting.Answering.push_back(address);
    return greeting;
}

std::string LiveErrorText(std::uint8_t code) {
    // A code no case names falls out of the switch and is given as its number: 9 gives "error 9".
    switch (static_cast<TLiveError>(code)) {
    case TLiveError::Checksum:
        return "a damaged frame (checksum)";
    case TLiveError::Length:
        return "a frame of the wrong length";
    case TLiveError::Type:
        return "a frame of an unknown type";
    case TLiveError::Range:
        return "a place outside the display";
    case TLiveError::Truncated:
        return "a frame cut short";
    case TLiveError::NotGreeted:
        return "a command before the greeting (the board has started again)";
    case TLiveError::NoDisplay:
        return "no answer from the display";
    case TLiveError::BusStuck:
        return "a stuck I2C bus";
    }
    return "error " + std::to_string(code);
}

std::vector<TLiveDecoder::TEvent> TLiveDecoder::Feed(const std::uint8_t* data, std::size_t size) {
    std::vector<TEvent> events;
    for (std::size_t i = 0; i < size; ++i) {
        // Outside a frame, bytes other than the start byte are counted and dropped without being
        // buffered.
        if (pending_.empty() && data[i] != kLiveStart) {
            ++skipped_;
            continue;
        }
        pending_.push_back(data[i]);
        // Scanning after every byte hands out a frame as soon as its last checksum byte arrives.
        Scan(events);
    }
    return events;
}

void TLiveDecoder::Scan(std::vector<TEvent>& events) {
    while (!pending_.empty()) {
        // After a start byte is dropped, the buffer may begin with noise; it is discarded up to
        // the next start byte.
        if (pending_[0] != kLiveStart) {
            pending_.erase(pending_.begin());
            ++skipped_;
            continue;
        }
        if (pending_.size() < static_cast<std::size_t>(kLiveHeaderSize))
            return;
        TEvent event;
        event.Frame.Type = static_cast<TLiveType>(pending_[1]);
        event.Frame.Sequence = pending_[2];
        const std::size_t length = pending_[3];
        // A length over the limit cannot be a frame, so it is reported at once, without waiting
        // for its bytes.
        if (length > static_cast<std::size_t>(kLiveMaxPayload)) {
            event.Kind = TEvent::TKind::BadLength;
            events.push_back(std::move(event));
            // The start byte was false, or the length damaged: look for a start after it.
            pending_.erase(pending_.begin());
            ++skipped_;
            continue;
        }
        // A 2-byte payload makes 4 + 2 + 2 = 8 bytes; until all have arrived Scan returns and
        // waits.
        const std::size_t total = kLiveHeaderSize + length + kLiveChecksumSize;
        if (pending_.size() < total)
            return;
        const auto expected = LiveChecksum(pending_.data() + 1, kLiveHeaderSize - 1 + length);
        const auto received = static_cast<std::uint16_t>((pending_[total - 2] << 8) | pending_[total - 1]);
        if (expected != received) {
            event.Kind = TEvent::TKind::BadChecksum;
            events.push_back(std::move(event));
            // Only the start byte is dropped, so a real frame that began inside the damaged one is
            // found on the next turn.
            pending_.erase(pending_.begin());
            ++skipped_;
            continue;
        }
        event.Frame.Payload.assign(pending_.begin() + kLiveHeaderSize,
                                   pending_.begin() + static_cast<std::ptrdiff_t>(kLiveHeaderSize + length));
        events.push_back(std::move(event));
        // A good frame is removed whole; any bytes after it stay for the next turn of the loop.
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(total));
    }
}
