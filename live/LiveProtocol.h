// The frames that glyphkiln-cli live and the live sketch exchange over a serial line: their layout, checksum
// and meaning, the encoder and a byte-by-byte decoder. The live sketch carries the same rules in C.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A frame: kLiveStart, type, sequence, payload length, payload, then the CRC-16 (CCITT, polynomial 0x1021,
// initial value 0xFFFF, high byte first) of type, sequence, length and payload. Each frame the host sends is
// answered by one frame with the same sequence: an acknowledgement, an error or, for Hello, the greeting.
constexpr std::uint8_t kLiveStart = 0xA7;
constexpr int kLiveHeaderSize = 4; // start, type, sequence, length
constexpr int kLiveChecksumSize = 2;
constexpr int kLiveMaxPayload = 48; // a write of 40 codes and its place fit
// Version 2: the greeting says whether the display answers on the I2C bus, and which addresses do.
constexpr std::uint8_t kLiveProtocolVersion = 2;
// A frame cut short: the board gives up on it after this much silence inside it (milliseconds).
constexpr int kLiveFrameTimeoutMs = 100;
constexpr int kLiveBaud = 115200;

enum class TLiveType : std::uint8_t {
    // Host to board.
    Hello = 'H', // payload: the host's protocol version
    // payload: the first slot, then one or more characters for the slots from there on, 8 bytes each
    // (5 x 8) or 16 (5 x 10: rows 0-9, the cursor row, 5 zeros; two slots each)
    Load = 'L',
    Write = 'W', // payload: line, column, then the codes to write from there
    Clear = 'C', // no payload
    // Board to host.
    // payload: protocol version, columns, lines, character height (8 or 10), the library (its place in
    // SketchLibraries()), the display's I2C address (0: parallel, or found by the library), a TLiveDisplay,
    // the library's start status (a signed byte), and 16 bytes with a bit for each I2C address that
    // answered a scan of the bus (bit a % 8 of byte a / 8; scanned only when the display does not answer)
    Greeting = 'G',
    Ack = 'A',   // no payload
    Error = 'E', // payload: a TLiveError
};

enum class TLiveError : std::uint8_t {
    Checksum = 1,   // the checksum does not match: a damaged frame
    Length = 2,     // a payload too long, or of the wrong length for its type
    Type = 3,       // a type the board does not know
    Range = 4,      // a slot, line or column outside the display
    Truncated = 5,  // the frame stopped before its end
    NotGreeted = 6, // a command before any Hello: the board has started again since
    NoDisplay = 7,  // the display does not answer (nothing at its I2C address, or its library failed)
    BusStuck = 8,   // the I2C bus timed out: a line held low
};

// How the display answered when the board greeted.
enum class TLiveDisplay : std::uint8_t {
    Answers = 0,
    NoAnswer = 1,      // nothing acknowledges the display's I2C address
    LibraryFailed = 2, // the library's start returned a status other than 0
    BusStuck = 3,      // the I2C bus timed out
};

struct TLiveFrame {
    TLiveType Type = TLiveType::Ack;
    std::uint8_t Sequence = 0;
    std::vector<std::uint8_t> Payload;
};

struct TLiveGreeting {
    int Version = 0;
    int Columns = 0;
    int Lines = 0;
    int Height = 8;
    int Library = 0;
    int Address = 0;
    TLiveDisplay Display = TLiveDisplay::Answers;
    int LibraryStatus = 0;
    std::vector<int> Answering; // I2C addresses that answered the scan, in order
};
constexpr int kLiveGreetingSize = 8 + 16;

std::uint16_t LiveChecksum(const std::uint8_t* data, std::size_t size);

// The bytes of a frame on the line; the payload must hold at most kLiveMaxPayload bytes.
std::vector<std::uint8_t> EncodeLiveFrame(const TLiveFrame& frame);

// The frames the host sends. A 5 x 10 character's rows come as 10 values and are sent as 16 bytes; a load
// takes as many characters as kLiveMaxPayload leaves room for (LiveCharactersPerLoad).
TLiveFrame LiveHello(std::uint8_t sequence);
TLiveFrame LiveLoad(std::uint8_t sequence, int slot,
                    const std::vector<std::vector<std::uint8_t>>& characters);
constexpr int LiveCharactersPerLoad(int height) {
    return (kLiveMaxPayload - 1) / (height > 8 ? 16 : 8);
}
TLiveFrame LiveWrite(std::uint8_t sequence, int line, int column, const std::vector<std::uint8_t>& codes);
TLiveFrame LiveClear(std::uint8_t sequence);

// A greeting's content, or none when the payload is too short to be one. Bytes after the last field are
// for later versions and are not read; another version's greeting gives its version only.
std::optional<TLiveGreeting> ParseLiveGreeting(const TLiveFrame& frame);

// What an error code means, for messages: "a damaged frame (checksum)".
std::string LiveErrorText(std::uint8_t code);

// Reads frames from a byte stream that may hold noise, damaged or cut frames. Bytes before a start byte are
// skipped (and counted); a frame whose length is over the limit or whose checksum fails is dropped and
// reported, and decoding starts again at the byte after its start byte, so a frame hidden behind a false
// start is still found.
class TLiveDecoder {
public:
    struct TEvent {
        enum class TKind { Frame, BadChecksum, BadLength } Kind = TKind::Frame;
        TLiveFrame Frame; // for Frame; for the others, type and sequence as far as they were read
    };

    // Feeds bytes; returns what they completed, in order.
    std::vector<TEvent> Feed(const std::uint8_t* data, std::size_t size);
    std::vector<TEvent> Feed(std::string_view bytes) {
        return Feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    // Forgets a frame begun: the line went quiet, or the port was opened again.
    void Reset() { pending_.clear(); }
    bool InFrame() const { return !pending_.empty(); }
    std::size_t Skipped() const { return skipped_; }

private:
    void Scan(std::vector<TEvent>& events);

    std::vector<std::uint8_t> pending_; // from a start byte on
    std::size_t skipped_ = 0;
};
